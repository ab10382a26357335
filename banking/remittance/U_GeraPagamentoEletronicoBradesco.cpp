// Bradesco's PagFor supplier-payment file: 500-position records, one header, one detail per item
// and a trailer. The payment modality decides the payee's account and the complementary
// information of a detail; the amounts follow the stepwise charges of the frame.
#include "banking/remittance/U_GeraPagamentoEletronicoBradesco.h"

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// ---------------------------------------------------------------- item readings

std::string Modalidade(const RecordScope& s) { return TextoItem(s, "MODALIDADE_PAGAMENTO"); }
bool ModalidadeEm(const RecordScope& s, std::initializer_list<std::string_view> l) { return CodigoEm(Modalidade(s), l); }
// Compared as a number, so blanks around the code do not matter.
bool BancoBradesco(const RecordScope& s) { return CodigoIgual(s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR"), 237); }
// Modality 31 paid to a Bradesco boleto: wallet and nosso número travel in the detail.
bool BoletoBradesco(const RecordScope& s) { return Modalidade(s) == "31" && BancoBradesco(s); }
// Shared by the item check and the document number rule, so the titles whose number is written are
// the same ones whose number was tested.
bool TituloDocumento0103(const RecordScope& s) {
    return TextoItem(s, "TIPO") == "D" && Modalidade(s) == "01" && CodigoEm(TextoItem(s, "TIPO_DOCUMENTO"), {"01", "03"});
}

std::string TituloLimpo(const RecordScope& s) { return vorna::NumeroTituloLimpo(s.Text(Origin::Item, "NUMERO_TITULO")); }

// Runs field steps outside a table, for rules that join several pieces of different widths into
// one field.
std::string Passos(std::string_view texto, int largura, std::initializer_list<Step> passos) {
    return ApplySteps(RecordValue::Text(texto), largura, std::span<const Step>(passos.begin(), passos.size()));
}
// These two pads do not cut, so a text longer than `n` widens the piece and shifts whatever is
// joined after it.
std::string Zeros(std::string_view texto, int n) { return CompletaZerosEsquerda(texto, n); }
std::string Brancos(std::string_view texto, int n) { return CompletaBrancosDireita(texto, n); }
std::string ItemTexto(const RecordScope& s, const char* c) { return s.Text(Origin::Item, c); }

// ---------------------------------------------------------------- item rules

constexpr const char* kModalidades[] = {"01", "02", "03", "05", "07", "08", "30", "31"};

// An exact match on the trimmed text: "1" is not taken for "01".
bool ModalidadeConhecida(const std::string& m) {
    for (const char* k : kModalidades)
        if (m == k) return true;
    return false;
}

// Tests the current item against what the record rules will need for its modality. The checks are
// independent of each other, so one item can log several messages.
void RegrasItem(JobRemessa& job) {
    const RecordScope& s = job.Escopo();
    auto branco = [&](const char* c) { return ItemEmBranco(s, c); };
    const std::string m = Modalidade(s);
    const bool m31 = m == "31";
    const char* kContaCompleta =
        "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    // True if even one of the four parts is blank.
    const bool contaIncompleta = branco("CODIGO_AGENCIA_FORNECEDOR") || branco("DIGITO_AGENCIA_FORNECEDOR") ||
                                 branco("CONTA_CORRENTE") || branco("DIGITO_CONTA_CORRENTE");
    if (CodigoEm(m, {"03", "07", "08", "31"}) && branco("CODIGO_BANCO_FORNECEDOR"))
        job.LogaItem("Código banco fornecedor incorreto!");
    // For a Bradesco boleto ContaFavorecido writes the payee's account; for another bank's boleto
    // it writes a constant, so nothing is asked for there.
    if (BoletoBradesco(s) && contaIncompleta) job.LogaItem(kContaCompleta);
    // The account is not asked for because ContaFavorecido fills it with zeros under this
    // modality.
    if (m == "02" && (branco("CODIGO_AGENCIA_FORNECEDOR") || branco("DIGITO_AGENCIA_FORNECEDOR")))
        job.LogaItem("Verifique a Agencia e dígito da Agência!");
    if (CodigoEm(m, {"01", "05"}) && contaIncompleta) job.LogaItem(kContaCompleta);
    // The agency digit is left out of this test: ContaFavorecido writes a blank in its place when
    // it is empty.
    if (CodigoEm(m, {"03", "07", "08"}) &&
        (branco("CODIGO_AGENCIA_FORNECEDOR") || branco("CONTA_CORRENTE") || branco("DIGITO_CONTA_CORRENTE")))
        job.LogaItem("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (BoletoBradesco(s) && branco("CARTEIRA"))
        job.LogaItem("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (BoletoBradesco(s) && branco("NOSSO_NUMERO"))
        job.LogaItem("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    // Receives the parsed value, which is not used; what counts is whether the cleaned number
    // parses. "12-34/5" becomes "12345" and passes, while "AB-1" becomes "AB1" and is logged.
    double numero = 0;
    if (TituloDocumento0103(s) && !TryStrToFloat(TituloLimpo(s), numero))
        job.LogaItem("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    if (m31) {
        // A boleto of another bank is read by its free field, one of Bradesco's by its nosso número.
        const bool bradesco = ItemTexto(s, "CODIGO_BANCO_FORNECEDOR") == "237";
        const char* campo = bradesco ? "NOSSO_NUMERO" : "CAMPO_LIVRE";
        // A text of four characters or fewer after trimming counts as a failed reading, as does a
        // blank digit or index.
        if (Length(TextoItem(s, campo)) <= 4 || branco("DIGITO_CODIGO_BARRA") || branco("CODIGO_INDICE"))
            job.LogaItem("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (branco("FATOR_VENCIMENTO"))
            job.LogaItem("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
}

// ---------------------------------------------------------------- record rules

RecordValue Pessoa(const RecordScope& s) { return RecordValue::Text(ItemTexto(s, "TIPO_PESSOA") != "F" ? "2" : "1"); }

// Makes the same test on TIPO_PESSOA as Pessoa, so the person type and the number agree. Anything
// but exactly "F" is treated as a company.
RecordValue Inscricao(const RecordScope& s) {
    if (ItemTexto(s, "TIPO_PESSOA") == "F") return RecordValue::Text(ItemTexto(s, "CPF_FORNECEDOR"));
    return RecordValue::Text(Zeros(Numero15(s, Origin::Item, "CGC_FORNECEDOR"), 15));
}

RecordValue CnpjEmpresa(const RecordScope& s) { return RecordValue::Text(Numero15(s, Origin::Account, "CNPJ_EMPRESA")); }

RecordValue Cep(const RecordScope& s) { return RecordValue::Text(FormataNumero8(ItemTexto(s, "CEP_FORNECEDOR"))); }

// Modalities 01, 02 and 05 give 237 whatever the item's bank code holds, which is why RegrasItem
// does not ask for that code under them.
RecordValue BancoFavorecido(const RecordScope& s) {
    if (ModalidadeEm(s, {"01", "02", "05"})) return RecordValue::Text("237");
    return RecordValue::Text(Zeros(ItemTexto(s, "CODIGO_BANCO_FORNECEDOR"), 3));
}

// Agency 5, agency digit 1, account 13, account digit 2.
RecordValue ContaFavorecido(const RecordScope& s) {
    // The three results are 21 characters wide when the parts fit, as the field at 99 needs.
    // Agency 1234, digit 5, account 98765 and digit 0 give "01234", "5", "0000000098765" and "0 ".
    const std::string agencia = ItemTexto(s, "CODIGO_AGENCIA_FORNECEDOR");
    const std::string digitoAgencia = ItemTexto(s, "DIGITO_AGENCIA_FORNECEDOR");
    if (ModalidadeEm(s, {"01", "03", "05", "07", "08"}) || BoletoBradesco(s))
        return RecordValue::Text(Zeros(agencia, 5) + Brancos(digitoAgencia, 1) + Zeros(ItemTexto(s, "CONTA_CORRENTE"), 13) +
                                 Copy(TextoItem(s, "DIGITO_CONTA_CORRENTE") + "  ", 1, 2));
    // Pays by agency alone, so the account is zeros and its digit is blank.
    if (Modalidade(s) == "02")
        return RecordValue::Text(Zeros(agencia, 5) + Zeros(digitoAgencia, 1) + "0000000000000" + "  ");
    // Reached by modality 30 and by boletos of other banks; the agency digit and the account digit
    // stay blank between the zeros.
    return RecordValue::Text("00000 0000000000000  ");
}

// Modality 30 carries the tracking code. Other items carry their type and sequence, so a title
// with sequence 15 gives "D15".
RecordValue Referencia(const RecordScope& s) {
    if (Modalidade(s) == "30") return RecordValue::Text(TextoItem(s, "CODIGO_RASTREAMENTO"));
    return RecordValue::Text(TextoItem(s, "TIPO") + ItemTexto(s, "SEQUENCIAL_ITEM_PAGAMENTO"));
}

// A missing wallet is logged by RegrasItem for the same items that write one here; the rest get
// zeros of the same width.
RecordValue Carteira(const RecordScope& s) {
    return RecordValue::Text(BoletoBradesco(s) ? Zeros(ItemTexto(s, "CARTEIRA"), 3) : "000");
}
RecordValue NossoNumero(const RecordScope& s) {
    return RecordValue::Text(BoletoBradesco(s) ? Zeros(ItemTexto(s, "NOSSO_NUMERO"), 12) : "000000000000");
}

// Reads DESCONTO_TOTAL, which ValoresItem must have set for this item before the detail is
// written. A discount without a date of its own takes the due date; with neither, the field is
// zeros.
RecordValue DataDesconto(const RecordScope& s) {
    const bool semData = ItemEmBranco(s, "DATA_DESCONTO");
    const bool comDesconto = s.Value(Origin::Job, "DESCONTO_TOTAL").number > 0;
    return RecordValue::Text(semData && comDesconto ? ItemTexto(s, "DATA_VENCIMENTO")
                             : semData              ? "00000000"
                                                    : ItemTexto(s, "DATA_DESCONTO"));
}

RecordValue Fator(const RecordScope& s) {
    return RecordValue::Text(Modalidade(s) == "31" ? Zeros(ItemTexto(s, "FATOR_VENCIMENTO"), 4) : "0000");
}

// A boleto shows its amount as read, so one read without an amount writes 0 and not the gross
// value. Other titles take the value worked out by ValoresItem, and transfers write 0.
RecordValue ValorDocumento(const RecordScope& s) {
    if (TextoItem(s, "TIPO") != "D") return RecordValue::Number(0);
    if (Modalidade(s) == "31") return RecordValue::Number(s.Amount(Origin::Item, "VALOR_DOCUMENTO"));
    return s.Value(Origin::Job, "VALOR_DOCUMENTO_CALCULADO");
}

// The item's own document type is used just for titles under modality 01, where "2" becomes "02";
// the other cases have fixed codes.
RecordValue TipoDocumento(const RecordScope& s) {
    if (TextoItem(s, "TIPO") != "D") return RecordValue::Text("01");
    if (Modalidade(s) != "01") return RecordValue::Text("04");
    return RecordValue::Text(Zeros(ItemTexto(s, "TIPO_DOCUMENTO"), 2));
}

// The titles that get past the first test have had their number checked as numeric by RegrasItem,
// so padding with zeros keeps its value.
RecordValue NumeroDocumento(const RecordScope& s) {
    if (!TituloDocumento0103(s)) return RecordValue::Text("0000000000");
    return RecordValue::Text(Zeros(RemoveAcentos(TituloLimpo(s)), 10));
}

// Goes with Referencia: "5" appears under the same modality that puts the tracking code in the
// reference field.
RecordValue Rastreio(const RecordScope& s) { return RecordValue::Text(Modalidade(s) == "30" ? "5" : "0"); }

// The layout of these 40 positions depends on the modality, and the widths in each branch must add
// up to 40: 1 + 6 + 2 + 2 + 29 for 03, 07 and 08, 25 + 1 + 1 + 13 for 31, and 25 + 1 + 1 + 2 + 4 +
// 7 for 30.
RecordValue Complementar(const RecordScope& s) {
    const std::string m = Modalidade(s);
    // Gives an empty text for an empty column, so callers that cannot count on a value wrap it in
    // Brancos to hold the position.
    auto primeiro = [&](const char* c) { return Copy(ItemTexto(s, c), 1, 1); };
    if (m == "02") return RecordValue::Text(Passos(ItemTexto(s, "INSTRUCAO"), 40, {Text2(40)}));
    if (CodigoEm(m, {"03", "07", "08"}))
        return RecordValue::Text(Brancos(Passos(primeiro("CAMPO_LIVRE"), 1, {NoAccents, Upper}), 1) + "000000" +
                                 Zeros(ItemTexto(s, "FINALIDADE_DOC"), 2) +
                                 Zeros(ItemTexto(s, "TIPO_CONTA_TITULO_PAGAR"), 2) + Espacos(29));
    // The digit and the index are joined without padding because RegrasItem logs a boleto that
    // lacks either one.
    if (m == "31")
        return RecordValue::Text(Passos(ItemTexto(s, "CAMPO_LIVRE"), 25, {First(25), Upper, Blanks(25)}) +
                                 primeiro("DIGITO_CODIGO_BARRA") + primeiro("CODIGO_INDICE") + Espacos(13));
    // Under modality 30 an item of Bradesco itself skips this branch and gets 40 blanks.
    if (m == "30" && !BancoBradesco(s))
        return RecordValue::Text(Passos(ItemTexto(s, "CAMPO_LIVRE"), 25, {Text2(25)}) +
                                 Brancos(primeiro("DIGITO_CODIGO_BARRA"), 1) + Brancos(primeiro("MOEDA"), 1) +
                                 Brancos(ItemTexto(s, "RECONHECIMENTO_DIVIDA"), 2) +
                                 Brancos(ItemTexto(s, "CODIGO_MOTIVO_ALEGACAO"), 4) + Espacos(7));
    return RecordValue::Text(Espacos(40));
}

RecordValue Origem(const RecordScope& s) { return RecordValue::Text(TextoItem(s, "ORIGEM") == "L" ? "00298" : "00000"); }

// The account type goes out just for modalities 01 and 05; the rest write "0".
RecordValue TipoConta(const RecordScope& s) {
    return RecordValue::Text(ModalidadeEm(s, {"01", "05"}) ? Zeros(ItemTexto(s, "TIPO_CONTA"), 1) : "0");
}

// ---------------------------------------------------------------- layouts

constexpr RecordField kHeader[] = {
    {1, 1, Lit("0")},
    {2, 8, Account("IDENTIFICACAO_EMPRESA"), N},
    {10, 1, Lit("2")},
    {11, 15, Rule(CnpjEmpresa), N},
    {26, 40, Account("RAZAO_SOCIAL_EMPRESA"), T1},
    {66, 3, Lit("201")},
    {69, 5, Batch("NUMERO_PAGAMENTO"), N},
    {74, 5, Lit("00000")},
    {79, 8, Job("AGORA"), YYYYMMDD},
    {87, 6, Job("AGORA"), HHNNSS},
    {93, 13, Spaces},
    {106, 1, Lit("0")},
    {107, 388, Spaces},
    {495, 6, Lit("000001")},
};

// The rows run without gaps from 1 to 500: each start is the previous start plus the previous
// width, so changing one width moves every later row. The Job rows and some of the rules read
// values that Escreve and ValoresItem set for the current item.
constexpr RecordField kDetalhe[] = {
    {1, 1, Lit("1")},
    {2, 1, Rule(Pessoa)},
    {3, 15, Rule(Inscricao)},
    {18, 30, Item("RAZAO_SOCIAL_FORNECEDOR"), T1},
    {48, 40, Item("ENDERECO_FORNECEDOR"), T2},
    {88, 8, Rule(Cep), First(8), N},
    {96, 3, Rule(BancoFavorecido)},
    {99, 21, Rule(ContaFavorecido)},
    {120, 16, Rule(Referencia), A},
    {136, 3, Rule(Carteira)},
    {139, 12, Rule(NossoNumero)},
    {151, 15, Spaces},
    {166, 8, Item("DATA_VENCIMENTO"), N},
    {174, 8, Item("DATA_EMISSAO"), N},
    {182, 8, Rule(DataDesconto), N},
    {190, 1, Lit("0")},
    {191, 4, Rule(Fator)},
    {195, 10, Rule(ValorDocumento), Cents},
    {205, 15, Item("VALOR_BRUTO"), Cents},
    {220, 15, Job("DESCONTO_CAMPO"), Cents},
    {235, 15, Job("ACRESCIMO_CAMPO"), Cents},
    {250, 2, Rule(TipoDocumento)},
    {252, 10, Rule(NumeroDocumento)},
    {262, 2, Spaces},
    {264, 2, Item("MODALIDADE_PAGAMENTO"), Trimmed, N},
    {266, 8, Batch("DATA_PAGAMENTO_ARQUIVO"), N},
    {274, 3, Spaces},
    {277, 2, Lit("01")},
    {279, 10, Spaces},
    {289, 1, Rule(Rastreio)},
    {290, 2, Lit("00")},
    {292, 4, Item("HORA_CONSULTA_SALDO"), A},
    {296, 78, Spaces},
    {374, 40, Rule(Complementar)},
    {414, 2, Lit("00")},
    {416, 35, Item("NUMERO_TITULO"), Trimmed, NoAccents, A},
    {451, 22, Spaces},
    {473, 5, Rule(Origem)},
    {478, 1, Spaces},
    {479, 1, Rule(TipoConta)},
    {480, 7, Account("CONTA_COMPLEMENTAR"), N},
    {487, 8, Spaces},
    {495, 6, Job("SEQUENCIA"), N},
};

// Both counts come to the number of lines in the file. With three details SEQUENCIA is 5 and
// DETALHES_MAIS_2 is 3 + 2 = 5; the number at 495 is the one the file check compares with the
// lines it reads.
constexpr RecordField kTrailer[] = {
    {1, 1, Lit("9")},
    {2, 6, Job("SEQUENCIA"), N},
    {8, 17, Job("TOTAL_GERADO"), Cents},
    {25, 470, Spaces},
    {495, 6, Job("DETALHES_MAIS_2"), N},
};

// The tables are compile-time constants, so they are ready when these static objects are built.
// The 500 must agree with the length the check's profile gives bank 237 under "CNAB 500".
const LayoutRegistration kHeaderL("Bradesco PagFor header", 500, kHeader);
const LayoutRegistration kDetalheL("Bradesco PagFor detail", 500, kDetalhe);
const LayoutRegistration kTrailerL("Bradesco PagFor trailer", 500, kTrailer);

// ---------------------------------------------------------------- the records

// Of the discount and surcharge fields only one is filled: the discount when there is one.
void ValoresItem(JobRemessa& job, TDateTime pagamento) {
    // The "31" drops the charges of boletos whose VALOR_DOCUMENTO is 0, so their discount and
    // surcharge fields stay at zero.
    const Encargos e =
        CalculaEncargos(LeItemEncargos(job.Escopo()), RegraEncargos::Escalonada, pagamento, Date(), {"31"});
    // Takes in both charges even though the record shows one of them: gross 100, surcharge 8 and
    // discount 5 give 97, with 5 in the discount field and 0 in the surcharge field.
    job.Valores.SetNumber("VALOR_DOCUMENTO_CALCULADO", e.valorDocumento);
    // Kept apart from DESCONTO_CAMPO because DataDesconto reads it to decide whether a date is
    // needed.
    job.Valores.SetNumber("DESCONTO_TOTAL", e.desconto);
    job.Valores.SetNumber("DESCONTO_CAMPO", e.desconto > 0 ? e.desconto : 0);
    job.Valores.SetNumber("ACRESCIMO_CAMPO", e.desconto <= 0 && e.acrescimo > 0 ? e.acrescimo : 0);
}

// Writes the header, one detail per item and the trailer. The values a record reads have to be set
// before the call that writes it, since the tables fetch them at that moment.
void Escreve(JobRemessa& job) {
    // Set once, so the header's date and time come from the same reading of the clock.
    job.Valores.SetDate("AGORA", Now());
    job.Escreve(kHeaderL.Layout());
    const TDateTime pagamento = job.Pagamento.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime();
    // The header has the fixed number 1, so the increment before use gives the first detail 2.
    double sequencia = 1;
    // Starts at the row where the query stands and does not rewind it, so the query must be on the
    // first item on entry.
    for (TQuery& itens = *job.Pagamento.Q_Arquivo; !itens.Eof(); itens.Next()) {
        job.Valores.SetNumber("SEQUENCIA", ++sequencia);
        ValoresItem(job, pagamento);
        // Adds to the running total without clearing it first; the trailer and the later
        // comparison of totals depend on its starting value.
        job.Senha.ValorTotalGerado += job.Valor("VALOR_BRUTO");
        job.Escreve(kDetalheL.Layout());
        QtdeDetalhesRemessa += 1;
    }
    job.Valores.SetNumber("SEQUENCIA", ++sequencia);
    job.Valores.SetNumber("TOTAL_GERADO", job.Senha.ValorTotalGerado);
    // Relies on the counter having been 0 before the first detail; the 2 stands for the header and
    // the trailer.
    job.Valores.SetNumber("DETALHES_MAIS_2", QtdeDetalhesRemessa + 2);
    job.Escreve(kTrailerL.Layout());
}

// A modality outside the eight is logged with the blank one, so it never reaches the file.
const BancoRemessa kBanco{"/*PRG #7326*/", RegrasItem, Escreve, ModalidadeConhecida};

}  // namespace

// `pagamento` is dereferenced twice and `senha` once, so neither of them nor the pointer behind
// `pagamento` may be null.
void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
