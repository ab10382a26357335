/*
 * Runs an SQL text given by the caller and lets the user pick one row from the result in a modal
 * dialog. Open() opens the query first, fills the field list from it when the search panel is
 * wanted, shows the form and returns one column of the chosen row. While the form is up,
 * B_PesquisaClick hands the chosen field, letter case, operator and word to AplicaLinhaPesquisa,
 * and a title click hands the column to OrdenaPorLinhas, both working on the same Query. The query
 * stays open until Open() returns.
 */
#include "frame/forms/C_PesquisaGlobal2.h"

#include "frame/U_Library.h"
#include "frame/forms/FormKit.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// Relies on the error call not returning, since the pointer is dereferenced right after it.
TF_PesquisaGlobal2& PesquisaGlobal2() {
    if (!F_PesquisaGlobal2) FaltaObjetoDaBiblioteca("F_PesquisaGlobal2");
    return *F_PesquisaGlobal2;
}

namespace {

// The order is part of the interface: DefaultOperator counts from 1 in this list, so 1 is
// "Contendo", 4 is "=" and 9 is "<>". The texts matter too, because the search passes on the
// chosen text and not its index.
constexpr const char* kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : TForm(owner) {
    SetName("F_PesquisaGlobal2");
    SetCaption("Pesquisa ");
    Position = TPosition::poScreenCenter;
    KeyPreview = true;

    Panel1 = CreateComponent<TPanel>(this, "Panel1", this);
    Panel1->Align = TAlign::alTop;
    PopupMenu2 = CreateComponent<TPopupMenu>(this, "PopupMenu2");
    Panel1->PopupMenu = PopupMenu2;
    B_Pesquisa = CriaBotao(this, Panel1, "B_Pesquisa", "&Pesquisar", "", [this](TObject* s) { B_PesquisaClick(s); });
    ComboBox1 = CreateComponent<TComboBox>(this, "ComboBox1", Panel1);
    ComboBox1->Style = TComboBoxStyle::csDropDownList;
    ComboBox2 = CreateComponent<TComboBox>(this, "ComboBox2", Panel1);
    ComboBox2->Style = TComboBoxStyle::csDropDownList;
    for (const char* op : kOperadores) ComboBox2->Items.Add(op);
    Word_Search = CreateComponent<TEdit>(this, "Word_Search", Panel1);
    // Enter in the word box searches, while Enter in the grid confirms the row, so each control
    // has its own key handler.
    Word_Search->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_RETURN) B_Pesquisa->Click();
    };
    RadioMinuscula = CreateComponent<TRadioButton>(this, "RadioMinuscula", Panel1);
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioMaiuscula = CreateComponent<TRadioButton>(this, "RadioMaiuscula", Panel1);
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMaiuscula->SetChecked(true);
    RadioIdentico = CreateComponent<TRadioButton>(this, "RadioIdentico", Panel1);
    RadioIdentico->SetCaption("&Idêntico");

    Query = CreateComponent<TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    DataSource1 = CreateComponent<TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnDblClick = [this](TObject*) { B_OK->Click(); };
    DBGrid1->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_RETURN) B_OK->Click();
    };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1", this);
    ToolBar1->Align = TAlign::alBottom;
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    B_Tabela = CriaBotao(this, ToolBar1, "B_Tabela", "&Tabela", "");
    B_Tabela->SetVisible(false);

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    // Attached to the form itself and not to the grid; the panel keeps its own PopupMenu2, where
    // Enter searches instead of confirming.
    PopupMenu = PopupMenu1;
    Pesquisar1 = CriaItemMenu(this, PopupMenu1, "Pesquisar1", "&Pesquisar", "F3", [this](TObject*) { B_Pesquisa->Click(); });
    CriaItemMenu(this, PopupMenu1, "N1", "-", "");
    OK1 = CriaItemMenu(this, PopupMenu1, "OK1", "OK", "Enter", [this](TObject*) { B_OK->Click(); });
    Cancela1 = CriaItemMenu(this, PopupMenu1, "Cancela1", "Cancela", "Esc", [this](TObject*) { B_Cancela->Click(); });
    Localizar1 = CriaItemMenu(this, PopupMenu2, "Localizar1", "&Localizar", "Enter", [this](TObject*) {
        B_Pesquisa->Click();
        DBGrid1->SetFocus();
    });
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

// The query has to be open before PreencheCamposPesquisa, which takes the field list from it. With
// a Style other than pgWordSearch the panel, the search button and the F3 item are switched off
// and the lists are left as they were. Returns Null unless the user confirms.
Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const TValoresParametros& Parametros) {
    // Declared before the query is opened, so a failure while opening also ends in Close; on
    // success the result value is read before the destructor runs.
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    AbreConsultaPesquisa(*Query, SQL, "", Parametros);
    const bool painel = Style == pgWordSearch;
    B_Pesquisa->SetVisible(painel);
    Panel1->SetVisible(painel);
    Pesquisar1->Enabled = painel;
    if (painel) {
        PreencheCamposPesquisa(*ComboBox1, *Query, DefaultField);
        // Turns the 1-based operator into a list index: 4 selects index 3, "=", and 0 gives -1,
        // which leaves nothing selected.
        ComboBox2->SetItemIndex(DefaultOperator - 1);
    }
    if (ShowModal() != mrOk) return Variant::Null();
    return ValorColunaPesquisa(*Query, ResultField);
}

// Uses nothing of the form's state; it only passes both texts on to PredicadoPesquisa.
std::string TF_PesquisaGlobal2::Predicado(const std::string& operador, const std::string& valor) const {
    return PredicadoPesquisa(operador, valor);
}

void TF_PesquisaGlobal2::FormShow(TObject*) {
    // With the panel hidden the box cannot take focus, and SetFocus on such a control raises an
    // error.
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject*) {
    // Only two of the three radio buttons are passed: "Idêntico" is the case where neither of them
    // is checked.
    AplicaLinhaPesquisa(*Query, ComboBox1->Text(), CaixaEscolhida(*RadioMaiuscula, *RadioMinuscula), ComboBox2->Text(), Word_Search->Text());
}

void TF_PesquisaGlobal2::B_OKClick(TObject*) { ModalResult = mrOk; }
void TF_PesquisaGlobal2::B_CancelaClick(TObject*) { ModalResult = mrCancel; }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* column) {
    if (column) OrdenaPorLinhas(*Query, column->FieldName);
}

}  // namespace vorna
