// The title detail's annotation tabs: the collection instructions (written at once through the
// instruction dialog, after which the list's row of the title is read again from the database),
// the observation lines (edited in the grid, saved with the title) and the collection comments
// (written at once through the follow-up form; only the author changes one, the company's sales
// parameters decide who deletes one). Also the lock of the read-only view.
#include <functional>
#include <memory>
#include <string>

#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

// Each approval type ('V' and 'A') is read through two correlated subqueries: the latest DATA, and
// the user on the row with that date. The outer MAX keeps the user subquery to one value when two
// rows share the date. REMESSA and RETORNO are left-joined, so their columns stay null while an
// instruction has neither, and Q_InstrucaoAfterScroll relies on those nulls. OBSERVACAO comes
// twice: cut to 250 characters for the grid, and whole for the dialog and the viewer.
constexpr const char* kInstrucoes =
    "SELECT /*PRG #4050*/ IT.DATA, IT.DATA_CRIACAO, IT.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO,\r\n"
    "       IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER, IT.USUARIO_CRIACAO USERNAME,\r\n"
    "       IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV, IC.DESCRICAO, IC.NECESSITA_APROVACAO,\r\n"
    "       IC.CAMPO_MODIFICACAO, R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO,\r\n"
    "       SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, IT.OBSERVACAO,\r\n"
    "       (SELECT MAX(A.USUARIO) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V'\r\n"
    "           AND A.DATA = (SELECT MAX(B.DATA) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO B\r\n"
    "                          WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER\r\n"
    "                            AND B.TIPO = 'V')) USUARIO_VISTO,\r\n"
    "       TO_CHAR((SELECT MAX(A.DATA) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
    "                 WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V'),\r\n"
    "               'DD/MM/YYYY HH24:MI:SS') DATA_VISTO,\r\n"
    "       (SELECT MAX(A.USUARIO) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A'\r\n"
    "           AND A.DATA = (SELECT MAX(B.DATA) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO B\r\n"
    "                          WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER\r\n"
    "                            AND B.TIPO = 'A')) USUARIO_APROVACAO,\r\n"
    "       TO_CHAR((SELECT MAX(A.DATA) FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
    "                 WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A'),\r\n"
    "               'DD/MM/YYYY HH24:MI:SS') DATA_APROVACAO\r\n"
    "  FROM VORNA_FIN.INSTRUCAO_TITULO IT\r\n"
    "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\r\n"
    "  LEFT JOIN VORNA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA\r\n"
    "  LEFT JOIN VORNA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO\r\n"
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\r\n"
    "/* Clausula ORDER BY */\r\n"
    " ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER";

// The four numbered columns are read under the aliases DIA, N_NOTA, SERIE and VALOR. The grid, the
// handlers and the parameters of Upd_Observacao use the aliases, so renaming one here means
// renaming it in all of them.
constexpr const char* kObservacoes =
    "SELECT /*PRG #4050*/ ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA,\r\n"
    "       OBSERVACAO3 SERIE, OBSERVACAO4 VALOR\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER_OBSERVACAO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\r\n"
    "/* Clausula ORDER BY */\r\n"
    " ORDER BY ID_TITULO_RECEBER_OBSERVACAO";

// The whole comment is read and written; the grid shows its first 200 characters.
constexpr const char* kComentarios =
    "SELECT /*PRG #4050*/ ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO,\r\n"
    "       SUBSTR(COMENTARIO, 1, 200) COMENTARIO_MOSTRAR, DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, USUARIO,\r\n"
    "       ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE\r\n"
    "  FROM VORNA_FIN.COMENTARIO_TITULO_RECEBER\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    " ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC";

// The left join keeps the company's row even when the user is not listed for it; PU.USUARIO is
// then null. b_exclui_comentarioClick reads a filled USUARIO as "this user is listed".
constexpr const char* kParametroVenda =
    "SELECT P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, PU.USUARIO\r\n"
    "  FROM VORNA_VEN.PARAMETROS P\r\n"
    "  LEFT JOIN VORNA_VEN.PARAMETROS_USUARIO_COBRANCA PU\r\n"
    "    ON PU.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PU.USUARIO = :USUARIO\r\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// RecarregaLinhaTituloReceber copies this row into the list's row by field name, so each alias
// must match the name of the field it should refresh. The left joins keep a title that has no
// bank, account or species; an inner join would make the reload skip such a title.
constexpr const char* kTituloArmazenado =
    "SELECT /*PRG #4050*/ T.*, B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE,\r\n"
    "       BC.NOME NOME_BANCO_CORRESPONDENTE, CR.NUMERO_CONTA NUMERO_CONTA_CORRES, CR.NOME NOME_CONTA_CORRES,\r\n"
    "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ATUALIZADO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  LEFT JOIN VORNA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE";

// Shared by the post and the delete of an instruction: one that carries ID_BOLETIM_OCORRENCIA_DEV
// is refused in both.
constexpr const char* kRefusaDevolucao =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) "
    "para efetuar a manutenção da instrução.";

