// The string grid: cells by column and row, fixed rows and columns, the current cell moved by
// arrows, Tab (with goTabs) and the scripted user; a draw-cell event lets a screen choose colours.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace vorna {

enum TGridOption : unsigned {
    goFixedVertLine = 1, goFixedHorzLine = 2, goVertLine = 4, goHorzLine = 8, goRangeSelect = 16,
    goDrawFocusSelected = 32, goRowSizing = 64, goColSizing = 128, goRowMoving = 256,
    goColMoving = 512, goEditing = 1024, goTabs = 2048, goRowSelect = 4096, goAlwaysShowEditor = 8192
};

struct TGridDrawState {
    bool selected = false, focused = false, fixed = false;
};

// What a draw-cell handler may change: the colours and font of the cell, nothing is drawn.
struct TCellStyle {
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    unsigned FontStyle = 0;
};

// The width a data grid's column has until its form gives it one: the view draws such a column
// as wide as its title and its contents need.
inline constexpr int kDefaultColumnWidth = 64;

class TCustomGrid : public TCustomControl {
    VORNA_CLASS(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* owner = nullptr);
    int ColCount() const { return colCount_; }
    virtual void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    virtual void SetRowCount(int n);
    int FixedCols = 1, FixedRows = 1;
    unsigned Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    int DefaultColWidth = 64, DefaultRowHeight = 24;
    std::vector<int> ColWidths;

    int Col() const { return col_; }
    int Row() const { return row_; }
    // Moves the current cell when OnSelectCell allows it.
    void SetCol(int c) { MoveTo(c, row_); }
    void SetRow(int r) { MoveTo(col_, r); }
    bool MoveTo(int col, int row);

    std::function<void(TObject* sender, int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(TObject* sender, int col, int row, const TGridDrawState& state, TCellStyle& style)> OnDrawCell;
    // The style of a cell after OnDrawCell (what a user would see).
    TCellStyle CellStyle(int col, int row);

    bool WantsKey(unsigned short key) const override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool UserSelect(int row) override { return row >= FixedRows && row < rowCount_ && MoveTo(col_, row); }

protected:
    virtual void Resized() {}
    int colCount_ = 5, rowCount_ = 5;
    int col_ = 1, row_ = 1;
};

class TDrawGrid : public TCustomGrid {
    VORNA_CLASS(TDrawGrid, TCustomGrid)
public:
    using TCustomGrid::TCustomGrid;
};

class TStringGrid : public TDrawGrid {
    VORNA_CLASS(TStringGrid, TDrawGrid)
public:
    using TDrawGrid::TDrawGrid;
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& value);
    std::vector<std::string> Rows(int row) const;
    std::vector<std::string> Cols(int col) const;
    std::string DumpValue() const override;
    std::string Text() const override { return Cells(col_, row_); }
    std::string Caption() const override { return ""; }

protected:
    void Resized() override;

private:
    std::vector<std::vector<std::string>> cells_;   // [row][col]
};

}  // namespace vorna
