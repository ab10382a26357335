// The paying banks whose Forma de Lançamento list comes from the database: Banrisul, Safra,
// Sofisa and Sicoob. Their screen rules choose the sub-tab (the sub-tab control stays hidden for a
// code no rule takes), the clearing chamber and the PIX editors; on a new row their field resets
// then clear what does not belong to the chosen kind of payment and write its defaults. Codes are
// tested against list texts by containment, single codes for equality.
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

using modalidade::Contido;
using modalidade::EmEdicao;
using modalidade::Op;
using modalidade::TRegra;
using modalidade::Vale;

namespace {

using TF = TF_Titulo_Pagar_Detalhe_Modalidade;
// Shorthand that keeps each table row on one line. Each rule in this file uses this value, so rows
// differ only in their code list and actions. A nullptr list stands for every code, and such a
// rule comes first in its table, because the later rules build on the state it leaves.
constexpr Vale Q = Vale::Quando;

// ------------------------------------------------------------------ column groups of a new row

// The bar code and its parts. The four blocks of the typed line are read from
// LINHA_DIGITAVEL_BOLETO, which is emptied with them: the stored line would bring them back.
constexpr const char* kCodBarra =
    "CODIGO_BARRA_BOLETO|LINHA_DIGITAVEL_BLOCO1|LINHA_DIGITAVEL_BLOCO2|LINHA_DIGITAVEL_BLOCO3|LINHA_DIGITAVEL_BLOCO4|"
    "LINHA_DIGITAVEL_BOLETO|DATA_VENCIMENTO_BOLETO|DATA_PAGAMENTO_BOLETO";
// The bar separates column names in these groups, and both the rule tables and EsvaziaColunas take
// the whole text. A column added to a group is emptied for every bank whose table uses it, so
// check those tables first.
constexpr const char* kFGTS = "ID_FGTS|NUMERO_LACRE_CONECT_SOCIAL|DIGITO_LACRE_CONECT_SOCIAL";
// TIPO_CONTRIBUINTE belongs to this group, and kNovaComum has already written "2" into it. Boleto
// and credit rules empty the group afterwards, so the "2" lasts where no later rule empties it, as
// on a tribute row.
constexpr const char* kTributo =
    "CODIGO_RECEITA_TRIBUTO|NUMERO_REFERENCIA_TRIBUTO|TIPO_CONTRIBUINTE|ID_CONTRIBUINTE|NOME_CONTRIBUINTE|EXERCICIO|"
    "VALOR_OUTRAS_ENTIDADES";
// Boletos and credits empty these columns outright. A tribute goes through SemReferenciaForaDarf
// instead, which spares them for code "16".
constexpr const char* kINSS = "CODIGO_PARAMETRO_PAG_INSS|DESCRICAO_PARAMETRO_PAG_INSS|ID_PARAMETRO_PAGAMENTO_INSS";
// INDICATIVO_FORMA_PAGAMENTO is part of this group, so a table that has to keep that column, as
// Safra's does, lists its transfer columns by hand. FINALIDADE_DOC is left out because the boleto
// and tribute rules write "3" there.
constexpr const char* kTransferencia = "CODIGO_COMPENSACAO|COMP_TIPO_SERVICO|FINALIDADE_TED|INDICATIVO_FORMA_PAGAMENTO";
// The payee's bank and account, emptied for a Banrisul PIX transfer by PixSemDadosBancarios and
// for the Sofisa PIX codes by their own table.
constexpr const char* kContaFavorecido =
    "CODIGO_BANCO_FORNECEDOR|BANCO_CREDITO|CODIGO_AGENCIA_FORNECEDOR|DIGITO_AGENCIA_FORNECEDOR|"
    "CONTA_CORRENTE_FORNECEDOR|DIGITO_CONTA_FORNECEDOR";
// What a PIX payment leaves of a boleto: the QR code, the typed line and the dates (the bar code
// stays).
constexpr const char* kPix =
    "PIX_QRCODE|LINHA_DIGITAVEL_BLOCO1|LINHA_DIGITAVEL_BLOCO2|LINHA_DIGITAVEL_BLOCO3|LINHA_DIGITAVEL_BLOCO4|"
    "LINHA_DIGITAVEL_BOLETO|DATA_VENCIMENTO_BOLETO|DATA_PAGAMENTO_BOLETO";

// A Banrisul PIX transfer: a key kind other than the payee's bank data carries no account, key
// or kind; the supplier's key and kind then fill what is empty, and the account editors follow.
void PixSemDadosBancarios(TF& e) {
    // Index 4 is the fifth item, the kind that pays by bank data. With it the account, the key and
    // the kind all stay as they are; with any other index, or none chosen, the two calls below
    // empty them.
    if (e.ParesPix[3].tipo->ItemIndex() == 4) return;
    modalidade::EsvaziaColunas(*e.MainTable, kContaFavorecido);
    // Key and kind have to be blank before ChaveDoFornecedorBanrisul runs, since the supplier's
    // values only go into empty columns. Left filled, the old key would stay.
    modalidade::EsvaziaColunas(*e.MainTable, "TIPO_CHAVE|CHAVE_PIX");
}

// Must come after PixSemDadosBancarios in the rule for "45": run earlier, the supplier's key would
// be filled in and then emptied again.
void ChaveDoFornecedorBanrisul(TF& e) {
    modalidade::ChaveDoFornecedor(*e.MainTable);
    // Calling the click handler directly brings the account editors in line with the kind the row
    // now holds, without waiting for the user to click.
    e.ckb_Banrisul_tipo_chave_pixClick(e.ParesPix[3].tipo);
}

// Gives the click handler the shape an Op::Passo entry takes, a plain function on the editor. The
// screen table runs it after the PIX controls have been switched on or off, for all Banrisul
// credit codes and not only "45".
void CliqueTipoChaveBanrisul(TF& e) { e.ckb_Banrisul_tipo_chave_pixClick(e.ParesPix[3].tipo); }

// A tribute other than DARF Normal ("16") carries no reference and no payment code.
void SemReferenciaForaDarf(TF& e) {
    // The surrounding rule already limits this step to the bank's tribute codes, so one equality
    // test is enough. With the Banrisul list "16, 17, 18", code 16 returns here and codes 17 and
    // 18 lose the four columns.
    if (e.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "16") return;
    for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                          "ID_PARAMETRO_PAGAMENTO_INSS"})
        e.MainTable->FieldByName(c)->Clear();
}

