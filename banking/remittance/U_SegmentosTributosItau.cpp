// The Itaú tax and bar-code payment records: segment O, the segments N of the six tax lots, the
// segment B that follows every segment N, and the two lot trailers of those lots.
#include <cstdint>

#include "banking/remittance/U_LeiautesItau.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"

namespace vorna {

using namespace itau;

namespace {

// Each entry gives first position, length, source and conversions. Positions count from 1 and each
// field starts where the one before it ends (15+3=18, 18+48=66), up to 195+46=241, one past the
// record. Changing a length means moving every field after it.
constexpr RecordField kO[] = {
    {15, 3, Lit("000")},
    {18, 48, Item("LINHA_DIGITAVEL_BOLETO"), First(48), A},
    // The taxpayer's name as the user typed it: this segment keeps case and accents.
    {66, 30, Item("NOME_CONTRIBUINTE"), First(30), A},
    {96, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {104, 3, Lit("REA")},
    {107, 15, Job(kCalculado), Cents},
    {122, 15, Job(kCalculado), Cents},
    {137, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {145, 15, Lit("000000000000000")},
    {160, 15, Spaces},
    {175, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, A},
    {195, 46, Spaces},
};
// The common head goes before the table, which starts at position 15; the join is done at compile
// time.
constexpr auto kSegmentoO = JuntaCampos(Cabeca("O"), kO);

// Positions 15-19 and 166-240 of every segment N.
constexpr RecordField kNInicio[] = {{15, 3, Lit("000")}, {18, 2, Job(kTipoTributo), N}};
// Closes the segments N. Whatever stands between the opening and this table must end at 165.
constexpr RecordField kNFim[] = {
    {166, 30, Item("NOME_CONTRIBUINTE"), T1},
    {196, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, A},
    {216, 25, Spaces},
};
// Positions 20-38 of the DARF and GARE segments: revenue code, taxpayer kind and identification.
constexpr RecordField kContribuinte[] = {
    {20, 4, Item("CODIGO_RECEITA_TRIBUTO"), First(4), A},
    {24, 1, Item("TIPO_CONTRIBUINTE"), First(1), N},
    {25, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
};
// Positions 120-165 of the DARF segments: due date, payment date, blanks.
constexpr RecordField kDatasDarf[] = {
    {120, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {128, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {136, 30, Spaces},
};

// Fills positions 20-165 alone. The identification sits at 30 here, not at 25, so kContribuinte
// cannot be shared, and the payment date is inside the table.
constexpr RecordField kN1[] = {
    {20, 4, Item("CODIGO_PARAMETRO_PAG_INSS"), First(4), N},
    {24, 6, Item("EXERCICIO"), First(6), N},
    {30, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
    {44, 14, Item("VALOR_BRUTO"), Cents},
    {58, 14, Job(kAcrescimos), Cents},
    {72, 14, Lit("00000000000000")},
    {86, 14, Job(kCalculado), Cents},
    {100, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {108, 58, Spaces},
};
// Covers 39-119, between kContribuinte and kDatasDarf. Positions 78-91 are constant zeros, where
// kN3 writes the fine.
constexpr RecordField kN2[] = {
    {39, 8, Item("EXERCICIO"), First(8), N},
    {47, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {64, 14, Item("VALOR_BRUTO"), Cents},
    {78, 14, Lit("00000000000000")},
    {92, 14, Job(kAcrescimos), Cents},
    {106, 14, Job(kCalculado), Cents},
};
// Same span as kN2, but fine and interest have a field each. The percentage at 56-59 takes no
// conversion here, so the job must supply it already formatted to four characters.
constexpr RecordField kN3[] = {
    {39, 8, Item("EXERCICIO"), First(8), N},
    {47, 9, Item("VALOR_RECEITA_BRUTA_ACUMULADA"), Cents},
    {56, 4, Job(kPercentual)},
    {60, 4, Spaces},
    {64, 14, Item("VALOR_BRUTO"), Cents},
    {78, 14, Item("MULTA"), Cents},
    {92, 14, Item("VALOR_MORA"), Cents},
    {106, 14, Job(kCalculado), Cents},
};
// Interest comes before the fine, the reverse of kN3. The table runs on to 165 with its own due
// and payment dates, so kDatasDarf is not joined after it.
constexpr RecordField kN5[] = {
    {39, 12, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, First(12), N},
    {51, 13, Item("CODIGO_DIVIDA_ATIVA"), Digits, First(13), N},
    {64, 6, Item("EXERCICIO"), First(6), N},
    {70, 13, Item("NUMERO_PARCELA_NOTIFICACAO"), Digits, First(13), N},
    {83, 14, Item("VALOR_BRUTO"), Cents},
    {97, 14, Item("VALOR_MORA"), Cents},
    {111, 14, Item("MULTA"), Cents},
    {125, 14, Job(kCalculado), Cents},
    {139, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {147, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {155, 11, Spaces},
};
// Positions 20-23 are blank where kContribuinte has the revenue code, so the taxpayer fields are
// repeated here instead of joining that table.
constexpr RecordField kIpva[] = {
    {20, 4, Spaces},
    {24, 1, Item("TIPO_CONTRIBUINTE"), First(1), N},
    {25, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
    {39, 4, Item("EXERCICIO"), First(4), N},
    {43, 9, Item("RENAVAM"), Digits, First(9), N},
    {52, 2, Item("UNIDADE_FEDERATIVA"), First(2), A},
    {54, 5, Item("CODIGO_MUNICIPIO"), Digits, First(5), N},
    {59, 7, Item("PLACA"), Digits, First(7), N},
    {66, 1, Item("NUMERO_PARCELA_NOTIFICACAO"), First(1), A},
    {67, 14, Job(kCalculado), Cents},
    {81, 14, Job(kDeducoes), Cents},
    {95, 14, Job(kCalculado), Cents},
    {109, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {117, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {125, 41, Spaces},
};

// The pieces go in order of position and must meet without gap or overlap: opening to 19, middle
// from 20 to 165, closing from 166.
constexpr auto kSegmentoN1 = JuntaCampos(Cabeca("N"), kNInicio, kN1, kNFim);
constexpr auto kSegmentoN2 = JuntaCampos(Cabeca("N"), kNInicio, kContribuinte, kN2, kDatasDarf, kNFim);
constexpr auto kSegmentoN3 = JuntaCampos(Cabeca("N"), kNInicio, kContribuinte, kN3, kDatasDarf, kNFim);
constexpr auto kSegmentoN5 = JuntaCampos(Cabeca("N"), kNInicio, kContribuinte, kN5, kNFim);
constexpr auto kSegmentoIpva = JuntaCampos(Cabeca("N"), kNInicio, kIpva, kNFim);

// Shared part of both segments B, up to position 127; one of the two endings below fills 128-240.
constexpr RecordField kBTributo[] = {
    {15, 18, Spaces},
    {33, 30, Item("ENDERECO_FORNECEDOR"), T2},
    {63, 20, Spaces},
    {83, 15, Item("BAIRRO_FORNECEDOR"), T2},
    {98, 20, Item("CIDADE_FORNECEDOR"), T2},
    {118, 8, Rule(CepFornecedorItau), N},
    {126, 2, Item("UF_FORNECEDOR"), Upper, A},
};
constexpr RecordField kBTributoFim[] = {{128, 113, Spaces}};
// A GARE adds the phone, the additions and the fees (128+11=139, 139+14=153, 153+14=167) before
// the blanks.
constexpr RecordField kBTributoGareFim[] = {
    {128, 11, Item("FONE_FORNECEDOR"), Digits, NoAccents, First(11), Upper, A},
    {139, 14, Job(kAcrescimos), Cents},
    {153, 14, Item("VALOR_HONORARIO"), Cents},
    {167, 74, Spaces},
};
constexpr auto kSegmentoBTributo = JuntaCampos(Cabeca("B"), kBTributo, kBTributoFim);
constexpr auto kSegmentoBTributoGare = JuntaCampos(Cabeca("B"), kBTributo, kBTributoGareFim);

// Both trailers share positions 1-23; their own totals start at 24.
constexpr RecordField kRodapeInicio[] = {
    {1, 3, Lit("341")},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("5")},
    {9, 9, Spaces},
    {18, 6, Job("REGISTROS_LOTE"), N},
};
constexpr RecordField kRodapeCodigoBarras[] = {
    {24, 18, Job(kTotalLote), Cents},
    {42, 15, Job(kTotalLote), Cents},
    {57, 184, Spaces},
};
// Amounts are 14 wide here, against 18 and 15 in the bar-code trailer, so the two tables cannot be
// swapped.
constexpr RecordField kRodapeTributo[] = {
    {24, 14, Job(kTotalLote), Cents},
    {38, 14, Job(kTributoRodape), Cents},
    {52, 14, Job(kAcrescimosLote), Cents},
    {66, 14, Job(kTotalLote), Cents},
    {80, 161, Spaces},
};
constexpr auto kRodapeLoteCodigoBarras = JuntaCampos(kRodapeInicio, kRodapeCodigoBarras);
constexpr auto kRodapeLoteTributo = JuntaCampos(kRodapeInicio, kRodapeTributo);

}  // namespace

// Each registration ties a name and the record length, 240, to a joined table. These objects have
// static storage, which lets kTributos below keep their addresses in a constant table.
const LayoutRegistration kItauSegmentoO("Itaú segment O", 240, kSegmentoO);
const LayoutRegistration kItauSegmentoN1("Itaú segment N (GPS)", 240, kSegmentoN1);
const LayoutRegistration kItauSegmentoN2("Itaú segment N (DARF)", 240, kSegmentoN2);
const LayoutRegistration kItauSegmentoN3("Itaú segment N (DARF Simples)", 240, kSegmentoN3);
const LayoutRegistration kItauSegmentoN5("Itaú segment N (GARE-SP ICMS)", 240, kSegmentoN5);
const LayoutRegistration kItauSegmentoIpva("Itaú segment N (IPVA/DPVAT)", 240, kSegmentoIpva);
const LayoutRegistration kItauSegmentoBTributo("Itaú tax segment B", 240, kSegmentoBTributo);
const LayoutRegistration kItauSegmentoBTributoGare("Itaú tax segment B of a GARE", 240, kSegmentoBTributoGare);
const LayoutRegistration kItauRodapeCodigoBarras("Itaú bar-code payment lot trailer", 240, kRodapeLoteCodigoBarras);
const LayoutRegistration kItauRodapeTributo("Itaú tax lot trailer", 240, kRodapeLoteTributo);

namespace {
// One row per tax modality: its code, a second two-digit code, the segment N layout and the kind
// of trailer. Modalities 25 and 27 share layout and trailer and differ only in the second code, 07
// or 08.
constexpr TributoItau kTributos[] = {
    {"17", "01", &kItauSegmentoN1, RodapeTributo::TotalLote},
    {"16", "02", &kItauSegmentoN2, RodapeTributo::Zeros},
    {"18", "03", &kItauSegmentoN3, RodapeTributo::Zeros},
    {"22", "05", &kItauSegmentoN5, RodapeTributo::Zeros},
    {"25", "07", &kItauSegmentoIpva, RodapeTributo::DeducoesIpva},
    {"27", "08", &kItauSegmentoIpva, RodapeTributo::DeducoesIpva},
};
}  // namespace

// Compares the whole code as text, so "17" finds the first row and "017" finds none. Null means
// the modality is not one of these tax lots; otherwise the pointer is to the static table and must
// not be freed.
const TributoItau* TributoDaModalidade(std::string_view modalidade) {
    for (const TributoItau& t : kTributos)
        if (modalidade == t.modalidade) return &t;
    return nullptr;
}

// Gives the ratio as a percentage with two implied decimals, computed on whole cents to avoid
// binary fractions: 150.00 over 10000.00 is 15000 * 10000 / 1000000 = 150, written "0150" for
// 1.50%. The product must fit 64 bits. A ratio that rounds to 100% or more needs over four digits.
std::string PercentualReceitaBruta(double calculado, double receitaBruta) {
    const int64_t valor = RoundToCentsHalfAway(calculado) * 10000;
    const int64_t receita = RoundToCentsHalfAway(receitaBruta);
    // Checked after rounding, so revenue under half a cent is refused too, before it can divide by
    // zero.
    if (receita == 0) throw EConvertError("Receita bruta acumulada igual a zero");
    int64_t q = valor / receita, r = valor % receita;
    // The remainder takes the dividend's sign; the half test below needs its size only.
    if (r < 0) { r = -r; }
    const int64_t dobro = 2 * r, abs = receita < 0 ? -receita : receita;
    // Rounds to nearest, with ties to the even quotient: over 1000.00, 1.25 gives 12 and a half
    // and stays 12, while 1.35 gives 13 and a half and becomes 14. Division truncates toward zero,
    // so the step is -1 when the signs differ.
    if (dobro > abs || (dobro == abs && (q % 2) != 0)) q += (valor < 0) != (receita < 0) ? -1 : 1;
    return FormatFloat("0000", static_cast<double>(q));
}

}  // namespace vorna
