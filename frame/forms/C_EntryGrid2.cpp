/*
 * Drives a list screen over a query: it applies the user's rights to the buttons, opens the query,
 * and lets the user filter, sort and print it. FormShow keeps the starting SQL in
 * SQL_INICIAL_Filtro, and both the filter and AtualizaValueFields build on that text, so MainTable
 * must be set before the form is shown. The last criterion, order and extra condition stay in the
 * form and go into the next filter.
 */
#include "frame/forms/C_EntryGrid2.h"

#include <memory>

#include "frame/forms/FormKit.h"
#include "frame/forms/U_Listagem.h"
#include "frame/forms/U_Listagem5.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// The database ignores the SQL comment; it lets the sort code recognise a direction that it wrote
// itself.
constexpr const char* kAsc = " ASC /* ORDER ASC */";
constexpr const char* kDesc = " DESC /* ORDER DESC */";

// The text-based title-click ordering: the query's text before its ORDER BY marker (or the whole
// text wrapped as a sub-select), then the marker and the ORDER BY line.
void OrdenaPorTexto(TColumn* coluna, bool alterna) {
    TCursorGuard cursor(crSQLWait);
    TField* campo = coluna->Field();
    auto* consulta = campo ? dynamic_cast<TQuery*>(campo->DataSet()) : nullptr;
    if (!consulta) return;
    const std::string nome = NomeColunaSQL(coluna->FieldName);
    const std::string texto = consulta->SQL.Text();
    std::string direcao;
    // If nome is NOME, the first click finds no marked ascending order and writes ASC, the second
    // finds it and writes DESC, and the third writes ASC again. Without alterna no direction is
    // written, which SQL takes as ascending.
    if (alterna) direcao = texto.find("ORDER BY " + nome + kAsc) != std::string::npos ? kDesc : kAsc;
    const size_t marcador = texto.find(kMarcadorOrderBy);
    consulta->Close();
    // Cutting at the marker drops the previous order, so repeated clicks replace it and do not
    // nest sub-selects. Only a text without the marker is wrapped.
    consulta->SQL.SetText(marcador != std::string::npos ? texto.substr(0, marcador) : "SELECT * FROM (" + texto + ") X");
    consulta->SQL.Add(kMarcadorOrderBy);
    consulta->SQL.Add("ORDER BY " + nome + direcao);
    consulta->Open();
    // The next filter then starts from this column, though without its direction. A query that is
    // not the list's filtered one leaves the stored order alone.
    if (auto* lista = dynamic_cast<TF_EntryGrid2*>(consulta->Owner()); lista && lista->MainTableFiltro == consulta)
        lista->ULTIMO_ORDER_BY_Filtro = nome;
}

