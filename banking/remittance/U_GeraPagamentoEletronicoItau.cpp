// The Itaú CNAB 240 payment remittance: the shared job with the bank's item rules, one lot per
// service type and modality, and per item the segments its lot's modality calls for (transfers,
// PIX, boletos, bar-code payments and taxes).
#include "banking/remittance/U_GeraPagamentoEletronicoItau.h"

#include <string>
#include <string_view>

#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "banking/remittance/U_LeiautesItau.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

using namespace itau;

namespace {

// What a lot's modality writes for each of its items.
enum class Forma : unsigned char {
    Conta,          // A, B
    Pix,            // A (PIX form), B (key type and key)
    PixQrCode,      // A (PIX form), B, J (zeros), J-52 (QR code and key)
    Boleto,         // J, J-52, B
    CodigoBarras,   // O
    Tributo,        // N, tax B
};
struct ModalidadeItau {
    const char* codigo;
    Forma forma;
};
constexpr ModalidadeItau kModalidades[] = {
    {"01", Forma::Conta}, {"02", Forma::Conta}, {"03", Forma::Conta}, {"05", Forma::Conta},
    {"06", Forma::Conta}, {"07", Forma::Conta}, {"10", Forma::Conta}, {"41", Forma::Conta},
    {"43", Forma::Conta}, {"60", Forma::Conta}, {"45", Forma::Pix}, {"47", Forma::PixQrCode},
    {"30", Forma::Boleto}, {"31", Forma::Boleto}, {"13", Forma::CodigoBarras}, {"19", Forma::CodigoBarras},
    {"28", Forma::CodigoBarras}, {"16", Forma::Tributo}, {"17", Forma::Tributo}, {"18", Forma::Tributo},
    {"22", Forma::Tributo}, {"25", Forma::Tributo}, {"27", Forma::Tributo},
};

const ModalidadeItau* ModalidadeConhecida(std::string_view codigo) {
    for (const ModalidadeItau& m : kModalidades)
        if (codigo == m.codigo) return &m;
    return nullptr;
}

std::string ModalidadeLote(const JobRemessa& job) {
    return Trim(job.Escopo().Text(Origin::Lot, "MODALIDADE_PAGAMENTO"));
}
TDateTime DataPagamento(const JobRemessa& job) { return job.Escopo().Value(Origin::Batch, "DATA_PAGAMENTO").AsDate(); }
double ValorJob(const JobRemessa& job, const char* nome) { return job.Valores.Get(nome).number; }
void SomaJob(JobRemessa& job, const char* nome, double valor) { job.Valores.SetNumber(nome, ValorJob(job, nome) + valor); }

// ---------------------------------------------------------------- item rules

void RegrasItem(JobRemessa& job) {
    const bool titulo = Trim(job.Texto("TIPO")) == "D";
    const std::string modalidade = Trim(job.Texto("MODALIDADE_PAGAMENTO"));
    if (titulo && modalidade.empty()) job.LogaItem("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // A transfer without a service type would belong to no lot and vanish from the file.
    if (Trim(job.Texto("FINALIDADE_DOC")).empty()) job.LogaItem("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (titulo && (modalidade == "13" || modalidade == "19" || modalidade == "28") &&
        Trim(job.Texto("LINHA_DIGITAVEL_BOLETO")).empty())
        job.LogaItem("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    // The DARF Simples percentage divides by the gross revenue.
    if (modalidade == "18" && job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA") == 0)
        job.LogaItem("Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!");
    // A bar code's check digit is never 0 and never missing.
    if ((modalidade == "30" || modalidade == "31") && Trim(job.Texto("DIGITO_CODIGO_BARRA")).empty())
        job.LogaItem("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    // A modality the lots have no records for would be counted without being written.
    if (!ModalidadeConhecida(modalidade)) job.LogaItem("Modalidade de pagamento inválida ou não preenchida!");
}

// ---------------------------------------------------------------- records

void GeraSegmentoB(JobRemessa& job) { job.EscreveDetalhe(kItauSegmentoB.Layout()); }

void Tributo(JobRemessa& job, const std::string& modalidade) {
    const TributoItau* t = TributoDaModalidade(modalidade);
    SomaJob(job, kAcrescimosLote, ValorJob(job, kAcrescimos));
    if (modalidade == "25") SomaJob(job, kDeducoesIpva, ValorJob(job, kDeducoes));
    job.Valores.SetText(kTipoTributo, t->tipo);
    if (modalidade == "18")
        job.Valores.SetText(kPercentual, PercentualReceitaBruta(ValorJob(job, kCalculado),
                                                                job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA")));
    job.EscreveDetalhe(t->segmento->Layout());
    job.EscreveDetalhe(modalidade == "22" ? kItauSegmentoBTributoGare.Layout() : kItauSegmentoBTributo.Layout());
}

void Detalhe(JobRemessa& job) {
    const std::string modalidade = ModalidadeLote(job);
    const ModalidadeItau* m = ModalidadeConhecida(modalidade);
    if (!m) return;   // logged by the item rules: such a batch never reaches the file
    const Encargos e =
        CalculaEncargos(LeItemEncargos(job.Escopo()), RegraEncargos::Escalonada, DataPagamento(job), Date());
    const double bruto = job.Valor("VALOR_BRUTO");
    const bool transferencia = m->forma == Forma::Conta || m->forma == Forma::Pix || m->forma == Forma::PixQrCode;
    const double calculado = transferencia ? bruto : e.valorDocumento;
    job.Valores.SetNumber(kAcrescimos, e.acrescimo);
    job.Valores.SetNumber(kDeducoes, e.desconto);
    job.Valores.SetNumber(kCalculado, calculado);
    job.Senha.ValorTotalGerado += bruto;
    switch (m->forma) {
    case Forma::Conta:
    case Forma::Pix:
        job.EscreveDetalhe(kItauSegmentoA.Layout());
        GeraSegmentoB(job);
        break;
    case Forma::PixQrCode:
        job.EscreveDetalhe(kItauSegmentoA.Layout());
        GeraSegmentoB(job);
        job.EscreveDetalhe(kItauSegmentoJPix.Layout());
        job.EscreveDetalhe(kItauSegmentoJ52Pix.Layout());
        break;
    case Forma::Boleto:
        job.EscreveDetalhe(kItauSegmentoJ.Layout());
        job.EscreveDetalhe(kItauSegmentoJ52.Layout());
        GeraSegmentoB(job);
        break;
    case Forma::CodigoBarras: job.EscreveDetalhe(kItauSegmentoO.Layout()); break;
    case Forma::Tributo: Tributo(job, modalidade); break;
    }
    SomaJob(job, kTotalLote, calculado);
}

void CabecalhoLote(JobRemessa& job) {
    if (job.Valores.Get("CABECALHO_ARQUIVO").IsNull()) {
        // The file header is written with the first lot, so a batch without lots has none; it
        // counts in the file but not in the lot.
        job.Escreve(kItauArquivo.Layout());
        job.Senha.QtdeRegistrosGerada += 1;
        job.Senha.QtdeRegistrosEsperada += 1;
        job.Valores.SetNumber("CABECALHO_ARQUIVO", 1);
    }
    job.EscreveControle(kItauLote.Layout());
    job.Valores.SetNumber(kTotalLote, 0);
    job.Valores.SetNumber(kAcrescimosLote, 0);
    job.Valores.SetNumber(kDeducoesIpva, 0);
}

// The trailer follows the lot's own modality, so an empty lot gets the trailer of its kind.
void RodapeLote(JobRemessa& job) {
    const std::string modalidade = ModalidadeLote(job);
    const ModalidadeItau* m = ModalidadeConhecida(modalidade);
    if (const TributoItau* t = TributoDaModalidade(modalidade)) {
        job.Valores.SetNumber(kTributoRodape, t->rodape == RodapeTributo::TotalLote      ? ValorJob(job, kTotalLote)
                                              : t->rodape == RodapeTributo::DeducoesIpva ? ValorJob(job, kDeducoesIpva)
                                                                                         : 0);
        job.EscreveControle(kItauRodapeTributo.Layout());
    } else if (m && m->forma == Forma::CodigoBarras) {
        job.EscreveControle(kItauRodapeCodigoBarras.Layout());
    } else {
        job.EscreveControle(kItauRodapeLote.Layout());
    }
    job.Valores.SetNumber(kTotalLote, 0);
}

std::vector<std::string> CondicaoLote(const JobRemessa&) {
    return {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "};
}

void ParametrosLote(JobRemessa& job, TQuery& itens) {
    for (const char* coluna : {"FINALIDADE_DOC", "MODALIDADE_PAGAMENTO"})
        itens.ParamByName(coluna).SetAsString(job.Escopo().Text(Origin::Lot, coluna));
}

const LotesRemessa kLotes{CondicaoLote, CabecalhoLote, Detalhe, RodapeLote, ParametrosLote};

void Escreve(JobRemessa& job) {
    job.Valores.SetDate(kAgora, Now());
    job.Valores.SetNumber(kTotalLote, 0);
    // A batch without lots has no lot count: its trailer writes zeros there.
    job.Valores.Set("QTDE_LOTES", RecordValue::Null());
    job.PercorreLotes(kLotes);
    job.EscreveControle(kItauRodapeArquivo.Layout());
}

const BancoRemessa kItau{
    "/*PRG #7990*/", RegrasItem, Escreve, nullptr, /*exigeFinalidade*/ false, /*pastaAparada*/ true,
    /*vazioEscreve*/ true,
};

}  // namespace

void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kItau).Executa();
}

}  // namespace vorna
