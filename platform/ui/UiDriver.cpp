// The scripted user: the script as a list of steps consumed strictly in order, the records of
// what was shown, and the failure with the trail when the screen and the script disagree.
#include "platform/ui/UiDriver.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {
enum StepKind { kForm, kMessage, kFile, kPrint, kInput, kPreview, kSetup };

// Scans button values upward to mbClose and gives the lowest one the box offers. ShowMessageBox
// uses it when the standing button is not on offer. For an empty set it falls back to mbOK, which
// the caller's own check then rejects.
TMsgDlgBtn FirstButton(const TMsgDlgButtons& buttons) {
    for (int b = 0; b <= static_cast<int>(mbClose); ++b)
        if (buttons.Has(static_cast<TMsgDlgBtn>(b))) return static_cast<TMsgDlgBtn>(b);
    return mbOK;
}

// Names a form in the trail and in failures: the component name, or the class name when it has
// none, then the caption in quotes if there is one. A form Form1 captioned Vendas reads Form1
// "Vendas".
std::string FormLabel(const TCustomForm& f) {
    std::string n = f.Name().empty() ? std::string(f.ClassName()) : f.Name();
    return n + (f.Caption().empty() ? "" : " \"" + f.Caption() + "\"");
}
}  // namespace

// One entry of the script. Which fields count depends on kind: act and seen for form steps, button
// and expect for messages, accept and value for dialogs, value for a preview. The rest keep their
// defaults.
struct UiDriver::Step {
    Step(int k, std::string t, FormAction a = {}) : kind(k), text(std::move(t)), act(std::move(a)) {}
    int kind = kForm;
    bool dispatch = false;   // a free action: its errors go to the exception hook
    std::string text;        // what the step does, for the trail
    FormAction act;          // form steps
    TMsgDlgBtn button = mbOK;
    std::string value;       // file name, input text
    bool accept = true;
    std::string expect;      // text a message must contain
    UiStep seen;             // form steps: the step as a watcher is told of it
};

// A driver created on top of another takes over its watcher, so a nested script is still observed.
// The base constructor has already set Previous() by then; any other kind of user below leaves
// watcher_ at its default.
UiDriver::UiDriver() {
    if (auto* below = dynamic_cast<UiDriver*>(Previous())) watcher_ = below->watcher_;
}

// Defined here because Step is complete only in this file, and destroying the stored steps needs
// the full type.
UiDriver::~UiDriver() = default;

UiDriver* CurrentUiDriver() { return dynamic_cast<UiDriver*>(CurrentScreenUser()); }

UiDriver& RequireUiDriver(const std::string& what) {
    UiDriver* d = CurrentUiDriver();
    if (!d) throw EUiScriptFailure("Nenhum usuário está à tela para responder " + what);
    return *d;
}

UiDriver& UiDriver::Add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

// Builds every form step but those of Do. text is copied into the step first and only then moved
// into seen; swapping the two lines would leave the trail with a moved-from text.
UiDriver& UiDriver::AddForm(UiStep::Kind kind, std::string control, std::string value, std::string text,
                            FormAction act) {
    Step s(kForm, text, std::move(act));
    s.seen = UiStep{kind, std::move(control), std::move(value), std::move(text)};
    return Add(std::move(s));
}

int UiDriver::StepsLeft() const { return static_cast<int>(steps_.size() - next_); }

// next_ splits the script: steps before it are done, the one at it is due. Looking does not
// consume; RunModal and TakeStep advance next_ themselves.
UiDriver::Step* UiDriver::NextStep() { return next_ < steps_.size() ? &steps_[next_] : nullptr; }

// Lists what happened so far, then the steps still waiting. A step of the wrong kind is not
// consumed before the failure, so it comes first in the waiting part and shows where screen and
// script parted.
std::string UiDriver::Trail() const {
    std::string out;
    for (const std::string& l : trail_) out += "  " + l + "\n";
    if (next_ < steps_.size()) {
        out += "  passos não executados:\n";
        for (size_t i = next_; i < steps_.size(); ++i) out += "    " + steps_[i].text + "\n";
    }
    return out;
}

// Only the first failure is stored in failure_, since later ones are often mere consequences of
// it; each call still throws with its own message and the trail as it stands.
void UiDriver::Fail(const std::string& what) {
    std::string message = what + "\nO que foi mostrado:\n" + Trail();
    if (failure_.empty()) failure_ = message;
    throw EUiScriptFailure(message);
}

