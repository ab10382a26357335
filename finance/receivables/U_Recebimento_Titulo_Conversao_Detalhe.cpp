/*
 * Edits one destination title of a conversion and supplies the rules applied when such a title is
 * inserted and stored. The dialog holds no copy of the record: its controls are bound to the
 * conversion form's Q_Titulo_Destino, so both forms act on the same current row. The coded fields
 * are driven by one table, kConsultas, from which the constructor builds the controls, Pesquisa
 * runs the search and CodigoExit refreshes the name. The insert handler proposes values from the
 * settlement's work row and the remaining total, and the post handler refuses a title whose cost
 * object does not fit. FormShow reads the chart setting on which the search, the caption and the
 * post checks depend.
 */
#include "finance/receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

using D = TF_Recebimento_Titulo_Conversao_Detalhe;

// Shared by the branch and the company fields. It offers only companies for which
// PERMISSAO_EMPRESA gives 1, and the code is its second column.
constexpr const char* kEmpresas =
    "SELECT /*PRG# 8004*/ RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\"\r\n"
    "  FROM VORNA_FIS.EMPRESA\r\n"
    " WHERE VORNA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\r\n"
    "   AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch";

// A code looked up: its editor and search button, the column, the caption, the search (none for
// the cost objects, whose search depends on the chart) with its result column and word search,
// and the name its exit shows: looked up by the code and written to a column of the title while
// it is edited (only for a code that is filled, where `preenchido`), or into the label beside
// the code when `destino` is empty.
struct TConsultaCampo {
    const char* editor;
    const char* botao;
    const char* campo;
    const char* caption;
    const char* sql;
    // Position of the code in the select list, counted from 1: the company search lists the name
    // first and the code second, so 2; the collection kind search lists the code first, so 1.
    int resultado;
    // Must be true exactly when the search text contains :WordSearch; the title kind and currency
    // searches have no such parameter.
    bool palavra;
    const char* tabela;
    const char* coluna;
    const char* chave;
    // An empty text, not a null pointer, marks the label case, because the code tests its first
    // character. CodigoExit knows two labels only: the company's, and the bank's for any other
    // row.
    const char* destino;
    // When true, emptying the code leaves the name column as it was; when false, the name is
    // cleared along with the code.
    bool preenchido;
};
// Rows are indexed by TConsulta, so their order must follow that enumeration; a row out of place
// would tie a field to another field's table and search.
constexpr TConsultaCampo kConsultas[D::cConsultas] = {
    {"DBEditLocal", "b_local", "CODIGO_EMPRESA_LOCAL", "Local", kEmpresas, 2, true, "VORNA_FIS.EMPRESA", "RAZAO_SOCIAL",
     "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA_ORIGEM", false},
    {"DBEditEmpresa", "b_empresa", "CODIGO_EMPRESA", "Empresa", kEmpresas, 2, true, "VORNA_FIS.EMPRESA", "RAZAO_SOCIAL",
     "CODIGO_EMPRESA", "", false},
    {"DBEditEspecie", "b_especie", "CODIGO_ESPECIE", "Espécie",
     "SELECT /*PRG# 8004*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"\r\n"
     "  FROM VORNA_FIN.ESPECIE_TITULO\r\n"
     " ORDER BY DESCRICAO",
     2, false, "VORNA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", false},
    {"DBEditAgente", "b_agente", "CODIGO_REPRESENTANTE", "Agente",
     "SELECT /*PRG# 8004*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\"\r\n"
     "  FROM VORNA_FIN.REPRESENTANTE\r\n"
     " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch",
     2, true, "VORNA_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", false},
    {"DBEditEspecieCobranca", "b_especie_cobranca", "ID_ESPECIE_COBRANCA", "Espécie Cobrança",
     "SELECT /*PRG# 8004*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\r\n"
     "  FROM VORNA_FIN.ESPECIE_COBRANCA\r\n"
     " WHERE UPPER(DESCRICAO) LIKE :WordSearch",
     1, true, "VORNA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA", true},
    {"DBEditBanco", "b_banco", "CODIGO_BANCO", "Banco",
     "SELECT /*PRG# 8004*/ NOME \"Nome\", CODIGO_BANCO \"Código\"\r\n"
     "  FROM VORNA_FIN.BANCO\r\n"
     " WHERE UPPER(NOME) LIKE :WordSearch",
     2, true, "VORNA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", false},
    {"DBEditEmpenho", "b_empenho", "CODIGO_EMPENHO", "Empenho", nullptr, 2, true, "VORNA_GER.EMPENHO", "DESCRICAO",
     "CODIGO_EMPENHO", "DESCRICAO_EMPENHO", true},
    {"DBEditMoeda", "b_moeda", "CODIGO_INDICE", "Moeda",
     "SELECT /*PRG# 8004*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\"\r\n"
     "  FROM VORNA_FIN.INDICE",
     2, false, "VORNA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "DESCRICAO_INDICE", false},
};

// The ledger accounts of the title's company and of the companies it is a branch of, without
// child accounts: with the unified chart, a cost object's code is the CONTA of one of them.
constexpr const char* kContaDaEmpresa =
    "SELECT 1 FROM VORNA_FIS.CONTA_CONTABIL C\r\n"
    "                WHERE C.CONTA = E.CODIGO_EMPENHO\r\n"
    "                  AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN\r\n"
    "                       (SELECT F.CODIGO_EMPRESA FROM VORNA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\r\n"
    "                  AND VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0";

// Gives a row only when the cost object's group is of type R or I, the same types ConsultaEmpenhos
// offers. A code typed by hand bypasses that search, which is why the post handler asks again.
constexpr const char* kGrupoReceita =
    "SELECT G.TIPO FROM VORNA_GER.EMPENHO E\r\n"
    "  JOIN VORNA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
    " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND G.TIPO IN ('R', 'I')";

bool Vazio(const Variant& v) { return v.IsNull() || v.IsEmpty(); }
std::string Texto(const Variant& v) { return Vazio(v) ? std::string() : v.AsString(); }

// An empty value clears the field to null instead of storing an empty text or a zero.
void Atribui(TField* f, const Variant& v) {
    if (Vazio(v)) f->Clear();
    else f->SetAsVariant(v);
}

// Whether the statement, bound by its parameter names, gives a row.
bool TemLinha(const std::string& sql, const std::vector<std::pair<const char*, Variant>>& parametros) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetAsVariant(valor);
    q.Open();
    return !q.IsEmpty();
}