// The first step of every new row of the four banks.
constexpr TRegra kNovaComum[] = {
    {Q, nullptr, false,
     {{Op::Escreve, "TIPO_PESSOA_FAVORECIDO", "F"},
      {Op::Escreve, "TIPO_CONTRIBUINTE", "2"},
      {Op::EsvaziaZero, "CODIGO_BANCO_FORNECEDOR"}}},
};

// A boleto keeps no transfer or tribute data; a tribute no transfer data and no bar code.
constexpr std::array<TRegra, 4> NovaBoletoTributo(const char* boletos, const char* tributos, const char* caixa,
                                                  const char* rotulos) {
    // Builds four rules at compile time, one for boletos and three for tributes. The rules keep
    // the pointers they are given, so the arguments must be string literals or constants of static
    // lifetime. The two code lists must not share a code: such a row would pass through both
    // branches and lose its tribute data. In both branches FINALIDADE_DOC is written after the
    // emptying, and Op::Lembra comes last.
    return {{
        {Q, boletos, false,
         {{Op::Esvazia, kTransferencia},
          {Op::Esvazia, kFGTS},
          {Op::Esvazia, kTributo},
          {Op::Esvazia, kINSS},
          {Op::Esvazia, kCodBarra},
          {Op::Escreve, "FINALIDADE_DOC", "3"},
          {Op::Lembra}}},
        {Q, tributos, false,
         {{Op::Esvazia, kTransferencia},
          {Op::Esvazia, kCodBarra},
          {Op::Esvazia, "ID_TIPO_CODBAR|VALOR_DOCUMENTO"},
          {Op::LimpaCaixa, caixa},
          {Op::Reinicia, rotulos},
          {Op::FechaGrade}}},
        {Q, tributos, false, {{Op::Passo, "", "", SemReferenciaForaDarf}}},
        {Q, tributos, false, {{Op::Escreve, "FINALIDADE_DOC", "3"}, {Op::Lembra}}},
    }};
}

// A credit keeps no bar code or tribute data, and takes the bank's transfer defaults whatever the
// columns held (Sofisa and Sicoob).
constexpr std::array<TRegra, 2> NovaCredito(const char* credito, const char* camara, const char* caixa,
                                            const char* rotulos, const char* anteriores) {
    // Two rules on the same codes, and their order counts: the first empties
    // INDICATIVO_FORMA_PAGAMENTO, the second writes "01" into it. Swapped, the default would be
    // lost. The chamber is enabled here for every credit code, and the bank's own chamber table
    // then disables it where the code leaves no choice. That later table also carries Op::Lembra,
    // so this one has none.
    return {{
        {Q, credito, false,
         {{Op::Habilita, camara},
          {Op::Esvazia, kCodBarra},
          {Op::Esvazia, kFGTS},
          {Op::Esvazia, kTributo},
          {Op::Esvazia, kINSS},
          {Op::Esvazia, "INDICATIVO_FORMA_PAGAMENTO|VALOR_DOCUMENTO"},
          {Op::LimpaCaixa, caixa},
          {Op::ReiniciaSeOutra, rotulos, anteriores},
          {Op::FechaGrade}}},
        {Q, credito, false,
         {{Op::Escreve, "FINALIDADE_TED", "5"},
          {Op::Escreve, "FINALIDADE_DOC", "20"},
          {Op::Escreve, "COMP_TIPO_SERVICO", "01"},
          {Op::Escreve, "INDICATIVO_FORMA_PAGAMENTO", "01"}}},
    }};
}