// Builds a query and, where asked, its update object and data source, all owned by the form. With
// an update object the query caches its changes: a Post stays in memory until ApplyUpdates sends
// it, and CommitUpdates then clears the cache. Pass nullptr for a part that is not wanted, as
// QParametroVenda does.
TQuery* CriaConsulta(TComponent* owner, const char* nome, const char* sql, TUpdateSQL** atualizacao,
                     TDataSource** fonte, const char* nomeFonte) {
    auto* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    // The update object's name drops the first two characters of the query's name: "Q_Instrucao"
    // gives "Upd_Instrucao". A query created with an update object therefore needs a two-character
    // prefix.
    if (atualizacao) {
        *atualizacao = CreateComponent<TUpdateSQL>(owner, std::string("Upd_") + (nome + 2));
        (*atualizacao)->SetDataSet(q);
        q->SetCachedUpdates(true);
        q->SetUpdateObject(*atualizacao);
    }
    if (fonte) {
        *fonte = CreateComponent<TDataSource>(owner, nomeFonte);
        (*fonte)->SetDataSet(q);
    }
    return q;
}

struct TColunaGrade {
    const char* campo;
    const char* titulo;
};

TDBGrid* CriaGrade(TCustomForm* form, const char* nome, TWinControl* pai, TDataSource* fonte, const char* dica,
                   bool editavel, std::initializer_list<TColunaGrade> colunas) {
    auto* g = CreateComponent<TDBGrid>(form, nome, pai);
    g->Align = TAlign::alClient;
    g->Hint = dica;
    g->SetDataSource(fonte);
    // A grid that is not editable also loses in-cell editing and selects whole rows, so a double
    // click acts on the row and not on a cell.
    if (!editavel) {
        g->SetReadOnly(true);
        g->DBOptions = (g->DBOptions & ~dgEditing) | dgRowSelect;
    }
    for (const TColunaGrade& c : colunas) g->AddColumn(c.campo, c.titulo);
    // The handler keeps a plain pointer to the grid; this holds because the handler is stored in
    // the grid itself and goes with it.
    g->OnTitleClick = [g](TColumn* c) { OrdenaColuna(g, c); };
    return g;
}

TSpeedButton* BotaoAba(TCustomForm* form, TWinControl* aba, const char* nome, const char* caption, const char* dica,
                       TNotifyEvent clique) {
    auto* b = CriaControle<TSpeedButton>(form, nome, aba, caption);
    b->Hint = dica;
    b->OnClick = std::move(clique);
    return b;
}

void Reabre(TQuery& q) {
    q.Close();
    q.Open();
}

// Reads null, empty and blank values as 0. Flags can then be tested directly: a missing permission
// compares equal to 0 and is refused, and a missing option never equals 1.
double Numero(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(v.AsString()).empty() ? 0 : v.AsDouble(); }

// Runs a one-value query and returns the first column of its first row. No row gives Null, and so
// does an aggregate over nothing: MAX returns one row holding null. Callers need only one test for
// both.
Variant Valor(const char* sql, std::initializer_list<std::pair<const char*, Variant>> parametros) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? Variant::Null() : q.Fields().Fields(0)->AsVariant();
}

bool EmEdicao(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

// Puts a dataset into edit mode only from browse and only when it has a row. A closed or empty
// dataset, or one already in edit or insert, is left alone, so callers can use it after a save
// without checking what state the save left.
void Edita(TDataSet& d) {
    if (d.Active() && d.State() == dsBrowse && !d.IsEmpty()) d.Edit();
}

}  // namespace