// Matches the saved values to the new SQL's parameters by name and skips a name that the new text
// no longer has.
void DevolveParametros(TQuery& consulta, const std::vector<TParametroFiltro>& parametros) {
    for (const TParametroFiltro& p : parametros) {
        TParam* q = consulta.Params().FindParam(p.Nome);
        if (!q) continue;
        q->SetValue(p.Valor);
        // Set after the value, so the saved type stands whatever setting the value does to it.
        q->DataType = p.Tipo;
    }
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(TComponent* owner) : TForm(owner) {
    SetName("F_EntryGrid2");
    const TBarraFerramentas b = CriaBarraFerramentas(this, 70, 26, false);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
    B_Novo = CriaBotao(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = CriaBotao(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente",
                         [this](TObject* s) { B_AlteraClick(s); });
    B_Exclui = CriaBotao(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente",
                         [this](TObject* s) { B_ExcluiClick(s); });
    ToolButton1 = CreateComponent<TToolButton>(this, "ToolButton1", ToolBar1);
    ToolButton1->Style = TToolButtonStyle::tbsDivider;
    B_Filtro = CriaBotao(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados", [this](TObject* s) { B_FiltroClick(s); });
    B_Print = CriaBotao(this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência",
                        [this](TObject* s) { B_PrintClick(s); });
    // Nothing in this form's code enables printing, so a screen that has a listing must do it.
    B_Print->SetEnabled(false);
    ToolButton2 = CreateComponent<TToolButton>(this, "ToolButton2", ToolBar1);
    ToolButton2->Style = TToolButtonStyle::tbsDivider;
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela", [this](TObject* s) { B_SairClick(s); });

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    // The items click the buttons, so a handler bound later, as B_Novo needs, serves the menu too.
    auto clica = [](TSpeedButton* botao) { return [botao](TObject*) { botao->Click(); }; };
    Novo1 = CriaItemMenu(this, PopupMenu1, "Novo1", "&Novo", "Ins", clica(B_Novo));
    Altera1 = CriaItemMenu(this, PopupMenu1, "Altera1", "&Altera", "Alt+Enter", clica(B_Altera));
    Exclui1 = CriaItemMenu(this, PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del", clica(B_Exclui));
    Filtro1 = CriaItemMenu(this, PopupMenu1, "Filtro1", "&Filtro", "Ctrl+F", clica(B_Filtro));
    Imprime1 = CriaItemMenu(this, PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P", clica(B_Print));
    Sair1 = CriaItemMenu(this, PopupMenu1, "Sair1", "&Sair", "Alt+F4", clica(B_Sair));
    N1 = CriaItemMenu(this, PopupMenu1, "N1", "-", "");
    Permisses1 = CriaItemMenu(this, PopupMenu1, "Permisses1", "Permissões", "");
    PopupMenu = PopupMenu1;

    KeyPreview = true;
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
}

TF_EntryGrid2::~TF_EntryGrid2() {
    OnShow = nullptr;
    // Called directly so that the query is closed while the form's members still exist.
    FormDestroy(this);
}

void TF_EntryGrid2::FormShow(TObject*) {
    // A screen that filters a query other than its main one sets MainTableFiltro beforehand; only
    // MainTable is opened below.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    // Lets the window paint before the query opens, which can block for a while.
    Application.ProcessMessages();
    const TDireitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    // A missing update right changes only the caption and leaves the button usable, while missing
    // insert or delete rights disable theirs.
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->SetEnabled(!NO_Delete);
    Novo1->Enabled = B_Novo->Enabled();
    Altera1->Enabled = B_Altera->Enabled();
    Exclui1->Enabled = B_Exclui->Enabled();
    TCursorGuard cursor(crSQLWait);
    MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TObject*) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(TObject*, char& key) {
    if (key != '\r') return;
    // The cleared key does not reach the active control, and Enter moves the focus forward as Tab
    // does.
    key = 0;
    SelectNext(ActiveControl(), true, true);
}

void TF_EntryGrid2::B_SairClick(TObject*) { Close(); }

// Returns true only when the list was reopened with a new text. The filter form gets the starting
// SQL and not the current one, so a new criterion replaces the last instead of piling up on it.
bool TF_EntryGrid2::Filtra(bool oculto, const std::string& condicao) {
    const std::string anterior = MainTableFiltro->SQL.Text();
    std::unique_ptr<TF_FiltroGlobal> filtro(F_FiltroGlobal = new TF_FiltroGlobal(&Application));
    // Resets the global on every way out, exceptions included, so it does not keep pointing to a
    // freed form after the call.
    struct Limpa {
        ~Limpa() { F_FiltroGlobal = nullptr; }
    } limpa;
    filtro->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    filtro->CONDICAO_EXTRA = condicao;
    filtro->ListFieldOrderSelect->Items.SetCommaText(ULTIMO_ORDER_BY_Filtro);
    const std::string novo = filtro->Filtro(*MainTableFiltro, oculto);
    // These results are copied out because the reset below frees the form that holds them.
    const std::vector<TParametroFiltro> parametros = filtro->ParametersValues;
    const std::string criterio = filtro->MemoWhere->Text();
    const std::string ordem = filtro->ListFieldOrderSelect->Items.CommaText();
    filtro.reset();
    // Compared exactly: a filter that changes only a literal's case is a different filter.
    if (novo == anterior) return false;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    TCursorGuard cursor(crSQLWait);
    MainTableFiltro->Close();
    MainTableFiltro->SQL.SetText(novo);
    // The parameters belong to the new text, so they are filled after SetText and before Open runs
    // the query.
    DevolveParametros(*MainTableFiltro, parametros);
    MainTableFiltro->Open();
    return true;
}

// Passing the stored condition hands one set through AplicaFiltro on to the user's own filters.
void TF_EntryGrid2::B_FiltroClick(TObject*) { Filtra(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    // The condition is remembered only if the list was really reopened with it.
    if (Filtra(true, Condicao)) ULTIMA_CONDICAO_EXTRA = Condicao;
}

namespace {

// Builds the listing, previews it with its global reference set, and frees it.
template <class TListagem, class TFonte>
void PreviaListagem(TListagem*& referencia, TFonte* fonte, const std::string& titulo) {
    // The reference is bound to the global pointer itself, so one template serves both listing
    // types. Limpa is destroyed first, which makes the global null before the listing is freed.
    std::unique_ptr<TListagem> listagem(referencia = new TListagem(nullptr));
    struct Limpa {
        TListagem*& r;
        ~Limpa() { r = nullptr; }
    } limpa{referencia};
    listagem->CriaRelatorio(fonte);
    listagem->QRLabel1->Caption = titulo;
    listagem->Preview();
}

}  // namespace

void TF_EntryGrid2::B_PrintClick(TObject*) {
    const std::string titulo = "Listagem " + Caption();
    // The first view that is set wins, in the order Grid, cxGridTV, cxGridBandTV; with none set,
    // nothing is printed.
    if (Grid) PreviaListagem(F_Listagem, Grid, titulo);
    else if (cxGridTV) PreviaListagem(F_Listagem5, cxGridTV, titulo);
    else if (cxGridBandTV) PreviaListagem(F_Listagem5, cxGridBandTV, titulo);
}

void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) { OrdenaPorTexto(Column, true); }

// Never alternates: a second click on the same column writes the same order again. The grid is not
// needed, because the column leads to its query.
void OrdenaColuna(TDBGrid*, TColumn* Column) { OrdenaPorTexto(Column, false); }

// Reads the current row again by its key and copies the fresh values into the list without
// reopening it. The search uses the starting SQL, so a row that no longer meets the user's filter
// is still refreshed.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    TUpdateSQL* atualizacao = MainTable->UpdateObject();
    const TStringList modificacao = atualizacao ? atualizacao->ModifySQL : TStringList{};
    struct Restaura {
        TUpdateSQL* u;
        const TStringList& sql;
        // Puts the real statement back on each way out, including the early return and exceptions.
        // The saved copy is declared earlier, so it is still alive when this runs.
        ~Restaura() {
            if (u) u->ModifySQL = sql;
        }
    } restaura{atualizacao, modificacao};
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    q->SQL.Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    // The key condition is added after the starting SQL, so the other parameters keep their
    // positions. With two in the starting SQL, numbers 0 and 1 are copied from MainTable and
    // number 2 takes the current row's key.
    for (int i = 0; i < q->ParamCount(); ++i) {
        TParam& p = q->Params()[i];
        if (SameText(p.Name(), "pChaveUnica")) {
            TField* chave = MainTable->FieldByName(pChaveUnica);
            p.SetValue(chave->AsVariant());
            p.DataType = chave->DataType();
        } else if (i < MainTable->ParamCount()) {
            const TParam& origem = MainTable->Params()[i];
            p.SetValue(origem.Value());
            p.DataType = origem.DataType;
        }
    }
    q->Open();
    // The row is gone or no longer meets the starting SQL; the list keeps its old values.
    if (q->IsEmpty()) return;
    // The harmless statement makes the cached row take the fresh values as its stored state
    // without writing any table.
    if (atualizacao) atualizacao->ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
    MainTable->Edit();
    // Fields are paired by position, so both queries must give their columns in the same order;
    // the shorter list sets the end.
    for (int i = 0; i < MainTable->FieldCount() && i < q->FieldCount(); ++i)
        MainTable->Fields()[i]->SetAsVariant(q->Fields()[i]->AsVariant());
    MainTable->ApplyUpdates();
    // Empties the update cache, so the row is not sent again later with the restored statement.
    MainTable->CommitUpdates();
}

}  // namespace vorna
