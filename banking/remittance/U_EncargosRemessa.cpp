// Item charges of the payment remittance generators.
#include "banking/remittance/U_EncargosRemessa.h"

#include <cmath>

#include "banking/remittance/U_RegistroRemessa.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"

namespace vorna {

// Works out the surcharges, discounts and document value of one payment item. The reader copies
// the columns into a plain struct, and the calculation then depends on that struct, the rule
// chosen and two dates passed in. One of two rules gives the surcharge and discount totals, and
// the entry point may zero them before deriving the document value. The payment date decides
// whether a discount still applies, while today's date sets how many days the daily discount
// counts.
ItemEncargos LeItemEncargos(const RecordScope& s) {
    ItemEncargos i;
    auto amount = [&](const char* c) { return s.Amount(Origin::Item, c); };
    auto date = [&](const char* c) { return s.Value(Origin::Item, c).AsDate(); };
    i.tipo = Trim(s.Text(Origin::Item, "TIPO"));
    i.modalidade = Trim(s.Text(Origin::Item, "MODALIDADE_PAGAMENTO"));
    i.valorBruto = amount("VALOR_BRUTO");
    i.valorDocumento = amount("VALOR_DOCUMENTO");
    i.despesas = amount("DESPESAS");
    i.taxaBoleto = amount("TAXA_BOLETO");
    i.multa = amount("MULTA");
    i.moraDiaria = amount("MORA_DIARIA");
    i.valorMora = amount("VALOR_MORA");
    // The fraction is dropped towards zero, so 2.9 days count as 2.
    i.diasAtraso = static_cast<int>(std::trunc(amount("DIAS_ATRASO")));
    i.abatimento = amount("ABATIMENTO");
    i.desconto = amount("DESCONTO");
    i.descontoDiario = amount("DESCONTO_DIARIO");
    i.tipoDesconto = Trim(s.Text(Origin::Item, "TIPO_DESCONTO"));
    i.dataDesconto1 = date("DATA_DESCONTO1");
    i.dataVencimentoOriginal = date("DATA_VENCIMENTO_ORIGINAL");
    return i;
}

namespace {

// An empty date is the earliest date: never on or after the payment date.
bool NoOuApos(TDateTime data, TDateTime pagamento) {
    return data != 0 && DateOf(data) >= DateOf(pagamento);
}

// With "P", a gross value of 200 and a discount of 5 give 10; otherwise the discount is already an
// amount.
double DescontoDaData(const ItemEncargos& i) {
    return i.tipoDesconto == "P" ? i.valorBruto * i.desconto / 100 : i.desconto;
}

// Three days before the due date at 0.50 a day gives 1.50.
double DescontoDiario(const ItemEncargos& i, TDateTime hoje) {
    const double dias = DateOf(i.dataVencimentoOriginal) - DateOf(hoje);
    return dias > 0 ? i.descontoDiario * dias : 0;
}

Encargos Escalonada(const ItemEncargos& i, TDateTime pagamento, TDateTime hoje) {
    double e = i.despesas != 0 ? i.despesas : 0, f = 0;
    // Charges for delay need overdue days. Without expenses the fine and the interest both count:
    // 10 and 3 give 13. With expenses of 5 the fine takes the second place and the interest is
    // left out, giving 15.
    if (i.diasAtraso > 0) {
        if (e == 0) { e = i.multa; f = i.valorMora; }
        else if (i.multa > 0) f = i.multa;
        else if (i.moraDiaria > 0) f = i.valorMora;
    }
    double a = i.abatimento > 0 ? i.abatimento : 0, d = 0;
    const bool diario = NoOuApos(i.dataVencimentoOriginal, pagamento) && i.descontoDiario > 0;
    // A rebate leaves room for one more discount, the dated one before the daily one: 10, 5 and 2
    // give 15. Without a rebate the dated and daily ones add up to 7.
    if (a != 0) {
        if (NoOuApos(i.dataDesconto1, pagamento) && i.desconto > 0) d = DescontoDaData(i);
        else if (diario) d = DescontoDiario(i, hoje);
    } else {
        if (NoOuApos(i.dataDesconto1, pagamento)) a = DescontoDaData(i);
        if (diario) d = DescontoDiario(i, hoje);
    }
    return {e + f, a + d, 0};
}

Encargos Somas(const ItemEncargos& i, TDateTime pagamento, TDateTime hoje) {
    Encargos r;
    r.acrescimo = i.despesas + i.taxaBoleto + i.valorMora + i.multa;
    r.desconto = i.abatimento;
    if (NoOuApos(i.dataDesconto1, pagamento)) r.desconto += DescontoDaData(i);
    if (NoOuApos(i.dataVencimentoOriginal, pagamento)) r.desconto += DescontoDiario(i, hoje);
    return r;
}

}  // namespace

Encargos CalculaEncargos(const ItemEncargos& item, RegraEncargos regra, TDateTime pagamento, TDateTime hoje,
                         std::initializer_list<std::string_view> modalidadesSemEncargos) {
    Encargos r;
    if (item.tipo == "D") {
        r = regra == RegraEncargos::Somas ? Somas(item, pagamento, hoje) : Escalonada(item, pagamento, hoje);
        for (std::string_view m : modalidadesSemEncargos)
            if (item.modalidade == m && item.valorDocumento == 0) r.acrescimo = r.desconto = 0;
    }
    // Also reached by items other than "D", whose zero charges leave the gross value. A gross
    // value of 100 with surcharge 5 and discount 2 gives 97.
    r.valorDocumento = item.valorBruto - r.acrescimo + r.desconto;
    return r;
}

}  // namespace vorna