// Answers whatever is not a form's loop. It returns a copy of the step, so the caller does not
// depend on the script's storage while watchers or preview actions run. The event text appears
// only in failures.
UiDriver::Step UiDriver::TakeStep(int kind, const std::string& event) {
    Step* s = NextStep();
    // The standing answer steps in only once the script has run out; a waiting step of the wrong
    // kind still fails. accept is false, so file, print, input and setup dialogs get cancelled,
    // and only messages use remainingButton_.
    if (!s && answerRemaining_) {
        Step standing(kind, "resposta padrão");
        standing.button = remainingButton_;
        standing.accept = false;
        Note("  respondido: " + standing.text);
        return standing;
    }
    if (!s) Fail("Inesperado: " + event + "; o roteiro não tem mais passos");
    if (s->kind != kind) Fail("Inesperado: " + event + "; o próximo passo é " + s->text);
    ++next_;
    Note("  respondido: " + s->text);
    return *s;
}

// ---------------------------------------------------------------- form steps

namespace {
TControl& FindControl(UiDriver& d, TCustomForm& f, const std::string& name) {
    auto* c = dynamic_cast<TControl*>(f.FindComponent(name));
    if (!c) d.Fail("Não há controle chamado " + name + " no formulário " + FormLabel(f));
    return *c;
}

TControl& Reach(UiDriver& d, TCustomForm& f, const std::string& name) {
    TControl& c = FindControl(d, f, name);
    if (!c.Showing()) d.Fail("O controle " + name + " está desabilitado ou oculto em " + FormLabel(f));
    return c;
}

}  // namespace

// Like the other gesture steps, this only records. The control is looked up when RunModal runs the
// action, so it may be created after the script is written, and a wrong name fails at that step.
// The action holds this, so the driver must outlive it.
UiDriver& UiDriver::SetText(const std::string& control, const std::string& text) {
    return AddForm(UiStep::kSetText, control, text, "preencher " + control + " com \"" + text + "\"", [this, control, text](TCustomForm& f) {
                    GestureSetText(Reach(*this, f, control), text);
                });
}

UiDriver& UiDriver::TypeText(const std::string& control, const std::string& text) {
    return AddForm(UiStep::kTypeText, control, text, "digitar \"" + text + "\" em " + control, [this, control, text](TCustomForm& f) {
                    GestureTypeText(f, Reach(*this, f, control), text);
                });
}

UiDriver& UiDriver::Focus(const std::string& control) {
    return AddForm(UiStep::kFocus, control, "", "pôr o foco em " + control, [this, control](TCustomForm& f) {
                    if (!GestureFocus(Reach(*this, f, control))) Fail("O controle " + control + " não pode receber o foco");
                });
}

UiDriver& UiDriver::PressKey(unsigned short key, TShiftState shift) {
    std::string name = ShortCutToText(ShortCut(key, shift));
    if (name.empty()) name = std::to_string(key);
    return AddForm(UiStep::kPressKey, "", name, "pressionar " + name,
                   [key, shift](TCustomForm& f) { GesturePressKey(f, key, shift); });
}

UiDriver& UiDriver::Click(const std::string& control) {
    return AddForm(UiStep::kClick, control, "", "clicar em " + control, [this, control](TCustomForm& f) {
                    GestureClick(Reach(*this, f, control));
                });
}

UiDriver& UiDriver::DblClick(const std::string& control) {
    return AddForm(UiStep::kDblClick, control, "", "clicar duas vezes em " + control, [this, control](TCustomForm& f) {
                    GestureDblClick(Reach(*this, f, control));
                });
}

UiDriver& UiDriver::Check(const std::string& control, bool checked) {
    return AddForm(checked ? UiStep::kCheck : UiStep::kUncheck, control, "", std::string(checked ? "marcar " : "desmarcar ") + control,
                [this, control, checked](TCustomForm& f) {
                    if (!GestureCheck(Reach(*this, f, control), checked))
                        Fail("O controle " + control + " não pode ser marcado");
                });
}

UiDriver& UiDriver::SelectItem(const std::string& control, int index) {
    return AddForm(UiStep::kSelectItem, control, std::to_string(index), "escolher o item " + std::to_string(index) + " de " + control,
                [this, control, index](TCustomForm& f) {
                    if (!GestureSelectItem(Reach(*this, f, control), index))
                        Fail("O controle " + control + " não tem o item " + std::to_string(index));
                });
}

