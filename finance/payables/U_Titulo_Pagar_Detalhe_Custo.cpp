/*
 * Edits one cost row of a payable title: its amount, the commitment or ledger account and the cost
 * object it goes to, a note and an accounting history. The dialog works directly on the title
 * detail's cost query, so its controls and handlers write into that query's current row.
 * Commitment and cost object codes, typed or picked from a search, pass through the same exit
 * handlers, which check them in the database and fill the descriptions. A setting read at each
 * showing decides whether the codes are commitments or ledger accounts. Saving and closing follow
 * the base class, except for returns, which this class handles itself.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include <initializer_list>
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

// Texts for Recusa. The check behind them only tells that no row came back, so each text lists the
// possible causes instead of the actual one.
constexpr const char* kRecusaConta =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
    "módulo financeiro! Verifique o cadastro de Conta Contábil!";
constexpr const char* kRecusaEmpenho =
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser "
    "um empenho financeiro! Verifique no cadastro de empenho!";
constexpr const char* kRecusaObjetoConta =
    "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
    "não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!";
constexpr const char* kRecusaObjetoEmpenho =
    "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
    "não pertencer a este empenho! Verifique no cadastro de empenho!";

// A ledger account of the title's company, or of the company it is a branch of.
#define VORNA_DA_EMPRESA                                                                   \
    "(c.codigo_empresa = :codigo_empresa\r\n"                                              \
    "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM VORNA_FIS.FILIAL f\r\n"  \
    "                                 WHERE f.codigo_empresa_filial = :codigo_empresa))"

// The cost objects assigned to the database user's employee.
#define VORNA_OBJETOS_DO_USUARIO                                                                     \
    "SELECT ocf.codigo_objeto_custo FROM VORNA_GER.OBJETO_CUSTO_FUNCIONARIO ocf\r\n"                 \
    "                                  JOIN VORNA_RH.FUNCIONARIO fu ON fu.id_funcionario = ocf.id_funcionario\r\n" \
    "                                 WHERE fu.username = user"

// The ledger account whose number equals the commitment code, with the count of cost objects
// linked to it. The object's code and description are given only when that count is 1, where MAX
// is simply the one code. Example: an account with 3 objects gives possui_objeto_custo 3 and a
// null codigo_objeto_custo; one with none gives 0 through NVL.
constexpr const char* kContaContabil =
    "SELECT /*PRG #4046*/ e.codigo_empenho, NVL(c.possui_centro_custo, 0) possui_centro_custo,\r\n"
    "       NVL(oc.quantidade, 0) possui_objeto_custo,\r\n"
    "       CASE WHEN oc.quantidade = 1 THEN oc.codigo_objeto_custo END codigo_objeto_custo,\r\n"
    "       c.codigo_conta_contabil, c.conta,\r\n"
    "       CASE WHEN oc.quantidade = 1 THEN o.descricao END descricao\r\n"
    "  FROM VORNA_GER.EMPENHO e\r\n"
    "  JOIN VORNA_FIS.CONTA_CONTABIL c ON c.conta = e.codigo_empenho\r\n"
    "  LEFT JOIN (SELECT co.codigo_conta_contabil, COUNT(*) quantidade, MAX(co.codigo_objeto_custo) codigo_objeto_custo\r\n"
    "               FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co GROUP BY co.codigo_conta_contabil) oc\r\n"
    "    ON oc.codigo_conta_contabil = c.codigo_conta_contabil\r\n"
    "  LEFT JOIN VORNA_GER.OBJETO_CUSTO o ON o.codigo_objeto_custo = oc.codigo_objeto_custo\r\n"
    " WHERE e.codigo_empenho = :codigo_empenho\r\n"
    "   AND " VORNA_DA_EMPRESA;

constexpr const char* kHistoricos =
    " SELECT /*PRG #6101*/ codigo_historico \"Código\", descricao \"Descrição\" FROM vorna_fis.historico order by descricao";

constexpr const char* kVisualizaHistorico =
    "SELECT /*PRG #6101*/ h.valor_n visualiza FROM VORNA_FIS.parametro_contabil h\r\n"
    " WHERE h.nome = 'p$_visualiza_historico_titulo_pagar'";