// Builds the three tabs at run time. TabSheet2 and TabSheet10 must already exist on the form, and
// tsObservacoes must already be set, because the controls created below take these sheets as
// parents. The event handlers are connected before any of the queries is opened, so the first open
// already goes through them.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbasAnotacoes() {
    tsInstrucoes = static_cast<TTabSheet*>(FindComponent("TabSheet2"));
    tsComentarios = static_cast<TTabSheet*>(FindComponent("TabSheet10"));

    Q_Instrucao = CriaConsulta(this, "Q_Instrucao", kInstrucoes, &Upd_Instrucao, &DS_Instrucao, "DS_Instrucao");
    Upd_Instrucao->InsertSQL.SetText(
        "INSERT /*PRG #4050*/ INTO VORNA_FIN.INSTRUCAO_TITULO\r\n"
        "  (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO,\r\n"
        "   OBSERVACAO, DATA_CRIACAO)\r\n"
        "VALUES\r\n"
        "  (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO,\r\n"
        "   :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // Only OBSERVACAO is stored when an instruction is modified. A change to its code, date or
    // complement would stay in the cached row and never reach the table.
    Upd_Instrucao->ModifySQL.SetText(
        "UPDATE /*PRG #4050*/ VORNA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO\r\n"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    Upd_Instrucao->DeleteSQL.SetText(
        "DELETE /*PRG #4050*/ FROM VORNA_FIN.INSTRUCAO_TITULO\r\n"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    Q_Instrucao->BeforeOpen = [this](TDataSet* d) { Q_InstrucaoBeforeOpen(d); };
    Q_Instrucao->AfterOpen = [this](TDataSet* d) { Q_InstrucaoAfterOpen(d); };
    Q_Instrucao->AfterScroll = [this](TDataSet* d) { Q_InstrucaoAfterScroll(d); };
    Q_Instrucao->AfterInsert = [this](TDataSet* d) { Q_InstrucaoAfterInsert(d); };
    Q_Instrucao->BeforePost = [this](TDataSet* d) { Q_InstrucaoBeforePost(d); };
    Q_Instrucao->AfterPost = [this](TDataSet* d) { Q_InstrucaoAfterPost(d); };
    Q_Instrucao->BeforeDelete = [this](TDataSet* d) { Q_InstrucaoBeforeDelete(d); };
    b_add_instrucao = BotaoAba(this, tsInstrucoes, "b_add_instrucao", "Adiciona", "", [this](TObject* s) { b_add_instrucaoClick(s); });
    b_mod_Instrucao = BotaoAba(this, tsInstrucoes, "b_mod_Instrucao", "Modifica", "", [this](TObject* s) { b_mod_InstrucaoClick(s); });
    b_del_instrucao = BotaoAba(this, tsInstrucoes, "b_del_instrucao", "Exclui", "", [this](TObject* s) { b_del_instrucaoClick(s); });
    // USERNAME is the creating user's login, while USUARIO in the same query is written as a
    // numeric code by Q_InstrucaoAfterInsert; the grid therefore shows USERNAME.
    DBGrid2 = CriaGrade(this, "DBGrid2", tsInstrucoes, DS_Instrucao, "Duplo clique para mostrar a observação", false,
                        {{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave"}, {"DATA", "Data"}, {"USERNAME", "Usuário"},
                         {"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"DESCRICAO", "Descrição"},
                         {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"},
                         {"NUMERO_REMESSA", "Remessa"}, {"SEQUENCIAL_RETORNO", "Retorno"},
                         {"DATA_REMESSA", "Data Remessa"}, {"DATA_RETORNO", "Data Retorno"},
                         {"USUARIO_VISTO", "Usuário Visto"}, {"DATA_VISTO", "Data Visto"},
                         {"USUARIO_APROVACAO", "Usuário Aprovação"}, {"DATA_APROVACAO", "Data Aprovação"},
                         {"DATA_CRIACAO", "Data Criação"}});
    DBGrid2->OnDblClick = [this](TObject* s) { DBGrid2DblCick(s); };
    PopupMenuInstrucao = CreateComponent<TPopupMenu>(this, "PopupMenuInstrucao");
    Adiciona2 = CriaItemMenu(this, PopupMenuInstrucao, "Adiciona2", "Adiciona", "", [this](TObject* s) { Adiciona2Click(s); });
    Exclui2 = CriaItemMenu(this, PopupMenuInstrucao, "Exclui2", "Exclui", "", [this](TObject* s) { Exclui2Click(s); });
    DBGrid2->PopupMenu = PopupMenuInstrucao;

    Q_Observacao = CriaConsulta(this, "Q_Observacao", kObservacoes, &Upd_Observacao, &DS_Observacao, "DS_Observacao");
    Upd_Observacao->InsertSQL.SetText(
        "INSERT /*PRG #4050*/ INTO VORNA_FIN.TITULO_RECEBER_OBSERVACAO\r\n"
        "  (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4)\r\n"
        "VALUES\r\n"
        "  (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)");
    // The OLD_ parameter holds the key as it was before the edit, so the update finds its row even
    // if the cached key were changed.
    Upd_Observacao->ModifySQL.SetText(
        "UPDATE /*PRG #4050*/ VORNA_FIN.TITULO_RECEBER_OBSERVACAO\r\n"
        "   SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA,\r\n"
        "       OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR\r\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    Upd_Observacao->DeleteSQL.SetText(
        "DELETE /*PRG #4050*/ FROM VORNA_FIN.TITULO_RECEBER_OBSERVACAO\r\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    Q_Observacao->AfterOpen = [this](TDataSet* d) { Q_ObservacaoAfterOpen(d); };
    Q_Observacao->AfterInsert = [this](TDataSet* d) { Q_ObservacaoAfterInsert(d); };
    Q_Observacao->AfterPost = [this](TDataSet* d) { Q_ObservacaoAfterPost(d); };
    b_add_pagar = BotaoAba(this, tsObservacoes, "b_add_pagar", "Adiciona", "", [this](TObject* s) { b_add_pagarClick(s); });
    b_modifica_pagar = BotaoAba(this, tsObservacoes, "b_modifica_pagar", "Modifica", "", [this](TObject* s) { b_modifica_pagarClick(s); });
    b_exclui_pagar = BotaoAba(this, tsObservacoes, "b_exclui_pagar", "Exclui", "", [this](TObject* s) { b_exclui_pagarClick(s); });
    DBGrid3 = CriaGrade(this, "DBGrid3", tsObservacoes, DS_Observacao, "", true,
                        {{"DIA", "Dia"}, {"N_NOTA", "Nota Nº"}, {"SERIE", "Série"}, {"VALOR", "Valor"}});

    Q_Comentario = CriaConsulta(this, "Q_Comentario", kComentarios, &Upd_Comentario, &Ds_Comentario, "Ds_Comentario");
    // This column list and the VALUES list below are matched by position; add or move a column in
    // both.
    const char* colunas =
        "(ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO, DATA_OCORRENCIA, DATA_PROX_OCORRENCIA,\r\n"
        "   USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE)";
    Upd_Comentario->InsertSQL.SetText(
        std::string("INSERT /*PRG #4050*/ INTO VORNA_FIN.COMENTARIO_TITULO_RECEBER\r\n  ") + colunas +
        "\r\nVALUES\r\n"
        "  (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA,\r\n"
        "   :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)");
    Upd_Comentario->ModifySQL.SetText(
        "UPDATE /*PRG #4050*/ VORNA_FIN.COMENTARIO_TITULO_RECEBER\r\n"
        "   SET ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,\r\n"
        "       COMENTARIO = :COMENTARIO, DATA_OCORRENCIA = :DATA_OCORRENCIA, DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA,\r\n"
        "       USUARIO = :USUARIO, ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER,\r\n"
        "       SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE\r\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Upd_Comentario->DeleteSQL.SetText(
        "DELETE /*PRG #4050*/ FROM VORNA_FIN.COMENTARIO_TITULO_RECEBER\r\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Q_Comentario->AfterInsert = [this](TDataSet* d) { Q_ComentarioAfterInsert(d); };
    // No update object: the sales parameters are only read here.
    QParametroVenda = CriaConsulta(this, "QParametroVenda", kParametroVenda, nullptr, nullptr, "");
    b_add_adiciona = BotaoAba(this, tsComentarios, "b_add_adiciona", "Adiciona", "", [this](TObject* s) { b_add_adicionaClick(s); });
    b_Mod_Comentario = BotaoAba(this, tsComentarios, "b_Mod_Comentario", "Modifica",
                                "O comentário só poderá ser alterado pelo mesmo usuário que criou.",
                                [this](TObject* s) { b_Mod_ComentarioClick(s); });
    b_exclui_comentario = BotaoAba(this, tsComentarios, "b_exclui_comentario", "Exclui",
                                   "A exclusão só será possível caso os paramêtros de venda estejam configurados.",
                                   [this](TObject* s) { b_exclui_comentarioClick(s); });
    DBGrid4 = CriaGrade(this, "DBGrid4", tsComentarios, Ds_Comentario, "Duplo clique para visualizar o comentário", false,
                        {{"DATA_OCORRENCIA", "Data"}, {"COMENTARIO_MOSTRAR", "Comentário"},
                         {"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento"}, {"USUARIO", "Usuário"}});
    DBGrid4->OnDblClick = [this](TObject* s) { DBGrid4DblClick(s); };
    // Replaces the handler that the save button had, so a save goes through B_GravaClick of this
    // form, which sends the observation lines first and then calls the base save.
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
}

// True only for the detail form that the list itself holds in F_Detalhe while the list is in
// consultation mode. The list is looked up as the owner first and through the global pointer
// otherwise; with neither, the form counts as editable.
bool TF_Titulo_Receber_Novo_Detalhe::SomenteConsulta() const {
    auto* lista = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner());
    if (!lista) lista = F_Titulo_Receber_Novo;
    return lista && lista->consulta && lista->F_Detalhe == this;
}

// The read-only view: every editor locked, only the exit enabled; new and save hidden.
void TF_Titulo_Receber_Novo_Detalhe::BloqueiaConsulta() {
    // The general lock comes first because it covers the exit button too, which the next line
    // opens again.
    HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    Novo1->Visible = false;
    Grava1->Visible = false;
    B_GerarParcelas->SetVisible(false);
    rgOrigem->SetReadOnly(true);
    // Q_InstrucaoAfterScroll sets these buttons again on each move between rows. It tests
    // SomenteConsulta for that reason; without that test the first scroll would undo this lock.
    b_mod_Instrucao->SetEnabled(false);
    b_del_instrucao->SetEnabled(false);
    Adiciona2->Enabled = false;
    Exclui2->Enabled = false;
}

// The lock is set in the destructor, so it comes after everything else in the guarded scope,
// including code that enables controls, and also when that scope is left by an exception. Nothing
// may escape from here: an exception thrown during unwinding would end the program.
TF_Titulo_Receber_Novo_Detalhe::TTravaConsulta::~TTravaConsulta() {
    if (!d.SomenteConsulta()) return;
    try {
        d.BloqueiaConsulta();
    } catch (...) {
        // a lock that cannot be set leaves the controls as they are; the show's own error goes on
    }
}

// Both queries are read again for the current title. Q_Instrucao gets its key in
// Q_InstrucaoBeforeOpen, so a bare reopen is enough; Q_Observacao has no such handler and needs
// its parameter set here, between the close and the open.
void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoesObservacoes() {
    Reabre(*Q_Instrucao);
    Q_Observacao->Close();
    Q_Observacao->ParamByName("SEQUENCIAL").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    Q_Observacao->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    Q_Comentario->Close();
    Q_Comentario->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    Q_Comentario->Open();
}

// ---- Instructions ----

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeOpen(TDataSet*) {
    // Taking the key on each open means that whoever reopens the query gets the instructions of
    // the title that is current at that moment.
    Q_Instrucao->ParamByName("SEQUENCIAL").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
}

// The scroll handler is called directly so that the buttons are right even when the query returns
// no rows. In the display format NN stands for minutes, since MM is the month.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterOpen(TDataSet* d) {
    Q_InstrucaoAfterScroll(d);
    if (auto* f = dynamic_cast<TDateTimeField*>(d->FindField("DATA"))) f->DisplayFormat = "DD/MM/YYYY HH:NN";
}

// Decides which instruction buttons are open for the current row. Deleting needs a row that is in
// no remittance and has no return. Modifying needs a row too, and is closed only for an approved
// instruction where approval is in use.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll(TDataSet*) {
    TDataSet& q = *Q_Instrucao;
    const bool consulta = SomenteConsulta();
    const bool vazia = q.IsEmpty();
    const bool exclui = !vazia && q.FieldByName("SEQUENCIAL_RETORNO")->IsNull() &&
                        q.FieldByName("NUMERO_REMESSA")->IsNull() && !consulta;
    b_del_instrucao->SetEnabled(exclui);
    Exclui2->Enabled = exclui;
    // Example: with APROVACAO_PAGAMENTO at 1, NECESSITA_APROVACAO at 1 and SITUACAO_APROVACAO "A",
    // modifica becomes false. If either number is 0 or null, the situation is not looked at and
    // the row stays modifiable.
    bool modifica = !vazia;
    if (modifica && Numero(RetornaConfiguracao("APROVACAO_PAGAMENTO")) != 0 &&
        Numero(q.FieldByName("NECESSITA_APROVACAO")->AsVariant()) == 1)
        modifica = q.FieldByName("SITUACAO_APROVACAO")->AsString() != "A";
    b_mod_Instrucao->SetEnabled(modifica && !consulta);
}

// The server's time is read once and used for both dates, so DATA and DATA_CRIACAO start out
// equal. DATA_CRIACAO later decides the order in which instructions may be deleted, so it must not
// come from the clock of each workstation.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterInsert(TDataSet* d) {
    const TDateTime agora = RetornaDataHoraServidor();
    d->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->SetAsFloat(ProximoSequencial("vorna_fin.sq_instrucao_titulo"));
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    d->FieldByName("USUARIO")->SetAsInteger(RetornaCodigoUsuario());
    // USERNAME has no place in the insert statement; it is set only so that the grid shows the
    // user before the query is read again.
    d->FieldByName("USERNAME")->SetAsString(RetornaUsuarioBanco());
    d->FieldByName("DATA")->SetAsDateTime(agora);
    d->FieldByName("DATA_CRIACAO")->SetAsDateTime(agora);
}

// The checks run before the row enters the cache. Each refusal shows its message and calls Abort,
// a silent exception that stops the post and leaves the row in edit or insert, so the user can
// correct it. The empty code is tested first because the lookup below needs it.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost(TDataSet* d) {
    if (d->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->IsNull()) {
        MessageDlg("É necessário informar uma instrução de cobrança! Por Favor verifique! .", mtError, {mbOK});
        if (F_Instrucao && F_Instrucao->DBEdit1->CanFocus()) F_Instrucao->DBEdit1->SetFocus();
        Abort();
    }
    TQuery c;
    c.SetDatabaseName("Data_Base");
    c.SQL.SetText("SELECT CAMPO_MODIFICACAO, DESCRICAO,\r\n"
                  "       VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO\r\n"
                  "  FROM VORNA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo");
    c.ParamByName("codigo").SetAsVariant(d->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsVariant());
    c.Open();
    // A permission of null is read as 0 and refused in the same way.
    if (!c.IsEmpty() && Numero(c.FieldByName("PERMISSAO_USUARIO")->AsVariant()) == 0) {
        MessageDlg(MensagemPermissaoInstrucao(c.FieldByName("DESCRICAO")->AsString()), mtInformation, {mbOK});
        Abort();
    }
    // Instructions whose CAMPO_MODIFICACAO is "I" are turned away here, even for a user who has
    // permission on them.
    if (!c.IsEmpty() && c.FieldByName("CAMPO_MODIFICACAO")->AsString() == "I") {
        Application.MessageBox("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir "
                               "do programa específico para inclusão de instruções -> \"Cadastro de Instruções\"",
                               ".:: Atenção ::.", MB_ICONINFORMATION);
        Abort();
    }
    // The grid shows OBSERVACAO_MOSTRAR, which the database fills only on a read. Copying the text
    // keeps the displayed column in step with the edit; the column is in neither the insert nor
    // the update statement.
    d->FieldByName("OBSERVACAO_MOSTRAR")->SetAsVariant(d->FieldByName("OBSERVACAO")->AsVariant());
    if (!d->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        MessageDlg(kRefusaDevolucao, mtError, {mbOK});
        Abort();
    }
    // Whether the complement is required is read from the dialog and not from the table: it is
    // required exactly while DBEdit4 can take the focus. A change to when the dialog enables that
    // control also changes this rule.
    if (F_Instrucao && F_Instrucao->DBEdit4->CanFocus() && d->FieldByName("COMPLEMENTO")->IsNull()) {
        MessageDlg("É necessário preencher o complemento para esta instrução! Por Favor verifique! .", mtError, {mbOK});
        Abort();
    }
}

// A posted instruction shows the currency symbols as the title's currency asks.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterPost(TDataSet*) { ExibeCifrasMoedaNacional(); }

// Instructions that update the title must be undone in reverse order of creation. Example: two
// were created at 10:00 and 10:05. Deleting the first finds 10:05 as the latest, which differs
// from 10:00, and is refused; once the second is gone the latest is 10:00 and the delete goes on.
// Instructions without ATUALIZA_TITULO = 1 are neither held back nor counted.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete(TDataSet* d) {
    const Variant codigo = d->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsVariant();
    if (Numero(RetornaValorCampo("VORNA_FIN.INSTRUCAO_COBRANCA", "ATUALIZA_TITULO", "CODIGO_INSTRUCAO_COBRANCA", "", codigo)) == 1) {
        // The latest date comes from the database and not from the cached rows, so instructions
        // added by other users since the list was opened count as well.
        const Variant ultima = Valor(
            "SELECT MAX(IT.DATA_CRIACAO) FROM VORNA_FIN.INSTRUCAO_TITULO IT\r\n"
            "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\r\n"
            " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :chave AND IC.ATUALIZA_TITULO = 1",
            {{"chave", d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant()}});
        if (!ultima.IsNull() && ultima.AsDouble() != d->FieldByName("DATA_CRIACAO")->AsFloat()) {
            MessageDlg("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem "
                       "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a "
                       "ser excluída.",
                       mtError, {mbOK});
            Abort();
        }
    }
    if (!d->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        MessageDlg(kRefusaDevolucao, mtError, {mbOK});
        Abort();
    }
}

// A title being edited or inserted is saved first when it has unsaved changes (not while the
// assistant creates it), then put back into edit mode.
void TF_Titulo_Receber_Novo_Detalhe::GravaTituloPendente() {
    // Edita acts only if Grava left the title in browse. When nothing was saved, the title is
    // still in edit or insert and stays so, with the values typed.
    TDataSet& t = Titulo();
    if (!EmEdicao(t)) return;
    if (!TituloDevolucao() && RegistroAlterado(MainTable)) Grava();
    Edita(t);
}

// Writes computed values into the title without making an untouched title look changed. The
// callback gets the dataset and must only assign fields, because the state of the row is handled
// here.
void TF_Titulo_Receber_Novo_Detalhe::EscreveDerivado(const std::function<void(TDataSet&)>& escreve) {
    TDataSet& t = Titulo();
    TF_Titulo_Receber_Novo* lista = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner());
    if (!lista) lista = F_Titulo_Receber_Novo;
    const bool daLista = lista && &t == lista->Q_Titulo_Receber;
    // On the list's row, in edit but with nothing altered or pending, the values go through
    // EscreveLinhaArmazenada, which leaves no pending change; the row is then put back into edit.
    // In the other cases they are written straight into the row and travel with the user's own
    // changes at the next save.
    if (daLista && t.State() == dsEdit && !t.UpdatesPending() && !RegistroAlterado(lista->Q_Titulo_Receber)) {
        EscreveLinhaArmazenada(*lista, escreve);
        t.Edit();
    } else {
        escreve(t);
    }
}

