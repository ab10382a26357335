// The screen rules of the paying banks whose lists are fixed in the form: Banco do Brasil, Banco
// Real, Unibanco, Citibank, Itaú, Santander, Bradesco CNAB 240 and Bradesco PagFor. For the
// row's Forma de Lançamento each bank's table chooses the sub-tab, the payee and tribute panels,
// the captions, the editors and radio items enabled, and a few defaults. Codes are compared as
// texts for equality.
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

using modalidade::Op;
using modalidade::TRegra;
using modalidade::TTela;
using modalidade::Vale;

namespace {

using TF = TF_Titulo_Pagar_Detalhe_Modalidade;
// Each rule row below opens with one of these three values, next to a list of codes split by bars.
// Within one table no code stands in two E rows, so a code has one main layout. C and Q rows may
// name that same code again for a single panel, editor or radio item. When moving a code to
// another layout, take it out of its old E row and then check the C and Q rows that still name it.
constexpr Vale E = Vale::Escolha, Q = Vale::Quando, C = Vale::Conforme;

// Captions of the "Exercício" labels.
constexpr const char* kDDMMAAAA = "Exercício (DDMMAAAA)";
// Which form a code takes depends on the bank, so rows can't be copied blindly between tables:
// "18" gets this month form at Banco do Brasil, but the day form at Banco Real, Itaú, Santander
// and Bradesco. The constant is shared by the Banco do Brasil, Itaú and Bradesco tables, and a
// change of wording reaches all three.
constexpr const char* kMMAAAA = "Exercício (MMAAAA)";
// The escaped quotes belong to the caption and show on screen. Banco Real and Santander use the
// quoted pair, while Banco do Brasil, Itaú and Bradesco use the plain one.
constexpr const char* kDDMMAAAAAspas = "Exercício (\"DDMMAAAA\")";
// Code "17" and the codes "22", "23" and "24" take this caption at both Banco Real and Santander.
constexpr const char* kMMAAAAAspas = "Exercício (\"MMAAAA\")";

// ------------------------------------------------------------------ Banco do Brasil

constexpr const char* kTributoBB = "TabTributoBB";
// Each tribute row (16, 17, 18, 21 and 22 to 24) names the same ten panels once, either to hide or
// to show. For "18" seven are hidden and three shown: year, gross revenue and other entities. This
// keeps the screen independent of the code chosen before, so a panel added to one of these rows
// belongs in all five. A list broken over two literals needs the bar at the end of its first half,
// because the compiler joins the halves and two names would otherwise become one.
constexpr TRegra kBrasil[] = {
    {E, "01|02|03|04|05|10", false, {{Op::Aba, "TabCreditoCCBB"}, {Op::Mostra, "pnlFavorecidoBB|pnlDadosFavorecidoBB"}}},
    {E, "30|31", false, {{Op::Aba, "TabDupBancariaBB"}, {Op::Mostra, "pnlFavorecidoBB|pnlDadosFavorecidoBB"}, {Op::Grade}}},
    {E, "11", false,
     {{Op::Ativa, "TabDupBancariaBB"},
      {Op::Mostra, "TabDupBancariaBB|pnlFavorecidoBB"},
      {Op::Esconde, "TabCreditoCCBB|pnlDadosFavorecidoBB"},
      {Op::MostraFGTS, "TabTributoBB|pnlFGTSBB"},
      {Op::Esconde, "pnlDataExercicioBB|pnlParcelaTributoBB|pnlReceitaTributoBB|pnlValorOutrasEntidadesBB|"
                    "pnlIeTributoBB|pnlDividaAtivaTributoBB|pnlTipoServicoTributoBB"},
      {Op::EscreveSemFGTS, "FINALIDADE_DOC", "98"},
      {Op::Grade}}},
    // Tributes: P (installment and active debt), R (gross revenue), O (other entities), I (state
    // registration) panels, FGTS and service type hidden, the year shown.
    {E, "16", false,
     {{Op::Aba, kTributoBB},
      {Op::Esconde, "pnlFavorecidoBB|pnlDadosFavorecidoBB|pnlFGTSBB|pnlTipoServicoTributoBB|pnlParcelaTributoBB|"
                    "pnlDividaAtivaTributoBB|pnlReceitaTributoBB|pnlIeTributoBB"},
      {Op::Mostra, "pnlDataExercicioBB|pnlValorOutrasEntidadesBB"},
      {Op::Rotulo, "lblExercicioBB", kDDMMAAAA}}},
    {E, "17", false,
     {{Op::Aba, kTributoBB},
      {Op::Esconde, "pnlFavorecidoBB|pnlDadosFavorecidoBB|pnlFGTSBB|pnlTipoServicoTributoBB|pnlParcelaTributoBB|"
                    "pnlDividaAtivaTributoBB|pnlReceitaTributoBB|pnlIeTributoBB"},
      {Op::Mostra, "pnlDataExercicioBB|pnlValorOutrasEntidadesBB"},
      {Op::Rotulo, "lblExercicioBB", kMMAAAA}}},
    {E, "18", false,
     {{Op::Aba, kTributoBB},
      {Op::Esconde, "pnlFavorecidoBB|pnlDadosFavorecidoBB|pnlFGTSBB|pnlTipoServicoTributoBB|pnlParcelaTributoBB|"
                    "pnlDividaAtivaTributoBB|pnlIeTributoBB"},
      {Op::Mostra, "pnlDataExercicioBB|pnlReceitaTributoBB|pnlValorOutrasEntidadesBB"},
      {Op::Rotulo, "lblExercicioBB", kMMAAAA}}},
    {E, "21", false,
     {{Op::Aba, kTributoBB},
      {Op::Esconde, "pnlFavorecidoBB|pnlDadosFavorecidoBB|pnlFGTSBB|pnlTipoServicoTributoBB|pnlParcelaTributoBB|"
                    "pnlDividaAtivaTributoBB|pnlReceitaTributoBB|pnlValorOutrasEntidadesBB"},
      {Op::Mostra, "pnlDataExercicioBB|pnlIeTributoBB"},
      {Op::Rotulo, "lblExercicioBB", "Exercício (MMAAAA) / N° Parcela"}}},
    {E, "22|23|24", false,
     {{Op::Aba, kTributoBB},
      {Op::Esconde, "pnlFavorecidoBB|pnlDadosFavorecidoBB|pnlFGTSBB|pnlTipoServicoTributoBB|pnlReceitaTributoBB"},
      {Op::Mostra, "pnlDataExercicioBB|pnlParcelaTributoBB|pnlDividaAtivaTributoBB|pnlValorOutrasEntidadesBB|"
                   "pnlIeTributoBB"},
      {Op::Rotulo, "lblExercicioBB", kMMAAAA}}},
    // Every code.
    {C, "10", true, {{Op::Habilita, "dbeCodBancoForn"}}},
    {C, "02|10", true, {{Op::Habilita, "dbAgFornBB|dbDigAgFornBB|dbCcFornBB|dbDigCcFornBB"}}},
    {C, "05", true, {{Op::HabilitaItem, "rgTipoServicoBB", "0"}}},
    {C, "30|31", true, {{Op::Habilita, "rgTipoServicoDupBB"}}},
    {C, "04", true, {{Op::Mostra, "pnlTipoServPagBB"}}},
    {C, "11", false, {{Op::Mostra, "ckPagFGTSBB"}}},
};

// ------------------------------------------------------------------ Banco Real

// Tributes: P (installment, state registration, active debt), R, O, T (service type) panels;
// FGTS and both payee panels hidden.
constexpr const char* kTributoReal = "TabTributoReal";
// The tribute rows of this bank share this list. The IPVA row writes its own shorter one, without
// the FGTS panel, so an addition here doesn't reach codes "25", "26" and "27".
constexpr const char* kSemFavorecidoReal = "pnlFavorecidoReal|pnlDadosFavorecidoReal|pnlFGTSReal";
// Besides the shared payee and FGTS list, each tribute row places the same seven panels: "16"
// shows three and hides four, "19" shows one and hides six. Codes "16" and "17" differ in the
// caption and in the reference label and editor, which one enables and the other disables. Both
// directions are written out so that switching between the two codes undoes the earlier state. The
// codes "25", "26" and "27" share the IPVA sub-tab, but the installment panel is tied to "27"
// alone.
constexpr TRegra kReal[] = {
    {E, "01|02|03|10", false,
     {{Op::Aba, "TabCreditoCCReal"},
      {Op::Mostra, "pnlFavorecidoReal|pnlDadosFavorecidoReal"},
      {Op::Esconde, "pnlDataExercicio|pnlFGTSReal"}}},
    {E, "20|41|43", false, {{Op::Aba, "TabCreditoCCReal"}, {Op::Mostra, "pnlFavorecidoReal|pnlDadosFavorecidoReal"}}},
    {E, "30|31", false,
     {{Op::Aba, "TabDupBancariaReal"}, {Op::Mostra, "pnlFavorecidoReal|pnlDadosFavorecidoReal"}, {Op::Grade}}},
    {E, "11", false,
     {{Op::Ativa, "TabDupBancariaReal"},
      {Op::Mostra, "TabDupBancariaReal|pnlFavorecidoReal"},
      {Op::Esconde, "TabCreditoCCReal|TabIpvaReal|pnlDadosFavorecidoReal"},
      {Op::MostraFGTS, "TabTributoReal|pnlFGTSReal"},
      {Op::Esconde, "pnlDataExercicio|pnlParcelaTributoReal|pnlIeTributoReal|pnlDividaAtivaTributoReal|"
                    "pnlReceitaTributoReal|pnlValorOutrasEntidadesReal|pnlTipoServicoTributoReal"},
      {Op::EscreveSemFGTS, "FINALIDADE_DOC", "98"},
      {Op::Grade}}},
    {E, "16", false,
     {{Op::Aba, kTributoReal},
      {Op::Esconde, kSemFavorecidoReal},
      {Op::Mostra, "pnlDataExercicio|pnlValorOutrasEntidadesReal|pnlTipoServicoTributoReal"},
      {Op::Esconde, "pnlParcelaTributoReal|pnlIeTributoReal|pnlDividaAtivaTributoReal|pnlReceitaTributoReal"},
      {Op::Rotulo, "lblExercicio", kDDMMAAAAAspas},
      {Op::Habilita, "lblReferenciaTributo|dbeReferenciaTributo"}}},
    {E, "17", false,
     {{Op::Aba, kTributoReal},
      {Op::Esconde, kSemFavorecidoReal},
      {Op::Mostra, "pnlDataExercicio|pnlValorOutrasEntidadesReal|pnlTipoServicoTributoReal"},
      {Op::Esconde, "pnlParcelaTributoReal|pnlIeTributoReal|pnlDividaAtivaTributoReal|pnlReceitaTributoReal"},
      {Op::Rotulo, "lblExercicio", kMMAAAAAspas},
      {Op::Desabilita, "lblReferenciaTributo|dbeReferenciaTributo"}}},
    {E, "18", false,
     {{Op::Aba, kTributoReal},
      {Op::Esconde, kSemFavorecidoReal},
      {Op::Mostra, "pnlDataExercicio|pnlReceitaTributoReal|pnlValorOutrasEntidadesReal|pnlTipoServicoTributoReal"},
      {Op::Esconde, "pnlParcelaTributoReal|pnlIeTributoReal|pnlDividaAtivaTributoReal"},
      {Op::Rotulo, "lblExercicio", kDDMMAAAAAspas}}},
    // The caption of "19" is the one the previous code left.
    {E, "19", false,
     {{Op::Aba, kTributoReal},
      {Op::Esconde, kSemFavorecidoReal},
      {Op::Esconde, "pnlDataExercicio|pnlParcelaTributoReal|pnlIeTributoReal|pnlDividaAtivaTributoReal|"
                    "pnlReceitaTributoReal|pnlValorOutrasEntidadesReal"},
      {Op::Mostra, "pnlTipoServicoTributoReal"}}},
    {E, "22|23|24", false,
     {{Op::Aba, kTributoReal},
      {Op::Esconde, kSemFavorecidoReal},
      {Op::Mostra, "pnlDataExercicio|pnlParcelaTributoReal|pnlIeTributoReal|pnlDividaAtivaTributoReal|"
                   "pnlTipoServicoTributoReal"},
      {Op::Esconde, "pnlReceitaTributoReal|pnlValorOutrasEntidadesReal"},
      {Op::Rotulo, "lblExercicio", kMMAAAAAspas}}},
    {E, "25|26|27", false, {{Op::Aba, "TabIpvaReal"}, {Op::Esconde, "pnlFavorecidoReal|pnlDadosFavorecidoReal"}}},
    // Every code.
    {C, "27", true, {{Op::Mostra, "pnlParcelaIpvaReal"}}},
    {C, "01", true, {{Op::Habilita, "dbeCodBancoFornReal|psqBancoReal1"}}},
    {C, "02|10", true, {{Op::Habilita, "dbCcFornReal|dbDigCcFornReal"}}},
    {C, "30|31", true, {{Op::Habilita, "rgTipoServicoDupReal"}}},
    {C, "11", false, {{Op::Mostra, "ckPagFGTSReal"}}},
};

// ------------------------------------------------------------------ Unibanco

constexpr const char* kTributoUnb =
    "pnlFGTSUnb|pnlParcelaTributoUnb|pnlIeTributoUnb|pnlDividaAtivaTributoUnb|pnlDadosFavorecidoUnb";
// This is the counterpart of the hide list above, and the two have no name in common, so their
// order within a row doesn't matter. The payee's name panel stays visible for tributes here, and
// only the data panel goes. The gross revenue and document type panels are in neither list because
// they change with the code: "05" shows the first, "07" shows the second and "06" shows neither.
// Each row therefore has to place both itself.
constexpr const char* kTributoUnbMostra =
    "pnlFavorecidoUnb|pnlDataExercicioUnb|pnlValorOutrasEntidadesUnb|pnlTipoServicoTributoUnb";
// The codes are this bank's own: "05" is a tribute here, while in the Banco do Brasil and Itaú
// tables it is a credit. The gross revenue panel is ruled twice, by the E rows of the tributes and
// by the C row for "05", and the two must agree. Service type items are given by index, written as
// text: "01" and "02" open items 0 to 3, "04" opens items 4 and 5, and "03" is in neither list
// although it shares their sub-tab. Reordering the radio group in the form would shift these
// meanings.
constexpr TRegra kUnibanco[] = {
    {E, "01|02|03|04", false, {{Op::Aba, "TabCreditoCCUnb"}, {Op::Mostra, "pnlFavorecidoUnb|pnlDadosFavorecidoUnb"}}},
    {E, "30|31", false,
     {{Op::Aba, "TabDupBancariaUnb"}, {Op::Mostra, "pnlFavorecidoUnb|pnlDadosFavorecidoUnb"}, {Op::Grade}}},
    {E, "05", false,
     {{Op::Aba, "TabTributoUnb"},
      {Op::Esconde, kTributoUnb},
      {Op::Mostra, kTributoUnbMostra},
      {Op::Mostra, "pnlReceitaTributoUnb"},
      {Op::Esconde, "pnlTipoDocumentoTribUnb"},
      {Op::Rotulo, "lblExercicioUnb", "Exercício (AAAAMMDD)"},
      {Op::Desabilita, "lblReferenciaTributoUnb|dbeReferenciaTributoUnb"}}},
    {E, "06", false,
     {{Op::Aba, "TabTributoUnb"},
      {Op::Esconde, kTributoUnb},
      {Op::Mostra, kTributoUnbMostra},
      {Op::Esconde, "pnlReceitaTributoUnb|pnlTipoDocumentoTribUnb"},
      {Op::Rotulo, "lblExercicioUnb", "Exercício (AAAAMMDD)"},
      {Op::Habilita, "lblReferenciaTributoUnb|dbeReferenciaTributoUnb"}}},
    {E, "07", false,
     {{Op::Aba, "TabTributoUnb"},
      {Op::Esconde, kTributoUnb},
      {Op::Mostra, kTributoUnbMostra},
      {Op::Esconde, "pnlReceitaTributoUnb"},
      {Op::Mostra, "pnlTipoDocumentoTribUnb"},
      {Op::Rotulo, "lblExercicioUnb", "Exercício (AAAAMM)"},
      {Op::Habilita, "lblReferenciaTributoUnb|dbeReferenciaTributoUnb"}}},
    // Every code; the order items 4 and 5 take includes the empty code.
    {C, "05", false, {{Op::Mostra, "pnlReceitaTributoUnb"}}},
    {C, "07", false, {{Op::Mostra, "psqCodPagGPSUnb"}}},
    {C, "01", false, {{Op::HabilitaItem, "rgCamaraCompensacaoUnb", "2"}}},
    {C, "01|02", false,
     {{Op::HabilitaItem, "rgTipoServicoUnb", "0"},
      {Op::HabilitaItem, "rgTipoServicoUnb", "1"},
      {Op::HabilitaItem, "rgTipoServicoUnb", "2"},
      {Op::HabilitaItem, "rgTipoServicoUnb", "3"}}},
    {C, "04|", false, {{Op::HabilitaItem, "rgTipoServicoUnb", "4"}, {Op::HabilitaItem, "rgTipoServicoUnb", "5"}}},
};

// ------------------------------------------------------------------ Citibank

// The branch that issues a cheque is named beside its code, once the credit sub-tab shows it.
void FilialCitibank(TF& e) {
    // The exit handler is called directly with the edit as its sender, just as if the user had
    // left the field, so the name comes from the same code as when the branch is typed. The
    // visibility test reads the state at the moment of the call, which is why the rule that runs
    // this step stands at the end of the table, below the rows that pick the sub-tab. With "081",
    // whose row picks the other sub-tab, there is no branch to name.
    if (e.Controle<TTabSheet>("TabCreditoCCCtb")->TabVisible) e.dbeFilialCitiBankExit(e.Controle<TDBEdit>("dbeFilialCitiBank"));
}

// Codes have three digits here and are compared as text, so "71" would not match "071". Code "073"
// is matched twice, by the credit row and by the row that adds the branch panel. The last row has
// no code list because its function does its own test, and the two empty texts before the function
// only fill the places of a control and a value.
constexpr TRegra kCitibank[] = {
    {E, "071|072|073|083", false, {{Op::Aba, "TabCreditoCCCtb"}, {Op::Mostra, "pnlFavorecidoCtb|pnlDadosFavorecidoCtb"}}},
    {E, "081", false,
     {{Op::Aba, "TabDupBancariaCtb"}, {Op::Mostra, "pnlFavorecidoCtb|pnlDadosFavorecidoCtb"}, {Op::Grade}}},
    {C, "073", false, {{Op::Mostra, "pnlFilialCCCtb"}}},
    {Q, nullptr, false, {{Op::Passo, "", "", FilialCitibank}}},
};

// ------------------------------------------------------------------ Itaú

constexpr const char* kTributoItau = "TabTributoItau";
// The name panel stands apart from the payee's data panel because the tribute and IPVA rows show
// the first and hide the second, whereas the credit and boleto rows show both.
constexpr const char* kNomeItau = "pnlFavorecidoItau";
// Each tribute row places the same ten tribute panels, so "16" shows five and hides five, while
// "22" shows six and hides four. The PIX rows mirror each other: "45" opens the key type and key
// and locks the QR code, and "47" does the reverse. The two Q rows on the payer panel together
// cover the five codes of the boleto row, so a sixth code there needs a place in one of them.
// Radio items add up over several lists: "05" gets items 0, 2, 5 and 8, while "60" gets item 4
// alone.
constexpr TRegra kItau[] = {
    {E, "01|02|03|05|06|07|10|41|43|60", false,
     {{Op::Aba, "TabCreditoCCItau"}, {Op::Mostra, "pnlFavorecidoItau|pnlDadosFavorecidoItau"}}},
    {E, "13|19|28|30|31", false,
     {{Op::Aba, "TabDupBancariaItau"}, {Op::Mostra, "pnlFavorecidoItau|pnlDadosFavorecidoItau"}, {Op::Grade}}},
    {E, "16", false,
     {{Op::Aba, kTributoItau},
      {Op::Mostra, kNomeItau},
      {Op::Esconde, "pnlDadosFavorecidoItau"},
      {Op::Mostra, "pnlDataExercicioItau|pnlTipoServicoTributoItau|pnlValorOutrasEntidadesItau|pnlCodigoPagamento|"
                   "pnlNumReferenciaItau"},
      {Op::Esconde, "pnlParcelaTributoItau|pnlIeTributoItau|pnlDividaAtivaTributoItau|pnlHonorarioItau|"
                    "pnlReceitaTributoItau"},
      {Op::Rotulo, "lblExercicioItau", kDDMMAAAA}}},
    {E, "17", false,
     {{Op::Aba, kTributoItau},
      {Op::Mostra, kNomeItau},
      {Op::Esconde, "pnlDadosFavorecidoItau"},
      {Op::Mostra, "pnlDataExercicioItau|pnlTipoServicoTributoItau|pnlValorOutrasEntidadesItau"},
      {Op::Esconde, "pnlParcelaTributoItau|pnlIeTributoItau|pnlDividaAtivaTributoItau|pnlHonorarioItau|"
                    "pnlReceitaTributoItau|pnlCodigoPagamento|pnlNumReferenciaItau"},
      {Op::Rotulo, "lblExercicioItau", kMMAAAA}}},
    {E, "18", false,
     {{Op::Aba, kTributoItau},
      {Op::Mostra, kNomeItau},
      {Op::Esconde, "pnlDadosFavorecidoItau"},
      {Op::Mostra, "pnlDataExercicioItau|pnlTipoServicoTributoItau|pnlReceitaTributoItau|pnlValorOutrasEntidadesItau"},
      {Op::Esconde, "pnlParcelaTributoItau|pnlIeTributoItau|pnlDividaAtivaTributoItau|pnlHonorarioItau|"
                    "pnlCodigoPagamento|pnlNumReferenciaItau"},
      {Op::Rotulo, "lblExercicioItau", kDDMMAAAA}}},
    {E, "22", false,
     {{Op::Aba, kTributoItau},
      {Op::Mostra, kNomeItau},
      {Op::Esconde, "pnlDadosFavorecidoItau"},
      {Op::Mostra, "pnlDataExercicioItau|pnlTipoServicoTributoItau|pnlParcelaTributoItau|pnlIeTributoItau|"
                   "pnlDividaAtivaTributoItau|pnlHonorarioItau"},
      {Op::Esconde, "pnlReceitaTributoItau|pnlValorOutrasEntidadesItau|pnlCodigoPagamento|pnlNumReferenciaItau"},
      {Op::Rotulo, "lblExercicioItau", kMMAAAA}}},
    {E, "25|27", false, {{Op::Aba, "TabIpvaItau"}, {Op::Mostra, kNomeItau}, {Op::Esconde, "pnlDadosFavorecidoItau"}}},
    {E, "45", false,
     {{Op::So, "tbPIX"},
      {Op::Desabilita, "memoQRCode"},
      {Op::Habilita, "cxTipoChave|memoChave"},
      {Op::Item, "cxDBRG_itau_pix", "2"}}},
    {E, "47", false,
     {{Op::So, "tbPIX"},
      {Op::Habilita, "memoQRCode"},
      {Op::Desabilita, "cxTipoChave|memoChave"},
      {Op::Item, "cxDBRG_itau_pix", "2"}}},
    // The payer and drawer panel belongs to the boletos.
    {Q, "30|31", false, {{Op::Mostra, "pnlPagadorItau"}}},
    {Q, "13|19|28", false, {{Op::Esconde, "pnlPagadorItau"}}},
    // Every code. Item 8 ("80") follows its second list.
    {C, "02|10", true,
     {{Op::Habilita, "dbAgFornItau|dbDigAgFornItau|dbCcFornItau|dbDigCcFornItau|lblAgFornItau|lblDigAgFornItau|"
                     "lblContaFornItau|lblDigContaFornItau"}}},
    {C, "01|02|03|05|10|41", false,
     {{Op::HabilitaItem, "rgTipoServicoItau", "0"}, {Op::HabilitaItem, "rgTipoServicoItau", "5"}}},
    {C, "01|02|03|10|41", false,
     {{Op::HabilitaItem, "rgTipoServicoItau", "1"},
      {Op::HabilitaItem, "rgTipoServicoItau", "6"},
      {Op::HabilitaItem, "rgTipoServicoItau", "7"}}},
    {C, "01|02|03|05|06|07|10|13|30|31|41|43", false,
     {{Op::HabilitaItem, "rgTipoServicoItau", "2"}, {Op::HabilitaItem, "rgTipoServicoItau", "8"}}},
    {C, "16|17|18|19|21|22|25|27|28|29", false, {{Op::HabilitaItem, "rgTipoServicoItau", "3"}}},
    {C, "01|02|03|10|41|60", false, {{Op::HabilitaItem, "rgTipoServicoItau", "4"}}},
    {C, "13|30|31", false,
     {{Op::HabilitaItem, "rgTipoServicoDupItau", "0"}, {Op::HabilitaItem, "rgTipoServicoDupItau", "1"}}},
    {C, "19|28", false, {{Op::HabilitaItem, "rgTipoServicoDupItau", "2"}}},
};

// ------------------------------------------------------------------ Santander

// The payee's bank is typed for every kind but the credit in a Santander account, and never for a
// title with a separate payee.
void BancoFornecedorSantander(TF& e) {
    // Both conditions must hold. Code "03" with a payee code of 0 gives true, "01" gives false
    // whatever the payee, and "03" with a payee code of 57 gives false. The comparison is on the
    // exact text, so an empty code counts as different from "01" and leaves the bank open to
    // typing when there is no separate payee.
    const bool habilita =
        e.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() != "01" && modalidade::CodigoFavorecido() == 0;
    // The editor and its search control always get the same value, so the bank can't be picked
    // through one while the other is locked. The call is made for false as well as true, which
    // undoes what an earlier code left. Controls are found by name at run time, so the compiler
    // won't notice if one is renamed in the form.
    for (const char* nome : {"dbeCodBancoFornSantander", "psqBancoSantander1"}) e.Controle<TControl>(nome)->SetEnabled(habilita);
}

// The text ends in a dash and a space so that more can follow it. It goes with the tribute and
// IPVA rows; the credit, boleto and barcode rows name only the sub-tab in the same step.
constexpr const char* kSemImposto = "Tributos e Impostos SEM código de barras - ";
// Code "03" is the one that shows these two panels. The other credit rows ("01", "05", "10", "20"
// and "35") hide them explicitly, since they share the sub-tab with "03" and would otherwise keep
// its panels on screen.
constexpr const char* kPaineisCreditoSantander = "pnlTipoContaSantander|pnlCamaraCompensacaoSantander";
// Both payee panels move together for this bank: shown for credits, barcodes and boletos, hidden
// for tributes and IPVA. Itaú and Bradesco differ, as they keep the payee's name visible for
// tributes.
constexpr const char* kFavorecidoSantander = "pnlFavorecidoSantander|pnlDadosFavorecidoSantander";
// Tribute rows use this name twice, once to choose the sub-tab and once to caption it. Each E row
// of this bank makes the same pair of steps on a single sub-tab, so a row moved to another sub-tab
// must change both.
constexpr const char* kTributoSantander = "TabTributoSantander";
// The first row has no code list and brings up the bank's own page, which is not one of the
// sub-tabs the E rows choose among. The last row, also without a list, settles the payee's bank
// editor by code and payee. Between them, each tribute row places the same eight panels: "18"
// hides four and shows four, "22" hides three and shows five. Codes "16" and "17" again differ in
// the caption and in whether the reference editor is enabled, and each states its own side.
constexpr TRegra kSantander[] = {
    {Q, nullptr, false, {{Op::Ativa, "TabSantander"}}},
    {E, "01|05|10", false,
     {{Op::Aba, "TabCreditoCCSantander"},
      {Op::RotuloForma, "TabCreditoCCSantander"},
      {Op::Mostra, kFavorecidoSantander},
      {Op::Esconde, "pnlFGTSSantander"},
      {Op::Esconde, kPaineisCreditoSantander},
      {Op::Mostra, "pnlTipoServicoSantander|pnlObservacao"}}},
    {E, "03", false,
     {{Op::Aba, "TabCreditoCCSantander"},
      {Op::RotuloForma, "TabCreditoCCSantander"},
      {Op::Mostra, kFavorecidoSantander},
      {Op::Esconde, "pnlFGTSSantander"},
      {Op::Mostra, kPaineisCreditoSantander},
      {Op::Mostra, "pnlTipoServicoSantander|pnlObservacao"}}},
    {E, "20", false,
     {{Op::Aba, "TabCreditoCCSantander"},
      {Op::RotuloForma, "TabCreditoCCSantander"},
      {Op::Mostra, kFavorecidoSantander},
      {Op::Esconde, kPaineisCreditoSantander},
      {Op::Mostra, "pnlTipoServicoSantander|pnlObservacao"}}},
    {E, "35", false,
     {{Op::Aba, "TabCreditoCCSantander"},
      {Op::RotuloForma, "TabCreditoCCSantander"},
      {Op::Mostra, kFavorecidoSantander},
      {Op::Esconde, kPaineisCreditoSantander},
      {Op::Mostra, "pnlTipoServicoSantander"}}},
    {E, "11", false,
     {{Op::Aba, "TabContasTributosComCodigoBarrasSantander"},
      {Op::RotuloForma, "TabContasTributosComCodigoBarrasSantander"},
      {Op::Mostra, kFavorecidoSantander},
      {Op::Modo, "", "B"},
      {Op::Escreve, "FINALIDADE_DOC", "98"},
      {Op::Grade}}},
    // Tributes: P (installment, state registration, active debt), R, O panels; FGTS hidden, the
    // year and the service type shown.
    {E, "16", false,
     {{Op::Aba, kTributoSantander},
      {Op::RotuloForma, kTributoSantander, kSemImposto},
      {Op::Esconde, kFavorecidoSantander},
      {Op::Esconde, "pnlFGTSSantander|pnlParcelaTributoSantander|pnlIeTributoSantander|pnlDividaAtivaTributoSantander|"
                    "pnlReceitaTributoSantander"},
      {Op::Mostra, "pnlDataExercicioSantander|pnlTipoServicoTributoSantander|pnlValorOutrasEntidadesSantander"},
      {Op::Rotulo, "lblExercicioSantander", kDDMMAAAAAspas},
      {Op::Habilita, "lblReferenciaTributoSantander|dbeReferenciaTributoSantander"}}},
    {E, "17", false,
     {{Op::Aba, kTributoSantander},
      {Op::RotuloForma, kTributoSantander, kSemImposto},
      {Op::Esconde, kFavorecidoSantander},
      {Op::Esconde, "pnlFGTSSantander|pnlParcelaTributoSantander|pnlIeTributoSantander|pnlDividaAtivaTributoSantander|"
                    "pnlReceitaTributoSantander"},
      {Op::Mostra, "pnlDataExercicioSantander|pnlTipoServicoTributoSantander|pnlValorOutrasEntidadesSantander"},
      {Op::Rotulo, "lblExercicioSantander", kMMAAAAAspas},
      {Op::Desabilita, "lblReferenciaTributoSantander|dbeReferenciaTributoSantander"}}},
    {E, "18", false,
     {{Op::Aba, kTributoSantander},
      {Op::RotuloForma, kTributoSantander, kSemImposto},
      {Op::Esconde, kFavorecidoSantander},
      {Op::Esconde, "pnlFGTSSantander|pnlParcelaTributoSantander|pnlIeTributoSantander|pnlDividaAtivaTributoSantander"},
      {Op::Mostra, "pnlDataExercicioSantander|pnlTipoServicoTributoSantander|pnlReceitaTributoSantander|"
                   "pnlValorOutrasEntidadesSantander"},
      {Op::Rotulo, "lblExercicioSantander", kDDMMAAAAAspas}}},
    {E, "22|23|24", false,
     {{Op::Aba, kTributoSantander},
      {Op::RotuloForma, kTributoSantander, kSemImposto},
      {Op::Esconde, kFavorecidoSantander},
      {Op::Esconde, "pnlFGTSSantander|pnlReceitaTributoSantander|pnlValorOutrasEntidadesSantander"},
      {Op::Mostra, "pnlDataExercicioSantander|pnlTipoServicoTributoSantander|pnlParcelaTributoSantander|"
                   "pnlIeTributoSantander|pnlDividaAtivaTributoSantander"},
      {Op::Rotulo, "lblExercicioSantander", kMMAAAAAspas}}},
    {E, "25|26|27", false,
     {{Op::Aba, "TabIpvaSantander"}, {Op::RotuloForma, "TabIpvaSantander", kSemImposto}, {Op::Esconde, kFavorecidoSantander}}},
    {E, "30|31", false,
     {{Op::Aba, "TabDupBancariaSantander"},
      {Op::RotuloForma, "TabDupBancariaSantander"},
      {Op::Mostra, kFavorecidoSantander},
      {Op::Grade}}},
    {Q, nullptr, false, {{Op::Passo, "", "", BancoFornecedorSantander}}},
};

// ------------------------------------------------------------------ Bradesco CNAB 240

constexpr const char* kTributoBradesco = "TabTributoBradesco";
// As at Itaú, tributes and IPVA keep this panel and hide the payee's data panel, so it needs a
// name of its own apart from the pair used by the credit rows.
constexpr const char* kNomeBradesco = "pnlFavorecidoBradesco";
// The E row without a code list is the fallback that hides the PIX sub-tab. Keep it below the rows
// that name codes, above all "45" and "47", which choose that sub-tab. Tribute rows place the same
// ten panels each, as in the Itaú table, but the radio lists are not the same: here "04" gets item
// 4 alone and "05" gets items 0, 2, 5 and 8. In the boleto group "30" and "31" get items 0 and 1,
// "13" gets item 1, and "19" and "28" get item 2.
constexpr TRegra kBradesco[] = {
    {E, "01|02|03|04|05|10|41|43", false,
     {{Op::Aba, "TabCreditoCCBradesco"}, {Op::Mostra, "pnlFavorecidoBradesco|pnlDadosFavorecidoBradesco"}}},
    {E, "11", false,
     {{Op::Aba, "TabContasTributosComCodigoBarras"},
      {Op::Mostra, "pnlFavorecidoBradesco|pnlDadosFavorecidoBradesco"},
      {Op::Modo, "", "B"}}},
    {E, "19|30|31", false,
     {{Op::Aba, "TabDupBancariaBradesco"}, {Op::Mostra, "pnlFavorecidoBradesco|pnlDadosFavorecidoBradesco"}, {Op::Grade}}},
    {E, "16", false,
     {{Op::Aba, kTributoBradesco},
      {Op::Mostra, kNomeBradesco},
      {Op::Esconde, "pnlDadosFavorecidoBradesco"},
      {Op::Mostra, "pnlDataExercicioBradesco|pnlTipoServicoTributoBradesco|pnlValorOutrasEntidadesBradesco|"
                   "pnlCodigoPagamentoBradesco|pnlNumReferenciaBradesco"},
      {Op::Esconde, "pnlParcelaTributoBradesco|pnlIeTributoBradesco|pnlDividaAtivaTributoBradesco|pnlHonorarioBradesco|"
                    "pnlReceitaTributoBradesco"},
      {Op::Rotulo, "lblExercicioBradesco", kDDMMAAAA}}},
    {E, "17", false,
     {{Op::Aba, kTributoBradesco},
      {Op::Mostra, kNomeBradesco},
      {Op::Esconde, "pnlDadosFavorecidoBradesco"},
      {Op::Mostra, "pnlDataExercicioBradesco|pnlTipoServicoTributoBradesco|pnlValorOutrasEntidadesBradesco"},
      {Op::Esconde, "pnlParcelaTributoBradesco|pnlIeTributoBradesco|pnlDividaAtivaTributoBradesco|pnlHonorarioBradesco|"
                    "pnlReceitaTributoBradesco|pnlCodigoPagamentoBradesco|pnlNumReferenciaBradesco"},
      {Op::Rotulo, "lblExercicioBradesco", kMMAAAA}}},
    {E, "18", false,
     {{Op::Aba, kTributoBradesco},
      {Op::Mostra, kNomeBradesco},
      {Op::Esconde, "pnlDadosFavorecidoBradesco"},
      {Op::Mostra, "pnlDataExercicioBradesco|pnlTipoServicoTributoBradesco|pnlReceitaTributoBradesco|"
                   "pnlValorOutrasEntidadesBradesco"},
      {Op::Esconde, "pnlParcelaTributoBradesco|pnlIeTributoBradesco|pnlDividaAtivaTributoBradesco|pnlHonorarioBradesco|"
                    "pnlCodigoPagamentoBradesco|pnlNumReferenciaBradesco"},
      {Op::Rotulo, "lblExercicioBradesco", kDDMMAAAA}}},
    {E, "22", false,
     {{Op::Aba, kTributoBradesco},
      {Op::Mostra, kNomeBradesco},
      {Op::Esconde, "pnlDadosFavorecidoBradesco"},
      {Op::Mostra, "pnlDataExercicioBradesco|pnlTipoServicoTributoBradesco|pnlParcelaTributoBradesco|"
                   "pnlIeTributoBradesco|pnlDividaAtivaTributoBradesco|pnlHonorarioBradesco"},
      {Op::Esconde, "pnlReceitaTributoBradesco|pnlValorOutrasEntidadesBradesco|pnlCodigoPagamentoBradesco|"
                    "pnlNumReferenciaBradesco"},
      {Op::Rotulo, "lblExercicioBradesco", kMMAAAA}}},
    {E, "25|27", false,
     {{Op::Aba, "TabIpvaBradeco"}, {Op::Mostra, kNomeBradesco}, {Op::Esconde, "pnlDadosFavorecidoBradesco"}}},
    {E, "45", false,
     {{Op::So, "TabPix"},
      {Op::Habilita, "cxDBRG_tipo_chave_pix|DBM_chave_pix"},
      {Op::Desabilita, "DBM_pix_qrcode"},
      {Op::Item, "cxDBRG_tipo_do_pagamento", "0"}}},
    {E, "47", false,
     {{Op::So, "TabPix"},
      {Op::Desabilita, "cxDBRG_tipo_chave_pix|DBM_chave_pix"},
      {Op::Habilita, "DBM_pix_qrcode"},
      {Op::Item, "cxDBRG_tipo_do_pagamento", "0"}}},
    {E, nullptr, false, {{Op::Esconde, "TabPix"}}},
    // Every code. Item 8 ("09") follows its second list.
    {C, "02|10", true,
     {{Op::Habilita, "dbAgFornBradesco|dbDigAgFornBradesco|dbCcFornBradesco|dbDigCcFornBradesco|lblAgFornBradesco|"
                     "lblDigAgFornBradesco|lblContaFornBradesco|lblDigContaFornBradesco"}}},
    {C, "01|02|03|05|10|41", false,
     {{Op::HabilitaItem, "rgTipoServicoBradesco", "0"}, {Op::HabilitaItem, "rgTipoServicoBradesco", "5"}}},
    {C, "01|02|03|10|41", false,
     {{Op::HabilitaItem, "rgTipoServicoBradesco", "1"},
      {Op::HabilitaItem, "rgTipoServicoBradesco", "6"},
      {Op::HabilitaItem, "rgTipoServicoBradesco", "7"}}},
    {C, "01|02|03|05|10|30|31|41|43", false, {{Op::HabilitaItem, "rgTipoServicoBradesco", "2"}}},
    {C, "16|17|18|19|21|22|25|27", false, {{Op::HabilitaItem, "rgTipoServicoBradesco", "3"}}},
    {C, "01|02|03|04|10|41", false, {{Op::HabilitaItem, "rgTipoServicoBradesco", "4"}}},
    {C, "01|02|03|05|06|10|30|31|41|43", false, {{Op::HabilitaItem, "rgTipoServicoBradesco", "8"}}},
    {C, "30|31", false, {{Op::HabilitaItem, "rgTipoServicoDupBradesco", "0"}}},
    {C, "13|30|31", false, {{Op::HabilitaItem, "rgTipoServicoDupBradesco", "1"}}},
    {C, "19|28", false, {{Op::HabilitaItem, "rgTipoServicoDupBradesco", "2"}}},
};

// ------------------------------------------------------------------ Bradesco PagFor

constexpr TRegra kPagFor[] = {
    {E, "01", false,
     {{Op::Aba, "TabSheet_cc"},
      {Op::Rotulo, "TabSheet_cc", "Crédito em Conta Corrente"},
      {Op::EscreveNovo, "TIPO_DOCUMENTO", "05"}}},
    {E, "02", false, {{Op::Mostra, "PageControl2"}, {Op::Aba, "TabSheet_ChequeOp"}}},
    {E, "03", false,
     {{Op::Mostra, "PageControl2"}, {Op::Aba, "TabSheet_doc"}, {Op::Rotulo, "TabSheet_doc", "DOC - Documento de Ordem de Crédito"}}},
    {E, "05", false,
     {{Op::Mostra, "PageControl2"}, {Op::Aba, "TabSheet_cc"}, {Op::Rotulo, "TabSheet_cc", "Crédito em Conta Corrente Real Time"}}},
    {E, "07", false,
     {{Op::Mostra, "PageControl2"},
      {Op::Aba, "TabSheet_doc"},
      {Op::Rotulo, "TabSheet_doc", "TED CIP"},
      {Op::EscreveNovo, "CAMPO_LIVRE", "C"}}},
    {E, "08", false, {{Op::Mostra, "PageControl2"}, {Op::Aba, "TabSheet_doc"}, {Op::Rotulo, "TabSheet_doc", "TED STR"}}},
    // The DDA caption is written without its accent.
    {E, "30", false,
     {{Op::Mostra, "PageControl2"},
      {Op::Aba, "TabDDA"},
      {Op::Rotulo, "TabDDA", "Rastreamento de Titulos (DDA)"},
      {Op::MostraComBanco, "Panel14"}}},
    {E, "31", false,
     {{Op::Mostra, "PageControl2"}, {Op::Esconde, "TabSheet_cc|TabSheet_doc|TabSheet_ChequeOp"}, {Op::Mostra, "TabSheet_terceiro"}}},
};

// The list holds each sub-tab that a row of the table above chooses or shows. Several codes share
// one of them: "01" and "05" use TabSheet_cc, and "03", "07" and "08" use TabSheet_doc. That is
// why those rows write the caption every time: after "08" has set "TED STR", choosing "03" must
// put the DOC caption back. A new code on a shared sub-tab needs its own caption step too.
constexpr const char* kAbasPagFor = "TabSheet_cc|TabSheet_doc|TabSheet_terceiro|TabSheet_ChequeOp|TabDDA";

}  // namespace