// The outer query compares the account number alone, without the company, so ROWNUM keeps a single
// row should the number occur more than once.
constexpr const char* kContaDoObjeto =
    "SELECT c.conta || ' - ' || c.descricao FROM VORNA_FIS.CONTA_CONTABIL c\r\n"
    " WHERE c.conta = VORNA_FIN.PROCURA_CONTA_EMPENHO(:codigo_empenho, :codigo_empresa, :objeto_custo)\r\n"
    "   AND ROWNUM = 1";

// A search statement with the values of its parameters.
struct TConsulta {
    // Each placeholder in this text needs an entry of the same name in parametros, so a branch
    // that adds one to the text adds its value too.
    std::string sql;
    TValoresParametros parametros;
};

// The commitments the row may take; restricted to the typed one for the exit check.
TConsulta ConsultaEmpenhos(bool unificado, const Variant& empresa, const Variant* codigo) {
    TConsulta c;
    // With the unified chart a commitment code is also an account number: the row is accepted only
    // when an account of the title's company, or of the company it is a branch of, has that number
    // and POSSUI_FILHOS gives 0 for it.
    if (unificado) {
        c.sql = "SELECT e.descricao \"Descrição\", e.codigo_empenho \"Conta Contábil\"\r\n"
                "  FROM VORNA_GER.EMPENHO e\r\n"
                "  JOIN VORNA_GER.GRUPO_EMPENHO g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\r\n"
                " WHERE g.tipo IN ('D', 'I') AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1\r\n"
                "   AND EXISTS (SELECT 1 FROM VORNA_FIS.CONTA_CONTABIL c\r\n"
                "                WHERE c.conta = e.codigo_empenho AND " VORNA_DA_EMPRESA "\r\n"
                "                  AND VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) = 0)";
    } else {
        // The join to EMPENHO_CONTA repeats a commitment for each cost object it is linked to. A
        // commitment linked to three of the user's objects would show three times without
        // DISTINCT.
        c.sql = "SELECT DISTINCT e.descricao \"Descrição\", e.codigo_empenho \"Código Empenho\"\r\n"
                "  FROM VORNA_GER.EMPENHO e\r\n"
                "  JOIN VORNA_GER.GRUPO_EMPENHO g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\r\n"
                "  JOIN VORNA_GER.EMPENHO_CONTA ec ON ec.codigo_empenho = e.codigo_empenho\r\n"
                " WHERE ec.codigo_empresa = :codigo_empresa\r\n"
                "   AND ec.codigo_objeto_custo IN (" VORNA_OBJETOS_DO_USUARIO ")\r\n"
                "   AND g.tipo IN ('D', 'I') AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1";
    }
    c.parametros.emplace_back("codigo_empresa", empresa);
    // The searches pass no code and get the whole list. The filter is added as plain text, so both
    // statements above must end inside their WHERE clause, without ORDER BY or GROUP BY.
    if (codigo) {
        c.sql += "\r\n   AND e.codigo_empenho = :codigo_empenho";
        c.parametros.emplace_back("codigo_empenho", *codigo);
    }
    return c;
}

// The cost objects the row may take: the user's active ones, linked to the row's commitment for
// the company, or with the unified chart (when the account has several) to the account; restricted
// to the typed one for the exit check.
TConsulta ConsultaObjetos(bool unificado, bool daConta, const Variant& empenho, const Variant& empresa,
                          const Variant* objeto) {
    TConsulta c;
    c.sql = "SELECT o.descricao \"Descrição\", o.codigo_objeto_custo \"Código\"\r\n"
            "  FROM VORNA_GER.OBJETO_CUSTO o\r\n"
            " WHERE o.ativo = 1\r\n"
            "   AND o.codigo_objeto_custo IN (" VORNA_OBJETOS_DO_USUARIO ")";
    // With the unified chart and daConta false neither branch applies, and the user's active
    // objects are accepted whatever the account.
    if (!unificado) {
        c.sql += "\r\n   AND o.codigo_objeto_custo IN (SELECT ec.codigo_objeto_custo FROM VORNA_GER.EMPENHO_CONTA ec\r\n"
                 "                                  WHERE ec.codigo_empenho = :codigo_empenho\r\n"
                 "                                    AND ec.codigo_empresa = :codigo_empresa)";
        c.parametros.emplace_back("codigo_empenho", empenho);
        c.parametros.emplace_back("codigo_empresa", empresa);
    } else if (daConta) {
        c.sql += "\r\n   AND o.codigo_objeto_custo IN (SELECT co.codigo_objeto_custo FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
                 "                                   JOIN VORNA_FIS.CONTA_CONTABIL c\r\n"
                 "                                     ON c.codigo_conta_contabil = co.codigo_conta_contabil\r\n"
                 "                                  WHERE c.conta = :codigo_empenho)";
        c.parametros.emplace_back("codigo_empenho", empenho);
    }
    if (objeto) {
        c.sql += "\r\n   AND o.codigo_objeto_custo = :objeto_custo";
        c.parametros.emplace_back("objeto_custo", *objeto);
    }
    return c;
}

