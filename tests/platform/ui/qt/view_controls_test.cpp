// Every control class of the platform drawn by the view: its widget shows what the model holds,
// and what a handler changes (text, caption, enabled, visible, checked, item index, a data set's
// rows, a field's value) is on the widget once the person's click that ran the handler is done.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Text.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCGrids.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RxCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

// Goes through UTF-8, so accented captions compare equal to the model's strings.
std::string S(const QString& s) { return s.toUtf8().toStdString(); }
// Tags are removed before entities are decoded, so a "<" that comes from "&lt;" is not taken for a
// tag: "<b>a &lt; b</b>" gives "a < b".
std::string Plain(const QString& rich) {
    QString t = rich;
    t.remove(QRegularExpression("<[^>]*>"));
    return S(t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">"));
}

// What a control's widget shows, by the kind of widget Qt draws it with.
std::string Shows(QWidget* w) {
    // The order of the tests below matters, because many widgets are built from others: an
    // editable combo box holds a line edit, for one. The composite kinds are asked about first and
    // the simple ones last.
    if (!w) return "<no widget>";
    // Takes the table itself or one inside the widget, and reads only its first column. Rows()
    // writes the model's side in the same form, such as "2 rows: Bruno Carla".
    if (auto* t = qobject_cast<QTableView*>(w) ? qobject_cast<QTableView*>(w) : w->findChild<QTableView*>()) {
        auto* m = t->model();
        std::string out = std::to_string(m->rowCount()) + " rows:";
        for (int r = 0; r < m->rowCount(); ++r) out += " " + S(m->index(r, 0).data().toString());
        return out;
    }
    // The index is shown beside the text, so a right text at a wrong position still fails.
    if (auto* c = qobject_cast<QComboBox*>(w)) return S(c->currentText()) + "#" + std::to_string(c->currentIndex());
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        std::string out = S(g->title());
        // A star marks the checked button and a tilde a disabled one: "Ordem A B~ *C".
        // GroupItems() follows the same notation.
        for (QRadioButton* r : g->findChildren<QRadioButton*>())
            out += std::string(" ") + (r->isChecked() ? "*" : "") + S(r->text()) + (r->isEnabled() ? "" : "~");
        return out;
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) return S(t->tabText(t->currentIndex()));
    if (auto* s = qobject_cast<QStackedWidget*>(w)) return "page " + std::to_string(s->currentIndex());
    if (auto* p = qobject_cast<QProgressBar*>(w)) return std::to_string(p->value());
    if (auto* t = qobject_cast<QTreeWidget*>(w)) return std::to_string(t->topLevelItemCount()) + " items";
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        std::string out;
        // The chosen line is recognised by its painted background, not by Qt's own selection. Each
        // item ends in a space, as in ListItems().
        for (int i = 0; i < l->count(); ++i) out += (l->item(i)->background().style() != Qt::NoBrush ? "*" : "") + S(l->item(i)->text()) + " ";
        return out;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return S(p->toPlainText());
    // Only labels inside the widget are found here; a widget that is itself a label has none and
    // goes on to the last test but one. Each text ends in "|", which the status bar and the
    // control grid cases repeat.
    if (auto labels = w->findChildren<QLabel*>(); !labels.isEmpty()) {
        std::string out;
        for (QLabel* l : labels) out += Plain(l->text()) + "|";
        return out;
    }
    // Also covers widgets that wrap a line edit, such as a spin box.
    if (auto* e = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>()) return S(e->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QString t = b->text();
        // Drops the accelerator sign, as StripAccelerators() does on the model's side. A check
        // mark is added only for checkable buttons, so a plain one shows its text alone.
        t.remove('&');
        return S(t) + (b->isCheckable() ? (b->isChecked() ? " [x]" : " [ ]") : "");
    }
    if (auto* l = qobject_cast<QLabel*>(w)) return Plain(l->text());
    // A widget of none of these kinds is told by its accessible name.
    return S(w->accessibleName());
}

// Shown or hidden, enabled or not, as the window draws it.
std::string State(QWidget* w, QWidget* window) {
    // isVisibleTo asks whether the widget would show once the window does, so a control on a
    // hidden parent counts as hidden too.
    return std::string(w->isVisibleTo(window) ? "" : " hidden") + (w->isEnabled() ? "" : " disabled");
}
// The same words taken from the model, so the two results can be compared as strings.
std::string State(const TControl& c) { return std::string(c.Visible() ? "" : " hidden") + (c.Enabled() ? "" : " disabled"); }

// Must match the suffix Shows() gives checkable buttons, the leading space included.
std::string Mark(bool b) { return b ? " [x]" : " [ ]"; }
// Removes every "&", so "&Sair" becomes "Sair".
std::string StripAccelerators(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '&') out += c;
    return out;
}

