// A layout that places its widgets left to right in their order and starts a new line when the
// next one does not fit: the controls of a container that says nothing of where they go. Its
// height follows its width.
#pragma once
#include <QtWidgets/QLayout>

#include <vector>

namespace vorna::qtview {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int hSpacing = 10, int vSpacing = 4);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int Arrange(const QRect& rect, bool apply) const;
    std::vector<QLayoutItem*> items_;
    int hSpacing_, vSpacing_;
};

}  // namespace vorna::qtview