#undef VORNA_DA_EMPRESA
#undef VORNA_OBJETOS_DO_USUARIO

// The first column of the statement's first row; null when it gives none.
Variant Primeiro(const TConsulta& c) {
    // The query has no owner and lives only for this call. The text is set before the values
    // because the parameters are looked up in it by name.
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(c.sql);
    for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetAsVariant(valor);
    q.Open();
    // Null stands both for no row and for a null first column; the callers cannot tell the two
    // apart.
    return q.Eof() ? Variant::Null() : q.Fields()[0]->AsVariant();
}

// Null, unset and blank-only values count as empty; "0" does not.
bool Vazio(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(v.AsString()).empty(); }

// The guard before Edit: a row already being edited or inserted stays in the state it is in.
bool EmEdicao(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

// Writes the column only when its value changes, so that filling a description the row already
// holds does not count as a change the closing question asks about.
void Escreve(TDataSet& linha, const char* coluna, const Variant& valor) {
    // The comparison is made on text and comes before Edit, so an equal value returns without
    // putting a browsed row into edit state. Null and an empty string compare as equal, so
    // clearing an empty column is no change either.
    TField* f = linha.FieldByName(coluna);
    if (VarToStr(f->AsVariant()) == VarToStr(valor)) return;
    if (!EmEdicao(linha)) linha.Edit();
    f->SetAsVariant(valor);
}

// A cost object as the cost rows show it: its code in brackets and its trimmed description.
Variant DescricaoObjeto(const Variant& codigo, const Variant& descricao) {
    // A blank code gives null, which clears the description column. Example: code "12 " with
    // description " Frota " gives "(12) Frota".
    if (Vazio(codigo)) return Variant::Null();
    return "(" + Trim(codigo.AsString()) + ") " + (Vazio(descricao) ? "" : Trim(descricao.AsString()));
}

// Null when the payables form does not exist. The conditions on the company then match no row, so
// the commitment check refuses and the commitment list comes up empty.
Variant EmpresaDoTitulo() {
    return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar->FieldByName("CODIGO_EMPRESA")->AsVariant() : Variant::Null();
}

}  // namespace

