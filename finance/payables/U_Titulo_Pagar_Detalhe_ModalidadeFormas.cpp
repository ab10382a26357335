// The Forma de Lançamento choices of the modality editor. Each bank tab's fixed list is a table of
// items in order: the text the combo stores, the code it writes into MODALIDADE_PAGAMENTO and the
// columns it writes or clears; a handler works from the chosen item's position only. The four
// banks whose lists come from the database write the chosen key and copy its text. Also the small
// rules of the Bradesco PagFor and HSBC tabs: their sub-pages by the row's code, the fields they
// check on leaving them, and their combos that take no keys.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

using modalidade::EmEdicao;
using modalidade::Op;
using modalidade::TRegra;
using modalidade::Vale;

namespace {

using TF = TF_Titulo_Pagar_Detalhe_Modalidade;

// Column groups a choice clears.
enum : unsigned {
    kInss = 1u << 0,           // the payment code of the payroll parameters
    kContribuinte = 1u << 1,   // the tribute payer's identification
    kAgencia = 1u << 2,        // the payee's branch
    kConta = 1u << 3,          // the payee's account
    kBanco = 1u << 4,          // the payee's bank
    kFavorecido = 1u << 5,     // the payee's name and kind
    kObservacao = 1u << 6,     // not a group: the choice lets the title's payment observation be sent
};
struct TGrupo {
    unsigned grupo;
    const char* colunas;
};
constexpr TGrupo kGrupos[] = {
    {kInss, "CODIGO_PARAMETRO_PAG_INSS|ID_PARAMETRO_PAGAMENTO_INSS"},
    {kContribuinte, "TIPO_CONTRIBUINTE|ID_CONTRIBUINTE"},
    {kAgencia, "CODIGO_AGENCIA_FORNECEDOR|DIGITO_AGENCIA_FORNECEDOR"},
    {kConta, "CONTA_CORRENTE_FORNECEDOR|DIGITO_CONTA_FORNECEDOR"},
    {kBanco, "CODIGO_BANCO_FORNECEDOR|BANCO_CREDITO"},
    {kFavorecido, "RAZAO_SOCIAL_FAVORECIDO|TIPO_PESSOA_FAVORECIDO"},
};

// A column a choice writes: a text, or cleared when `valor` is empty; `novo`: only while the row
// is inserted.
struct TEscrita {
    const char* coluna = nullptr;
    const char* valor = "";
    bool novo = false;
};

// The steps of an item that are not a column: the two PIX kinds and the Santander current
// account, which needs the payee's account at Santander.
enum class Passo : unsigned char { Nenhum, PixChave, PixQrCode, ContaSantander, FgtsReal };

struct TItemForma {
    const char* texto;
    const char* codigo;   // null: the item writes no code
    unsigned limpa = 0;
    TEscrita escritas[3] = {};
    Passo passo = Passo::Nenhum;
};

// What a list does after the chosen item.
enum class Fim : unsigned char { Nada, InssForaDarf, Observacao, SubPaginaPagFor, SubPaginaHSBC };

struct TListaForma {
    const char* combo;
    bool soLista;             // a drop-down list; else a drop-down that takes no keys
    int banco;                // the list acts only for this paying bank (0: any)
    unsigned limpa;           // cleared first
    TEscrita abertura[3];     // then written
    bool bancoSantander;      // then the supplier's usual payee bank for any item but the first
    std::span<const TItemForma> itens;
    unsigned semEscolha;      // cleared when no item is chosen
    const char* pixAba;       // the PIX sub-tab made active
    const char* pixServico;   // the PIX service type set to its "Fornecedores"
    Fim fim;
    bool roteia;              // the screen router runs last
};

constexpr TEscrita Novo(const char* coluna, const char* valor) { return {coluna, valor, true}; }
constexpr TEscrita Sempre(const char* coluna, const char* valor) { return {coluna, valor, false}; }

// clang-format off
constexpr TItemForma kItensBrasil[] = {
    {"Crédito em Conta Corrente", "01", kContribuinte, {Sempre("CODIGO_BANCO_FORNECEDOR", "1")}},
    {"Crédito Administrativo", "02", kConta | kContribuinte},
    {"DOC/TED - Documento de Crédito", "03", kContribuinte},
    {"Cartão Salário", "04", kContribuinte, {Sempre("FINALIDADE_DOC", "30")}},
    {"Crédito em Conta Poupança", "05"},
    {"OP à disposição", "10", kBanco | kAgencia | kConta},
    {"Liquidação de Títulos do próprio Banco", "30", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Pagamento de Títulos de outros Bancos", "31", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Tributo - DARF Normal", "16", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Tributo - DARF Simples", "18", 0,
     {Novo("FINALIDADE_DOC", "98"), Novo("CODIGO_RECEITA_TRIBUTO", "6106"), Novo("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
    {"Tributo - DARJ", "21", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Tributo - GARE-SP ICMS", "22", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Tributo - GARE-SP DR", "23", 0, {Novo("FINALIDADE_DOC", "98")}},
    {"Tributo - GARE-SP ITCMD", "24", 0, {Novo("FINALIDADE_DOC", "98")}},
};

// Positions 5 to 14 (the tributes and the authenticated payment) lose the payee's name and kind.
constexpr TItemForma kItensReal[] = {
    {"Crédito em Conta Corrente", "01", kContribuinte, {Sempre("CODIGO_BANCO_FORNECEDOR", "356")}},
    {"Cheque Pagamento / Administrativo", "02", kConta | kContribuinte},
    {"DOC / TED", "03", kContribuinte},
    {"Recibo (OP à Disposição)", "10", kConta | kContribuinte, {Sempre("CODIGO_BANCO_FORNECEDOR", "356")}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", 0, {}, Passo::FgtsReal},
    {"Tributo - DARF Normal", "16", kFavorecido, {Novo("FINALIDADE_DOC", "22")}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", kFavorecido, {Novo("FINALIDADE_DOC", "22")}},
    {"Tributo - DARF Simples", "18", kFavorecido,
     {Novo("FINALIDADE_DOC", "22"), Novo("CODIGO_RECEITA_TRIBUTO", "6106"), Novo("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
    {"Pagamento com Autenticação", "20", kFavorecido},
    {"Tributo - GARE SP ICMS", "22", kFavorecido, {Novo("FINALIDADE_DOC", "22")}},
    {"Tributo - GARE SP DR", "23", kFavorecido, {Novo("FINALIDADE_DOC", "22")}},
    {"Tributo - GARE SP ITCMD", "24", kFavorecido, {Novo("FINALIDADE_DOC", "22")}},
    {"Tributo - IPVA SP", "25", kFavorecido, {Novo("FINALIDADE_DOC", "22")}},
    {"Tributo - Licenciamento SP", "26", kFavorecido, {Sempre("FINALIDADE_DOC", "22")}},
    {"Tributo - DPVAT SP", "27", kFavorecido, {Sempre("FINALIDADE_DOC", "22"), Sempre("NUMERO_PARCELA_NOTIFICACAO", "5")}},
    {"Liquidação de Títulos do Próprio Banco", "30", 0, {Sempre("FINALIDADE_DOC", "98")}},
    {"Pagamento de Títulos de Outros Bancos", "31", kContribuinte, {Sempre("FINALIDADE_DOC", "98")}},
    {"TED - Outra Titularidade", "41", kContribuinte},
    {"TED - Mesma Titularidade", "43", kContribuinte},
};

constexpr TItemForma kItensItau[] = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kAgencia | kConta},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kAgencia | kConta},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45", 0, {}, Passo::PixChave},
    {"PIX QR-CODE", "47", 0, {}, Passo::PixQrCode},
};

constexpr TItemForma kItensSantander[] = {
    {"Crédito em Conta Corrente", "01", kObservacao, {Sempre("CODIGO_COMPENSACAO", "000")}, Passo::ContaSantander},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", kObservacao, {Sempre("CODIGO_COMPENSACAO", "700")}},
    {"Crédito em Conta Poupança", "05", kObservacao},
    {"Ordem de Pagamento/Recibo", "10", kAgencia | kConta | kObservacao},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Caixa \"Autenticação\"", "20", kObservacao},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
    {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
};

// In alphabetical order; most texts end in a tab, a few in a blank and a tab, as they are stored.
constexpr TItemForma kItensBradesco[] = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02", kAgencia | kConta},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47", 0, {}, Passo::PixQrCode},
    {"Pix Transferência", "45", 0, {}, Passo::PixChave},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

constexpr TItemForma kItensPagFor[] = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

constexpr TItemForma kItensHSBC[] = {
    {"Crédito Conta Corrente", "01", kInss, {Novo("TIPO_CONTA", "1")}},
    {"Crédito Administrativo", "02", kInss},
    {"DOC - Documento de Crédito", "03", kInss},
    {"Crédito em Conta Poupança", "05", kInss, {Sempre("TIPO_CONTA", "2")}},
    {"Emissão de Cheque Salário", "07", kInss},
    {"Arrecadação de Tributos Federais", "34", 0, {Sempre("FINALIDADE_DOC", "95")}},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", 0,
     {Sempre("TIPO_CONTA", "1"), Sempre("FINALIDADE_DOC", "1")}},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31", 0,
     {Sempre("TIPO_CONTA", "1"), Sempre("FINALIDADE_DOC", "1")}},
    {" ", nullptr},
};

constexpr TItemForma kItensUnibanco[] = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", kContribuinte, {Novo("FINALIDADE_DOC", "2")}},
    {"Crédito em Conta Corrente do Unibanco", "02", kContribuinte,
     {Novo("FINALIDADE_DOC", "2"), Novo("CODIGO_COMPENSACAO", "5"), Sempre("CODIGO_BANCO_FORNECEDOR", "409")}},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03", kContribuinte,
     {Sempre("FINALIDADE_DOC", ""), Sempre("CODIGO_BANCO_FORNECEDOR", "409")}},
    {"Ordem Pagamento/Cheque Administrativo", "04", kContribuinte,
     {Sempre("CODIGO_BANCO_FORNECEDOR", "409"), Novo("FINALIDADE_DOC", "7")}},
    {"Liquidação de Títulos do Próprio Banco", "30", kContribuinte},
    {"Pagamento de Títulos de Outros Bancos", "31", kContribuinte, {Sempre("FINALIDADE_DOC", "9")}},
    {"Tributo - DARF Simples", "05", 0,
     {Sempre("TIPO_CONTRIBUINTE", "1"), Sempre("FINALIDADE_DOC", "6"), Novo("CODIGO_RECEITA_TRIBUTO", "6106")}},
    {"Tributo - DARF Normal", "06", 0, {Sempre("TIPO_CONTRIBUINTE", "1"), Sempre("FINALIDADE_DOC", "6")}},
    {"Tributo - GPS (Guia da Previdência Social)", "07", 0, {Sempre("TIPO_CONTRIBUINTE", "1"), Sempre("FINALIDADE_DOC", "6")}},
};

// Only the cheque keeps its issuing branch.
constexpr TItemForma kItensCitibank[] = {
    {"DOC COMPE", "071", 0, {Sempre("CODIGO_FILIAL", "")}},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", 0, {Sempre("CODIGO_FILIAL", "")}},
    {"Cheque administrativo", "073"},
    {"Pagamento de título bancário (Ficha de Compensação)", "081", 0, {Sempre("CODIGO_FILIAL", "")}},
    {"TED (novo)", "083", 0, {Sempre("CODIGO_FILIAL", "")}},
};

constexpr TListaForma kListas[] = {
    {"dbFormaLancamento", true, 1, kInss, {Novo("TIPO_PESSOA_FAVORECIDO", "F"), Novo("FINALIDADE_DOC", "20")}, false,
     kItensBrasil, 0, "", "", Fim::Nada, false},
    {"dbFormaLancamentoReal", true, 0, kInss,
     {Novo("TIPO_PESSOA_FAVORECIDO", "F"), Novo("TIPO_CONTRIBUINTE", "2"), Novo("FINALIDADE_DOC", "20")}, false,
     kItensReal, kFavorecido, "", "", Fim::Nada, true},
    {"dbFormaLancamentoItau", true, 0, 0,
     {Novo("TIPO_PESSOA_FAVORECIDO", "F"), Novo("TIPO_CONTRIBUINTE", "2"), Novo("FINALIDADE_DOC", "20")}, false,
     kItensItau, 0, "tbPIX", "cxDBRG_itau_pix", Fim::InssForaDarf, true},
    {"dbFormaLancamentoSantander", true, 0, kInss, {Novo("FINALIDADE_DOC", "20")}, true,
     kItensSantander, 0, "", "", Fim::Observacao, true},
    {"DBCBFormaLancamentoBradesco", true, 0, 0,
     {Novo("TIPO_PESSOA_FAVORECIDO", "F"), Novo("TIPO_CONTRIBUINTE", "2"), Novo("FINALIDADE_DOC", "01")}, false,
     kItensBradesco, 0, "TabPix", "", Fim::InssForaDarf, true},
    {"DBComboBox1", false, 0, 0, {}, false, kItensPagFor, 0, "", "", Fim::SubPaginaPagFor, false},
    {"DBComboBox2", false, 0, 0, {}, false, kItensHSBC, 0, "", "", Fim::SubPaginaHSBC, false},
    {"dbFormaLancamentoUnb", true, 0, kInss, {Novo("TIPO_PESSOA_FAVORECIDO", "F"), Novo("CODIGO_COMPENSACAO", "5")},
     false, kItensUnibanco, 0, "", "", Fim::Nada, true},
    {"dbFormaLancamentoCtb", true, 0, kInss,
     {Sempre("FINALIDADE_DOC", ""), Sempre("CODIGO_COMPENSACAO", ""), Novo("TIPO_PESSOA_FAVORECIDO", "F")}, false,
     kItensCitibank, 0, "", "", Fim::Nada, true},
};
// clang-format on

// The combos of the four banks whose lists come from the database, and the lists they show: the
// Forma de Lançamento, then the service type, its complement and the TED purpose.
struct TListaBanco {
    const char* combo;
    const char* consulta;
    const char* chave;
    const char* texto;
};
constexpr TListaBanco kListasBanco[] = {
    {"DBLkC_ModalidadeSicoob", "Q_ModalidadePagFor", "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE"},
    {"cmbSofisaModalidade", "Q_ModalidadePagFor", "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE"},
    {"cmbBanrisulModalidade", "Q_ModalidadePagFor", "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE"},
    {"cmbSafraModalidade", "Q_ModalidadePagFor", "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE"},
    {"DBLkC_TipoServicoSicoob", "Q_FinalidadeDocPagto", "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC"},
    {"cmbSofisaTipoServico", "Q_FinalidadeDocPagto", "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC"},
    {"cmbBanrisulTipoServico", "Q_FinalidadeDocPagto", "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC"},
    {"cmbSafraTipoServico", "Q_FinalidadeDocPagto", "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC"},
    {"DBLkC_ComplementoServicoSicoob", "Q_CompTipoServicoPagto", "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO"},
    {"cmbSofisaComplementoServico", "Q_CompTipoServicoPagto", "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO"},
    {"cmbBanrisulComplementoServico", "Q_CompTipoServicoPagto", "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO"},
    {"cmbSafraComplementoServico", "Q_CompTipoServicoPagto", "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO"},
    {"DBLkC_FinalidadeTedSicoob", "Q_FinalidadeTedPagto", "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED"},
    {"cmbSofisaFinalidadeTed", "Q_FinalidadeTedPagto", "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED"},
    {"cmbBanrisulFinalidadeTed", "Q_FinalidadeTedPagto", "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED"},
    {"cmbSafraFinalidadeTed", "Q_FinalidadeTedPagto", "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED"},
};
constexpr int kCombosModalidade = 4;   // the first four rows choose the Forma de Lançamento

// ------------------------------------------------------------------ sub-pages of PagFor and HSBC

void CliqueTitularidade(TF& e) { e.rgTipoDocTedPagForClick(e.Controle<TControl>("rgTipoDocTedPagFor")); }

// A HSBC boleto of another bank is no HSBC payee's.
void SemBancoHSBC(TF& e) {
    TField& banco = *e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (!modalidade::Vazio(banco) && banco.AsFloat() == 399) banco.Clear();
}

constexpr Vale Q = Vale::Quando;

// The PagFor sub-page of a code, when the row is shown and when the code is chosen.
constexpr TRegra kSubPaginasPagFor[] = {
    {Q, "01|02|03|05|07|08|31", false, {{Op::Mostra, "PageControl2"}}},
    {Q, "01", false,
     {{Op::Aba, "TabSheet_cc"},
      {Op::Rotulo, "TabSheet_cc", "Crédito em Conta Corrente"},
      {Op::Esvazia, "INSTRUCAO"},
      {Op::Mostra, "pnlTipoDocumentoPagFor"},
      {Op::Editavel, "DBEdit1"},
      {Op::Esconde, "pnlHoraConsultaSaldo"},
      {Op::EscreveNovo, "TIPO_DOCUMENTO", "05"}}},
    {Q, "02", false, {{Op::Aba, "TabSheet_ChequeOp"}, {Op::SoLeitura, "DBEdit1"}}},
    {Q, "03|07|08", false,
     {{Op::Aba, "TabSheet_doc"},
      {Op::Habilita, "rgTipoDocTedPagFor|rgFinalidadeDocPagFor|rgFinalidadeMesmaTitularidadePagFor"},
      {Op::Passo, "", "", CliqueTitularidade}}},
    {Q, "03", false,
     {{Op::Rotulo, "TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
      {Op::Editavel, "DBEdit1"},
      {Op::Esconde, "pnlHoraConsultaSaldoDoc"}}},
    {Q, "05", false,
     {{Op::Aba, "TabSheet_cc"},
      {Op::Rotulo, "TabSheet_cc", "Crédito em Conta Corrente Real Time"},
      {Op::Esconde, "pnlTipoDocumentoPagFor"},
      {Op::Editavel, "DBEdit1"},
      {Op::Mostra, "pnlHoraConsultaSaldo"}}},
    {Q, "07", false, {{Op::Rotulo, "TabSheet_doc", "TED CIP"}, {Op::SoLeitura, "DBEdit1"}, {Op::Mostra, "pnlHoraConsultaSaldoDoc"}}},
    {Q, "08", false, {{Op::Rotulo, "TabSheet_doc", "TED STR"}, {Op::Editavel, "DBEdit1"}, {Op::Mostra, "pnlHoraConsultaSaldoDoc"}}},
    {Q, "31", false, {{Op::Aba, "TabSheet_terceiro"}, {Op::SaidaBanco, "edBanco"}, {Op::SoLeitura, "DBEdit1"}}},
};
// What only the choice does: a TED CIP of a new row is to another holder, and the DDA page.
constexpr TRegra kEscolhaPagFor[] = {
    {Q, "07", false, {{Op::EscreveNovo, "CAMPO_LIVRE", "C"}}},
    {Q, "30", false,
     {{Op::Mostra, "PageControl2"},
      {Op::Aba, "TabDDA"},
      {Op::Rotulo, "TabDDA", "Rastreamento de Titulos (DDA)"},
      {Op::MostraComBanco, "Panel14"}}},
};
constexpr const char* kPaginasPagFor = "TabSheet_cc|TabSheet_doc|TabSheet_terceiro|TabSheet_ChequeOp";
constexpr const char* kPaginasPagForDDA = "TabSheet_cc|TabSheet_doc|TabSheet_terceiro|TabSheet_ChequeOp|TabDDA";

constexpr const char* kCodigoPagamentoHSBC = "lblCodigoPagamentoINSSHSBC|DBEdit11|DBText4|SpeedButton9";
constexpr TRegra kSubPaginasHSBC[] = {
    {Q, "01|02|03|05|07|34|30|31", false, {{Op::Mostra, "PageControl3"}}},
    {Q, "01|02|03|05|07|34", false, {{Op::Aba, "TabSheet1"}}},
    {Q, "30|31", false, {{Op::Aba, "TabSheet2"}}},
    {Q, "01", false, {{Op::Rotulo, "TabSheet1", "Crédito em Conta Corrente"}}},
    {Q, "02", false, {{Op::Rotulo, "TabSheet1", "Crédito Administrativo"}}},
    {Q, "03", false, {{Op::Rotulo, "TabSheet1", "DOC - Documento de Ordem de Crédito"}}},
    {Q, "05", false, {{Op::Rotulo, "TabSheet1", "Crédito em Conta Poupança"}}},
    {Q, "07", false, {{Op::Rotulo, "TabSheet1", "Emissão de Cheque Salário"}}},
    {Q, "34", false, {{Op::Rotulo, "TabSheet1", "Arrecadação de Tributos Federeais"}}},
    {Q, "30", false, {{Op::Rotulo, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC"}}},
    {Q, "01|02|03|05|07", false, {{Op::Editavel, "rgFinalidadeHSBC"}, {Op::Esconde, kCodigoPagamentoHSBC}}},
    {Q, "34", false, {{Op::SoLeitura, "rgFinalidadeHSBC"}, {Op::Mostra, kCodigoPagamentoHSBC}}},
    {Q, "01|02|03", false, {{Op::Editavel, "DBEdit7|DBEdit9"}}},
    {Q, "05|07|34", false, {{Op::SoLeitura, "DBEdit7|DBEdit9"}}},
    {Q, "01|03|05", false, {{Op::Editavel, "DBEdit8|DBEdit10|DBEdit3"}}},
    {Q, "02|07|34", false, {{Op::SoLeitura, "DBEdit8|DBEdit10"}}},
};
// What only the showing does, and what only the choice does: the payee bank, HSBC's own by default.
constexpr TRegra kMostraHSBC[] = {
    {Q, "02", false, {{Op::Editavel, "DBEdit3"}}},
    {Q, "31", false, {{Op::Rotulo, "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos"}}},
    {Q, "30|31", false, {{Op::SaidaBanco, "DBEdit13"}}},
};
constexpr TRegra kEscolhaHSBC[] = {
    {Q, "31", false, {{Op::Rotulo, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"}}},
    {Q, "01|02|05|07|34", false, {{Op::BancoPadrao, "DBEdit6", "399"}}},
    {Q, "30", false, {{Op::BancoPadrao, "DBEdit13", "399"}}},
    {Q, "31", false, {{Op::Passo, "", "", SemBancoHSBC}}},
};

// ------------------------------------------------------------------ the choice

const TListaForma* ListaDoCombo(const std::string& nome) {
    for (const TListaForma& l : kListas)
        if (nome == l.combo) return &l;
    return nullptr;
}

void Limpa(TDataSet& linha, unsigned grupos) {
    for (const TGrupo& g : kGrupos)
        if (grupos & g.grupo) modalidade::EsvaziaColunas(linha, g.colunas);
}

void Escreve(TDataSet& linha, std::span<const TEscrita> escritas) {
    const bool novo = linha.State() == TDataSetState::dsInsert;
    for (const TEscrita& w : escritas) {
        if (!w.coluna || (w.novo && !novo)) continue;
        TField& f = *linha.FieldByName(w.coluna);
        if (*w.valor) f.SetAsString(w.valor);
        else f.Clear();
    }
}

// The payee's usual bank undoes the Santander bank that the current account forces.
void BancoFornecedorSantander(TDataSet& linha) {
    if (linha.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger() != 33) return;
    const std::optional<double> banco = TF::BuscaBancoFornecedorPadrao(
        linha.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString(), linha.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString());
    if (!banco) return;
    linha.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(*banco);
    linha.FieldByName("BANCO_CREDITO")
        ->SetAsString(RetornaValorCampo("VORNA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", Variant(*banco)).AsString());
}

// A credit in a Santander current account needs the payee's account at Santander.
void ContaSantander(TDataSet& linha) {
    TField& banco = *linha.FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (!modalidade::Vazio(banco) && banco.AsFloat() == 33) return;
    MessageDlgCaption(".:: Somente Transferência Bancária ::.",
                      "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar "
                      "o pagamento!!",
                      mtInformation, {mbOK});
    banco.SetAsFloat(33);
}

// PIX by key pays no account and no QR code; by QR code no account and no key. Both go to the
// tab's PIX page, whose service type is the suppliers'.
void Pix(TF& e, const TListaForma& l, bool chave) {
    TDataSet& linha = *e.MainTable;
    if (chave) modalidade::ChaveDoFornecedor(linha);
    auto* aba = e.Controle<TTabSheet>(l.pixAba);
    aba->PageControl()->SetActivePage(aba);
    modalidade::EsvaziaColunas(linha, "CODIGO_BANCO_FORNECEDOR|BANCO_CREDITO|CODIGO_AGENCIA_FORNECEDOR|"
                                      "DIGITO_AGENCIA_FORNECEDOR|CONTA_CORRENTE_FORNECEDOR|DIGITO_CONTA_FORNECEDOR");
    modalidade::EsvaziaColunas(linha, chave ? "PIX_QRCODE" : "TIPO_CHAVE|CHAVE_PIX");
    if (*l.pixServico) modalidade::EscolheItem(e, l.pixServico, 2);
}

void Passa(TF& e, const TListaForma& l, Passo passo) {
    TDataSet& linha = *e.MainTable;
    switch (passo) {
        case Passo::Nenhum: return;
        case Passo::PixChave: Pix(e, l, true); return;
        case Passo::PixQrCode: Pix(e, l, false); return;
        case Passo::ContaSantander: ContaSantander(linha); return;
        case Passo::FgtsReal:
            // Utility bills pay tributes, unless the FGTS is not paid with them.
            if (linha.State() == TDataSetState::dsInsert)
                linha.FieldByName("FINALIDADE_DOC")
                    ->SetAsString(linha.FieldByName("PAGAMENTO_FGTS")->AsInteger() == 0 ? "98" : "22");
            return;
    }
}

// The title's electronic-payment observation goes only with the kinds that send it.
void Observacao(const TItemForma* item) {
    if (item && (item->limpa & kObservacao)) return;
    TField* observacao = modalidade::CampoTitulo("OBSERVACAO_PAGFOR");
    if (!observacao || modalidade::Vazio(*observacao)) return;
    MessageDlg("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
               "envio.\r\nPor Favor verificar.",
               mtWarning, {mbOK});
}

void Escolhe(TF& e, const TListaForma& l) {
    if (!e.MainTable || !e.MainTable->Active() || !EmEdicao(*e.MainTable)) return;
    TDataSet& linha = *e.MainTable;
    if (l.banco && linha.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger() != l.banco) return;
    const int posicao = e.Controle<TCustomComboBox>(l.combo)->ItemIndex();
    const TItemForma* item = posicao >= 0 && posicao < static_cast<int>(l.itens.size()) ? &l.itens[posicao] : nullptr;
    Limpa(linha, l.limpa);
    if (l.bancoSantander && posicao != 0) BancoFornecedorSantander(linha);
    Escreve(linha, l.abertura);
    if (item && item->codigo) {
        linha.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(item->codigo);
        Limpa(linha, item->limpa);
        Escreve(linha, item->escritas);
        Passa(e, l, item->passo);
    } else if (!item) {
        Limpa(linha, l.semEscolha);
    }
    switch (l.fim) {
        case Fim::Nada: break;
        case Fim::InssForaDarf:
            if (linha.FieldByName("MODALIDADE_PAGAMENTO")->AsString() != "16") Limpa(linha, kInss);
            break;
        case Fim::Observacao: Observacao(item); break;
        case Fim::SubPaginaPagFor:
        case Fim::SubPaginaHSBC:
            // A choice that writes no code leaves the tab as it is.
            if (item && item->codigo) {
                if (l.fim == Fim::SubPaginaPagFor) e.MostraSubPaginasPagFor(true);
                else e.MostraSubPaginasHSBC(true);
            }
            break;
    }
    if (l.roteia) e.ConfiguraTelaModalidade();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaFormas() {
    for (const TListaForma& l : kListas) {
        auto* combo = Controle<TDBComboBox>(l.combo);
        combo->Items.Clear();
        for (const TItemForma& item : l.itens) combo->Items.Add(item.texto);
        combo->Style = l.soLista ? TComboBoxStyle::csDropDownList : TComboBoxStyle::csDropDown;
        combo->OnChange = [this](TObject* s) { FormaLancamentoChange(s); };
        if (l.soLista) continue;
        // Chosen with the mouse only.
        combo->OnKeyDown = [](TObject*, unsigned short& key, TShiftState) { key = 0; };
        combo->OnKeyPress = [](TObject*, char& key) { key = 0; };
    }
    for (const TListaBanco& l : kListasBanco) {
        auto* combo = Controle<TDBLookupComboBox>(l.combo);
        const std::string fonte = std::string("DS_") + (l.consulta + 2);   // DS_ for the query's Q_
        auto* ds = Controle<TDataSource>(fonte);
        if (!ds) {
            ds = CreateComponent<TDataSource>(this, fonte);
            ds->SetDataSet(Controle<TQuery>(l.consulta));
        }
        combo->SetListSource(ds);
        combo->SetKeyField(l.chave);
        combo->SetListField(l.texto);
    }
    for (int i = 0; i < kCombosModalidade; ++i)
        Controle<TControl>(kListasBanco[i].combo)->OnChange = [this](TObject* s) { ModalidadeBancoChange(s); };

    for (const char* nome : {"DBEdit32", "edtSofisaFavorecido", "edtBanrisulFavorecido", "edtSafraFavorecido"})
        Controle<TControl>(nome)->OnExit = [this](TObject* s) { DBEdit32Exit(s); };
    Controle<TControl>("DBEdit4")->OnExit = [this](TObject* s) { DBEdit4Exit(s); };
    Controle<TControl>("DBEdit5")->OnExit = [this](TObject* s) { DBEdit5Exit(s); };
    Controle<TControl>("edtHoraConsultaSaldoDoc")->OnExit = [this](TObject* s) { HoraConsultaSaldoDocExit(s); };
    Controle<TControl>("rgTipoDocTedPagFor")->OnExit = [this](TObject* s) { rgTipoDocTedPagForExit(s); };
    Controle<TControl>("rgFinalidadeDocPagFor")->OnExit = [this](TObject* s) { rgFinalidadeDocPagForExit(s); };
    Controle<TControl>("cxDBRadioGroup10")->OnExit = [this](TObject* s) { cxDBRadioGroup10Exit(s); };
    Controle<TControl>("rgTipoContaHSBC")->OnExit = [this](TObject* s) { rgTipoContaHSBCExit(s); };
    for (const char* nome : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        Controle<TControl>(nome)->OnClick = [this](TObject* s) { rgpBanrisulCamaraCompensacaoClick(s); };
}

// Banco do Brasil's choice is also derived when a row is shown, before the router runs there: its
// list does not run the router itself, its combo's change does.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    const TListaForma* l = c ? ListaDoCombo(c->Name()) : nullptr;
    if (!l) return;
    Escolhe(*this, *l);
    if (l == &kListas[0]) ConfiguraTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaFormaLancamentoBB() { Escolhe(*this, kListas[0]); }

// The look-up writes the chosen key itself; the row keeps its text. The look-up also reports the
// row's key shown again, which is no choice of the user's.
void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeBancoChange(TObject* sender) {
    auto* combo = dynamic_cast<TControl*>(sender);
    if (!combo || ActiveControl() != combo || !MainTable || !MainTable->Active()) return;
    if (EmEdicao(*MainTable)) MainTable->FieldByName("DESCRICAO_MODALIDADE")->SetAsString(combo->Text());
    ConfiguraTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraSubPaginasPagFor(bool escolha) {
    modalidade::AplicaRegras(*this, {kSubPaginasPagFor, escolha ? kPaginasPagForDDA : kPaginasPagFor, ""});
    if (escolha) modalidade::AplicaRegras(*this, {kEscolhaPagFor, kPaginasPagForDDA, ""});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraSubPaginasHSBC(bool escolha) {
    modalidade::AplicaRegras(*this, {kSubPaginasHSBC, "TabSheet1|TabSheet2", ""});
    modalidade::AplicaRegras(*this, {escolha ? std::span<const TRegra>(kEscolhaHSBC) : std::span<const TRegra>(kMostraHSBC),
                                     "TabSheet1|TabSheet2", ""});
}

// ------------------------------------------------------------------ fields left

// A payee typed by name is a person, whatever kind it had.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit32Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    if (!modalidade::Vazio(*MainTable->FieldByName("RAZAO_SOCIAL_FAVORECIDO")))
        MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("F");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit4Exit(TObject* sender) { DBEdit32Exit(sender); }

// A HSBC payee's document without a service type pays a supplier.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    TField& finalidade = *MainTable->FieldByName("FINALIDADE_DOC");
    if (finalidade.IsNull()) finalidade.SetAsString("20");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoContaHSBCExit(TObject* sender) { DBEdit5Exit(sender); }

// The DOC page asks, in its order, the titularity, the purpose of that titularity and the account
// kind; leaving one without its value gives the usual one and goes on to the next.
void TF_Titulo_Pagar_Detalhe_Modalidade::HoraConsultaSaldoDocExit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    TField& tipo = *MainTable->FieldByName("CAMPO_LIVRE");
    if (tipo.AsString() != "C" && tipo.AsString() != "D") tipo.SetAsString("C");
    auto* titularidade = Controle<TControl>("rgTipoDocTedPagFor");
    if (titularidade->CanFocus()) titularidade->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoDocTedPagForExit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    TField& finalidade = *MainTable->FieldByName("FINALIDADE_DOC");
    if (!modalidade::Vazio(finalidade)) return;
    finalidade.SetAsString("1");
    auto* primeira = Controle<TControl>("rgFinalidadeDocPagFor");
    auto* proxima = primeira->Visible() ? primeira : Controle<TControl>("rgFinalidadeMesmaTitularidadePagFor");
    if (proxima->CanFocus()) proxima->SetFocus();
}

// The credit page's account kinds ("1", "2") are no DOC account kinds.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgFinalidadeDocPagForExit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    TField& conta = *MainTable->FieldByName("TIPO_CONTA");
    const std::string tipo = conta.AsString();
    if (!modalidade::Vazio(conta) && tipo != "1" && tipo != "2") return;
    conta.SetAsString("01");
    auto* proxima = Controle<TControl>("rgTipoContaDocPagFor");
    if (proxima->CanFocus()) proxima->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit(TObject*) {
    auto* documento = Controle<TControl>("cxDBRadioGroup18");
    if (!MainTable || !EmEdicao(*MainTable) || !documento->Visible()) return;
    TField& tipo = *MainTable->FieldByName("TIPO_DOCUMENTO");
    if (modalidade::Vazio(tipo)) tipo.SetAsString("01");
    if (documento->CanFocus()) documento->SetFocus();
}

}  // namespace vorna
