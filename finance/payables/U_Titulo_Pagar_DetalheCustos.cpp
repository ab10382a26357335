// The detail's share of the title's cost distribution: the cached cost rows and their totals, the
// add, change and delete buttons with the user's rights over them, the rules a row meets when it
// is posted, the check that the rows add up to the title's value, and the rows regenerated from
// the title's incoming invoice or added from a distribution table.
#include <string>

#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"

namespace vorna {

namespace {

using receber_detalhe::Numero;

// The joins decide what the grid can show: a cost row needs its commitment to exist, while a row
// without cost object or history still appears with those descriptions empty. The CASE keeps a
// missing cost object null, where plain concatenation would give "() ".
constexpr const char* kSqlCustos =
    "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\r\n"
    "       C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\r\n"
    "       CASE WHEN O.CODIGO_OBJETO_CUSTO IS NOT NULL\r\n"
    "            THEN '(' || TRIM(O.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\r\n"
    "       '(' || TRIM(E.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\r\n"
    "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\r\n"
    "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR C\r\n"
    "  JOIN VORNA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\r\n"
    "  LEFT JOIN VORNA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\r\n"
    "  LEFT JOIN VORNA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\r\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    " ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR";

// The row's own columns; the descriptions are the query's.
constexpr const char* kColunasCusto[] = {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "VALOR",
                                         "ID_CUSTO_TITULO_PAGAR",   "OBSERVACAO",          "ID_HISTORICO"};

// Insert and update of the row's columns (an empty value stored as 0), delete by the old key.
void PreparaAtualizacaoCusto(TUpdateSQL& upd) {
    // One pass over kColunasCusto builds the three lists together, so a column added there reaches
    // both the insert and the update. ORIGEM is read by kSqlCustos but is not in the list, so
    // neither statement writes it.
    std::string nomes, valores, atribuicoes;
    for (const std::string nome : kColunasCusto) {
        const std::string valor = nome == "VALOR" ? "NVL(:VALOR, 0)" : ":" + nome;
        nomes += (nomes.empty() ? "" : ", ") + nome;
        valores += (valores.empty() ? "" : ", ") + valor;
        // The key is left out of the SET list because the update finds its row by it.
        if (nome != "ID_CUSTO_TITULO_PAGAR") atribuicoes += (atribuicoes.empty() ? "" : ",\r\n       ") + nome + " = " + valor;
    }
    // The text ends at the colon so that each statement appends its own parameter name: the update
    // takes the current key, the delete the OLD_ one, which carries the value the row had when it
    // was read.
    const std::string porChave = "\r\n WHERE ID_CUSTO_TITULO_PAGAR = :";
    upd.InsertSQL.SetText("INSERT INTO VORNA_FIN.CUSTO_TITULO_PAGAR\r\n  (" + nomes + ")\r\nVALUES\r\n  (" + valores + ")");
    upd.ModifySQL.SetText("UPDATE VORNA_FIN.CUSTO_TITULO_PAGAR\r\n   SET " + atribuicoes + porChave + "ID_CUSTO_TITULO_PAGAR");
    upd.DeleteSQL.SetText("DELETE FROM VORNA_FIN.CUSTO_TITULO_PAGAR" + porChave + "OLD_ID_CUSTO_TITULO_PAGAR");
}

// No row at all while the title has no stored cost rows.
constexpr const char* kSqlTotalCusto =
    "SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, MAX(T.VALOR) - SUM(C.VALOR) A_DISTRIBUIR\r\n"
    "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR C\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :Sequencial_Titulo_Pagar\r\n"
    " GROUP BY C.SEQUENCIAL_TITULO_PAGAR";

// VerificaPermissaoDistribuicao reads the two columns by position: first the general right over
// the distribution, then the right over approved titles. Changing their order here would swap the
// rights.
constexpr const char* kSqlFuncionario =
    "SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO FROM VORNA_RH.FUNCIONARIO WHERE USERNAME = USER";

constexpr const char* kSqlNotaEntrada =
    "SELECT /*PRG #1754*/ ORIGEM, DATA_ENTRADA FROM VORNA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA";

// The cost objects of the database user's employee.
#define VORNA_OBJETOS_DO_USUARIO                                                                    \
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM VORNA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\r\n"                \
    "    JOIN VORNA_RH.FUNCIONARIO FU ON FU.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO WHERE FU.USERNAME = USER"
// The user's active cost objects linked to the ledger account whose CONTA is the commitment.
#define VORNA_OBJETOS_DA_CONTA                                                                      \
    "SELECT COUNT(*) FROM VORNA_GER.OBJETO_CUSTO O\r\n"                                              \
    "  LEFT JOIN VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\r\n" \
    "  JOIN VORNA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\r\n"  \
    " WHERE O.ATIVO = 1 AND CC.CONTA = :E AND O.CODIGO_OBJETO_CUSTO IN (" VORNA_OBJETOS_DO_USUARIO ")"

// With plano_contas_unificado at 0 the commitment is checked through EMPENHO_CONTA, per company;
// otherwise the ledger account statements are used. All of these return a COUNT, so a result of 0
// means the rule is broken.
constexpr const char* kEmpenhoDoUsuario =
    "SELECT COUNT(*) FROM VORNA_GER.EMPENHO_CONTA EC\r\n"
    " WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :C AND EC.CODIGO_OBJETO_CUSTO IN (" VORNA_OBJETOS_DO_USUARIO ")";
// Names :E but not :C. Callers still pass the company, and Prepara leaves it out.
constexpr const char* kContaDoUsuario = VORNA_OBJETOS_DA_CONTA;
constexpr const char* kObjetoDoUsuario =
    "SELECT COUNT(*) FROM VORNA_GER.EMPENHO_CONTA EC\r\n"
    " WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :C AND EC.CODIGO_OBJETO_CUSTO = :O\r\n"
    "   AND EC.CODIGO_OBJETO_CUSTO IN (" VORNA_OBJETOS_DO_USUARIO ")";
// The extra condition can be appended as plain text because the shared statement ends inside its
// WHERE clause.
constexpr const char* kObjetoDaContaDoUsuario = VORNA_OBJETOS_DA_CONTA " AND O.CODIGO_OBJETO_CUSTO = :O";
// Unlike the statements above, this one ignores the user: it asks whether commitment and cost
// object belong together in the company, and whether the commitment is active and financial.
constexpr const char* kEmpenhoDoObjeto =
    "SELECT COUNT(*) FROM VORNA_GER.EMPENHO_CONTA EC\r\n"
    "  JOIN VORNA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\r\n"
    " WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :C AND EC.CODIGO_OBJETO_CUSTO = :O\r\n"
    "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
// The unified chart's counterpart of kEmpenhoDoObjeto. It has no company and no active flag, just
// the link between account and cost object.
constexpr const char* kContaDoObjeto =
    "SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "  JOIN VORNA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\r\n"
    " WHERE CC.CONTA = :E AND CO.CODIGO_OBJETO_CUSTO = :O";
constexpr const char* kGrupoDespesa =
    "SELECT COUNT(*) FROM VORNA_GER.EMPENHO E\r\n"
    "  JOIN VORNA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
    " WHERE E.CODIGO_EMPENHO = :E AND G.TIPO IN ('D', 'I')";
// Looks the account up by CODIGO_CONTA_CONTABIL, not by CONTA as the other account statements do,
// so :CONTA must receive the internal code.
constexpr const char* kObjetoAtivoDaConta =
    "SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "  JOIN VORNA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\r\n"
    " WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA AND CO.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1";
// A commitment the financial module may post to: active, financial, an expense group, its ledger
// account of the company (or of the company it is a branch of) and without child accounts.
constexpr const char* kContaVisivel =
    "SELECT COUNT(*) FROM VORNA_GER.EMPENHO E\r\n"
    "  JOIN VORNA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
    "  JOIN VORNA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO\r\n"
    " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\r\n"
    "   AND (CC.CODIGO_EMPRESA = :C\r\n"
    "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORNA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :C))\r\n"
    "   AND VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";
#undef VORNA_OBJETOS_DO_USUARIO
#undef VORNA_OBJETOS_DA_CONTA

// TRUNC drops the time of day, so the term comes out in whole days: issued on the 10th at 15:00
// and due on the 20th at 00:00 gives 10, not 9.375.
constexpr const char* kPrazoEmpresa =
    "SELECT /*PRG #4044*/ NVL(P.DIAS_MINIMO_VENCIMENTO, 0), TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO)\r\n"
    "  FROM VORNA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL";
// MIN over no rows still returns one row holding null, so the reader has to test the field for
// null and not just for the end of the data.
constexpr const char* kPrazoEmpenho =
    "SELECT /*PRG #4044*/ MIN(PE.DIAS_MINIMO_VENCIMENTO)\r\n"
    "  FROM VORNA_FIN.PARAMETROS P\r\n"
    "  JOIN VORNA_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO\r\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PE.CODIGO_EMPENHO = :E";

// An aggregate without GROUP BY returns exactly one row, and NVL turns "no cost rows" into 0, so
// Verifica_Rateio can read the first field without testing for an empty result.
constexpr const char* kSomaCustos =
    "SELECT NVL(SUM(VALOR), 0) FROM VORNA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// The block commits by itself, so the generated rows are permanent once it has run, and cancelling
// the screen does not undo them. They bypass the cached dataset, which must be reopened to show
// them.
constexpr const char* kBlocoNotaEntrada =
    "BEGIN\r\n"
    "  VORNA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:P_SEQUENCIAL_NOTA_ENTRADA, :P_SEQUENCIAL_TITULO_PAGAR,\r\n"
    "                                                           :P_DATA_VENCIMENTO);\r\n"
    "  COMMIT;\r\n"
    "END;";
// Takes just the two keys, so the title must already be stored when the block runs. It commits
// like the invoice block.
constexpr const char* kBlocoTabelaRateio =
    "BEGIN\r\n"
    "  VORNA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:p_id_tabela_rateio, :p_sequencial_titulo_pagar);\r\n"
    "  COMMIT;\r\n"
    "END;";

constexpr const char* kTabelasRateio =
    "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM VORNA_GER.TABELA_RATEIO";

// Two decimals fix the precision at which Verifica_Rateio compares the two totals.
constexpr const char* kFormatoRateio = "##,###,###,##0.00";

// A query on "Data_Base" with its parameters bound; the caller opens or runs it.
struct TParametro {
    const char* nome;
    Variant valor;
};
// A value whose name the statement lacks is skipped silently. That is what lets one list of E, C
// and O serve several statements, but it also means that a misspelt parameter name raises no error
// here.
void Prepara(TQuery& q, const std::string& sql, std::initializer_list<TParametro> parametros) {
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    // The rules' statements share one set of values; each takes those it names.
    for (const TParametro& p : parametros)
        if (TParam* param = q.Params().FindParam(p.nome)) param->SetAsVariant(p.valor);
}

// Returns the first column of the first row, or 0 when there is no row, so a missing result counts
// as a failed rule.
double Conta(const std::string& sql, std::initializer_list<TParametro> parametros) {
    TQuery q(nullptr);
    Prepara(q, sql, parametros);
    q.Open();
    return q.Eof() ? 0 : Numero(q.Fields()[0]->AsVariant());
}

void Executa(const std::string& bloco, std::initializer_list<TParametro> parametros) {
    TQuery q(nullptr);
    Prepara(q, bloco, parametros);
    q.ExecSQL();
}

// Abort raises the silent exception, so the caller does not continue. From BeforePost or
// BeforeDelete this also cancels the post or delete itself; from a button it skips the rest of the
// click.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo) {
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

// Null and blank both become 0, because an SQL comparison with null is never true and the rules
// need a value to compare. BeforePost then recognises "no cost object" by testing for 0.
Variant NuloComoZero(TField* f) { return f->IsNull() || Trim(f->AsString()).empty() ? Variant(0) : f->AsVariant(); }

// Compares as text, so the same test works for amounts and codes, and null against an empty text
// counts as unchanged.
bool MudouCampo(TField* f) { return VarToStr(f->OldValue()) != VarToStr(f->AsVariant()); }

// Indexed by the action number the buttons pass: 0 add, 1 change, 2 delete. The word completes the
// refusal message, so the order must match the calls.
constexpr const char* kAcoes[] = {"adicionar", "alterar", "excluir"};

constexpr const char* kRecusaNotaEntrada =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

}  // namespace

// Builds the two queries and their data sources with this form as owner and ties their events.
// Nothing is opened here; AbreCustos does that once the title's key is known.
void TF_Titulo_Pagar_Detalhe::CriaCustos() {
    Q_Custo_Titulo_Pagar = CreateComponent<TQuery>(this, "Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar->SetDatabaseName("Data_Base");
    Q_Custo_Titulo_Pagar->SQL.SetText(kSqlCustos);
    Upd_Custo_Titulo_Pagar = CreateComponent<TUpdateSQL>(this, "Upd_Custo_Titulo_Pagar");
    PreparaAtualizacaoCusto(*Upd_Custo_Titulo_Pagar);
    // Posted rows stay in the cache until they are applied through the update object.
    // Q_Total_Custo reads the database, so its totals leave out rows that are still just cached.
    Q_Custo_Titulo_Pagar->SetCachedUpdates(true);
    Q_Custo_Titulo_Pagar->SetUpdateObject(Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar->AfterOpen = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterOpen(d); };
    Q_Custo_Titulo_Pagar->AfterInsert = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    // All the posting rules hang on this event, so they run whichever way a row is posted: from
    // the dialog, the grid or code.
    Q_Custo_Titulo_Pagar->BeforePost = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar->AfterPost = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterPost(d); };
    Q_Custo_Titulo_Pagar->BeforeDelete = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterScroll(d); };
    DS_Custo_Titulo_Pagar = CreateComponent<TDataSource>(this, "DS_Custo_Titulo_Pagar");
    DS_Custo_Titulo_Pagar->SetDataSet(Q_Custo_Titulo_Pagar);
    Q_Total_Custo = CreateComponent<TQuery>(this, "Q_Total_Custo");
    Q_Total_Custo->SetDatabaseName("Data_Base");
    Q_Total_Custo->SQL.SetText(kSqlTotalCusto);
    Q_Total_Custo->AfterOpen = [this](TDataSet* d) { Q_Total_CustoAfterOpen(d); };
    DS_Total_Custo = CreateComponent<TDataSource>(this, "DS_Total_Custo");
    DS_Total_Custo->SetDataSet(Q_Total_Custo);
}

