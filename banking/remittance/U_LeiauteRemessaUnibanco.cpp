// The Unibanco remittance records as field tables. Every detail opens with the paying agency,
// account and check digit and closes with the record number; all but the boleto of the bank
// itself ("30") carry the control number at 263-280.
#include "banking/remittance/U_LeiauteRemessaUnibanco.h"

#include <vector>

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_RegistroRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Text.h"

namespace vorna::unibanco {

namespace {

std::string ItemTexto(const RecordScope& s, const char* coluna) { return s.Text(Origin::Item, coluna); }

// The favoured account of modality "01": a check digit of up to one character leaves the whole
// account (its first 10 characters); a longer one puts its first character after the account's
// first 9 and its second at 314.
bool DigitoLongo(const RecordScope& s) { return Length(Trim(ItemTexto(s, "DIGITO_CONTA_CORRENTE"))) > 1; }

RecordValue ContaFavorecido(const RecordScope& s) {
    const std::string conta = ItemTexto(s, "CONTA_CORRENTE");
    if (!DigitoLongo(s)) return RecordValue::Text(Copy(conta, 1, 10));
    const std::string digito = ItemTexto(s, "DIGITO_CONTA_CORRENTE");
    std::string primeiro = Copy(digito, 1, 1);
    if (primeiro.empty()) primeiro = "0";
    std::string nove = Copy(conta, 1, 9);
    if (Length(nove) < 9) nove.insert(0, static_cast<size_t>(9 - Length(nove)), '0');
    return RecordValue::Text(nove + primeiro);
}

RecordValue DigitoFavorecido(const RecordScope& s) {
    return RecordValue::Text(Copy(ItemTexto(s, "DIGITO_CONTA_CORRENTE"), DigitoLongo(s) ? 2 : 1, 1));
}

// The payee's postal code as eight digits: its first five and its suffix.
RecordValue CepPrefixo(const RecordScope& s) {
    return RecordValue::Text(Copy(FormataNumero8(ItemTexto(s, "CEP_FORNECEDOR")), 1, 5));
}
RecordValue CepSufixo(const RecordScope& s) {
    return RecordValue::Text(Copy(FormataNumero8(ItemTexto(s, "CEP_FORNECEDOR")), 6, 3));
}

RecordValue TipoInscricao(const RecordScope& s) {
    return RecordValue::Text(ItemTexto(s, "TIPO_PESSOA_FAVORECIDO") == "F" ? "01" : "02");
}

RecordValue AgenciaBanco(const RecordScope& s) {
    return RecordValue::Text("AGENCIA " + ItemTexto(s, "NOME_BANCO_FORNECEDOR"));
}

// The DOC/TED purpose code of modality "02".
RecordValue FinalidadeTed(const RecordScope& s) {
    static constexpr struct { const char* finalidade; const char* codigo; } kCodigos[] = {
        {"1", "00610"}, {"2", "00636"}, {"3", "00617"}, {"4", "00606"}};
    const std::string f = ItemTexto(s, "FINALIDADE_DOC");
    for (const auto& c : kCodigos)
        if (f == c.finalidade) return RecordValue::Text(c.codigo);
    return RecordValue::Text("     ");
}

// The taxpayer type of modality "06": the bank numbers the two kinds the other way round.
RecordValue TipoContribuinte(const RecordScope& s) {
    const std::string t = ItemTexto(s, "TIPO_CONTRIBUINTE");
    return RecordValue::Text(t == "1" ? "2" : t == "2" ? "1" : "0");
}

// The paying agency, account and check digit, from `p` on.
#define VORNA_CONTA_PAGADORA(p)                                                                    \
    {p, 4, Account("CODIGO_AGENCIA"), First(4), N}, {p + 4, 6, Account("NUMERO_CONTA"), First(6), N}, \
        {p + 10, 1, Account("DIGITO_CONTA"), First(1), N}

constexpr RecordField kCabecalho[] = {
    {1, 1, Lit("0")},
    {2, 1, Lit("1")},
    {3, 7, Lit("REMESSA")},
    {10, 2, Lit("08")},
    {12, 14, Lit("CONTAS A PAGAR")},
    VORNA_CONTA_PAGADORA(26),
    {37, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {67, 18, Lit("409UNIBANCO"), A},
    {85, 6, Job("HOJE"), DDMMYY, N},
    {91, 224, Spaces},
    {315, 6, Lit("000001")},
};

// What every detail but the Unibanco boleto shares: the operation and its amount, the item's
// key, the dates, the payee's name and the control number; each modality puts its own rows in.
constexpr RecordField kDetalhe[] = {
    {1, 1, Lit("2")},
    VORNA_CONTA_PAGADORA(2),
    {13, 38, Spaces},
    {51, 1, Lit("4")},
    {52, 1, Lit("0")},
    {53, 1, Item("CODIGO_COMPENSACAO"), First(1), N},
    {54, 1, Item("FINALIDADE_DOC"), First(1), N},
    {55, 13, Job("VALOR"), Cents},
    {68, 15, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, N},
    {83, 6, Job("HOJE"), DDMMYY, N},
    {89, 6, Batch("DATA_PAGAMENTO"), DDMMYY, N},
    {95, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {125, 110, Spaces},
    {235, 2, Lit("14")},
    {237, 11, Spaces},
    {248, 11, Lit("00000000000")},
    {259, 2, Lit("01")},
    {261, 2, Spaces},
    {263, 18, Job("CONTROLE"), N},
    {281, 34, Spaces},
    {315, 6, Job("SEQUENCIA"), N},
};

constexpr RecordField kCredito01[] = {
    {30, 3, Rule(CepSufixo), A},
    {33, 4, Item("CODIGO_BANCO_FORNECEDOR"), First(4), N},
    {37, 4, Item("CODIGO_AGENCIA_FORNECEDOR"), First(4), N},
    {41, 10, Rule(ContaFavorecido), N},
    {125, 30, Item("ENDERECO_FORNECEDOR"), T1},
    {155, 15, Item("CIDADE_FORNECEDOR"), T1},
    {170, 2, Item("UF_FORNECEDOR"), T1},
    {172, 5, Rule(CepPrefixo), N},
    {197, 20, Rule(AgenciaBanco), T1},
    {217, 3, Lit("000")},
    {220, 15, Item("NUMERO_TITULO"), T1},
    {261, 1, Lit("0")},
    {281, 2, Rule(TipoInscricao)},
    {283, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {307, 5, Rule(CepPrefixo), N},
    {313, 1, Item("DIGITO_AGENCIA_FORNECEDOR"), T1},
    {314, 1, Rule(DigitoFavorecido), T1},
};

constexpr RecordField kDocTed02[] = {
    {33, 4, Item("CODIGO_BANCO_FORNECEDOR"), First(4), N},
    {37, 4, Item("CODIGO_AGENCIA_FORNECEDOR"), First(4), N},
    {41, 10, Item("CONTA_CORRENTE"), First(10), N},
    {220, 15, Item("NUMERO_TITULO"), T1},
    {261, 1, Lit("0")},
    {281, 2, Rule(TipoInscricao)},
    {283, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {307, 5, Rule(FinalidadeTed)},
    {314, 1, Item("DIGITO_CONTA_CORRENTE"), T1},
};

// A purchase order is a DOC/TED record with the bank's title number and the item's key.
constexpr RecordField kOrdemCompra03[] = {
    {54, 1, Lit("0")},
    {220, 15, Item("NUMERO_TITULO_BANCO"), NoAccents, Digits, First(15), N},
    {237, 5, Lit("77445")},
    {242, 6, Item("DATA_VENCIMENTO_ORIGINAL"), DDMMYY, N},
    {261, 2, Spaces},
    {281, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), First(20), N},
    {301, 13, Spaces},
};

// A payment order is a credit record without the payee's account.
constexpr RecordField kOrdemPagamento04[] = {
    {41, 10, Lit("0000000000")},
    {177, 43, Spaces},
    {261, 2, Spaces},
    {297, 18, Spaces},
};

// The taxes: the taxpayer, its name, the revenue code and the item's key.
constexpr RecordField kTributo[] = {
    {69, 14, Item("ID_CONTRIBUINTE"), Digits, First(14), N},
    {95, 30, Item("NOME_CONTRIBUINTE"), T1},
    {125, 4, Item("CODIGO_RECEITA_TRIBUTO"), First(4), A},
    {248, 11, Item("SEQUENCIAL_ITEM_PAGAMENTO"), First(11), N},
};

constexpr RecordField kTributoReceita05[] = {
    {33, 13, Item("VALOR_RECEITA_BRUTA_ACUMULADA"), Cents},
    {46, 5, Job("TAXA"), N},
    {68, 1, Lit("2")},
    {129, 8, Item("EXERCICIO"), First(8), N},
    {137, 13, Job("VALOR"), Cents},
    {150, 13, Item("MULTA"), Cents},
    {163, 13, Item("VALOR_MORA"), Cents},
    {237, 1, Lit("1")},
};

// The tax with a reference is the one with gross revenue but for the reference, the taxpayer
// type and the due date.
constexpr RecordField kTributoReferencia06[] = {
    {33, 17, Item("NUMERO_REFERENCIA_TRIBUTO"), First(17), N},
    {50, 1, Spaces},
    {68, 1, Rule(TipoContribuinte)},
    {240, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), YYYYMMDD, N},
};

constexpr RecordField kTributoDocumento07[] = {
    {68, 1, Item("TIPO_DOCUMENTO"), First(1), N},
    {129, 6, Item("EXERCICIO"), First(6), N},
    {135, 13, Item("VALOR_BRUTO"), Cents},
    {148, 13, Job("DEDUCOES"), Cents},
    {161, 13, Job("ACRESCIMOS"), Cents},
    {237, 1, Lit("2")},
};

constexpr RecordField kBoletoUnibanco30[] = {
    {1, 1, Lit("1")},
    VORNA_CONTA_PAGADORA(2),
    VORNA_CONTA_PAGADORA(13),
    VORNA_CONTA_PAGADORA(24),
    {35, 2, Lit("01")},
    {37, 7, Spaces},
    {44, 25, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, N},
    {69, 2, Lit("14")},
    {71, 2, Lit("01")},
    {73, 11, Item("NOSSO_NUMERO"), First(11), N},
    {84, 6, Batch("DATA_PAGAMENTO"), DDMMYY, N},
    {90, 13, Item("VALOR_DOCUMENTO"), Cents},
    {103, 13, Item("VALOR_MORA"), Cents},
    {116, 13, Lit("0000000000000")},
    {129, 13, Job("DEDUCOES"), Cents},
    {142, 13, Job("VALOR"), Cents},
    {155, 13, Job("ACRESCIMOS"), Cents},
    {168, 147, Spaces},
    {315, 6, Job("SEQUENCIA"), N},
};

constexpr RecordField kBoletoOutroBanco31[] = {
    {33, 4, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {125, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {128, 1, Lit("9")},
    {129, 1, Item("DIGITO_CODIGO_BARRA"), First(1), N},
    {130, 4, Item("FATOR_VENCIMENTO"), N},
    {134, 10, Item("VALOR_DOCUMENTO"), Cents},
    {144, 25, Item("CAMPO_LIVRE"), NoAccents, Upper, A},
    {197, 20, Item("NOSSO_NUMERO"), First(20), A},
    {220, 15, Item("NUMERO_TITULO"), T1},
    {242, 6, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYY, N},
    {281, 5, Item("CODIGO_AGENCIA_FORNECEDOR"), First(5), N},
    {286, 15, Item("CONTA_CORRENTE"), First(15), N},
};

constexpr RecordField kRodape[] = {
    {1, 1, Lit("9")},
    {2, 6, Job("QTD_PAGAMENTOS"), First(6), N},
    {8, 13, Job("VALOR_TOTAL_GERADO"), Cents},
    {21, 6, Job("SEQUENCIA"), N},
    {27, 288, Spaces},
    {315, 6, Job("SEQUENCIA"), N},
};

#undef VORNA_CONTA_PAGADORA

const std::vector<RecordField> t01 = Substitui(kDetalhe, kCredito01);
const std::vector<RecordField> t02 = Substitui(kDetalhe, kDocTed02);
const std::vector<RecordField> t03 = Substitui(t02, kOrdemCompra03);
const std::vector<RecordField> t04 = Substitui(t01, kOrdemPagamento04);
const std::vector<RecordField> t05 = Substitui(kDetalhe, kTributo, kTributoReceita05);
const std::vector<RecordField> t06 = Substitui(t05, kTributoReferencia06);
const std::vector<RecordField> t07 = Substitui(kDetalhe, kTributo, kTributoDocumento07);
const std::vector<RecordField> t31 = Substitui(kDetalhe, kBoletoOutroBanco31);

const LayoutRegistration kLayoutCabecalho("Unibanco header", kTamanhoRegistro, kCabecalho);
const LayoutRegistration kLayoutRodape("Unibanco trailer", kTamanhoRegistro, kRodape);

struct DetalheModalidade {
    const char* modalidade;
    LayoutRegistration layout;
};
const DetalheModalidade kDetalhes[] = {
    {"01", {"Unibanco 01 credit to an account", kTamanhoRegistro, t01}},
    {"02", {"Unibanco 02 DOC/TED", kTamanhoRegistro, t02}},
    {"03", {"Unibanco 03 purchase order", kTamanhoRegistro, t03}},
    {"04", {"Unibanco 04 payment order", kTamanhoRegistro, t04}},
    {"05", {"Unibanco 05 tax with gross revenue", kTamanhoRegistro, t05}},
    {"06", {"Unibanco 06 tax with reference", kTamanhoRegistro, t06}},
    {"07", {"Unibanco 07 tax with document type", kTamanhoRegistro, t07}},
    {"30", {"Unibanco 30 own boleto", kTamanhoRegistro, kBoletoUnibanco30}},
    {"31", {"Unibanco 31 other bank's boleto", kTamanhoRegistro, t31}},
};

}  // namespace

const RecordLayout& Cabecalho() { return kLayoutCabecalho.Layout(); }
const RecordLayout& Rodape() { return kLayoutRodape.Layout(); }

const RecordLayout* Detalhe(std::string_view modalidade) {
    for (const DetalheModalidade& d : kDetalhes)
        if (modalidade == d.modalidade) return &d.layout.Layout();
    return nullptr;
}

bool TemNumeroControle(std::string_view modalidade) { return Detalhe(modalidade) && modalidade != "30"; }

}  // namespace vorna::unibanco