// ------------------------------------------------------------------ Banrisul

constexpr const char* kContaBanrisul =
    "edtBanrisulBancoFornecedor|edtBanrisulAgenciaFornecedor|edtBanrisulDigitoAgenciaFornecedor|"
    "edtBanrisulContaCorrenteFornecedor|edtBanrisulDigitoContaCorrenteFornecedor";
// The key editor is not in this group because the tables also switch it between read-only and
// editable. The chamber's click handler names the same three controls one by one, so a change here
// has to be made there too.
constexpr const char* kPixBanrisul = "pnlBanrisulPix|ckb_Banrisul_tipo_chave_pix|ckb_Banrisul_tipo_conta_pix";
// The screen table hides this group for all tribute codes and its last rule shows it again for
// "16". The hiding rule therefore has to stay above the showing one.
constexpr const char* kCodigoPagamentoBanrisul =
    "lblBanrisulTributoNumeroReferencia|edtBanrisulTributoNumeroReferencia|lblBanrisulTributoCodPagamento|"
    "edtBanrisulTributoCodPagamento|btnBanrisulTributoCodPagamento|ettBanrisulTributoCodPagamento";
// The separators matter because a code is searched for inside this text. Written together, "03"
// and "05" would give "0305", in which the boleto code "30" would be found.
constexpr const char* kCreditoBanrisul = "01, 03, 05, 10, 41, 43, 45";

// Rules run from top to bottom and later ones correct earlier ones. Code 45 first gets the credit
// page with the chamber enabled and the PIX controls disabled; its own rule then enables the PIX
// controls, disables the chamber and writes "009". Codes 03 and 05 end with the chamber disabled
// and "700", codes 41 and 43 with "018", while 01 and 10 keep the chamber open for the user. The
// key-kind click stands after all of these because it works on the editors they have just set.
constexpr TRegra kTelaBanrisul[] = {
    {Q, nullptr, false,
     {{Op::Esconde, "pgcBanrisulTipoDocumentos|tabBanrisulContaCorrente|tabBanrisulTT|"
                    "tabBanrisulContasTributosComCodigoBarras|tabBanrisulTributo"},
      {Op::Mostra, "PnlBanrisulFavorecido"},
      {Op::EsvaziaNovo, "CODIGO_COMPENSACAO|TIPO_CHAVE"}}},
    {Q, kCreditoBanrisul, false,
     {{Op::SubAba, "tabBanrisulContaCorrente"},
      {Op::Habilita, "rgpBanrisulCamaraCompensacao"},
      {Op::Desabilita, kPixBanrisul},
      {Op::SoLeitura, "edt_Banrisul_chave_pix"},
      {Op::Editavel, kContaBanrisul},
      {Op::Habilita, "btnBanrisulBancoFornecedor"},
      {Op::SaidaBanco, "edtBanrisulBancoFornecedor"}}},
    {Q, "03, 05, 41, 43, 45", false, {{Op::Desabilita, "rgpBanrisulCamaraCompensacao"}}},
    {Q, "03, 05", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "700"}}},
    {Q, "41, 43", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "018"}}},
    {Q, "45", false,
     {{Op::Habilita, kPixBanrisul},
      {Op::Habilita, "edt_Banrisul_chave_pix"},
      {Op::Editavel, "edt_Banrisul_chave_pix"},
      {Op::Desabilita, "rgpBanrisulCamaraCompensacao"},
      {Op::Escreve, "CODIGO_COMPENSACAO", "009"}}},
    {Q, kCreditoBanrisul, false, {{Op::Passo, "", "", CliqueTipoChaveBanrisul}}},
    {Q, "20, 30, 31", false,
     {{Op::SubAba, "tabBanrisulTT"}, {Op::Grade}, {Op::SaidaBancoTexto, "edtBanrisulBancoFornecedorTT"}}},
    {Q, "11", false,
     {{Op::SubAba, "tabBanrisulContasTributosComCodigoBarras"}, {Op::ModoLayout, "RdGTipoLayoutTributosBanrisul"}}},
    {Q, "16, 17, 18", false,
     {{Op::SubAba, "tabBanrisulTributo"}, {Op::Esconde, kCodigoPagamentoBanrisul}, {Op::Esconde, "PnlBanrisulFavorecido"}}},
    {Q, "16, 18", false,
     {{Op::Rotulo, "LblExercicioBanrisul", "Exercício (DDMMAAAA)"}, {Op::Tamanho, "edtExercicioBanrisul", "8"}}},
    {Q, "17", false, {{Op::Rotulo, "LblExercicioBanrisul", "Exercício (MMAAAA)"}, {Op::Tamanho, "edtExercicioBanrisul", "6"}}},
    {Q, "16", false, {{Op::Mostra, kCodigoPagamentoBanrisul}}},
};