// Local company and discount can be edited only while the title has no instruction for field "L"
// or "T" respectively. This runs after an instruction is added or deleted, because either can
// change the answer.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTravasInstrucao() {
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo("L"));
    HabilitaDesconto(!PossuiInstrucaoCampo("T"));
    Edita(Titulo());
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick(TObject*) {
    // The title is saved before the dialog opens, because the reload after the commit overwrites
    // the cached row with the stored one.
    GravaTituloPendente();
    // The callback is set before each use of the dialog, so that whatever it commits is followed
    // by the reload of the title's row.
    F_Instrucao->OnCommit = RecarregaLinhaTituloReceber;
    F_Instrucao->NovoRegistro(*Q_Instrucao);
    // Read after the dialog, so that it sees the updated value from the reloaded row. Zero, and
    // also null, marks the title as fully abated.
    if (Numero(Titulo().FieldByName("VALOR_ATUALIZADO")->AsVariant()) == 0) gerou_abatimento_integral = 1;
    AtualizaTravasInstrucao();
}

// Unlike the add and the delete, this saves any title in edit or insert, without asking whether it
// was altered. The locks are not worked out again, since the modify statement stores only
// OBSERVACAO and not the instruction's code.
void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick(TObject*) {
    TDataSet& t = Titulo();
    if (EmEdicao(t)) {
        Grava();
        Edita(t);
    }
    F_Instrucao->OnCommit = RecarregaLinhaTituloReceber;
    F_Instrucao->AlteraRegistro(*Q_Instrucao);
    Edita(t);
}

