// Citibank's payment file: one 600-position "PAY" record per item and one 100-position "TRL"
// record at the end; no header and no lots. A payee at Citibank itself is paid to its Citibank
// account, any other to its bank, agency and account.
#include "banking/remittance/U_GeraPagamentoEletronicoCitiBank.h"

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// ---------------------------------------------------------------- item rules

void RegrasItem(JobRemessa& job) {
    const RecordScope& s = job.Escopo();
    // The administrative cheque is known by its code exactly as stored.
    if (TextoItem(s, "TIPO") == "D" && s.Text(Origin::Item, "MODALIDADE_PAGAMENTO") == "073" &&
        s.Text(Origin::Item, "CODIGO_FILIAL").empty())
        job.LogaItem("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
    // Unlike the rule above, which looks only at items of TIPO "D", this one holds for transfers
    // and titles alike.
    if (ItemEmBranco(s, "MODALIDADE_PAGAMENTO")) job.LogaItem("Modalidade de pagamento inválida ou não preenchida!");
}

// ---------------------------------------------------------------- record rules

bool PagoNoCitibank(const RecordScope& s) { return s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR") == "745"; }

// Cuts first and pads second. Every caller below passes the same number for n and largura, so an
// agency "12345" is cut to "1234", "123" becomes "0123", and an empty column ends up as all zeros.
std::string Primeiros(const RecordScope& s, const char* coluna, int n, int largura) {
    return CompletaZerosEsquerda(Copy(s.Text(Origin::Item, coluna), 1, n), largura);
}

RecordValue Cep(const RecordScope& s) { return RecordValue::Text(FormataNumero8(s.Text(Origin::Item, "CEP_FORNECEDOR"))); }
// This rule and the three after it split on the same test and must change together. A payee at
// bank 745 with account 1234567 gets "000", "0000", fifteen zeros and, from ContaCitibank,
// "000123456701". A payee at bank 341 with agency 123 and the same account gets "341", "0123",
// "000000001234567" and twelve zeros.
RecordValue BancoPagamento(const RecordScope& s) {
    return RecordValue::Text(PagoNoCitibank(s) ? "000" : Primeiros(s, "CODIGO_BANCO_FORNECEDOR", 3, 3));
}
RecordValue AgenciaPagamento(const RecordScope& s) {
    return RecordValue::Text(PagoNoCitibank(s) ? "0000" : Primeiros(s, "CODIGO_AGENCIA_FORNECEDOR", 4, 4));
}
RecordValue ContaPagamento(const RecordScope& s) {
    return RecordValue::Text(PagoNoCitibank(s) ? std::string(15, '0') : Primeiros(s, "CONTA_CORRENTE", 15, 15));
}
// Ten positions of account plus the fixed "01" fill the twelve positions from 434. The layout
// gives this field no format, so both branches have to return the full twelve characters
// themselves.
RecordValue ContaCitibank(const RecordScope& s) {
    return RecordValue::Text(PagoNoCitibank(s) ? Primeiros(s, "CONTA_CORRENTE", 10, 10) + "01" : "000000000000");
}

// ---------------------------------------------------------------- layouts

constexpr RecordField kPay[] = {
    {1, 6, Lit("PAY076")},
    {7, 10, Account("NUMERO_CONTA"), First(10), N},
    {17, 6, Batch("DATA_PAGAMENTO"), YYMMDD},
    {23, 3, Item("CODIGO_COMPENSACAO"), First(3), N},
    {26, 15, Item("SEQUENCIAL_ITEM_PAGAMENTO"), Trimmed, N},
    {41, 8, Job("SEQUENCIA"), N},
    {49, 14, Item("CNPJ_FAVORECIDO"), Digits, First(14), N},
    {63, 3, Lit("BRL")},
    {66, 10, Spaces},
    {76, 15, Job("VALOR_CALCULADO"), Cents},
    {91, 6, Lit("000000")},
    {97, 60, Spaces},
    {157, 6, Lit("000000")},
    {163, 2, Item("TIPO_DOCUMENTO"), Trimmed, N},
    {165, 2, Lit("01")},
    {167, 80, Item("RAZAO_SOCIAL_FAVORECIDO"), First(80), Upper, A, NoAccents},
    {247, 30, Item("ENDERECO_FORNECEDOR"), First(30), Upper, A, NoAccents},
    {277, 15, Item("CIDADE_FORNECEDOR"), First(15), Upper, A, NoAccents},
    {292, 2, Item("UF_FORNECEDOR"), First(2), Upper, A, NoAccents},
    {294, 8, Rule(Cep), First(8), N},
    {302, 11, Lit("00000000000")},
    {313, 3, Rule(BancoPagamento)},
    {316, 4, Rule(AgenciaPagamento)},
    {320, 4, Spaces},
    {324, 15, Rule(ContaPagamento)},
    {339, 1, Spaces},
    {340, 2, Lit("01")},
    {342, 47, Spaces},
    {389, 45, Lit("000000000000000000000000000000000000000000000")},
    {434, 12, Rule(ContaCitibank)},
    {446, 3, Item("CODIGO_FILIAL"), First(3), N},
    {449, 50, Item("LINHA_DIGITAVEL_BOLETO"), First(50), N},
    {499, 102, Spaces},
};

// The item count stands in two places, positions 4 and 49. Both it and TOTAL_GERADO are read from
// the job's values, so Escreve has to set them before it writes this record.
constexpr RecordField kTrl[] = {
    {1, 3, Lit("TRL")},
    {4, 15, Job("QTD_PAGAMENTOS"), First(15), N},
    {19, 15, Job("TOTAL_GERADO"), Cents},
    {34, 15, Lit("000000000000000")},
    {49, 15, Job("QTD_PAGAMENTOS"), First(15), N},
    {64, 37, Spaces},
};

const LayoutRegistration kPayL("Citibank PAY", 600, kPay);
const LayoutRegistration kTrlL("Citibank TRL", 100, kTrl);

// ---------------------------------------------------------------- the records

void Escreve(JobRemessa& job) {
    // The loop below walks from the current row and does not rewind, so the query must be open and
    // on its first row when this is called.
    TQuery& itens = *job.Pagamento.Q_Arquivo;
    // Every row of the batch, title and transfer alike, whatever was written.
    job.Valores.SetNumber("QTD_PAGAMENTOS", job.Valor("QTD_PAGAMENTOS"));
    const TDateTime pagamento = job.Pagamento.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime();
    // Raised before use, so the first PAY record carries 2 and three items carry 2, 3 and 4.
    double sequencia = 1;
    for (; !itens.Eof(); itens.Next()) {
        job.Valores.SetNumber("SEQUENCIA", ++sequencia);
        job.Senha.QtdeRegistrosGerada += 1;
        const Encargos e = CalculaEncargos(LeItemEncargos(job.Escopo()), RegraEncargos::Escalonada, pagamento, Date());
        // The layout reads the amount from the job's values, which keep what the previous item
        // left there; it must be set again for each item before the record is written.
        job.Valores.SetNumber("VALOR_CALCULADO", e.valorDocumento);
        job.Senha.ValorTotalGerado += job.Valor("VALOR_BRUTO");
        job.Escreve(kPayL.Layout());
        QtdeDetalhesRemessa += 1;
    }
    // The trailer counts here too: a batch of three items raises this counter by four. It is not a
    // member of the job, and nothing here resets it.
    QtdeDetalhesRemessa += 1;
    job.Senha.QtdeRegistrosEsperada += 1;
    // Taken only after the loop, once the VALOR_BRUTO of each row has been added in.
    job.Valores.SetNumber("TOTAL_GERADO", job.Senha.ValorTotalGerado);
    job.Escreve(kTrlL.Layout());
}

// Designated initializers must follow the order in which BancoRemessa declares its members;
// members not named here keep their defaults.
const BancoRemessa kBanco{.tag = "/*PRG #7977*/", .regrasItem = RegrasItem, .escreve = Escreve,
                          .vazioDefineNome = true};

}  // namespace

// Both pointer levels of pagamento, and senha as well, are dereferenced at once and must not be
// null. The job is a temporary that lives just for this one run.
void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