// LblBancoFornBanrisul is also the label that leaving the boleto's bank edit fills with the bank's
// name. Credit and tribute rows reset both labels so that text from an earlier boleto does not
// stay on the page.
constexpr const char* kRotulosBanrisul = "LblBancoFornBanrisul|LblTipoCodigoBarraBanrisul";
// Differs from kCreditoBanrisul by leaving out 05: on a new row that code matches none of the
// credit rules below and gets only the common step.
constexpr const char* kCreditoBanrisulNovo = "01, 03, 10, 41, 43, 45";

// A credit or PIX keeps the transfer data it has; a blank one takes the bank's defaults.
constexpr TRegra kNovaCreditoBanrisul[] = {
    {Q, kCreditoBanrisulNovo, false,
     {{Op::Habilita, "rgpBanrisulCamaraCompensacao"},
      {Op::Esvazia, kCodBarra},
      {Op::Esvazia, kFGTS},
      {Op::Esvazia, kTributo},
      {Op::Esvazia, kINSS},
      {Op::Esvazia, "INDICATIVO_FORMA_PAGAMENTO|VALOR_DOCUMENTO"},
      {Op::LimpaCaixa, "edtBanrisulCodBarraTT"},
      {Op::ReiniciaSeOutra, kRotulosBanrisul, "01, 10, 03, 41, 43, 45"},
      {Op::FechaGrade},
      {Op::Completa, "FINALIDADE_TED", "5"},
      {Op::Completa, "FINALIDADE_DOC", "20"},
      {Op::Completa, "COMP_TIPO_SERVICO", "01"}}},
    {Q, kCreditoBanrisulNovo, false, {{Op::Completa, "INDICATIVO_FORMA_PAGAMENTO", "01"}}},
    {Q, "03, 41, 43, 10", false, {{Op::Desabilita, "rgpBanrisulCamaraCompensacao"}}},
    {Q, "03", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "700"}}},
    {Q, "41, 43, 10", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "018"}}},
    {Q, "01, 45", false, {{Op::Esvazia, "CODIGO_COMPENSACAO"}}},
    {Q, kCreditoBanrisulNovo, false, {{Op::Lembra}}},
    {Q, "45", false,
     {{Op::Escreve, "CODIGO_COMPENSACAO", "009"},
      {Op::Passo, "", "", PixSemDadosBancarios},
      {Op::Esvazia, kPix},
      {Op::Passo, "", "", ChaveDoFornecedorBanrisul}}},
};
// Here 20 is a boleto code, while Sofisa counts 20 among its tributes, so these lists cannot be
// shared between banks. Code 11, the bill with a bar code, is in neither list, and a new row with
// it goes through the common step alone.
constexpr auto kNovaBoletoTributoBanrisul =
    NovaBoletoTributo("20, 30, 31", "16, 17, 18", "edtBanrisulCodBarraTT", kRotulosBanrisul);

// ------------------------------------------------------------------ Safra

constexpr const char* kContaSafra =
    "edtSafraBancoFornecedor|edtSafraAgenciaFornecedor|edtSafraDigitoAgenciaFornecedor|edtSafraContaCorrenteFornecedor|"
    "edtSafraDigitoContaCorrenteFornecedor";
// Safra tells payments apart by letters instead of numbers. CHQ shares the account page with the
// other three, but the screen rules give it another caption and hide the chamber panel.
constexpr const char* kCreditoSafra = "CC, DOC, TED, CHQ";