// When the cost dialog is destroyed the pointer must be cleared; the "if (custo_)" tests further
// down rely on null meaning that there is no dialog.
void TF_Titulo_Pagar_Detalhe::Notification(TComponent* component, TOperation operation) {
    TF_DetailGrid2::Notification(component, operation);
    if (operation == TOperation::opRemove && component == custo_) custo_ = nullptr;
    if (operation == TOperation::opRemove) EsqueceDialogoOcorrencias(component);
}

void TF_Titulo_Pagar_Detalhe::LigaCustos() {
    b_adiciona->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };
    // A double click calls the handler directly and not through the button, so it arrives even
    // when b_modifica is disabled.
    DBGrid2->OnDblClick = [this](TObject* s) { b_modificaClick(s); };
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    Edit2->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        if (key != VK_F3) return;
        // Zeroing the key marks F3 as handled, so the edit does not process it as well.
        key = 0;
        SpeedButton4->Click();
    };
}

// The key can change only while the query is closed. Reopening also discards cached rows that were
// not applied, so anything worth keeping must be stored before this is called.
void TF_Titulo_Pagar_Detalhe::AbreCustos() {
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Custo_Titulo_Pagar->Open();
    AbreTotalCusto();
}

// Reopening fires Q_Total_CustoAfterOpen, which points the "A Distribuir" texts at the right
// source again. The other methods therefore use this call both to refresh the figures and to
// refresh the display.
void TF_Titulo_Pagar_Detalhe::AbreTotalCusto() {
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("Sequencial_Titulo_Pagar")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Total_Custo->Open();
}

