/*
 * Runs the caller's SQL with an initial order column, shows the rows in a modal dialog and returns
 * one column of the row the user settles on. Open() opens the query, which triggers QueryAfterOpen
 * to hide ROWID, then prepares the search lists and leaves the mode in Tag for FormShow to read.
 * B_LocalizaClick applies the search to the same Query and presses OK by itself when
 * LinhaUnicaPesquisa reports a single row.
 */
#include "frame/forms/C_PesquisaGlobal5.h"

#include "frame/U_Library.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// The error call must not return, as the pointer is dereferenced next.
TF_PesquisaGlobal5& PesquisaGlobal5() {
    if (!F_PesquisaGlobal5) FaltaObjetoDaBiblioteca("F_PesquisaGlobal5");
    return *F_PesquisaGlobal5;
}

namespace {

// Compares the whole name without regard to case: "RowId" matches, "ROWID_1" does not.
bool EhRowid(const std::string& nome) { return UpperCase(nome) == "ROWID"; }

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : TForm(owner) {
    SetName("F_PesquisaGlobal5");
    SetCaption("Pesquisa ");
    Position = TPosition::poScreenCenter;

    // The kit builds the panel's controls and returns them as one struct; assigning it to the base
    // part makes them members of this form.
    static_cast<TPainelPesquisa5&>(*this) = CriaPainelPesquisa5(this, B_Localiza, [this](TObject* s) { Word_SearchChange(s); });

    Query = CreateComponent<TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    Query->AfterOpen = [this](TDataSet* d) { QueryAfterOpen(d); };
    DataSource1 = CreateComponent<TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->OnDblClick = [this](TObject*) { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1", this);
    ToolBar1->Align = TAlign::alBottom;
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    ToolButton1 = CreateComponent<TToolButton>(this, "ToolButton1", ToolBar1);
    ToolButton1->Style = TToolButtonStyle::tbsDivider;
    B_Localiza = CriaBotao(this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro",
                           [this](TObject* s) { B_LocalizaClick(s); });
    // Starts disabled because the word box starts the search; Word_SearchChange enables the button
    // once there is text.
    B_Localiza->SetEnabled(false);
    B_Tabela = CriaBotao(this, ToolBar1, "B_Tabela", "&Tabela", "");
    B_Tabela->SetVisible(false);

    // Comes after the buttons are created, since the menu items are wired to them.
    static_cast<TMenusPesquisa5&>(*this) = CriaMenusPesquisa5(this, PopupMenu2, B_Localiza, B_OK, B_Cancela, [this] {
        B_Localiza->Click();
        DBGrid1->SetFocus();
    });
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

// Outside pgWordSearch the panel and the search button are hidden and the lists are not touched.
// Cancelling returns Null, and the local guard closes the query on each way out.
Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    AbreConsultaPesquisa(*Query, SQL, OrderField);
    const bool painel = Style == pgWordSearch;
    B_Localiza->SetVisible(painel);
    Panel1->SetVisible(painel);
    Pesquisar1->Enabled = painel;
    Tag = painel ? 1 : 0;
    if (painel) {
        PreencheCamposPesquisa(*ComboBox1, *Query, DefaultField);
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        // The default field is chosen while ROWID is still in the list, so the choice is kept by
        // name and looked up again after the deletion shifts the indexes. With ROWID, CODIGO, NOME
        // and NOME chosen at index 2, it is found again at index 1. If ROWID itself was the
        // choice, nothing stays selected.
        const std::string escolhido = ComboBox1->Text();
        for (int i = ComboBox1->Items.Count() - 1; i >= 0; --i)
            if (EhRowid(ComboBox1->Items[i])) {
                ComboBox1->Items.Delete(i);
                ComboBox1->SetItemIndex(EhRowid(escolhido) ? -1 : ComboBox1->Items.IndexOf(escolhido));
                break;
            }
    }
    if (ShowModal() != mrOk) return Variant::Null();
    return ValorColunaPesquisa(*Query, ResultField);
}

std::string TF_PesquisaGlobal5::Predicado(const std::string& operador, const std::string& valor) const {
    return PredicadoPesquisa(operador, valor);
}

// Tag is 1 when Open() showed the search panel. The word from an earlier call is still in the box,
// so it is selected and typing replaces it; without the panel the focus goes to the grid.
void TF_PesquisaGlobal5::FormShow(TObject*) {
    if (Tag == 1) {
        if (Word_Search->CanFocus()) Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
    AplicaLinhaPesquisa(*Query, ComboBox1->Text(), CaixaEscolhida(*RadioMaiuscula, *RadioMinuscula),
                        ComboBox2->Text(), Word_Search->Text());
    if (LinhaUnicaPesquisa(*Query)) B_OK->Click();   // a single match is the choice; more stay for the user
}

void TF_PesquisaGlobal5::B_OKClick(TObject*) { ModalResult = mrOk; }
void TF_PesquisaGlobal5::B_CancelaClick(TObject*) { ModalResult = mrCancel; }
void TF_PesquisaGlobal5::B_SairClick(TObject*) { Close(); }
void TF_PesquisaGlobal5::B_SairClick2(TObject*) { Close(); }

void TF_PesquisaGlobal5::Word_SearchChange(TObject*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* column) {
    if (column) OrdenaPorLinhas(*Query, column->FieldName);
}

// Runs after each open, so a search or a reordering that reopens the query hides the columns
// again. Only the display changes: the ROWID value stays in the row and can still be read.
void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet*) {
    for (int i = 0; i < Query->FieldCount(); ++i)
        if (TField* f = Query->Fields().Fields(i); EhRowid(f->FieldName())) f->Visible = false;
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (EhRowid(DBGrid1->Columns(i).FieldName)) DBGrid1->Columns(i).Visible = false;
}

}  // namespace vorna
