// The control grid: a column of RowCount panels, one per record of its data source's data set;
// the data controls placed on it edit the current record's panel and show the other rows'
// values. Moving between rows moves the data set (its scroll events fire), and a new row is
// asked of the data set, whose BeforeInsert may refuse it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace vorna {

class TDataSource;
class TDataSet;

class TDBCtrlGrid : public TCustomControl {
    VORNA_CLASS(TDBCtrlGrid, TCustomControl)
public:
    explicit TDBCtrlGrid(TComponent* owner = nullptr);
    ~TDBCtrlGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* ds);
    // The panels shown at once.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    // Insert, and Down on the last row, start a new record.
    bool AllowInsert = true;

    // The record (1-based) on the top panel, and the current record's panel (0-based); 0 and
    // -1 while the data set is closed or empty.
    int TopRecord() const { return top_; }
    int PanelIndex() const;
    // The texts the grid's data controls show on a panel (0-based), in the grid's control order;
    // empty for a panel without a record.
    std::vector<std::string> PanelTexts(int panel) const;

    // A row is a record number (1-based).
    bool UserSelect(int recNo) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool WantsKey(unsigned short key) const override;
    bool ChildKey(TControl* child, unsigned short key, TShiftState shift) override;
    std::string Caption() const override { return ""; }
    bool HasCaption() const override { return false; }
    std::string DumpValue() const override;

private:
    class Link;
    std::unique_ptr<Link> link_;
    int rowCount_ = 3;
    int top_ = 0;
    TDataSet* ActiveDataSet() const;
    // Keeps the current record on a panel, moving the top as little as it can.
    void FollowCursor();
    bool Navigate(unsigned short key, TShiftState shift);
};

}  // namespace vorna
