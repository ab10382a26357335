/*
 * Keeps a grid's size, its current cell and, for string grids, the cell texts in step. Arrow keys,
 * Tab, SetCol, SetRow and UserSelect all go through MoveTo, which checks the range and asks
 * OnSelectCell before the cell changes. A change of size instead clamps the current cell without
 * asking, then calls Resized, where TStringGrid fits its storage. That storage is empty until the
 * first resize or write, so reads have to allow for a table smaller than the counts.
 */
#include "platform/ui/Grids.h"

#include <algorithm>

namespace vorna {

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) { Color = clWindow; }

void TCustomGrid::SetColCount(int n) {
    colCount_ = std::max(n, 1);
    // The lower bound is cut to the last column because std::clamp needs low <= high. With one
    // fixed column, shrinking to 3 moves column 4 to 2; shrinking to 1 gives the bounds 0..0, so
    // the current cell ends in the fixed column.
    col_ = std::clamp(col_, std::min(FixedCols, colCount_ - 1), colCount_ - 1);
    Resized();
}

void TCustomGrid::SetRowCount(int n) {
    rowCount_ = std::max(n, 1);
    row_ = std::clamp(row_, std::min(FixedRows, rowCount_ - 1), rowCount_ - 1);
    Resized();
}

bool TCustomGrid::MoveTo(int col, int row) {
    if (col < FixedCols || col >= colCount_ || row < FixedRows || row >= rowCount_) return false;
    // Moving to the current cell succeeds without asking OnSelectCell again.
    if (col == col_ && row == row_) return true;
    bool can = true;
    // Asked before col_ and row_ change, so the handler still reads the old cell from Col() and
    // Row().
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    if (!can) return false;
    col_ = col;
    row_ = row;
    return true;
}

TCellStyle TCustomGrid::CellStyle(int col, int row) {
    TCellStyle style;
    TGridDrawState state;
    state.fixed = col < FixedCols || row < FixedRows;
    // With goRowSelect every cell of the current row counts as selected, its fixed cells included.
    state.selected = (col == col_ || (Options & goRowSelect)) && row == row_;
    state.focused = state.selected && Focused();
    if (state.fixed) style.Color = clBtnFace;
    // Runs last, so the handler can override the fixed-cell colour set above.
    if (OnDrawCell) OnDrawCell(this, col, row, state, style);
    return style;
}

bool TCustomGrid::WantsKey(unsigned short key) const {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT ||
           (key == VK_TAB && (Options & goTabs));
}

void TCustomGrid::KeyDown(unsigned short& key, TShiftState shift) {
    // The key is passed by reference, so the switch acts on whatever the inherited handling leaves
    // in it.
    TCustomControl::KeyDown(key, shift);
    switch (key) {
        case VK_UP: MoveTo(col_, row_ - 1); break;
        case VK_DOWN: MoveTo(col_, row_ + 1); break;
        case VK_LEFT: MoveTo(col_ - 1, row_); break;
        case VK_RIGHT: MoveTo(col_ + 1, row_); break;
        case VK_HOME: MoveTo(FixedCols, row_); break;
        case VK_END: MoveTo(colCount_ - 1, row_); break;
        case VK_TAB:
            if (Options & goTabs) {
                // Past the last column, or when OnSelectCell refuses, Tab tries the first
                // non-fixed cell of the next row. With 5 columns and 1 fixed, (4,2) goes to (1,3).
                // On the last row both moves fail and the cell stays.
                if (!MoveTo(col_ + 1, row_)) MoveTo(FixedCols, row_ + 1);
            }
            break;
        default: break;
    }
}

void TStringGrid::Resized() {
    // Texts inside the new size are kept; those outside it are lost.
    cells_.resize(rowCount_);
    for (auto& r : cells_) r.resize(colCount_);
}

const std::string& TStringGrid::Cells(int col, int row) const {
    // Static, so the reference given back for a cell outside the table stays valid.
    static const std::string empty;
    if (row < 0 || row >= static_cast<int>(cells_.size())) return empty;
    const auto& r = cells_[row];
    return col >= 0 && col < static_cast<int>(r.size()) ? r[col] : empty;
}

void TStringGrid::SetCells(int col, int row, const std::string& value) {
    if (col < 0 || row < 0) return;
    if (row >= rowCount_ || col >= colCount_) return;
    // A new grid has counts of 5 by 5 but no storage, so the first write builds it here. Without
    // this, cells_[row] would index an empty vector.
    if (cells_.size() != static_cast<size_t>(rowCount_)) Resized();
    cells_[row][col] = value;
}

std::vector<std::string> TStringGrid::Rows(int row) const {
    std::vector<std::string> out;
    // Going through Cells gives colCount_ entries for whatever row is asked, empty ones where
    // nothing is stored.
    for (int c = 0; c < colCount_; ++c) out.push_back(Cells(c, row));
    return out;
}

std::vector<std::string> TStringGrid::Cols(int col) const {
    std::vector<std::string> out;
    for (int r = 0; r < rowCount_; ++r) out.push_back(Cells(col, r));
    return out;
}

std::string TStringGrid::DumpValue() const {
    return std::to_string(colCount_) + "x" + std::to_string(rowCount_) + " at " + std::to_string(col_) + "," +
           std::to_string(row_);
}

}  // namespace vorna