// A form with two known states: the constructor builds the first and Change() moves to the second.
// A control listed in Cases() needs a change that shows in its text or state, or the test fails
// for it. Everything is public so that the cases can read the controls.
class AllControls : public TForm {
public:
    explicit AllControls(TComponent* owner) : TForm(owner) {
        SetName("F_Todos");
        SetCaption("Todos os controles");
        // The fields are defined before CreateDataSet, which builds the data set from them;
        // records can be added only after that.
        dados.FieldDefs.Add("NOME", ftString, 20);
        dados.FieldDefs.Add("ATIVO", ftString, 1);
        dados.FieldDefs.Add("SITUACAO", ftString, 1);
        dados.FieldDefs.Add("VENCIMENTO", ftDate);
        dados.FieldDefs.Add("CODIGO", ftInteger);
        dados.CreateDataSet();
        dados.AppendRecord({Variant("Ana"), Variant("S"), Variant("A"), Variant(EncodeDate(2025, 4, 2)), Variant(1)});
        // Returns to the first record, the one that the controls bound to a single field show.
        dados.First();
        fonte.SetDataSet(&dados);
        lista.FieldDefs.Add("CODIGO", ftInteger);
        lista.FieldDefs.Add("DESCRICAO", ftString, 20);
        lista.CreateDataSet();
        // The codes run 1, 2 in list order, which lets the lookup cases work out the list index as
        // the key minus 1.
        lista.AppendRecord({Variant(1), Variant("Matriz")});
        lista.AppendRecord({Variant(2), Variant("Filial")});
        lista.First();
        fonteLista.SetDataSet(&lista);

        Muda = Make<TButton>("Muda", "&Mudar");
        // The click on this button is the one way the test reaches Change(), so the changes happen
        // inside an event handler, as in real use.
        Muda->OnClick = [this](TObject*) { Change(); };
        Label1 = Make<TLabel>("Label1", "&Nome");
        DBText1 = Make<TDBText>("DBText1");
        Bind(DBText1, "NOME");
        Edit1 = Make<TEdit>("Edit1");
        Edit1->SetText("abc");
        MaskEdit1 = Make<TMaskEdit>("MaskEdit1");
        MaskEdit1->EditMask = "!99/99/0000;1;_";
        MaskEdit1->SetText("01/02/2025");
        Memo1 = Make<TMemo>("Memo1");
        Memo1->AddLine("um");
        Memo1->AddLine("dois");
        RichEdit1 = Make<TRichEdit>("RichEdit1");
        RichEdit1->SetText("texto");
        BitBtn1 = Make<TBitBtn>("BitBtn1");
        // No caption is given, so the kind alone has to supply the text; the case expects "OK"
        // while Caption is empty.
        BitBtn1->SetKind(TBitBtnKind::bkOK);
        SpeedButton1 = Make<TSpeedButton>("SpeedButton1", "&Sair");
        CheckBox1 = Make<TCheckBox>("CheckBox1", "Abertos");
        RadioButton1 = Make<TRadioButton>("RadioButton1", "Um");
        // Starts checked so that checking RadioButton2 later changes both: the group must clear
        // this one.
        RadioButton1->SetChecked(true);
        RadioButton2 = Make<TRadioButton>("RadioButton2", "Dois");
        RadioGroup1 = Make<TRadioGroup>("RadioGroup1", "Ordem");
        for (const char* i : {"A", "B", "C"}) RadioGroup1->Items.Add(i);
        RadioGroup1->SetItemIndex(0);
        ComboBox1 = Make<TComboBox>("ComboBox1");
        ComboBox1->Style = TComboBoxStyle::csDropDownList;
        for (const char* i : {"X", "Y", "Z"}) ComboBox1->Items.Add(i);
        ComboBox1->SetItemIndex(0);
        ListBox1 = Make<TListBox>("ListBox1");
        for (const char* i : {"p", "q"}) ListBox1->Items.Add(i);
        ListView1 = Make<TListView>("ListView1");
        ListView1->Columns = {{"Código", 60}, {"Nome", 120}};
        ListView1->Add("1", {"Um"});
        GroupBox1 = Make<TGroupBox>("GroupBox1", "Dados");
        Panel1 = Make<TPanel>("Panel1", "Total: 0");
        ToolBar1 = Make<TToolBar>("ToolBar1");
        // Parented to the tool bar rather than the form, so Make() does not fit here.
        ToolButton1 = CreateComponent<TToolButton>(this, "ToolButton1", ToolBar1);
        ToolButton1->SetCaption("Novo");
        PageControl1 = Make<TPageControl>("PageControl1");
        for (const char* c : {"Geral", "Extra"}) {
            auto* s = CreateComponent<TTabSheet>(this, std::string("Sheet") + c);
            // The page control is set before the sheet gets its caption; sheets are attached this
            // way instead of through a parent.
            s->SetPageControl(PageControl1);
            s->SetCaption(c);
        }
        Notebook1 = Make<TNotebook>("Notebook1");
        Notebook1->AddPage("um");
        Notebook1->AddPage("dois");
        StatusBar1 = Make<TStatusBar>("StatusBar1");
        StatusBar1->SimpleText = "pronto";
        ProgressBar1 = Make<TProgressBar>("ProgressBar1");
        ProgressBar1->SetPosition(10);
        SpinEdit1 = Make<TSpinEdit>("SpinEdit1");
        DateTimePicker1 = Make<TDateTimePicker>("DateTimePicker1");
        DateTimePicker1->SetDate(EncodeDate(2025, 4, 2));
        Image1 = Make<TImage>("Image1");
        Image1->PictureName = "logo";
        Shape1 = Make<TShape>("Shape1");
        Bevel1 = Make<TBevel>("Bevel1");
        Bevel1->Shape = TBevelShape::bsTopLine;
        ComLed1 = Make<TComLed>("ComLed1");
        StringGrid1 = Make<TStringGrid>("StringGrid1");
        StringGrid1->SetColCount(3);
        StringGrid1->SetRowCount(3);
        StringGrid1->SetCells(0, 0, "título");
        DrawGrid1 = Make<TDrawGrid>("DrawGrid1");
        DBGrid1 = Make<TDBGrid>("DBGrid1");
        DBGrid1->SetDataSource(&fonte);
        DBGrid1->AddColumn("NOME", "Nome");
        DBCtrlGrid1 = Make<TDBCtrlGrid>("DBCtrlGrid1");
        DBCtrlGrid1->SetDataSource(&fonte);
        // Sits inside the control grid, which shows it once per record: one panel at first, two
        // after Change() appends a record.
        auto* naGrade = CreateComponent<TDBEdit>(this, "DBEditGrade", DBCtrlGrid1);
        Bind(naGrade, "NOME");
        DBEdit1 = Make<TDBEdit>("DBEdit1");
        Bind(DBEdit1, "NOME");
        DBMemo1 = Make<TDBMemo>("DBMemo1");
        Bind(DBMemo1, "NOME");
        DBCheckBox1 = Make<TDBCheckBox>("DBCheckBox1", "Ativo");
        // ATIVO holds "S" at first, so the box starts checked; Change() writes "N", which unchecks
        // it.
        DBCheckBox1->ValueChecked = "S";
        DBCheckBox1->ValueUnchecked = "N";
        Bind(DBCheckBox1, "ATIVO");
        DBComboBox1 = Make<TDBComboBox>("DBComboBox1");
        for (const char* i : {"A", "B"}) DBComboBox1->Items.Add(i);
        Bind(DBComboBox1, "SITUACAO");
        DBRadioGroup1 = Make<TDBRadioGroup>("DBRadioGroup1", "Situação");
        for (const char* i : {"A", "B"}) DBRadioGroup1->Items.Add(i);
        Bind(DBRadioGroup1, "SITUACAO");
        DBLookupComboBox1 = Make<TDBLookupComboBox>("DBLookupComboBox1");
        Lookup(DBLookupComboBox1);
        DBNavigator1 = Make<TDBNavigator>("DBNavigator1");
        DBNavigator1->SetDataSource(&fonte);
        DBDateEdit1 = Make<TDBDateEdit>("DBDateEdit1");
        Bind(DBDateEdit1, "VENCIMENTO");
        DateEdit1 = Make<TDateEdit>("DateEdit1");
        DateEdit1->SetDate(EncodeDate(2025, 1, 10));
        CurrencyEdit1 = Make<TCurrencyEdit>("CurrencyEdit1");
        RxCalcEdit1 = Make<TRxCalcEdit>("RxCalcEdit1");
        RxDBLookupCombo1 = Make<TRxDBLookupCombo>("RxDBLookupCombo1");
        Lookup(RxDBLookupCombo1);
        cxTextEdit1 = Make<TcxTextEdit>("cxTextEdit1");
        cxDateEdit1 = Make<TcxDateEdit>("cxDateEdit1");
        cxSpinEdit1 = Make<TcxSpinEdit>("cxSpinEdit1");
        cxCurrencyEdit1 = Make<TcxCurrencyEdit>("cxCurrencyEdit1");
        cxMemo1 = Make<TcxMemo>("cxMemo1");
        cxCheckBox1 = Make<TcxCheckBox>("cxCheckBox1", "Marcado");
        cxComboBox1 = Make<TcxComboBox>("cxComboBox1");
        for (const char* i : {"k", "l"}) cxComboBox1->Items.Add(i);
        cxImageCombo1 = Make<TcxDBImageComboBox>("cxImageCombo1");
        // The stored value and the text shown differ here: SITUACAO "A" appears as "Aberto" and
        // "B" as "Baixado".
        cxImageCombo1->SetImageItems({{"A", "Aberto"}, {"B", "Baixado"}});
        Bind(cxImageCombo1, "SITUACAO");
        cxLookup1 = Make<TcxLookupComboBox>("cxLookup1");
        Lookup(cxLookup1);
        Toggle1 = Make<TdxToggleSwitch>("Toggle1", "Filtros");
        cxGrid1 = Make<TcxGrid>("cxGrid1");
        auto* view = CreateComponent<TcxGridDBTableView>(this, "cxView1");
        view->SetDataSource(&fonte);
        auto* col = view->CreateColumn("cxColNome");
        col->FieldName = "NOME";
        col->Caption = "Nome";
        auto* level = CreateComponent<TcxGridLevel>(this, "cxLevel1");
        // As with any grid of this pack, the view hangs on a level and the level on the grid.
        level->SetGridView(view);
        cxGrid1->AddLevel(level);
        // Menu is not declared in this class but comes from the form, so assigning it gives the
        // window its main menu.
        Menu = CreateComponent<TMainMenu>(this, "MainMenu1");
        Arquivo = CreateComponent<TMenuItem>(this, "Arquivo");
        Arquivo->Caption = "&Arquivo";
        Menu->Items().Add(Arquivo);
    }

