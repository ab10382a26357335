// Banco do Brasil (001) payment remittance in CNAB 240: one lot per service type and modality,
// credits in segments A and B, boletos in J and J-52, bills in O (with W for FGTS) and taxes in N.
// The job's steps are the frame's and the records the common CNAB 240 tables with the bank's own
// rows put in; this unit brings the bank's item rules, its routing and those rows.
#include "banking/remittance/U_GeraPagamentoEletronicoBrasil.h"

#include <span>
#include <string>
#include <vector>

#include "banking/remittance/U_CodigoBarrasRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "banking/remittance/U_LeiauteCNAB240.h"
#include "banking/remittance/U_RegistroRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

using namespace cnab240;

constexpr const char* kTag = "/*PRG #7863*/";

// ---------------------------------------------------------------- field rules

std::string Modalidade(const RecordScope& s) { return Trim(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO")); }

// The agreement code cut to 9 and zero-filled, then the bank's fixed "0126".
RecordValue ConvenioPagamento(const RecordScope& s) {
    return RecordValue::Text(CompletaZerosEsquerda(Copy(s.Text(Origin::Account, "CODIGO_CONVENIO_PAGAMENTO"), 1, 9), 9) +
                             "0126");
}

// The clearing house of a credit: none within the bank and for salary, savings and card credits;
// the bank's "018" only from 5000.00 up, "700" below; otherwise the item's own code.
RecordValue CamaraCompensacao(const RecordScope& s) {
    const std::string banco = Trim(s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR"));
    int codigoBanco = 0;
    if ((TryStrToInt(banco, codigoBanco) && codigoBanco == 1) ||
        ModalidadeEm(Trim(s.Text(Origin::Item, "MODALIDADE_PAGAMENTO")), "02 04 05"))
        return RecordValue::Text("000");
    const std::string compensacao = s.Text(Origin::Item, "CODIGO_COMPENSACAO");
    if (compensacao == "018") {
        const bool alto = s.Amount(Origin::Item, "VALOR_DOCUMENTO") >= 5000 || s.Amount(Origin::Item, "VALOR_BRUTO") >= 5000;
        return RecordValue::Text(alto ? "018" : "700");
    }
    return RecordValue::Text(RemoveAcentos(CompletaZerosEsquerda(UpperCase(Copy(compensacao, 1, 3)), 3)));
}

// Bar-code lots close with zeros where the others leave blanks.
RecordValue ComplementoRodapeLote(const RecordScope& s) {
    return RecordValue::Text(ModalidadeEm(Modalidade(s), "30 31") ? "000000" : "      ");
}

// ---------------------------------------------------------------- the bank's rows

// Rows of the common tables the bank writes its own way; blanks the bank leaves where the
// common tables write codes.
constexpr RecordField kArquivo[] = {
    {33, 20, Rule(ConvenioPagamento), A},
    {103, 30, Lit("BANCO DO BRASIL"), A},
    {164, 3, Lit("030")},
    {167, 5, Lit("00000")},
    {172, 54, Spaces},
    {226, 3, Lit("000")},
    {229, 12, Spaces},
};
constexpr RecordField kLote[] = {
    {14, 3, Lit("020")},
    {33, 20, Rule(ConvenioPagamento), A},
    {223, 2, Spaces},
};
constexpr RecordField kA[] = {
    {18, 3, Rule(CamaraCompensacao)},
    {74, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, A},
    {178, 52, Spaces},
};
// A credit by order of payment ("03") has no agency digit, a card credit ("10") no account.
constexpr RecordField kAOrdem[] = {{29, 1, Spaces}};
constexpr RecordField kACartao[] = {{21, 23, Spaces}};
constexpr RecordField kB[] = {{211, 30, Spaces}};
constexpr RecordField kJ[] = {
    {18, 44, Rule(CodigoBarrasVencimentoSemFormato), NoAccents, Upper, N},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {183, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {203, 20, Item("NOSSO_NUMERO"), First(20), A},
};
constexpr RecordField kO[] = {
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), NoAccents, Upper, A},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {123, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
};
// Segment N: the item's key as its reference and the revenue code zero-filled in every tax.
constexpr RecordField kN[] = {
    {18, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {111, 6, Item("CODIGO_RECEITA_TRIBUTO"), First(6), N},
};
constexpr RecordField kNDarf[] = {{143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N}};
// The DARJ's due date and the GARE's, blank without a date.
constexpr RecordField kNDarj[] = {{217, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY}};
constexpr RecordField kNGare[] = {{135, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY}};
constexpr RecordField kRodapeLote[] = {{60, 6, Rule(ComplementoRodapeLote)}};

const std::vector<RecordField> tArquivo = Substitui(TabelaHeaderArquivo(), kArquivo);
const std::vector<RecordField> tLote = Substitui(TabelaHeaderLote(), kLote);
const std::vector<RecordField> tA = Substitui(TabelaSegmentoA(), kA);
const std::vector<RecordField> tAOrdem = Substitui(tA, kAOrdem);
const std::vector<RecordField> tACartao = Substitui(tA, kACartao);
const std::vector<RecordField> tB = Substitui(TabelaSegmentoB(), kB);
const std::vector<RecordField> tJ = Substitui(TabelaSegmentoJ(), kJ);
const std::vector<RecordField> tO = Substitui(TabelaSegmentoO(), kO);
const std::vector<RecordField> tW = Substitui(TabelaSegmentoW(), TabelaFgtsW());
const std::vector<RecordField> tNDarf = Substitui(TabelaSegmentoN16(), kN, kNDarf);
const std::vector<RecordField> tNGps = Substitui(TabelaSegmentoN17(), kN);
const std::vector<RecordField> tNDarfSimples = Substitui(TabelaSegmentoN18(), kN);
const std::vector<RecordField> tNDarj = Substitui(Junta({TabelaInicioN(), TabelaContribuinteN(), TabelaDarjN(), TabelaFimN()}), kN, kNDarj);
const std::vector<RecordField> tNGare = Substitui(Junta({TabelaInicioN(), TabelaContribuinteN(), TabelaGareN(), TabelaFimN()}), kN, kNGare);
const std::vector<RecordField> tRodapeLote = Substitui(TabelaTrailerLote(), kRodapeLote);

const LayoutRegistration kArquivoL("Banco do Brasil file header", 240, tArquivo);
const LayoutRegistration kLoteL("Banco do Brasil lot header", 240, tLote);
const LayoutRegistration kAL("Banco do Brasil segment A", 240, tA);
const LayoutRegistration kAOrdemL("Banco do Brasil segment A, order of payment", 240, tAOrdem);
const LayoutRegistration kACartaoL("Banco do Brasil segment A, card credit", 240, tACartao);
const LayoutRegistration kBL("Banco do Brasil segment B", 240, tB);
const LayoutRegistration kJL("Banco do Brasil segment J", 240, tJ);
const LayoutRegistration kOL("Banco do Brasil segment O", 240, tO);
const LayoutRegistration kWL("Banco do Brasil segment W", 240, tW);
const LayoutRegistration kNDarfL("Banco do Brasil segment N, DARF", 240, tNDarf);
const LayoutRegistration kNGpsL("Banco do Brasil segment N, GPS", 240, tNGps);
const LayoutRegistration kNDarfSimplesL("Banco do Brasil segment N, DARF Simples", 240, tNDarfSimples);
const LayoutRegistration kNDarjL("Banco do Brasil segment N, DARJ", 240, tNDarj);
const LayoutRegistration kNGareL("Banco do Brasil segment N, GARE", 240, tNGare);
const LayoutRegistration kRodapeLoteL("Banco do Brasil lot trailer", 240, tRodapeLote);

// ---------------------------------------------------------------- records per modality

// Segment W follows an O through GeraSegmentoW.
const RotaCNAB240 kRotas[] = {
    {"01", "", "", {&kAL, &kBL}},
    {"02", "", "", {&kAL, &kBL}},
    {"03", "", "", {&kAOrdemL, &kBL}},
    {"04", "", "", {&kAL, &kBL}},
    {"05", "", "", {&kAL, &kBL}},
    {"10", "", "", {&kACartaoL, &kBL}},
    {"30", "", "", {&kJL, &SegmentoJ52}},
    {"31", "", "", {&kJL, &SegmentoJ52}},
    {"11", "", "", {&kOL}},
    {"16", "", "", {&kNDarfL}},
    {"17", "", "", {&kNGpsL}},
    {"18", "", "", {&kNDarfSimplesL}},
    {"21", "", "", {&kNDarjL}},
    {"22", "", "", {&kNGareL}},
    {"23", "", "", {&kNGareL}},
    {"24", "", "", {&kNGareL}},
};

const LeiauteCNAB240 kLeiaute{kRotas, &kArquivoL, &kLoteL, &kRodapeLoteL, &TrailerArquivo, RegraEncargos::Somas};

bool ModalidadeConhecida(const std::string& modalidade) { return Rota(kLeiaute, modalidade) != nullptr; }

// ---------------------------------------------------------------- item rules

bool Titulo(const JobRemessa& job) { return Trim(job.Texto("TIPO")) == "D"; }
std::string Servico(const JobRemessa& job) { return Trim(job.Texto("FINALIDADE_DOC")); }
bool CartaoForaSalarios(const JobRemessa& job) { return Titulo(job) && Servico(job) != "30"; }
bool PoupancaFornecedor(const JobRemessa& job) { return Titulo(job) && Servico(job) == "20"; }
bool BoletoForaDiversos(const JobRemessa& job) { return Titulo(job) && Servico(job) != "98"; }
bool BoletoSemCampoLivre(const JobRemessa& job) {
    return Titulo(job) && Servico(job) == "98" && Vazio(job, "CAMPO_LIVRE");
}
// A bar code taken as stored needs its check digit; only a code without amount is rebuilt.
bool CodigoSemDigito(const JobRemessa& job) {
    return job.Valor("VALOR_DOCUMENTO") != 0 && Vazio(job, "DIGITO_CODIGO_BARRA");
}

const RegraItem kRegras[] = {
    {"04", CartaoForaSalarios,
     "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"},
    {"05", PoupancaFornecedor,
     "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"},
    {"30 31", BoletoForaDiversos,
     "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"},
    {"30 31", BoletoSemCampoLivre,
     "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"},
    // The DARF Simples percentage divides by the revenue.
    {"18", SemReceitaBruta, kMensagemReceita},
    {"30 31", CodigoSemDigito, kMensagemLeitura},
};

void RegrasItem(JobRemessa& job) { AplicaRegras(job, kRegras); }

// ---------------------------------------------------------------- the lot loop

std::vector<std::string> Condicao(const JobRemessa& job) {
    return {"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ",
            Modalidade(job.Escopo()).empty() ? "  AND V.FINALIDADE_DOC is null " : "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "};
}

void Cabecalho(JobRemessa& job) {
    // The file header comes with the first lot, outside every lot's count.
    if (job.Senha.QtdeRegistrosGerada == 0) {
        job.Escreve(kArquivoL.Layout());
        job.Senha.QtdeRegistrosGerada += 1;
        job.Senha.QtdeRegistrosEsperada += 1;
    }
    CabecalhoLote(job, kLeiaute);
}
// The FGTS data of the current bill, the record after its segment O with the next number; only
// PAGAMENTO_FGTS exactly "1" asks for it.
void GeraSegmentoW(JobRemessa& job) {
    if (Modalidade(job.Escopo()) == "11" && job.Texto("PAGAMENTO_FGTS") == "1") job.EscreveDetalhe(kWL.Layout());
}

void Detalhe(JobRemessa& job) {
    DetalheLote(job, kLeiaute);
    GeraSegmentoW(job);
}
void Rodape(JobRemessa& job) { RodapeLote(job, kLeiaute); }

const LotesRemessa kLotes{Condicao, Cabecalho, Detalhe, Rodape, LigaLote};

void Escreve(JobRemessa& job) {
    const TDateTime agora = Now();
    job.Valores.SetDate("HOJE", DateOf(agora));
    job.Valores.SetDate("AGORA", agora);
    job.Valores.SetNumber("QTDE_LOTES", 0);   // a batch without lots
    job.PercorreLotes(kLotes);
    job.EscreveControle(kLeiaute.trailerArquivo->Layout());
}

BancoRemessa Banco() {
    BancoRemessa b{kTag, RegrasItem, Escreve};
    b.modalidadeConhecida = ModalidadeConhecida;
    b.exigeFinalidade = true;
    b.vazioEscreve = true;
    b.verificaDocumentos = false;
    return b;
}
const BancoRemessa kBanco = Banco();

}  // namespace

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    if (!pagamento || !*pagamento || !senha) throw Exception("GeraPagamentoEletronicoBrasil: formulário ausente");
    senha->ValorTotalPagar = 0;
    ErroArquivoRemessa = 0;
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