UiDriver& UiDriver::SelectItem(const std::string& control, const std::string& itemText) {
    return AddForm(UiStep::kSelectItem, control, itemText, "escolher \"" + itemText + "\" em " + control,
                [this, control, itemText](TCustomForm& f) {
                    if (!GestureSelectItem(Reach(*this, f, control), itemText))
                        Fail("O controle " + control + " não tem o item \"" + itemText + "\"");
                });
}

// row goes to the grid as given, in the grid's own numbering: 1 is the first record of a data grid
// but the second row of the grid pack's view. SelectRowWith spares the script this difference.
UiDriver& UiDriver::SelectRow(const std::string& grid, int row, TShiftState shift) {
    return AddForm(UiStep::kSelectRow, grid, std::to_string(row),
                   "escolher" + std::string(shift & ssCtrl ? " com ctrl" : "") + " a linha " + std::to_string(row) + " de " + grid,
                [this, grid, row, shift](TCustomForm& f) {
                    if (!GestureSelectRow(Reach(*this, f, grid), row, shift))
                        Fail("A grade " + grid + " não tem a linha " + std::to_string(row));
                });
}

UiDriver& UiDriver::ClickCell(const std::string& grid, int row, int column) {
    return AddForm(UiStep::kClickCell, grid, std::to_string(row),
                   "clicar na célula da linha " + std::to_string(row) + ", coluna " + std::to_string(column) + " de " + grid,
                [this, grid, row, column](TCustomForm& f) {
                    if (!GestureClickCell(Reach(*this, f, grid), row, column))
                        Fail("A grade " + grid + " não tem célula na linha " + std::to_string(row) + ", coluna " +
                             std::to_string(column));
                });
}

UiDriver& UiDriver::ClickTitle(const std::string& grid, int column) {
    return AddForm(UiStep::kClickTitle, grid, std::to_string(column), "clicar no título da coluna " + std::to_string(column) + " de " + grid,
                    [this, grid, column](TCustomForm& f) {
                        if (!GestureClickTitle(Reach(*this, f, grid), column))
                            Fail("A grade " + grid + " não tem a coluna " + std::to_string(column));
                    });
}

UiDriver& UiDriver::MoveColumn(const std::string& grid, int from, int to) {
    return AddForm(UiStep::kMoveColumn, grid, std::to_string(from),
                   "arrastar o título da coluna " + std::to_string(from) + " de " + grid + " para " + std::to_string(to),
                    [this, grid, from, to](TCustomForm& f) {
                        if (!GestureMoveColumn(Reach(*this, f, grid), from, to))
                            Fail("A grade " + grid + " não tem a coluna " + std::to_string(from) + " para mover para " +
                                 std::to_string(to));
                    });
}

// ---------------------------------------------------------------- reading what a grid shows

