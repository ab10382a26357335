// The report-style list view: columns with captions and widths, items with a caption and the texts
// of the further columns, one selected item. A user's choice of a line selects it.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace vorna {

struct TListColumn {
    std::string Caption;
    int Width = 50;
};

struct TListItem {
    std::string Caption;
    std::vector<std::string> SubItems;
};

class TListView : public TWinControl {
    VORNA_CLASS(TListView, TWinControl)
public:
    using TWinControl::TWinControl;
    std::vector<TListColumn> Columns;
    bool RowSelect = true;

    int ItemCount() const { return static_cast<int>(items_.size()); }
    const TListItem& Items(int i) const { return items_.at(i); }
    TListItem& Add(std::string caption, std::vector<std::string> subItems = {});
    void Delete(int index);
    void Clear();
    // The selected item, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    const TListItem* Selected() const { return itemIndex_ >= 0 ? &items_[itemIndex_] : nullptr; }

    std::string Caption() const override { return ""; }
    bool HasCaption() const override { return false; }
    bool UserSelect(int index) override;
    bool UserSelectText(const std::string& itemText) override;
    std::string DumpValue() const override;

private:
    std::vector<TListItem> items_;
    int itemIndex_ = -1;
};

}  // namespace vorna