// The ConfiguraTela methods hold no logic of their own. Each passes this form, a rule table, the
// bank's sub-tabs and the name of its Forma de Lançamento control to the shared AplicaRegras, so a
// change in a bank's behaviour belongs in its table, and a change there affects every bank in this
// group.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaBrasil() {
    // The sub-tab list has to keep step with the table: each sub-tab that a rule chooses is named
    // here as well. The control of this bank carries no bank suffix, unlike those of Banco Real,
    // Unibanco, Citibank, Itaú and Santander.
    modalidade::AplicaRegras(*this, {kBrasil, "TabCreditoCCBB|TabDupBancariaBB|TabTributoBB", "dbFormaLancamento"});
}

// Four sub-tabs take part, since IPVA has its own here, while the Banco do Brasil table has no
// IPVA row.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaReal() {
    modalidade::AplicaRegras(
        *this, {kReal, "TabCreditoCCReal|TabDupBancariaReal|TabTributoReal|TabIpvaReal", "dbFormaLancamentoReal"});
}

// Codes "05", "06" and "07" share the single tribute sub-tab, so three sub-tabs are enough for the
// whole table.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaUnibanco() {
    modalidade::AplicaRegras(*this, {kUnibanco, "TabCreditoCCUnb|TabDupBancariaUnb|TabTributoUnb", "dbFormaLancamentoUnb"});
}