// The code fixes the chamber: DOC selects item 0, TED item 1 and CC item 2, and the group is then
// disabled so that it cannot disagree with the code. One tab serves two purposes, so its caption
// is written each time; without that, a cheque shown after a TED would keep the transfer caption.
// CAB and COB use the other tab, with its grid.
constexpr TRegra kTelaSafra[] = {
    {Q, nullptr, false,
     {{Op::Esconde, "pgcSafraTipoDocumentos|tabSafraContaCorrente|tabSafraTitulo"},
      {Op::Mostra, "PnlSafraFavorecido"},
      {Op::EsvaziaNovo, "CODIGO_COMPENSACAO|TIPO_CHAVE"}}},
    {Q, kCreditoSafra, false, {{Op::SubAba, "tabSafraContaCorrente"}}},
    {Q, "CC, DOC, TED", false,
     {{Op::Mostra, "pnlSafraCamaraCompensacao"}, {Op::Rotulo, "tabSafraContaCorrente", "DOC / TED / Crédito em Conta"}}},
    {Q, "DOC", false, {{Op::Item, "rgpSafraCamaraCompensacao", "0"}}},
    {Q, "TED", false, {{Op::Item, "rgpSafraCamaraCompensacao", "1"}}},
    {Q, "CC", false, {{Op::Item, "rgpSafraCamaraCompensacao", "2"}}},
    {Q, "CC, DOC, TED", false, {{Op::Desabilita, "rgpSafraCamaraCompensacao"}}},
    {Q, "CHQ", false, {{Op::Esconde, "pnlSafraCamaraCompensacao"}, {Op::Rotulo, "tabSafraContaCorrente", "Cheque Administrativo"}}},
    {Q, kCreditoSafra, false,
     {{Op::Editavel, kContaSafra},
      {Op::Habilita, "btnSafraBancoFornecedor"},
      {Op::SaidaBanco, "edtSafraBancoFornecedor"},
      {Op::Item, "rgSafraTipoDocumento", "5"},
      {Op::Item, "rgSafraCodigoOcorrencia", "0"}}},
    {Q, "CAB, COB", false,
     {{Op::SubAba, "tabSafraTitulo"},
      {Op::Rotulo, "tabSafraTitulo", "Liquidação de cobrança"},
      {Op::Grade},
      {Op::SaidaBancoTexto, "edtSafraBancoFornecedorTT"},
      {Op::ItemSemEscolha, "rgSafraTipoDocumentoTT", "5"},
      {Op::ItemSemEscolha, "rgSafraCodigoOcorrenciaTT", "0"}}},
};

// The first rule writes INDICATIVO_FORMA_PAGAMENTO for every code, and neither later rule empties
// it. That is why the CAB and COB rule names three transfer columns instead of using
// kTransferencia, which would wipe the "01" just written. FINALIDADE_DOC is emptied for both kinds
// of payment, where the other banks write a default.
constexpr TRegra kNovaSafra[] = {
    {Q, nullptr, false,
     {{Op::Escreve, "INDICATIVO_FORMA_PAGAMENTO", "01"},
      {Op::Escreve, "TIPO_DOCUMENTO", "OUT"}}},
    {Q, kCreditoSafra, false,
     {{Op::Esvazia, kCodBarra},
      {Op::Esvazia, kFGTS},
      {Op::Esvazia, kTributo},
      {Op::Esvazia, kINSS},
      {Op::Esvazia, "VALOR_DOCUMENTO|FINALIDADE_DOC"},
      {Op::LimpaCaixa, "edtSafraCodBarraTT"},
      {Op::FechaGrade},
      {Op::Lembra}}},
    {Q, "CAB, COB", false,
     {{Op::Esvazia, "CODIGO_COMPENSACAO|COMP_TIPO_SERVICO|FINALIDADE_TED"},
      {Op::Esvazia, kFGTS},
      {Op::Esvazia, kTributo},
      {Op::Esvazia, kINSS},
      {Op::Esvazia, kCodBarra},
      {Op::Esvazia, "FINALIDADE_DOC"},
      {Op::Reinicia, "LblBancoFornSafra|LblTipoCodigoBarraSafra"},
      {Op::Lembra}}},
};

// ------------------------------------------------------------------ Sofisa

constexpr const char* kCodigoPagamentoSofisa =
    "lblSofisaTributoNumeroReferencia|edtSofisaTributoNumeroReferencia|lblSofisaTributoCodPagamento|"
    "edtSofisaTributoCodPagamento|btnSofisaTributoCodPagamento|ettSofisaTributoCodPagamento";
// Shared by the screen table and the new-row table, so a tribute code added here gets both the
// page and the resets. It also needs a place in one of the two screen rules that set the format of
// the period field.
constexpr const char* kTributosSofisa = "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27";

