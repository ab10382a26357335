// The grids' views. Each grid is a table whose model reads the grid's rows lazily, only those
// the table draws (a text cache per row, dropped when the data change): the data grid from its
// data set, the string grid from its cells, the grid pack's grid from its view's rows (group rows
// spanning the table, check-box cells, links and button cells, footers, band captions above the
// column titles, sort marks). Colours come from the grid's own draw events. A click on a cell, a
// title or a dragged title is the gesture a script makes; the table's current row follows the
// data set's cursor.
#include <QtCore/QAbstractTableModel>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Grids.h"
#include "platform/ui/cxGrid.h"
#include "platform/ui/qt/DataWatch.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtBase.h"
#include "platform/ui/qt/Views.h"

namespace vorna::qtview {

namespace {

// These two bound the width AutomaticWidth works out, in pixels. A width the grid gives itself is
// used as it is.
constexpr int kNarrowestColumn = 48;
constexpr int kWidestAutomaticColumn = 320;
constexpr int kSampledRows = 50;   // the rows a column without a width of its own is sized to

// A column's width as its grid gives it, 0 for one the grid leaves at the default.
int OwnWidth(int width) { return width == kDefaultColumnWidth ? 0 : width; }

Qt::Alignment AlignOf(TAlignment a) {
    return (a == TAlignment::taRightJustify ? Qt::AlignRight : a == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

// Marked rows in the order the model looks them up in, each once.
void SortMarks(std::vector<int>& rows) {
    // unique drops only neighbours that are equal, so the sort must come first; GridModel::data
    // also relies on the order for its binary search. The rows 7, 2, 7 become 2, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

// What a cell shows, read once per row until the rows change.
struct Cell {
    std::string text;
    // While this is false the style is not looked at, and the cell is drawn in the palette's
    // colours and the default font.
    bool styled = false;
    TCellStyle style;
    int check = -1;   // a check-box cell: 0 or 1
};

// The grid's rows as the table reads them. A grid kind says how many rows and columns there are,
// reads a row's cells, and gives the titles.
class GridModel : public QAbstractTableModel {
public:
    // Set by the grid views' constructors. rows, columns and read are called without a check, so
    // they must be set before the first Reset; title, rowTitle and alignment may stay empty.
    std::function<int()> rows, columns;
    std::function<void(int row, std::vector<Cell>& cells)> read;
    std::function<QString(int column)> title;
    std::function<QString(int row)> rowTitle;
    std::function<bool(int row, int column)> span;   // a group row spanning the table
    int current = -1;                                 // the current row
    std::vector<int> marked;                          // rows drawn selected, in order (SortMarks)

    // A cell has no children, so a valid parent gives none. The counts are those of the last Reset
    // and not the grid's present ones, which keeps Qt's indexes matching the model in between.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rowCount_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columnCount_; }

    // For rows or columns that changed in number or kind. Qt requires the counts to change between
    // the begin and end calls, and the table forgets its current index here, so the caller must
    // show the current row again.
    void Reset() {
        beginResetModel();
        cache_.clear();
        // A negative count is taken as no rows.
        rowCount_ = std::max(0, rows());
        columnCount_ = std::max(0, columns());
        endResetModel();
    }
    // The same rows with other contents (a field edited, a mark toggled).
    void Refresh() {
        cache_.clear();
        // An empty table has no first and last cell to name in the signal.
        if (rowCount_ > 0 && columnCount_ > 0) emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount_ - 1));
        // The row titles are announced as well, because the data grid draws its current-row marker
        // there.
        emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount_ - 1, 0));
    }
    // One row read anew, the others as they were read.
    void RefreshRow(int row) {
        // Also covers a current row of -1, which callers pass on without a check.
        if (row < 0 || row >= rowCount_) return;
        cache_.erase(row);
        if (columnCount_ > 0) emit dataChanged(index(row, 0), index(row, columnCount_ - 1));
        emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount_ - 1, 0));
    }
    // Reads a row on the first request for any of its cells and keeps it. The pointer holds only
    // until the cache is cleared or the row erased, so callers must not keep it across a refresh.
    const Cell* At(int row, int column) const {
        auto it = cache_.find(row);
        if (it == cache_.end()) {
            // Sized before the read, so that the readers can write cells by column index.
            std::vector<Cell> cells(static_cast<size_t>(columnCount_));
            try {
                // A row whose read throws is kept as well, with whatever was filled in, and is
                // tried again only after the next refresh.
                read(row, cells);
            } catch (...) {
                // a row the data set cannot give now draws empty
            }
            it = cache_.emplace(row, std::move(cells)).first;
        }
        return column >= 0 && column < static_cast<int>(it->second.size()) ? &it->second[static_cast<size_t>(column)] : nullptr;
    }

    QVariant data(const QModelIndex& i, int role) const override {
        const Cell* c = At(i.row(), i.column());
        if (!c) return {};
        const bool selected = i.row() == current || std::binary_search(marked.begin(), marked.end(), i.row());
        switch (role) {
            // A check-box cell shows no text; its state goes out under the check-state role
            // instead.
            case Qt::DisplayRole: return c->check >= 0 ? QVariant() : QVariant(Q(c->text));
            case Qt::CheckStateRole: return c->check < 0 ? QVariant() : QVariant(c->check ? Qt::Checked : Qt::Unchecked);
            // The cell's own colour wins, then the highlight of a current or marked row, then the
            // button colour. An empty answer leaves the table's normal background.
            case Qt::BackgroundRole: {
                QColor q;
                if (c->styled && ExplicitColor(c->style.Color, q)) return QBrush(q);
                if (selected) return QApplication::palette().brush(QPalette::Highlight);
                // The button face is a system colour, so it is taken from the palette and follows
                // the person's theme.
                if (c->styled && static_cast<unsigned>(c->style.Color) == static_cast<unsigned>(clBtnFace))
                    return QApplication::palette().brush(QPalette::Button);
                return {};
            }
            case Qt::ForegroundRole: {
                QColor q;
                // The current row drawn in the highlight colour takes the highlight's text colour.
                if (selected && !(c->styled && ExplicitColor(c->style.Color, q)))
                    return QApplication::palette().brush(QPalette::HighlightedText);
                // Reached by cells that are not selected, and by selected ones that keep a
                // background of their own.
                if (c->styled && ExplicitColor(c->style.FontColor, q)) return QBrush(q);
                if (selected) return QApplication::palette().brush(QPalette::HighlightedText);
                return {};
            }
            case Qt::FontRole: {
                // Without a style bit the view's own font is used, and no font is made for the
                // cell.
                if (!c->styled || !c->style.FontStyle) return {};
                QFont f = QApplication::font();
                f.setBold(c->style.FontStyle & fsBold);
                f.setItalic(c->style.FontStyle & fsItalic);
                f.setUnderline(c->style.FontStyle & fsUnderline);
                return f;
            }
            case Qt::TextAlignmentRole: return alignment ? QVariant(alignment(i.column())) : QVariant();
            default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) return title ? title(section) : QVariant();
        return rowTitle ? rowTitle(section) : QVariant();
    }
    // Enabled only, neither selectable nor editable: the highlight comes from current and marked
    // and not from Qt's selection.
    Qt::ItemFlags flags(const QModelIndex& i) const override { return i.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags; }

    std::function<int(int column)> alignment;

