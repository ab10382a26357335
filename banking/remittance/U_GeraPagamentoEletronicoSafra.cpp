// Banco Safra's supplier-payment file: 400-position records, one header, one detail per item and
// a trailer with the boleto details' sums. A detail takes one of three shapes after its first 142
// positions (account credit, cheque or boleto), chosen by where the modality code occurs.
#include "banking/remittance/U_GeraPagamentoEletronicoSafra.h"

#include <vector>

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// ---------------------------------------------------------------- shape and payee

enum class Forma { Credito, Cheque, Boleto };

// The code as written is a part of the text; an empty code is a part of nothing.
bool ParteDe(std::string_view codigo, std::string_view texto) { return !codigo.empty() && Pos(codigo, texto) > 0; }

// Passed on without trimming here, so the part tests below compare the code exactly as Text
// returns it.
std::string Codigo(const RecordScope& s) { return s.Text(Origin::Item, "MODALIDADE_PAGAMENTO"); }

// The tests look for the code inside a list, so "DOC", found within "CC, DOC, TED", gives Credito
// and "CHQ" gives Cheque. Whatever is in neither list becomes a Boleto: "COB" does, and so does an
// empty code, because ParteDe refuses empty text.
Forma FormaDe(const RecordScope& s) {
    const std::string c = Codigo(s);
    if (ParteDe(c, "CC, DOC, TED")) return Forma::Credito;
    if (ParteDe(c, "CHQ")) return Forma::Cheque;
    return Forma::Boleto;
}

// The payee is the supplier unless the modality names one.
bool FavorecidoProprio(const RecordScope& s) { return !s.Text(Origin::Item, "RAZAO_SOCIAL_FAVORECIDO").empty(); }
// The payee's name alone decides which side is read, so document, name and person type all come
// from the same party. Once that name is filled, the payee's column is used even when that column
// itself is empty.
RecordValue Favorecido(const RecordScope& s, const char* fornecedor, const char* favorecido) {
    return s.Value(Origin::Item, FavorecidoProprio(s) ? favorecido : fornecedor);
}

// ---------------------------------------------------------------- item rule

// Only title items are checked; transfers go as they are.
void RegrasItem(JobRemessa& job) {
    // A title without a modality would otherwise fall through FormaDe and be written as a boleto,
    // so it is logged here.
    if (TextoItem(job.Escopo(), "TIPO") == "D" && ItemEmBranco(job.Escopo(), "MODALIDADE_PAGAMENTO"))
        job.LogaItem("Modalidade de pagamento inválida ou não preenchida!");
}

// ---------------------------------------------------------------- record rules

RecordValue Referencia(const RecordScope& s) {
    // One letter of TIPO and 24 digits fill the 25 positions at 38-62: type "D" with key 1234
    // gives "D", twenty zeros and "1234".
    return RecordValue::Text(s.Text(Origin::Item, "TIPO") +
                             CompletaZerosEsquerda(TextoItem(s, "SEQUENCIAL_ITEM_PAGAMENTO"), 24));
}
RecordValue DocumentoFavorecido(const RecordScope& s) { return Favorecido(s, "CPF_FORNECEDOR", "CPF_FAVORECIDO"); }
RecordValue NomeFavorecido(const RecordScope& s) {
    return Favorecido(s, "RAZAO_SOCIAL_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO");
}
RecordValue NumeroTitulo(const RecordScope& s) {
    return RecordValue::Text(NumeroTituloLimpo(s.Text(Origin::Item, "NUMERO_TITULO")));
}
// Blank for cheques and boletos. For a credit, "F" gives "1" and everything else, an empty person
// type included, gives "2".
RecordValue PessoaCredito(const RecordScope& s) {
    if (FormaDe(s) != Forma::Credito) return RecordValue::Text(" ");
    const std::string pessoa = Favorecido(s, "TIPO_PESSOA", "TIPO_PESSOA_FAVORECIDO").AsText();
    return RecordValue::Text(pessoa != "F" ? "2" : "1");
}
// Credits and cheques carry the amount to pay, boletos the document value.
RecordValue ValorPrincipal(const RecordScope& s) {
    // This list joins the credit and cheque lists of FormaDe, so a code added to one of those must
    // be added here as well. The calculated document value is a job value, which Escreve has to
    // set before it writes the record.
    if (ParteDe(Codigo(s), "CC, DOC, TED, CHQ")) return s.Value(Origin::Item, "VALOR_BRUTO");
    return s.Value(Origin::Job, "VALOR_DOCUMENTO_CALCULADO");
}
// Keeps the number from its 16th character on: a 20-character number leaves characters 16 to 20,
// five in all. A number shorter than 16 characters leaves an empty text.
RecordValue NossoNumeroFinal(const RecordScope& s) {
    const std::string n = s.Text(Origin::Item, "NOSSO_NUMERO");
    return RecordValue::Text(Copy(n, 16, Length(n)));
}

// ---------------------------------------------------------------- layouts

