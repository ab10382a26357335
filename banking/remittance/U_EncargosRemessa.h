// The charges of one payment item (surcharges, discounts and the document value the bank is told
// of), worked out by the rules the generators share: the stepwise rule that fills one discount
// part and one surcharge part at a time, and the plain sums of the CNAB 240 layouts.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorna {

using TDateTime = double;
class RecordScope;

// The item's columns the charges read (a row of the items query).
struct ItemEncargos {
    std::string tipo;             // "D" title item, "T" transfer
    std::string modalidade;       // MODALIDADE_PAGAMENTO
    double valorBruto = 0;        // the amount to pay
    double valorDocumento = 0;
    double despesas = 0, taxaBoleto = 0, multa = 0, moraDiaria = 0, valorMora = 0;
    int diasAtraso = 0;
    double abatimento = 0, desconto = 0, descontoDiario = 0;
    std::string tipoDesconto;     // "P": DESCONTO is a percentage of VALOR_BRUTO
    TDateTime dataDesconto1 = 0, dataVencimentoOriginal = 0;   // 0: none
};
// Reads the item's columns from the scope's item row.
ItemEncargos LeItemEncargos(const RecordScope& scope);

struct Encargos {
    double acrescimo = 0;   // surcharge total
    double desconto = 0;    // discount total
    double valorDocumento = 0;   // VALOR_BRUTO - surcharges + discounts
};

enum class RegraEncargos {
    // Expenses or fine first, then interest; a rebate first, else the dated discount; then the
    // daily discount. Zeroed for the given modalities when VALOR_DOCUMENTO is 0.
    Escalonada,
    // Surcharges DESPESAS + TAXA_BOLETO + VALOR_MORA + MULTA; discounts ABATIMENTO + the dated
    // discount + the daily discount.
    Somas,
};

// Transfers have no charges. `pagamento` is the batch's payment date, `hoje` the workstation's
// date. The daily discount is DESCONTO_DIARIO for each day from today to the original due date,
// and 0 unless today is before that date: a late payment never gets a negative discount.
Encargos CalculaEncargos(const ItemEncargos& item, RegraEncargos regra, TDateTime pagamento, TDateTime hoje,
                         std::initializer_list<std::string_view> modalidadesSemEncargos = {});

}  // namespace vorna