private:
    int rowCount_ = 0, columnCount_ = 0;
    // Mutable because the table asks through const methods, and a row is read when it is first
    // asked for.
    mutable std::map<int, std::vector<Cell>> cache_;
};

// The header of a banded view: the band captions above the column titles.
class BandHeader : public QHeaderView {
public:
    explicit BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    std::vector<std::pair<std::string, int>> bands;   // caption, band index of each section
    // For each section, the place of its band in the list above and not the band index stored
    // there. With band 0 hidden, band 1 stands at place 0, and its sections hold 0.
    std::vector<int> sectionBand;

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // Twice the height: the captions take the upper half, the titles the lower.
        if (HasBands()) s.setHeight(s.height() * 2);
        return s;
    }

protected:
    bool HasBands() const {
        // If no caption has text, the header is drawn as a plain one of single height.
        return std::any_of(bands.begin(), bands.end(), [](auto& b) { return !b.first.empty(); });
    }
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        if (!HasBands()) return QHeaderView::paintSection(p, rect, logical);
        // The titles move into the lower half: in a header 48 high a title is painted from 24
        // down.
        QHeaderView::paintSection(p, rect.adjusted(0, rect.height() / 2, 0, 0), logical);
    }
    void paintEvent(QPaintEvent* e) override {
        // The base class paints the sections first, and the captions then go over the upper half.
        QHeaderView::paintEvent(e);
        if (!HasBands()) return;
        QPainter p(viewport());
        const int h = viewport()->height() / 2;
        for (size_t b = 0; b < bands.size(); ++b) {
            // The bounds start crossed, so a band without a visible section keeps left above right
            // and is skipped. Sections at 0 and 100, with widths 100 and 80, give a caption from 0
            // to 180.
            int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
            for (int s = 0; s < count() && s < static_cast<int>(sectionBand.size()); ++s)
                if (sectionBand[static_cast<size_t>(s)] == static_cast<int>(b) && !isSectionHidden(s)) {
                    // Positions within the viewport move with horizontal scrolling, so a caption
                    // stays above its columns.
                    left = std::min(left, sectionViewportPosition(s));
                    right = std::max(right, sectionViewportPosition(s) + sectionSize(s));
                }
            if (left >= right) continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(left, 0, right - left, h);
            opt.text = Q(bands[b].first);
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }
};

// The footer line of a grid-pack view: each column's summary under its column.
class FooterBar : public QWidget {
public:
    FooterBar(QWidget* parent, QTableView* table) : QWidget(parent), table_(table) {
        setFixedHeight(QFontMetrics(font()).height() + 8);
        // The bar takes its positions from the header each time it paints, so resizing a column or
        // scrolling must repaint it.
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }
    std::vector<std::string> texts;
    std::vector<int> alignments;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        QHeaderView* h = table_->horizontalHeader();
        // The header counts positions from the right edge of the row titles, so their width is
        // added when they are shown.
        const int offset = table_->verticalHeader()->isVisible() ? table_->verticalHeader()->width() : 0;
        for (int s = 0; s < h->count() && s < static_cast<int>(texts.size()); ++s) {
            if (texts[static_cast<size_t>(s)].empty() || h->isSectionHidden(s)) continue;
            // The text is kept inside its column: a section at 100 that is 80 wide gets a
            // rectangle starting at 102 and 74 wide.
            const QRect r(offset + h->sectionViewportPosition(s) + 2, 0, h->sectionSize(s) - 6, height());
            p.drawText(r, alignments[static_cast<size_t>(s)] | Qt::AlignVCenter, Q(texts[static_cast<size_t>(s)]));
        }
    }