// After the first rule hides all pages, each code list shows its own. Period captions and lengths
// go together: DDMMAAAA has 8 characters for 16 and 18, MMAAAA has 6 for 17 and 19 to 27. Both PIX
// codes share a page but open opposite editors: 45 enables the key and its kind and disables the
// QR code, 47 does the reverse. Each of the two rules sets both sides, so switching codes leaves
// nothing enabled from before.
constexpr TRegra kTelaSofisa[] = {
    {Q, nullptr, false,
     {{Op::Esconde, "pgcSofisaTipoDocumentos|tabSofisaContaCorrente|tabSofisaTT|tabSofisaContasTributosComCodigoBarras|"
                    "tabSofisaTributo|tabSofisaPIX"},
      {Op::Mostra, "pnlSofisaFavorecido"}}},
    {Q, "01, 03, 04, 05, 41, 43, 44, 50, 70", false,
     {{Op::SubAba, "tabSofisaContaCorrente"},
      {Op::Habilita, "rgpSofisaCamaraCompensacao"},
      {Op::SaidaBanco, "edtSofisaBancoFornecedor"}}},
    {Q, "03, 41, 43, 44", false, {{Op::Desabilita, "rgpSofisaCamaraCompensacao"}}},
    {Q, "03", false, {{Op::EscreveEdicao, "CODIGO_COMPENSACAO", "700"}}},
    {Q, "41, 43, 44", false, {{Op::EscreveEdicao, "CODIGO_COMPENSACAO", "018"}}},
    {Q, "01, 04, 05, 50, 70", false, {{Op::Esvazia, "CODIGO_COMPENSACAO"}}},
    {Q, "30, 31", false, {{Op::SubAba, "tabSofisaTT"}, {Op::Grade}, {Op::SaidaBancoTexto, "edtSofisaBancoFornecedorTT"}}},
    {Q, "11", false,
     {{Op::SubAba, "tabSofisaContasTributosComCodigoBarras"}, {Op::ModoLayout, "RdGTipoLayoutTributosSofisa"}}},
    {Q, kTributosSofisa, false,
     {{Op::SubAba, "tabSofisaTributo"}, {Op::Esconde, kCodigoPagamentoSofisa}, {Op::Esconde, "pnlSofisaFavorecido"}}},
    {Q, "16, 18", false,
     {{Op::Rotulo, "LblExercicioSofisa", "Exercício (DDMMAAAA)"}, {Op::Tamanho, "edtExercicioSofisa", "8"}}},
    {Q, "17, 19, 20, 21, 22, 23, 24, 25, 26, 27", false,
     {{Op::Rotulo, "LblExercicioSofisa", "Exercício (MMAAAA)"}, {Op::Tamanho, "edtExercicioSofisa", "6"}}},
    {Q, "16", false, {{Op::Mostra, kCodigoPagamentoSofisa}}},
    {Q, "45, 47", false, {{Op::SubAba, "tabSofisaPIX"}, {Op::Item, "ckb_sofisa_tipo_do_pagamento", "0"}}},
    {Q, "45", false, {{Op::Habilita, "ckb_Sofisa_tipo_chave_pix|edt_Sofisa_chave_pix"}, {Op::Desabilita, "edt_sofisa_pix_qrcode"}}},
    {Q, "47", false, {{Op::Desabilita, "ckb_Sofisa_tipo_chave_pix|edt_Sofisa_chave_pix"}, {Op::Habilita, "edt_sofisa_pix_qrcode"}}},
};

constexpr const char* kRotulosSofisa = "LblBancoFornSofisa|LblTipoCodigoBarraSofisa";
// This table leaves the chamber enabled for all its codes and does not touch CODIGO_COMPENSACAO.
// kNovaCamaraSofisa finishes both and has to run after it.
constexpr auto kNovaCreditoSofisa = NovaCredito("01, 03, 05, 41, 43, 44, 50, 70", "rgpSofisaCamaraCompensacao",
                                                "edtSofisaCodBarraTT", kRotulosSofisa, "01, 03, 05, 41, 43, 44");
// Settles the clearing code by kind: 03 gets "700", the codes 41, 43 and 44 get "018", and 01, 05,
// 50 and 70 are left blank with the chamber open for a choice. Run before kNovaCreditoSofisa, the
// disabled chamber would be enabled again. The last rule covers every code of the table.
constexpr TRegra kNovaCamaraSofisa[] = {
    {Q, "03, 41, 43, 44", false, {{Op::Desabilita, "rgpSofisaCamaraCompensacao"}}},
    {Q, "03", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "700"}}},
    {Q, "41, 43, 44", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "018"}}},
    {Q, "01, 05, 50, 70", false, {{Op::Esvazia, "CODIGO_COMPENSACAO"}}},
    {Q, "01, 03, 05, 41, 43, 44, 50, 70", false, {{Op::Lembra}}},
};
// The tribute list is the same constant the screen table uses, so page and resets agree on what a
// tribute is.
constexpr auto kNovaBoletoTributoSofisa =
    NovaBoletoTributo("30, 31", kTributosSofisa, "edtSofisaCodBarraTT", kRotulosSofisa);