namespace {
// A grid's visible columns and the text of each cell; rows[i] is the grid's row number first + i,
// as its SelectRow and ClickCell take it (a data grid counts records from 1, the grid pack's view
// its rows from 0).
struct GridText {
    // captions and fields run in parallel over the visible columns, and each row has one cell per
    // caption, so an index from ColumnOf serves all of them.
    std::vector<std::string> captions, fields;
    std::vector<std::vector<std::string>> rows;
    int first = 0;
};

// Returns false only for a control that is no grid. A data grid with a closed or missing data set
// still gives its captions with no rows, and a grid pack grid without a focused view gives nothing
// at all but still counts as a grid.
bool ReadGrid(const TControl& c, GridText& g) {
    if (auto* d = dynamic_cast<const TCustomDBGrid*>(&c)) {
        for (const TColumn* col : d->VisibleColumns()) {
            g.captions.push_back(col->TitleCaption());
            g.fields.push_back(col->FieldName);
        }
        TDataSet* ds = d->DataSource() ? d->DataSource()->DataSet() : nullptr;
        const int n = ds && ds->Active() ? ds->RecordCount() : 0;
        g.first = 1;
        for (int r = 1; r <= n; ++r) {
            g.rows.emplace_back();
            for (size_t k = 0; k < g.captions.size(); ++k) g.rows.back().push_back(d->CellText(r, static_cast<int>(k)));
        }
        return true;
    }
    if (auto* x = dynamic_cast<const TcxGrid*>(&c)) {
        TcxGridDBTableView* v = x->FocusedView();
        if (!v) return true;
        const std::vector<TcxGridColumn*> cols = v->VisibleColumns();
        for (const TcxGridColumn* col : cols) {
            g.captions.push_back(col->Caption);
            g.fields.push_back(col->FieldName);
        }
        for (int r = 0; r < v->RowCount(); ++r) {
            g.rows.emplace_back();
            for (const TcxGridColumn* col : cols) g.rows.back().push_back(v->DisplayText(r, *col));
        }
        return true;
    }
    return false;
}

// Captions win over field names: all captions are tried first, by exact match, then the fields
// through SameText. If one column is captioned Total and another has the field Total, the
// captioned one is found. -1 means neither.
int ColumnOf(const std::vector<std::string>& captions, const std::vector<std::string>& fields, const std::string& name) {
    for (size_t k = 0; k < captions.size(); ++k)
        if (captions[k] == name) return static_cast<int>(k);
    for (size_t k = 0; k < fields.size(); ++k)
        if (SameText(fields[k], name)) return static_cast<int>(k);
    return -1;
}

// The grid's row number of the first row whose cell in the column reads the text.
int FindRow(UiDriver& d, const TControl& c, const std::string& grid, const std::string& column, const std::string& text,
            GridText& g) {
    if (!ReadGrid(c, g)) d.Fail("O controle " + grid + " não é uma grade");
    const int k = ColumnOf(g.captions, g.fields, column);
    if (k < 0) d.Fail("A grade " + grid + " não tem a coluna " + column);
    // The cell is trimmed but text is not, so a text with blanks at its ends finds nothing; with
    // equal cells the first row wins.
    size_t r = 0;
    while (r < g.rows.size() && Trim(g.rows[r][k]) != text) ++r;
    if (r == g.rows.size()) d.Fail("Nenhuma linha da grade " + grid + " mostra \"" + text + "\" na coluna " + column);
    // rows counts from 0, the grid from first: a match at rows[2] is row 3 in a data grid and row
    // 2 in the grid pack's view.
    return g.first + static_cast<int>(r);
}
}  // namespace

int SeenRecord::Column(const std::string& captionOrField) const { return ColumnOf(captions, fields, captionOrField); }

// row counts from 0 for either kind of grid. An unknown column and a row past the end both give an
// empty string, just as an empty cell does; check Column() or rows.size() to tell them apart.
std::string SeenRecord::Cell(size_t row, const std::string& captionOrField) const {
    const int k = Column(captionOrField);
    return k < 0 || row >= rows.size() ? std::string() : rows[row][k];
}

UiDriver& UiDriver::SelectRowWith(const std::string& grid, const std::string& column, const std::string& text,
                                  TShiftState shift) {
    return AddForm(UiStep::kSelectRow, grid, text, "escolher" + std::string(shift & ssCtrl ? " com ctrl" : "") + " a linha de " + grid + " cuja coluna " + column +
                               " mostra \"" + text + "\"",
                    [this, grid, column, text, shift](TCustomForm& f) {
                        // The grid is read when the step runs, so the row is found in what it
                        // shows then, after earlier steps sorted or filtered it.
                        TControl& c = Reach(*this, f, grid);
                        GridText g;
                        const int row = FindRow(*this, c, grid, column, text, g);
                        if (!GestureSelectRow(c, row, shift)) Fail("A grade " + grid + " não tem a linha " + std::to_string(row));
                    });
}

UiDriver& UiDriver::ClickCellWith(const std::string& grid, const std::string& column, const std::string& text,
                                  const std::string& cellColumn) {
    return AddForm(UiStep::kClickCell, grid, text, "clicar na célula da coluna " + cellColumn + " da linha de " + grid + " cuja coluna " + column + " mostra \"" +
                               text + "\"",
                    [this, grid, column, text, cellColumn](TCustomForm& f) {
                        TControl& c = Reach(*this, f, grid);
                        GridText g;
                        const int row = FindRow(*this, c, grid, column, text, g);
                        const int k = ColumnOf(g.captions, g.fields, cellColumn);
                        if (k < 0) Fail("A grade " + grid + " não tem a coluna " + cellColumn);
                        if (!GestureClickCell(c, row, k))
                            Fail("A grade " + grid + " não tem célula na linha " + std::to_string(row) + ", coluna " +
                                 cellColumn);
                    });
}