    // What the handler changes: something of every control.
    void Change() {
        Label1->SetCaption("&Cliente");
        // The current record is edited and posted as a whole, so every control bound to dados has
        // a new value to show, the grids included.
        dados.Edit();
        dados.FieldByName("NOME")->SetAsString("Bruno");
        dados.FieldByName("ATIVO")->SetAsString("N");
        dados.FieldByName("SITUACAO")->SetAsString("B");
        dados.FieldByName("VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 5, 6));
        // Key 2 is "Filial", so the three lookup controls go from "Matriz#0" to "Filial#1".
        dados.FieldByName("CODIGO")->SetAsInteger(2);
        dados.Post();
        // A second record makes the grids grow by a row, which a mere change of values would not
        // test.
        dados.AppendRecord({Variant("Carla"), Variant("S"), Variant("A"), Variant(EncodeDate(2025, 6, 1)), Variant(1)});
        // Appending left Carla current; without this step the single-field controls would show her
        // instead of the edited record.
        dados.First();
        Edit1->SetText("xyz");
        MaskEdit1->SetText("03/04/2025");
        Memo1->AddLine("três");
        RichEdit1->SetText("outro");
        BitBtn1->SetCaption("&Confirmar");
        // Its caption stays the same, so the case differs only by the " hidden" that State() adds.
        SpeedButton1->Hide();
        CheckBox1->SetChecked(true);
        RadioButton2->SetChecked(true);
        RadioGroup1->SetItemIndex(2);
        // Disables the middle item only, so the group reads "Ordem A B~ *C" afterwards.
        RadioGroup1->Buttons(1)->SetEnabled(false);
        ComboBox1->SetItemIndex(1);
        ListBox1->Items.Add("r");
        // Index 2 exists only because "r" was added just before: the list goes from "p q " to "p q
        // *r ".
        ListBox1->SetItemIndex(2);
        ListView1->Add("2", {"Dois"});
        GroupBox1->SetCaption("Outros");
        Panel1->SetCaption("Total: 5");
        ToolButton1->SetCaption("Abrir");
        PageControl1->SetActivePageIndex(1);
        Notebook1->SetPageIndex(1);
        StatusBar1->SimpleText = "feito";
        ProgressBar1->SetPosition(70);
        SpinEdit1->SetValue(5);
        DateTimePicker1->SetDate(EncodeDate(2025, 12, 24));
        Image1->PictureName = "marca";
        // Shape1, Bevel1 and DBNavigator1 have no text to compare, so they are not in Cases(); the
        // test looks at their widgets directly.
        Shape1->SetEnabled(false);
        Bevel1->Hide();
        StringGrid1->SetCells(0, 0, "novo");
        // The new row is empty but still adds its separating space, so the count and the cells are
        // both compared.
        StringGrid1->SetRowCount(4);
        // The cells have no text, so the number of rows is all that can show the change; 7 only
        // has to differ from the number it starts with.
        DrawGrid1->SetRowCount(7);
        DBNavigator1->SetEnabled(false);
        DateEdit1->SetDate(EncodeDate(2025, 2, 20));
        CurrencyEdit1->SetValue(1234.5);
        RxCalcEdit1->SetValue(3);
        cxTextEdit1->SetText("cx");
        cxDateEdit1->SetDate(EncodeDate(2025, 3, 1));
        cxSpinEdit1->SetValue(9);
        cxCurrencyEdit1->SetValue(10.25);
        cxMemo1->SetText("memo cx");
        cxCheckBox1->SetChecked(true);
        cxComboBox1->SetItemIndex(1);
        Toggle1->SetChecked(true);
        Arquivo->Caption = "&Ficheiro";
        // Comes after the new text, so the case checks both at once: "xyz disabled".
        Edit1->SetEnabled(false);
        // The button changes its own caption while its click is still being handled.
        Muda->SetCaption("&Mudado");
    }

    // The form is both owner and parent. An empty caption is not set, so the control keeps
    // whatever it starts with.
    template <class T> T* Make(const std::string& name, const std::string& caption = "") {
        T* c = CreateComponent<T>(this, name, this);
        if (!caption.empty()) c->SetCaption(caption);
        return c;
    }
    // A template, because the controls bound here are of many classes and only the two setters are
    // needed from them.
    template <class T> void Bind(T* c, const char* field) {
        c->SetDataSource(&fonte);
        c->SetDataField(field);
    }
    // Shared by the three kinds of lookup control: the list gives key and text, and CODIGO of the
    // current record picks the line.
    void Lookup(TDBLookupControl* c) {
        c->SetListSource(&fonteLista);
        c->SetKeyField("CODIGO");
        c->SetListField("DESCRICAO");
        Bind(c, "CODIGO");
    }

    // dados feeds the bound controls and lista only the lookups; each has its own data source, so
    // moving in one does not move the other.
    TClientDataSet dados, lista;
    TDataSource fonte, fonteLista;
    // The pointers from here on have no initial value; the constructor sets every one of them.
    TButton* Muda;
    TLabel* Label1;
    TDBText* DBText1;
    TEdit* Edit1;
    TMaskEdit* MaskEdit1;
    TMemo* Memo1;
    TRichEdit* RichEdit1;
    TBitBtn* BitBtn1;
    TSpeedButton* SpeedButton1;
    TCheckBox* CheckBox1;
    TRadioButton *RadioButton1, *RadioButton2;
    TRadioGroup* RadioGroup1;
    TComboBox* ComboBox1;
    TListBox* ListBox1;
    TListView* ListView1;
    TGroupBox* GroupBox1;
    TPanel* Panel1;
    TToolBar* ToolBar1;
    TToolButton* ToolButton1;
    TPageControl* PageControl1;
    TNotebook* Notebook1;
    TStatusBar* StatusBar1;
    TProgressBar* ProgressBar1;
    TSpinEdit* SpinEdit1;
    TDateTimePicker* DateTimePicker1;
    TImage* Image1;
    TShape* Shape1;
    TBevel* Bevel1;
    TComLed* ComLed1;
    TStringGrid* StringGrid1;
    TDrawGrid* DrawGrid1;
    TDBGrid* DBGrid1;
    TDBCtrlGrid* DBCtrlGrid1;
    TDBEdit* DBEdit1;
    TDBMemo* DBMemo1;
    TDBCheckBox* DBCheckBox1;
    TDBComboBox* DBComboBox1;
    TDBRadioGroup* DBRadioGroup1;
    TDBLookupComboBox* DBLookupComboBox1;
    TDBNavigator* DBNavigator1;
    TDBDateEdit* DBDateEdit1;
    TDateEdit* DateEdit1;
    TCurrencyEdit* CurrencyEdit1;
    TRxCalcEdit* RxCalcEdit1;
    TRxDBLookupCombo* RxDBLookupCombo1;
    TcxTextEdit* cxTextEdit1;
    TcxDateEdit* cxDateEdit1;
    TcxSpinEdit* cxSpinEdit1;
    TcxCurrencyEdit* cxCurrencyEdit1;
    TcxMemo* cxMemo1;
    TcxCheckBox* cxCheckBox1;
    TcxComboBox* cxComboBox1;
    TcxDBImageComboBox* cxImageCombo1;
    TcxLookupComboBox* cxLookup1;
    TdxToggleSwitch* Toggle1;
    TcxGrid* cxGrid1;
    TMenuItem* Arquivo;
};

// With nothing chosen the index matches no item and no star appears. The trailing space is part of
// the form Shows() uses.
std::string ListItems(const TCustomListBox& l) {
    std::string out;
    for (int i = 0; i < l.Items.Count(); ++i) out += (i == l.ItemIndex() ? "*" : "") + l.Items[i] + " ";
    return out;
}
// The caption loses its "&" but the item texts are taken as they are, so an item with an
// accelerator would not compare equal.
std::string GroupItems(TCustomRadioGroup& g) {
    std::string out = StripAccelerators(g.Caption());
    for (int i = 0; i < g.Items.Count(); ++i)
        out += std::string(" ") + (i == g.ItemIndex() ? "*" : "") + g.Items[i] + (g.ItemEnabled(i) ? "" : "~");
    return out;
}
std::string Combo(const std::string& text, int index) { return text + "#" + std::to_string(index); }
// The index is looked up from the text shown instead of read from the control, so a text that is
// not in the list is expected at -1.
std::string Combo(const TCustomComboBox& c) { return Combo(c.Text(), c.Items.IndexOf(c.Text())); }
std::string Panels(const TDBCtrlGrid& g) {
    std::string out;
    for (int p = 0; p < g.RowCount(); ++p) {
        std::string line;
        // Three spaces separate the texts within one panel. The panel's closing "|" is what
        // Shows() puts after each label, so two records read "Bruno|Carla|".
        for (const std::string& t : g.PanelTexts(p)) line += (line.empty() ? "" : "   ") + t;
        out += line + "|";
    }
    return out;
}
// An empty cell still adds its space: a draw grid of 7 rows is "7 rows:" followed by seven spaces.
// The callback gets rows from 0, and the DBGrid1 case adds 1 because that grid counts records from
// 1.
template <class G> std::string Rows(int rows, G cell) {
    std::string out = std::to_string(rows) + " rows:";
    for (int r = 0; r < rows; ++r) out += " " + cell(r);
    return out;
}

// The name is the one the component was created with, as the test finds the control through
// FindComponent. A name that no control has stops the check.
struct Case {
    const char* control;
    std::function<std::string(AllControls&)> model;   // what the widget must show
};

// Per class, the model's value in the form the widget shows it.
const std::vector<Case>& Cases() {
    // Built once and never changed, so an index into it stays valid; the test pairs its saved
    // texts with the cases by position.
    static const std::vector<Case> cases = {
        {"Label1", [](AllControls& f) { return StripAccelerators(f.Label1->Caption()); }},
        {"DBText1", [](AllControls& f) { return f.DBText1->Caption(); }},
        {"Edit1", [](AllControls& f) { return f.Edit1->Text(); }},
        {"MaskEdit1", [](AllControls& f) { return f.MaskEdit1->EditText(); }},
        {"Memo1", [](AllControls& f) { return StringReplace(f.Memo1->Text(), "\r\n", "\n"); }},
        {"RichEdit1", [](AllControls& f) { return f.RichEdit1->Text(); }},
        {"Muda", [](AllControls& f) { return StripAccelerators(f.Muda->Caption()); }},
        {"BitBtn1", [](AllControls& f) { return f.BitBtn1->Caption().empty() ? std::string("OK") : StripAccelerators(f.BitBtn1->Caption()); }},
        {"SpeedButton1", [](AllControls& f) { return StripAccelerators(f.SpeedButton1->Caption()); }},
        {"CheckBox1", [](AllControls& f) { return f.CheckBox1->Caption() + Mark(f.CheckBox1->Checked()); }},
        {"RadioButton1", [](AllControls& f) { return f.RadioButton1->Caption() + Mark(f.RadioButton1->Checked()); }},
        {"RadioButton2", [](AllControls& f) { return f.RadioButton2->Caption() + Mark(f.RadioButton2->Checked()); }},
        {"RadioGroup1", [](AllControls& f) { return GroupItems(*f.RadioGroup1); }},
        {"ComboBox1", [](AllControls& f) { return Combo(*f.ComboBox1); }},
        {"ListBox1", [](AllControls& f) { return ListItems(*f.ListBox1); }},
        {"ListView1", [](AllControls& f) { return std::to_string(f.ListView1->ItemCount()) + " items"; }},
        {"GroupBox1", [](AllControls& f) { return f.GroupBox1->Caption(); }},
        {"Panel1", [](AllControls& f) { return f.Panel1->Caption(); }},
        {"ToolButton1", [](AllControls& f) { return f.ToolButton1->Caption(); }},
        {"PageControl1", [](AllControls& f) { return f.PageControl1->ActivePage()->Caption(); }},
        {"Notebook1", [](AllControls& f) { return "page " + std::to_string(f.Notebook1->PageIndex()); }},
        {"StatusBar1", [](AllControls& f) { return f.StatusBar1->SimpleText + "|"; }},
        {"ProgressBar1", [](AllControls& f) { return std::to_string(f.ProgressBar1->Position()); }},
        {"SpinEdit1", [](AllControls& f) { return f.SpinEdit1->Text(); }},
        {"DateTimePicker1", [](AllControls& f) { return f.DateTimePicker1->Text(); }},
        {"Image1", [](AllControls& f) { return f.Image1->PictureName; }},
        {"StringGrid1", [](AllControls& f) { return Rows(f.StringGrid1->RowCount(), [&](int r) { return f.StringGrid1->Cells(0, r); }); }},
        {"DrawGrid1", [](AllControls& f) { return Rows(f.DrawGrid1->RowCount(), [](int) { return std::string(); }); }},
        {"DBGrid1", [](AllControls& f) { return Rows(f.dados.RecordCount(), [&](int r) { return f.DBGrid1->CellText(r + 1, 0); }); }},
        {"DBCtrlGrid1", [](AllControls& f) { return Panels(*f.DBCtrlGrid1); }},
        {"DBEdit1", [](AllControls& f) { return f.DBEdit1->Text(); }},
        {"DBMemo1", [](AllControls& f) { return f.DBMemo1->Text(); }},
        {"DBCheckBox1", [](AllControls& f) { return f.DBCheckBox1->Caption() + Mark(f.DBCheckBox1->Checked()); }},
        {"DBComboBox1", [](AllControls& f) { return Combo(*f.DBComboBox1); }},
        {"DBRadioGroup1", [](AllControls& f) { return GroupItems(*f.DBRadioGroup1); }},
        {"DBLookupComboBox1", [](AllControls& f) { return Combo(f.DBLookupComboBox1->Text(), f.DBLookupComboBox1->KeyValue().AsInteger() - 1); }},
        {"DBDateEdit1", [](AllControls& f) { return f.DBDateEdit1->Text(); }},
        {"DateEdit1", [](AllControls& f) { return f.DateEdit1->Text(); }},
        {"CurrencyEdit1", [](AllControls& f) { return f.CurrencyEdit1->Text(); }},
        {"RxCalcEdit1", [](AllControls& f) { return f.RxCalcEdit1->Text(); }},
        {"RxDBLookupCombo1", [](AllControls& f) { return Combo(f.RxDBLookupCombo1->Text(), f.RxDBLookupCombo1->KeyValue().AsInteger() - 1); }},
        {"cxTextEdit1", [](AllControls& f) { return f.cxTextEdit1->Text(); }},
        {"cxDateEdit1", [](AllControls& f) { return f.cxDateEdit1->Text(); }},
        {"cxSpinEdit1", [](AllControls& f) { return f.cxSpinEdit1->Text(); }},
        {"cxCurrencyEdit1", [](AllControls& f) { return f.cxCurrencyEdit1->Text(); }},
        {"cxMemo1", [](AllControls& f) { return f.cxMemo1->Text(); }},
        {"cxCheckBox1", [](AllControls& f) { return f.cxCheckBox1->Caption() + Mark(f.cxCheckBox1->Checked()); }},
        {"cxComboBox1", [](AllControls& f) { return Combo(*f.cxComboBox1); }},
        {"cxImageCombo1", [](AllControls& f) { return Combo(*f.cxImageCombo1); }},
        {"cxLookup1", [](AllControls& f) { return Combo(f.cxLookup1->Text(), f.cxLookup1->KeyValue().AsInteger() - 1); }},
        {"Toggle1", [](AllControls& f) { return f.Toggle1->Caption() + Mark(f.Toggle1->Checked()); }},
        {"cxGrid1", [](AllControls& f) {
             // The view is a component of its own, so the case goes through the grid to the view
             // it has in focus and reads the view's first column.
             TcxGridDBTableView* v = f.cxGrid1->FocusedView();
             return Rows(v->RowCount(), [&](int r) { return v->DisplayText(r, *v->Columns(0)); });
         }},
    };
    return cases;
}

class ViewControls : public ::testing::Test {
protected:
    // Runs once, ahead of the first test of the suite, so that no window needs a real screen.
    static void SetUpTestSuite() { UseOffscreen(); }
    // Every search for the widget or window of a model object goes through this.
    QtPerson person;
};

TEST_F(ViewControls, EveryControlShowsWhatTheModelHoldsAndWhatAHandlerChanged) {
    AllControls form(nullptr);
    std::vector<std::string> before;
    // Used before and after the click. An ASSERT in here ends only this lambda, not the test
    // around it.
    auto check = [&](const char* when) {
        for (const Case& c : Cases()) {
            auto* control = dynamic_cast<TControl*>(form.FindComponent(c.control));
            ASSERT_NE(control, nullptr) << c.control;
            QWidget* w = qtview::WidgetOf(person, *control);
            ASSERT_NE(w, nullptr) << c.control;
            // Left is what Qt draws and right what the model holds, each followed by its hidden or
            // disabled state, so one comparison covers text, visibility and enabling.
            EXPECT_EQ(Shows(w) + State(w, qtview::WindowOf(person, form)), c.model(form) + State(*control))
                << when << ": " << c.control << " (" << control->ClassName() << ")";
        }
    };
    // The steps run while the form is open, since the widgets are looked up on its window; setting
    // ModalResult at the end closes it.
    ShowModalWith(form, [&] {
        // Drawn: every visible control has a widget of some size on the window.
        QWidget* window = qtview::WindowOf(person, form);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < form.ComponentCount(); ++i) {
            auto* c = dynamic_cast<TControl*>(form.Components(i));
            // Components that are not controls, such as the menu or the grid's view and level,
            // fail the cast and are passed over. Sheets and pages are left out because only the
            // active one is in sight.
            if (!c || !c->Visible() || dynamic_cast<TTabSheet*>(c) || dynamic_cast<TPage*>(c)) continue;
            QWidget* w = qtview::WidgetOf(person, *c);
            ASSERT_NE(w, nullptr) << c->Name();
            EXPECT_TRUE(w->isVisibleTo(window)) << c->Name();
            // A widget with no width or height would count as visible and yet show nothing.
            EXPECT_GT(w->width() * w->height(), 0) << c->Name();
        }
        check("shown");
        // The model's side alone, in the same form as in check, so that it can be compared with
        // itself over time.
        auto now = [&](const Case& c) { return c.model(form) + State(*dynamic_cast<TControl*>(form.FindComponent(c.control))); };
        // Filled in the order of Cases(), which the loop after the click relies on. It must come
        // before the click, or there would be no old state to compare.
        for (const Case& c : Cases()) before.push_back(now(c));
        // A mouse click on the widget itself, so the way from Qt's event to OnClick is tested as
        // well.
        QTest::mouseClick(qtview::WidgetOf(person, *form.Muda), Qt::LeftButton);
        check("after the handler");
        // The handler changed each of them (or the case would prove nothing).
        for (size_t i = 0; i < Cases().size(); ++i) EXPECT_NE(now(Cases()[i]), before[i]) << Cases()[i].control;
        EXPECT_FALSE(qtview::WidgetOf(person, *form.Bevel1)->isVisibleTo(window));
        EXPECT_FALSE(qtview::WidgetOf(person, *form.Shape1)->isEnabled());
        EXPECT_FALSE(qtview::WidgetOf(person, *form.DBNavigator1)->isEnabled());
        // The menu bar the window shows now (the one it replaced goes at the next turn of the loop).
        QMenuBar* bar = nullptr;
        for (QMenuBar* b : window->findChildren<QMenuBar*>())
            if (b->isVisibleTo(window)) bar = b;
        ASSERT_NE(bar, nullptr);
        // Here the accelerator sign is kept, because the text is read from the action directly and
        // not through Shows().
        EXPECT_EQ(S(bar->actions().front()->text()), "&Ficheiro");
        form.ModalResult = mrOk;
    });
    // The closed form is drawn once more, which tests the drawing apart from the modal window, and
    // its picture is saved for a person to look at.
    const DrawnForm drawn = DrawForm(form);
    EXPECT_GT(drawn.width, 300);
    SaveFormPicture(form, (PictureFolder() / "todos-controles.png").string());
}

