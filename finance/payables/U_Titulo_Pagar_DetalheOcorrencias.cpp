// The detail's share of the title's occurrences and of its cancelled settlements: the cached
// occurrence rows with their update statements, the rights that govern adding and deleting, the
// order in which title-changing occurrences are removed, and the re-reading of the title after
// each change, since the database may have changed the title for such an occurrence.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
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
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

using receber_detalhe::Numero;

// The aliases descricao_ocorrencia, observacao_mostrar and id_ocorrencia_logistica are read by
// name in the grid columns, the cell click and the delete button, so renaming one here breaks
// those readers. H.* also has to stay: the delete guard reads SEQUENCIAL_NOTA_ENTRADA and ORIGEM
// from it. The LEFT JOIN keeps occurrences that have no logistics row, with a null logistics id,
// while the inner join drops an occurrence whose type does not exist.
constexpr const char* kOcorrencias =
    "SELECT H.*, O.DESCRICAO descricao_ocorrencia, O.CAMPO_MODIFICACAO campo_modificacao,\r\n"
    "       SUBSTR(H.OBSERVACAO, 1, 250) observacao_mostrar, L.ID_OCORRENCIA_LOGISTICA id_ocorrencia_logistica\r\n"
    "  FROM VORNA_FIN.HISTORICO_OCORRENCIA H\r\n"
    "  JOIN VORNA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\r\n"
    "  LEFT JOIN VORNA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\r\n"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\r\n"
    " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR";

// Starts with a line break because it is glued straight onto the UPDATE and DELETE texts. The OLD_
// prefix makes the update object bind the key as it was before the edit, so the stored row is
// still found.
constexpr const char* kPorChave = "\r\n WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA";

// Gives the cached occurrence rows the statements that ApplyUpdates runs for them. The query is a
// join, so the columns taken from the type and logistics tables are left out here and just
// HISTORICO_OCORRENCIA is written.
void PreparaAtualizacaoOcorrencia(TUpdateSQL& upd) {
    upd.InsertSQL.SetText(
        "/*PRG #4044*/\r\n"
        "INSERT INTO VORNA_FIN.HISTORICO_OCORRENCIA\r\n"
        "  (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO,\r\n"
        "   OBSERVACAO, DATA_CRIACAO)\r\n"
        "VALUES\r\n"
        "  (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO,\r\n"
        "   :OBSERVACAO, :DATA_CRIACAO)");
    // DATA_CRIACAO is written by the insert but deliberately absent from this SET list: an edited
    // occurrence keeps its creation moment, and the delete guard depends on that moment to decide
    // which occurrence came last.
    upd.ModifySQL.SetText(std::string("/*PRG #4044*/\r\n"
                                      "UPDATE VORNA_FIN.HISTORICO_OCORRENCIA\r\n"
                                      "   SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\r\n"
                                      "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,\r\n"
                                      "       DATA = :DATA,\r\n"
                                      "       USUARIO = :USUARIO,\r\n"
                                      "       COMPLEMENTO = :COMPLEMENTO,\r\n"
                                      "       OBSERVACAO = :OBSERVACAO") +
                          kPorChave);
    upd.DeleteSQL.SetText(std::string("/*PRG #4044*/\r\nDELETE FROM VORNA_FIN.HISTORICO_OCORRENCIA") + kPorChave);
}

// The newest cancellation comes first. The parameter is called sequencial_titulo here, not
// sequencial_titulo_pagar as in the occurrence query, and AbreHistoricoCancelamento must pass that
// name.
constexpr const char* kHistoricoCancelamento =
    "SELECT DATA_CRIACAO, DATA, USUARIO, VALOR\r\n"
    "  FROM VORNA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA\r\n"
    " WHERE TIPO = 'P'\r\n"
    "   AND ID_DOCUMENTO = :sequencial_titulo\r\n"
    " ORDER BY DATA_CRIACAO DESC";

