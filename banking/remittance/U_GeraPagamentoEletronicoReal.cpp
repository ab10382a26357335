// The Real CNAB 240 payment remittance (bank 356): its own headers and segments A, B, J, N, O and
// W, a convênio made of agency and account, charges worked out rebate first, lot trailers that
// sum the nominal amounts, and a fault log emptied before the checks.
#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"

#include "banking/remittance/U_CodigoBarrasRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_LeiauteCNAB240.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

using namespace cnab240;

constexpr FieldSource kBanco = Lit("356");
constexpr FieldSource kSeuNumero = Item("SEQUENCIAL_ITEM_PAGAMENTO");

// Agency (4) and account (7) of the paying account, then "PG".
RecordValue Convenio(const RecordScope& s) {
    return RecordValue::Text(CompletaZerosEsquerda(Copy(s.Text(Origin::Account, "CODIGO_AGENCIA"), 1, 4), 4) +
                             CompletaZerosEsquerda(Copy(s.Text(Origin::Account, "NUMERO_CONTA"), 1, 7), 7) + "PG");
}
RecordValue Licenciamento(const RecordScope& s) {
    return RecordValue::Text(Trim(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO")) == "26" ? "1" : " ");
}

constexpr RecordField kEmpresa[] = {
    {18, 1, Rule(InscricaoEmpresa), N},
    {19, 14, Account("CNPJ_EMPRESA"), Digits, First(14), N},
    {33, 20, Rule(Convenio), A},
    {53, 5, Account("CODIGO_AGENCIA"), First(5), N},
    {58, 1, Account("DIGITO_AGENCIA"), First(1), A},
    {59, 12, Account("NUMERO_CONTA"), First(12), N},
    {71, 1, Account("DIGITO_CONTA"), First(1), Upper, A},
    {72, 1, Rule(SegundoDigitoConta), Upper, A},
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
};
constexpr RecordField kInicioHeader[] = {{1, 3, kBanco}, {4, 4, Lit("0000")}, {8, 1, Lit("0")}, {9, 9, Spaces}};
constexpr RecordField kFimHeader[] = {
    {103, 30, Lit("ABN AMRO REAL S.A."), A},
    {133, 10, Spaces},
    {143, 1, Lit("1")},
    {144, 8, Job("HOJE"), DDMMYYYY, N},
    {152, 6, Job("AGORA"), HHNNSS, N},
    {158, 6, Batch("NUMERO_PAGAMENTO"), N},
    {164, 3, Lit("040")},
    {167, 5, Lit("00000")},
    {172, 69, Spaces},
};
constexpr RecordField kInicioLote[] = {{1, 3, kBanco},
                                       {4, 4, Job("LOTE"), N},
                                       {8, 1, Lit("1")},
                                       {9, 1, Lit("C")},
                                       {10, 2, Lot("FINALIDADE_DOC"), N},
                                       {12, 2, Lot("MODALIDADE_PAGAMENTO"), N},
                                       {14, 3, Job("VERSAO_LOTE")},
                                       {17, 1, Spaces}};
constexpr RecordField kFimLote[] = {
    {103, 40, Spaces},
    {143, 30, Account("ENDERECO"), T1},
    {173, 20, Spaces},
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
    {18, 3, Item("CODIGO_COMPENSACAO"), First(3), N},
    {21, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {24, 5, Item("CODIGO_AGENCIA_FORNECEDOR"), N},
    {29, 1, Item("DIGITO_AGENCIA_FORNECEDOR"), First(1), A},
    {30, 12, Item("CONTA_CORRENTE"), N},
    {42, 1, Rule(DigitoContaCorrente1), A},
    {43, 1, Rule(DigitoContaCorrente2), A},
    {44, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {74, 20, kSeuNumero, Trimmed, A},
    {94, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {102, 3, Lit("BRL")},
    {105, 15, Lit("000000000000000")},
    {120, 15, Job("NOMINAL"), Cents},
    {135, 20, Spaces},
    {155, 8, Lit("00000000")},
    {163, 15, Lit("000000000000000")},
    {178, 52, Spaces},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};

constexpr RecordField kSegmentoB[] = {
    CNAB240_INICIO_DETALHE(kBanco, "B"),
    {15, 3, Spaces},
    {18, 1, Rule(PessoaFavorecido)},
    {19, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {33, 30, Item("ENDERECO_FORNECEDOR"), T2},
    {63, 20, Spaces},
    {83, 15, Item("BAIRRO_FORNECEDOR"), T2},
    {98, 20, Item("CIDADE_FORNECEDOR"), T2},
    {118, 5, Rule(CepFornecedor8), First(5), N},
    {123, 3, Rule(CepFornecedorFim), A},
    {126, 2, Item("UF_FORNECEDOR"), Upper, A},
    {128, 8, Lit("00000000")},
    {136, 15, Lit("000000000000000")},
    {151, 15, Item("ABATIMENTO"), Cents},
    {166, 15, Job("DESCONTOS"), Cents},
    {181, 15, Item("VALOR_MORA"), Cents},
    {196, 15, Item("MULTA"), Cents},
    {211, 15, Spaces},
    {226, 1, Lit("0")},
    {227, 14, Spaces},
};

// No segment J-52 follows; the bar code is rebuilt from the title's own due date.
constexpr RecordField kSegmentoJ[] = {
    CNAB240_INICIO_DETALHE(kBanco, "J"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Rule(CodigoBarrasVencimentoSemFormato), NoAccents, Upper, N},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {100, 15, Job("NOMINAL"), Cents},
    {115, 15, Job("DESCONTOS"), Cents},
    {130, 15, Job("ACRESCIMOS"), Cents},
    {145, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {153, 15, Item("VALOR_DOCUMENTO"), Cents},
    {168, 15, Lit("000000000000000")},
    {183, 20, kSeuNumero, T1},
    {203, 20, Item("NOSSO_NUMERO"), First(20), A},
    {223, 18, Spaces},
};

constexpr RecordField kInicioN[] = {
    CNAB240_INICIO_DETALHE(kBanco, "N"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 20, kSeuNumero, T1},
    {38, 20, Spaces},
    {58, 30, Item("NOME_CONTRIBUINTE"), T1},
    {88, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {96, 15, Job("NOMINAL"), Cents},
};
constexpr RecordField kGps[] = {
    {135, 6, Item("EXERCICIO"), First(6), N},
    {141, 15, Job("NOMINAL"), Cents},
    {156, 15, Job("ACRESCIMOS"), Cents},
    {171, 15, Lit("000000000000000")},
    {186, 45, Spaces},
};
constexpr RecordField kDarf[] = {
    {135, 8, Item("EXERCICIO"), First(8), N},
    {143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {160, 15, Job("NOMINAL"), Cents},
    {175, 15, Item("MULTA"), Cents},
    {190, 15, Item("VALOR_MORA"), Cents},
    {205, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {213, 18, Spaces},
};
constexpr RecordField kDarfSimples[] = {
    {135, 8, Item("EXERCICIO"), First(8), N},
    {143, 15, Item("VALOR_RECEITA_BRUTA_ACUMULADA"), Cents},
    {158, 7, Job("PERCENTUAL_SIMPLES")},
    {165, 15, Job("NOMINAL"), Cents},
    {180, 15, Item("MULTA"), Cents},
    {195, 15, Item("VALOR_MORA"), Cents},
    {210, 21, Spaces},
};
constexpr RecordField kTributoEstadual[] = {
    {135, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {143, 12, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, NoAccents, First(12), N},
    {155, 13, Item("CODIGO_DIVIDA_ATIVA"), Digits, NoAccents, First(13), N},
    {168, 6, Item("EXERCICIO"), First(6), N},
    {174, 13, Item("NUMERO_PARCELA_NOTIFICACAO"), Digits, NoAccents, First(13), N},
    {187, 15, Job("NOMINAL"), Cents},
    {202, 14, Item("VALOR_MORA"), Cents},
    {216, 14, Item("MULTA"), Cents},
    {230, 1, Spaces},
};
constexpr RecordField kVeiculo[] = {
    {135, 4, Item("EXERCICIO"), First(4), N},
    {139, 9, Item("RENAVAM"), Digits, NoAccents, First(9), N},
    {148, 2, Item("UNIDADE_FEDERATIVA"), First(2), A},
    {150, 5, Item("CODIGO_MUNICIPIO"), Digits, NoAccents, First(5), N},
    {155, 7, Item("PLACA"), Digits, NoAccents, First(7), N},
    {162, 1, Item("NUMERO_PARCELA_NOTIFICACAO"), First(1), A},
    {163, 1, Rule(Licenciamento)},
    {164, 67, Spaces},
};

constexpr RecordField kSegmentoO[] = {
    CNAB240_INICIO_DETALHE(kBanco, "O"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), NoAccents, Upper, A},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {108, 15, Job("NOMINAL"), Cents},
    {123, 20, kSeuNumero, T1},
    {143, 20, Item("NOSSO_NUMERO"), First(20), A},
    {163, 78, Spaces},
};

// GeraSegmentoW: after segment O when the item pays FGTS.
constexpr RecordField kInicioW[] = {
    CNAB240_INICIO_DETALHE(kBanco, "W"), {15, 1, Lit("1")}, {16, 1, Lit("1")}, {17, 160, Spaces}, {177, 2, Lit("01")}};
constexpr RecordField kBanco356[] = {{1, 3, kBanco}};

const std::vector<RecordField> tHeaderArquivo = Junta({kInicioHeader, kEmpresa, kFimHeader});
const std::vector<RecordField> tHeaderLote = Junta({kInicioLote, kEmpresa, kFimLote});
const std::vector<RecordField> tN16 = Junta({kInicioN, TabelaContribuinteN(), TabelaCodigoTributoN(), kDarf, TabelaFimN()});
const std::vector<RecordField> tN17 = Junta({kInicioN, TabelaContribuinteN(), TabelaCodigoTributoN(), kGps, TabelaFimN()});
const std::vector<RecordField> tN18 =
    Junta({kInicioN, TabelaContribuinteN(), TabelaCodigoTributoN(), kDarfSimples, TabelaFimN()});
const std::vector<RecordField> tNEstadual =
    Junta({kInicioN, TabelaContribuinteN(), TabelaCodigoTributoN(), kTributoEstadual, TabelaFimN()});
const std::vector<RecordField> tNVeiculo =
    Junta({kInicioN, TabelaContribuinteN(), TabelaCodigoTributoN(), kVeiculo, TabelaFimN()});
const std::vector<RecordField> tW = Junta({kInicioW, TabelaFgtsW()});
const std::vector<RecordField> tTrailerLote = Substitui(TabelaTrailerLote(), kBanco356);
const std::vector<RecordField> tTrailerArquivo = Substitui(TabelaTrailerArquivo(), kBanco356);

const LayoutRegistration HeaderArquivo356("Real file header", 240, tHeaderArquivo);
const LayoutRegistration HeaderLote356("Real lot header", 240, tHeaderLote);
const LayoutRegistration A356("Real segment A", 240, kSegmentoA);
const LayoutRegistration B356("Real segment B", 240, kSegmentoB);
const LayoutRegistration J356("Real segment J", 240, kSegmentoJ);
const LayoutRegistration N16_356("Real segment N, DARF", 240, tN16);
const LayoutRegistration N17_356("Real segment N, GPS", 240, tN17);
const LayoutRegistration N18_356("Real segment N, DARF Simples", 240, tN18);
const LayoutRegistration NEstadual356("Real segment N, state tax", 240, tNEstadual);
const LayoutRegistration NVeiculo356("Real segment N, vehicle tax", 240, tNVeiculo);
const LayoutRegistration O356("Real segment O", 240, kSegmentoO);
const LayoutRegistration W356("Real segment W", 240, tW);
const LayoutRegistration TrailerLote356("Real lot trailer", 240, tTrailerLote);
const LayoutRegistration TrailerArquivo356("Real file trailer", 240, tTrailerArquivo);

// "19" matches no tax part, so it is refused; every modality not named goes as a credit.
const RotaCNAB240 kRotas[] = {
    {"11", "010", "", {&O356}, &W356},
    {"16", "010", "", {&N16_356}},
    {"17", "010", "", {&N17_356}},
    {"18", "010", "", {&N18_356}},
    {"22", "010", "", {&NEstadual356}},
    {"23", "010", "", {&NEstadual356}},
    {"24", "010", "", {&NEstadual356}},
    {"25", "010", "", {&NVeiculo356}},
    {"26", "010", "", {&NVeiculo356}},
    {"27", "010", "", {&NVeiculo356}},
    {"30", "030", "", {&J356}},
    {"31", "030", "", {&J356}},
    {"19", nullptr, "", {}},
    {"20", "010", "", {&A356, &B356}},
    {"*", "030", "", {&A356, &B356}},
};

const LeiauteCNAB240 kLeiaute{kRotas,
                              &HeaderArquivo356,
                              &HeaderLote356,
                              &TrailerLote356,
                              &TrailerArquivo356,
                              RegraEncargos::Escalonada,
                              /*loteSomaNominal*/ true,
                              /*simplesNominal*/ true,
                              /*finalidadePrimeiro*/ true};

const RegraItem kRegras[] = {
    {nullptr, ModalidadeVazia, "Modalidade/Lançamento de pagamento inválida ou não preenchida!"},
    {"18", SemReceitaBruta, kMensagemReceita},
};
void Regras(JobRemessa& job) { AplicaRegras(job, kRegras); }

using Real = cnab240::Banco<kLeiaute>;
BancoRemessa Configuracao() {
    BancoRemessa b{"/*PRG #7863*/", Regras, Real::Escreve, Real::Conhecida, /*exigeFinalidade*/ true,
                   /*pastaAparada*/ true};
    b.limpaLog = true;
    return b;
}
const BancoRemessa kBanco356Remessa = Configuracao();

}  // namespace

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco356Remessa).Executa();
}

}  // namespace vorna