private:
    QTableView* table_;
};



// What every grid view shares: the table, its model, the clicks.
class TableView : public ControlView {
public:
    TableView(FormView& f, TControl& c, QWidget* parent, QHeaderView* header = nullptr) : ControlView(f, c) {
        // The table stands in a box of its own, so that a view can add something below it, as the
        // grid-pack view does with its footer.
        box_ = new QWidget(parent);
        auto* col = new QVBoxLayout(box_);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        table_ = new QTableView(box_);
        // Replaced before anything is set on the header, since the settings below go to the header
        // the table has by then.
        if (header) table_->setHorizontalHeader(header);
        table_->setModel(&model_);
        // Qt's own selection is off because the model draws the current and marked rows itself.
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setContextMenuPolicy(Qt::NoContextMenu);
        table_->setFocusPolicy(Qt::ClickFocus);
        table_->setWordWrap(false);
        // All rows share one height worked out from the font, so that no row need be read just to
        // measure it.
        table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 6);
        table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table_->horizontalHeader()->setHighlightSections(false);
        table_->horizontalHeader()->setTextElideMode(Qt::ElideRight);
        table_->setMinimumHeight(80);
        col->addWidget(table_, 1);
        widget_ = box_;
        // Tied to guard_, so the connection ends when that object does. The gesture captures the
        // control and the column by value and does not need this view while it runs.
        QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, guard_.get(), [this](int logical) {
            TControl* ctl = &control_;
            // The section is translated to the grid's own column first; a section without one
            // makes no gesture.
            const int column = TitleColumn(logical);
            if (column >= 0) form_.Gesture([ctl, column] { GestureClickTitle(*ctl, column); });
        });
    }
    Place Placement() const override { return Place::Stretch; }
    QWidget* FocusWidget() const override { return table_; }
    // Taken from the model's header, so the titles read as drawn, sort marks included.
    std::vector<std::string> ColumnTitles() const override {
        std::vector<std::string> out;
        for (int c = 0; c < model_.columnCount(); ++c) out.push_back(S(model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
        return out;
    }
    bool MousePress(QMouseEvent& e, QWidget* receiver) override {
        // Presses on the headers go to Qt, which handles clicking, dragging and resizing of
        // sections. The test also makes sure that the position is in viewport coordinates, as
        // indexAt expects.
        if (receiver != table_->viewport()) return false;
        const QModelIndex at = table_->indexAt(e.position().toPoint());
        if (e.button() == Qt::LeftButton && at.isValid()) CellClicked(at.row(), at.column(), ShiftOf(e.modifiers()));
        // Taken even beside the cells and for other buttons, so that the table does not move its
        // current index on its own.
        return true;
    }
    bool DoubleClick(QMouseEvent& e, QWidget* receiver) override {
        // A double click on a header is refused here, so Qt still gets it.
        if (receiver != table_->viewport() || e.button() != Qt::LeftButton) return false;
        TControl* c = &control_;
        form_.Gesture([c] { GestureDblClick(*c); });
        return true;
    }

protected:
    // Row and column are the table's; each grid turns them into its own numbering.
    virtual void CellClicked(int row, int column, TShiftState shift) = 0;
    // The grid's column index of a table section, -1 for none.
    virtual int TitleColumn(int section) const { return section; }
    // Moves the highlight and the table's current index to a row and scrolls it into view. A row
    // of -1 removes the highlight and leaves the table where it is.
    void ShowCurrent(int row) {
        if (model_.current != row) {
            model_.current = row;
            // The old and the new row both change colour, so the cells are announced again.
            model_.Refresh();
        }
        if (row >= 0 && row < model_.rowCount()) {
            // Keeps the column the table was on, so that moving the cursor does not scroll
            // sideways; without a current index it is column 0.
            const int column = std::max(0, table_->currentIndex().column());
            const QModelIndex i = model_.index(row, std::min(column, std::max(model_.columnCount() - 1, 0)));
            if (table_->currentIndex() != i) table_->setCurrentIndex(i);
            table_->scrollTo(i);
        }
    }
    // The columns' widths as the grid gives them; a column without one (0) is as wide as its title
    // and the texts of its first rows need, within bounds. Group rows spanning the table must be
    // set first: they are no column's text.
    void SetWidths(const std::vector<int>& widths) {
        for (size_t c = 0; c < widths.size() && static_cast<int>(c) < model_.columnCount(); ++c) {
            const int col = static_cast<int>(c);
            const int w = widths[c] > 0 ? widths[c] : AutomaticWidth(col);
            // Set only when different, as each change sends a resize signal and repaints what
            // depends on it.
            if (table_->columnWidth(col) != w) table_->setColumnWidth(col, w);
        }
    }
    int AutomaticWidth(int col) const {
        const QString title = model_.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        // A title 60 wide asks for 76 and a cell text 100 wide for 112, so the column gets 112. A
        // result of 36 is raised to 48, and one of 512 is cut to 320.
        int w = table_->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 16;
        const QFontMetrics cells = table_->fontMetrics();
        for (int r = 0; r < std::min(model_.rowCount(), kSampledRows); ++r) {
            if (table_->columnSpan(r, 0) > 1) continue;
            // Goes through the model's cache, so the rows sampled here need not be read again for
            // drawing.
            const Cell* cell = model_.At(r, col);
            if (cell && cell->check < 0) w = std::max(w, cells.horizontalAdvance(Q(cell->text)) + 12);
        }
        return std::clamp(w, kNarrowestColumn, kWidestAutomaticColumn);
    }
    QWidget* box_;
    QTableView* table_;
    GridModel model_;
};

// ---------------------------------------------------------------- the data grid

class DBGridView : public TableView {
public:
    DBGridView(FormView& f, TCustomDBGrid& g, QWidget* parent) : TableView(f, g, parent) {
        // The callbacks run for as long as the model does and ask the data set afresh, so a closed
        // one simply gives no rows.
        model_.rows = [this] {
            TDataSet* ds = DataSet();
            return ds ? ds->RecordCount() : 0;
        };
        model_.columns = [this] { return static_cast<int>(columns_.size()); };
        model_.title = [this](int c) { return c < static_cast<int>(columns_.size()) ? Q(columns_[static_cast<size_t>(c)]->TitleCaption()) : QString(); };
        // Marks the current row with a triangle in the row titles, where a data grid has its
        // indicator.
        model_.rowTitle = [this](int r) { return r == model_.current ? QString::fromUtf8("\u25B6") : QString(); };
        model_.alignment = [this](int c) { return static_cast<int>(AlignOf(columns_[static_cast<size_t>(c)]->Alignment)); };
        model_.read = [this](int row, std::vector<Cell>& cells) { Read(row, cells); };
    }
    std::string Shown() const override { return control_.DumpValue(); }
    // Compares the grid's columns and options with those the table was built for, rebuilds if they
    // or the rows changed, and then brings marks and cursor up to date. The flags in link_ say
    // what changed in the data since the last sync, and are cleared as each part is done.
    void Sync() override {
        SyncCommon();
        auto& g = static_cast<TCustomDBGrid&>(control_);
        const Muted muted(link_);
        if (link_.DataSource() != g.DataSource()) {
            link_.SetDataSource(g.DataSource());
            // Another data source means other rows, even if the columns look the same.
            link_.rows = true;
        }
        std::string shape;
        // Everything about the columns that needs a rebuild goes into this text; a change of
        // field, title or width makes it differ.
        for (TColumn* c : g.VisibleColumns()) shape += c->FieldName + ":" + c->TitleCaption() + ":" + std::to_string(c->Width) + ";";
        shape += std::to_string(g.DBOptions);
        TDataSet* ds = DataSet();
        // Returns with the flags still set and shape_ untouched, so the first sync after the edit
        // does the whole update.
        if (ds && !Browsing(ds)) {
            // An edit in progress: its row shows the fields as they stand.
            if (link_.rows || link_.cursor) model_.RefreshRow(model_.current);
            return;
        }
        if (shape != shape_ || link_.rows) {
            shape_ = shape;
            link_.rows = false;
            // The reset made the table forget its current index, so the cursor has to be shown
            // again even if its row is the same.
            link_.cursor = true;
            // Must come before Reset, which counts these columns; the widths come after it,
            // because they are measured through the new model.
            columns_ = g.VisibleColumns();
            model_.Reset();
            std::vector<int> widths;
            for (TColumn* c : columns_) widths.push_back(OwnWidth(c->Width));
            SetWidths(widths);
            table_->horizontalHeader()->setVisible(g.DBOptions & dgTitles);
            table_->verticalHeader()->setVisible(g.DBOptions & dgIndicator);
            table_->setShowGrid(g.DBOptions & (dgColLines | dgRowLines));
        }
        Marks();
        // Record numbers start at 1 and rows at 0: record 5 is row 4. An empty or closed data set
        // has no current row.
        const int current = ds && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
        if (link_.cursor || current != model_.current) {
            link_.cursor = false;
            // ShowCurrent refreshes only when the row number changes, so this covers a cursor
            // change that leaves the number as it was.
            model_.Refresh();
            ShowCurrent(current);
        }
    }

protected:
    void CellClicked(int row, int column, TShiftState shift) override {
        auto* g = static_cast<TCustomDBGrid*>(&control_);
        form_.Gesture([g, row, column, shift] {
            GestureFocus(*g);
            // The column is set before the row is selected, so that whatever runs on the change of
            // row finds the clicked column.
            g->SetSelectedIndex(column);
            // The data grid is given the record number, one more than the table row.
            GestureSelectRow(*g, row + 1, shift);
        });
    }

private:
    // A closed data set counts as none, so callers need only test for nullptr.
    TDataSet* DataSet() const {
        TDataSet* ds = link_.DataSet();
        return ds && ds->Active() ? ds : nullptr;
    }
    void Read(int row, std::vector<Cell>& cells) {
        auto& g = static_cast<TCustomDBGrid&>(control_);
        TDataSet* ds = DataSet();
        if (!ds) return;
        const Muted muted(link_);
        const int recNo = row + 1;
        // Reads the fields of whichever record the data set stands on; a column without a field
        // stays empty.
        auto texts = [&] {
            for (size_t c = 0; c < columns_.size(); ++c)
                if (TField* f = columns_[c]->Field()) cells[c].text = f->DisplayText();
        };
        // The current record is read in place, which also shows values that are being edited. Any
        // other record goes through PeekRecord with the same reader.
        if (ds->RecNo() == recNo) texts();
        else ds->PeekRecord(recNo, texts);
        // The column's colours come first as the default; a draw handler's style, when it may run,
        // replaces the whole style below.
        for (size_t c = 0; c < columns_.size(); ++c) {
            cells[c].style.Color = columns_[c]->Color;
            cells[c].style.FontColor = columns_[c]->Font.Color;
            cells[c].styled = true;
        }
        // The draw handler sees the data set on the row (the grid moves it there): not while editing.
        if (g.OnDrawColumnCell && (Browsing(ds) || ds->RecNo() == recNo))
            for (size_t c = 0; c < columns_.size(); ++c) cells[c].style = g.CellStyle(recNo, static_cast<int>(c));
    }
    // The marked rows of a multi-select grid, drawn selected.
    void Marks() {
        auto& g = static_cast<TCustomDBGrid&>(control_);
        std::vector<int> marked;
        TDataSet* ds = DataSet();
        // Marks are kept as bookmarks, and one that no longer leads to a record is left out.
        if (ds && (g.DBOptions & dgMultiSelect))
            for (int i = 0; i < g.SelectedRows().Count(); ++i)
                if (const int recNo = ds->BookmarkRecNo(g.SelectedRows().Items(i)); recNo > 0) marked.push_back(recNo - 1);
        SortMarks(marked);
        // Compared first, so that unchanged marks do not throw away the rows already read.
        if (marked != model_.marked) {
            model_.marked = std::move(marked);
            model_.Refresh();
        }
    }
    WatchLink link_;
    std::vector<TColumn*> columns_;
    // No real shape equals this start value, as each one ends in the options' digits, so the first
    // sync outside an edit builds the table.
    std::string shape_ = "\x01";
};

// ---------------------------------------------------------------- the string grid

class StringGridView : public TableView {
public:
    StringGridView(FormView& f, TCustomGrid& g, QWidget* parent) : TableView(f, g, parent) {
        // Both headers are hidden because the grid's fixed rows and columns are ordinary cells,
        // drawn as part of the table.
        table_->horizontalHeader()->hide();
        table_->verticalHeader()->hide();
        model_.rows = [this] { return Grid().RowCount(); };
        model_.columns = [this] { return Grid().ColCount(); };
        model_.read = [this](int row, std::vector<Cell>& cells) {
            // A grid that is not a TStringGrid has no texts to give; its cells still get their
            // styles.
            auto* sg = dynamic_cast<TStringGrid*>(&Grid());
            for (size_t c = 0; c < cells.size(); ++c) {
                if (sg) cells[c].text = sg->Cells(static_cast<int>(c), row);
                cells[c].style = Grid().CellStyle(static_cast<int>(c), row);
                cells[c].styled = true;
            }
        };
    }
    std::vector<std::string> ColumnTitles() const override {
        std::vector<std::string> out;
        auto* sg = dynamic_cast<TStringGrid*>(&Grid());
        // The first row serves as titles only when it is a fixed one; otherwise it is data and no
        // titles are given.
        if (sg && sg->FixedRows > 0)
            for (int c = 0; c < sg->ColCount(); ++c) out.push_back(sg->Cells(c, 0));
        return out;
    }
    std::string Shown() const override { return control_.Text(); }
    void Sync() override {
        SyncCommon();
        TCustomGrid& g = Grid();
        // Only a changed size rebuilds the table. With the same size the texts are read again on
        // each sync, since this view keeps no record of what changed in the cells.
        if (g.RowCount() != model_.rowCount() || g.ColCount() != model_.columnCount()) {
            model_.Reset();
            std::vector<int> widths;
            // Columns beyond the end of ColWidths take the grid's default width.
            for (int c = 0; c < g.ColCount(); ++c)
                widths.push_back(c < static_cast<int>(g.ColWidths.size()) ? g.ColWidths[static_cast<size_t>(c)] : g.DefaultColWidth);
            SetWidths(widths);
        } else {
            model_.Refresh();
        }
        model_.marked.clear();
        if (g.Options & goRowSelect) ShowCurrent(g.Row());
        else {
            // Without row selection no whole row is highlighted; the table's current index alone
            // follows the cell.
            model_.current = -1;
            const QModelIndex i = model_.index(g.Row(), g.Col());
            if (table_->currentIndex() != i) table_->setCurrentIndex(i);
        }
    }

protected:
    void CellClicked(int row, int column, TShiftState) override {
        TCustomGrid* g = &Grid();
        form_.Gesture([g, row, column] {
            GestureFocus(*g);
            // The column moves only if the row was accepted, so a refused selection leaves the
            // grid on its old cell.
            if (GestureSelectRow(*g, row, ssNone)) g->SetCol(column);
        });
    }

private:
    TCustomGrid& Grid() const { return static_cast<TCustomGrid&>(control_); }
};

// ---------------------------------------------------------------- the grid pack's grid

class CxGridView : public TableView {
public:
    // The header is made without a parent, and the table takes it over when it is set. The cast
    // below relies on this being the header passed in.
    CxGridView(FormView& f, TcxGrid& g, QWidget* parent) : TableView(f, g, parent, new BandHeader(nullptr)) {
        header_ = static_cast<BandHeader*>(table_->horizontalHeader());
        footer_ = new FooterBar(box_, table_);
        box_->layout()->addWidget(footer_);
        model_.rows = [this] { return static_cast<int>(rows_.size()); };
        model_.columns = [this] { return static_cast<int>(columns_.size()); };
        model_.title = [this](int c) { return Title(c); };
        model_.alignment = [this](int c) { return static_cast<int>(AlignOf(columns_[static_cast<size_t>(c)]->Alignment)); };
        model_.read = [this](int row, std::vector<Cell>& cells) { Read(row, cells); };
        // A drag of a title ends in Moved, which undoes it in the header and asks the model
        // instead.
        QObject::connect(header_, &QHeaderView::sectionMoved, guard_.get(), [this](int, int from, int to) { Moved(from, to); });
    }
    std::string Shown() const override { return control_.DumpValue(); }
    // Follows the grid's focused view: data source first, then the outline, then marks and cursor.
    // Rows are numbered in two ways here, by place among the records and by place in the table
    // with its group rows, and Rebuild makes the lists that lead from one to the other.
    void Sync() override {
        SyncCommon();
        TcxGridDBTableView* v = View();
        const Muted muted(link_);
        // The focused view can change or be absent, so the link is compared with its source on
        // each sync.
        if (link_.DataSource() != (v ? v->DataSource() : nullptr)) {
            link_.SetDataSource(v ? v->DataSource() : nullptr);
            link_.rows = true;
        }
        TDataSet* ds = link_.DataSet();
        // The flags stay set during an edit, so the rebuild is only put off and not lost.
        if (ds && ds->Active() && !Browsing(ds)) {
            // An edit in progress: its row shows the fields as they stand; the rows are read again
            // once it is over.
            if (link_.rows || link_.cursor) model_.RefreshRow(model_.current);
            return;
        }
        const std::string shape = Outline();
        if (shape != shape_ || link_.rows) {
            shape_ = shape;
            link_.rows = false;
            link_.cursor = true;
            Rebuild();
        }
        // Without a view the rebuild has already emptied the table, and there are no marks or
        // cursor to show.
        if (!v) return;
        std::vector<int> marked;
        if (v->MultiSelect) {
            // Selected rows are record rows. One without a row in the table, for example inside a
            // folded group, is left out.
            for (int r : v->SelectedRows())
                if (const int row = ViewRowOfRecordRow(r); row >= 0) marked.push_back(row);
            SortMarks(marked);
        }
        bool changed = marked != model_.marked || link_.cursor;
        model_.marked = std::move(marked);
        // Gives -1 also when the current record has no row in the table, and then no row is
        // highlighted.
        const int current = ds && ds->Active() && !ds->IsEmpty() ? ViewRowOfRecNo(ds->RecNo()) : -1;
        link_.cursor = false;
        if (changed || current != model_.current) {
            model_.Refresh();
            ShowCurrent(current);
        }
    }
protected:
    void CellClicked(int row, int column, TShiftState shift) override {
        // A click on a group row, whose entry is -1, does nothing.
        if (row < 0 || row >= static_cast<int>(recordRow_.size()) || recordRow_[static_cast<size_t>(row)] < 0) return;
        const int r = recordRow_[static_cast<size_t>(row)];
        const int ci = VisibleIndex(column);
        TControl* g = &control_;
        // With Ctrl the row is selected by its record row; without it, the click goes to the cell,
        // with its column.
        if (shift & ssCtrl) form_.Gesture([g, r] { GestureSelectRow(*g, r, ssCtrl); });
        else form_.Gesture([g, r, ci] { GestureClickCell(*g, r, ci); });
    }
    int TitleColumn(int section) const override { return VisibleIndex(section); }

private:
    // What the table is built from beyond the rows: the view's columns, sorting and grouping.
    std::string Outline() const {
        TcxGridDBTableView* v = View();
        if (!v) return "-";
        // Whether the groups are unfolded belongs here, because it changes the table's rows while
        // the data stay the same.
        std::string out = std::string(v->DataController.Groups.FullExpanded() ? "E" : "C") +
                          (v->ShowHeader ? "H" : "") + (v->ShowFooter ? "F" : "");
        for (TcxGridColumn* c : v->VisibleColumns())
            out += c->Caption + ":" + std::to_string(static_cast<int>(c->SortOrder)) + ":" + std::to_string(c->SortIndex) + ":" +
                   std::to_string(c->GroupIndex) + ":" + std::to_string(c->Width) + ";";
        // Grouped columns are listed apart, in their order, so that regrouping leads to a rebuild
        // as well.
        for (TcxGridColumn* c : v->GroupedColumns()) out += "g" + c->FieldName;
        return out;
    }
    TcxGridDBTableView* View() const { return static_cast<TcxGrid&>(control_).FocusedView(); }

    // The columns in the order drawn: a banded view's band by band, by their places in the band.
    void Rebuild() {
        TcxGridDBTableView* v = View();
        columns_.clear();
        rows_.clear();
        recordRow_.clear();
        viewRow_.clear();
        recNoRow_.clear();
        header_->bands.clear();
        header_->sectionBand.clear();
        if (v) {
            if (auto* banded = dynamic_cast<TcxGridDBBandedTableView*>(v)) {
                for (size_t b = 0; b < banded->Bands.size(); ++b) {
                    // A hidden band gets no entry, so places in the header's list can differ from
                    // the band indexes.
                    if (!banded->Bands[b].Visible) continue;
                    header_->bands.emplace_back(banded->Bands[b].Caption, static_cast<int>(b));
                    for (TcxGridDBBandedColumn* c : banded->BandColumns(static_cast<int>(b))) {
                        columns_.push_back(c);
                        header_->sectionBand.push_back(static_cast<int>(header_->bands.size() - 1));
                    }
                }
                // Sections follow their bands here, so they cannot be dragged; a plain view
                // decides for itself through ColumnMoving.
                header_->setSectionsMovable(false);
            } else {
                columns_ = v->VisibleColumns();
                header_->setSectionsMovable(v->ColumnMoving);
            }
            TDataSet* ds = link_.DataSet();
            if (ds && ds->Active()) {
                rows_ = v->ViewRows();
                int r = 0;
                // For the rows group, A, B, group, C this gives recordRow_ as -1, 0, 1, -1, 2 and
                // viewRow_ as 1, 2, 4.
                for (const TcxGridViewRow& row : rows_) {
                    recordRow_.push_back(row.IsGroup ? -1 : r);
                    if (!row.IsGroup) {
                        recNoRow_[row.RecNo] = static_cast<int>(recordRow_.size() - 1);
                        viewRow_.push_back(static_cast<int>(recordRow_.size() - 1));
                        ++r;
                    }
                }
            }
        }
        // Comes after the lists are filled, because the model's counts are taken from them.
        model_.Reset();
        // Spans belong to the table and not to the model, so those of the old rows are removed
        // before the new ones are set.
        table_->clearSpans();
        for (size_t r = 0; r < rows_.size(); ++r)
            if (rows_[r].IsGroup && !columns_.empty()) table_->setSpan(static_cast<int>(r), 0, 1, static_cast<int>(columns_.size()));
        std::vector<int> widths;
        for (TcxGridColumn* c : columns_) widths.push_back(OwnWidth(c->Width));
        SetWidths(widths);
        table_->verticalHeader()->hide();
        header_->setVisible(v && v->ShowHeader);
        footer_->setVisible(v && v->ShowFooter);
        footer_->texts.clear();
        footer_->alignments.clear();
        if (v && v->ShowFooter)
            for (TcxGridColumn* c : columns_) {
                footer_->texts.push_back(v->FooterSummaryText(*c));
                // Only the horizontal part is kept; FooterBar adds the vertical centring itself.
                footer_->alignments.push_back(static_cast<int>(AlignOf(c->Alignment)) & ~Qt::AlignVCenter);
            }
        footer_->update();
        // The header's height depends on whether there are band captions, so the table must ask
        // for it again.
        header_->updateGeometry();
    }
    // The caption with an up or down triangle for a sorted column; Outline includes the sort
    // order, so a changed sort brings a new title.
    QString Title(int c) const {
        TcxGridColumn* col = columns_[static_cast<size_t>(c)];
        QString t = Q(col->Caption);
        if (col->SortOrder == TcxDataSortOrder::soAscending) t += QString::fromUtf8(" \u25B2");
        if (col->SortOrder == TcxDataSortOrder::soDescending) t += QString::fromUtf8(" \u25BC");
        return t;
    }
    // Turns a table section into the column's index among the view's visible columns, which is
    // what the gestures take. With visible columns A, B, C drawn by bands as A, C, B, section 1
    // gives 2. A column that is no longer visible gives -1.
    int VisibleIndex(int section) const {
        TcxGridDBTableView* v = View();
        if (!v || section < 0 || section >= static_cast<int>(columns_.size())) return -1;
        const std::vector<TcxGridColumn*> visible = v->VisibleColumns();
        auto at = std::find(visible.begin(), visible.end(), columns_[static_cast<size_t>(section)]);
        return at == visible.end() ? -1 : static_cast<int>(at - visible.begin());
    }
    int ViewRowOfRecordRow(int r) const {
        return r >= 0 && r < static_cast<int>(viewRow_.size()) ? viewRow_[static_cast<size_t>(r)] : -1;
    }
    // Record numbers without a row in the table are not in the map and give -1.
    int ViewRowOfRecNo(int recNo) const {
        auto it = recNoRow_.find(recNo);
        return it == recNoRow_.end() ? -1 : it->second;
    }
    // Fills a table row in two passes: first the texts and check boxes from the record, then the
    // grid's handlers, buttons, styles and links. A group row needs only its one caption and
    // leaves early.
    void Read(int row, std::vector<Cell>& cells) {
        TcxGridDBTableView* v = View();
        TDataSet* ds = link_.DataSet();
        if (!v || !ds || row >= static_cast<int>(rows_.size())) return;
        const Muted muted(link_);
        const bool browsing = Browsing(ds);
        const TcxGridViewRow& vr = rows_[static_cast<size_t>(row)];
        if (vr.IsGroup) {
            std::vector<TcxGridColumn*> grouped = v->GroupedColumns();
            const std::string caption = vr.Level < static_cast<int>(grouped.size()) ? grouped[static_cast<size_t>(vr.Level)]->Caption : "";
            // The group row spans the table, so its text goes into the first cell alone. A folded
            // group at level 1 with caption City, text Oslo and 3 records reads as four spaces, a
            // triangle and "City: Oslo (3)".
            cells[0].text = std::string(static_cast<size_t>(vr.Level) * 4, ' ') + (vr.Expanded ? "\u25BE " : "\u25B8 ") +
                            (caption.empty() ? "" : caption + ": ") + vr.Text + " (" + std::to_string(vr.RecordCount) + ")";
            return;
        }
        const int r = recordRow_[static_cast<size_t>(row)];
        auto read = [&] {
            for (size_t c = 0; c < columns_.size(); ++c) {
                TcxGridColumn* col = columns_[c];
                TField* f = ds->FindField(col->FieldName);
                if (auto* check = col->CheckBox(); check && f) {
                    // Checked only when the value equals the column's ValueChecked; a null field
                    // counts as unchecked.
                    cells[c].check = !f->IsNull() && Variant::Compare(f->AsVariant(), check->ValueChecked) == 0 ? 1 : 0;
                    continue;
                }
                cells[c].text = f ? f->DisplayText() : "";
            }
        };
        // The current record is read where the data set stands, without a detour through
        // PeekRecord.
        if (ds->RecNo() == vr.RecNo) read();
        else ds->PeekRecord(vr.RecNo, read);
        // The screen's own display, property and draw handlers ask the grid for its rows, which
        // walks the records: not while a record is being edited.
        if (!browsing) return;
        for (size_t c = 0; c < columns_.size(); ++c) {
            TcxGridColumn* col = columns_[c];
            // The handler can rewrite the text in place. It runs before the buttons are added, so
            // it sees the field's text alone.
            if (col->OnGetDisplayText) col->OnGetDisplayText(col, r, cells[c].text);
            // Buttons are drawn as text after the value: 12 with a visible button that has no
            // caption shows as "12 [...]".
            if (auto* buttons = dynamic_cast<TcxButtonEditProperties*>(v->CellProperties(r, *col))) {
                for (const TcxEditButton& b : buttons->Buttons)
                    if (b.Visible) cells[c].text += " [" + (b.Caption.empty() ? std::string("...") : b.Caption) + "]";
            }
            cells[c].style = v->CellStyle(r, *col);
            cells[c].styled = true;
            if (dynamic_cast<TcxHyperLinkEditProperties*>(col->Properties())) {
                cells[c].style.FontStyle |= fsUnderline;
                // Blue only where the colour is still the default window text, so that a colour
                // chosen by a style stays. This must follow the CellStyle call, which replaces the
                // whole style.
                if (static_cast<unsigned>(cells[c].style.FontColor) == static_cast<unsigned>(clWindowText)) cells[c].style.FontColor = clBlue;
            }
        }
    }
    // A title dragged elsewhere: the header goes back, and the model moves the column (or not).
    void Moved(int from, int to) {
        {
            // Moving the section back would send sectionMoved and call this method again, so the
            // header's signals are blocked meanwhile.
            const QSignalBlocker block(header_);
            header_->moveSection(to, from);
        }
        // Read after the move back, so both places mean the old order. Dragging A to the end of A,
        // B, C gives from 0 and to 2; the header shows A, B, C again, and the gesture moves column
        // 0 to 2.
        const int f = VisibleIndex(header_->logicalIndex(from));
        const int t = VisibleIndex(header_->logicalIndex(to));
        if (f < 0 || t < 0) return;
        TControl* g = &control_;
        form_.Gesture([g, f, t] { GestureMoveColumn(*g, f, t); });
    }

    BandHeader* header_;
    FooterBar* footer_;
    WatchLink link_;
    std::vector<TcxGridColumn*> columns_;
    std::vector<TcxGridViewRow> rows_;
    std::vector<int> recordRow_;      // per view row: its record row, -1 for a group row
    std::vector<int> viewRow_;        // per record row: its view row
    std::map<int, int> recNoRow_;     // record number to view row
    std::string shape_ = "\x01";
};

}  // namespace

// Picks the view by the control's class. The tests run in this order, so a control that matches
// more than one gets the first; a control that is no grid gives nullptr, which the caller must
// handle.
std::unique_ptr<ControlView> MakeGridView(FormView& form, TControl& c, QWidget* parent) {
    if (auto* g = dynamic_cast<TcxGrid*>(&c)) return std::make_unique<CxGridView>(form, *g, parent);
    if (auto* g = dynamic_cast<TCustomDBGrid*>(&c)) return std::make_unique<DBGridView>(form, *g, parent);
    if (auto* g = dynamic_cast<TCustomGrid*>(&c)) return std::make_unique<StringGridView>(form, *g, parent);
    return nullptr;
}

}  // namespace vorna::qtview