// The detail must outlive this dialog, and its cost query and data sources must already exist,
// because CriaTela binds the controls to them and later calls reach the row through detalhe_.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_DetailGrid2(owner), detalhe_(detalhe) {
    // The newest payable detail's dialog holds the name among the application's forms.
    if (owner)
        if (TComponent* anterior = owner->FindComponent("F_Titulo_Pagar_Detalhe_Custo")) anterior->SetName("");
    // Component names are unique within an owner, so the earlier dialog has to give up the name
    // before this line takes it.
    SetName("F_Titulo_Pagar_Detalhe_Custo");
    SetCaption("Distribuição Financeira");
    CriaTela();
    // The base class saves and closes through MainTable, which here is the detail's own query and
    // not a copy of the row.
    MainTable = detalhe_.Q_Custo_Titulo_Pagar;
    // Kept as a member because its row is still read after verifica_conta_contabil returns: the
    // cost object's exit check and search take the number of linked objects from it.
    Q_ContaContabil = CreateComponent<TQuery>(this, "Q_ContaContabil");
    Q_ContaContabil->SetDatabaseName("Data_Base");
    Q_ContaContabil->SQL.SetText(kContaContabil);
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() {
    // The handler captures this and calls a method of this class, so it is dropped before the base
    // destructors run and could trigger it on a half-destroyed object.
    OnClose = nullptr;
    // Cleared only when it still points here, since another dialog may have taken the pointer.
    if (F_Titulo_Pagar_Detalhe_Custo == this) F_Titulo_Pagar_Detalhe_Custo = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Custo::CriaTela() {
    // The editable fields and descriptions hang on the cost row's source; the distributed and
    // still-to-distribute amounts come from the separate totals source, which ReabreTotais
    // refreshes on closing.
    TDataSource* custo = detalhe_.DS_Custo_Titulo_Pagar;
    TDataSource* total = detalhe_.DS_Total_Custo;
    auto edit = [this, custo](const char* nome, TWinControl* pai, const char* campo) {
        auto* e = CriaControle<TDBEdit>(this, nome, pai);
        e->SetDataSource(custo);
        e->SetDataField(campo);
        return e;
    };
    auto texto = [this](const char* nome, TWinControl* pai, TDataSource* ds, const char* campo) {
        auto* t = CriaControle<TDBText>(this, nome, pai);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    // F3 in a coded edit clicks its search button when that is enabled.
    auto pesquisa = [](TDBEdit* e, TSpeedButton* b) {
        // The button is captured by value because the handler runs long after CriaTela has
        // returned. Zeroing the key marks it as handled, so F3 goes no further.
        e->OnKeyDown = [b](TObject*, unsigned short& key, TShiftState) {
            if (key != VK_F3 || !b->Enabled()) return;
            key = 0;
            b->Click();
        };
    };

    Label_Valor = CriaControle<TLabel>(this, "Label_Valor", this, "Valor");
    DBEdit_Valor = edit("DBEdit_Valor", this, "VALOR");
    GroupBox_Destino = CriaControle<TGroupBox>(this, "GroupBox_Destino", this, "Destino");
    Label_Empenho = CriaControle<TLabel>(this, "Label_Empenho", GroupBox_Destino, "Empenho");
    DBEdit_Empenho = edit("DBEdit_Empenho", GroupBox_Destino, "CODIGO_EMPENHO");
    B_Empenho = CriaControle<TSpeedButton>(this, "B_Empenho", GroupBox_Destino);
    DBText_Empenho = texto("DBText_Empenho", GroupBox_Destino, custo, "DESCRICAO_EMPENHO");
    Label_ObjetoCusto = CriaControle<TLabel>(this, "Label_ObjetoCusto", GroupBox_Destino, "Objeto Custo");
    DBEdit_ObjetoCusto = edit("DBEdit_ObjetoCusto", GroupBox_Destino, "CODIGO_OBJETO_CUSTO");
    B_ObjetoCusto = CriaControle<TSpeedButton>(this, "B_ObjetoCusto", GroupBox_Destino);
    DBText_ObjetoCusto = texto("DBText_ObjetoCusto", GroupBox_Destino, custo, "DESCRICAO_OBJETO_CUSTO");
    Label_ContaContabil = CriaControle<TLabel>(this, "Label_ContaContabil", GroupBox_Destino);
    Label_Observacao = CriaControle<TLabel>(this, "Label_Observacao", GroupBox_Destino, "Observaçâo");
    DBMemo_Observacao = CriaControle<TDBMemo>(this, "DBMemo_Observacao", GroupBox_Destino);
    DBMemo_Observacao->MaxLength = 500;
    DBMemo_Observacao->SetDataSource(custo);
    DBMemo_Observacao->SetDataField("OBSERVACAO");
    Panel_Historico = CriaControle<TPanel>(this, "Panel_Historico", GroupBox_Destino);
    Label_Historico = CriaControle<TLabel>(this, "Label_Historico", Panel_Historico, "Histórico Contábil");
    DBEdit_Historico = edit("DBEdit_Historico", Panel_Historico, "CODIGO_HISTORICO");
    B_Historico = CriaControle<TSpeedButton>(this, "B_Historico", Panel_Historico);
    DBText_Historico = texto("DBText_Historico", Panel_Historico, custo, "DESCRICAO_HISTORICO");
    Label_Distribuido = CriaControle<TLabel>(this, "Label_Distribuido", this, "Distribuído");
    DBText11 = texto("DBText11", this, total, "VALOR_DISTRIBUIDO");
    Label_ADistribuir = CriaControle<TLabel>(this, "Label_ADistribuir", this, "A Distribuir");
    DBText12 = texto("DBText12", this, total, "A_DISTRIBUIR");

    // These calls copy the button pointers into the handlers, so they must follow the creation of
    // the buttons above.
    pesquisa(DBEdit_Empenho, B_Empenho);
    pesquisa(DBEdit_ObjetoCusto, B_ObjetoCusto);
    pesquisa(DBEdit_Historico, B_Historico);
    B_Empenho->OnClick = [this](TObject* s) { B_EmpenhoClick(s); };
    B_ObjetoCusto->OnClick = [this](TObject* s) { B_ObjetoCustoClick(s); };
    B_Historico->OnClick = [this](TObject* s) { B_HistoricoClick(s); };
    DBEdit_Empenho->OnExit = [this](TObject* s) { DBEdit_EmpenhoExit(s); };
    DBEdit_ObjetoCusto->OnExit = [this](TObject* s) { DBEdit_ObjetoCustoExit(s); };
    DBEdit_Historico->OnExit = [this](TObject* s) { DBEdit_HistoricoExit(s); };
}

// Gives the detail's query itself, so a field read through it belongs to whichever row is current
// at that moment.
TDataSet& TF_Titulo_Pagar_Detalhe_Custo::Linha() const { return *detalhe_.Q_Custo_Titulo_Pagar; }

// Rows with ORIGEM "A" keep their commitment and cost object locked: FormShow disables both edits
// and their buttons, and verifica_conta_contabil does not enable them again.
bool TF_Titulo_Pagar_Detalhe_Custo::Sistema() const {
    return Linha().FieldByName("ORIGEM")->AsString() == "A";
}

// False when there is no payables form. When true, no new row can be started from here, the save
// leaves out the commit and FormClose asks its own question.
bool TF_Titulo_Pagar_Detalhe_Custo::Devolucao() const { return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao; }

// Does not return: Abort raises the silent EAbort, so the caller's remaining steps, such as
// writing the description, are skipped. The message comes first because nothing after Abort would
// run.
void TF_Titulo_Pagar_Detalhe_Custo::Recusa(TDBEdit* edit, const std::string& mensagem) {
    MessageDlg(mensagem, mtWarning, {mbOK});
    // Focus is given only to an edit that can take it; a disabled or hidden control would raise
    // another error here.
    if (edit->CanFocus()) edit->SetFocus();
    Abort();
}

void TF_Titulo_Pagar_Detalhe_Custo::ReabreTotais() {
    if (F_Titulo_Pagar && F_Titulo_Pagar->Q_TituloPagar->Active()) detalhe_.AbreTotalCusto();
}

// Adjusts the cost object to the ledger account with this number. Flag 1 with exactly one linked
// object writes that object and locks the field; any other nonzero flag leaves the choice to the
// user; flag 0 clears the object and locks the field. Example: flag 1 with 3 objects opens the
// field, flag 1 with 1 object fills it. The query stays open for the callers.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const std::string& codigo_empenho) {
    TDataSet& linha = Linha();
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("codigo_empenho").SetAsString(codigo_empenho);
    Q_ContaContabil->ParamByName("codigo_empresa").SetAsVariant(EmpresaDoTitulo());
    Q_ContaContabil->Open();
    if (!EmEdicao(linha)) linha.Edit();
    const bool conta = !Q_ContaContabil->IsEmpty();
    // When no account is found both figures are 0, which leads to the last branch, where the
    // object is cleared and locked.
    const double centro = conta ? Q_ContaContabil->FieldByName("possui_centro_custo")->AsFloat() : 0;
    const double objetos = conta ? Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() : 0;
    if (centro == 1 && objetos == 1) {
        // The statement gives this code only for a count of 1, which the condition above has just
        // established.
        Escreve(linha, "CODIGO_OBJETO_CUSTO", Q_ContaContabil->FieldByName("codigo_objeto_custo")->AsVariant());
        Escreve(linha, "DESCRICAO_OBJETO_CUSTO", DescricaoObjeto(Q_ContaContabil->FieldByName("codigo_objeto_custo")->AsVariant(),
                                                                 Q_ContaContabil->FieldByName("descricao")->AsVariant()));
        HabilitaEdicaoControle(DBEdit_ObjetoCusto, false);
        B_ObjetoCusto->SetEnabled(false);
    } else if (centro != 0) {
        // Returns before the enabling, so a locked row stays locked even when its account has
        // several objects.
        if (Sistema()) return;
        HabilitaEdicaoControle(DBEdit_ObjetoCusto, true);
        B_ObjetoCusto->SetEnabled(true);
    } else {
        Escreve(linha, "CODIGO_OBJETO_CUSTO", Variant::Null());
        Escreve(linha, "DESCRICAO_OBJETO_CUSTO", Variant::Null());
        HabilitaEdicaoControle(DBEdit_ObjetoCusto, false);
        B_ObjetoCusto->SetEnabled(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(TObject* sender) {
    FirstTabField = DBEdit_Valor;
    TF_DetailGrid2::FormShow(sender);
    // Each showing starts from enabled buttons, undoing the lock that a closed invoice may have
    // set in an earlier one.
    B_Grava->SetEnabled(true);
    Grava1->Enabled = true;
    B_Novo->SetEnabled(!Devolucao());
    Novo1->Enabled = !Devolucao();

    // A blank setting counts as 0. It is read ahead of the checks and labels below, which differ
    // with the chart in use.
    const Variant unificado = RetornaConfiguracao("plano_contas_unificado");
    plano_contas_unificado = Vazio(unificado) ? 0 : unificado.AsInteger();

    const bool sistema = Sistema();
    for (TDBEdit* e : {DBEdit_Empenho, DBEdit_ObjetoCusto}) {
        if (sistema) e->SetEnabled(false);
        else HabilitaEdicaoControle(e, true);
    }
    B_Empenho->SetEnabled(!sistema);
    B_ObjetoCusto->SetEnabled(!sistema);

    // The label is filled again for each row: a row without cost object keeps none from the last.
    Label_ContaContabil->SetCaption("");
    // An existing row goes through the exit check to fill its account label and refresh its
    // description; a row being inserted is skipped.
    if (Linha().State() != dsInsert) {
        try {
            DBEdit_ObjetoCustoExit(DBEdit_ObjetoCusto);
        } catch (const EAbort&) {
            // the refusal was shown; the row opens all the same for the user to correct it
        }
    }
    // The exit check returns early on a blank cost object, so the account is looked up here to
    // decide whether that field is open or locked. Only a row already in edit state gets this,
    // because the lookup calls Edit and would otherwise turn mere viewing into a change.
    if (Linha().State() == dsEdit && Unificado()) verifica_conta_contabil(Linha().FieldByName("CODIGO_EMPENHO")->AsString());

    Label_Empenho->SetCaption(Unificado() ? "Conta Contábil" : "Empenho");
    // With the unified chart the code in the edit is itself the account number, so the separate
    // account label has nothing to add.
    Label_ContaContabil->SetVisible(!Unificado());

    TQuery historico(nullptr);
    historico.SetDatabaseName("Data_Base");
    historico.SQL.SetText(kVisualizaHistorico);
    historico.Open();
    // The panel needs both the parameter row and the value 1; a missing row hides it just as 0
    // does.
    Panel_Historico->SetVisible(!historico.Eof() && historico.Fields()[0]->AsFloat() == 1);

    // A closed incoming invoice locks the row. This stays last because the steps above enable the
    // same buttons and edits and would undo it.
    if (detalhe_.v_nota_entrada_fechado == 1) {
        HabilitaControles(GroupBox_Destino, false);
        DBEdit_Valor->SetEnabled(false);
        B_Novo->SetEnabled(false);
        Novo1->Enabled = false;
        B_Grava->SetEnabled(false);
        Grava1->Enabled = false;
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit_EmpenhoExit(TObject*) {
    // A blank code passes here so that the user can leave the field; B_GravaClick is what refuses
    // it.
    if (!DBEdit_Empenho->Enabled() || Trim(DBEdit_Empenho->Text()).empty()) return;
    TDataSet& linha = Linha();
    // The code is taken from the row's field, not from the edit's text, so the check works on the
    // value that would be saved.
    const Variant codigo = linha.FieldByName("CODIGO_EMPENHO")->AsVariant();
    if (Unificado()) verifica_conta_contabil(linha.FieldByName("CODIGO_EMPENHO")->AsString());
    // The search statement narrowed to this one code serves as the check, so a typed code is held
    // to the same conditions as a listed one.
    if (Primeiro(ConsultaEmpenhos(Unificado(), EmpresaDoTitulo(), &codigo)).IsNull())
        Recusa(DBEdit_Empenho, Unificado() ? kRecusaConta : kRecusaEmpenho);
    const Variant descricao = RetornaValorCampo("VORNA_GER.Empenho", "DESCRICAO", "CODIGO_EMPENHO", "", codigo);
    Escreve(linha, "DESCRICAO_EMPENHO",
            "(" + Trim(linha.FieldByName("CODIGO_EMPENHO")->AsString()) + ") " + (Vazio(descricao) ? "" : Trim(descricao.AsString())));
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit_ObjetoCustoExit(TObject*) {
    // A locked object was not chosen here by the user, so it is not checked; only the account
    // label is refreshed.
    if (!DBEdit_ObjetoCusto->Enabled()) {
        MostraContaContabil();
        return;
    }
    if (Trim(DBEdit_ObjetoCusto->Text()).empty()) return;
    TDataSet& linha = Linha();
    const Variant empenho = linha.FieldByName("CODIGO_EMPENHO")->AsVariant();
    if (Unificado()) verifica_conta_contabil(linha.FieldByName("CODIGO_EMPENHO")->AsString());
    // The account narrows the objects only when it has more than one; with 2 linked objects just
    // those 2 can pass, with 0 the account sets no limit. The query is read only under the unified
    // chart, where the line above has just opened it.
    const bool daConta = Unificado() && !Q_ContaContabil->IsEmpty() &&
                         Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() > 1;
    // Read after verifica_conta_contabil, which may have put the account's single object in place
    // of the typed code; the check and the description then concern the value now in the row.
    const Variant objeto = linha.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant();
    if (Primeiro(ConsultaObjetos(Unificado(), daConta, empenho, EmpresaDoTitulo(), &objeto)).IsNull())
        Recusa(DBEdit_ObjetoCusto, Unificado() ? kRecusaObjetoConta : kRecusaObjetoEmpenho);
    Escreve(linha, "DESCRICAO_OBJETO_CUSTO",
            DescricaoObjeto(objeto, RetornaValorCampo("VORNA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", objeto)));
    MostraContaContabil();
}

// CONTA - DESCRICAO of the ledger account the commitment posts to for the company and the object.
void TF_Titulo_Pagar_Detalhe_Custo::MostraContaContabil() {
    TDataSet& linha = Linha();
    const Variant conta = Primeiro({kContaDoObjeto,
                                    {{"codigo_empenho", linha.FieldByName("CODIGO_EMPENHO")->AsVariant()},
                                     {"codigo_empresa", EmpresaDoTitulo()},
                                     {"objeto_custo", linha.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant()}}});
    // An empty result blanks the caption, so the account of the previous object does not stay
    // beside the new one.
    Label_ContaContabil->SetCaption(Vazio(conta) ? "" : conta.AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit_HistoricoExit(TObject*) {
    TDataSet& linha = Linha();
    // Merely passing through the field of a browsed row changes nothing. In an edited row a blank
    // code clears the description.
    if (!EmEdicao(linha)) return;
    const Variant codigo = linha.FieldByName("CODIGO_HISTORICO")->AsVariant();
    Escreve(linha, "DESCRICAO_HISTORICO",
            Vazio(codigo) ? Variant::Null() : RetornaValorCampo("VORNA_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", "", codigo));
}

void TF_Titulo_Pagar_Detalhe_Custo::B_EmpenhoClick(TObject*) {
    const TConsulta c = ConsultaEmpenhos(Unificado(), EmpresaDoTitulo(), nullptr);
    // The first number follows the position of the code column: 2 here, where the description
    // comes first, and 1 for the histories, which list the code first. Reordering a statement's
    // columns means changing it, as the result is written to the code field.
    const Variant escolha = PesquisaGlobal2().Open(c.sql, 2, 1, 1, pgWordSearch, c.parametros);
    // When nothing is chosen the method ends before Edit, so the row keeps its state and its code.
    if (Vazio(escolha)) return;
    if (!EmEdicao(Linha())) Linha().Edit();
    Linha().FieldByName("CODIGO_EMPENHO")->SetAsVariant(escolha);
    // Setting the field from code does not move the focus, so the exit handler is called by hand
    // to check the choice and fill the description.
    DBEdit_EmpenhoExit(DBEdit_Empenho);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_ObjetoCustoClick(TObject*) {
    // Without the unified chart the list depends on the row's commitment; with none entered yet,
    // no object matches and the list is empty.
    const Variant empenho = Linha().FieldByName("CODIGO_EMPENHO")->AsVariant();
    // Needed before daConta, which counts the objects of the account this call looks up.
    if (Unificado()) verifica_conta_contabil(Linha().FieldByName("CODIGO_EMPENHO")->AsString());
    const bool daConta = Unificado() && !Q_ContaContabil->IsEmpty() &&
                         Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() > 1;
    const TConsulta c = ConsultaObjetos(Unificado(), daConta, empenho, EmpresaDoTitulo(), nullptr);
    const Variant escolha = PesquisaGlobal2().Open(c.sql, 2, 1, 1, pgWordSearch, c.parametros);
    if (Vazio(escolha)) return;
    if (!EmEdicao(Linha())) Linha().Edit();
    Linha().FieldByName("CODIGO_OBJETO_CUSTO")->SetAsVariant(escolha);
    DBEdit_ObjetoCustoExit(DBEdit_ObjetoCusto);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_HistoricoClick(TObject*) {
    const Variant escolha = PesquisaGlobal2().Open(kHistoricos, 1, 1, 1, pgWordSearch);
    if (Vazio(escolha)) return;
    TDataSet& linha = Linha();
    if (!EmEdicao(linha)) linha.Edit();
    linha.FieldByName("CODIGO_HISTORICO")->SetAsVariant(escolha);
    // The search returns only the code, so the id is looked up from it to keep the two columns in
    // step.
    linha.FieldByName("ID_HISTORICO")
        ->SetAsVariant(RetornaValorCampo("VORNA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", escolha));
    // The row is in edit state by now, so the handler does not return early and the description
    // follows the new code.
    DBEdit_HistoricoExit(DBEdit_Historico);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(TObject* sender) {
    // The exit handler lets a blank commitment through, so it is stopped here, before anything is
    // written. Abort leaves the dialog open.
    if (Trim(DBEdit_Empenho->Text()).empty()) {
        MessageDlg("Cadastre um empenho válido!", mtInformation, {mbOK});
        if (DBEdit_Empenho->CanFocus()) DBEdit_Empenho->SetFocus();
        Abort();
    }
    if (!Devolucao()) {
        TF_DetailGrid2::B_GravaClick(sender);
        return;
    }
    // The row is written before Close because FormClose asks about a row that still has changes.
    GravaLinhaSemCommit();
    Close();
}

// Outside returns the base class handles the closing. For a return, the question is asked only
// when the query holds unapplied updates or the row was altered, so an untouched row closes
// silently.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(TObject* sender, TCloseAction& action) {
    if (!Devolucao()) {
        TDetailGridBase::FormClose(sender, action);
    } else if (MainTable && (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
        if (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, {mbYes, mbNo}) == mrYes) {
            // Post must come first: ApplyUpdates sends only posted changes, and CommitUpdates then
            // clears them from the cache. None of these commits the database transaction.
            if (EmEdicao(*MainTable)) MainTable->Post();
            MainTable->ApplyUpdates();
            MainTable->CommitUpdates();
        } else {
            // Cancel drops the values not yet posted, and CancelUpdates then drops the posted
            // changes still waiting in the cache.
            if (EmEdicao(*MainTable)) MainTable->Cancel();
            MainTable->CancelUpdates();
        }
    }
    // Comes after the save or the discard, so the totals reflect what became of the row.
    ReabreTotais();
}

}  // namespace vorna