// ---------------------------------------------------------------- the buttons

bool TF_Titulo_Pagar_Detalhe::ValorTituloAlterado() const { return MudouCampo(MainTable->FieldByName("VALOR")); }

// It never returns false: it returns true or ends in Recusa. That is why the buttons call it first
// and ignore its result.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int acao) {
    const std::string palavra = kAcoes[acao];
    TQuery funcionario(nullptr);
    Prepara(funcionario, kSqlFuncionario, {});
    funcionario.Open();
    // A database user without an employee record is refused just like one whose flag is 0.
    if (funcionario.Eof() || Numero(funcionario.Fields()[0]->AsVariant()) == 0)
        Recusa("Usuário não possui permissão para " + palavra + " a Distribuição Financeira !", mtInformation);
    // The stricter rule applies only when the approval setting is 1; otherwise the general right
    // is enough.
    if (Numero(RetornaConfiguracao("APROVACAO_PAGAMENTO")) != 1) return true;
    const std::string situacao = MainTable->FieldByName("SITUACAO_APROVACAO")->AsString();
    // Approval state A or V asks for the second right as well, except on titles of origin P. For
    // example, state A, origin M and ALTERAR_DISTRIBUICAO 0 is refused, while the same title with
    // origin P passes.
    if ((situacao == "A" || situacao == "V") && MainTable->FieldByName("ORIGEM")->AsString() != "P" &&
        Numero(funcionario.Fields()[1]->AsVariant()) == 0)
        Recusa("Usuário não possui permissão para " + palavra +
                   " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
               mtInformation);
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(TObject*) {
    VerificaPermissaoDistribuicao(0);
    TQuery& t = *MainTable;
    if (t.State() == dsInsert || ValorTituloAlterado() || t.State() == dsEdit) {
        // The title goes to the database before the cost row is created, because the row carries
        // the title's key and AfterInsert proposes its value from stored totals.
        Gravar(t);
        if (Devolucao()) {
            // On this path the form inserts the row itself, which fires AfterInsert, so the dialog
            // opens with key and value already filled. On the other path the dialog receives the
            // dataset and does it through NovoRegistro.
            Q_Custo_Titulo_Pagar->Insert();
            custo_->ShowModal();
        } else {
            // Saving can leave the title in browse state, so it is put back into edit before the
            // dialog works on its costs.
            if (t.State() == dsBrowse) t.Edit();
            custo_->NovoRegistro(*Q_Custo_Titulo_Pagar);
        }
    }
    if (t.State() == dsBrowse) t.Edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(TObject*) {
    VerificaPermissaoDistribuicao(1);
    // Needed for the double click on the grid, which gets here without passing through the button.
    if (!b_modifica->Enabled()) return;
    TQuery& t = *MainTable;
    if (t.State() == dsInsert || ValorTituloAlterado()) {
        // A new title or a changed value is stored first, so the remainder the dialog shows is
        // measured against the new value and not the old one.
        Gravar(t);
        Q_Custo_Titulo_Pagar->Edit();
    }
    if (Devolucao()) {
        Q_Custo_Titulo_Pagar->Edit();
        custo_->ShowModal();
    } else {
        custo_->AlteraRegistro(*Q_Custo_Titulo_Pagar);
    }
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(TObject*) {
    VerificaPermissaoDistribuicao(2);
    // Both branches work on the same dataset, so BeforeDelete can still refuse the row. In that
    // case the abort also skips the warning below.
    if (Devolucao()) Q_Custo_Titulo_Pagar->Delete();
    else custo_->ExcluiRegistro(*Q_Custo_Titulo_Pagar);
    AbreTotalCusto();
    // In approval mode without the right to change the distribution, the warning is left out.
    if (aprovacao && !altera_distribuicao) return;
    const bool linhas = !Q_Total_Custo->IsEmpty();
    // Without stored rows nothing is distributed, so the whole value is missing. A title of
    // 1000.00 with rows of 600.00 warns about 400.00; with no rows it warns about 1000.00.
    const Currency falta = linhas ? Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsCurrency()
                                  : MainTable->FieldByName("VALOR")->AsCurrency();
    // A remainder of zero or less ends quietly, so this step does not report an excess.
    // Verifica_Rateio catches that, since it demands equality.
    if (linhas && falta <= Currency()) return;
    MessageDlg("Atenção! Faltam " + FormatCurr(MascaraMoeda(), falta) + " a serem distribuídos na apuração dos custos!!!",
               mtWarning, {mbOK});
}

// The display mask of the title's currency, money's usual one when it has none.
std::string TF_Titulo_Pagar_Detalhe::MascaraMoeda() const {
    const std::string mascara = Trim(MainTable->FieldByName("MASCARA")->AsString());
    return mascara.empty() ? "#,##0.00" : mascara;
}

// ---------------------------------------------------------------- the dataset's events

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterOpen(TDataSet* d) {
    receber_detalhe::Formata(d, {"VALOR"}, "##,###,##0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterScroll(TDataSet*) {
    // The total is looked up by the title's key, so the title must be open. Each move between cost
    // rows runs the query again.
    if (MainTable && MainTable->Active()) AbreTotalCusto();
}

// The "A Distribuir" texts show the rest of the stored rows, or the whole value without any.
void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(TDataSet* d) {
    const std::string mascara = MainTable ? MascaraMoeda() : "#,##0.00";
    receber_detalhe::Formata(d, {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}, mascara.c_str());
    const bool linhas = !d->IsEmpty();
    // The total query has no row when the title has no stored costs, and a text bound to it would
    // be blank. The text is then bound to VALOR of the list's title, provided the list exists.
    TDataSource* fonte = linhas || !Lista() ? DS_Total_Custo : Lista()->DS_TituloPagar;
    const char* campo = linhas || !Lista() ? "A_DISTRIBUIR" : "VALOR";
    txtADistribuir->SetDataSource(fonte);
    txtADistribuir->SetDataField(campo);
    // The dialog has its own copy of the text and follows the same source, so both places show the
    // same remainder.
    if (custo_) {
        custo_->DBText12->SetDataSource(fonte);
        custo_->DBText12->SetDataField(campo);
    }
}

// Fills a new row before the user sees it: a key from the sequence, the title's key and a proposed
// value.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(TDataSet* d) {
    d->FieldByName("ID_CUSTO_TITULO_PAGAR")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    // The totals may be out of date by now, so they are read again before the remainder is
    // proposed.
    AbreTotalCusto();
    // Proposes what is left: with 600.00 of 1000.00 stored, the new row starts at 400.00; the
    // first row starts at the full 1000.00. Once everything is distributed the proposal is 0.
    d->FieldByName("VALOR")->SetAsCurrency(Q_Total_Custo->IsEmpty() ? MainTable->FieldByName("VALOR")->AsCurrency()
                                                                    : Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsCurrency());
}

// Runs the rules in order, and the first one broken stops the post through Recusa. The steps that
// change the row, clearing the cost object and setting the history key, come after the user and
// commitment checks.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(TDataSet* d) {
    TQuery& t = *MainTable;
    // Chooses the set of statements: 0 checks commitments per company, any other value checks
    // ledger accounts.
    const int u = plano_contas_unificado;
    const Variant e = NuloComoZero(d->FieldByName("CODIGO_EMPENHO"));
    const Variant o = NuloComoZero(d->FieldByName("CODIGO_OBJETO_CUSTO"));
    const Variant c = t.FieldByName("CODIGO_EMPRESA")->AsVariant();
    const bool comObjeto = Numero(o) != 0;
    // Reads the account the dialog looked up last; the lookup for this row's own commitment comes
    // later, in VerificaContaContabilCusto. True when that account has more than one cost object.
    const bool variosObjetos = custo_ && custo_->Q_ContaContabil->Active() && !custo_->Q_ContaContabil->IsEmpty() &&
                               custo_->Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() > 1;
    // 1 to 3: the commitment and the cost object must be the user's and belong together.
    if (RetornaConfiguracao("calculo_faturamento").AsString() != "METODO_C") {
        // With u at 0 a count of zero is always refused. With the unified chart it is refused only
        // if the account has several cost objects; otherwise the row goes on to the later checks.
        if (Conta(u == 0 ? kEmpenhoDoUsuario : kContaDoUsuario, {{"E", e}, {"C", c}}) == 0) {
            if (u == 0) Recusa("Empenho Inexistente ou não permitido para o usuário!", mtWarning);
            if (variosObjetos) Recusa("Conta Contábil Inexistente ou não permitida para o usuário!", mtWarning);
        }
        if (comObjeto && Conta(u == 0 ? kObjetoDoUsuario : kObjetoDaContaDoUsuario, {{"E", e}, {"C", c}, {"O", o}}) == 0) {
            if (u == 1 && variosObjetos)
                Recusa("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique "
                       "no Plano de Contas Unificado, aba Objeto Custo!",
                       mtWarning);
            if (u == 0) Recusa("Objeto Custo Inexistente ou não permitido para o usuário!", mtWarning);
        }
    }
    // A row without cost object searches for object 0 here, because NuloComoZero has replaced the
    // null.
    if (Conta(u == 0 ? kEmpenhoDoObjeto : kContaDoObjeto, {{"E", e}, {"C", c}, {"O", o}}) == 0) {
        if (u == 0) Recusa("Empenho não cadastrado ou não permitido para o objeto de custo!", mtWarning);
        if (variosObjetos) Recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!", mtWarning);
    }
    // Outside METODO_C the same count under the same conditions has already been refused above, so
    // in practice this is the check that keeps the user's cost object rule in force for METODO_C.
    if (comObjeto && Conta(u == 0 ? kObjetoDoUsuario : kObjetoDaContaDoUsuario, {{"E", e}, {"C", c}, {"O", o}}) == 0 &&
        (u == 0 || (u == 1 && variosObjetos)))
        Recusa("Objeto Custo não cadastrado ou não permitido para o usuário!", mtWarning);
    // 4: only expense commitments.
    if (Conta(kGrupoDespesa, {{"E", e}}) == 0)
        Recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError);
    VerificaPrazoCusto(e);
    // Must come before the invoice lock below: it can clear the cost object, and the lock then
    // sees that as a change to the field.
    if (custo_ && custo_->plano_contas_unificado == 1) VerificaContaContabilCusto(*d, e, c);
    // On a locked invoice title a new row is refused, and so is a change of commitment or cost
    // object. Changing just the value or the note of an existing row gets past this test.
    if (BloqueioNotaEntrada() && (d->State() == dsInsert || MudouCampo(d->FieldByName("CODIGO_EMPENHO")) ||
                                  MudouCampo(d->FieldByName("CODIGO_OBJETO_CUSTO"))))
        Recusa(kRecusaNotaEntrada, mtError);
    TField* codigo = d->FieldByName("CODIGO_HISTORICO");
    // The user works with the history's code but the table stores its key, so the key is looked up
    // on each post. An empty code clears the key, so an old history does not stay behind.
    d->FieldByName("ID_HISTORICO")->SetAsVariant(
        codigo->IsNull() ? Variant::Null()
                         : RetornaValorCampo("VORNA_FIS.HISTORICO", "ID_HISTORICO", "Codigo_Historico", "", codigo->AsVariant()));
}