// Does not return: Abort raises once the message is dismissed, so callers need no return after it,
// and a refusal in the post handler keeps the title from being stored.
void Recusa(const char* mensagem) {
    MessageDlg(mensagem, mtError, {mbOK});
    Abort();
}

}  // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(TComponent* owner)
    : TF_DetailGrid2(owner) {
    SetName("F_Recebimento_Titulo_Conversao_Detalhe");
    SetCaption("Detalhe Título Conversão");
    // The conversion form must already be reachable here, because every bound control takes its
    // data source from it.
    TDataSource* ds = Conversao().DS_Titulo_Destino;
    // Returns the control it binds, so creation and binding fit in one expression and the concrete
    // control type is kept.
    auto liga = [&](auto* e, const char* campo) {
        e->SetDataSource(ds);
        e->SetDataField(campo);
        return e;
    };
    auto caixa = [&](const char* nome, const char* campo, const char* caption) {
        CriaControle<TLabel>(this, (std::string("lbl") + nome).c_str(), this, caption);
        return liga(CriaControle<TDBEdit>(this, nome, this), campo);
    };
    auto data = [&](const char* nome, const char* campo, const char* caption) {
        CriaControle<TLabel>(this, (std::string("lbl") + nome).c_str(), this, caption);
        return liga(CriaControle<TDBDateEdit>(this, nome, this), campo);
    };
    // The control's name is built from the column, so each column may be the target of one lookup
    // row only.
    auto nome = [&](const char* campo) {
        auto* t = CriaControle<TDBText>(this, (std::string("DBText_") + campo).c_str(), this);
        t->SetDataSource(ds);
        t->SetDataField(campo);
    };
    auto trava = [](TDBEdit* e) {
        e->SetReadOnly(true);
        e->Color = clBtnFace;
    };

    DBEditChave = caixa("DBEditChave", "SEQUENCIAL_TITULO_RECEBER", "Chave");
    trava(DBEditChave);
    DBEditOrigem = caixa("DBEditOrigem", "ORIGEM", "Origem");
    trava(DBEditOrigem);
    for (int i = 0; i < cConsultas; ++i) {
        const TConsultaCampo& k = kConsultas[i];
        // A copy made per turn, captured by value below; capturing the loop counter by reference
        // would leave the handlers with a dead variable.
        const auto campo = static_cast<TConsulta>(i);
        Legendas[i] = CriaControle<TLabel>(this, (std::string("lbl") + k.editor).c_str(), this, k.caption);
        Codigos[i] = liga(CriaControle<TDBEdit>(this, k.editor, this), k.campo);
        Codigos[i]->OnExit = [this, campo](TObject*) { CodigoExit(campo); };
        Codigos[i]->OnKeyDown = [this, campo](TObject*, unsigned short& key, TShiftState) {
            // F3 does what the search button does, and obeys the button's enabled state so that a
            // disabled search cannot be reached by keyboard.
            if (key == VK_F3 && Botoes[campo]->Enabled()) Pesquisa(campo);
        };
        Botoes[i] = CriaControle<TSpeedButton>(this, k.botao, this);
        Botoes[i]->OnClick = [this, campo](TObject*) { Pesquisa(campo); };
        // Rows without a target column get no bound text; their names go to lbEmpresa and lbBanco,
        // created right after the loop.
        if (*k.destino) nome(k.destino);
    }
    lbEmpresa = CriaControle<TLabel>(this, "lbEmpresa", this);
    lbBanco = CriaControle<TLabel>(this, "lbBanco", this);
    DBEditNumero = caixa("DBEditNumero", "NUMERO_TITULO", "Número");
    DBEditCliente = caixa("DBEditCliente", "CODIGO_CLIENTE", "Cliente");
    // The client is copied from the work row on insert and is not open to change here, so a new
    // title stays with the client whose titles are converted.
    trava(DBEditCliente);
    lbCliente = CriaControle<TLabel>(this, "lbCliente", this);
    DBDateEmissao = data("DBDateEmissao", "DATA_EMISSAO", "Emissão");
    DBDateVencimentoOriginal = data("DBDateVencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL", "Vencimento Original");
    DBDateVencimentoOriginal->OnExit = [this](TObject* s) { DBDateVencimentoOriginalExit(s); };
    DBDateVencimento = data("DBDateVencimento", "DATA_VENCIMENTO", "Vencimento");
    DBEditValor = caixa("DBEditValor", "VALOR", "Valor");
    DBEditMulta = caixa("DBEditMulta", "MULTA", "Multa");
    DBEditMora = caixa("DBEditMora", "MORA_DIARIA", "Mora Diária");
    DBEditDesconto = caixa("DBEditDesconto", "DESCONTO", "Desconto");
    DBEditDesconto->OnEnter = [this](TObject* s) { DBEditDescontoEnter(s); };
    DBDateDesconto = data("DBDateDesconto", "DATA_DESCONTO", "%  até");
    DBDateDesconto->OnEnter = [this](TObject* s) { DBDateDescontoEnter(s); };
    DBEditDespesas = caixa("DBEditDespesas", "DESPESAS", "Despesas");
    DBEditNumeroBanco = caixa("DBEditNumeroBanco", "NUMERO_TITULO_BANCO", "Nº Título Banco");
    CriaControle<TLabel>(this, "lblDBMemoObservacao", this, "Observação");
    DBMemoObservacao = liga(CriaControle<TDBMemo>(this, "DBMemoObservacao", this), "OBSERVACAO");
    DBMemoObservacao->MaxLength = 1024;

    OnShow = [this](TObject* s) { FormShow(s); };
}

