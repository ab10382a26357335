/*
 * Lets the user pick one row, or mark several, from a statement held in parametrosPesquisa, and
 * returns the choice as a list of strings. The caller fills parametrosPesquisa before each Open(),
 * which wraps the statement, binds the grid columns to its fields and shows the form. FormShow
 * runs a first search through B_LocalizaClick, which rebuilds the SQL, adds the word and status
 * filters and reopens the query. After OK, Escolhidos collects the values, and the parameters are
 * cleared for the next call.
 */
#include "frame/forms/C_PesquisaGlobal5Report.h"

#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr TColor kFundoSelecionado = 6956042;   // RGB 10, 36, 106 as a Windows colour
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner) : TForm(owner) {
    SetName("F_PesquisaGlobal5Report");
    SetCaption("Pesquisa ");
    Position = TPosition::poScreenCenter;

    static_cast<TPainelPesquisa5&>(*this) = CriaPainelPesquisa5(this, B_Localiza, [this](TObject* s) { Word_SearchChange(s); });

    pnlAtivo = CriaControle<TPanel>(this, "pnlAtivo", this);
    chkAtivos = CriaControle<TCheckBox>(this, "chkAtivos", pnlAtivo, "Ativos");
    chkAtivos->SetChecked(true);
    chkInativos = CriaControle<TCheckBox>(this, "chkInativos", pnlAtivo, "Inativos");
    // Setting a check box from code can fire OnClick as well; the flag lets FormShow reset both
    // boxes without a search for each.
    auto pesquisaDeNovo = [this](TObject* s) {
        if (!silenciaCaixas_) B_LocalizaClick(s);
    };
    chkAtivos->OnClick = pesquisaDeNovo;
    chkInativos->OnClick = pesquisaDeNovo;

    pnlMultiplasSelecao = CriaControle<TPanel>(this, "pnlMultiplasSelecao", this);
    b_SelecionarTodos = CriaBotao(this, pnlMultiplasSelecao, "b_SelecionarTodos", "", "Selecionar Todos",
                                  [this](TObject* s) { b_SelecionarTodosClick(s); });
    b_DesmarcarTodos = CriaBotao(this, pnlMultiplasSelecao, "b_DesmarcarTodos", "", "Desmarcar Todos",
                                 [this](TObject* s) { b_DesmarcarTodosClick(s); });
    b_InverterSelecao = CriaBotao(this, pnlMultiplasSelecao, "b_InverterSelecao", "", "Inverter Seleção",
                                  [this](TObject* s) { b_InverterSelecaoClick(s); });

    Query = CreateComponent<TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    UPD_Query = CreateComponent<TUpdateSQL>(this, "UPD_Query");
    // With cached updates and an update object the rows can be edited, and a posted SEL mark stays
    // in the query's cache until updates are applied.
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UPD_Query);
    DataSource1 = CreateComponent<TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);

    cxGrid1 = CriaControle<TcxGrid>(this, "cxGrid1", this);
    cxGrid1->Align = TAlign::alClient;
    cxGrid1Level1 = CreateComponent<TcxGridLevel>(this, "cxGrid1Level1");
    cxGrid1DBTableView1 = CreateComponent<TcxGridDBTableView>(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->GroupByBox = false;
    cxGrid1DBTableView1->SetDataSource(DataSource1);
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1->AddLevel(cxGrid1Level1);
    // The columns are created once and bound to fields later by PreparaColunas. Column 0 is the
    // selection mark and the only one the user can edit; index 1 gets the name ending in
    // "Column2".
    for (int i = 0; i < kColunas; ++i) {
        const std::string nome = i == 0 ? "grdColunSelecionado" : "cxGrid1DBTableView1Column" + std::to_string(i + 1);
        TcxGridDBColumn* c = cxGrid1DBTableView1->CreateColumn(nome);
        c->HeaderAlignmentHorz = TAlignment::taCenter;
        c->Editing = i == 0;
        Colunas[i] = c;
    }
    grdColunSelecionado = Colunas[0];
    grdColunSelecionado->Alignment = TAlignment::taCenter;
    Colunas[1]->Width = 50;
    // Not shown; it exists so that the cell drawing can read the row's status through the grid.
    grdAtivo = cxGrid1DBTableView1->CreateColumn("grdAtivo");
    grdAtivo->Visible = false;
    cxGrid1DBTableView1->OnCellDblClick = [this](TcxGridDBTableView*, int, TcxGridColumn*, bool&) {
        cxGrid1DBTableView1DblClick();
    };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](TcxGridDBTableView*, int row, TcxGridColumn*,
                                                   const TGridDrawState&, TCellStyle& style, bool&) { cxGrid1DBTableView1CustomDrawCell(row, style); };

    ToolBar1 = CriaControle<TToolBar>(this, "ToolBar1", this);
    ToolBar1->Align = TAlign::alBottom;
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    B_Localiza = CriaBotao(this, ToolBar1, "B_Localiza", "&Localizar", "", [this](TObject* s) { B_LocalizaClick(s); });
    B_Localiza->SetEnabled(false);
    B_Tabela = CriaBotao(this, ToolBar1, "B_Tabela", "&Tabela", "");
    B_Tabela->SetVisible(false);

    // This item calls the search handler directly instead of clicking B_Localiza, so it also works
    // while that button is disabled by an empty word.
    static_cast<TMenusPesquisa5&>(*this) = CriaMenusPesquisa5(this, PopupMenu2, B_Localiza, B_OK, B_Cancela, [this] {
        B_LocalizaClick(this);
        cxGrid1->SetFocus();
    });

    OnShow = [this](TObject* s) { FormShow(s); };
    // After OK the parameters have to survive the closing of the form, because Escolhidos still
    // reads them; Open() clears them afterwards.
    OnCloseQuery = [this](TObject*, bool&) {
        if (ModalResult != mrOk) LimpaParametros();
    };
    OnCreate = [this](TObject*) { LimpaParametros(); };
    DoCreate();
}