// The title's term in days against the company's minimum (none once settled) or the commitment's.
void TF_Titulo_Pagar_Detalhe::VerificaPrazoCusto(const Variant& empenho) {
    TQuery& t = *MainTable;
    TQuery empresa(nullptr);
    Prepara(empresa, kPrazoEmpresa,
            {{"VENCIMENTO", t.FieldByName("DATA_VENCIMENTO")->AsVariant()},
             {"EMISSAO", t.FieldByName("DATA_EMISSAO")->AsVariant()},
             {"CODIGO_EMPRESA_LOCAL", t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()}});
    empresa.Open();
    // A company without a parameter row gives a minimum of 0 and a term of 0.
    const double minimo = empresa.Eof() ? 0 : Numero(empresa.Fields()[0]->AsVariant());
    const double dias = empresa.Eof() ? 0 : Numero(empresa.Fields()[1]->AsVariant());
    double exigido = t.FieldByName("DATA_BAIXA")->IsNull() ? minimo : 0;
    TQuery doEmpenho(nullptr);
    Prepara(doEmpenho, kPrazoEmpenho, {{"CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA")->AsVariant()}, {"E", empenho}});
    doEmpenho.Open();
    // The commitment's minimum replaces the company's, even when it is smaller and even on a
    // settled title. With 30 for the company and 10 for the commitment, a term of 15 days passes;
    // without the commitment's own it is refused. A commitment minimum of 0 switches the check
    // off.
    if (!doEmpenho.Eof() && !doEmpenho.Fields()[0]->IsNull() && doEmpenho.Fields()[0]->AsFloat() >= 0)
        exigido = doEmpenho.Fields()[0]->AsFloat();
    if (exigido <= 0 || dias >= exigido) return;
    // A non-zero answer is a release that lets the short term through. It is asked for this
    // company, supplier, title number, user and due date, and only once the term has already
    // failed.
    if (VerificaLiberacaoVencimentoPagar(t.FieldByName("CODIGO_EMPRESA")->AsFloat(), t.FieldByName("CODIGO_FORNECEDOR")->AsFloat(),
                                         t.FieldByName("NUMERO_TITULO")->AsString(), UpperCase(Trim(RetornaUsuarioBanco())),
                                         t.FieldByName("DATA_VENCIMENTO")->AsDateTime()) != 0)
        return;
    // The cast drops the decimals that std::to_string would print for a double, such as 30.000000.
    Recusa("O prazo de vencimento deve ser maior que " + std::to_string(static_cast<long long>(exigido)) + " dias!",
           mtInformation);
}