// PIX: no account, key, kind or QR code carried over; the code is not remembered.
constexpr TRegra kNovaPixSofisa[] = {
    {Q, "45, 47", false, {{Op::Esvazia, kContaFavorecido}, {Op::Esvazia, "TIPO_CHAVE|CHAVE_PIX"}, {Op::Esvazia, kPix}}},
};
// ------------------------------------------------------------------ Sicoob

constexpr const char* kCodigoPagamentoSicoob =
    "Label310|DBEdit189|Label320|Edt_CodigoPagamentoSicoob|SpBCodigoPagamentoSicoob|DBText25";

// Some controls of this page carry generic names: cxDBRadioGroup28 is the clearing chamber and
// DBEdit156 the payee's bank edit. The flow is that of the other banks: hide everything, show the
// page of the code, then narrow down. Code 03, for example, first enables the chamber, then
// disables it and writes "700", while 01 and 05 blank the clearing code and keep the chamber open.
// Sicoob has no rule for a PIX page.
constexpr TRegra kTelaSicoob[] = {
    {Q, nullptr, false,
     {{Op::Esconde, "PgCSicoob|TbSCreditoCCSicoob|TbSDupBancariaSicoob|TbSContasTributosComCodigoBarrasSicoob|"
                    "TbSTributoSicoob"},
      {Op::Mostra, "PnlFavorecidoCPF_CNPJSicoob"}}},
    {Q, "01, 03, 05, 41, 43", false,
     {{Op::SubAba, "TbSCreditoCCSicoob"}, {Op::Habilita, "cxDBRadioGroup28"}, {Op::SaidaBanco, "DBEdit156"}}},
    {Q, "03, 41, 43", false, {{Op::Desabilita, "cxDBRadioGroup28"}}},
    {Q, "03", false, {{Op::EscreveEdicao, "CODIGO_COMPENSACAO", "700"}}},
    {Q, "41, 43", false, {{Op::EscreveEdicao, "CODIGO_COMPENSACAO", "018"}}},
    {Q, "01, 05", false, {{Op::Esvazia, "CODIGO_COMPENSACAO"}}},
    {Q, "30, 31", false,
     {{Op::SubAba, "TbSDupBancariaSicoob"}, {Op::Grade}, {Op::SaidaBancoTexto, "DBEdtCodBancoFornSicoob"}}},
    {Q, "11", false,
     {{Op::SubAba, "TbSContasTributosComCodigoBarrasSicoob"}, {Op::ModoLayout, "RdGTipoLayoutTributosSicoob"}}},
    {Q, "16, 17, 18", false,
     {{Op::SubAba, "TbSTributoSicoob"}, {Op::Esconde, kCodigoPagamentoSicoob}, {Op::Esconde, "PnlFavorecidoCPF_CNPJSicoob"}}},
    {Q, "16, 18", false,
     {{Op::Rotulo, "LblExercicioSicoob", "Exercício (DDMMAAAA)"}, {Op::Tamanho, "DBEditExercicioSicoob", "8"}}},
    {Q, "17", false, {{Op::Rotulo, "LblExercicioSicoob", "Exercício (MMAAAA)"}, {Op::Tamanho, "DBEditExercicioSicoob", "6"}}},
    {Q, "16", false, {{Op::Mostra, kCodigoPagamentoSicoob}}},
};

constexpr const char* kRotulosSicoob = "LblBancoFornSicoob|LblTipoCodigoBarraSicoob";
// Both code lists are the same here, and they match the credit codes of the screen table. A new
// credit code has to be added to all of them and to kNovaCamaraSicoob.
constexpr auto kNovaCreditoSicoob =
    NovaCredito("01, 03, 05, 41, 43", "cxDBRadioGroup28", "EdtCodBarraSicoob", kRotulosSicoob, "01, 03, 05, 41, 43");
// Has to run after kNovaCreditoSicoob, which enables the chamber for every credit code. For 41 the
// chamber is thus enabled, then disabled, and "018" written; for 01 it stays enabled and the
// clearing code is emptied.
constexpr TRegra kNovaCamaraSicoob[] = {
    {Q, "03, 41, 43", false, {{Op::Desabilita, "cxDBRadioGroup28"}}},
    {Q, "03", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "700"}}},
    {Q, "41, 43", false, {{Op::Escreve, "CODIGO_COMPENSACAO", "018"}}},
    {Q, "01, 05", false, {{Op::Esvazia, "CODIGO_COMPENSACAO"}}},
    {Q, "01, 03, 05, 41, 43", false, {{Op::Lembra}}},
};
constexpr auto kNovaBoletoTributoSicoob = NovaBoletoTributo("30, 31", "16, 17, 18", "EdtCodBarraSicoob", kRotulosSicoob);