// Pairs of field name and heading, in display order. DBGrid4CellClick compares the clicked
// column's field name with "observacao_mostrar" in exactly this spelling, so a change of case here
// would leave the click without effect.
constexpr receber_detalhe::TColunaGrade kColunasOcorrencia[] = {
    {"ID_HISTORICO_OCORRENCIA", "Id"}, {"DATA", "Data"}, {"USUARIO", "Usuário"}, {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
    {"descricao_ocorrencia", "Descrição"}, {"COMPLEMENTO", "Complemento"}, {"observacao_mostrar", "Observação"}};
// DATA is the date of the settlement that was cancelled, hence its heading, while DATA_CRIACAO is
// the moment of the cancellation itself.
constexpr receber_detalhe::TColunaGrade kColunasCancelamento[] = {
    {"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}};

// The stored columns of a title that the detail reads again, in the order of the title's row.
constexpr const char* kColunasTitulo[] = {
    "SEQUENCIAL_TITULO_PAGAR", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "DATA_EMISSAO",
    "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "VALOR", "NUMERO_TITULO", "MULTA", "MORA_DIARIA", "DESCONTO",
    "DATA_DESCONTO", "DATA_BAIXA", "VALOR_PAGO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "JUSTIFICATIVA", "USUARIO_BAIXA",
    "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO", "CODIGO_TIPO_BAIXA",
    "NUMERO_RECNO_DATAFLEX", "CODIGO_USUARIO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA",
    "JUROS_MULTA", "JUROS_MORA", "FINALIDADE_CHEQUE", "OBSERVACAO", "FINALIDADE_TITULO", "CODIGO_REPRESENTANTE",
    "CODIGO_CLIENTE", "PEDIDO_CHEQUE", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "NOSSO_NUMERO",
    "ANO_NOSSO_NUMERO", "STATUS_PAGFOR", "DATA_BAIXA_PAGFOR", "CARTEIRA", "VALOR_DOCUMENTO", "FATOR_VENCIMENTO",
    "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "DIGITO_CODIGO_BARRA", "TIPO_DOCUMENTO",
    "USUARIO_APROVACAO_PAGTO", "DATA_APROVACAO_PAGTO", "INSTRUCAO", "ID_CONTRATO", "VALOR_JUROS", "SITUACAO_APROVACAO",
    "DOCUMENTO", "USUARIO_CRIACAO", "CODIGO_EMPRESA_LOCAL", "TIPO_CONTA", "USUARIO_REDIRECIONAMENTO", "DATA_INTEGRACAO",
    "DATA_ENVIO", "DATA_CRIACAO", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO",
    "VALOR_CARTEIRA", "EXCLUIR_FLUXO_CAIXA", "DATA_REDIRECIONAMENTO", "TAXA_BOLETO", "TIPO_DESCONTO",
    "DATA_FECHAMENTO_CAMBIO", "VALOR_FECHAMENTO_CAMBIO", "COMPRA_GADO_APROVADA", "ID_INTEGRACAO_CONTABIL",
    "ID_BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_GNRE", "SEQUENCIAL_TRIBUTACAO_ENTRADA", "CODIGO_FAVORECIDO",
    "ID_CTE_VIAGEM", "TITULO_ICMS_FRETE", "ID_ADIANTAMENTO_FORNECEDOR", "PAGAMENTO_ANTECIPADO_LIBERADO",
    "SEQUENCIAL_ROMANEIO", "OBSERVACAO_PAGFOR"};
// Stops the build when a column is added or dropped without this count being changed too, so that
// the list that RecarregaTitulo copies into the title does not change by accident.
static_assert(std::size(kColunasTitulo) == 91);

// Builds the SELECT that reads one title again. VALOR_LIQUIDO and VALOR_ATUALIZADO are not stored
// columns: the package computes them as of today. The join on the title's species is an inner one,
// so a title without a matching species returns no row, and RecarregaTitulo then copies nothing.
std::string SqlTituloDeNovo() {
    std::string colunas;
    // The separator goes before a name and is left out while the text is still empty, so no comma
    // trails. After two names the text is "T.SEQUENCIAL_TITULO_PAGAR", a comma and line break,
    // then "T.CODIGO_OBJETO_CUSTO"; the next literal therefore has to begin with its own comma.
    for (const char* c : kColunasTitulo) colunas += std::string(colunas.empty() ? "" : ",\r\n       ") + "T." + c;
    return "SELECT /*PRG #4043*/ " + colunas +
           ",\r\n       E.CODIGO_ESPECIE,\r\n"
           "       VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\r\n"
           "       VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO\r\n"
           "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "  JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
}

// The user's two rights on deleting an occurrence of the type: the employee's delete right (null
// without an employee row) and the right on the type.
constexpr const char* kDireitosExclusao =
    "SELECT F.PERMITE_EXCLUIR_OCORRENCIA,\r\n"
    "       VORNA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:id_ocorrencia_pagar) PERMISSAO_USUARIO\r\n"
    "  FROM VORNA_RH.FUNCIONARIO F\r\n"
    " WHERE F.USERNAME = TRIM(USER)";

// A stored title-changing occurrence of the title created after the given moment.
constexpr const char* kPosteriorQueAtualiza =
    "SELECT COUNT(*)\r\n"
    "  FROM VORNA_FIN.HISTORICO_OCORRENCIA H\r\n"
    "  JOIN VORNA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\r\n"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    "   AND O.ATUALIZA_TITULO = 1\r\n"
    "   AND H.DATA_CRIACAO > :DATA_CRIACAO";

// The occurrence events can fire while the dialog is hidden, or when its pointer is already null,
// so both are tested before the focus is moved.
void FocaTipo(TF_Titulo_Pagar_Detalhe_Ocorrencia* dialogo) {
    if (dialogo && dialogo->Visible() && dialogo->DBEdit1->CanFocus()) dialogo->DBEdit1->SetFocus();
}

}  // namespace

// Builds the two queries and ties the occurrence query to its update object and events. The events
// hang on the dataset, not on a button, so they run for whichever code inserts, posts or deletes a
// row, be it the dialog or the return's branch in b_del_ocorrenciaClick.
void TF_Titulo_Pagar_Detalhe::CriaOcorrencias() {
    Q_HistoricoOcorrencia = receber_detalhe::Consulta(this, "Q_HistoricoOcorrencia", kOcorrencias, &DS_HistoricoOcorrencia,
                                                      "DS_HistoricoOcorrencia");
    Upd_HistoricoOcorrencia = CreateComponent<TUpdateSQL>(this, "Upd_HistoricoOcorrencia");
    PreparaAtualizacaoOcorrencia(*Upd_HistoricoOcorrencia);
    // With cached updates a posted or deleted row stays in memory until ApplyUpdates sends it
    // through the update object set on the next line. Without that object the joined result would
    // have no statements of its own to write with.
    Q_HistoricoOcorrencia->SetCachedUpdates(true);
    Q_HistoricoOcorrencia->SetUpdateObject(Upd_HistoricoOcorrencia);
    Q_HistoricoOcorrencia->AfterInsert = [this](TDataSet* d) { Q_HistoricoOcorrenciaAfterInsert(d); };
    Q_HistoricoOcorrencia->BeforePost = [this](TDataSet* d) { Q_HistoricoOcorrenciaBeforePost(d); };
    Q_HistoricoOcorrencia->BeforeDelete = [this](TDataSet* d) { Q_HistoricoOcorrenciaBeforeDelete(d); };
    Q_HistoricoCancelamento = receber_detalhe::Consulta(this, "Q_HistoricoCancelamento", kHistoricoCancelamento,
                                                        &DS_HistoricoCancelamento, "DS_HistoricoCancelamento");
    Q_HistoricoCancelamento->AfterOpen = [this](TDataSet* d) { Q_HistoricoCancelamentoAfterOpen(d); };
    CriaAnexos();
}

// After the controls: the grids' columns, the context menus, and the two dialogs.
void TF_Titulo_Pagar_Detalhe::CriaDialogosOcorrencias() {
    DBGrid4->SetReadOnly(true);
    // Clears the editing bit and adds row selection, leaving the grid's other options as they
    // were. Cell clicks are still reported, which the observation column needs.
    DBGrid4->DBOptions = (DBGrid4->DBOptions & ~dgEditing) | dgRowSelect;
    for (const auto& c : kColunasOcorrencia) DBGrid4->AddColumn(c.campo, c.titulo);
    DBGrid4->OnCellClick = [this](TColumn* c) { DBGrid4CellClick(c); };
    PopupMenuOcorrencia = CreateComponent<TPopupMenu>(this, "PopupMenuOcorrencia");
    Adiciona2 = CriaItemMenu(this, PopupMenuOcorrencia, "Adiciona2", "Adiciona", "", [this](TObject* s) { Adiciona2Click(s); });
    Exclui2 = CriaItemMenu(this, PopupMenuOcorrencia, "Exclui2", "Exclui", "", [this](TObject* s) { Exclui2Click(s); });
    DBGrid4->PopupMenu = PopupMenuOcorrencia;
    grdHistorico->SetReadOnly(true);
    grdHistorico->DBOptions = (grdHistorico->DBOptions & ~dgEditing) | dgRowSelect;
    for (const auto& c : kColunasCancelamento) grdHistorico->AddColumn(c.campo, c.titulo);
    LigaAnexos();
    // The dialogs are owned by the application and not by this form, so the form has to delete
    // them itself in LiberaDialogosOcorrencias. FreeNotification asks to be told if one of them is
    // destroyed earlier, so that the pointer held here does not outlive it.
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(&Application, *this);
    F_Titulo_Pagar_Detalhe_Ocorrencia->FreeNotification(this);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(&Application, *this);
    F_Titulo_Pagar_Detalhe_Anexos->FreeNotification(this);
}

void TF_Titulo_Pagar_Detalhe::LiberaDialogosOcorrencias() {
    // The member is set to null before the delete runs, so a notification sent during the
    // destruction no longer finds the dialog here. A second call deletes a null pointer, which
    // does nothing.
    delete std::exchange(F_Titulo_Pagar_Detalhe_Ocorrencia, nullptr);
    delete std::exchange(F_Titulo_Pagar_Detalhe_Anexos, nullptr);
}

// Forgets a dialog that is being destroyed elsewhere and deletes nothing. It keeps
// LiberaDialogosOcorrencias from deleting the same object twice.
void TF_Titulo_Pagar_Detalhe::EsqueceDialogoOcorrencias(TComponent* component) {
    if (component == F_Titulo_Pagar_Detalhe_Ocorrencia) F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    if (component == F_Titulo_Pagar_Detalhe_Anexos) F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

// Shows the occurrences of the title the main table stands on. The rows come from the database, so
// a new title has to be stored before its occurrences can be listed.
void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    receber_detalhe::Reabre(*Q_HistoricoOcorrencia, "sequencial_titulo_pagar",
                            MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricoCancelamento() {
    receber_detalhe::Reabre(*Q_HistoricoCancelamento, "sequencial_titulo",
                            MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

// Applied after each opening, not once at creation, because fields that the query makes for itself
// exist only from the moment it opens. A value of 1234.5 shows as 1,234.50, with the separators of
// the locale.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(TDataSet* d) {
    receber_detalhe::Formata(d, {"VALOR"}, "##,###,##0.00");
}

// ---------------------------------------------------------------- adding and deleting

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(TObject*) {
    // An unsettled title under edit, or a new one, is saved first, because the occurrence is
    // stored against the title's key and the reload further down would replace unsaved values. A
    // settled title under edit is not saved here.
    TQuery& t = *MainTable;
    if ((t.State() == dsEdit && t.FieldByName("DATA_BAIXA")->IsNull()) || t.State() == dsInsert) {
        GravaTitulo();
        if (t.State() == dsBrowse) t.Edit();
    }
    // The dialog works on the form's own occurrence query, so the insert and post events below
    // apply to what is entered there.
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(*Q_HistoricoOcorrencia);
    // The title is read again before the list is reopened. The reload posts the row and leaves the
    // title browsing, so the next line puts it back under edit; a title that was only being looked
    // at also ends up under edit.
    RecarregaTitulo();
    if (t.State() == dsBrowse) t.Edit();
    AbreOcorrencias();
}

// The steps run in a fixed order: rights, saving the title, the logistics check, the deletion, the
// reload. Abort raises a silent exception, so a refusal at one step skips all that follow it.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(TObject*) {
    TQuery& o = *Q_HistoricoOcorrencia;
    if (!o.Active() || o.IsEmpty()) return;
    TQuery direitos;
    direitos.SetDatabaseName("Data_Base");
    direitos.SQL.SetText(kDireitosExclusao);
    direitos.ParamByName("id_ocorrencia_pagar").SetAsVariant(o.FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    direitos.Open();
    // A user without an employee row and one whose delete right is zero are refused alike. Both
    // rights are checked before GravaTitulo, so a user without them does not cause the title to be
    // saved.
    if (direitos.IsEmpty() || Numero(direitos.FieldByName("PERMITE_EXCLUIR_OCORRENCIA")->AsVariant()) == 0) {
        MessageDlg("Usuário não possui permissão para excluir a Ocorrência !", mtInformation, {mbOK});
        Abort();
    }
    // This right depends on the type of the selected occurrence, bound to the query above, so the
    // same user may delete one row of the list and be refused on another.
    if (Numero(direitos.FieldByName("PERMISSAO_USUARIO")->AsVariant()) == 0) {
        MessageDlg("Operação não permitida! Usuário: \"" + RetornaUsuarioBanco() +
                       "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
                   mtError, {mbOK});
        Abort();
    }
    TQuery& t = *MainTable;
    // Saving comes first because RecarregaTitulo later overwrites the title's fields with the
    // stored ones. Unlike in the add button, a title still being inserted is not a case here.
    if (t.State() == dsEdit && t.FieldByName("DATA_BAIXA")->IsNull()) {
        GravaTitulo();
        if (t.State() == dsBrowse) t.Edit();
    }
    // The logistics id is null for an occurrence without a logistics row, and only a positive id
    // blocks the deletion. The title may already have been saved by the time this refusal comes.
    if (const double logistica = Numero(o.FieldByName("id_ocorrencia_logistica")->AsVariant()); logistica > 0) {
        MessageDlg("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" + o.FieldByName("id_ocorrencia_logistica")->AsString() +
                       "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
                   mtInformation, {mbOK});
        Abort();
    }
    if (Devolucao()) {
        // Inside the return's transaction: applied, committed with the return.
        o.Delete();
        // Delete removes the row from the cache alone, after the BeforeDelete guard has let it
        // pass. ApplyUpdates then runs the DELETE statement, and CommitUpdates clears the cached
        // change without ending the database transaction.
        o.ApplyUpdates();
        o.CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(o);
    }
    // Reached only when the deletion raised nothing; after a refusal in the guard the title is not
    // read again.
    RecarregaTitulo();
    if (t.State() == dsBrowse) t.Edit();
}

// The menu item goes through the button, so whatever disables the button disables the menu entry
// too, and the rules are kept in one handler.
void TF_Titulo_Pagar_Detalhe::Adiciona2Click(TObject*) {
    if (b_add_ocorrencia->Enabled()) b_add_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe::Exclui2Click(TObject*) {
    if (b_del_ocorrencia->Enabled()) b_del_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(TColumn* column) {
    // Clicks on other columns are ignored. The text shown is the query's observacao_mostrar, that
    // is, at most the first 250 characters of the observation.
    if (!column || column->FieldName != "observacao_mostrar") return;
    const std::string observacao = Q_HistoricoOcorrencia->FieldByName("observacao_mostrar")->AsString();
    if (!observacao.empty()) MostraObservacaoOcorrencia(observacao);
}

// ---------------------------------------------------------------- the occurrence rows' events

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(TDataSet* d) {
    // The server's clock is read once and used for both dates, so they cannot fall on different
    // days around midnight and do not depend on the workstation's clock.
    const TDateTime agora = RetornaDataHoraServidor();
    // The key is set at insertion because the INSERT statement passes it explicitly and later
    // updates and deletes find the row by it.
    d->FieldByName("ID_HISTORICO_OCORRENCIA")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_HISTORICO_OCORRENCIA"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    d->FieldByName("USUARIO")->SetAsString(RetornaUsuarioBanco());
    // A TDateTime counts days, with the time of day as the fraction. Cutting the fraction turns
    // 45000.75, which is 18:00, into 45000, midnight of the same day; DATA_CRIACAO below keeps the
    // full 45000.75, which the deletion order needs.
    d->FieldByName("DATA")->SetAsDateTime(static_cast<double>(static_cast<long long>(agora)));
    d->FieldByName("DATA_CRIACAO")->SetAsDateTime(agora);
}

// Abort here cancels the Post, so the row stays in insert or edit state with what was typed and
// the user can correct it and post again. The permission test refuses a type that was found but is
// not allowed to the user.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(TDataSet* d) {
    const TTipoOcorrencia tipo = LeTipoOcorrencia(d->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    if (tipo.existe && !tipo.permitido) {
        MessageDlg(MensagemPermissaoTipoOcorrencia(tipo.descricao), mtError, {mbOK});
        FocaTipo(F_Titulo_Pagar_Detalhe_Ocorrencia);
        Abort();
    }
    if (d->FieldByName("COMPLEMENTO")->AsString().empty()) {
        MessageDlg("Por Favor informe o Complemento!", mtWarning, {mbOK});
        FocaTipo(F_Titulo_Pagar_Detalhe_Ocorrencia);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(TDataSet* d) {
    // All three conditions must hold for the row to count as generated. Calling rfind with
    // position 0 tests the beginning of the text alone: "(CVF) 30" gives 0 and is refused, while
    // "30 (CVF)" gives npos and passes.
    if (!d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() && d->FieldByName("ORIGEM")->AsString() == "A" &&
        d->FieldByName("OBSERVACAO")->AsString().rfind("(CVF)", 0) == 0) {
        MessageDlg("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
                   "Por favor verifique.",
                   mtError, {mbOK});
        Abort();
    }
    const Variant atualiza = RetornaValorCampo("VORNA_FIN.OCORRENCIA_PAGAR", "ATUALIZA_TITULO", "ID_OCORRENCIA_PAGAR", "",
                                               d->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    // Types that do not change the title may be deleted in any order, so the check below is
    // skipped for them.
    if (Numero(atualiza) != 1) return;
    TQuery posterior;
    posterior.SetDatabaseName("Data_Base");
    posterior.SQL.SetText(kPosteriorQueAtualiza);
    posterior.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsVariant(d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    // The comparison is strictly later, so the row does not count itself. With title-changing
    // occurrences created at 10:00, 10:05 and 10:10, deleting the one of 10:05 counts 1 and is
    // refused, while deleting that of 10:10 counts 0 and goes on.
    posterior.ParamByName("DATA_CRIACAO").SetAsDateTime(d->FieldByName("DATA_CRIACAO")->AsDateTime());
    posterior.Open();
    // COUNT returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    if (posterior.Fields().Fields(0)->AsInteger() > 0) {
        MessageDlg("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
                   "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.",
                   mtError, {mbOK});
        Abort();
    }
}

// ---------------------------------------------------------------- reading the title again

void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    // Brings the open title up to date in place, without closing its dataset: the stored row is
    // read by a separate query, copied field by field into the current one, and then applied with
    // a harmless statement so that the copy is not seen as a pending change.
    TQuery& t = *MainTable;
    TUpdateSQL* atualizacao = t.UpdateObject();
    // A copy, not a reference, since the original text is replaced further down while this one has
    // to survive.
    const TStringList modificacao = atualizacao ? atualizacao->ModifySQL : TStringList{};
    // Whatever happens the title's own save comes back, and the header keeps its rules.
    auto sempre = [&] {
        // Restored before anything else in the block, so that a failure while reopening the costs
        // cannot leave the substitute statement in place; with it, the next save of the title
        // would write nothing to the title's table.
        if (atualizacao) atualizacao->ModifySQL = modificacao;
        AbreCustos();
        for (TControl* c : std::initializer_list<TControl*>{
                 RG_Origem, DBEdit20, b_Empresa, DBEdit13, B_Local, DBEdit15, B_Especie, DBEdit1, DBDateEdit1, DBDateEdit2,
                 DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor})
            c->SetEnabled(false);
        Label32->SetVisible(false);
        TabSheet6->TabVisible = false;
    };
    try {
        TQuery fresco;
        fresco.SetDatabaseName("Data_Base");
        fresco.SQL.SetText(SqlTituloDeNovo());
        fresco.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsVariant(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
        fresco.Open();
        // When the title is not found no field is touched and nothing is posted, but the closing
        // block still runs.
        if (!fresco.IsEmpty()) {
            // Fields can be assigned only in edit or insert state, and a title that was just saved
            // is back to browsing.
            if (t.State() == dsBrowse) t.Edit();
            // The driver runs this statement as a no-op: the cached row takes the fresh values as
            // its stored state, no table is written and no transaction is ended.
            if (atualizacao) atualizacao->ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
            for (int i = 0; i < fresco.FieldCount(); ++i) {
                TField* origem = fresco.Fields()[i];
                // Fields are matched by name, and FindField returns null where the title's dataset
                // lacks one, so an extra column in the query is passed over. Read-only and
                // calculated fields are skipped because they do not accept an assignment.
                TField* destino = t.FindField(origem->FieldName());
                if (destino && !destino->ReadOnly && !destino->Calculated()) destino->SetAsVariant(origem->AsVariant());
            }
            // The order matters: Post moves the edited row into the cache, ApplyUpdates sends the
            // cached change, and CommitUpdates drops it from the cache. Without the last step the
            // row would remain pending and could be sent again with the next save.
            t.Post();
            t.ApplyUpdates();
            t.CommitUpdates();
        }
    } catch (...) {
        // The closing block runs on both paths, here before the exception travels on and below
        // after a normal end, so the caller finds the title's own statement back in either case.
        sempre();
        throw;
    }
    sempre();
}

}  // namespace vorna