// With the unified chart the row's ledger account decides its cost object and must be one the
// financial module posts to.
void TF_Titulo_Pagar_Detalhe::VerificaContaContabilCusto(TDataSet& d, const Variant& e, const Variant& c) {
    // Loads the dialog's account query for this row's commitment. The tests below read that query,
    // so this call has to come first.
    custo_->verifica_conta_contabil(e.IsNull() ? std::string() : e.AsString());
    TQuery& conta = *custo_->Q_ContaContabil;
    const bool temConta = !conta.IsEmpty();
    // An account with linked cost objects demands one of them, and an active one. A row without
    // cost object is looked up as 0, so it fails unless an object 0 is linked.
    if (temConta && conta.FieldByName("possui_objeto_custo")->AsFloat() >= 1 &&
        Conta(kObjetoAtivoDaConta, {{"CONTA", conta.FieldByName("codigo_conta_contabil")->AsVariant()},
                                    {"O", NuloComoZero(d.FieldByName("CODIGO_OBJETO_CUSTO"))}}) == 0)
        Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mtError);
    // An account without cost centre cannot carry a cost object, so the field is emptied without a
    // message and the row is stored without it.
    if (temConta && conta.FieldByName("possui_centro_custo")->AsFloat() == 0 && !d.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull())
        d.FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
    if (Numero(e) != 0 && Conta(kContaVisivel, {{"E", e}, {"C", c}}) == 0)
        Recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
               "Plano de Contas! ",
               mtError);
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(TDataSet*) {
    // Deleting is refused for the whole row on a locked invoice title, with none of the exceptions
    // BeforePost makes for single fields.
    if (BloqueioNotaEntrada()) Recusa(kRecusaNotaEntrada, mtError);
}

