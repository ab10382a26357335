// The common CNAB 240 payment records, their field rules, the shared item checks and the lot walk.
#include "banking/remittance/U_LeiauteCNAB240.h"

#include <algorithm>
#include <cstdint>

#include "banking/remittance/U_CodigoBarrasRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna::cnab240 {

// ---------------------------------------------------------------- field rules

namespace {
std::string Coluna(const RecordScope& s, Origin o, const char* nome) { return s.Text(o, nome); }
// Positions count from 1, so 1 and 2 pick the first and second character of a check digit that may
// have two.
RecordValue Caractere(const std::string& texto, int posicao) { return RecordValue::Text(Copy(texto, posicao, 1)); }
// "F" after trimming gives "1"; every other value, a blank one included, gives "2", so an item
// without a person type goes out as a company.
RecordValue Pessoa(const RecordScope& s, const char* coluna) {
    return RecordValue::Text(Trim(Coluna(s, Origin::Item, coluna)) == "F" ? "1" : "2");
}
}  // namespace

// The column is text and must hold a whole number. StrToInt64 raises on blank or other text, and
// an error raised while the records are written makes EscreveRegistros discard the file.
RecordValue InscricaoEmpresa(const RecordScope& s) {
    return RecordValue::Number(static_cast<double>(StrToInt64(Trim(Coluna(s, Origin::Account, "TIPO_INSCRICAO_EMPRESA")))));
}
// Second half of the account's check digit: "12" gives "2" here, while the header fields at
// position 71 take the "1" with First(1). The column is not trimmed, so a leading blank would
// count as the first position in both fields.
RecordValue SegundoDigitoConta(const RecordScope& s) { return Caractere(Coluna(s, Origin::Account, "DIGITO_CONTA"), 2); }
// The item's digit is trimmed before it is split, unlike the account's, so a leading blank does
// not move the digit into the second field.
RecordValue DigitoContaCorrente1(const RecordScope& s) {
    return Caractere(Trim(Coluna(s, Origin::Item, "DIGITO_CONTA_CORRENTE")), 1);
}
RecordValue DigitoContaCorrente2(const RecordScope& s) {
    return Caractere(Trim(Coluna(s, Origin::Item, "DIGITO_CONTA_CORRENTE")), 2);
}
RecordValue PessoaFavorecido(const RecordScope& s) { return Pessoa(s, "TIPO_PESSOA_FAVORECIDO"); }
RecordValue PessoaPagador(const RecordScope& s) { return Pessoa(s, "TIPO_PESSOA_PAGADOR"); }
RecordValue PessoaSacador(const RecordScope& s) { return Pessoa(s, "TIPO_PESSOA_SACADOR"); }
RecordValue CepFornecedor8(const RecordScope& s) {
    return RecordValue::Text(FormataNumero8(Coluna(s, Origin::Item, "CEP_FORNECEDOR")));
}
// The last three digits of the postal code, which segment B writes apart from the first five:
// 01310100 goes out as 01310 at position 118 and 100 at 123.
RecordValue CepFornecedorFim(const RecordScope& s) {
    return RecordValue::Text(Copy(FormataNumero8(Coluna(s, Origin::Item, "CEP_FORNECEDOR")), 6, 3));
}
// Keeps ASCII letters and digits and drops everything else, so "12.345/A-6" becomes "12345A6". The
// FGTS table needs this rule because its identifier may hold letters, which a digits-only field
// would lose. An accented letter is dropped too, as its bytes are outside the three ranges.
RecordValue LetrasDigitosContribuinte(const RecordScope& s) {
    std::string out;
    for (char c : Coluna(s, Origin::Item, "ID_CONTRIBUINTE"))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out.push_back(c);
    return RecordValue::Text(out);
}

// Reads the lot's modality and not the item's. The other case returns one blank, because the field
// is a single position with no format of its own.
RecordValue LicenciamentoVeiculo(const RecordScope& s) {
    return RecordValue::Text(Trim(Coluna(s, Origin::Lot, "MODALIDADE_PAGAMENTO")) == "26" ? "1" : " ");
}

namespace {
RecordValue MarcaPix(const RecordScope& s) {
    return RecordValue::Text(Trim(Coluna(s, Origin::Batch, "REMESSA_PIX")) == "1" ? "PIX" : "");
}
// "01" closes the lot header of the credit modalities.
RecordValue MarcaLote(const RecordScope& s) {
    return RecordValue::Text(ModalidadeEm(Trim(Coluna(s, Origin::Lot, "MODALIDADE_PAGAMENTO")), "01 02 03 05 41 43 44 45 47")
                                 ? "01"
                                 : "");
}
// Modalities 41 and 43 tell a savings account ("PP") from a current account.
RecordValue TipoContaDoc(const RecordScope& s) {
    if (!ModalidadeEm(Trim(Coluna(s, Origin::Item, "MODALIDADE_PAGAMENTO")), "41 43")) return RecordValue::Text("");
    const std::string t = Trim(Coluna(s, Origin::Item, "TIPO_CONTA_TITULO_PAGAR"));
    // Any other account type, a blank one included, is told as a current account.
    return RecordValue::Text(t == "02" || t == "12" ? "PP" : "CC");
}
}  // namespace