UiDriver& UiDriver::Look(const std::string& control) {
    return AddForm(UiStep::kLook, control, "", "olhar " + control, [this, control](TCustomForm& f) {
                    // FindControl rather than Reach: a hidden control can be looked at too, and
                    // visible records the control's own Visible.
                    TControl& c = FindControl(*this, f, control);
                    SeenRecord seen;
                    seen.form = FormLabel(f);
                    seen.formCaption = f.Caption();
                    seen.control = control;
                    seen.visible = c.Visible();
                    GridText g;
                    if (ReadGrid(c, g)) {
                        seen.captions = std::move(g.captions);
                        seen.fields = std::move(g.fields);
                        seen.rows = std::move(g.rows);
                    } else {
                        seen.text = c.Text();
                    }
                    // Anything with captions or rows is reported by its row count, the rest by its
                    // text. The note must come before seen is moved into the list below.
                    Note("  visto: " + control + (seen.rows.empty() && seen.captions.empty() ? " \"" + seen.text + "\""
                                                                                             : " com " + std::to_string(seen.rows.size()) + " linha(s)"));
                    seen_.push_back(std::move(seen));
                });
}

// Searches backwards, so of several looks at one control the latest counts. Being const it throws
// by itself instead of through Fail, which means failure_ stays untouched.
const SeenRecord& UiDriver::Seen(const std::string& control) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->control == control) return *it;
    throw EUiScriptFailure("O roteiro nunca olhou " + control);
}

UiDriver& UiDriver::ClickMenu(const std::string& menuItem) {
    return AddForm(UiStep::kClickMenu, menuItem, "", "menu " + menuItem, [this, menuItem](TCustomForm& f) {
                    auto* m = dynamic_cast<TMenuItem*>(f.FindComponent(menuItem));
                    if (!m) Fail("Não há item de menu chamado " + menuItem + " no formulário " + FormLabel(f));
                    if (!GestureClickMenu(*m)) Fail("O item de menu " + menuItem + " está desabilitado ou oculto");
                });
}

UiDriver& UiDriver::Close(int modalResult) {
    return AddForm(UiStep::kClose, "", std::to_string(modalResult), "fechar o formulário com o resultado " + std::to_string(modalResult),
                [modalResult](TCustomForm& f) { f.ModalResult = modalResult; });
}

// InheritsFrom lets a script name a base class of the form as well as its class. The check uses up
// a step and one round of the loop, but leaves the form open.
UiDriver& UiDriver::ExpectForm(const std::string& nameOrClass) {
    return AddForm(UiStep::kExpectForm, nameOrClass, "", "esperar o formulário " + nameOrClass, [this, nameOrClass](TCustomForm& f) {
                    if (!SameText(f.Name(), nameOrClass) && !f.InheritsFrom(nameOrClass))
                        Fail("Era esperado o formulário " + nameOrClass + ", mas é mostrado " + FormLabel(f));
                });
}

// dispatch makes RunModal run the action through DispatchEvent with the form as sender, so its
// errors take the path of an event handler's, unlike gesture steps, whose action is called
// directly.
UiDriver& UiDriver::Do(const std::string& description, FormAction action) {
    Step s(kForm, description, std::move(action));
    s.dispatch = true;
    s.seen = UiStep{UiStep::kDo, "", "", description};
    return Add(std::move(s));
}

// ---------------------------------------------------------------- answers

UiDriver& UiDriver::AnswerMessage(TMsgDlgBtn button, const std::string& expectedText) {
    Step s(kMessage, std::string("responder à mensagem com ") + MsgDlgBtnName(button));
    if (!expectedText.empty()) s.text += " (esperando \"" + expectedText + "\")";
    s.button = button;
    s.expect = expectedText;
    return Add(std::move(s));
}

UiDriver& UiDriver::AddAnswer(int kind, std::string text, bool accept, std::string value) {
    Step s(kind, std::move(text));
    s.accept = accept;
    s.value = std::move(value);
    return Add(std::move(s));
}

UiDriver& UiDriver::AnswerFileDialog(const std::string& path) {
    return AddAnswer(kFile, "escolher o arquivo " + path, true, path);
}