// The row just posted leaves the set non-empty, so the regeneration goes ahead only if the title's
// value has also changed since it was read.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(TDataSet*) { GeraCustoTituloPagar(); }

// ---------------------------------------------------------------- the incoming invoice

// An invoice title whose invoice was entered once the system kept the invoices' costs: its
// distribution is the invoice's and is changed there.
bool TF_Titulo_Pagar_Detalhe::BloqueioNotaEntrada() {
    TQuery& t = *MainTable;
    TField* nota = t.FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    // The origin must be M both on the title and, further down, on the invoice itself; either one
    // differing leaves the costs open to editing here.
    if (nota->IsNull() || t.FieldByName("ORIGEM")->AsString() != "M") return false;
    const double inicio = DataSistemaCustoNE();
    if (inicio == 0) return false;
    TQuery q(nullptr);
    Prepara(q, kSqlNotaEntrada, {{"SEQUENCIAL_NOTA_ENTRADA", nota->AsVariant()}});
    q.Open();
    if (q.Eof() || q.FieldByName("ORIGEM")->AsString() != "M" || q.FieldByName("DATA_ENTRADA")->IsNull()) return false;
    // The start date itself is included: with a start of 1 March, an invoice entered on 1 March is
    // locked and one entered on 28 February is not.
    return inicio <= q.FieldByName("DATA_ENTRADA")->AsDateTime();
}