// A tool bar lines its buttons up on one line in the order of the Left a form gives them, none
// over another; buttons the form never placed (all at Left 0) follow the placed ones.
TEST_F(ViewControls, AToolBarLinesItsButtonsUpInTheOrderOfTheirLeft) {
    const struct {
        std::vector<int> lefts;              // of buttons "B0", "B1", ... in creation order
        std::vector<std::string> esperado;   // drawn from left to right
    } casos[] = {
        {{0, 80, 40, 120}, {"B0", "B2", "B1", "B3"}},   // placed one after another, as a form does
        {{0, 1, 1, 0}, {"B1", "B2", "B0", "B3"}},       // equal Lefts in creation order, the unplaced after
        {{0, 0, 0, 1}, {"B3", "B0", "B1", "B2"}},       // one button moved to the bar's left edge
        {{0, 0, 0}, {"B0", "B1", "B2"}},                // nothing placed
    };
    // Each case gets a new form and bar, so no button or position is carried over.
    for (const auto& caso : casos) {
        TForm form(nullptr);
        form.SetCaption("Barra");
        auto* barra = CreateComponent<TToolBar>(&form, "Barra", &form);
        barra->Align = TAlign::alTop;
        for (size_t i = 0; i < caso.lefts.size(); ++i) {
            auto* b = CreateComponent<TToolButton>(&form, "B" + std::to_string(i), barra);
            b->SetCaption("Botão " + std::to_string(i));
            // Left serves as an order, not a distance: in the second case the values differ by 1
            // or not at all, and the buttons still must not overlap.
            b->Left = caso.lefts[i];
        }
        const DrawnForm drawn = DrawForm(form);
        std::vector<const DrawnControl*> botoes;
        // Keeps the two-letter names beginning with B, which are the buttons; the bar, "Barra",
        // also begins with B but is longer.
        for (const DrawnControl& c : drawn.controls)
            if (c.name.size() == 2 && c.name[0] == 'B') botoes.push_back(&c);
        // Stops here if a button was not drawn, since the comparisons below need all of them.
        ASSERT_EQ(botoes.size(), caso.lefts.size());
        // Sorted by where each was drawn, so the order of the drawn list does not matter. With
        // Lefts 0, 80, 40, 120 the button at 40 comes before the one at 80, giving B0, B2, B1, B3.
        std::sort(botoes.begin(), botoes.end(), [](auto* a, auto* b) { return a->left < b->left; });
        std::vector<std::string> ordem;
        for (size_t i = 0; i < botoes.size(); ++i) {
            ordem.push_back(botoes[i]->name);
            EXPECT_EQ(botoes[i]->top, botoes[0]->top) << botoes[i]->name << ": one line";
            if (i > 0) {
                // A button may touch the right edge of the one before it but not start inside it.
                EXPECT_GE(botoes[i]->left, botoes[i - 1]->left + botoes[i - 1]->width) << botoes[i]->name << ": over another";
            }
        }
        EXPECT_EQ(ordem, caso.esperado);
    }
}

}  // namespace
}  // namespace vorna::test
