// Banco do Brasil (001) payment remittance in CNAB 240: one lot per service type and modality,
// credits in segments A and B, boletos in J and J-52, bills in O (with W for FGTS) and taxes in N.
// The job's steps are the frame's; this unit brings the bank's item rules, the records per
// modality and their tables.
#include "banking/remittance/U_GeraPagamentoEletronicoBrasil.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "banking/remittance/U_CodigoBarrasRemessa.h"
#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "banking/remittance/U_RegistroRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

constexpr const char* kTag = "/*PRG #7863*/";

// ---------------------------------------------------------------- table pieces

// Records that share runs of fields are put together from the shared pieces at compile time.
template <size_t A, size_t B, size_t... I, size_t... J>
constexpr std::array<RecordField, A + B> JuntaDois(const std::array<RecordField, A>& a, const std::array<RecordField, B>& b,
                                                   std::index_sequence<I...>, std::index_sequence<J...>) {
    return {a[I]..., b[J]...};
}
template <size_t A, size_t B>
constexpr std::array<RecordField, A + B> JuntaDois(const std::array<RecordField, A>& a, const std::array<RecordField, B>& b) {
    return JuntaDois(a, b, std::make_index_sequence<A>{}, std::make_index_sequence<B>{});
}
template <size_t A>
constexpr std::array<RecordField, A> Peca(const RecordField (&a)[A]) {
    return std::to_array(a);
}
template <size_t A>
constexpr const std::array<RecordField, A>& Peca(const std::array<RecordField, A>& a) {
    return a;
}
template <class P>
constexpr auto Junta(const P& p) {
    return Peca(p);
}
template <class P, class... R>
constexpr auto Junta(const P& p, const R&... resto) {
    return JuntaDois(Peca(p), Junta(resto...));
}

// ---------------------------------------------------------------- field rules