UiDriver& UiDriver::CancelFileDialog() { return AddAnswer(kFile, "cancelar o diálogo de arquivo", false); }

UiDriver& UiDriver::AnswerPrintDialog(bool ok) {
    return AddAnswer(kPrint, ok ? "confirmar o diálogo de impressão" : "cancelar o diálogo de impressão", ok);
}

UiDriver& UiDriver::AnswerInput(const std::string& text) {
    return AddAnswer(kInput, "informar \"" + text + "\"", true, text);
}

UiDriver& UiDriver::CancelInput() { return AddAnswer(kInput, "cancelar a caixa de entrada", false); }

UiDriver& UiDriver::AnswerSetupDialog(const std::string& settings) {
    return AddAnswer(kSetup, settings.empty() ? "aceitar o diálogo de configuração" : "aceitar o diálogo de configuração com " + settings,
                     true, settings);
}

UiDriver& UiDriver::CancelSetupDialog() { return AddAnswer(kSetup, "cancelar o diálogo de configuração", false); }

UiDriver& UiDriver::ClosePreview() { return Add(Step(kPreview, "fechar a prévia")); }

UiDriver& UiDriver::SavePreview(const std::string& pdfFile) {
    Step s(kPreview, "salvar a prévia como " + pdfFile + " e fechá-la");
    s.value = pdfFile;
    return Add(std::move(s));
}

// Covers messages, dialogs and previews after the last step, not modal forms: RunModal still fails
// when a form waits and no step is left.
UiDriver& UiDriver::AnswerRemaining(TMsgDlgBtn button, PreviewAction preview) {
    answerRemaining_ = true;
    remainingButton_ = button;
    remainingPreview_ = std::move(preview);
    return *this;
}

// ---------------------------------------------------------------- the layer's calls

void UiDriver::FormShown(TCustomForm& form, bool modal) {
    TCustomForm* below = modalStack_.empty() ? nullptr : modalStack_.back();
    if (modal) modalStack_.push_back(&form);
    forms_.push_back(FormLabel(form));
    Note(std::string(modal ? "formulário modal mostrado: " : "formulário mostrado: ") + FormLabel(form));
    // The watcher sees the form at its loop's first round, once its OnShow and activation ran.
    if (modal && watcher_) unannounced_.push_back({&form, below});
}

// Removes the entry before calling the watcher, so a form is announced once however many rounds
// its loop makes, even if the watcher causes a further round.
void UiDriver::Announce(TCustomForm& form) {
    auto it = std::find_if(unannounced_.begin(), unannounced_.end(), [&form](const auto& u) { return u.first == &form; });
    if (it == unannounced_.end()) return;
    TCustomForm* below = it->second;
    unannounced_.erase(it);
    // The pointer was stored when the form was shown; it is passed on only if that form is still
    // on the stack, as it could have been freed since.
    if (below && std::find(modalStack_.begin(), modalStack_.end(), below) == modalStack_.end()) below = nullptr;
    watcher_->ModalShown(form, below);
}

void UiDriver::Unannounce(TCustomForm* form) {
    unannounced_.erase(std::remove_if(unannounced_.begin(), unannounced_.end(),
                                      [form](const auto& u) { return u.first == form || u.second == form; }),
                       unannounced_.end());
}

// Ignored for a form not on the stack, such as one FormDestroyed already took off. Searching the
// whole stack rather than popping its end copes with forms that close out of order.
void UiDriver::FormClosed(TCustomForm& form, int modalResult) {
    auto it = std::find(modalStack_.begin(), modalStack_.end(), &form);
    if (it == modalStack_.end()) return;
    modalStack_.erase(it);
    Note("formulário fechado: " + FormLabel(form) + " com o resultado " + std::to_string(modalResult));
    Unannounce(&form);
    if (watcher_) watcher_->ModalClosed(form);
}