// Two permissions are needed: the employee's general one, found by login, and the one for this
// particular instruction code. A user with no employee row gets a null, which counts as 0 and is
// refused. Both are tested before the title is saved, so a refused delete changes nothing.
void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick(TObject*) {
    const std::string usuario = RetornaUsuarioBanco();
    const Variant permite =
        RetornaValorCampo("VORNA_RH.FUNCIONARIO", "PERMITE_EXCLUIR_INSTRUCOES", "USERNAME", "", Variant(Trim(usuario)));
    if (Numero(permite) == 0) {
        MessageDlg("Usuário não possui permissão para excluir a Instrução !", mtInformation, {mbOK});
        Abort();
    }
    const Variant permissao = Valor("SELECT VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:codigo) FROM DUAL",
                                    {{"codigo", Q_Instrucao->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsVariant()}});
    if (Numero(permissao) == 0) {
        MessageDlg("Operação não permitida! Usuário: \"" + usuario +
                       "\", não tem permissão na instrução de cobrança.  Por favor, verifique!",
                   mtInformation, {mbOK});
        Abort();
    }
    // The reload after the delete copies the stored title over the cached row: what the user
    // typed is saved first, or it would be lost.
    GravaTituloPendente();
    F_Instrucao->OnCommit = RecarregaLinhaTituloReceber;
    F_Instrucao->ExcluiRegistro(*Q_Instrucao);
    AtualizaTravasInstrucao();
}