// The share of valor in receita as a percentage with two implied decimals, in seven digits. For
// 12.50 out of 1000.00 the cents are 1250 and 100000; 1250 * 10000 / 100000 = 125, which is 1.25%
// and is returned as "0000125".
std::string PercentualSimples(double valor, double receita) {
    const int64_t v = RoundToCentsHalfAway(valor), r = RoundToCentsHalfAway(receita);
    // Zero revenue has no percentage and would divide by zero, so the text stays empty. A revenue
    // that rounds to zero cents ends here as well.
    if (r == 0) return "";
    // Multiplying before the division keeps the two decimals of the percentage in whole numbers,
    // with no floating-point error. The product fits 64 bits while valor stays below about 9.2
    // trillion.
    const int64_t n = v * 10000;
    // Integer division cuts toward zero and the remainder takes the sign of n, which is why the
    // rounding below works on absolute values and adds the sign back.
    int64_t q = n / r, resto = n % r;
    // Round the quotient half to even, whatever the signs.
    if (resto != 0) {
        const bool negativo = (n < 0) != (r < 0);
        const int64_t dobro = 2 * (resto < 0 ? -resto : resto), divisor = r < 0 ? -r : r;
        // Twice the remainder against the divisor tells whether the cut part is over, at or under
        // one half. At exactly one half only an odd quotient moves: 12.5 stays at 12 and 13.5
        // becomes 14. A negative quotient was cut upward, so it moves by -1.
        if (dobro > divisor || (dobro == divisor && q % 2 != 0)) q += negativo ? -1 : 1;
    }
    return CompletaZerosEsquerda(IntToStr(q), 7);
}

// ---------------------------------------------------------------- the common tables