void UiDriver::RunModal(TCustomForm& form) {
    // Input that arrived meanwhile (a serial reader's) is handled first, as a message loop would;
    // its handler may close the form, which then needs no step.
    Application.PollReadables();
    if (form.ModalResult != mrNone) return;
    if (watcher_) Announce(form);
    Step* s = NextStep();
    if (!s) Fail("O formulário modal " + FormLabel(form) + " espera e o roteiro não tem mais passos");
    if (s->kind != kForm) Fail("O formulário modal " + FormLabel(form) + " espera, mas o próximo passo é " + s->text);
    // Advanced before the action runs: the action may open another modal form or a message, which
    // takes the following step through a nested call.
    ++next_;
    Note("passo: " + s->text);
    // Copies, because the action can add steps to the script or run nested rounds, after which s
    // might no longer be valid.
    FormAction act = s->act;
    const UiStep seen = s->seen;
    if (watcher_) watcher_->StepAbout(form, seen);
    // A gesture on a control is that control's event (errors name it as their sender).
    if (s->dispatch) DispatchEvent(&form, [&] { act(form); });
    else act(form);
    // The watcher is told only of a form the step left alive.
    if (watcher_ && std::find(modalStack_.begin(), modalStack_.end(), &form) != modalStack_.end())
        watcher_->StepRun(form, seen);
}

// Deals with a modal form freed inside its own loop. FormLabel still works because the form's name
// and caption can be read at this point. It stores the failure without throwing, as it runs while
// the form is being freed.
void UiDriver::FormDestroyed(TCustomForm* form) {
    auto it = std::find(modalStack_.begin(), modalStack_.end(), form);
    if (it == modalStack_.end()) return;
    modalStack_.erase(it);
    Unannounce(form);
    if (watcher_) watcher_->ModalClosed(*form);
    std::string what = "O formulário modal " + FormLabel(*form) + " foi liberado com " + std::to_string(StepsLeft()) +
                       " passo(s) do roteiro por fazer";
    Note(what);
    if (failure_.empty()) failure_ = what + "\nO que foi mostrado:\n" + Trail();
}

namespace {
std::string MessageLine(const MessageRecord& r) {
    return "[" + std::string(MsgDlgTypeName(r.icon)) + "] \"" + r.caption + "\": \"" + r.text + "\" (" +
           MsgDlgButtonsText(r.buttons) + ")";
}
}  // namespace

TMsgDlgBtn UiDriver::ShowMessageBox(MessageRecord rec) {
    if (!modalStack_.empty()) rec.form = FormLabel(*modalStack_.back());
    std::string line = MessageLine(rec);
    Note("mensagem: " + line);
    messages_.push_back(rec);
    // Must be settled before TakeStep. Once the last scripted step is consumed NextStep() is null
    // as well, so a later test would take that scripted answer for a standing one and quietly swap
    // a button the box does not offer.
    const bool standing = !NextStep() && answerRemaining_;
    Step s = TakeStep(kMessage, "mensagem " + line);
    // A standing button the box lacks is replaced by one it has: with mbYes standing, a box
    // offering only mbOK is answered mbOK. A scripted button gets no such leniency and fails
    // below.
    if (standing && !rec.buttons.Has(s.button)) s.button = FirstButton(rec.buttons);
    if (!s.expect.empty() && rec.text.find(s.expect) == std::string::npos)
        Fail("A mensagem \"" + rec.text + "\" não contém o esperado \"" + s.expect + "\"");
    if (!rec.buttons.Has(s.button))
        Fail(std::string("A mensagem não oferece o botão ") + MsgDlgBtnName(s.button));
    // The record was stored before the answer was known, so a message that fails the script is
    // still in messages_; its answer is filled in only here.
    messages_.back().answer = s.button;
    if (watcher_) watcher_->MessageAnswered(messages_.back(), modalStack_.empty() ? nullptr : modalStack_.back());
    return s.button;
}

// Common path of the four dialogs. rec is stored before the step is taken, so an unexpected dialog
// is still on record. answer is written only on acceptance, thus cancelling leaves the caller's
// variable unchanged.
bool UiDriver::Answered(int kind, DialogRecord rec, const std::string& note, const std::string& event,
                        std::string* answer) {
    Note(note);
    dialogs_.push_back(std::move(rec));
    Step s = TakeStep(kind, event);
    dialogs_.back().accepted = s.accept;
    if (s.accept && answer) {
        *answer = s.value;
        dialogs_.back().answer = s.value;
    }
    return s.accept;
}

bool UiDriver::FileDialog(DialogRecord rec, std::string& path) {
    const std::string dialogo = std::string(rec.kind == "Save" ? "diálogo Salvar" : "diálogo Abrir") + " \"" + rec.caption + "\"";
    // note and event are built before rec is moved: inside one call the order of the arguments is
    // unspecified, so reading rec there could meet an emptied record.
    std::string note = dialogo + " filtro \"" + rec.prompt + "\" arquivo \"" + rec.initial + "\"";
    const std::string event = dialogo;
    return Answered(kFile, std::move(rec), note, event, &path);
}

