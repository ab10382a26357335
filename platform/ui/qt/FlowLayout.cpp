/*
 * Sets items in lines that wrap at the given width, with one routine for both measuring and
 * placing. Arrange walks the items in the order they were added; heightForWidth runs it without
 * moving anything, setGeometry runs it with apply set. Both break the lines alike, so the height
 * asked for is the height then used. Empty items take no room.
 */
#include "platform/ui/qt/FlowLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace vorna::qtview {

FlowLayout::FlowLayout(int hSpacing, int vSpacing) : hSpacing_(hSpacing), vSpacing_(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // The layout owns its items until takeAt hands one back to the caller.
    for (QLayoutItem* i : items_) delete i;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* i = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    return i;
}

int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    // The largest single minimum, not a sum, since each item can stand on a line of its own.
    for (QLayoutItem* i : items_)
        if (!i->isEmpty()) size = size.expandedTo(i->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The hint: every widget on one line.
QSize FlowLayout::sizeHint() const {
    int w = 0, h = 0;
    for (QLayoutItem* i : items_) {
        if (i->isEmpty()) continue;
        const QSize s = i->sizeHint();
        w += (w ? hSpacing_ : 0) + s.width();
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// Lines of widgets, each as high as its tallest. The widgets are centred on the height of one
// line of inputs at the top of theirs, so that an edit beside a tall box stands level with the
// box's first row.
int FlowLayout::Arrange(const QRect& rect, bool apply) const {
    constexpr int kInputLine = 28;
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y(), lineHeight = 0;
    std::vector<std::pair<QLayoutItem*, QPoint>> line;
    auto flush = [&] {
        const int band = std::min(lineHeight, kInputLine);
        if (apply)
            for (auto& [item, at] : line) {
                const QSize s = item->sizeHint();
                item->setGeometry(QRect(QPoint(at.x(), y + std::max(0, (band - s.height()) / 2)), s));
            }
        line.clear();
    };
    int x = area.x();
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // QRect::right() is one less than the edge, hence the + 1. The first item of a line stays
        // even when it is too wide.
        if (!line.empty() && x + s.width() > area.right() + 1) {
            flush();
            y += lineHeight + vSpacing_;
            x = area.x();
            lineHeight = 0;
        }
        line.emplace_back(item, QPoint(x, 0));
        x += s.width() + hSpacing_;
        lineHeight = std::max(lineHeight, s.height());
    }
    // The loop flushes a line only when the next one starts, so the last is placed here.
    flush();
    const QMargins m = contentsMargins();
    return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace vorna::qtview