// The components go first, while the form's own members still exist, since their handlers capture
// this form. The global pointer is reset only if it refers to this instance.
TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    DestroyComponents();
    if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

std::string TF_PesquisaGlobal5Report::Predicado(const std::string& operador, const std::string& valor) const {
    return PredicadoPesquisa(operador, valor);
}

// Wraps the caller's statement as the derived table T, so filters outside it can name its output
// columns, whatever where or joins it has inside. The two marker lines go after it as separate
// lines. The query is opened here because its callers need the fields of the result.
void TF_PesquisaGlobal5Report::MontaSQLBase() {
    Query->Close();
    Query->SQL.Clear();
    Query->SQL.Add("SELECT T.*  FROM (");
    Query->SQL.Add(parametrosPesquisa.Sql);
    Query->SQL.Add(") T ");
    Query->SQL.Add(kMarcadorWhere);
    Query->SQL.Add(kMarcadorOrderBy);
    Query->Open();
}

// Returns null when the user cancels or when an exception was handed to the application handler,
// and an empty list when OK is pressed with several rows and none marked. The query is opened
// before the status field is looked for and the columns are bound, and Escolhidos runs before the
// parameters are cleared.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multipla);
        grdColunSelecionado->Visible = multipla;
        MontaSQLBase();
        // The filter switches itself on only for a statement that really has an ATIVO column.
        if (parametrosPesquisa.nomeCampoAtivo.empty() && Query->Fields().FindField("ATIVO"))
            parametrosPesquisa.nomeCampoAtivo = "ATIVO";
        // The panel's visibility doubles as the switch for the status filter: B_LocalizaClick and
        // the cell drawing both test it.
        pnlAtivo->SetVisible(!parametrosPesquisa.nomeCampoAtivo.empty());
        grdAtivo->FieldName = parametrosPesquisa.nomeCampoAtivo;
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->Enabled = true;
        PreparaColunas();
        Tag = 1;
        std::unique_ptr<TStringList> lista;
        if (ShowModal() == mrOk) lista = Escolhidos();
        LimpaParametros();
        return lista;
    } catch (const std::exception&) {
        LimpaParametros();
        Application.HandleException(this, std::current_exception());
        return nullptr;
    }
}

