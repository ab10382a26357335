// Item charges: the stepwise rule, its zeroing by modality, and the plain sums.
#include <gtest/gtest.h>

#include "banking/remittance/U_EncargosRemessa.h"
#include "platform/base/DateTime.h"

using namespace vorna;

namespace {
// Runs single payment items through CalculaEncargos and compares the surcharge, the discount and
// the document value that come back. Titulo builds a plain item, With changes a copy of it, and
// the table pairs the result with a rule and a date for today. The expected document value is the
// gross value plus the discount minus the surcharge, as in 93 + 7 - 0 = 100.
const TDateTime kPagamento = EncodeDate(2025, 3, 12);
// Two days before the payment. Discount dates are held against the payment date, but the daily
// discount counts from today to the due date: due on the 15th, 5 days at 1.5 give 7.5.
const TDateTime kHoje = EncodeDate(2025, 3, 10);

ItemEncargos Titulo(double bruto) {
    ItemEncargos i;
    i.tipo = "D";
    i.modalidade = "01";
    i.valorBruto = bruto;
    // Kept above zero, because a missing document value is what strips a named modality of its
    // charges.
    i.valorDocumento = bruto;
    return i;
}

struct Caso {
    const char* what;
    ItemEncargos item;
    RegraEncargos regra;
    TDateTime hoje;
    double acrescimo, desconto, documento;
};

// Takes the item by value, so the edits touch a copy, and lets a table row state just the fields
// that differ.
template <class F> ItemEncargos With(ItemEncargos i, F f) { f(i); return i; }
}  // namespace

TEST(ItemCharges, EachRuleGivesItsTotals) {
    using enum RegraEncargos;
    const Caso casos[] = {
        {"rebate and a dated discount", With(Titulo(93), [](auto& i) {
             i.abatimento = 5; i.desconto = 2; i.dataDesconto1 = EncodeDate(2025, 3, 13); }),
         Escalonada, kHoje, 0, 7, 100},
        {"late: fine then interest", With(Titulo(100), [](auto& i) {
             i.diasAtraso = 3; i.multa = 1; i.valorMora = 0.30; i.moraDiaria = 0.10; }),
         Escalonada, kHoje, 1.30, 0, 98.70},
        {"late with expenses: expenses and the fine", With(Titulo(100), [](auto& i) {
             // Expenses and fine make 3; the interest of 0.5 is left out here, though it joins the
             // expenses when there is no fine.
             i.diasAtraso = 1; i.despesas = 2; i.multa = 1; i.valorMora = 0.5; i.moraDiaria = 0.5; }),
         Escalonada, kHoje, 3, 0, 97},
        {"late with expenses and no fine: expenses and interest", With(Titulo(100), [](auto& i) {
             i.diasAtraso = 1; i.despesas = 2; i.valorMora = 0.5; i.moraDiaria = 0.5; }),
         Escalonada, kHoje, 2.5, 0, 97.5},
        {"not late: the fine is not charged", With(Titulo(100), [](auto& i) { i.multa = 1; i.valorMora = 1; }),
         Escalonada, kHoje, 0, 0, 100},
        {"a percentage discount on the payment day", With(Titulo(200), [](auto& i) {
             // Ten percent of 200 is 20, and the payment day itself still counts as in time.
             i.desconto = 10; i.tipoDesconto = "P"; i.dataDesconto1 = kPagamento; }),
         Escalonada, kHoje, 0, 20, 220},
        {"a discount date before the payment is lost", With(Titulo(200), [](auto& i) {
             i.desconto = 10; i.dataDesconto1 = EncodeDate(2025, 3, 11); }),
         Escalonada, kHoje, 0, 0, 200},
        {"no discount date: no discount", With(Titulo(200), [](auto& i) { i.desconto = 10; }),
         Escalonada, kHoje, 0, 0, 200},
        {"daily discount for each day until the due date", With(Titulo(100), [](auto& i) {
             i.descontoDiario = 1.5; i.dataVencimentoOriginal = EncodeDate(2025, 3, 15); }),
         Escalonada, kHoje, 0, 7.5, 107.5},
        {"rebate and daily discount", With(Titulo(100), [](auto& i) {
             i.abatimento = 1; i.descontoDiario = 1; i.dataVencimentoOriginal = EncodeDate(2025, 3, 12); }),
         Escalonada, kHoje, 0, 3, 103},
        {"daily discount never negative", With(Titulo(100), [](auto& i) {
             i.descontoDiario = 1.5; i.dataVencimentoOriginal = EncodeDate(2025, 3, 15); }),
         Escalonada, EncodeDate(2025, 3, 20), 0, 0, 100},
        {"sums of every surcharge and discount", With(Titulo(100), [](auto& i) {
             // Surcharges of 1 + 2 + 0.3 + 1 make 4.3, with fine and interest taken though no
             // delay is set, unlike the stepwise rule. Discounts are 5 + 2 and two days at 1,
             // which make 9.
             i.despesas = 1; i.taxaBoleto = 2; i.valorMora = 0.3; i.multa = 1; i.abatimento = 5; i.desconto = 2;
             i.dataDesconto1 = kPagamento; i.descontoDiario = 1; i.dataVencimentoOriginal = EncodeDate(2025, 3, 12); }),
         Somas, kHoje, 4.3, 9, 104.7},
        {"sums: daily discount never negative", With(Titulo(100), [](auto& i) {
             i.descontoDiario = 1; i.dataVencimentoOriginal = EncodeDate(2025, 3, 12); }),
         Somas, EncodeDate(2025, 3, 13), 0, 0, 100},
        {"a transfer has no charges", With(Titulo(50), [](auto& i) { i.tipo = "T"; i.despesas = 9; i.abatimento = 9; }),
         Somas, kHoje, 0, 0, 50},
    };
    for (const Caso& c : casos) {
        const Encargos e = CalculaEncargos(c.item, c.regra, kPagamento, c.hoje);
        // A tolerance, because sums such as 1 + 0.3 have no exact binary form.
        EXPECT_NEAR(e.acrescimo, c.acrescimo, 1e-9) << c.what;
        EXPECT_NEAR(e.desconto, c.desconto, 1e-9) << c.what;
        EXPECT_NEAR(e.valorDocumento, c.documento, 1e-9) << c.what;
    }
}

TEST(ItemCharges, NamedModalitiesWithoutDocumentValueCarryNoCharges) {
    ItemEncargos i = With(Titulo(100), [](auto& i) { i.modalidade = "31"; i.valorDocumento = 0; i.despesas = 3; i.abatimento = 1; });
    Encargos zerada = CalculaEncargos(i, RegraEncargos::Escalonada, kPagamento, kHoje, {"31"});
    EXPECT_EQ(zerada.acrescimo, 0);
    EXPECT_EQ(zerada.desconto, 0);
    // The gross value stands in for the missing document value, with no charge applied to it.
    EXPECT_EQ(zerada.valorDocumento, 100);
    // The rebate-first variant keeps them.
    Encargos mantida = CalculaEncargos(i, RegraEncargos::Escalonada, kPagamento, kHoje);
    EXPECT_EQ(mantida.acrescimo, 3);
    EXPECT_EQ(mantida.desconto, 1);
    // With a document value the named modality is charged as any other.
    i.valorDocumento = 100;
    EXPECT_EQ(CalculaEncargos(i, RegraEncargos::Escalonada, kPagamento, kHoje, {"31"}).acrescimo, 3);
}
