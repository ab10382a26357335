// HSBC's CNAB 240 payment file: a file header, one lot per service type and modality of the batch
// and a file trailer. Credits go as segment A with its segment B (and segment D for modality 34),
// boleto payments as segment J; the segments of one item share its sequence number.
#include "banking/remittance/U_GeraPagamentoEletronicoHSBC.h"

#include <vector>

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// ---------------------------------------------------------------- readings

std::string Modalidade(const RecordScope& s) { return TextoItem(s, "MODALIDADE_PAGAMENTO"); }
// Asks the lot and not the item, so the lot's header and trailer, which belong to no single item,
// can use the same test as the details.
bool LoteBoleto(const RecordScope& s) { return CodigoEm(s.Text(Origin::Lot, "MODALIDADE_PAGAMENTO"), {"30", "31"}); }
bool BancoHsbc(const RecordScope& s) { return CodigoIgual(s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR"), 399); }
bool Vazio(const RecordScope& s, const char* c) { return s.Text(Origin::Item, c).empty(); }

// ---------------------------------------------------------------- item rules

void RegrasItem(JobRemessa& job) {
    // The rules below are independent tests and none returns early, so one item can log several
    // messages in a single pass.
    const RecordScope& s = job.Escopo();
    auto branco = [&](const char* c) { return ItemEmBranco(s, c); };
    const std::string m = Modalidade(s);
    const char* kConta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    if (m.empty()) job.LogaItem("Modalidade de pagamento inválida ou não preenchida!");
    if (CodigoEm(m, {"01", "02", "03", "05", "07", "30", "31", "34"}) && branco("CODIGO_BANCO_FORNECEDOR"))
        job.LogaItem("Código banco fornecedor incorreto!");
    // For these modalities the payee's agency and account are demanded only when its bank is 399;
    // a boleto of another bank passes without them.
    if (CodigoEm(m, {"01", "30", "31"}) && BancoHsbc(s) &&
        (Vazio(s, "CODIGO_AGENCIA_FORNECEDOR") || branco("CONTA_CORRENTE") || Vazio(s, "DIGITO_CONTA_CORRENTE")))
        job.LogaItem(kConta);
    // Modality 02 needs no account here because ContaA and DigitoA write zeros for it, while
    // AgenciaA still writes the agency.
    if (m == "02" && branco("CODIGO_AGENCIA_FORNECEDOR")) job.LogaItem("Verifique a Agencia e dígito da Agência!");
    // Modality 03 needs agency, account and digit whatever the payee's bank, unlike the rule for
    // 01, 30 and 31.
    if (m == "03" && (branco("CODIGO_AGENCIA_FORNECEDOR") || branco("CONTA_CORRENTE") || Vazio(s, "DIGITO_CONTA_CORRENTE")))
        job.LogaItem(kConta);
    if (CodigoEm(m, {"30", "31"}) && BancoHsbc(s) && branco("CARTEIRA"))
        job.LogaItem("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
    // An item without service type has been logged for it already and is not read as a number.
    if (m == "03" && BancoHsbc(s) && !branco("FINALIDADE_DOC") && !CodigoIgual(s.Text(Origin::Item, "FINALIDADE_DOC"), 50) &&
        branco("NOSSO_NUMERO"))
        job.LogaItem("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    // Segment J carries the bar code's check digit at one position: without it the record is short.
    if (CodigoEm(m, {"30", "31"}) && branco("DIGITO_CODIGO_BARRA"))
        job.LogaItem("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
}

// ---------------------------------------------------------------- record rules

RecordValue CnpjEmpresa(const RecordScope& s) { return RecordValue::Text(Copy(Numero15(s, Origin::Account, "CNPJ_EMPRESA"), 2, 14)); }
// Drops the first of the fifteen characters to fit the fourteen-position fields of segments B and
// D: "012345678000195" becomes "12345678000195".
RecordValue CnpjFavorecido(const RecordScope& s) { return RecordValue::Text(Copy(Numero15(s, Origin::Item, "CNPJ_FAVORECIDO"), 2, 14)); }

// Boleto lots get a fixed "01" whatever their FINALIDADE_DOC; the others get that code filled to
// two positions, so "5" becomes "05".
RecordValue TipoServico(const RecordScope& s) {
    if (LoteBoleto(s)) return RecordValue::Text("01");
    return RecordValue::Text(CompletaZerosEsquerda(s.Text(Origin::Lot, "FINALIDADE_DOC"), 2));
}

// Together with ContaA and DigitoA this decides the payee account in segment A. Modality 34 gets
// zeros in all three, 07 gets a zero agency with an account and digit of ones, 05 loses only the
// agency, and 02 loses only the account and digit.
RecordValue AgenciaA(const RecordScope& s) {
    if (CodigoEm(Modalidade(s), {"05", "07", "34"})) return RecordValue::Text("00000");
    return RecordValue::Text(CompletaZerosEsquerda(s.Text(Origin::Item, "CODIGO_AGENCIA_FORNECEDOR"), 5));
}
RecordValue ContaA(const RecordScope& s) {
    const std::string m = Modalidade(s);
    if (CodigoEm(m, {"02", "34"})) return RecordValue::Text("000000000000");
    if (m == "07") return RecordValue::Text("111111111111");
    return RecordValue::Text(CompletaZerosEsquerda(s.Text(Origin::Item, "CONTA_CORRENTE_HSBC"), 12));
}
// The modality cases must match those of ContaA, or an account of zeros or ones would carry a
// stored digit. A missing digit becomes a blank so that the one-position field stays filled.
RecordValue DigitoA(const RecordScope& s) {
    const std::string m = Modalidade(s);
    if (CodigoEm(m, {"02", "34"})) return RecordValue::Text("0");
    if (m == "07") return RecordValue::Text("1");
    const std::string d = Copy(TextoItem(s, "DIGITO_CONTA_CORRENTE_HSBC"), 1, 1);
    return RecordValue::Text(d.empty() ? " " : d);
}

// Anything other than "F", an empty type included, is written as "2".
RecordValue PessoaB(const RecordScope& s) { return RecordValue::Text(TextoItem(s, "TIPO_PESSOA_FAVORECIDO") == "F" ? "1" : "2"); }
// The postal code as stored, with its dash: the three digits after it.
RecordValue CepFinal(const RecordScope& s) { return RecordValue::Text(Copy(s.Text(Origin::Item, "CEP_FORNECEDOR"), 7, 3)); }
// Month and year of the host's "DDMMYYYY" due date.
RecordValue MesAno(const RecordScope& s) { return RecordValue::Text(Copy(s.Text(Origin::Item, "DATA_VENCIMENTO"), 3, 6)); }

// Fills positions 43-57 of the lot trailer: zeros for a boleto lot, blanks for any other.
RecordValue CaudaRodapeLote(const RecordScope& s) {
    return RecordValue::Text(LoteBoleto(s) ? std::string(15, '0') : std::string(15, ' '));
}

// ---------------------------------------------------------------- layouts

// Positions 18-102 of both headers: the company and its account.
constexpr RecordField kEmpresa[] = {
    {18, 1, Lit("2")},
    {19, 14, Rule(CnpjEmpresa), N},
    {33, 6, Account("IDENTIFICACAO_EMPRESA"), N},
    {39, 14, Spaces},
    {53, 5, Account("CODIGO_AGENCIA"), N},
    {58, 1, Spaces},
    {59, 12, Account("NUMERO_CONTA_HSBC"), N},
    {71, 1, Account("DIGITO_CONTA_HSBC"), Upper, A},
    {72, 1, Spaces},
    {73, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1},
};
// The lot header cuts the account's digit to one character; the file header does not.
constexpr RecordField kDigitoContaLote[] = {{71, 1, Account("DIGITO_CONTA_HSBC"), First(1), Upper, A}};

// Bank 399, lot 0000 and record type 0; the file trailer uses lot 9999 and type 9 in the same
// eight positions.
constexpr RecordField kArquivoInicio[] = {{1, 8, Lit("39900000")}, {9, 9, Spaces}};
constexpr RecordField kArquivoFim[] = {
    {103, 30, Account("BANCO"), T1},
    {133, 10, Spaces},
    {143, 1, Lit("1")},
    {144, 8, Job("AGORA"), DDMMYYYY},
    {152, 6, Job("AGORA"), HHNNSS},
    {158, 6, Batch("NUMERO_PAGAMENTO"), N},
    {164, 14, Lit("02001600CPGY2K")},
    {178, 63, Spaces},
};
// The three parts meet without gap or overlap: 1-17, 18-102 and 103-240. A field widened in one
// part must be paid for within that part.
constexpr auto kArquivo = JuntaCampos(kArquivoInicio, kEmpresa, kArquivoFim);

constexpr RecordField kLoteInicio[] = {
    {1, 3, Lit("399")},
    {4, 4, Job("LOTE"), N},
    {8, 2, Lit("1C")},
    {10, 2, Rule(TipoServico)},
    {12, 2, Lot("MODALIDADE_PAGAMENTO"), N},
    {14, 3, Lit("020")},
    {17, 1, Spaces},
};
constexpr RecordField kLoteFim[] = {
    {103, 40, Spaces},
    {143, 30, Account("ENDERECO"), T1},
    {173, 20, Spaces},
    {193, 20, Account("CIDADE"), T1},
    {213, 5, Account("CEP"), N},
    {218, 3, Account("COMPLEMENTO_CEP"), N},
    {221, 2, Account("UF"), T1},
    {223, 1, Lit("N")},
    {224, 17, Spaces},
};
// Same parts scheme as the file header, with the field at position 71 exchanged for the
// one-character form. It must stay above kLoteL, because namespace-scope objects in one source
// file are initialized in the order they are defined.
const std::vector<RecordField> tLote = Substitui(JuntaCampos(kLoteInicio, kEmpresa, kLoteFim), kDigitoContaLote);

// Positions 1-13 of every detail: bank, lot, "3" and the item's sequence number.
constexpr RecordField kCabeca[] = {
    {1, 3, Lit("399")},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("3")},
    {9, 5, Job("SEQUENCIA"), N},
};

// The date here comes from DATA_VENCIMENTO_SEM_FORMATO and is formatted by the layout, whereas
// segment J copies the digits of DATA_VENCIMENTO as they are.
constexpr RecordField kA[] = {
    {14, 4, Lit("A000")},
    {18, 3, Item("CODIGO_COMPENSACAO"), T1},
    {21, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {24, 5, Rule(AgenciaA)},
    {29, 1, Spaces},
    {30, 12, Rule(ContaA)},
    {42, 1, Rule(DigitoA)},
    {43, 1, Spaces},
    {44, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {74, 16, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, A},
    {90, 4, Spaces},
    {94, 8, Item("DATA_VENCIMENTO_SEM_FORMATO"), DDMMYYYY},
    {102, 3, Lit("R$ ")},
    {105, 17, Spaces},
    {122, 13, Job("VALOR_PAGO"), Cents},
    {135, 1, Lit("N")},
    {136, 94, Spaces},
    {230, 1, Lit("0")},
    {231, 10, Spaces},
};

// The postal code is split over two fields: "01310-100" gives "01310" at 118 and, through
// CepFinal, "100" at 123.
constexpr RecordField kB[] = {
    {14, 1, Lit("B")},
    {15, 3, Spaces},
    {18, 1, Rule(PessoaB)},
    {19, 14, Rule(CnpjFavorecido), N},
    {33, 30, Item("ENDERECO_FORNECEDOR"), T2},
    {63, 20, Spaces},
    {83, 15, Item("BAIRRO_FORNECEDOR"), T2},
    {98, 20, Item("CIDADE_FORNECEDOR"), T2},
    {118, 5, Item("CEP_FORNECEDOR"), First(5), Upper, A},
    {123, 3, Rule(CepFinal), Upper, A},
    {126, 2, Item("UF_FORNECEDOR"), Upper, A},
    {128, 113, Spaces},
};

// Written only for modality 34, after A and B. MesAno turns a due date of "05032024" into "032024"
// at position 58, and the paid amount and the addition stand in separate fields.
constexpr RecordField kD[] = {
    {14, 1, Lit("D")},
    {15, 25, Spaces},
    {40, 14, Rule(CnpjFavorecido), N},
    {54, 4, Item("CODIGO_PARAMETRO_PAG_INSS"), N},
    {58, 6, Rule(MesAno), N},
    {64, 15, Job("VALOR_PAGO"), Cents},
    {79, 15, Lit("000000000000000")},
    {94, 15, Job("ACRESCIMO"), Cents},
    {109, 132, Spaces},
};

// Positions 18-61 rebuild the 44-digit bar code from its parts: bank 3, the fixed "9", check digit
// 1, due factor 4, amount 10 and free field 25. Their order and widths cannot change.
constexpr RecordField kJ[] = {
    {14, 4, Lit("J000")},
    {18, 3, Item("CODIGO_BANCO_FORNECEDOR"), N},
    {21, 1, Lit("9")},
    {22, 1, Item("DIGITO_CODIGO_BARRA"), First(1), A},
    {23, 4, Item("FATOR_VENCIMENTO"), N},
    {27, 10, Item("VALOR_DOCUMENTO"), Cents},
    {37, 25, Item("CAMPO_LIVRE"), NoAccents, Upper, A},
    {62, 30, Item("RAZAO_SOCIAL_FAVORECIDO"), T1},
    {92, 8, Item("DATA_VENCIMENTO"), N},
    {100, 2, Spaces},
    {102, 13, Job("VALOR_FACE"), Cents},
    {115, 2, Spaces},
    {117, 13, Job("DESCONTO_J"), Cents},
    {130, 2, Spaces},
    {132, 13, Job("ACRESCIMO_J"), Cents},
    {145, 8, Batch("DATA_PAGAMENTO"), DDMMYYYY, N},
    {153, 2, Spaces},
    {155, 13, Item("VALOR_DOCUMENTO"), Cents},
    {168, 2, Spaces},
    {170, 13, Lit("0000000000000")},
    {183, 20, Item("SEQUENCIAL_ITEM_PAGAMENTO"), T1},
    {203, 22, Spaces},
    {225, 1, Lit("N")},
    {226, 15, Spaces},
};

// TOTAL_LOTE is complete only after the last Detalhe of the lot, so this record has to be written
// after all of them.
constexpr RecordField kRodapeLote[] = {
    {1, 3, Lit("399")},
    {4, 4, Job("LOTE"), N},
    {8, 1, Lit("5")},
    {9, 9, Spaces},
    {18, 6, Job("REGISTROS_LOTE"), N},
    {24, 3, Spaces},
    {27, 15, Job("TOTAL_LOTE"), Cents},
    {42, 1, Spaces},
    {43, 15, Rule(CaudaRodapeLote)},
    {58, 183, Spaces},
};

constexpr RecordField kRodapeArquivo[] = {
    {1, 8, Lit("39999999")},
    {9, 9, Spaces},
    {18, 6, Job("QTDE_LOTES"), N},
    {24, 6, Job("REGISTROS_ARQUIVO"), N},
    {30, 211, Spaces},
};

// Each segment is the common 13 positions followed by its own fields from 14 to 240.
constexpr auto kSegmentoA = JuntaCampos(kCabeca, kA);
constexpr auto kSegmentoB = JuntaCampos(kCabeca, kB);
constexpr auto kSegmentoD = JuntaCampos(kCabeca, kD);
constexpr auto kSegmentoJ = JuntaCampos(kCabeca, kJ);

const LayoutRegistration kArquivoL("HSBC file header", 240, kArquivo);
const LayoutRegistration kLoteL("HSBC lot header", 240, tLote);
const LayoutRegistration kSegmentoAL("HSBC segment A", 240, kSegmentoA);
const LayoutRegistration kSegmentoBL("HSBC segment B", 240, kSegmentoB);
const LayoutRegistration kSegmentoDL("HSBC segment D", 240, kSegmentoD);
const LayoutRegistration kSegmentoJL("HSBC segment J", 240, kSegmentoJ);
const LayoutRegistration kRodapeLoteL("HSBC lot trailer", 240, kRodapeLote);
const LayoutRegistration kRodapeArquivoL("HSBC file trailer", 240, kRodapeArquivo);

// ---------------------------------------------------------------- the lots

std::vector<std::string> Condicao(const JobRemessa&) {
    // The two parameter names must match the list in Parametros. Since the filter is the lot's own
    // pair of codes, the lot's modality and the modality of its items agree in Detalhe.
    return {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "};
}

void Parametros(JobRemessa& job, TQuery& itens) {
    for (const char* p : {"FINALIDADE_DOC", "MODALIDADE_PAGAMENTO"})
        itens.ParamByName(p).SetAsString(job.Pagamento.Q_Lote->FieldByName(p)->AsString());
}

// Both values are cleared at each lot, so numbering restarts and no amount carries over from the
// lot before.
void Cabecalho(JobRemessa& job) {
    job.Valores.SetNumber("SEQUENCIA", 0);
    job.Valores.SetNumber("TOTAL_LOTE", 0);
    job.EscreveControle(kLoteL.Layout());
}

double JobNumero(const JobRemessa& job, const char* nome) { return job.Valores.Get(nome).number; }

// Segment A carries the amount less the addition, segment J the face value (amount less the
// addition plus the discount) with the discount, or else the addition, beside it.
void Detalhe(JobRemessa& job) {
    // Raised once per item and before any segment is written: the first item of a lot is 1, and
    // its A, B and D records all carry that 1.
    job.Valores.SetNumber("SEQUENCIA", JobNumero(job, "SEQUENCIA") + 1);
    const TDateTime pagamento = job.Pagamento.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime();
    const Encargos e = CalculaEncargos(LeItemEncargos(job.Escopo()), RegraEncargos::Escalonada, pagamento, Date());
    const double valor = job.Valor("VALOR_BRUTO");
    job.Valores.SetNumber("ACRESCIMO", e.acrescimo);
    job.Valores.SetNumber("VALOR_PAGO", valor - e.acrescimo);
    // With a gross amount of 105 and an addition of 5, VALOR_PAGO and VALOR_FACE are both 100 and
    // ACRESCIMO_J is 5. With 95 and a discount of 5, VALOR_PAGO is 95, VALOR_FACE 100 and
    // DESCONTO_J 5.
    job.Valores.SetNumber("VALOR_FACE", valor - e.acrescimo + e.desconto);
    job.Valores.SetNumber("DESCONTO_J", e.desconto > 0 ? e.desconto : 0);
    // A discount wins over an addition: with 100, an addition of 3 and a discount of 5, the face
    // value is 102, DESCONTO_J is 5 and ACRESCIMO_J is 0.
    job.Valores.SetNumber("ACRESCIMO_J", e.desconto <= 0 && e.acrescimo > 0 ? e.acrescimo : 0);
    job.Senha.ValorTotalGerado += valor;
    double escrito;
    if (LoteBoleto(job.Escopo())) {
        job.EscreveDetalhe(kSegmentoJL.Layout());
        escrito = valor - e.acrescimo + e.desconto;
    } else {
        job.EscreveDetalhe(kSegmentoAL.Layout());
        job.EscreveDetalhe(kSegmentoBL.Layout());
        if (Modalidade(job.Escopo()) == "34") job.EscreveDetalhe(kSegmentoDL.Layout());
        escrito = valor - e.acrescimo;
    }
    // The lot total follows the amount its segment carries, face value for J and paid amount for
    // A, not the gross amount added to ValorTotalGerado. A boleto of 105 with an addition of 5
    // adds 100 here and 105 there.
    job.Valores.SetNumber("TOTAL_LOTE", JobNumero(job, "TOTAL_LOTE") + escrito);
}

void RodapeLote(JobRemessa& job) { job.EscreveControle(kRodapeLoteL.Layout()); }

// Cabecalho, Detalhe and RodapeLote have the same signature, so exchanging them here would still
// compile and write the records in the wrong order.
const LotesRemessa kLotes{Condicao, Cabecalho, Detalhe, RodapeLote, Parametros};

void Escreve(JobRemessa& job) {
    // The file header prints both date and time from this value, so it is set before the header is
    // written, and one reading keeps the two in step.
    job.Valores.SetDate("AGORA", Now());
    // Gives the file trailer a number to print even when the walk finds no lot.
    job.Valores.SetNumber("QTDE_LOTES", 0);
    job.EscreveControle(kArquivoL.Layout());
    job.PercorreLotes(kLotes);
    job.EscreveControle(kRodapeArquivoL.Layout());
}

// Members are named in the order BancoRemessa declares them, as the language requires, and those
// left out keep their defaults.
const BancoRemessa kBanco{.tag = "/*PRG #7325*/", .regrasItem = RegrasItem, .escreve = Escreve,
                          .exigeFinalidade = true, .vazioEscreve = true};

}  // namespace

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
