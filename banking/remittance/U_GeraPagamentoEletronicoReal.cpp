// The Real CNAB 240 payment remittance (bank 356): the common records with the bank's own rows
// put in, a convênio made of agency and account, charges worked out rebate first, lot trailers
// that sum the nominal amounts, and a fault log emptied before the checks.
#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"

#include <span>
#include <vector>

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

// ---------------------------------------------------------------- the bank's rows

// The rows of the common tables the bank writes its own way: its code opens every record, and
// both headers carry the convênio.
constexpr RecordField kControle[] = {{1, 3, kBanco}};
constexpr RecordField kDetalhe[] = {{1, 3, kBanco, N}};
constexpr RecordField kHeaderArquivo[] = {
    {33, 20, Rule(Convenio), A},
    {103, 30, Lit("ABN AMRO REAL S.A."), A},
    {164, 3, Lit("040")},
    {167, 5, Lit("00000")},
    {172, 69, Spaces},
};
constexpr RecordField kHeaderLote[] = {
    {12, 2, Lot("MODALIDADE_PAGAMENTO"), N},
    {14, 3, Job("VERSAO_LOTE")},
    {33, 20, Rule(Convenio), A},
    {223, 18, Spaces},
};

// Credits pay the nominal amount on the title's own due date.
constexpr RecordField kSegmentoA[] = {
    {18, 3, Item("CODIGO_COMPENSACAO"), First(3), N},
    {74, 20, kSeuNumero, Trimmed, A},
    {94, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {120, 15, Job("NOMINAL"), Cents},
    {178, 52, Spaces},
};
constexpr RecordField kSegmentoB[] = {
    {128, 8, Lit("00000000")},
    {136, 15, Lit("000000000000000")},
    {196, 15, Item("MULTA"), Cents},
    {227, 14, Spaces},
};
// No segment J-52 follows; the bar code is rebuilt from the title's own due date.
constexpr RecordField kSegmentoJ[] = {
    {18, 44, Rule(CodigoBarrasVencimentoSemFormato), NoAccents, Upper, N},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {153, 15, Item("VALOR_DOCUMENTO"), Cents},
    {183, 20, kSeuNumero, T1},
    {203, 20, Item("NOSSO_NUMERO"), First(20), A},
    {223, 18, Spaces},
};
constexpr RecordField kSegmentoO[] = {
    {18, 44, Item("CODIGO_BARRA_BOLETO"), First(44), NoAccents, Upper, A},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {108, 15, Job("NOMINAL"), Cents},
    {123, 20, kSeuNumero, T1},
};

// Segment N: the item's key as reference and the nominal amount as the tax's principal.
constexpr RecordField kSegmentoN[] = {
    {1, 3, kBanco, N},
    {18, 20, kSeuNumero, T1},
    {96, 15, Job("NOMINAL"), Cents},
};
constexpr RecordField kDarf[] = {
    {143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {160, 15, Job("NOMINAL"), Cents},
    {190, 15, Item("VALOR_MORA"), Cents},
};
constexpr RecordField kGps[] = {
    {141, 15, Job("NOMINAL"), Cents},
    {156, 15, Job("ACRESCIMOS"), Cents},
};
constexpr RecordField kDarfSimples[] = {
    {165, 15, Job("NOMINAL"), Cents},
    {195, 15, Item("VALOR_MORA"), Cents},
};
constexpr RecordField kTributoEstadual[] = {{187, 15, Job("NOMINAL"), Cents}};


const std::vector<RecordField> tHeaderArquivo = Substitui(TabelaHeaderArquivo(), kControle, kHeaderArquivo);
const std::vector<RecordField> tHeaderLote = Substitui(TabelaHeaderLote(), kControle, kHeaderLote);
const std::vector<RecordField> tA = Substitui(TabelaSegmentoA(), kDetalhe, kSegmentoA);
const std::vector<RecordField> tB = Substitui(TabelaSegmentoB(), kDetalhe, kSegmentoB);
const std::vector<RecordField> tJ = Substitui(TabelaSegmentoJ(), kDetalhe, kSegmentoJ);
const std::vector<RecordField> tN16 = Substitui(TabelaSegmentoN16(), kSegmentoN, kDarf);
const std::vector<RecordField> tN17 = Substitui(TabelaSegmentoN17(), kSegmentoN, kGps);
const std::vector<RecordField> tN18 = Substitui(TabelaSegmentoN18(), kSegmentoN, kDarfSimples);
const std::vector<RecordField> tNEstadual = Substitui(SegmentoN(TabelaTributoEstadualN()), kSegmentoN, kTributoEstadual);
const std::vector<RecordField> tNVeiculo = Substitui(SegmentoN(TabelaVeiculoN()), kSegmentoN);
const std::vector<RecordField> tO = Substitui(TabelaSegmentoO(), kDetalhe, kSegmentoO);
// GeraSegmentoW: after segment O when the item pays FGTS.
const std::vector<RecordField> tW = Substitui(TabelaSegmentoW(), kDetalhe, TabelaFgtsW());
const std::vector<RecordField> tTrailerLote = Substitui(TabelaTrailerLote(), kControle);
const std::vector<RecordField> tTrailerArquivo = Substitui(TabelaTrailerArquivo(), kControle);

const LayoutRegistration HeaderArquivo356("Real file header", 240, tHeaderArquivo);
const LayoutRegistration HeaderLote356("Real lot header", 240, tHeaderLote);
const LayoutRegistration A356("Real segment A", 240, tA);
const LayoutRegistration B356("Real segment B", 240, tB);
const LayoutRegistration J356("Real segment J", 240, tJ);
const LayoutRegistration N16_356("Real segment N, DARF", 240, tN16);
const LayoutRegistration N17_356("Real segment N, GPS", 240, tN17);
const LayoutRegistration N18_356("Real segment N, DARF Simples", 240, tN18);
const LayoutRegistration NEstadual356("Real segment N, state tax", 240, tNEstadual);
const LayoutRegistration NVeiculo356("Real segment N, vehicle tax", 240, tNVeiculo);
const LayoutRegistration O356("Real segment O", 240, tO);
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
