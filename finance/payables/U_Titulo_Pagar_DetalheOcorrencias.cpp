// The detail's share of the title's occurrences and attachments, and of the windows of the
// incoming invoice behind it: until their dialogs come, both pages list their rows read-only and
// their buttons refuse with the dialog they need.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include "finance/receivables/DetalheReceberKit.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

constexpr const char* kOcorrencias =
    "SELECT /*PRG #4044*/ H.*, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR\r\n"
    "  FROM VORNA_FIN.HISTORICO_OCORRENCIA H\r\n"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\r\n"
    " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR";
constexpr const char* kAnexos =
    "SELECT A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR_ANEXOS A\r\n"
    " WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaOcorrencias() {
    Q_HistoricoOcorrencia = receber_detalhe::Consulta(this, "Q_HistoricoOcorrencia", kOcorrencias, &DS_HistoricoOcorrencia,
                                                      "DS_HistoricoOcorrencia");
    Q_TituloPagarAnexos = receber_detalhe::Consulta(this, "Q_TituloPagarAnexos", kAnexos, &DS_TituloPagarAnexos,
                                                    "DS_TituloPagarAnexos");
}

void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    receber_detalhe::Reabre(*Q_HistoricoOcorrencia, "sequencial_titulo_pagar",
                            MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}
void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    receber_detalhe::Reabre(*Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR",
                            MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}
void TF_Titulo_Pagar_Detalhe::AbreHistoricoCancelamento() {}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(TObject*) {
    DialogoAusente("Ocorrência", "TF_Titulo_Pagar_Detalhe_Ocorrencia");
}
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(TObject*) {
    DialogoAusente("Ocorrência", "TF_Titulo_Pagar_Detalhe_Ocorrencia");
}
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(TObject*) {
    DialogoAusente("Anexo", "TF_Titulo_Pagar_Detalhe_Anexos");
}
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(TObject*) {
    DialogoAusente("Anexo", "TF_Titulo_Pagar_Detalhe_Anexos");
}
void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(TObject*) {
    DialogoAusente("Anexo", "TF_Titulo_Pagar_Detalhe_Anexos");
}
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(TObject*) {
    DialogoAusente("Vencimentos da nota de entrada", "TF_Titulo_Pagar_Vencimentos_Notas_Entrada");
}
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(TObject*) {
    DialogoAusente("Anexos da nota de entrada", "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
}

}  // namespace vorna