// A new row's resets: the tables in their order, on a row being inserted only.
void Reinicia(TF& e, std::initializer_list<std::span<const TRegra>> tabelas) {
    // A stored row opened for editing keeps what it holds, because the tables overwrite columns
    // without asking. A missing or closed dataset is passed over quietly.
    if (!e.MainTable || !e.MainTable->Active() || e.MainTable->State() != TDataSetState::dsInsert) return;
    // Spans let tables of different lengths, plain arrays and std::array alike, stand in one list.
    // Later tables overwrite what earlier ones did, so the order in each caller is part of the
    // rules.
    for (std::span<const TRegra> t : tabelas) modalidade::AplicaRegras(e, {t, "", ""});
}

// The attribute promises that control does not come back, which holds because Abort raises an
// exception. Anything a caller places after this call will not run.
[[noreturn]] void SoPix() {
    MessageDlgCaption(".:: Opção Não Disponível ::.",
                      "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
                      mtInformation, {mbOK});
    // EAbort ends the user's action silently, so the message above is the only one shown.
    Abort();
}

}  // namespace

// The four screen methods apply their tables without looking at the dataset state here, unlike
// Reinicia, so the pages are also arranged for rows that are not being inserted.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaBanrisul() { modalidade::AplicaRegras(*this, {kTelaBanrisul, "", ""}); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaSafra() { modalidade::AplicaRegras(*this, {kTelaSafra, "", ""}); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaSofisa() { modalidade::AplicaRegras(*this, {kTelaSofisa, "", ""}); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaSicoob() { modalidade::AplicaRegras(*this, {kTelaSicoob, "", ""}); }

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposBanrisul() {
    // For code 45 the common step runs first, then the credit table blanks the clearing code,
    // writes "009", and deals with the payee's account and key. The boleto and tribute table finds
    // no match for it. A code is in at most one of the last two tables, so it is the common step
    // that has to stay in front.
    Reinicia(*this, {kNovaComum, kNovaCreditoBanrisul, kNovaBoletoTributoBanrisul});
}
// One table is enough for Safra, since it covers credits and titles together and carries its own
// defaults.
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSafra() { Reinicia(*this, {kNovaComum, kNovaSafra}); }
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSofisa() {
    // The chamber table follows the credit table because it disables what that one enabled. Codes
    // 45 and 47 are in no list but the last, so a PIX row passes through the common step and the
    // PIX table alone.
    Reinicia(*this, {kNovaComum, kNovaCreditoSofisa, kNovaCamaraSofisa, kNovaBoletoTributoSofisa, kNovaPixSofisa});
}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSicoob() {
    // Same order as Sofisa, without a PIX table: common values, credit defaults, chamber, then
    // boletos and tributes.
    Reinicia(*this, {kNovaComum, kNovaCreditoSicoob, kNovaCamaraSicoob, kNovaBoletoTributoSicoob});
}

// The Banrisul clearing chamber chosen by the user (the Safra one runs the same handling, on the
// Banrisul controls): PIX is its third choice and belongs to the PIX transfer alone. A chamber
// shown again from the row reports its item too; that is no choice of the user's.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(TObject* sender) {
    if (!MainTable || !MainTable->Active() || ActiveControl() != sender) return;
    // Looked up by name and not taken from the sender, so the index read below is that of the
    // Banrisul group even when the Safra group raised the click.
    auto* camara = Controle<TCustomRadioGroup>("rgpBanrisulCamaraCompensacao");
    const bool pix = camara->ItemIndex() == 2;
    // A disabled chamber means the screen rules have already decided from the code. For 45 they
    // enable the PIX editors themselves, and switching them here by the item could undo that.
    if (camara->Enabled()) {
        for (const char* nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            Controle<TControl>(nome)->SetEnabled(pix);
        HabilitaEdicaoControle(Controle<TControl>("edt_Banrisul_chave_pix"), pix);
    }
    const std::string codigo = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // For a code other than 45, choosing any chamber drops the key and its kind, not only choosing
    // PIX. It happens before the refusal below, which raises an exception, so the columns are
    // already blank when the message appears. A row that is only being viewed is not touched.
    if (!Contido(codigo, "45") && EmEdicao(*MainTable))
        for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) MainTable->FieldByName(c)->Clear();
    // Stays last because SoPix does not return. The item is refused for every code but 45, and the
    // user is told which payment form allows it.
    if (pix && !Contido(codigo, "45")) SoPix();
}

}  // namespace vorna