// Two sub-tabs suffice because this table has no tribute rows: "081" takes the boleto one and the
// remaining listed codes the credit one.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaCitibank() {
    modalidade::AplicaRegras(*this, {kCitibank, "TabCreditoCCCtb|TabDupBancariaCtb", "dbFormaLancamentoCtb"});
}

// The PIX sub-tab is in the list although its rows choose it with Op::So instead of Op::Aba; it is
// still one of the bank's alternatives.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaItau() {
    modalidade::AplicaRegras(
        *this, {kItau, "TabCreditoCCItau|TabDupBancariaItau|TabTributoItau|TabIpvaItau|tbPIX", "dbFormaLancamentoItau"});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaSantander() {
    // TabSantander is left out on purpose of this list: it is the page that the table's first row
    // activates for any code, not one of the alternatives. The barcode sub-tab has its own name
    // here, distinct from the one Bradesco uses for code "11".
    modalidade::AplicaRegras(*this, {kSantander,
                                     "TabCreditoCCSantander|TabDupBancariaSantander|TabTributoSantander|TabIpvaSantander|"
                                     "TabContasTributosComCodigoBarrasSantander",
                                     "dbFormaLancamentoSantander"});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaBradesco() {
    // Names are looked up as text, so they must match the form and the table letter for letter;
    // the IPVA sub-tab is spelled here just as it is in the rule for "25" and "27". The control's
    // name follows a different pattern from the other banks, so it can't be built from the bank's
    // name.
    modalidade::AplicaRegras(*this, {kBradesco,
                                     "TabCreditoCCBradesco|TabDupBancariaBradesco|TabTributoBradesco|TabIpvaBradeco|"
                                     "TabContasTributosComCodigoBarras|TabPix",
                                     "DBCBFormaLancamentoBradesco"});
}

// These rules work on general control names such as PageControl2 and DBComboBox1, without a bank
// suffix. This is a separate table from the CNAB 240 one, and a code may lead elsewhere: "02"
// opens TabSheet_ChequeOp here, but the ordinary credit sub-tab there.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaPagFor() {
    modalidade::AplicaRegras(*this, {kPagFor, kAbasPagFor, "DBComboBox1"});
}

}  // namespace vorna