constexpr RecordField kHeader[] = {
    {1, 26, Lit("01REMESSA11PAGTOS FORNECED")},
    {27, 8, Account("IDENTIFICACAO_EMPRESA"), First(8), N},
    {35, 1, Lit("S")},
    {36, 2, Spaces},
    {38, 7, Account("CODIGO_AGENCIA"), First(7), N},
    {45, 2, Spaces},
    {47, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {77, 3, Account("CODIGO_BANCO"), First(3), N},
    {80, 15, Account("BANCO"), T1},
    {95, 6, Job("AGORA"), DDMMYY},
    {101, 287, Spaces},
    {388, 1, Lit("S")},
    {389, 6, Batch("NUMERO_PAGAMENTO"), First(6), N},
    {395, 6, Lit("000001")},
};

// Each row gives start, length, source and steps. The rows must follow one another without a gap,
// because the three shapes all begin at 143: the last row here starts at 140 and takes 3
// positions.
constexpr RecordField kInicio[] = {
    {1, 1, Lit("1")},
    {2, 2, Account("TIPO_INSCRICAO_EMPRESA"), N},
    {4, 14, Account("CNPJ_EMPRESA"), First(14), N},
    {18, 8, Account("IDENTIFICACAO_EMPRESA"), First(8), N},
    {26, 3, Spaces},
    {29, 7, Account("CODIGO_AGENCIA"), First(7), N},
    {36, 2, Spaces},
    {38, 25, Rule(Referencia), A},
    {63, 14, Rule(DocumentoFavorecido), First(14), N},
    {77, 3, Item("TIPO_DOCUMENTO"), Upper, Blanks(3), NoAccents},
    {80, 10, Rule(NumeroTitulo), A},
    {90, 1, Lit("1")},
    {91, 16, Spaces},
    {107, 1, Rule(PessoaCredito)},
    {108, 1, Lit("C")},
    {109, 2, Item("INDICATIVO_FORMA_PAGAMENTO"), N},
    {111, 10, Item("SEQUENCIAL_TITULO_PAGAR"), N},
    {121, 6, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYY},
    {127, 13, Rule(ValorPrincipal), Cents},
    {140, 3, Item("MODALIDADE_PAGAMENTO"), First(3), A},
};

// Kept apart from the opening rows because the shape's own rows, 143 to 394, come between them in
// the joined table.
constexpr RecordField kFim[] = {{395, 6, Job("SEQUENCIA"), N}};

// The zeros keep places that the boleto fills: the 16 at 248 stand where it has a bank code (3)
// and its discount (13), the 13 at 348 where it has its surcharge. VALOR_BRUTO appears here and,
// through ValorPrincipal, at 127, so a credit states the same amount twice.
constexpr RecordField kCredito[] = {
    {143, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {146, 7, Item("CODIGO_AGENCIA_FORNECEDOR"), First(7), N},
    {153, 3, Lit("000")},
    {156, 10, Item("CONTA_CORRENTE"), First(10), N},
    {166, 20, Spaces},
    {186, 7, Account("CODIGO_AGENCIA"), First(7), N},
    {193, 16, Spaces},
    {209, 8, Item("CODIGO_ISPB"), First(8), N},
    {217, 31, Spaces},
    {248, 16, Lit("0000000000000000")},
    {264, 30, Rule(NomeFavorecido), T1},
    {294, 54, Spaces},
    {348, 13, Lit("0000000000000")},
    {361, 6, Item("DATA_PAGAMENTO_SEM_FORMATO"), DDMMYY},
    {367, 13, Item("VALOR_BRUTO"), Cents},
    {380, 4, Lit("R$  ")},
    {384, 8, Spaces},
    {392, 1, Item("DIGITO_AGENCIA_FORNECEDOR"), First(1), A},
    {393, 2, Spaces},
};

// A cheque is an account credit without the payee's bank, agency, account and ISPB, and without
// the paying agency.
constexpr RecordField kCheque[] = {
    {143, 23, Lit("00000000000000000000000")},
    {186, 7, Lit("0000000")},
    {209, 8, Spaces},
    {392, 1, Spaces},
};

// The boleto's discount sits at 251-263 and its surcharge at 348-360.
constexpr RecordField kBoleto[] = {
    {143, 3, Item("CODIGO_BANCO_FORNECEDOR"), First(3), N},
    {146, 20, Lit("00000000000000000000")},
    {166, 20, Spaces},
    {186, 7, Account("CODIGO_AGENCIA"), First(7), N},
    {193, 16, Rule(NossoNumeroFinal), N},
    {209, 39, Spaces},
    {248, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {251, 13, Job("DESCONTO_TOTAL"), Cents},
    {264, 30, Rule(NomeFavorecido), T1},
    {294, 10, Spaces},
    {304, 44, Item("CODIGO_BARRA_BOLETO"), First(44), N},
    {348, 13, Job("ACRESCIMO_TOTAL"), Cents},
    {361, 6, Item("DATA_PAGAMENTO_SEM_FORMATO"), DDMMYY},
    {367, 13, Item("VALOR_BRUTO"), Cents},
    {380, 4, Lit("R$  ")},
    {384, 11, Spaces},
};

constexpr auto kDetalheCredito = JuntaCampos(kInicio, kCredito, kFim);
// The cheque's 23 zeros at 143 replace four credit rows at once (3 + 7 + 3 + 10 positions), so a
// replacing row need not match a single row of the table. The vector is filled at program start,
// in order of definition, and must therefore stay above the registration that reads it.
const std::vector<RecordField> tDetalheCheque = Substitui(kDetalheCredito, kCheque);
constexpr auto kDetalheBoleto = JuntaCampos(kInicio, kBoleto, kFim);

// The trailer places the boletos' sums the other way round: surcharges end at 263, discounts at 360.
constexpr RecordField kTrailer[] = {
    {1, 1, Lit("9")},
    {2, 123, Spaces},
    {125, 15, Job("TOTAL_GERADO"), Cents},
    {140, 109, Spaces},
    {249, 15, Job("SOMA_ACRESCIMOS"), Cents},
    {264, 82, Spaces},
    {346, 15, Job("SOMA_DESCONTOS"), Cents},
    {361, 4, Spaces},
    {365, 15, Job("TOTAL_GERADO"), Cents},
    {380, 15, Spaces},
    {395, 6, Job("SEQUENCIA"), N},
};

// Every layout is declared with 400 positions, and each table must add up to that: the sequence
// number at 395 takes the last 6.
const LayoutRegistration kHeaderL("Safra header", 400, kHeader);
const LayoutRegistration kCreditoL("Safra account-credit detail", 400, kDetalheCredito);
const LayoutRegistration kChequeL("Safra cheque detail", 400, tDetalheCheque);
const LayoutRegistration kBoletoL("Safra boleto detail", 400, kDetalheBoleto);
const LayoutRegistration kTrailerL("Safra trailer", 400, kTrailer);

// ---------------------------------------------------------------- the records

void Escreve(JobRemessa& job) {
    // The header reads AGORA, so the value has to be set before the header is written.
    job.Valores.SetDate("AGORA", Now());
    job.Escreve(kHeaderL.Layout());
    const TDateTime pagamento = job.Pagamento.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime();
    // The header carries "000001" as a literal, so counting starts at 1 and the first detail gets
    // 2. With three items the details are 2, 3 and 4 and the trailer is 5.
    double sequencia = 1, somaDescontos = 0, somaAcrescimos = 0;
    for (TQuery& itens = *job.Pagamento.Q_Arquivo; !itens.Eof(); itens.Next()) {
        job.Valores.SetNumber("SEQUENCIA", ++sequencia);
        // The form's total is added to but not set to zero here, so it must be zero on entry for
        // the trailer to show this file's sum.
        job.Senha.ValorTotalGerado += job.Valor("VALOR_BRUTO");
        // Charges are worked out for each item whatever its shape, since the shape is only chosen
        // afterwards. The payment date comes from the batch and is the same for all items.
        const Encargos e = CalculaEncargos(LeItemEncargos(job.Escopo()), RegraEncargos::Escalonada, pagamento, Date(),
                                           {"COB", "CAB"});
        // The layouts fetch these values by name while the record is written, so all three must be
        // set again for each item before the switch; otherwise a record would show the previous
        // item's figures.
        job.Valores.SetNumber("VALOR_DOCUMENTO_CALCULADO", e.valorDocumento);
        job.Valores.SetNumber("DESCONTO_TOTAL", e.desconto);
        job.Valores.SetNumber("ACRESCIMO_TOTAL", e.acrescimo);
        switch (FormaDe(job.Escopo())) {
        case Forma::Credito: job.Escreve(kCreditoL.Layout()); break;
        case Forma::Cheque: job.Escreve(kChequeL.Layout()); break;
        case Forma::Boleto:
            // Only boleto details have discount and surcharge positions, so only they enter the
            // sums; the trailer then agrees with the details above it.
            somaDescontos += e.desconto;
            somaAcrescimos += e.acrescimo;
            job.Escreve(kBoletoL.Layout());
            break;
        }
        // Counts details only; neither the header nor the trailer is added.
        QtdeDetalhesRemessa += 1;
    }
    // The trailer takes the number after the last detail, or 2 when there are no items. Its totals
    // can only be set now, after the loop.
    job.Valores.SetNumber("SEQUENCIA", ++sequencia);
    job.Valores.SetNumber("TOTAL_GERADO", job.Senha.ValorTotalGerado);
    job.Valores.SetNumber("SOMA_ACRESCIMOS", somaAcrescimos);
    job.Valores.SetNumber("SOMA_DESCONTOS", somaDescontos);
    job.Escreve(kTrailerL.Layout());
}

const BancoRemessa kBanco{"/*PRG #7326*/", RegrasItem, Escreve};

}  // namespace

// Both levels of the form pointer and the password form are dereferenced at once, so none of them
// may be null.
void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
