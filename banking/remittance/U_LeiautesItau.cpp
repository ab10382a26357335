// The Itaú payment records: file header, lot header, segments A, B, J and J-52, the lot trailer of
// those lots and the file trailer. Blocks that depend on the lot's modality are rules of one line;
// records that differ in a whole block are joined from shared parts.
#include "banking/remittance/U_LeiautesItau.h"

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

using namespace itau;

namespace {

// Trimmed so that the comparisons with two-character codes below still match when the column is
// padded.
std::string ModalidadeLote(const RecordScope& s) { return Trim(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO")); }
// Gives a rule the same formatting steps a table row has, so that one rule can join several
// sub-fields, each cut and filled to its own width. The span only borrows the braced list, which
// lives until the end of the calling expression; the result is a string of its own.
std::string Passos(const RecordScope& s, const char* coluna, int largura, std::initializer_list<Step> passos) {
    return ApplySteps(s.Value(Origin::Item, coluna), largura, std::span<const Step>(passos.begin(), passos.size()));
}

// The account's inscription kind ("02" for a company) read as a number: "2".
RecordValue InscricaoEmpresa(const RecordScope& s) {
    const std::string t = Trim(s.Text(Origin::Account, "TIPO_INSCRICAO_EMPRESA"));
    // The field at 18 is one position wide, so the leading zero has to go: "02" becomes 2, then
    // "2". An empty column skips StrToInt, which cannot convert it, and stays empty.
    return RecordValue::Text(t.empty() ? "" : IntToStr(StrToInt(t)));
}

// Only an exact "F" gives "1"; every other content, an empty column included, gives "2".
RecordValue Pessoa(const RecordScope& s, const char* coluna) {
    return RecordValue::Text(TextoItem(s, coluna) == "F" ? "1" : "2");
}
RecordValue PessoaFavorecido(const RecordScope& s) { return Pessoa(s, "TIPO_PESSOA_FAVORECIDO"); }
RecordValue PessoaPagador(const RecordScope& s) { return Pessoa(s, "TIPO_PESSOA_PAGADOR"); }
RecordValue PessoaSacador(const RecordScope& s) { return Pessoa(s, "TIPO_PESSOA_SACADOR"); }

// Positions 18-43 of segment A: chamber, payee bank, agency, account and digit.
RecordValue CamaraContaA(const RecordScope& s) {
    // The table row has no steps of its own, so each branch must return exactly 26 characters:
    // chamber (3), bank (3) and 20 for agency, account and digit. A branch of another length would
    // no longer match the row's width.
    const std::string modalidade = ModalidadeLote(s);
    // Modality "45" names the payee by the key in segment B, so only the chamber is filled here: 3
    // + 23 blanks = 26. The test on "45" in TipoChaveB and ChaveOuEmailB has to stay in step with
    // this one.
    if (modalidade == "45") return RecordValue::Text("009" + std::string(23, ' '));
    const std::string banco = "000" + Passos(s, "CODIGO_BANCO_FORNECEDOR", 3, {N});
    const std::string digito = TextoItem(s, "DIGITO_CONTA_CORRENTE");
    // Compared as a number, so leading zeros in the bank code make no difference.
    if (s.Amount(Origin::Item, "CODIGO_BANCO_FORNECEDOR") == 341) {
        // Itaú's own accounts are shorter, so filler keeps the columns in place: "0" at 24, agency
        // at 25-28, blank at 29, seven zeros at 30-36. That leaves 37-43 for a five-digit account,
        // a blank and the digit.
        const std::string agencia = "0" + Passos(s, "CODIGO_AGENCIA_FORNECEDOR", 4, {First(4), N}) + " 0000000";
        // These two modalities keep the payee's agency but send zeros for account and digit;
        // "00000 0" fills the same seven positions, 37-43.
        if (modalidade == "02" || modalidade == "10") return RecordValue::Text(banco + agencia + "00000 0");
        return RecordValue::Text(banco + agencia + Passos(s, "CONTA_CORRENTE", 5, {N}) + " " +
                                 CompletaBrancosDireita(Copy(digito, 1, 1), 1));
    }
    // For other banks the agency takes 24-28, a blank 29 and the account 30-41, leaving 42-43 for
    // the check digit.
    const std::string conta = Passos(s, "CODIGO_AGENCIA_FORNECEDOR", 5, {First(5), N}) + " " +
                              Passos(s, "CONTA_CORRENTE", 12, {First(12), N});
    // A digit of two characters fills 42 and 43. A single one goes to 43 with a blank before it,
    // so "7" is written as " 7"; an empty one leaves both blank.
    if (Length(digito) >= 2) return RecordValue::Text(banco + conta + Copy(digito, 1, 1) + Copy(digito, 2, 1));
    return RecordValue::Text(banco + conta + " " + CompletaBrancosDireita(Copy(digito, 1, 1), 1));
}

// Positions 105-119 of segment A: the payee bank's ISPB for a PIX, zeros otherwise.
RecordValue IspbA(const RecordScope& s) {
    const std::string modalidade = ModalidadeLote(s);
    // Both "45" and "47" carry the ISPB, though only "45" replaces the account by a key: "47"
    // still gets its account from CamaraContaA. The other branch adds up to the same 15 positions:
    // 8 + 2 + 5.
    if (modalidade != "45" && modalidade != "47") return RecordValue::Text(std::string(15, '0'));
    return RecordValue::Text(Passos(s, "CODIGO_ISPB", 8, {N}) + "04" + "00000");
}

RecordValue TipoChaveB(const RecordScope& s) {
    // Three blanks keep 15-17 filled when segment B carries an e-mail instead of a key.
    if (ModalidadeLote(s) != "45") return RecordValue::Text("   ");
    return RecordValue::Text(Passos(s, "TIPO_CHAVE", 3, {A}));
}

// Positions 128-227 of segment B: the PIX key of a PIX transfer (accents kept), else the e-mail.
RecordValue ChaveOuEmailB(const RecordScope& s) {
    if (ModalidadeLote(s) == "45") return RecordValue::Text(Passos(s, "CHAVE_PIX", 100, {Upper, A}));
    return RecordValue::Text(Passos(s, "EMAIL_FORNECEDOR", 100, {T2}));
}

// Returned as a number, not as text, because the Cents step of the row at 130 does the formatting:
// 2.00 + 1.50 gives 3.50, written as 350 cents.
RecordValue MultaMora(const RecordScope& s) {
    return RecordValue::Number(s.Amount(Origin::Item, "MULTA") + s.Amount(Origin::Item, "VALOR_MORA"));
}

// Positions 18-102 of the file and lot headers: the paying company and its account.
constexpr RecordField kEmpresa[] = {
    {18, 1, Rule(InscricaoEmpresa), N},
    {19, 14, Account("CNPJ_EMPRESA"), Digits, First(14), N},
    {33, 20, Spaces},
    {53, 5, Account("CODIGO_AGENCIA"), First(5), N},
    {58, 1, Spaces},
    {59, 12, Account("NUMERO_CONTA"), First(12), N},
    {71, 1, Spaces},
    {72, 1, Account("DIGITO_CONTA"), First(1), Upper, N},
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
};

// Covers 1-17. The company block follows at 18-102 and the closing part starts at 103, so a width
// changed in one part shifts the join with the next.
constexpr RecordField kArquivoInicio[] = {
    {1, 3, Lit("341")}, {4, 4, Lit("0000")}, {8, 1, Lit("0")}, {9, 6, Spaces}, {15, 3, Lit("080")},
};
constexpr RecordField kArquivoFim[] = {
    {103, 30, Lit("BANCO ITAU SA"), A},
    {133, 10, Spaces},
    {143, 1, Lit("1")},
    {144, 8, Job(kAgora), DDMMYYYY},
    {152, 6, Job(kAgora), HHNNSS},
    {158, 9, Lit("000000000")},
    {167, 5, Lit("00000")},
    {172, 69, Spaces},
};
// The company block is shared with the lot header, so an edit to kEmpresa changes both records.
constexpr auto kArquivo = JuntaCampos(kArquivoInicio, kEmpresa, kArquivoFim);

// The modality at 12-13 comes from the same lot column that ModalidadeLote reads, so the header
// agrees with the branches taken in segments A and B.
constexpr RecordField kLoteInicio[] = {
    {1, 3, Lit("341")},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("1")},
    {9, 1, Lit("C")},
    {10, 2, Lot("FINALIDADE_DOC"), N},
    {12, 2, Lot("MODALIDADE_PAGAMENTO"), N},
    {14, 3, Lit("040")},
    {17, 1, Spaces},
};
// The company's postal code is stored in two columns and written side by side, 5 + 3 positions at
// 213-220.
constexpr RecordField kLoteFim[] = {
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
constexpr auto kLote = JuntaCampos(kLoteInicio, kEmpresa, kLoteFim);

// Starts at 15 because Cabeca fills 1-14. The amount at 120-134 is the computed value, the same
// one the lot trailer totals.
constexpr RecordField kA[] = {
    {15, 3, Lit("000")},
    {18, 26, Rule(CamaraContaA)},
    {44, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {74, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, A},
    {94, 8, Item("DATA_PAGAMENTO_SEM_FORMATO"), DDMMYYYY},
    {102, 3, Lit("009")},
    {105, 15, Rule(IspbA)},
    {120, 15, Job(kCalculado), Cents},
    {135, 20, Spaces},
    {155, 8, Lit("00000000")},
    {163, 15, Lit("000000000000000")},
    {178, 20, Spaces},
    {198, 6, Lit("000000")},
    {204, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {218, 12, Spaces},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};
constexpr auto kSegmentoA = JuntaCampos(Cabeca("A"), kA);

// Positions 15-17 and 128-227 change meaning with the lot's modality: key type and key for "45",
// blanks and e-mail otherwise.
constexpr RecordField kB[] = {
    {15, 3, Rule(TipoChaveB)},
    {18, 1, Rule(PessoaFavorecido)},
    {19, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {33, 30, Item("ENDERECO_FORNECEDOR"), T2},
    {63, 20, Spaces},
    {83, 15, Item("BAIRRO_FORNECEDOR"), T2},
    {98, 20, Item("CIDADE_FORNECEDOR"), T2},
    {118, 8, Rule(CepFornecedorItau), N},
    {126, 2, Item("UF_FORNECEDOR"), Upper, A},
    {128, 100, Rule(ChaveOuEmailB)},
    {228, 13, Spaces},
};
constexpr auto kSegmentoB = JuntaCampos(Cabeca("B"), kB);

constexpr RecordField kJInicio[] = {{15, 3, Lit("000")}};
// The 44 digits of a boleto's bar code in their printed order: 3 + 1 + 1 + 4 + 10 + 25, filling
// 18-61. The amount is the document's own value, not the computed one, since it is part of the
// code.
constexpr RecordField kCodigoBarras[] = {
    {18, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {21, 1, Lit("9")},
    {22, 1, Item("DIGITO_CODIGO_BARRA"), First(1), N},
    {23, 4, Item("FATOR_VENCIMENTO"), N},
    {27, 10, Item("VALOR_DOCUMENTO"), Cents},
    {37, 25, Item("CAMPO_LIVRE"), NoAccents, Upper, A},
};
// Takes exactly the place of the bar code, 18-61, so kJFim can start at 62 in both variants.
constexpr RecordField kCodigoBarrasZeros[] = {{18, 44, Lit("00000000000000000000000000000000000000000000")}};
// The payment date at 145 comes from the batch, whereas segment A takes its date from the item.
constexpr RecordField kJFim[] = {
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {100, 15, Job(kCalculado), Cents},
    {115, 15, Job(kDeducoes), Cents},
    {130, 15, Rule(MultaMora), Cents},
    {145, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY},
    {153, 15, Job(kCalculado), Cents},
    {168, 15, Lit("000000000000000")},
    {183, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {203, 38, Spaces},
};
constexpr auto kSegmentoJ = JuntaCampos(Cabeca("J"), kJInicio, kCodigoBarras, kJFim);
constexpr auto kSegmentoJPix = JuntaCampos(Cabeca("J"), kJInicio, kCodigoBarrasZeros, kJFim);

// The record keeps the letter "J" at 14; the "52" at 18-19 marks it as the complement. This part
// ends at 131 and both variants continue at 132.
constexpr RecordField kJ52[] = {
    {15, 3, Lit("000")},
    {18, 2, Lit("52")},
    {20, 1, Rule(PessoaPagador)},
    {21, 15, Item("CNPJ_CPF_PAGADOR"), Digits, First(15), N},
    {36, 40, Item("RAZAO_SOCIAL_PAGADOR"), T2},
    {76, 1, Rule(PessoaFavorecido)},
    {77, 15, Item("CNPJ_FAVORECIDO"), Digits, First(15), N},
    {92, 40, Item("RAZAO_SOCIAL_FAVORECIDO"), T2},
};
constexpr RecordField kJ52Sacador[] = {
    {132, 1, Rule(PessoaSacador)},
    {133, 15, Item("CNPJ_CPF_SACADOR"), Digits, First(15), N},
    {148, 40, Item("RAZAO_SOCIAL_SACADOR"), T2},
    {188, 53, Spaces},
};
// The QR code and the key take the place of the third party's data: 77 + 32 = 109 positions,
// 132-240.
constexpr RecordField kJ52Pix[] = {
    {132, 77, Item("PIX_QRCODE"), A},
    {209, 32, Item("CHAVE_PIX"), A},
};
constexpr auto kSegmentoJ52 = JuntaCampos(Cabeca("J"), kJ52, kJ52Sacador);
constexpr auto kSegmentoJ52Pix = JuntaCampos(Cabeca("J"), kJ52, kJ52Pix);

// LOTE must still hold the value used in the lot's header and segments when this record is
// written.
constexpr RecordField kRodapeLote[] = {
    {1, 3, Lit("341")},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("5")},
    {9, 9, Spaces},
    {18, 6, Job("REGISTROS_LOTE"), N},
    {24, 18, Job(kTotalLote), Cents},
    {42, 18, Lit("000000000000000000")},
    {60, 181, Spaces},
};

// The lot number is fixed at 9999 here, as it is 0000 in the file header, so LOTE is not read.
constexpr RecordField kRodapeArquivo[] = {
    {1, 3, Lit("341")},
    {4, 4, Lit("9999")},
    {8, 1, Lit("9")},
    {9, 9, Spaces},
    {18, 6, Job("QTDE_LOTES"), N},
    {24, 6, Job("REGISTROS_ARQUIVO"), N},
    {30, 211, Spaces},
};

}  // namespace

// Outside the unnamed namespace because the header shares it with the tax records. The copy caps
// the result at the eight positions of 118-125.
RecordValue CepFornecedorItau(const RecordScope& s) {
    return RecordValue::Text(Copy(FormataNumero8(s.Text(Origin::Item, "CEP_FORNECEDOR")), 1, 8));
}

// The tables are constexpr and so exist before any of these objects is constructed; their order
// does not matter. The extern declarations in the header give these constants external linkage.
const LayoutRegistration kItauArquivo("Itaú file header", 240, kArquivo);
const LayoutRegistration kItauLote("Itaú lot header", 240, kLote);
const LayoutRegistration kItauSegmentoA("Itaú segment A", 240, kSegmentoA);
const LayoutRegistration kItauSegmentoB("Itaú segment B", 240, kSegmentoB);
const LayoutRegistration kItauSegmentoJ("Itaú segment J", 240, kSegmentoJ);
const LayoutRegistration kItauSegmentoJPix("Itaú segment J of a PIX QR code", 240, kSegmentoJPix);
const LayoutRegistration kItauSegmentoJ52("Itaú segment J-52", 240, kSegmentoJ52);
const LayoutRegistration kItauSegmentoJ52Pix("Itaú segment J-52 of a PIX QR code", 240, kSegmentoJ52Pix);
const LayoutRegistration kItauRodapeLote("Itaú lot trailer", 240, kRodapeLote);
const LayoutRegistration kItauRodapeArquivo("Itaú file trailer", 240, kRodapeArquivo);

}  // namespace vorna