// A missing or blank setting gives 0, which both callers take to mean that the feature is off.
double TF_Titulo_Pagar_Detalhe::DataSistemaCustoNE() {
    const Variant inicio = RetornaConfiguracao("Data_Sistema_Custo_NE");
    if (inicio.IsNull() || inicio.IsEmpty() || Trim(inicio.AsString()).empty()) return 0;
    return inicio.AsDateTime();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // A data-bound edit hands its text to the field when it loses focus, so the focus is moved
    // before the title's fields are read.
    if (DBEdit7->Focused() && DBEdit8->CanFocus()) DBEdit8->SetFocus();
    TQuery& t = *MainTable;
    if (t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) return;
    // Existing rows are kept while the title's value is unchanged. Regeneration is for a title
    // without costs or one whose value no longer matches what was distributed.
    if (!Q_Custo_Titulo_Pagar->IsEmpty() && !ValorTituloAlterado()) return;
    const double inicio = DataSistemaCustoNE();
    // Here the start date is compared with the title's issue date, whereas BloqueioNotaEntrada
    // compares it with the invoice's entry date. The two can give different answers for the same
    // title.
    if (inicio == 0 || inicio > t.FieldByName("DATA_EMISSAO")->AsDateTime()) return;
    if (Editando()) {
        // The generating block receives keys and the due date but no amount, so the new value has
        // to be in the database before it runs.
        Executa("UPDATE VORNA_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                {{"VALOR", t.FieldByName("VALOR")->AsVariant()},
                 {"SEQUENCIAL_TITULO_PAGAR", t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant()}});
        Gravar(t);
    }
    Executa(kBlocoNotaEntrada, {{"P_SEQUENCIAL_NOTA_ENTRADA", t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsVariant()},
                                {"P_SEQUENCIAL_TITULO_PAGAR", t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant()},
                                {"P_DATA_VENCIMENTO", Variant(DBDateEdit3->Text())}});
    AbreCustos();
}