namespace {

// Bank code of the account's parameters, written in positions 1 to 3. Segment W is the exception:
// it takes the code from the batch row.
constexpr FieldSource kBanco = Account("CODIGO_BANCO");

// Each entry gives the first position, the length, the source and then the formatting steps. Start
// plus length is the start of the next entry, up to 192 + 49 = 241, so the 240 positions are
// covered without gap or overlap. A changed length must be made up in a neighbouring field.
constexpr RecordField kHeaderArquivo[] = {
    {1, 3, kBanco, N},
    {4, 4, Lit("0000")},
    {8, 1, Lit("0")},
    {9, 9, Spaces},
    {18, 1, Rule(InscricaoEmpresa), N},
    {19, 14, Account("CNPJ_EMPRESA"), Digits, First(14), N},
    {33, 20, Account("CODIGO_CONVENIO_PAGAMENTO"), A},
    {53, 5, Account("CODIGO_AGENCIA"), First(5), N},
    {58, 1, Account("DIGITO_AGENCIA"), First(1), A},
    {59, 12, Account("NUMERO_CONTA"), First(12), N},
    {71, 1, Account("DIGITO_CONTA"), First(1), Upper, A},
    {72, 1, Rule(SegundoDigitoConta), Upper, A},
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {103, 30, Account("BANCO"), T1},
    {133, 10, Spaces},
    {143, 1, Lit("1")},
    {144, 8, Job("HOJE"), DDMMYYYY, N},
    {152, 6, Job("AGORA"), HHNNSS, N},
    {158, 6, Batch("NUMERO_PAGAMENTO"), N},
    {164, 3, Account("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), N},
    {167, 5, Account("DENSIDADE_GRAVACAO_PAGFOR"), N},
    {172, 20, Rule(MarcaPix), A},
    {192, 49, Spaces},
};

// FORMA_LOTE and VERSAO_LOTE are job values that CabecalhoLote sets for the lot before this record
// is written. The agreement code is cut to nine characters here, whereas the file header writes it
// as stored.
constexpr RecordField kHeaderLote[] = {
    {1, 3, kBanco, N},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("1")},
    {9, 1, Lit("C")},
    {10, 2, Lot("FINALIDADE_DOC"), N},
    {12, 2, Job("FORMA_LOTE"), N},
    {14, 3, Job("VERSAO_LOTE"), N},
    {17, 1, Spaces},
    {18, 1, Rule(InscricaoEmpresa), N},
    {19, 14, Account("CNPJ_EMPRESA"), Digits, First(14), N},
    {33, 20, Account("CODIGO_CONVENIO_PAGAMENTO"), First(9), Zeros(9), A},
    {53, 5, Account("CODIGO_AGENCIA"), First(5), N},
    {58, 1, Account("DIGITO_AGENCIA"), First(1), A},
    {59, 12, Account("NUMERO_CONTA"), First(12), N},
    {71, 1, Account("DIGITO_CONTA"), First(1), Upper, A},
    {72, 1, Rule(SegundoDigitoConta), Upper, A},
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {103, 40, Spaces},
    {143, 30, Account("ENDERECO"), T1},
    {173, 20, Spaces},
    {193, 20, Account("CIDADE"), T1},
    {213, 5, Account("CEP"), N},
    {218, 3, Account("COMPLEMENTO_CEP"), N},
    {221, 2, Account("UF"), T1},
    {223, 2, Rule(MarcaLote), A},
    {225, 16, Spaces},
};

// REFERENCIA comes from PreparaItem, so the segment can only be written after it has run for the
// current item. The amount is VALOR_BRUTO, the same figure DetalheLote adds to the job's total.
constexpr RecordField kSegmentoA[] = {
    CNAB240_INICIO_DETALHE(kBanco, "A"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 3, Item("CODIGO_COMPENSACAO"), N},
    {21, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {24, 5, Item("CODIGO_AGENCIA_FORNECEDOR"), N},
    {29, 1, Item("DIGITO_AGENCIA_FORNECEDOR"), First(1), A},
    {30, 12, Item("CONTA_CORRENTE"), N},
    {42, 1, Rule(DigitoContaCorrente1), A},
    {43, 1, Rule(DigitoContaCorrente2), A},
    {44, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {74, 20, Job("REFERENCIA"), A},
    {94, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {102, 3, Lit("BRL")},
    {105, 15, Lit("000000000000000")},
    {120, 15, Item("VALOR_BRUTO"), Cents},
    {135, 20, Spaces},
    {155, 8, Lit("00000000")},
    {163, 15, Lit("000000000000000")},
    {178, 40, Spaces},
    {218, 2, Item("COMP_TIPO_SERVICO"), N},
    {220, 5, Item("FINALIDADE_DOC"), N},
    {225, 2, Rule(TipoContaDoc), A},
    {227, 3, Spaces},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};

// ABATIMENTO and VALOR_MORA go out as the item stores them, but DESCONTOS is the job value worked
// out by CalculaEncargos.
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
    {128, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {136, 15, Item("VALOR_BRUTO"), Cents},
    {151, 15, Item("ABATIMENTO"), Cents},
    {166, 15, Job("DESCONTOS"), Cents},
    {181, 15, Item("VALOR_MORA"), Cents},
    {196, 15, Lit("000000000000000")},
    {211, 15, Spaces},
    {226, 1, Lit("0")},
    {227, 6, Lit("000000")},
    {233, 8, Spaces},
};

// The nominal amount, discounts and additions are the calculated job values, while the amount paid
// at 153 is the item's own VALOR_BRUTO. Both dates are needed: the original due date from the item
// and the payment date from the batch.
constexpr RecordField kSegmentoJ[] = {
    CNAB240_INICIO_DETALHE(kBanco, "J"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Rule(CodigoBarrasVencimentoOriginal), NoAccents, Upper, N},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_ORIGINAL"), DDMMYYYY, N},
    {100, 15, Job("NOMINAL"), Cents},
    {115, 15, Job("DESCONTOS"), Cents},
    {130, 15, Job("ACRESCIMOS"), Cents},
    {145, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {153, 15, Item("VALOR_BRUTO"), Cents},
    {168, 15, Lit("000000000000000")},
    {183, 20, Job("REFERENCIA"), A},
    {203, 20, Spaces},
    {223, 2, Item("CODIGO_INDICE"), N},
    {225, 16, Spaces},
};

// Carries the same segment letter as J and is told apart by the "52" at positions 18 and 19. It
// names the payer, the beneficiary and the drawer, each with a person type and a document of 15
// positions instead of the 14 used in segment B.
constexpr RecordField kSegmentoJ52[] = {
    CNAB240_INICIO_DETALHE(kBanco, "J"),
    {15, 1, Spaces},
    {16, 2, Lit("00")},
    {18, 2, Lit("52")},
    {20, 1, Rule(PessoaPagador)},
    {21, 15, Item("CNPJ_CPF_PAGADOR"), Digits, First(15), N},
    {36, 40, Item("RAZAO_SOCIAL_PAGADOR"), T2},
    {76, 1, Rule(PessoaFavorecido)},
    {77, 15, Item("CNPJ_FAVORECIDO"), Digits, First(15), N},
    {92, 40, Item("RAZAO_SOCIAL_FAVORECIDO"), T2},
    {132, 1, Rule(PessoaSacador)},
    {133, 15, Item("CNPJ_CPF_SACADOR"), Digits, First(15), N},
    {148, 40, Item("RAZAO_SOCIAL_SACADOR"), T2},
    {188, 53, Spaces},
};

// Segment N is kept in pieces that must meet exactly: this start ends at 110, the taxpayer takes
// 111 to 132, the tax code 133 and 134, the tax's own fields 135 to 230 and the blanks 231 to 240.
// SegmentoN joins them.
constexpr RecordField kInicioN[] = {
    CNAB240_INICIO_DETALHE(kBanco, "N"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 20, Job("REFERENCIA"), A},
    {38, 20, Spaces},
    {58, 30, Item("NOME_CONTRIBUINTE"), T1},
    {88, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {96, 15, Item("VALOR_BRUTO"), Cents},
};
constexpr RecordField kContribuinteN[] = {
    {111, 6, Item("CODIGO_RECEITA_TRIBUTO"), First(6), A},
    {117, 2, Item("TIPO_CONTRIBUINTE"), First(2), N},
    {119, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
};
constexpr RecordField kCodigoTributoN[] = {{133, 2, Lot("MODALIDADE_PAGAMENTO"), First(2), A}};
constexpr RecordField kFimN[] = {{231, 10, Spaces}};

// MORA_OUTRAS is arrears plus other entities' amounts, added up in PreparaItem because this record
// has a single field for both.
constexpr RecordField kDarf[] = {
    {135, 8, Item("EXERCICIO"), First(8), N},
    {143, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), A},
    {160, 15, Item("VALOR_BRUTO"), Cents},
    {175, 15, Item("MULTA"), Cents},
    {190, 15, Job("MORA_OUTRAS"), Cents},
    {205, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {213, 18, Spaces},
};
// Other entities' amounts have a field of their own here, so the item's column is read directly
// and not the combined job value.
constexpr RecordField kGps[] = {
    {135, 6, Item("EXERCICIO"), First(6), N},
    {141, 15, Item("VALOR_BRUTO"), Cents},
    {156, 15, Item("VALOR_OUTRAS_ENTIDADES"), Cents},
    {171, 15, Lit("000000000000000")},
    {186, 45, Spaces},
};
// PERCENTUAL_SIMPLES has no format step because PercentualSimples already returns its seven
// digits, or empty text when there is no revenue.
constexpr RecordField kDarfSimples[] = {
    {135, 8, Item("EXERCICIO"), First(8), N},
    {143, 15, Item("VALOR_RECEITA_BRUTA_ACUMULADA"), Cents},
    {158, 7, Job("PERCENTUAL_SIMPLES")},
    {165, 15, Item("VALOR_BRUTO"), Cents},
    {180, 15, Item("MULTA"), Cents},
    {195, 15, Job("MORA_OUTRAS"), Cents},
    {210, 21, Spaces},
};

constexpr RecordField kTributoEstadual[] = {
    {135, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {143, 12, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, First(12), N},
    {155, 13, Item("CODIGO_DIVIDA_ATIVA"), Digits, First(13), N},
    {168, 6, Item("EXERCICIO"), First(6), N},
    {174, 13, Item("NUMERO_PARCELA_NOTIFICACAO"), Digits, First(13), N},
    {187, 15, Item("VALOR_BRUTO"), Cents},
    {202, 14, Item("VALOR_MORA"), Cents},
    {216, 14, Item("MULTA"), Cents},
    {230, 1, Spaces},
};
// GARE-SP (ICMS, DR, ITCMD) with the tax code zero-filled and the arrears and other entities'
// amounts together.
constexpr RecordField kGare[] = {{133, 2, Lot("MODALIDADE_PAGAMENTO"), First(2), N}, {202, 14, Job("MORA_OUTRAS"), Cents}};
// Starts at 133, where the other taxes have their code, so it cannot go through SegmentoN:
// kCodigoTributoN would claim positions 133 and 134 a second time.
constexpr RecordField kDarj[] = {
    {133, 8, Item("INSCRICAO_ESTADUAL_TRIBUTO"), Digits, First(8), N},
    {141, 16, Item("NUMERO_TITULO"), Digits, First(16), N},
    {157, 15, Item("VALOR_BRUTO"), Cents},
    {172, 15, Lit("000000000000000")},
    {187, 15, Item("VALOR_MORA"), Cents},
    {202, 15, Item("MULTA"), Cents},
    {217, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY, N},
    {225, 6, Item("EXERCICIO"), First(6), N},
};
constexpr RecordField kVeiculo[] = {
    {135, 4, Item("EXERCICIO"), First(4), N},
    {139, 9, Item("RENAVAM"), Digits, NoAccents, First(9), N},
    {148, 2, Item("UNIDADE_FEDERATIVA"), First(2), A},
    {150, 5, Item("CODIGO_MUNICIPIO"), Digits, NoAccents, First(5), N},
    {155, 7, Item("PLACA"), Digits, NoAccents, First(7), N},
    {162, 1, Item("NUMERO_PARCELA_NOTIFICACAO"), First(1), A},
    {163, 1, Rule(LicenciamentoVeiculo)},
    {164, 67, Spaces},
};

// Both dates are the item's boleto dates. Unlike segments A, J and N, the payment date is not
// taken from the batch.
constexpr RecordField kSegmentoO[] = {
    CNAB240_INICIO_DETALHE(kBanco, "O"),
    {15, 1, Lit("0")},
    {16, 2, Lit("00")},
    {18, 44, Item("CODIGO_BARRA_BOLETO"), T2},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_BOLETO"), DDMMYYYY, N},
    {100, 8, Item("DATA_PAGAMENTO_BOLETO"), DDMMYYYY, N},
    {108, 15, Item("VALOR_BRUTO"), Cents},
    {123, 20, Job("REFERENCIA"), A},
    {143, 20, Item("NOSSO_NUMERO"), First(20), A},
    {163, 78, Spaces},
};

constexpr RecordField kSegmentoW[] = {
    CNAB240_INICIO_DETALHE(Batch("CODIGO_BANCO"), "W"),
    {15, 1, Lit("1")},
    {16, 1, Lit("1")},
    {17, 160, Spaces},
    {177, 2, Lit("01")},
    {179, 9, Item("NUMERO_LACRE_CONECT_SOCIAL"), First(9), N},
    {188, 2, Item("DIGITO_LACRE_CONECT_SOCIAL"), First(2), N},
    {190, 51, Spaces},
};
// Covers 179 to 240 and so takes the place of the last three fields of kSegmentoW instead of
// following them. The seal number and its digit move from 179 and 188 to 217 and 226 to make room
// for the taxpayer's fields.
constexpr RecordField kFgtsW[] = {
    {179, 6, Item("CODIGO_RECEITA_TRIBUTO"), First(6), A},
    {185, 2, Item("TIPO_CONTRIBUINTE"), First(2), A},
    {187, 14, Rule(LetrasDigitosContribuinte), First(14), A},
    {201, 16, Item("ID_FGTS"), First(16), A},
    {217, 9, Item("NUMERO_LACRE_CONECT_SOCIAL"), First(9), N},
    {226, 2, Item("DIGITO_LACRE_CONECT_SOCIAL"), First(2), N},
    {228, 13, Spaces},
};

// REGISTROS_LOTE already includes this record, because EscreveControle raises the counter before
// writing. A lot with three details reports 1 + 3 + 1 = 5.
constexpr RecordField kTrailerLote[] = {
    {1, 3, kBanco, N},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("5")},
    {9, 9, Spaces},
    {18, 6, Job("REGISTROS_LOTE"), N},
    {24, 18, Job("SOMA_LOTE"), Cents},
    {42, 18, Lit("000000000000000000")},
    {60, 6, Lit("000000")},
    {66, 175, Spaces},
};

// The record count includes both file records: one lot with three details gives 1 + 5 + 1 = 7.
// QTDE_LOTES holds what the last row of Q_Lote said, or 0 when the batch has no lots.
constexpr RecordField kTrailerArquivo[] = {
    {1, 3, kBanco, N},
    {4, 4, Lit("9999")},
    {8, 1, Lit("9")},
    {9, 9, Spaces},
    {18, 6, Job("QTDE_LOTES"), N},
    {24, 6, Job("REGISTROS_ARQUIVO"), N},
    {30, 6, Lit("000000")},
    {36, 205, Spaces},
};

}  // namespace

// These spans point at arrays that live as long as the program, so a caller may keep them or build
// a bank's own variant from them without changing the common table.
std::span<const RecordField> TabelaHeaderArquivo() { return kHeaderArquivo; }
std::span<const RecordField> TabelaHeaderLote() { return kHeaderLote; }
std::span<const RecordField> TabelaSegmentoA() { return kSegmentoA; }
std::span<const RecordField> TabelaSegmentoB() { return kSegmentoB; }
std::span<const RecordField> TabelaSegmentoJ() { return kSegmentoJ; }
std::span<const RecordField> TabelaSegmentoJ52() { return kSegmentoJ52; }
std::span<const RecordField> TabelaSegmentoO() { return kSegmentoO; }
std::span<const RecordField> TabelaSegmentoW() { return kSegmentoW; }
std::span<const RecordField> TabelaTrailerLote() { return kTrailerLote; }
std::span<const RecordField> TabelaTrailerArquivo() { return kTrailerArquivo; }
std::span<const RecordField> TabelaInicioN() { return kInicioN; }
std::span<const RecordField> TabelaFimN() { return kFimN; }
std::span<const RecordField> TabelaContribuinteN() { return kContribuinteN; }
std::span<const RecordField> TabelaCodigoTributoN() { return kCodigoTributoN; }
std::span<const RecordField> TabelaFgtsW() { return kFgtsW; }
std::span<const RecordField> TabelaTributoEstadualN() { return kTributoEstadual; }
std::span<const RecordField> TabelaVeiculoN() { return kVeiculo; }
std::span<const RecordField> TabelaDarjN() { return kDarj; }
// The span points into the vector, so the vector has to be static. Being local to the function, it
// is built on the first call, which also makes the table available to code that asks for it during
// static initialisation.
std::span<const RecordField> TabelaGareN() {
    static const std::vector<RecordField> t = Substitui(kTributoEstadual, kGare);
    return t;
}
// The tax part must cover exactly positions 135 to 230, since the pieces around it are fixed.
std::vector<RecordField> SegmentoN(std::span<const RecordField> tributo) {
    return Junta({kInicioN, kContribuinteN, kCodigoTributoN, tributo, kFimN});
}
std::span<const RecordField> TabelaSegmentoN16() {
    static const std::vector<RecordField> t = SegmentoN(kDarf);
    return t;
}
std::span<const RecordField> TabelaSegmentoN17() {
    static const std::vector<RecordField> t = SegmentoN(kGps);
    return t;
}
std::span<const RecordField> TabelaSegmentoN18() {
    static const std::vector<RecordField> t = SegmentoN(kDarfSimples);
    return t;
}

// JobRemessa::Writer finds the writer of a layout by the layout's address, so these are single
// objects with program lifetime that routes refer to by pointer.
const LayoutRegistration HeaderArquivo("CNAB 240 file header", 240, kHeaderArquivo);
const LayoutRegistration HeaderLote("CNAB 240 lot header", 240, kHeaderLote);
const LayoutRegistration SegmentoA("CNAB 240 segment A", 240, kSegmentoA);
const LayoutRegistration SegmentoB("CNAB 240 segment B", 240, kSegmentoB);
const LayoutRegistration SegmentoJ("CNAB 240 segment J", 240, kSegmentoJ);
const LayoutRegistration SegmentoJ52("CNAB 240 segment J-52", 240, kSegmentoJ52);
const LayoutRegistration SegmentoN16("CNAB 240 segment N, DARF", 240, TabelaSegmentoN16());
const LayoutRegistration SegmentoN17("CNAB 240 segment N, GPS", 240, TabelaSegmentoN17());
const LayoutRegistration SegmentoN18("CNAB 240 segment N, DARF Simples", 240, TabelaSegmentoN18());
const LayoutRegistration SegmentoO("CNAB 240 segment O", 240, kSegmentoO);
const LayoutRegistration SegmentoW("CNAB 240 segment W", 240, kSegmentoW);
const LayoutRegistration TrailerLote("CNAB 240 lot trailer", 240, kTrailerLote);
const LayoutRegistration TrailerArquivo("CNAB 240 file trailer", 240, kTrailerArquivo);

// ---------------------------------------------------------------- the item check

const char* const kMensagemBancoFornecedor = "Código banco fornecedor incorreto!";
const char* const kMensagemAgencia = "Verifique a Agencia e dígito da Agência!";
const char* const kMensagemConta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
const char* const kMensagemCarteira =
    "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!";
const char* const kMensagemLeitura =
    "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
const char* const kMensagemFator =
    "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!";
const char* const kMensagemNumeroTitulo =
    "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!";
// Ends with a blank because a rule with comBanco set has the bank's code appended straight after
// it by AplicaRegras.
const char* const kMensagemVersao =
    "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no "
    "Cadastro do Banco ";
const char* const kMensagemReceita =
    "Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!";

// Blanks are put around both the code and the list so that only whole codes match: "1" is not
// found in "01 02". The code must come trimmed. The early return keeps an empty code from matching
// the two blanks that an empty list would become.
bool ModalidadeEm(const std::string& modalidade, const char* lista) {
    if (modalidade.empty()) return false;
    const std::string l = std::string(" ") + lista + " ";
    return l.find(" " + modalidade + " ") != std::string::npos;
}

// Tests the current item of Q_Arquivo and does not stop at the first fault: each failing rule logs
// its own row, so the report shows everything wrong with the item. During the check pass one
// logged row is enough for PortaoFalhas to end the job.
void AplicaRegras(JobRemessa& job, std::span<const RegraItem> regras) {
    const std::string modalidade = Trim(job.Texto("MODALIDADE_PAGAMENTO"));
    for (const RegraItem& r : regras) {
        // A rule without a modality list applies to every item, even one whose modality is blank;
        // a rule with a list skips that item.
        if (r.modalidades && !ModalidadeEm(modalidade, r.modalidades)) continue;
        if (!r.falha(job)) continue;
        std::string mensagem = r.mensagem;
        if (r.comBanco) mensagem += job.Pagamento.Q_Parametro->FieldByName("CODIGO_BANCO")->AsString();
        job.LogaItem(mensagem);
    }
}

// A column holding only blanks counts as missing.
bool Vazio(const JobRemessa& job, const char* coluna) { return Trim(job.Texto(coluna)).empty(); }
bool SemBancoFornecedor(const JobRemessa& job) { return Vazio(job, "CODIGO_BANCO_FORNECEDOR"); }
bool SemAgenciaOuDigito(const JobRemessa& job) {
    return Vazio(job, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(job, "DIGITO_AGENCIA_FORNECEDOR");
}
bool SemContaCompleta(const JobRemessa& job) {
    return SemAgenciaOuDigito(job) || Vazio(job, "CONTA_CORRENTE") || Vazio(job, "DIGITO_CONTA_CORRENTE");
}
// Differs from SemContaCompleta in leaving the branch digit out, for rules that accept an account
// without one.
bool SemAgenciaContaDigito(const JobRemessa& job) {
    return Vazio(job, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(job, "CONTA_CORRENTE") || Vazio(job, "DIGITO_CONTA_CORRENTE");
}
bool FornecedorBradesco(const JobRemessa& job) { return Trim(job.Texto("CODIGO_BANCO_FORNECEDOR")) == "237"; }
// The tests tied to bank 237 are false for suppliers of any other bank, so a rule can use them
// without filtering the bank first.
bool CarteiraBradescoVazia(const JobRemessa& job) { return FornecedorBradesco(job) && Vazio(job, "CARTEIRA"); }
bool NossoNumeroBradescoVazio(const JobRemessa& job) { return FornecedorBradesco(job) && Vazio(job, "NOSSO_NUMERO"); }
bool ContaBradescoIncompleta(const JobRemessa& job) { return FornecedorBradesco(job) && SemContaCompleta(job); }
// A Bradesco boleto carries its nosso número where another bank's carries the free field.
bool CodigoBarrasIncompleto(const JobRemessa& job) {
    const char* livre = FornecedorBradesco(job) ? "NOSSO_NUMERO" : "CAMPO_LIVRE";
    // Fewer than five characters after trimming counts as not read: "1234" fails and "12345"
    // passes. The check digit and the currency index must be there as well.
    return Length(Trim(job.Texto(livre))) < 5 || Vazio(job, "DIGITO_CODIGO_BARRA") || Vazio(job, "CODIGO_INDICE");
}
bool SemFatorVencimento(const JobRemessa& job) { return Vazio(job, "FATOR_VENCIMENTO"); }
// True when the title number cannot be read as a whole number. It concerns only title items of
// document type 01 or 03; anything else passes untested.
bool NumeroTituloInvalido(const JobRemessa& job) {
    if (Trim(job.Texto("TIPO")) != "D") return false;
    const std::string tipo = Trim(job.Texto("TIPO_DOCUMENTO"));
    if (tipo != "01" && tipo != "03") return false;
    // Only the first ten characters are judged, so "1234567890A" passes.
    std::string numero = Copy(job.Texto("NUMERO_TITULO"), 1, 10);
    for (const char* sinal : {"-", "/"}) {
        const size_t p = numero.find(sinal);
        // One hyphen and one slash are tolerated: "123-4/5" becomes "12345" and passes, while
        // "12-3-4" becomes "123-4" and fails.
        if (p != std::string::npos) numero.erase(p, 1);
    }
    int64_t valor = 0;
    return !TryStrToInt64(numero, valor);
}
// Reads the account's parameters and not the item, so the answer is the same for every item of the
// batch.
bool SemVersaoDensidade(const JobRemessa& job) {
    TDataSet& p = *job.Pagamento.Q_Parametro;
    return Trim(p.FieldByName("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")->AsString()).empty() ||
           Trim(p.FieldByName("DENSIDADE_GRAVACAO_PAGFOR")->AsString()).empty();
}
// Uses the same rounding to cents as PercentualSimples, so an item that passes has a non-zero
// divisor there. A null revenue reads as 0 and fails, and so does 0.004.
bool SemReceitaBruta(const JobRemessa& job) {
    return RoundToCentsHalfAway(job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA")) == 0;
}
bool SemLinhaDigitavel(const JobRemessa& job) { return Vazio(job, "LINHA_DIGITAVEL_BOLETO"); }
bool ModalidadeVazia(const JobRemessa& job) { return Vazio(job, "MODALIDADE_PAGAMENTO"); }
bool TituloSemModalidade(const JobRemessa& job) { return Trim(job.Texto("TIPO")) == "D" && ModalidadeVazia(job); }

// ---------------------------------------------------------------- the lot walk

namespace {
// Returned as stored: LigaLote binds the exact value for the comparison in the database, and the
// callers that compare it in code trim it themselves.
std::string Lote(const JobRemessa& job, const char* coluna) {
    return job.Pagamento.Q_Lote->FieldByName(coluna)->AsString();
}
}  // namespace

// Finds how a modality is written, or null when the bank does not write it. The pointer refers
// into leiaute.rotas and lives no longer than that.
const RotaCNAB240* Rota(const LeiauteCNAB240& leiaute, const std::string& modalidade) {
    if (modalidade.empty()) return nullptr;
    const RotaCNAB240* outras = nullptr;
    for (const RotaCNAB240& r : leiaute.rotas) {
        // A route without a version marks a modality as refused, and it ends the search so that
        // "*" cannot take it. With routes "*" and a versionless "30", "30" gives null and "05"
        // gives the "*" route. An exact match wins wherever "*" stands in the list.
        if (modalidade == r.modalidade) return r.versao ? &r : nullptr;
        if (std::string_view(r.modalidade) == "*") outras = &r;
    }
    return outras;
}

std::vector<std::string> CondicaoLote(const JobRemessa& job, const LeiauteCNAB240& leiaute) {
    if (leiaute.finalidadePrimeiro)
        return {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO"};
    // In SQL a comparison with null is never true, so a lot without a purpose needs "is null" to
    // find its items. The :FINALIDADE_DOC parameter then does not exist in the statement.
    return {"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ",
            Trim(Lote(job, "FINALIDADE_DOC")).empty() ? "  AND V.FINALIDADE_DOC is null "
                                                      : "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "};
}

void LigaLote(JobRemessa& job, TQuery& itens) {
    itens.ParamByName("MODALIDADE_PAGAMENTO").SetAsString(Lote(job, "MODALIDADE_PAGAMENTO"));
    // Looked up with FindParam because CondicaoLote may have left this parameter out; the modality
    // is named in both of its forms.
    if (TParam* p = itens.Params().FindParam("FINALIDADE_DOC")) p->SetAsString(Lote(job, "FINALIDADE_DOC"));
}

// Sets everything the lot header reads before writing it. PercorreLotes has already moved to the
// lot, set its number and reset its record counters.
void CabecalhoLote(JobRemessa& job, const LeiauteCNAB240& leiaute) {
    const std::string modalidade = Trim(Lote(job, "MODALIDADE_PAGAMENTO"));
    const RotaCNAB240* rota = Rota(leiaute, modalidade);
    std::string versao = rota ? rota->versao : "";
    // A bank function may choose the version lot by lot; the route's own version is only the
    // default.
    if (rota && leiaute.versaoLote) versao = leiaute.versaoLote(job, *rota);
    job.Valores.SetText("VERSAO_LOTE", versao);
    // A route with an empty forma sends the modality code itself as the form of payment.
    job.Valores.SetText("FORMA_LOTE", rota && *rota->forma ? rota->forma : modalidade);
    // Without this reset each lot trailer would also carry the sums of the lots before it.
    job.Valores.SetNumber("SOMA_LOTE", 0);
    job.EscreveControle(leiaute.headerLote->Layout());
}

// The item's amounts and reference, as the segments read them.
static void PreparaItem(JobRemessa& job, const LeiauteCNAB240& leiaute) {
    TDataSet& pagamento = *job.Pagamento.Q_Pagamento;
    // The charges depend on the batch's payment date and on today's date, so the same item can
    // give other amounts when the file is generated on another day.
    const Encargos e = CalculaEncargos(LeItemEncargos(job.Escopo()), leiaute.encargos,
                                       pagamento.FieldByName("DATA_PAGAMENTO")->AsDateTime(), Date());
    JobValues& v = job.Valores;
    // The type followed by the item's sequence number: type "D" and item 123 give "D123".
    v.SetText("REFERENCIA", Trim(job.Texto("TIPO")) + job.Texto("SEQUENCIAL_ITEM_PAGAMENTO"));
    v.SetNumber("ACRESCIMOS", e.acrescimo);
    v.SetNumber("DESCONTOS", e.desconto);
    v.SetNumber("NOMINAL", e.valorDocumento);
    v.SetNumber("MORA_OUTRAS", job.Valor("VALOR_MORA") + job.Valor("VALOR_OUTRAS_ENTIDADES"));
    // The bank's layout decides whether the percentage is taken on the document's amount or on the
    // amount paid.
    v.SetText("PERCENTUAL_SIMPLES",
              PercentualSimples(leiaute.simplesNominal ? e.valorDocumento : job.Valor("VALOR_BRUTO"),
                                job.Valor("VALOR_RECEITA_BRUTA_ACUMULADA")));
}

void DetalheLote(JobRemessa& job, const LeiauteCNAB240& leiaute) {
    const RotaCNAB240* rota = Rota(leiaute, Trim(Lote(job, "MODALIDADE_PAGAMENTO")));
    // The check pass refuses every item of a modality without a route.
    if (!rota) return;
    // Must come before any segment is written: the segments read these job values and would
    // otherwise carry the previous item's.
    PreparaItem(job, leiaute);
    // A route may leave places in its list of records empty; those are skipped. The order of the
    // list is the order in the file.
    for (const LayoutRegistration* r : rota->registros)
        if (r) job.EscreveDetalhe(r->Layout());
    if (rota->fgts && Trim(job.Texto("PAGAMENTO_FGTS")) == "1") job.EscreveDetalhe(rota->fgts->Layout());
    const double bruto = job.Valor("VALOR_BRUTO");
    // The lot trailer may add up nominal amounts, but the job's total always adds the amount paid,
    // which Confere hands over beside ValorTotalPagar. With a nominal of 100.00 and 105.00 paid,
    // the lot rises by 100.00 and the total by 105.00. Both rise once per item, however many
    // segments it has.
    const double somado = leiaute.loteSomaNominal ? job.Valores.Get("NOMINAL").number : bruto;
    job.Valores.SetNumber("SOMA_LOTE", job.Valores.Get("SOMA_LOTE").number + somado);
    job.Senha.ValorTotalGerado += bruto;
}

// Has to follow the lot's last item, when SOMA_LOTE is complete.
void RodapeLote(JobRemessa& job, const LeiauteCNAB240& leiaute) { job.EscreveControle(leiaute.trailerLote->Layout()); }

// Writes the whole file in order: file header, the lots, file trailer. The functions in lotes are
// plain pointers that receive no leiaute, so the caller's own functions have to pass it on to
// CabecalhoLote, DetalheLote and RodapeLote.
void EscreveArquivo(JobRemessa& job, const LeiauteCNAB240& leiaute, const LotesRemessa& lotes) {
    JobValues& v = job.Valores;
    // The clock is read once, so that the date and the time in the header belong together even
    // around midnight.
    const TDateTime agora = Now();
    v.SetDate("HOJE", DateOf(agora));
    v.SetDate("AGORA", agora);
    // Every value a record reads exists before the first record binds its columns.
    for (const char* nome : {"REFERENCIA", "VERSAO_LOTE", "FORMA_LOTE", "PERCENTUAL_SIMPLES"}) v.SetText(nome, "");
    // The two record counters are not in these lists because EscreveControle and EscreveDetalhe
    // set them before every record they write.
    for (const char* nome : {"ACRESCIMOS", "DESCONTOS", "NOMINAL", "MORA_OUTRAS", "SOMA_LOTE", "QTDE_LOTES", "LOTE",
                             "SEQUENCIA_LOTE"})
        v.SetNumber(nome, 0);
    job.EscreveControle(leiaute.headerArquivo->Layout());
    job.PercorreLotes(lotes);
    // For a batch without lots this follows the header directly and reports 0 lots and 2 records.
    job.EscreveControle(leiaute.trailerArquivo->Layout());
}

}  // namespace vorna::cnab240