// Prefers the owner and falls back on the global form. With neither it raises, and since the
// constructor calls it, the dialog cannot be built without a conversion form.
TF_Recebimento_Titulo_Conversao& TF_Recebimento_Titulo_Conversao_Detalhe::Conversao() const {
    if (auto* f = dynamic_cast<TF_Recebimento_Titulo_Conversao*>(Owner())) return *f;
    if (!F_Recebimento_Titulo_Conversao)
        throw Exception("TF_Recebimento_Titulo_Conversao_Detalhe sem o formulário de conversão");
    return *F_Recebimento_Titulo_Conversao;
}

TF_Recebimento_Titulo& TF_Recebimento_Titulo_Conversao_Detalhe::Liquidacao() const { return Conversao().Liquidacao(); }

TDataSet& TF_Recebimento_Titulo_Conversao_Detalhe::Titulo() const { return *Conversao().Q_Titulo_Destino; }

// Guards the writes made as a side effect of leaving a field or showing the form: while the title
// is merely browsed, its columns must not be assigned.
bool TF_Recebimento_Titulo_Conversao_Detalhe::Editando() const {
    const TDataSet& t = Titulo();
    return t.State() == dsInsert || t.State() == dsEdit;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Novo() { MainTable->Append(); }

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(TObject* sender) {
    // Set before the inherited FormShow runs, so that the inherited code already finds it.
    FirstTabField = Codigos[cLocal];
    TF_DetailGrid2::FormShow(sender);
    TDataSet& t = Titulo();
    lbCliente->SetCaption(Texto(RetornaValorCampo("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                                  t.FieldByName("CODIGO_CLIENTE")->AsVariant())));
    const Variant plano = RetornaConfiguracao("PLANO_CONTAS_UNIFICADO");
    // A missing setting counts as 0. Any other value than 0 changes the caption and the refusal
    // text, but only 1 adds the ledger account conditions: a value of 2 would show "Conta
    // Contábil" and still search without them.
    plano_contas_unificado = Vazio(plano) ? 0 : static_cast<int>(plano.AsDouble());
    Legendas[cEmpenho]->SetCaption(plano_contas_unificado != 0 ? "Conta Contábil" : "Empenho");
    // The names shown by label follow the title shown.
    CodigoExit(cEmpresa);
    CodigoExit(cBanco);
}

// Refreshes whatever depends on a code, whether it was typed, picked in Pesquisa or just shown.
// The name goes to a label at any time, but to a column only while the title is being edited.
void TF_Recebimento_Titulo_Conversao_Detalhe::CodigoExit(TConsulta campo) {
    const TConsultaCampo& k = kConsultas[campo];
    TDataSet& t = Titulo();
    const TField* codigo = t.FieldByName(k.campo);
    // An empty code skips the lookup and yields a null name, which blanks the label or, where the
    // row allows it, the column.
    const Variant nome = codigo->IsNull() ? Variant::Null() : RetornaValorCampo(k.tabela, k.coluna, k.chave, "", codigo->AsVariant());
    if (!*k.destino) (campo == cEmpresa ? lbEmpresa : lbBanco)->SetCaption(Texto(nome));
    else if (Editando() && (!k.preenchido || !codigo->IsNull())) Atribui(t.FieldByName(k.destino), nome);
    // Only the currency has a further effect; the other codes are finished once their name is set.
    if (campo != cMoeda) return;
    // The value, fine and expenses show as the currency writes its amounts.
    const std::string mascara = codigo->IsNull() ? std::string()
                                                 : Texto(RetornaValorCampo("VORNA_FIN.INDICE", "MASCARA", "CODIGO_INDICE", "",
                                                                           codigo->AsVariant()));
    // A null currency gives an empty mask, which removes the previous currency's format. Columns
    // that are absent or not numeric are passed over.
    for (const char* c : {"VALOR", "MULTA", "DESPESAS"})
        if (auto* f = dynamic_cast<TNumericField*>(t.FindField(c))) f->DisplayFormat = mascara;
}

std::string TF_Recebimento_Titulo_Conversao_Detalhe::ConsultaEmpenhos() const {
    std::string sql =
        "SELECT /*PRG# 8004*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\r\n"
        "  FROM VORNA_GER.EMPENHO E\r\n"
        "  JOIN VORNA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
        " WHERE G.TIPO IN ('R', 'I')\r\n";
    // This condition brings the :CODIGO_EMPRESA parameter into the text, so Pesquisa must bind it
    // under the same test; changing one without the other breaks the search.
    if (plano_contas_unificado == 1) sql += std::string("   AND EXISTS (") + kContaDaEmpresa + ")\r\n";
    return sql + "   AND UPPER(E.DESCRICAO) LIKE :WordSearch\r\n ORDER BY E.CODIGO_EMPENHO";
}

// Runs the shared search form for one code and stores the choice in the title, then continues as
// if the user had typed the code and left the field.
void TF_Recebimento_Titulo_Conversao_Detalhe::Pesquisa(TConsulta campo) {
    const TConsultaCampo& k = kConsultas[campo];
    TDataSet& t = Titulo();
    TQuery& q = *PesquisaGlobal().Query;
    // The query is shared by the searches of all fields, so it is closed before its text is
    // replaced.
    q.Close();
    q.SQL.SetText(k.sql ? k.sql : ConsultaEmpenhos());
    if (!k.sql && plano_contas_unificado == 1)
        q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    PesquisaGlobal().ResultField = k.resultado;
    PesquisaGlobal().WordSearch = k.palavra;
    const Variant escolha = PesquisaGlobal().Open();
    // Leaving the search without a choice returns before the title is put in edit state, so the
    // record stays untouched.
    if (Vazio(escolha)) return;
    // Needed before the assignment, and also for CodigoExit below, which writes the name column
    // only while the title is being edited.
    if (!Editando()) t.Edit();
    t.FieldByName(k.campo)->SetAsVariant(escolha);
    // Called directly because assigning the field does not make the editor lose focus, so its exit
    // handler would not run.
    CodigoExit(campo);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateVencimentoOriginalExit(TObject*) {
    TDataSet& t = Titulo();
    // Only a new title takes over the date; one being edited keeps a due date that differs from
    // the original.
    if (t.State() != dsInsert) return;
    Atribui(t.FieldByName("DATA_VENCIMENTO"), t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsVariant());
    // Once the due date follows the original one it stays locked while the dialog lives.
    DBDateVencimento->SetEnabled(false);
    if (Codigos[cMoeda]->CanFocus()) Codigos[cMoeda]->SetFocus();
}

// Undoes the lock set by DBDateDescontoEnter, so the date can be reached again once the user goes
// back to the discount.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEditDescontoEnter(TObject*) { DBDateDesconto->SetEnabled(true); }

// A discount date makes sense only with a discount. With DESCONTO at 5 the handler returns and the
// date can be typed; at 0 or null it clears the date, moves on to the expenses and disables the
// date field.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateDescontoEnter(TObject*) {
    TDataSet& t = Titulo();
    const TField* desconto = t.FieldByName("DESCONTO");
    if (!desconto->IsNull() && desconto->AsFloat() != 0) return;
    if (Editando()) t.FieldByName("DATA_DESCONTO")->Clear();
    // The focus moves away before the date field is disabled, so the focused control is not the
    // one being switched off.
    if (DBEditDespesas->CanFocus()) DBEditDespesas->SetFocus();
    DBDateDesconto->SetEnabled(false);
}

// Fills a new title with its key and the values it can inherit, leaving the due dates to the user.
void TF_Recebimento_Titulo_Conversao_Detalhe::Q_Titulo_DestinoAfterInsert(TDataSet* d) {
    TQuery& w = *Liquidacao().Q_Recebimento_Titulo;
    auto copia = [&](const char* destino, const char* origem) {
        // With the work query closed there is nothing to inherit, and the column is set to null.
        Atribui(d->FieldByName(destino), w.Active() ? w.FieldByName(origem)->AsVariant() : Variant::Null());
    };
    const double chave = ProximoSequencial("VORNA_FIN.SQ_TITULO_RECEBER");
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(chave);
    // The cast to an integer keeps decimals out of the number: key 1234 becomes "1234", where the
    // floating value would give "1234.000000".
    d->FieldByName("NUMERO_TITULO")->SetAsString(std::to_string(static_cast<long long>(chave)));
    // The company, the branch and the origin company all start as the work row's company; the user
    // can then change the first two in their editors.
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"}) copia(c, "CODIGO_EMPRESA");
    d->FieldByName("ORIGEM")->SetAsString("D");
    for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
        copia(c, c);
    copia("DATA_EMISSAO", "DATA");
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) d->FieldByName(c)->SetAsFloat(0);
    d->FieldByName("NUMERO_TITULO_BANCO")->SetAsString(".");
    TQuery npr;
    npr.SetDatabaseName("Data_Base");
    npr.SQL.SetText("SELECT DESCRICAO FROM VORNA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'");
    npr.Open();
    // The kind is proposed only if NPR exists in the table; otherwise the code stays unset and the
    // user chooses one.
    if (!npr.IsEmpty()) {
        d->FieldByName("CODIGO_ESPECIE")->SetAsString("NPR");
        Atribui(d->FieldByName("DESCRICAO_ESPECIE_TITULO"), npr.Fields().Fields(0)->AsVariant());
    }
    // Proposes what is still to be covered: with an origin total of 1000 and 600 already listed it
    // offers 400. With 1100 listed the remainder is -100, and 0 is offered instead of a negative
    // value.
    d->FieldByName("VALOR")->SetAsFloat(std::max(0.0, Conversao().ValorNovoTitulo()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Q_Titulo_DestinoBeforePost(TDataSet* d) {
    // Derived from the code at each post, so it follows a kind changed in the dialog; when nothing
    // is found the column is cleared.
    Atribui(d->FieldByName("SEQUENCIAL_ESPECIE_TITULO"),
            RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                              d->FieldByName("CODIGO_ESPECIE")->AsVariant()));
    const TField* empenho = d->FieldByName("CODIGO_EMPENHO");
    // A title without a cost object is checked as code 0, so it is refused unless a cost object 0
    // exists in a group of the accepted types.
    const Variant codigo = empenho->IsNull() ? Variant(0) : empenho->AsVariant();
    if (!TemLinha(kGrupoReceita, {{"CODIGO_EMPENHO", codigo}}))
        Recusa(plano_contas_unificado != 0
                   ? "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                   : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    // The account check applies only to setting 1 and to a filled code; the group check above has
    // run for every title by then.
    if (plano_contas_unificado != 1 || empenho->IsNull()) return;
    // Asks more than the search does: besides having a matching account, the cost object must be
    // active and have TIPO_EMPENHO_FINANCEIRO equal to 1, so even a code picked from the list can
    // be refused here.
    const std::string valida = std::string("SELECT 1 FROM VORNA_GER.EMPENHO E\r\n"
                                           " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1\r\n"
                                           "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\r\n"
                                           "   AND EXISTS (") +
                               kContaDaEmpresa + ")";
    // Uses the company as it stands at the post, so a company changed after the account was picked
    // is tested against the new one.
    if (!TemLinha(valida, {{"CODIGO_EMPENHO", codigo}, {"CODIGO_EMPRESA", d->FieldByName("CODIGO_EMPRESA")->AsVariant()}}))
        Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
               "É necessário configurá-la no cadastro de Plano de Contas! ");
}

}  // namespace vorna
