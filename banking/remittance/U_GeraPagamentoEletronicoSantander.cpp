// The Santander CNAB 240 payment remittance (bank 033): the common records with the bank's own
// rows put in, its own segments I and J beside the common segment J-52, the charges worked out
// rebate first, a ".TXT" file, and its own checks of modality, service type and digitable line.
#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"

#include <span>
#include <vector>

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_LeiauteCNAB240.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

using namespace cnab240;

// Held as text, which keeps the leading zero of the three positions.
constexpr FieldSource kBanco = Lit("033");
// The payment item's own key. Segments A, I, J, O and N all carry it as their reference, so a
// change here reaches every one of them.
constexpr FieldSource kSeuNumero = Item("SEQUENCIAL_ITEM_PAGAMENTO");

// Reads the modality of the lot, not of the item, and trims it so that a padded value still equals
// "25".
std::string ModalidadeLote(const RecordScope& s) { return Trim(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO")); }
// Position 162 of the vehicle taxes: the instalment of an IPVA, "5" otherwise; 163 marks a licence.
RecordValue ParcelaVeiculo(const RecordScope& s) {
    // The field is one position wide, so only the first character of the instalment is taken: "3"
    // stays "3". Lots 26 and 27 get the fixed "5".
    return RecordValue::Text(ModalidadeLote(s) == "25" ? Copy(s.Text(Origin::Item, "NUMERO_PARCELA_NOTIFICACAO"), 1, 1)
                                                       : "5");
}

// ---------------------------------------------------------------- the bank's rows

// The rows of the common tables the bank writes its own way: its code opens every record, and
// both headers carry its convênio and the account's digits as numbers.
constexpr RecordField kControle[] = {{1, 3, kBanco}};
constexpr RecordField kDetalhe[] = {{1, 3, kBanco, N}};
// Shared by the file header and the lot header, so a change here alters both records. Each header
// adds its own rows from the tables below.
constexpr RecordField kEmpresa[] = {
    {1, 3, kBanco},
    {33, 20, Account("CODIGO_CONVENIO_SANTANDER"), N},
    {58, 1, Account("DIGITO_AGENCIA"), First(1), Upper, N},
    {71, 1, Account("DIGITO_CONTA"), First(1), Upper, N},
    {72, 1, Spaces},
};
// The last three rows run on to the end of the record: 164 + 3 = 167, 167 + 5 = 172, and 69
// positions from 172 end at 240.
constexpr RecordField kHeaderArquivo[] = {
    {103, 30, Lit("Banco Santander"), A},
    {164, 3, Lit("060")},
    {167, 5, Lit("00000")},
    {172, 69, Spaces},
};
constexpr RecordField kHeaderLote[] = {
    {14, 3, Job("VERSAO_LOTE")},
    {173, 5, Lit("00000")},
    {223, 18, Spaces},
};

// Positions not listed keep the rows of the common segment A. Agency and account are laid out
// afresh over 24-41: five positions of agency, a blank at 29 and twelve of account. Date and
// amount are the item's own payment date and VALOR_BRUTO.
constexpr RecordField kSegmentoA[] = {
    {24, 5, Item("CODIGO_AGENCIA_FORNECEDOR"), First(5), N},
    {29, 1, Spaces},
    {30, 12, Item("CONTA_CORRENTE"), First(12), N},
    {74, 20, kSeuNumero, Trimmed, A},
    {94, 8, Item("DATA_PAGAMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {135, 20, Item("NOSSO_NUMERO"), N},
    {163, 15, Item("VALOR_BRUTO"), Cents},
    {178, 40, Item("OBSERVACAO_PAGFOR"), First(40), A},
    {218, 12, Spaces},
};

// GeraSegmentoB: after every segment A and every segment N.
constexpr RecordField kSegmentoB[] = {
    {118, 8, Rule(CepFornecedor8), First(8), N},
    {136, 15, Job("NOMINAL"), Cents},
    {166, 15, Item("DESCONTO"), Cents},
    {196, 15, Item("MULTA"), Cents},
    {211, 4, Job("AGORA"), HHNNSS, First(4)},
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

// A complete table, not a set of replacements, so it must itself cover the record: after the
// macro's opening rows, the fields from 15 follow one another up to 240 (223 + 18 - 1). The
// nominal amount stands at both 100 and 168, with VALOR_BRUTO at 153 between them.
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

// The due date is the title's, but the payment date is the batch's, unlike segments A and J, which
// take the payment date from the item. The table has no amount row, so the amount stays as the
// common segment O writes it.
constexpr RecordField kSegmentoO[] = {
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), N},
    {62, 30, Item("NOME_CONTRIBUINTE"), First(30), A},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {123, 20, kSeuNumero, T1},
    {143, 20, Account("IDENTIFICACAO_EMPRESA"), N},
};

// Segment N: the item's key as reference, the company's identification and the taxpayer's name.
constexpr RecordField kSegmentoN[] = {
    {1, 3, kBanco, N},
    {18, 20, kSeuNumero, T1},
    {38, 20, Account("IDENTIFICACAO_EMPRESA"), N},
    {58, 30, Item("NOME_CONTRIBUINTE"), First(30), A},
};
// The tax code is the tax's own, whatever the lot; social security takes the taxpayer type as
// digits.
constexpr RecordField kGps[] = {
    {117, 2, Item("TIPO_CONTRIBUINTE"), Digits, First(2), N},
    {133, 2, Lit("17")},
    {156, 15, Job("ACRESCIMOS"), Cents},
};
// The date at 135 is the batch's, not the item's. The 15 positions at 175 are fixed zeros, and
// additions go into 190 as the job's ACRESCIMOS.
constexpr RecordField kDarf[] = {
    {133, 2, Lit("16")},
    {135, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {175, 15, Lit("000000000000000")},
    {190, 15, Job("ACRESCIMOS"), Cents},
};
// The row at 195 takes VALOR_MORA straight from the item, whereas lots 16 and 17 take the job's
// ACRESCIMOS; a change in how the job works out additions does not reach this row.
constexpr RecordField kDarfSimples[] = {
    {133, 2, Lit("18")},
    {135, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {195, 15, Item("VALOR_MORA"), Cents},
};
// Taking the code from the lot lets one table serve modalities 22, 23 and 24.
constexpr RecordField kTributoEstadual[] = {{133, 2, Lot("MODALIDADE_PAGAMENTO")}};
// One table serves 25, 26 and 27, again with the lot's code. For the Renavam, Digits comes ahead
// of First(12), so punctuation does not use up any of the twelve positions.
constexpr RecordField kVeiculo[] = {
    {133, 2, Lot("MODALIDADE_PAGAMENTO"), Digits, N},
    {162, 1, Rule(ParcelaVeiculo), A},
    {164, 12, Item("NOVO_RENAVAM"), Digits, NoAccents, First(12), N},
};
// The file trailer leaves blanks where the common one writes zeros.
constexpr RecordField kTrailerArquivo[] = {{30, 211, Spaces}};

// Each table starts from the common one and then takes the bank's rows. The sets given together do
// not overlap: the shared header rows stop at 72 and this header's own start at 103.
const std::vector<RecordField> tHeaderArquivo = Substitui(TabelaHeaderArquivo(), kEmpresa, kHeaderArquivo);
const std::vector<RecordField> tHeaderLote = Substitui(TabelaHeaderLote(), kEmpresa, kHeaderLote);
const std::vector<RecordField> tA = Substitui(TabelaSegmentoA(), kDetalhe, kSegmentoA);
const std::vector<RecordField> tB = Substitui(TabelaSegmentoB(), kDetalhe, kSegmentoB);
// The shared segment N rows end at 87 and the rows of each tax start at 117 or later, so neither
// set overwrites the other.
const std::vector<RecordField> tN16 = Substitui(TabelaSegmentoN16(), kSegmentoN, kDarf);
const std::vector<RecordField> tN17 = Substitui(TabelaSegmentoN17(), kSegmentoN, kGps);
const std::vector<RecordField> tN18 = Substitui(TabelaSegmentoN18(), kSegmentoN, kDarfSimples);
// The state and vehicle tables go through SegmentoN before the bank's rows are put in, while the
// tables for 16, 17 and 18 are used directly.
const std::vector<RecordField> tNEstadual = Substitui(SegmentoN(TabelaTributoEstadualN()), kSegmentoN, kTributoEstadual);
const std::vector<RecordField> tNVeiculo = Substitui(SegmentoN(TabelaVeiculoN()), kSegmentoN, kVeiculo);
const std::vector<RecordField> tO = Substitui(TabelaSegmentoO(), kDetalhe, kSegmentoO);
const std::vector<RecordField> tTrailerLote = Substitui(TabelaTrailerLote(), kControle);
const std::vector<RecordField> tTrailerArquivo = Substitui(TabelaTrailerArquivo(), kControle, kTrailerArquivo);

// Vectors and registrations are set up in order of definition, so the tables must stay above these
// lines.
const LayoutRegistration HeaderArquivo033("Santander file header", 240, tHeaderArquivo);
const LayoutRegistration HeaderLote033("Santander lot header", 240, tHeaderLote);
const LayoutRegistration A033("Santander segment A", 240, tA);
const LayoutRegistration B033("Santander segment B", 240, tB);
const LayoutRegistration I033("Santander segment I", 240, kSegmentoI);
const LayoutRegistration J033("Santander segment J", 240, kSegmentoJ);
const LayoutRegistration N16_033("Santander segment N, DARF", 240, tN16);
const LayoutRegistration N17_033("Santander segment N, GPS", 240, tN17);
const LayoutRegistration N18_033("Santander segment N, DARF Simples", 240, tN18);
const LayoutRegistration NEstadual033("Santander segment N, state tax", 240, tNEstadual);
const LayoutRegistration NVeiculo033("Santander segment N, vehicle tax", 240, tNVeiculo);
const LayoutRegistration O033("Santander segment O", 240, tO);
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

// With loteSomaNominal false, the lot trailers do not sum the nominal amounts. The object is also
// a template argument of Banco below, so it must stay at namespace scope and cannot become a local
// variable.
const LeiauteCNAB240 kLeiaute{kRotas,
                              &HeaderArquivo033,
                              &HeaderLote033,
                              &TrailerLote033,
                              &TrailerArquivo033,
                              RegraEncargos::Escalonada,
                              /*loteSomaNominal*/ false,
                              /*simplesNominal*/ true,
                              /*finalidadePrimeiro*/ true};

// The type is tested first, so taxes and other items that are not titles never fail for a missing
// digitable line.
bool TituloSemLinhaDigitavel(const JobRemessa& job) { return Trim(job.Texto("TIPO")) == "D" && SemLinhaDigitavel(job); }

// The first column limits a rule to the modalities it names, separated by blanks. The
// missing-modality rule has a null there, since an item without a modality could match no list.
const RegraItem kRegras[] = {
    {nullptr, TituloSemModalidade, "Modalidade/Lançamento de pagamento inválida ou não preenchida!"},
    {"13 19 28", TituloSemLinhaDigitavel, "\"Pagamento\" obriga que seja informado a linha digitável do boleto!"},
    {"18", SemReceitaBruta, kMensagemReceita},
};
void Regras(JobRemessa& job) { AplicaRegras(job, kRegras); }

using Santander = cnab240::Banco<kLeiaute>;
// Escreve and Conhecida come from the same Banco<kLeiaute>, so writing and the test for a known
// modality rest on one layout. The extension and the closing message are set by name after
// construction, which is why this is a function and not a plain initialiser.
BancoRemessa Configuracao() {
    BancoRemessa b{"/*PRG #7990*/", Regras, Santander::Escreve, Santander::Conhecida,
                   /*exigeFinalidade*/ true, /*pastaAparada*/ true};
    b.extensao = ".TXT";
    b.gerado = " gerado!";
    return b;
}
const BancoRemessa kBanco033 = Configuracao();

}  // namespace

// The job is a temporary that lasts only for this statement, so Executa has to finish all its work
// before it returns. The pointers are dereferenced unchecked and must not be null.
void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco033).Executa();
}

}  // namespace vorna