bool UiDriver::PrintDialog(DialogRecord rec, int&) {
    std::string note = "diálogo de impressão \"" + rec.caption + "\"";
    return Answered(kPrint, std::move(rec), note, "diálogo de impressão", nullptr);
}

bool UiDriver::InputDialog(DialogRecord rec, std::string& value) {
    std::string note = "caixa de entrada \"" + rec.caption + "\": \"" + rec.prompt + "\" valor \"" + rec.initial + "\"";
    std::string event = "caixa de entrada \"" + rec.prompt + "\"";
    return Answered(kInput, std::move(rec), note, event, &value);
}

bool UiDriver::SetupDialog(DialogRecord rec, std::string& settings) {
    std::string note = "diálogo de configuração \"" + rec.caption + "\": " + rec.initial;
    std::string event = "diálogo de configuração \"" + rec.caption + "\"";
    return Answered(kSetup, std::move(rec), note, event, &settings);
}

void UiDriver::Preview(PreviewRecord rec, const PreviewSaver& saver) {
    Note("prévia \"" + rec.caption + "\" com " + std::to_string(rec.pages.size()) + " página(s)");
    std::string caption = rec.caption;
    previews_.push_back(std::move(rec));
    // As in ShowMessageBox, settled before TakeStep; otherwise remainingPreview_ would also run
    // for a preview answered by the script's last step.
    const bool standing = !NextStep() && answerRemaining_;
    Step s = TakeStep(kPreview, "prévia \"" + caption + "\"");
    if (standing && remainingPreview_) remainingPreview_(previews_.back(), saver);
    // A standing step has an empty value, so only a SavePreview step gets here; a preview shown
    // without a saver cannot be written and fails.
    if (!s.value.empty()) {
        if (!saver) Fail("A prévia \"" + caption + "\" não pode ser salva como PDF");
        saver(s.value);
    }
}

// ---------------------------------------------------------------- Dump

namespace {
// One line per component, such as BtnSave: TButton "Salvar" [disabled]. States appear only when
// they depart from enabled, visible and writable, which keeps dumps short. Menu items need their
// own branch, being no controls.
std::string DumpLine(const TComponent& c) {
    std::string line = (c.Name().empty() ? std::string("(unnamed)") : c.Name()) + ": " + c.ClassName();
    if (auto* ctl = dynamic_cast<const TControl*>(&c)) {
        if (ctl->HasCaption() && !ctl->Caption().empty()) line += " \"" + ctl->Caption() + "\"";
        std::string v = ctl->DumpValue();
        if (!v.empty()) line += " = " + v;
        if (!ctl->Enabled()) line += " [disabled]";
        if (!ctl->Visible()) line += " [hidden]";
        if (ctl->ReadOnly()) line += " [read-only]";
    } else if (auto* m = dynamic_cast<const TMenuItem*>(&c)) {
        line += " \"" + m->Caption + "\"";
        if (m->ShortCut != scNone) line += " " + ShortCutToText(m->ShortCut);
        if (!m->Enabled) line += " [disabled]";
        if (!m->Visible) line += " [hidden]";
    }
    return line;
}

// Walks from parents to children, two blanks per level, and collects each control in seen so Dump
// can tell what the tree has already shown. Only a TWinControl can have children here, so other
// controls end the descent.
void DumpTree(const TWinControl& parent, int depth, std::vector<const TComponent*>& seen, std::string& out) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        seen.push_back(c);
        out += std::string(depth * 2, ' ') + DumpLine(*c) + "\n";
        if (auto* w = dynamic_cast<const TWinControl*>(c)) DumpTree(*w, depth + 1, seen, out);
    }
}
}  // namespace

std::string Dump(const TCustomForm& form) {
    std::string out = DumpLine(form) + "\n";
    std::vector<const TComponent*> seen;
    DumpTree(form, 1, seen, out);
    // Adds what the form owns but the tree did not reach: menu items, other components without a
    // place on screen, and controls not parented in it. They come flat at the first level, since
    // this pass follows ownership only.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const TComponent* c = form.Components(i);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) out += "  " + DumpLine(*c) + "\n";
    }
    return out;
}

}  // namespace vorna
