// The Santander CNAB 240 payment remittance (bank 033): its own headers and segments A, B, I, J,
// N and O around the common segment J-52 and trailers, the charges worked out rebate first, a
// ".TXT" file, and its own checks of modality, service type and digitable line.
#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_LeiauteCNAB240.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

using namespace cnab240;

constexpr FieldSource kBanco = Lit("033");
constexpr FieldSource kSeuNumero = Item("SEQUENCIAL_ITEM_PAGAMENTO");

std::string ModalidadeLote(const RecordScope& s) { return Trim(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO")); }
// Position 162 of the vehicle taxes: the instalment of an IPVA, "5" otherwise; 163 marks a licence.
RecordValue ParcelaVeiculo(const RecordScope& s) {
    return RecordValue::Text(ModalidadeLote(s) == "25" ? Copy(s.Text(Origin::Item, "NUMERO_PARCELA_NOTIFICACAO"), 1, 1)
                                                       : "5");
}
RecordValue Licenciamento(const RecordScope& s) { return RecordValue::Text(ModalidadeLote(s) == "26" ? "1" : " "); }

constexpr RecordField kInicioHeader[] = {{1, 3, kBanco}, {4, 4, Lit("0000")}, {8, 1, Lit("0")}, {9, 9, Spaces}};
constexpr RecordField kInicioLote[] = {{1, 3, kBanco},
                                       {4, 4, Job("LOTE"), N},
                                       {8, 1, Lit("1")},
                                       {9, 1, Lit("C")},
                                       {10, 2, Lot("FINALIDADE_DOC"), N},
                                       {12, 2, Job("FORMA_LOTE"), N},
                                       {14, 3, Job("VERSAO_LOTE")},
                                       {17, 1, Spaces}};
// Positions 18-102 of both headers: the company and its account.
constexpr RecordField kEmpresa[] = {
    {18, 1, Rule(InscricaoEmpresa), N},
    {19, 14, Account("CNPJ_EMPRESA"), Digits, First(14), N},
    {33, 20, Account("CODIGO_CONVENIO_SANTANDER"), N},
    {53, 5, Account("CODIGO_AGENCIA"), First(5), N},
    {58, 1, Account("DIGITO_AGENCIA"), First(1), Upper, N},
    {59, 12, Account("NUMERO_CONTA"), First(12), N},
    {71, 1, Account("DIGITO_CONTA"), First(1), Upper, N},
    {72, 1, Spaces},
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
};
constexpr RecordField kFimHeader[] = {
    {103, 30, Lit("Banco Santander"), A},
    {133, 10, Spaces},
    {143, 1, Lit("1")},
    {144, 8, Job("HOJE"), DDMMYYYY, N},
    {152, 6, Job("AGORA"), HHNNSS, N},
    {158, 6, Batch("NUMERO_PAGAMENTO"), N},
    {164, 3, Lit("060")},
    {167, 5, Lit("00000")},
    {172, 69, Spaces},
};
constexpr RecordField kFimLote[] = {
    {103, 40, Spaces},
    {143, 30, Account("ENDERECO"), T1},
    {173, 5, Lit("00000")},
    {178, 15, Spaces},
    {193, 20, Account("CIDADE"), T1},
    {213, 5, Account("CEP"), N},
    {218, 3, Account("COMPLEMENTO_CEP"), N},
    {221, 2, Account("UF"), T1},
    {223, 18, Spaces},
};

constexpr RecordField kSegmentoA[] = {
    CNAB240_INICIO_DETALHE(kBanco, "A"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 3, Item("CODIGO_COMPENSACAO"), N},
    {21, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {24, 5, Item("CODIGO_AGENCIA_FORNECEDOR"), First(5), N},
    {29, 1, Spaces},
    {30, 12, Item("CONTA_CORRENTE"), First(12), N},
    {42, 1, Rule(DigitoContaCorrente1), A},
    {43, 1, Rule(DigitoContaCorrente2), A},
    {44, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {74, 20, kSeuNumero, Trimmed, A},
    {94, 8, Item("DATA_PAGAMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {102, 3, Lit("BRL")},
    {105, 15, Lit("000000000000000")},
    {120, 15, Item("VALOR_BRUTO"), Cents},
    {135, 20, Item("NOSSO_NUMERO"), N},
    {155, 8, Lit("00000000")},
    {163, 15, Item("VALOR_BRUTO"), Cents},
    {178, 40, Item("OBSERVACAO_PAGFOR"), First(40), A},
    {218, 12, Spaces},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};

// GeraSegmentoB: after every segment A and every segment N.
constexpr RecordField kSegmentoB[] = {
    CNAB240_INICIO_DETALHE(kBanco, "B"),
    {15, 3, Spaces},
    {18, 1, Rule(PessoaFavorecido)},
    {19, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {33, 30, Item("ENDERECO_FORNECEDOR"), T2},
    {63, 20, Spaces},
    {83, 15, Item("BAIRRO_FORNECEDOR"), T2},
    {98, 20, Item("CIDADE_FORNECEDOR"), T2},
    {118, 8, Rule(CepFornecedor8), First(8), N},
    {126, 2, Item("UF_FORNECEDOR"), Upper, A},
    {128, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {136, 15, Job("NOMINAL"), Cents},
    {151, 15, Item("ABATIMENTO"), Cents},
    {166, 15, Item("DESCONTO"), Cents},
    {181, 15, Item("VALOR_MORA"), Cents},
    {196, 15, Item("MULTA"), Cents},
    {211, 4, Job("AGORA"), HHNNSS, First(4)},
    {215, 11, Spaces},
    {226, 4, Lit("0183")},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};

// The account's convênio here is longer than its 9 positions and lengthens the record, so the
// file check refuses the file, as the bank's own layout would.
constexpr RecordField kSegmentoI[] = {
    CNAB240_INICIO_DETALHE(kBanco, "I"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 15, Spaces},
    {33, 40, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {73, 40, Lit("OCT identificada"), A},
    {113, 15, Job("NOMINAL"), Cents},
    {128, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {136, 20, kSeuNumero, T1},
    {156, 20, Account("IDENTIFICACAO_EMPRESA"), N},
    {176, 9, Account("CODIGO_CONVENIO_SANTANDER"), N},
    {185, 56, Spaces},
};

constexpr RecordField kSegmentoJ[] = {
    CNAB240_INICIO_DETALHE(kBanco, "J"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), N},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), First(30), A},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {100, 15, Job("NOMINAL"), Cents},
    {115, 15, Lit("000000000000000")},
    {130, 15, Lit("000000000000000")},
    {145, 8, Item("DATA_PAGAMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {153, 15, Item("VALOR_BRUTO"), Cents},
    {168, 15, Job("NOMINAL"), Cents},
    {183, 20, kSeuNumero, T1},
    {203, 20, Account("IDENTIFICACAO_EMPRESA"), N},
    {223, 18, Spaces},
};

constexpr RecordField kInicioN[] = {
    CNAB240_INICIO_DETALHE(kBanco, "N"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 20, kSeuNumero, T1},
    {38, 20, Account("IDENTIFICACAO_EMPRESA"), N},
    {58, 30, Item("NOME_CONTRIBUINTE"), First(30), A},
    {88, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {96, 15, Item("VALOR_BRUTO"), Cents},
    {111, 6, Item("CODIGO_RECEITA_TRIBUTO"), First(6), A},
};
constexpr RecordField kContribuinte[] = {
    {117, 2, Item("TIPO_CONTRIBUINTE"), First(2), N},
    {119, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
};
// Social security takes the taxpayer type as digits.
constexpr RecordField kContribuinteGps[] = {
    {117, 2, Item("TIPO_CONTRIBUINTE"), Digits, First(2), N},
    {119, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
};
constexpr RecordField kGps[] = {
    {133, 2, Lit("17")},
    {135, 6, Item("EXERCICIO"), First(6), N},
    {141, 15, Item("VALOR_BRUTO"), Cents},
    {156, 15, Job("ACRESCIMOS"), Cents},
    {171, 15, Lit("000000000000000")},
    {186, 45, Spaces},
};
constexpr RecordField kDarf[] = {
    {133, 2, Lit("16")},
    {135, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {160, 15, Item("VALOR_BRUTO"), Cents},
    {175, 15, Lit("000000000000000")},
    {190, 15, Job("ACRESCIMOS"), Cents},
    {205, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {213, 18, Spaces},
};
constexpr RecordField kDarfSimples[] = {
    {133, 2, Lit("18")},
    {135, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {143, 15, Item("VALOR_RECEITA_BRUTA_ACUMULADA"), Cents},
    {158, 7, Job("PERCENTUAL_SIMPLES")},
    {165, 15, Item("VALOR_BRUTO"), Cents},
    {180, 15, Item("MULTA"), Cents},
    {195, 15, Item("VALOR_MORA"), Cents},
    {210, 21, Spaces},
};
constexpr RecordField kTributoEstadual[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO")},
    {135, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {143, 12, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, NoAccents, First(12), N},
    {155, 13, Item("CODIGO_DIVIDA_ATIVA"), Digits, NoAccents, First(13), N},
    {168, 6, Item("EXERCICIO"), First(6), N},
    {174, 13, Item("NUMERO_PARCELA_NOTIFICACAO"), Digits, NoAccents, First(13), N},
    {187, 15, Item("VALOR_BRUTO"), Cents},
    {202, 14, Item("VALOR_MORA"), Cents},
    {216, 14, Item("MULTA"), Cents},
    {230, 1, Spaces},
};
constexpr RecordField kVeiculo[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO"), Digits, N},
    {135, 4, Item("EXERCICIO"), First(4), N},
    {139, 9, Item("RENAVAM"), Digits, NoAccents, First(9), N},
    {148, 2, Item("UNIDADE_FEDERATIVA"), First(2), A},
    {150, 5, Item("CODIGO_MUNICIPIO"), Digits, NoAccents, First(5), N},
    {155, 7, Item("PLACA"), Digits, NoAccents, First(7), N},
    {162, 1, Rule(ParcelaVeiculo), A},
    {163, 1, Rule(Licenciamento)},
    {164, 12, Item("NOVO_RENAVAM"), Digits, NoAccents, First(12), N},
    {176, 55, Spaces},
};

constexpr RecordField kSegmentoO[] = {
    CNAB240_INICIO_DETALHE(kBanco, "O"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), N},
    {62, 30, Item("NOME_CONTRIBUINTE"), First(30), A},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {108, 15, Item("VALOR_BRUTO"), Cents},
    {123, 20, kSeuNumero, T1},
    {143, 20, Account("IDENTIFICACAO_EMPRESA"), N},
    {163, 78, Spaces},
};

constexpr RecordField kTrailerLote[] = {{1, 3, kBanco}};
constexpr RecordField kTrailerArquivo[] = {{1, 3, kBanco}, {30, 211, Spaces}};

const std::vector<RecordField> tHeaderArquivo = Junta({kInicioHeader, kEmpresa, kFimHeader});
const std::vector<RecordField> tHeaderLote = Junta({kInicioLote, kEmpresa, kFimLote});
const std::vector<RecordField> tN16 = Junta({kInicioN, kContribuinte, kDarf, TabelaFimN()});
const std::vector<RecordField> tN17 = Junta({kInicioN, kContribuinteGps, kGps, TabelaFimN()});
const std::vector<RecordField> tN18 = Junta({kInicioN, kContribuinte, kDarfSimples, TabelaFimN()});
const std::vector<RecordField> tNEstadual = Junta({kInicioN, kContribuinte, kTributoEstadual, TabelaFimN()});
const std::vector<RecordField> tNVeiculo = Junta({kInicioN, kContribuinte, kVeiculo, TabelaFimN()});
const std::vector<RecordField> tTrailerLote = Substitui(TabelaTrailerLote(), kTrailerLote);
const std::vector<RecordField> tTrailerArquivo = Substitui(TabelaTrailerArquivo(), kTrailerArquivo);

const LayoutRegistration HeaderArquivo033("Santander file header", 240, tHeaderArquivo);
const LayoutRegistration HeaderLote033("Santander lot header", 240, tHeaderLote);
const LayoutRegistration A033("Santander segment A", 240, kSegmentoA);
const LayoutRegistration B033("Santander segment B", 240, kSegmentoB);
const LayoutRegistration I033("Santander segment I", 240, kSegmentoI);
const LayoutRegistration J033("Santander segment J", 240, kSegmentoJ);
const LayoutRegistration N16_033("Santander segment N, DARF", 240, tN16);
const LayoutRegistration N17_033("Santander segment N, GPS", 240, tN17);
const LayoutRegistration N18_033("Santander segment N, DARF Simples", 240, tN18);
const LayoutRegistration NEstadual033("Santander segment N, state tax", 240, tNEstadual);
const LayoutRegistration NVeiculo033("Santander segment N, vehicle tax", 240, tNVeiculo);
const LayoutRegistration O033("Santander segment O", 240, kSegmentoO);
const LayoutRegistration TrailerLote033("Santander lot trailer", 240, tTrailerLote);
const LayoutRegistration TrailerArquivo033("Santander file trailer", 240, tTrailerArquivo);

const RotaCNAB240 kRotas[] = {
    {"01", "031", "", {&A033, &B033}},
    {"03", "031", "", {&A033, &B033}},
    {"05", "031", "", {&A033, &B033}},
    {"10", "031", "", {&A033, &B033}},
    {"20", "031", "", {&A033, &B033}},
    {"35", "030", "35", {&I033}},
    {"30", "030", "", {&J033, &SegmentoJ52}},
    {"31", "030", "", {&J033, &SegmentoJ52}},
    {"16", "010", "", {&N16_033, &B033}},
    {"17", "010", "", {&N17_033, &B033}},
    {"18", "010", "", {&N18_033, &B033}},
    {"22", "010", "", {&NEstadual033, &B033}},
    {"23", "010", "", {&NEstadual033, &B033}},
    {"24", "010", "", {&NEstadual033, &B033}},
    {"25", "010", "", {&NVeiculo033, &B033}},
    {"26", "010", "", {&NVeiculo033, &B033}},
    {"27", "010", "", {&NVeiculo033, &B033}},
    {"11", "010", "", {&O033}},
};

const LeiauteCNAB240 kLeiaute{kRotas,
                              &HeaderArquivo033,
                              &HeaderLote033,
                              &TrailerLote033,
                              &TrailerArquivo033,
                              RegraEncargos::Escalonada,
                              /*loteSomaNominal*/ false,
                              /*simplesNominal*/ true,
                              /*finalidadePrimeiro*/ true};

bool TituloSemLinhaDigitavel(const JobRemessa& job) { return Trim(job.Texto("TIPO")) == "D" && SemLinhaDigitavel(job); }

const RegraItem kRegras[] = {
    {nullptr, TituloSemModalidade, "Modalidade/Lançamento de pagamento inválida ou não preenchida!"},
    {"13 19 28", TituloSemLinhaDigitavel, "\"Pagamento\" obriga que seja informado a linha digitável do boleto!"},
    {"18", SemReceitaBruta, kMensagemReceita},
};
void Regras(JobRemessa& job) { AplicaRegras(job, kRegras); }

using Santander = cnab240::Banco<kLeiaute>;
BancoRemessa Configuracao() {
    BancoRemessa b{"/*PRG #7990*/", Regras, Santander::Escreve, Santander::Conhecida,
                   /*exigeFinalidade*/ true, /*pastaAparada*/ true};
    b.extensao = ".TXT";
    b.gerado = " gerado!";
    return b;
}
const BancoRemessa kBanco033 = Configuracao();

}  // namespace

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco033).Executa();
}

}  // namespace vorna