void TF_PesquisaGlobal5Report::PreparaColunas() {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    // With multiple selection, field 0 goes to the mark column, so SEL has to come first in the
    // SELECT. Otherwise column 0 is skipped and field 0 goes to Colunas[1].
    const int primeira = multipla ? 0 : 1;
    // One column is lost to the unused mark in single selection, so the limit is then kColunas - 1
    // fields; going past it would index outside Colunas.
    if (Query->FieldCount() + primeira > kColunas)
        throw Exception(Format("A pesquisa mostra no máximo %d campos; a consulta tem %d.",
                               {kColunas - primeira, Query->FieldCount()}));
    ComboBox1->Items.Clear();
    std::string ativo;
    bool temSel = false;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const std::string nome = Query->Fields().Fields(i)->FieldName();
        ComboBox1->Items.Add(nome);
        if (!parametrosPesquisa.nomeCampoAtivo.empty() && UpperCase(nome) == UpperCase(parametrosPesquisa.nomeCampoAtivo))
            ativo = nome;
        if (multipla && UpperCase(nome) == "SEL") temSel = true;
        Colunas[i + primeira]->FieldName = nome;
        Colunas[i + primeira]->Caption = nome;
        Colunas[i + primeira]->Visible = true;
    }
    // Drops the binding a previous multiple-selection call may have left on the mark column.
    if (!multipla) Colunas[0]->FieldName.clear();
    if (!ativo.empty()) ComboBox1->Items.Delete(ComboBox1->Items.IndexOf(ativo));
    // The status field is already out of the list, so hiding starts one column earlier. In single
    // selection CODIGO, NOME, ATIVO fill Colunas[1] to Colunas[3]; two names remain, and hiding
    // starts at 2 + 1 = 3, the ATIVO column. SEL is removed only after this loop, as removing it
    // before would hide a data column too.
    for (int i = ComboBox1->Items.Count() + primeira; i < kColunas; ++i) Colunas[i]->Visible = false;
    if (multipla) grdColunSelecionado->Caption.clear();
    if (temSel) ComboBox1->Items.Delete(ComboBox1->Items.IndexOf("SEL"));
    // DefaultField counts from 1 among the names left after the removals: 2 selects index 1, and a
    // number past the end selects nothing.
    ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField - 1 < ComboBox1->Items.Count()
                                ? parametrosPesquisa.DefaultField - 1
                                : -1);
    ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator - 1);
}

// Single selection returns the current row, one entry per field. Multiple selection does the same
// when there is exactly one row, marked or not; with more rows it returns one entry per marked
// row, the value of field ResultField. The caller has to know which shape to expect.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Escolhidos() {
    auto lista = std::make_unique<TStringList>();
    auto linhaInteira = [&] {
        for (int i = 0; i < Query->FieldCount(); ++i) lista->Add(Query->Fields().Fields(i)->AsString());
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        linhaInteira();
        return lista;
    }
    if (Query->RecordCount() == 1) {
        Query->First();
        linhaInteira();
        return lista;
    }
    // The field object follows the current record, so it is looked up once and read again for each
    // row of the loop.
    TField* sel = Query->FieldByName("SEL");
    const int campo = parametrosPesquisa.ResultField;
    // ResultField counts from 0 here, unlike DefaultField: in a query of three fields 0 to 2 are
    // accepted.
    if (campo < 0 || campo >= Query->FieldCount())
        throw EDatabaseError(Format("Índice de campo fora dos limites (%d)", {campo}));
    for (Query->First(); !Query->Eof(); Query->Next())
        if (sel->AsInteger() == 1) lista->Add(Query->Fields().Fields(campo)->AsString());
    return lista;
}