// The menu goes through the button, so it obeys the button's enabled state and runs the same
// handler.
void TF_Titulo_Receber_Novo_Detalhe::Adiciona2Click(TObject*) {
    if (b_add_instrucao->Enabled()) b_add_instrucao->Click();
}

void TF_Titulo_Receber_Novo_Detalhe::Exclui2Click(TObject*) {
    if (b_del_instrucao->Enabled()) b_del_instrucao->Click();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblCick(TObject*) {
    // Active is tested before the field is read; an instruction with no observation opens nothing.
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty() || Q_Instrucao->FieldByName("OBSERVACAO")->AsString().empty())
        return;
    // The viewer has no owner; the unique_ptr destroys it once ShowModal has returned.
    auto viewer = std::make_unique<TF_Titulo_Receber_Novo_Observacao_Instrucao>(nullptr, DS_Instrucao);
    F_Titulo_Receber_Novo_Observacao_Instrucao = viewer.get();
    viewer->DBMemo1->SetReadOnly(true);
    viewer->ShowModal();
}

// ---- Observations ----

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterOpen(TDataSet* d) {
    // The format keeps two decimals and at least one digit before them, so zero shows as 0.00 and
    // not as an empty cell.
    if (auto* f = dynamic_cast<TNumericField*>(d->FindField("VALOR"))) f->DisplayFormat = "##,###,##0.00";
}