std::string Modalidade(const RecordScope& s) { return Trim(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO")); }

// "02" or "01" read as a number.
RecordValue TipoInscricaoEmpresa(const RecordScope& s) {
    return RecordValue::Text(IntToStr(StrToInt(Trim(s.Text(Origin::Account, "TIPO_INSCRICAO_EMPRESA")))));
}

// The agreement code cut to 9 and zero-filled, then the bank's fixed "0126".
RecordValue ConvenioPagamento(const RecordScope& s) {
    return RecordValue::Text(CompletaZerosEsquerda(Copy(s.Text(Origin::Account, "CODIGO_CONVENIO_PAGAMENTO"), 1, 9), 9) +
                             "0126");
}

RecordValue SegundoDigitoConta(const RecordScope& s) {
    return RecordValue::Text(Copy(s.Text(Origin::Account, "DIGITO_CONTA"), 2, 1));
}

RecordValue SegundoDigitoContaFavorecido(const RecordScope& s) {
    return RecordValue::Text(Copy(Trim(s.Text(Origin::Item, "DIGITO_CONTA_CORRENTE")), 2, 1));
}

// "1" for a natural person ("F"), else "2".
template <const char* Coluna>
RecordValue TipoInscricao(const RecordScope& s) {
    return RecordValue::Text(s.Text(Origin::Item, Coluna) == "F" ? "1" : "2");
}
constexpr char kPessoaFavorecido[] = "TIPO_PESSOA_FAVORECIDO";
constexpr char kPessoaPagador[] = "TIPO_PESSOA_PAGADOR";
constexpr char kPessoaSacador[] = "TIPO_PESSOA_SACADOR";

RecordValue CepFavorecido(const RecordScope& s) {
    return RecordValue::Text(Copy(FormataNumero8(s.Text(Origin::Item, "CEP_FORNECEDOR")), 1, 5));
}
RecordValue ComplementoCepFavorecido(const RecordScope& s) {
    return RecordValue::Text(Copy(FormataNumero8(s.Text(Origin::Item, "CEP_FORNECEDOR")), 6, 3));
}

// The clearing house of a credit: none within the bank and for salary, savings and card credits;
// the bank's "018" only from 5000.00 up, "700" below; otherwise the item's own code.
RecordValue CamaraCompensacao(const RecordScope& s) {
    const std::string banco = Trim(s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR"));
    const std::string modalidade = Trim(s.Text(Origin::Item, "MODALIDADE_PAGAMENTO"));
    if ((!banco.empty() && StrToFloat(banco) == 1) || modalidade == "02" || modalidade == "04" || modalidade == "05")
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
    const std::string m = Modalidade(s);
    return RecordValue::Text(m == "30" || m == "31" ? "000000" : "      ");
}

// Only 0-9, A-Z and a-z; accented letters go too.
RecordValue LetrasDigitosContribuinte(const RecordScope& s) {
    std::string out;
    for (char c : s.Text(Origin::Item, "ID_CONTRIBUINTE"))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out.push_back(c);
    return RecordValue::Text(out);
}

// The amount's share of the gross revenue in hundredths of a percent, halves to even, in whole
// cents so that no binary fraction decides a half. Validation refuses a zero revenue.
RecordValue PercentualReceitaBruta(const RecordScope& s) {
    const int64_t valor = RoundToCentsHalfAway(s.Amount(Origin::Item, "VALOR_BRUTO"));
    const int64_t receita = RoundToCentsHalfAway(s.Amount(Origin::Item, "VALOR_RECEITA_BRUTA_ACUMULADA"));
    if (receita == 0) throw Exception("Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!");
    const bool negativo = (valor < 0) != (receita < 0);
    const int64_t n = std::llabs(valor) * 10000, d = std::llabs(receita);
    int64_t q = n / d;
    const int64_t r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 == 1)) ++q;
    return RecordValue::Text(FormatFloat("0000000", static_cast<double>(negativo ? -q : q)));
}

// ---------------------------------------------------------------- records

// Positions 18-72 of the file and lot headers: the company and its account.
constexpr RecordField kEmpresaConta[] = {
    {18, 1, Rule(TipoInscricaoEmpresa), N},
    {19, 14, Account("CNPJ_EMPRESA"), Digits, First(14), N},
    {33, 20, Rule(ConvenioPagamento), A},
    {53, 5, Account("CODIGO_AGENCIA"), First(5), N},
    {58, 1, Account("DIGITO_AGENCIA"), First(1), A},
    {59, 12, Account("NUMERO_CONTA"), First(12), N},
    {71, 1, Account("DIGITO_CONTA"), First(1), Upper, A},
    {72, 1, Rule(SegundoDigitoConta), Upper, A},
};

constexpr RecordField kArquivoInicio[] = {
    {1, 3, Lit("001")}, {4, 4, Lit("0000")}, {8, 1, Lit("0")}, {9, 9, Spaces},
};
constexpr RecordField kArquivoFim[] = {
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {103, 30, Lit("BANCO DO BRASIL"), A},
    {133, 10, Spaces},
    {143, 1, Lit("1")},
    {144, 8, Job("AGORA"), DDMMYYYY},
    {152, 6, Job("AGORA"), HHNNSS},
    {158, 6, Batch("NUMERO_PAGAMENTO"), N},
    {164, 3, Lit("030")},
    {167, 5, Lit("00000")},
    {172, 54, Spaces},
    {226, 3, Lit("000")},
    {229, 12, Spaces},
};
constexpr auto kArquivo = Junta(kArquivoInicio, kEmpresaConta, kArquivoFim);

constexpr RecordField kLoteInicio[] = {
    {1, 3, Lit("001")},
    {4, 4, Lot("NUMERO_LOTE"), N},
    {8, 1, Lit("1")},
    {9, 1, Lit("C")},
    {10, 2, Lot("FINALIDADE_DOC"), N},
    {12, 2, Lot("MODALIDADE_PAGAMENTO"), N},
    {14, 3, Lit("020")},
    {17, 1, Spaces},
};
constexpr RecordField kLoteFim[] = {
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {103, 40, Spaces},
    {143, 30, Account("ENDERECO"), T1},
    {173, 20, Spaces},
    {193, 20, Account("CIDADE"), T1},
    {213, 5, Account("CEP"), N},
    {218, 3, Account("COMPLEMENTO_CEP"), N},
    {221, 2, Account("UF"), T1},
    {223, 18, Spaces},
};
constexpr auto kLote = Junta(kLoteInicio, kEmpresaConta, kLoteFim);

// Positions 1-13 of every detail record: bank, lot, record type 3 and the record's number.
constexpr RecordField kDetalhe[] = {
    {1, 3, Lit("001")}, {4, 4, Lot("NUMERO_LOTE"), N}, {8, 1, Lit("3")}, {9, 5, Job("SEQUENCIA_LOTE"), N},
};

// Segment A in three pieces around the payee's account, which a card credit ("10") leaves out
// and a credit by order of payment ("03") writes without the agency digit.
constexpr RecordField kAInicioResto[] = {
    {14, 1, Lit("A")}, {15, 1, Lit("0")}, {16, 2, Lit("00")}, {18, 3, Rule(CamaraCompensacao)},
};
constexpr auto kAInicio = Junta(kDetalhe, kAInicioResto);
constexpr RecordField kABancoAgencia[] = {
    {21, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {24, 5, Item("CODIGO_AGENCIA_FORNECEDOR"), N},
};
constexpr RecordField kADigitoAgencia[] = {{29, 1, Item("DIGITO_AGENCIA_FORNECEDOR"), First(1), A}};
constexpr RecordField kASemDigitoAgencia[] = {{29, 1, Spaces}};
constexpr RecordField kAConta[] = {
    {30, 12, Item("CONTA_CORRENTE"), N},
    {42, 1, Item("DIGITO_CONTA_CORRENTE"), Trimmed, First(1), A},
    {43, 1, Rule(SegundoDigitoContaFavorecido), A},
};
constexpr RecordField kASemConta[] = {{21, 23, Spaces}};
constexpr RecordField kAFim[] = {
    {44, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {74, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, A},
    {94, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {102, 3, Lit("BRL")},
    {105, 15, Lit("000000000000000")},
    {120, 15, Item("VALOR_BRUTO"), Cents},
    {135, 20, Spaces},
    {155, 8, Lit("00000000")},
    {163, 15, Lit("000000000000000")},
    {178, 52, Spaces},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};
constexpr auto kA = Junta(kAInicio, kABancoAgencia, kADigitoAgencia,
                          kAConta, kAFim);
constexpr auto kAOrdem = Junta(kAInicio, kABancoAgencia,
                               kASemDigitoAgencia, kAConta, kAFim);
constexpr auto kACartao = Junta(kAInicio, kASemConta, kAFim);

constexpr RecordField kBResto[] = {
    {14, 1, Lit("B")},
    {15, 3, Spaces},
    {18, 1, Rule(TipoInscricao<kPessoaFavorecido>)},
    {19, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {33, 30, Item("ENDERECO_FORNECEDOR"), T2},
    {63, 20, Spaces},
    {83, 15, Item("BAIRRO_FORNECEDOR"), T2},
    {98, 20, Item("CIDADE_FORNECEDOR"), T2},
    {118, 5, Rule(CepFavorecido), N},
    {123, 3, Rule(ComplementoCepFavorecido), A},
    {126, 2, Item("UF_FORNECEDOR"), Upper, A},
    {128, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {136, 15, Item("VALOR_BRUTO"), Cents},
    {151, 15, Item("ABATIMENTO"), Cents},
    {166, 15, Job("DESCONTO"), Cents},
    {181, 15, Item("VALOR_MORA"), Cents},
    {196, 15, Lit("000000000000000")},
    {211, 30, Spaces},
};
constexpr auto kB = Junta(kDetalhe, kBResto);

constexpr RecordField kJResto[] = {
    {14, 1, Lit("J")},
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Rule(CodigoBarrasVencimentoSemFormato), NoAccents, Upper, N},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {100, 15, Job("VALOR_FACE"), Cents},
    {115, 15, Job("DESCONTO"), Cents},
    {130, 15, Job("ACRESCIMO"), Cents},
    {145, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {153, 15, Item("VALOR_BRUTO"), Cents},
    {168, 15, Lit("000000000000000")},
    {183, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {203, 20, Item("NOSSO_NUMERO"), First(20), A},
    {223, 2, Item("CODIGO_INDICE"), N},
    {225, 16, Spaces},
};
constexpr auto kJ = Junta(kDetalhe, kJResto);

// The paying account's bank code stands in position 1-3 here.
constexpr RecordField kJ52[] = {
    {1, 3, Account("CODIGO_BANCO"), N},
    {4, 4, Lot("NUMERO_LOTE"), N},
    {8, 1, Lit("3")},
    {9, 5, Job("SEQUENCIA_LOTE"), N},
    {14, 1, Lit("J")},
    {15, 1, Spaces},
    {16, 2, Lit("00")},
    {18, 2, Lit("52")},
    {20, 1, Rule(TipoInscricao<kPessoaPagador>)},
    {21, 15, Item("CNPJ_CPF_PAGADOR"), Digits, First(15), N},
    {36, 40, Item("RAZAO_SOCIAL_PAGADOR"), T2},
    {76, 1, Rule(TipoInscricao<kPessoaFavorecido>)},
    {77, 15, Item("CNPJ_FAVORECIDO"), Digits, First(15), N},
    {92, 40, Item("RAZAO_SOCIAL_FAVORECIDO"), T2},
    {132, 1, Rule(TipoInscricao<kPessoaSacador>)},
    {133, 15, Item("CNPJ_CPF_SACADOR"), Digits, First(15), N},
    {148, 40, Item("RAZAO_SOCIAL_SACADOR"), T2},
    {188, 53, Spaces},
};

constexpr RecordField kOResto[] = {
    {14, 1, Lit("O")},
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), NoAccents, Upper, A},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {108, 15, Item("VALOR_BRUTO"), Cents},
    {123, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {143, 20, Item("NOSSO_NUMERO"), First(20), A},
    {163, 78, Spaces},
};
constexpr auto kO = Junta(kDetalhe, kOResto);

// FGTS collection data; unlike segment N, the codes are blank-filled and the contributor keeps
// its letters.
constexpr RecordField kWResto[] = {
    {14, 1, Lit("W")},
    {15, 1, Lit("1")},
    {16, 1, Lit("1")},
    {17, 160, Spaces},
    {177, 2, Lit("01")},
    {179, 6, Item("CODIGO_RECEITA_TRIBUTO"), First(6), A},
    {185, 2, Item("TIPO_CONTRIBUINTE"), First(2), A},
    {187, 14, Rule(LetrasDigitosContribuinte), First(14), A},
    {201, 16, Item("ID_FGTS"), First(16), A},
    {217, 9, Item("NUMERO_LACRE_CONECT_SOCIAL"), First(9), N},
    {226, 2, Item("DIGITO_LACRE_CONECT_SOCIAL"), First(2), N},
    {228, 13, Spaces},
};
constexpr auto kW = Junta(kDetalhe, kWResto);

// Segment N: the common part (1-132), one of the tax variants (133-230), the common end.
constexpr RecordField kNInicioResto[] = {
    {14, 1, Lit("N")},
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {38, 20, Spaces},
    {58, 30, Item("NOME_CONTRIBUINTE"), T1},
    {88, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {96, 15, Item("VALOR_BRUTO"), Cents},
    {111, 6, Item("CODIGO_RECEITA_TRIBUTO"), First(6), N},
    {117, 2, Item("TIPO_CONTRIBUINTE"), First(2), N},
    {119, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
};
constexpr auto kNInicio = Junta(kDetalhe, kNInicioResto);
constexpr RecordField kNFim[] = {{231, 10, Spaces}};

// DARF
constexpr RecordField kN16[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO"), First(2), A},
    {135, 8, Item("EXERCICIO"), First(8), N},
    {143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {160, 15, Item("VALOR_BRUTO"), Cents},
    {175, 15, Item("MULTA"), Cents},
    {190, 15, Job("MORA_OUTRAS"), Cents},
    {205, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {213, 18, Spaces},
};
// GPS
constexpr RecordField kN17[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO"), First(2), A},
    {135, 6, Item("EXERCICIO"), First(6), N},
    {141, 15, Item("VALOR_BRUTO"), Cents},
    {156, 15, Item("VALOR_OUTRAS_ENTIDADES"), Cents},
    {171, 15, Lit("000000000000000")},
    {186, 45, Spaces},
};
// DARF Simples
constexpr RecordField kN18[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO"), First(2), A},
    {135, 8, Item("EXERCICIO"), First(8), N},
    {143, 15, Item("VALOR_RECEITA_BRUTA_ACUMULADA"), Cents},
    {158, 7, Rule(PercentualReceitaBruta)},
    {165, 15, Item("VALOR_BRUTO"), Cents},
    {180, 15, Item("MULTA"), Cents},
    {195, 15, Job("MORA_OUTRAS"), Cents},
    {210, 21, Spaces},
};
// GARE-SP (ICMS, DR, ITCMD)
constexpr RecordField kN22[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO"), First(2), N},
    {135, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {143, 12, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, First(12), N},
    {155, 13, Item("CODIGO_DIVIDA_ATIVA"), Digits, First(13), N},
    {168, 6, Item("EXERCICIO"), First(6), N},
    {174, 13, Item("NUMERO_PARCELA_NOTIFICACAO"), Digits, First(13), N},
    {187, 15, Item("VALOR_BRUTO"), Cents},
    {202, 14, Job("MORA_OUTRAS"), Cents},
    {216, 14, Item("MULTA"), Cents},
    {230, 1, Spaces},
};
// DARJ
constexpr RecordField kN21[] = {
    {133, 8, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, First(8), N},
    {141, 16, Item("NUMERO_TITULO"), Digits, First(16), N},
    {157, 15, Item("VALOR_BRUTO"), Cents},
    {172, 15, Lit("000000000000000")},
    {187, 15, Item("VALOR_MORA"), Cents},
    {202, 15, Item("MULTA"), Cents},
    {217, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {225, 6, Item("EXERCICIO"), First(6), N},
};
constexpr auto kNDarf = Junta(kNInicio, kN16, kNFim);
constexpr auto kNGps = Junta(kNInicio, kN17, kNFim);
constexpr auto kNDarfSimples = Junta(kNInicio, kN18, kNFim);
constexpr auto kNGare = Junta(kNInicio, kN22, kNFim);
constexpr auto kNDarj = Junta(kNInicio, kN21, kNFim);

constexpr RecordField kRodapeLote[] = {
    {1, 3, Lit("001")},
    {4, 4, Lot("NUMERO_LOTE"), N},
    {8, 1, Lit("5")},
    {9, 9, Spaces},
    {18, 6, Job("REGISTROS_LOTE"), N},
    {24, 18, Job("TOTAL_LOTE"), Cents},
    {42, 18, Lit("000000000000000000")},
    {60, 6, Rule(ComplementoRodapeLote)},
    {66, 175, Spaces},
};

constexpr RecordField kRodapeArquivo[] = {
    {1, 3, Lit("001")},
    {4, 4, Lit("9999")},
    {8, 1, Lit("9")},
    {9, 9, Spaces},
    {18, 6, Job("QTDE_LOTES"), N},
    {24, 6, Job("REGISTROS_ARQUIVO"), N},
    {30, 6, Lit("000000")},
    {36, 205, Spaces},
};

const LayoutRegistration kArquivoL("Banco do Brasil file header", 240, kArquivo);
const LayoutRegistration kLoteL("Banco do Brasil lot header", 240, kLote);
const LayoutRegistration kAL("Banco do Brasil segment A", 240, kA);
const LayoutRegistration kAOrdemL("Banco do Brasil segment A, order of payment", 240, kAOrdem);
const LayoutRegistration kACartaoL("Banco do Brasil segment A, card credit", 240, kACartao);
const LayoutRegistration kBL("Banco do Brasil segment B", 240, kB);
const LayoutRegistration kJL("Banco do Brasil segment J", 240, kJ);
const LayoutRegistration kJ52L("Banco do Brasil segment J-52", 240, kJ52);
const LayoutRegistration kOL("Banco do Brasil segment O", 240, kO);
const LayoutRegistration kWL("Banco do Brasil segment W", 240, kW);
const LayoutRegistration kNDarfL("Banco do Brasil segment N, DARF", 240, kNDarf);
const LayoutRegistration kNGpsL("Banco do Brasil segment N, GPS", 240, kNGps);
const LayoutRegistration kNDarfSimplesL("Banco do Brasil segment N, DARF Simples", 240, kNDarfSimples);
const LayoutRegistration kNGareL("Banco do Brasil segment N, GARE", 240, kNGare);
const LayoutRegistration kNDarjL("Banco do Brasil segment N, DARJ", 240, kNDarj);
const LayoutRegistration kRodapeLoteL("Banco do Brasil lot trailer", 240, kRodapeLote);
const LayoutRegistration kRodapeArquivoL("Banco do Brasil file trailer", 240, kRodapeArquivo);

// ---------------------------------------------------------------- records per modality

void SegmentosAB(JobRemessa& job) {
    const std::string m = Modalidade(job.Escopo());
    job.EscreveDetalhe(m == "10" ? kACartaoL.Layout() : m == "03" ? kAOrdemL.Layout() : kAL.Layout());
    job.EscreveDetalhe(kBL.Layout());
}

void SegmentosJ(JobRemessa& job) {
    job.EscreveDetalhe(kJL.Layout());
    job.EscreveDetalhe(kJ52L.Layout());
}

// The FGTS data of the current item, the record after its segment O.
void GeraSegmentoW(JobRemessa& job) { job.EscreveDetalhe(kWL.Layout()); }

void SegmentosOW(JobRemessa& job) {
    job.EscreveDetalhe(kOL.Layout());
    if (job.Escopo().Text(Origin::Item, "PAGAMENTO_FGTS") == "1") GeraSegmentoW(job);
}

struct SegmentoN {
    const char* modalidade;
    const LayoutRegistration& layout;
};
const SegmentoN kSegmentosN[] = {
    {"16", kNDarfL}, {"17", kNGpsL}, {"18", kNDarfSimplesL}, {"21", kNDarjL},
    {"22", kNGareL}, {"23", kNGareL}, {"24", kNGareL},
};

void SegmentosN(JobRemessa& job) {
    const std::string m = Modalidade(job.Escopo());
    for (const SegmentoN& n : kSegmentosN)
        if (m == n.modalidade) job.EscreveDetalhe(n.layout.Layout());
}

struct RegistrosModalidade {
    const char* modalidade;
    void (*escreve)(JobRemessa& job);
};
const RegistrosModalidade kRegistros[] = {
    {"01", SegmentosAB}, {"02", SegmentosAB}, {"03", SegmentosAB}, {"04", SegmentosAB}, {"05", SegmentosAB},
    {"10", SegmentosAB}, {"30", SegmentosJ},  {"31", SegmentosJ},  {"11", SegmentosOW}, {"16", SegmentosN},
    {"17", SegmentosN},  {"18", SegmentosN},  {"21", SegmentosN},  {"22", SegmentosN},  {"23", SegmentosN},
    {"24", SegmentosN},
};

const RegistrosModalidade* Registros(const std::string& modalidade) {
    for (const RegistrosModalidade& r : kRegistros)
        if (modalidade == r.modalidade) return &r;
    return nullptr;
}

bool ModalidadeConhecida(const std::string& modalidade) { return Registros(modalidade) != nullptr; }

// ---------------------------------------------------------------- item rules

void RegrasItem(JobRemessa& job) {
    const std::string modalidade = Trim(job.Texto("MODALIDADE_PAGAMENTO"));
    const std::string servico = Trim(job.Texto("FINALIDADE_DOC"));
    const bool boleto = modalidade == "30" || modalidade == "31";
    if (Trim(job.Texto("TIPO")) == "D") {
        if (modalidade == "04" && servico != "30")
            job.LogaItem("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
        if (modalidade == "05" && servico == "20")
            job.LogaItem("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
        if (boleto && servico != "98")
            job.LogaItem("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
        if (boleto && servico == "98" && Trim(job.Texto("CAMPO_LIVRE")).empty())
            job.LogaItem("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
    }
    // The share of the gross revenue is divided by it.
    if (modalidade == "18" && job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA") == 0)
        job.LogaItem("Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!");
    // A bar code taken as stored needs its check digit; only a code without amount is rebuilt.
    if (boleto && job.Valor("VALOR_DOCUMENTO") != 0 && Trim(job.Texto("DIGITO_CODIGO_BARRA")).empty())
        job.LogaItem("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
}

// ---------------------------------------------------------------- the lot loop

std::vector<std::string> Condicao(const JobRemessa& job) {
    std::vector<std::string> linhas{"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "};
    linhas.push_back(Modalidade(job.Escopo()).empty() ? "  AND V.FINALIDADE_DOC is null "
                                                      : "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
    return linhas;
}

void Parametros(JobRemessa& job, TQuery& itens) {
    itens.ParamByName("MODALIDADE_PAGAMENTO").SetAsString(job.Escopo().Text(Origin::Lot, "MODALIDADE_PAGAMENTO"));
    if (!Modalidade(job.Escopo()).empty())
        itens.ParamByName("FINALIDADE_DOC").SetAsString(job.Escopo().Text(Origin::Lot, "FINALIDADE_DOC"));
}

void Cabecalho(JobRemessa& job) {
    // The file header comes with the first lot, outside every lot's count.
    if (job.Senha.QtdeRegistrosGerada == 0) {
        job.Valores.SetDate("AGORA", Now());
        job.Escreve(kArquivoL.Layout());
        job.Senha.QtdeRegistrosGerada += 1;
        job.Senha.QtdeRegistrosEsperada += 1;
    }
    job.Valores.SetNumber("TOTAL_LOTE", 0);
    job.EscreveControle(kLoteL.Layout());
}

void Detalhe(JobRemessa& job) {
    const RecordScope& s = job.Escopo();
    const Encargos e = CalculaEncargos(LeItemEncargos(s), RegraEncargos::Somas,
                                       s.Value(Origin::Batch, "DATA_PAGAMENTO").AsDate(), Date());
    job.Valores.SetNumber("ACRESCIMO", e.acrescimo);
    job.Valores.SetNumber("DESCONTO", e.desconto);
    job.Valores.SetNumber("VALOR_FACE", e.valorDocumento);
    job.Valores.SetNumber("MORA_OUTRAS", job.Valor("VALOR_MORA") + job.Valor("VALOR_OUTRAS_ENTIDADES"));
    if (const RegistrosModalidade* r = Registros(Modalidade(s))) r->escreve(job);
    const double valor = job.Valor("VALOR_BRUTO");
    job.Valores.SetNumber("TOTAL_LOTE", job.Valores.Get("TOTAL_LOTE").number + valor);
    job.Senha.ValorTotalGerado += valor;
}

void RodapeLote(JobRemessa& job) { job.EscreveControle(kRodapeLoteL.Layout()); }

const LotesRemessa kLotes{Condicao, Cabecalho, Detalhe, RodapeLote, Parametros};

void Escreve(JobRemessa& job) {
    job.Valores.SetNumber("QTDE_LOTES", 0);   // a batch without lots
    job.PercorreLotes(kLotes);
    job.EscreveControle(kRodapeArquivoL.Layout());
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