void TF_PesquisaGlobal5Report::FormShow(TObject*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    Word_Search->SelectAll();
    // Under the flag the boxes go back to active only, and the single search below then runs with
    // that state.
    silenciaCaixas_ = true;
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    silenciaCaixas_ = false;
    B_LocalizaClick(this);
}

// Each search starts again from MontaSQLBase, so the filters of the previous one do not pile up.
// The check of the boxes comes first and leaves the query as it was when neither is ticked.
void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject*) {
    const bool filtraAtivo = pnlAtivo->Visible();
    const bool ativos = chkAtivos->Checked(), inativos = chkInativos->Checked();
    if (filtraAtivo && !ativos && !inativos) {
        MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK});
        return;
    }
    ConfereTextoPesquisa(*Query, ComboBox1->Text(), Word_Search->Text());
    MontaSQLBase();
    {
        TCursorGuard cursor(crSQLWait);
        TStringList linhas = LinhasComPesquisa(Query->SQL, ComboBox1->Text(),
                                               CaixaEscolhida(*RadioMaiuscula, *RadioMinuscula), ComboBox2->Text(),
                                               Word_Search->Text());
        if (filtraAtivo) {
            const std::string& campo = parametrosPesquisa.nomeCampoAtivo;
            // With only "Ativos" ticked and the field ATIVO, the line is " AND ATIVO = 1 "; with
            // only "Inativos" it compares with 0, and with both it is empty. It begins with AND,
            // so the lines before it must end inside a where clause.
            linhas.Add(ativos && inativos ? "" : " AND " + campo + (ativos ? " = 1 " : " = 0 "));
        }
        Query->Close();
        Query->SQL = linhas;
        Query->Open();
    }
    if (LinhaUnicaPesquisa(*Query)) B_OK->Click();   // a single match is the choice; more stay for the user
}

void TF_PesquisaGlobal5Report::B_OKClick(TObject*) { ModalResult = mrOk; }
void TF_PesquisaGlobal5Report::B_CancelaClick(TObject*) { ModalResult = mrCancel; }
void TF_PesquisaGlobal5Report::B_SairClick(TObject*) { Close(); }
void TF_PesquisaGlobal5Report::B_SairClick2(TObject*) { Close(); }

// Gates only the button: FormShow and the check boxes call B_LocalizaClick directly and can search
// with an empty word.
void TF_PesquisaGlobal5Report::Word_SearchChange(TObject*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

// In multiple selection the row is marked before OK, because Escolhidos goes by SEL and not by the
// current row; rows marked earlier are returned along with it. Does nothing on a closed or empty
// query.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    if (!Query->Active() || Query->IsEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->Edit();
        Query->FieldByName("SEL")->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

// The focused row takes the highlight colours whatever its status. For the others, a status text
// other than "1", an empty one included, turns the font red while the status panel is visible.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(int row, TCellStyle& style) {
    if (row == cxGrid1DBTableView1->FocusedRowIndex()) {
        style.FontColor = clWhite;
        style.Color = kFundoSelecionado;
        return;
    }
    const bool inativo = pnlAtivo->Visible() && !grdAtivo->FieldName.empty() &&
                         cxGrid1DBTableView1->DisplayText(row, *grdAtivo) != "1";
    style.FontColor = inativo ? clRed : clBlack;
}

// The three selection buttons reopen a closed query before they hand it to MarcaLinhas, and differ
// only in the mode passed; all work on SEL, the field Escolhidos reads.
void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TObject*) {
    if (!Query->Active()) Query->Open();
    MarcaLinhas(*Query, "SEL", TMarcacao::Todos);
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TObject*) {
    if (!Query->Active()) Query->Open();
    MarcaLinhas(*Query, "SEL", TMarcacao::Nenhum);
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TObject*) {
    if (!Query->Active()) Query->Open();
    MarcaLinhas(*Query, "SEL", TMarcacao::Inverte);
}

}  // namespace vorna