// Fills both keys when the line is created, as the user only types into the four visible columns.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert(TDataSet* d) {
    d->FieldByName("ID_TITULO_RECEBER_OBSERVACAO")->SetAsFloat(ProximoSequencial("vorna_fin.sq_titulo_receber_observacao"));
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
}

// A line needs both its day and its value.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost(TDataSet* d) {
    // B_GravaClick depends on this: it posts a blank line when the grid is empty, and the delete
    // here takes that line out again before the updates are applied.
    if (d->FieldByName("DIA")->IsNull() || d->FieldByName("VALOR")->IsNull()) d->Delete();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick(TObject*) {
    TDataSet& t = Titulo();
    // A title still being inserted is saved before its first line is added, so that the line
    // refers to a title that is stored. Edita then opens the title again, as the user may go on
    // changing it.
    if (t.State() == dsInsert && !TituloDevolucao()) {
        Grava();
        Edita(t);
    }
    Q_Observacao->Insert();
    if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick(TObject*) {
    Q_Observacao->Edit();
    if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick(TObject*) {
    // A delete is sent to the database at once and does not wait for the title's save.
    // ApplyUpdates sends the whole cache, so lines added or changed before it go along. For a
    // TituloDevolucao title the cache is left uncommitted here, as in B_GravaClick.
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    if (!TituloDevolucao()) Q_Observacao->CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(TObject*) {
    // A data-bound edit passes its text to the field when it loses the focus. Taking the focus
    // away and giving it back makes the value being typed part of this save.
    if (auto* ativo = dynamic_cast<TWinControl*>(ActiveControl()); ativo && ativo->InheritsFrom("TDBEdit")) {
        SetActiveControl(nullptr);
        if (ativo->CanFocus()) ativo->SetFocus();
    }
    TQuery& obs = *Q_Observacao;
    if (obs.Active()) {
        // The current line is forced into edit or insert so that Post really runs, and with it
        // Q_ObservacaoAfterPost. Traced with an empty grid: Insert creates a line, Post stores it
        // in the cache, DIA is null, and the line is deleted, so no empty observation is kept.
        if (!EmEdicao(obs)) {
            if (obs.IsEmpty()) obs.Insert();
            else obs.Edit();
        }
        obs.Post();
        obs.ApplyUpdates();
    }
    // The observation lines were applied above in both cases. For a TituloDevolucao title the
    // title itself is applied too and the form closes, with no cache committed here. Otherwise the
    // lines' cache is cleared and the inherited handler saves the title.
    if (TituloDevolucao()) {
        MainTable->ApplyUpdates();
        Close();
    } else {
        if (obs.Active()) obs.CommitUpdates();
        // The class name in the call is needed: it picks the base handler, where a plain call
        // would enter this one again.
        TF_DetailGrid2::B_GravaClick(B_Grava);
    }
    // A save can change what these controls depend on, so the locks and the discount date are
    // worked out again from the title as it now stands.
    HabilitaDesconto(!PossuiInstrucaoCampo("T"));
    AtualizaDataDesconto();
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo("L"));
}

// ---- Comments ----

void TF_Titulo_Receber_Novo_Detalhe::Q_ComentarioAfterInsert(TDataSet* d) {
    d->FieldByName("ID_COMENTARIO_TITULO_RECEBER")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
    // Takes the local clock, whereas instructions take the server's time.
    d->FieldByName("DATA_OCORRENCIA")->SetAsDateTime(Now());
    // Here USUARIO holds the login and not the numeric code used by instructions. The author
    // checks for changing and deleting compare against this text.
    d->FieldByName("USUARIO")->SetAsString(RetornaUsuarioBanco());
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick(TObject*) {
    if (F_Acompanhamento) F_Acompanhamento->NovoRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick(TObject*) {
    // The comparison is exact, so letter case and spaces count.
    if (Q_Comentario->FieldByName("USUARIO")->AsString() != RetornaUsuarioBanco()) {
        Application.MessageBox("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!",
                               "Mensagem do Sistema", MB_ICONINFORMATION);
        return;
    }
    if (F_Acompanhamento) F_Acompanhamento->AlteraRegistro(*Q_Comentario);
}

// The parameters are read again on each click, for the title's company, so a change to them takes
// effect without reopening the form. A company with no parameter row allows no deletion.
void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick(TObject*) {
    const std::string usuario = RetornaUsuarioBanco();
    QParametroVenda->Close();
    QParametroVenda->ParamByName("CODIGO_EMPRESA").SetAsVariant(Titulo().FieldByName("CODIGO_EMPRESA")->AsVariant());
    QParametroVenda->ParamByName("USUARIO").SetAsString(usuario);
    QParametroVenda->Open();
    bool permite = false;
    if (!QParametroVenda->IsEmpty()) {
        const bool proprio = Q_Comentario->FieldByName("USUARIO")->AsString() == usuario;
        const bool listado = QParametroVenda->FieldByName("USUARIO")->AsString() == usuario;
        // Two independent ways to a yes: the author, where users may delete their own comments, or
        // a listed user, where others may delete. Example: with BO_PERMITE_USUARIO_EXCLUIR at 0
        // and BO_PERMITE_OUTROS_EXCLUIR at 1, a listed user can delete any comment, including an
        // own one, while an author who is not listed is refused.
        permite = (Numero(QParametroVenda->FieldByName("BO_PERMITE_USUARIO_EXCLUIR")->AsVariant()) == 1 && proprio) ||
                  (Numero(QParametroVenda->FieldByName("BO_PERMITE_OUTROS_EXCLUIR")->AsVariant()) == 1 && listado);
    }
    if (!permite) {
        Application.MessageBox("Não foi possível excluir o comentário. Por favor, verifique os parametros de "
                               "\"Crédito e Cobrança\" nos Parâmetros de Vendas!",
                               "Mensagem do Sistema", MB_ICONINFORMATION);
        return;
    }
    if (F_Acompanhamento) F_Acompanhamento->ExcluiRegistro(*Q_Comentario, true, mrYes);
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick(TObject*) {
    // Goes through the modify handler, so the author check holds for the double click too.
    if (Q_Comentario->Active() && !Q_Comentario->IsEmpty()) b_Mod_ComentarioClick(b_Mod_Comentario);
}

// ---- The reload of the list's title row ----

void EscreveLinhaArmazenada(TF_Titulo_Receber_Novo& lista, const std::function<void(TDataSet&)>& escreve) {
    // Puts values into the list's current row as if they had just been read, leaving the stored
    // title untouched. The row is edited, applied through a replacement statement and committed,
    // so it ends with no pending change. Unsaved input in the row would be committed in the cache
    // without being stored, which is why callers save it first or check that there is none.
    TQuery& t = *lista.Q_Titulo_Receber;
    TUpdateSQL& atualizacao = *lista.Upd_Titulo_Receber;
    // The list's record rules (checks, due-date move) do not run on the row, and its modify
    // statement writes nothing to the title.
    struct TRestaura {
        TUpdateSQL& atualizacao;
        TDataSet& t;
        std::string modifica;
        TDataSetNotifyEvent antes, depois;
        // The restore runs on every way out, also when the callback or ApplyUpdates throws.
        // Otherwise the list would go on without its rules, and its later saves would not reach
        // the title.
        ~TRestaura() {
            atualizacao.ModifySQL.SetText(modifica);
            t.BeforePost = std::move(antes);
            t.AfterPost = std::move(depois);
        }
    } restaura{atualizacao, t, atualizacao.ModifySQL.Text(), std::move(t.BeforePost), std::move(t.AfterPost)};
    // The handlers were moved into the guard above, and a moved-from function has no guaranteed
    // state; setting them to nullptr makes sure that none runs.
    t.BeforePost = nullptr;
    t.AfterPost = nullptr;
    // List 43 is emptied first, since the replacement statement below adds the row (43, 1) to it
    // on each call.
    LimpaClausulaIn(43);
    if (!EmEdicao(t)) t.Edit();
    // ApplyUpdates needs some statement to run for a modified row. This one uses no field of the
    // row, so none of the values written by the callback is sent.
    atualizacao.ModifySQL.SetText("INSERT INTO vorna.clausula_in(chave, numero) VALUES (43,1)");
    escreve(t);
    t.ApplyUpdates();
    // Makes the new values the row's unmodified state, so a later save does not take them for
    // changes by the user.
    t.CommitUpdates();
}

// Called by the instruction dialog after a commit; the flag it passes is not used. It works on the
// global list and its current row, so the list must still stand on the title whose instruction was
// written.
void RecarregaLinhaTituloReceber(bool) {
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    if (!lista) return;
    TQuery& t = *lista->Q_Titulo_Receber;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kTituloArmazenado);
    q.ParamByName("CHAVE").SetAsVariant(t.FieldByName("CHAVE")->AsVariant());
    q.Open();
    // If the title is no longer in the table, the cached row keeps its old values.
    if (!q.IsEmpty()) {
        EscreveLinhaArmazenada(*lista, [&q](TDataSet& linha) {
            // Fields are matched by name: a column that the list does not have is skipped, and so
            // are calculated and read-only fields, which cannot take an assigned value.
            for (int i = 0; i < q.FieldCount(); ++i) {
                const TField* origem = q.Fields().Fields(i);
                TField* destino = linha.FindField(origem->FieldName());
                if (destino && !destino->Calculated() && !destino->ReadOnly) destino->SetAsVariant(origem->AsVariant());
            }
        });
    }
    // Applying the row took it out of edit mode; it is opened again so that the user can go on
    // typing in the detail.
    Edita(t);
}

}  // namespace vorna