// ---------------------------------------------------------------- the distribution table

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(TObject*) {
    const Variant escolha = PesquisaGlobal5().Open(kTabelasRateio, 1, 2, 0, pgWordSearch, "");
    // A search closed without a choice leaves the table chosen earlier, and its caption, as they
    // were.
    if (escolha.IsNull() || escolha.IsEmpty() || Trim(escolha.AsString()).empty()) return;
    Edit2->SetText(Trim(escolha.AsString()));
    const Variant descricao = RetornaValorCampo("VORNA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "", escolha);
    // This caption is also the name that SpeedButton5Click shows in its question.
    lblTabelaRateio->SetCaption(descricao.IsNull() ? "" : Trim(descricao.AsString()));
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(TObject*) {
    TQuery& t = *MainTable;
    // True when the title needs no saving: it is not new, its value is unchanged, and it is either
    // not being edited or already settled. A settled title in edit state is therefore saved only
    // if its value changed.
    const bool inalterado = t.State() != dsInsert && !ValorTituloAlterado() &&
                            (t.State() != dsEdit || !t.FieldByName("DATA_BAIXA")->IsNull());
    if (!inalterado) {
        // Saving comes before the table number is tested and before the question is asked, so
        // answering No still leaves the title saved.
        GravaTitulo();
        if (t.State() == dsBrowse) t.Edit();
    }
    if (Trim(Edit2->Text()).empty()) return;
    if (MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + lblTabelaRateio->Caption() + "?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // StrToFloat raises an exception on text that is not a number, so a mistyped table number
    // stops here before anything is added.
    Executa(kBlocoTabelaRateio, {{"p_id_tabela_rateio", Variant(StrToFloat(Trim(Edit2->Text())))},
                                 {"p_sequencial_titulo_pagar", t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant()}});
    // The block wrote the rows straight to the database, so both queries are reopened to show them
    // and the new remainder.
    AbreCustos();
}

// ---------------------------------------------------------------- the check on closing

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    TQuery& t = *MainTable;
    const Currency valor = t.FieldByName("VALOR")->AsCurrency();
    // A title of value zero has nothing to distribute and is not checked.
    if (!AtivaOuDesativa || valor == Currency()) return;
    const Variant obrigatorio = RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "OBRIGATORIO_RATEIO_CUSTO_PAGAR",
                                                  "SEQUENCIAL_ESPECIE_TITULO", "", t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant());
    // The title's kind decides: only kinds marked with 1 require a complete distribution.
    if (Numero(obrigatorio) != 1) return;
    if (aprovacao && !altera_distribuicao) return;
    // Adds up the stored rows, not those in the grid, so cached rows must have been applied before
    // this check.
    TQuery soma(nullptr);
    Prepara(soma, kSomaCustos, {{"SEQUENCIAL_TITULO_PAGAR", t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant()}});
    soma.Open();
    // Both totals are compared as formatted text, so differences below a cent do not count: three
    // rows of 333.3333 add up to 999.9999, which rounds to the same text as 1000.00.
    const std::string distribuido = FormatCurr(kFormatoRateio, soma.Fields()[0]->AsCurrency());
    const std::string doTitulo = FormatCurr(kFormatoRateio, valor);
    if (distribuido == doTitulo) return;
    // The instalment form may not exist. If it does, its number is reset before the refusal,
    // because nothing after Recusa would run.
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // Puts the title back into edit so the user can correct the value or the rows. The refusal
    // that follows aborts the caller, so whatever called this check does not continue.
    if (t.State() == dsBrowse) t.Edit();
    Recusa("O total do rateio custo ( " + distribuido + " ) não confere com o \r\nvalor do título ( " + doTitulo + " ) !",
           mtError);
}

}  // namespace vorna
