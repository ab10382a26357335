// The modality editor's screen as data: every control with its class, parent, bound column,
// caption, radio items with their stored values, maximum length and read-only state. A few rows
// stand for a small group of controls named after them (a captioned field panel; a tribute payer's
// panel), spelt out once into the screen's controls; the editor creates them in that order (a
// parent always comes before its children) and the pieces that configure a bank's pages find them
// by name.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCGrids.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

namespace {

// The table's classes are the screen's, and two more that stand for a small group of controls.
enum class K : unsigned char {
    // K copies TClasse's numbering so that Linha can turn a row's class into a TClasse with a
    // plain cast. The first name takes Aba's value and the rest count up by one, so the names from
    // Aba to Luz must stand here in the same order as in TClasse. A new ordinary class goes in at
    // the same place in both enums. The group kinds follow Luz and have no TClasse counterpart.
    Aba = static_cast<unsigned char>(modalidade::TClasse::Aba),
    Paginas, Painel, Rotulo, Botao, Edit, DBEdit, DBText, DBMemo, DBRadio, Radio, DBCheck, DBCombo,
    DBLookup, DBHora, DBData, Grade, GradeTexto, GradeEdit, Luz,
    // A captioned field panel "pnlX": the panel, its label "lblX" (the caption) and its edit "edtX"
    // (the column, the length).
    Campo,
    // A tribute payer's panel "pnlDadosX": the payer kind "rgTipoContribuinteX" (the items),
    // identification "edtIdContribuinteX" and name "edtNomeContribuinteX" and, when the row binds
    // CODIGO_RECEITA_TRIBUTO, the revenue code "edtCodigoReceitaX", each with its label.
    Contribuinte,
};
// Checks at compile time that counting up from Aba reaches the same number for Luz in both enums.
// Adding or removing a name on one side alone moves Luz and stops the build. Two names swapped
// between the ends leave Luz where it was, so the order in between has to be kept by hand.
static_assert(static_cast<unsigned char>(K::Luz) == static_cast<unsigned char>(modalidade::TClasse::Luz));

// A row is an aggregate filled by position, so the order of these members is the table's format: a
// member put in the middle would shift the values of the rows below. Trailing members may be left
// out and take the defaults, as in the row of pnlRenavamItau, which stops after its caption and so
// has no items, no length limit and stays editable. The texts must not be null, since Linha reads
// the caption's first character.
struct TLinhaTela {
    // The component name, by which CriaTela later finds a parent and the other pieces find the
    // control. It has to be unique over the expanded list, which includes names derived from other
    // rows: the Campo row pnlParcelaTributoBB already produces lblParcelaTributoBB and
    // edtParcelaTributoBB, so no row of its own may use those two.
    const char* nome;
    // Decides which of the other members are read. Edit, Paginas and Luz use just the name and the
    // parent, Grade takes its source from the code and not from the row, and the two group kinds
    // are replaced by several controls before anything is created.
    K classe;
    // Has to name a control that comes earlier in the expanded list, because CriaTela looks it up
    // among the components made so far. The panel of a group row will do as well:
    // dbeReferenciaTributoBB sits in pnlDadosTributoBB, which a Contribuinte row creates. The
    // parent of an Aba row must be a Paginas row, as Cria casts it to a page control.
    const char* pai;            // "" is the form
    // A column of the modality row or, for GradeTexto and GradeEdit, of the grid's own data set.
    // With an empty text the control gets no data source at all. On a Contribuinte row this binds
    // nothing on the panel itself; it is a switch that decides whether the revenue code box is
    // added.
    const char* campo;          // bound column, "" none
    // Tabs, panels, labels, buttons, radio groups and check boxes carry the text themselves. For a
    // bound edit, memo, combo, lookup, date or time box Linha makes a separate label from it, and
    // an empty text makes no label, which suits edits whose label is a row of its own, such as
    // lblExercicioBB. A Contribuinte row's caption is not read.
    const char* caption = "";   // caption, or the hint of a button; an edit's: its label's
    // Split by Partes at each bar, and read for the two radio classes and for the payer kind of a
    // Contribuinte row. An empty text leaves the group without items, as on rgTipoServicoDupBB.
    const char* itens = "";     // radio items "a|b|c"
    // Pairs with the items by position, so both lists need the same number of parts. With the
    // items "Conta Corrente|Poupança" and the values "CC|PP", choosing the second item stores
    // "PP". Inserting an item without its value would shift the stored code of the items after it.
    const char* valores = "";   // stored values "1|2|3"
    // Applied by Liga when above zero, on classes that have a MaxLength; a Campo row hands it to
    // its edit. The year fields use 4, the state 2 and the typed-line blocks 12 each, so the four
    // blocks together take 48 characters.
    int tamanho = 0;            // maximum length, 0 the column's
    // Among the rows below, dbeObservacaoSantander alone sets it. Liga turns it into the control's
    // read-only state after creation, while the bound column itself stays writable by code.
    bool leitura = false;       // designed read-only
    // Read on ordinary rows; the group kinds do not pass it on. PoeContaDoFavorecido runs after
    // creation and sets its own widths, so a width given to a payee's bank, branch or account box
    // on a page it lays out would be overwritten.
    int largura = 0;            // width, 0 the view's
};

// The order of the two items carries meaning. The router's TipoLayoutTributoClick reads index 0 as
// mode "B", the bar code, and any other index as "L", the typed line, while TipoLayoutClick copies
// the chosen item's text into the page's label. Swapping the items would turn the tribute pages'
// modes around without any error.
constexpr const char* kLayout = "Código de Barra|Linha Digitável";
// The PIX key kinds of the pages that offer four of them, bound to TIPO_CHAVE. They pair with
// kValChaves4 below, so "CPF/CNPJ", the third, is stored as "03".
constexpr const char* kChaves4 = "Telefone|E-mail|CPF/CNPJ|Chave Aleatória";
// The same four kinds in the same order with bank details added at the end, used by
// ckb_Banrisul_tipo_chave_pix. Keeping the first four equal to kChaves4 means a stored "01" to
// "04" reads the same on every page that shows TIPO_CHAVE.
constexpr const char* kChaves5 = "Telefone|E-mail|CPF/CNPJ|Chave Aleatória|Dados Bancários";
constexpr const char* kValChaves4 = "01|02|03|04";
// The fifth value belongs to "Dados Bancários". A row that holds "05" has no matching item on the
// pages built with the four-kind list.
constexpr const char* kValChaves5 = "01|02|03|04|05";
// The person kinds shared by the payee, payer and drawer groups.
constexpr const char* kPessoa = "Física|Jurídica";
// These letters are also written by code, not just by the radio groups: for a title with a
// separate payee, CompletaFavorecido sets "F" when the payee's document has 11 digits and "J" when
// it has 14. Changing a letter here would leave those rows without a selected item.
constexpr const char* kValPessoa = "F|J";
// The service types of the Itaú and Bradesco CNAB 240 pages, their PIX pages' and Sofisa's.
constexpr const char* kServicosItau = "Dividendos|15|Fornecedores|Tributos|Salários|40|50|60|80|90|Diversos";
// Eleven values for the eleven items above, paired by position. Some items show a name and others
// the bare code: the first, "Dividendos", stores "10", the second shows and stores "15", and the
// last, "Diversos", stores "98". Both the account page and the PIX page of this bank use the pair,
// writing FINALIDADE_DOC.
constexpr const char* kValServicosItau = "10|15|20|22|30|40|50|60|80|90|98";
// Passed twice on its rows, once as items and once as values, so what is shown is what is stored.
// The list skips from 13 to 16; a row that holds "14" or "15" would match no item.
constexpr const char* kServicosBradesco = "01|02|03|04|05|06|07|08|09|10|11|12|13|16|17|18|19";
// HSBC's service types: the codes its file writes.
constexpr const char* kServicosHSBC = "Pagamento a Fornecedores|Pagamento de Salários|Arrecadação de Tributos Federais|Pagamentos Diversos";
// Four codes for the four names above, by position: "Pagamento de Salários", the second, is stored
// as "30". The codes are not a running count, so an item cannot be added without choosing its code
// here.
constexpr const char* kValServicosHSBC = "20|30|95|98";
// PagFor's account kinds and document kinds.
constexpr const char* kContas = "1 - Conta Corrente|2 - Poupança";
// The stored value is the bare digit, without the text that follows it in the caption: "2 -
// Poupança" is kept as "2". Other pages bind TIPO_CONTA with other codes, such as "CC|PP" or
// "01|02|03", so a stored kind is to be read together with its bank.
constexpr const char* kValContas = "1|2";
// The number at the start of each caption is part of the text shown and is repeated in the value
// list below. Both have to be changed together, or the screen would show one code and store
// another.
constexpr const char* kDocumentosPagFor = "01 - Nota Fiscal / Fatura|02 - Fatura|03 - Nota Fiscal|04 - Duplicata|05 - Outros";
// Stored with the leading zero, so "04 - Duplicata" becomes the text "04" and not 4.
// TIPO_DOCUMENTO holds other codes on other pages, for example "DUP" on rgSafraTipoDocumento.
constexpr const char* kValDocumentosPagFor = "01|02|03|04|05";
// The tribute payer's kinds, stored as the FEBRABAN codes; Unibanco's screen stores CNPJ as 1 and
// CPF as 2 (its file swaps them back).
constexpr const char* kContribuinte = "CPF|CNPJ|NIT / PIS / PASEP|CEI|NB|Nº do Título|DEBCAD|REFERÊNCIA";
// Differs from kContribuinte in its first two items alone, and both lists share kValContribuinte.
// The same stored "1" therefore reads as CPF on the other pages and as CNPJ on this one, so code
// that tests TIPO_CONTRIBUINTE has to know which bank the row belongs to.
constexpr const char* kContribuinteUnb = "CNPJ|CPF|NIT / PIS / PASEP|CEI|NB|Nº do Título|DEBCAD|REFERÊNCIA";
// There is no "5", so position and code part ways after the fourth item: CEI is fourth and stores
// "4", NB is fifth and stores "6", and REFERÊNCIA is eighth and stores "9". The code must be taken
// from this list and not computed from the item's index.
constexpr const char* kValContribuinte = "1|2|3|4|6|7|8|9";
// The tribute pages' field captions.
constexpr const char* kCapParcela = "Número da Parcela / Notificação";
// Heads the boxes bound to VALOR_RECEITA_BRUTA_ACUMULADA, so a change of wording here reaches the
// tribute pages of several banks at once.
constexpr const char* kCapReceita = "Valor Receita Bruta Acumulada";
constexpr const char* kCapOutras = "Valor Outras Entidades";
// One column, INSCRICAO_ESTADUAL, serves the three uses the caption names. The pages have a single
// box for it, so code reading the column must know from the tribute which of the three it holds.
constexpr const char* kCapIe = "Inscrição Estadual / Cód. Município / N° Declaração";
// Like the caption above, this one covers two uses of a single column, CODIGO_DIVIDA_ATIVA.
constexpr const char* kCapDivida = "Código Dívida Ativa / N° Etiqueta";
// Used on radio groups and on plain edit panels alike, all bound to FINALIDADE_DOC. The column's
// codes depend on the bank and the page: rgTipoServicoUnb stores "1" to "8", rgTipoServicoDupItau
// stores "20", "98" or "22".
constexpr const char* kCapServico = "Tipo do Serviço / Tipo do Pagamento";
constexpr const char* kCapIdFgts = "Identificação do FGTS";
// The seal's check digit is not part of this box: it has a column and an edit of its own,
// captioned "Dígito", next to it in the same FGTS panel.
constexpr const char* kCapLacre = "Lacre Conectividade Social";
// Used where the reference number has a Campo panel of its own, so that it can be shown or hidden
// with its label in one step. Other pages place the box under the caption "Número Referência"
// instead.
constexpr const char* kCapReferencia = "Nº Referência (Tributo)";
// A payee's name is read whole.
constexpr int kLarguraNome = 320;

// clang-format off
constexpr TLinhaTela kTela[] = {
    // Header: the paying bank.
    {"Panel1", K::Painel, "", "", "", "", ""},
    {"Label1", K::Rotulo, "Panel1", "", "Banco", "", ""},
    {"DBEdit2", K::DBEdit, "Panel1", "CODIGO_BANCO_MODALIDADE", "", "", ""},
    {"SpeedButton6", K::Botao, "Panel1", "", "", "", ""},
    {"SpeedButton7", K::Botao, "Panel1", "", "Cadastrar Bancos", "", ""},
    {"DBT_BancoModalidade", K::DBText, "Panel1", "BANCO_MODALIDADE", "", "", ""},
    {"PageControl1", K::Paginas, "", "", "", "", ""},

    // Banco do Brasil.
    {"TabBrasil", K::Aba, "PageControl1", "", "Banco do Brasil", "", ""},
    {"dbFormaLancamento", K::DBCombo, "TabBrasil", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"pnlFavorecidoBB", K::Painel, "TabBrasil", "", "Favorecido", "", ""},
    {"dbeFavorecidoBB", K::DBEdit, "pnlFavorecidoBB", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"pnlDadosFavorecidoBB", K::Painel, "TabBrasil", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaBB", K::DBRadio, "pnlDadosFavorecidoBB", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoBB", K::DBEdit, "pnlDadosFavorecidoBB", "CNPJ_CPF_FAVORECIDO", "", "", ""},
    {"pgFormaLancBB", K::Paginas, "TabBrasil", "", "", "", ""},
    {"TabCreditoCCBB", K::Aba, "pgFormaLancBB", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoForn", K::DBEdit, "TabCreditoCCBB", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoBB1", K::Botao, "TabCreditoCCBB", "", "", "", ""},
    {"cadBanco", K::Botao, "TabCreditoCCBB", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornBB", K::DBEdit, "TabCreditoCCBB", "CODIGO_AGENCIA_FORNECEDOR", "Agência", "", ""},
    {"dbDigAgFornBB", K::DBEdit, "TabCreditoCCBB", "DIGITO_AGENCIA_FORNECEDOR", "Dígito", "", ""},
    {"dbCcFornBB", K::DBEdit, "TabCreditoCCBB", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente", "", ""},
    {"dbDigCcFornBB", K::DBEdit, "TabCreditoCCBB", "DIGITO_CONTA_FORNECEDOR", "Dígito", "", ""},
    {"pnlTipoServPagBB", K::Painel, "TabCreditoCCBB", "", "", "", ""},
    {"rgTipoServicoBB", K::DBRadio, "pnlTipoServPagBB", "FINALIDADE_DOC", kCapServico, "Pagamento Fornecedor", "20"},
    {"TabDupBancariaBB", K::Aba, "pgFormaLancBB", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutBB", K::Radio, "TabDupBancariaBB", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarBB", K::Rotulo, "TabDupBancariaBB", "", "Código de Barra", "", ""},
    {"edtCodBarBB", K::Edit, "TabDupBancariaBB", "", "", "", ""},
    {"dbtCodBancoFornBB", K::DBEdit, "TabDupBancariaBB", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoBB", K::Botao, "TabDupBancariaBB", "", "", "", ""},
    {"lblBancoForn", K::Rotulo, "TabDupBancariaBB", "", "", "", ""},
    {"rgTipoServicoDupBB", K::DBRadio, "TabDupBancariaBB", "FINALIDADE_DOC", kCapServico, "", ""},
    {"ckPagFGTSBB", K::DBCheck, "TabDupBancariaBB", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},
    {"TabTributoBB", K::Aba, "pgFormaLancBB", "", "Tributo", "", ""},
    {"pnlDadosTributoBB", K::Contribuinte, "TabTributoBB", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"dbeReferenciaTributoBB", K::DBEdit, "pnlDadosTributoBB", "NUMERO_REFERENCIA_TRIBUTO", "Número Referência"},
    {"pnlFGTSBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"edtIdFGTSBB", K::DBEdit, "pnlFGTSBB", "ID_FGTS", kCapIdFgts},
    {"edtLacreConectSocialBB", K::DBEdit, "pnlFGTSBB", "NUMERO_LACRE_CONECT_SOCIAL", kCapLacre},
    {"edtDigitoLacreConectSocialBB", K::DBEdit, "pnlFGTSBB", "DIGITO_LACRE_CONECT_SOCIAL", "Dígito"},
    {"pnlDataExercicioBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"lblExercicioBB", K::Rotulo, "pnlDataExercicioBB", "", "Exercício", "", ""},
    {"edtExercicioBB", K::DBEdit, "pnlDataExercicioBB", "EXERCICIO", ""},
    {"pnlParcelaTributoBB", K::Campo, "TabTributoBB", "NUMERO_PARCELA_NOTIFICACAO", kCapParcela},
    {"pnlReceitaTributoBB", K::Campo, "TabTributoBB", "VALOR_RECEITA_BRUTA_ACUMULADA", kCapReceita},
    {"pnlValorOutrasEntidadesBB", K::Campo, "TabTributoBB", "VALOR_OUTRAS_ENTIDADES", kCapOutras},
    {"pnlIeTributoBB", K::Campo, "TabTributoBB", "INSCRICAO_ESTADUAL", kCapIe},
    {"pnlDividaAtivaTributoBB", K::Campo, "TabTributoBB", "CODIGO_DIVIDA_ATIVA", kCapDivida},
    {"pnlTipoServicoTributoBB", K::Campo, "TabTributoBB", "FINALIDADE_DOC", kCapServico},

    // Santander.
    {"TabSantander", K::Aba, "PageControl1", "", "Santander", "", ""},
    {"pnlFavorecidoSantander", K::Painel, "TabSantander", "", "Favorecido", "", ""},
    {"dbeFavorecidoSantander", K::DBEdit, "pnlFavorecidoSantander", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"pnlDadosFavorecidoSantander", K::Painel, "TabSantander", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaSantander", K::DBRadio, "pnlDadosFavorecidoSantander", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoSantander", K::DBEdit, "pnlDadosFavorecidoSantander", "CNPJ_CPF_FAVORECIDO", ""},
    {"pnlObservacao", K::Painel, "TabSantander", "", "Observação", "", ""},
    {"dbFormaLancamentoSantander", K::DBCombo, "TabSantander", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"dbeObservacaoSantander", K::DBEdit, "pnlObservacao", "OBSERVACAO_PAGFOR", "", "", "", 0, true},
    {"pgFormaLancSantander", K::Paginas, "TabSantander", "", "", "", ""},
    {"TabCreditoCCSantander", K::Aba, "pgFormaLancSantander", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornSantander", K::DBEdit, "TabCreditoCCSantander", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoSantander1", K::Botao, "TabCreditoCCSantander", "", "", "", ""},
    {"SpeedButton14", K::Botao, "TabCreditoCCSantander", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornSantander", K::DBEdit, "TabCreditoCCSantander", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornSantander", K::DBEdit, "TabCreditoCCSantander", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"dbCcFornSantander", K::DBEdit, "TabCreditoCCSantander", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"dbDigCcFornSantander", K::DBEdit, "TabCreditoCCSantander", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"pnlTipoContaSantander", K::Painel, "TabCreditoCCSantander", "", "Tipo da Conta", "", ""},
    {"rgTipoContaSantander", K::DBRadio, "pnlTipoContaSantander", "TIPO_CONTA", "", "Conta Corrente|Poupança", "CC|PP"},
    {"pnlCamaraCompensacaoSantander", K::Painel, "TabCreditoCCSantander", "", "", "", ""},
    {"rgCamaraCompensacaoSantander", K::DBRadio, "pnlCamaraCompensacaoSantander", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     "TED CIP|TED STR|DOC|TED CIP ou STR", "018|810|700|888"},
    {"pnlTipoServicoSantander", K::Campo, "TabCreditoCCSantander", "FINALIDADE_DOC", kCapServico},
    {"TabDupBancariaSantander", K::Aba, "pgFormaLancSantander", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutSantander", K::Radio, "TabDupBancariaSantander", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarSantander", K::Rotulo, "TabDupBancariaSantander", "", "Código de Barra", "", ""},
    {"edtCodBarSantander", K::Edit, "TabDupBancariaSantander", "", "", "", ""},
    {"SpeedButton23", K::Botao, "TabDupBancariaSantander", "", "", "", ""},
    {"dbtCodBancoFornSantander", K::DBEdit, "TabDupBancariaSantander", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoSantander", K::Botao, "TabDupBancariaSantander", "", "", "", ""},
    {"lblBancoFornSantander", K::Rotulo, "TabDupBancariaSantander", "", "", "", ""},
    {"TabTributoSantander", K::Aba, "pgFormaLancSantander", "", "Tributo", "", ""},
    {"pnlDadosTributoSantander", K::Contribuinte, "TabTributoSantander", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlFGTSSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"edtIdFGTSSantander", K::DBEdit, "pnlFGTSSantander", "ID_FGTS", kCapIdFgts},
    {"edtLacreConectSocialSantander", K::DBEdit, "pnlFGTSSantander", "NUMERO_LACRE_CONECT_SOCIAL", kCapLacre},
    {"edtDigitoLacreConectSocialSantander", K::DBEdit, "pnlFGTSSantander", "DIGITO_LACRE_CONECT_SOCIAL", "Dígito"},
    {"pnlDataExercicioSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"lblExercicioSantander", K::Rotulo, "pnlDataExercicioSantander", "", "Exercício", "", ""},
    {"edtExercicioSantander", K::DBEdit, "pnlDataExercicioSantander", "EXERCICIO", ""},
    {"pnlParcelaTributoSantander", K::Campo, "TabTributoSantander", "NUMERO_PARCELA_NOTIFICACAO", kCapParcela},
    {"pnlReceitaTributoSantander", K::Campo, "TabTributoSantander", "VALOR_RECEITA_BRUTA_ACUMULADA", kCapReceita},
    {"pnlValorOutrasEntidadesSantander", K::Campo, "TabTributoSantander", "VALOR_OUTRAS_ENTIDADES", kCapOutras},
    {"pnlIeTributoSantander", K::Campo, "TabTributoSantander", "INSCRICAO_ESTADUAL", kCapIe},
    {"pnlDividaAtivaTributoSantander", K::Campo, "TabTributoSantander", "CODIGO_DIVIDA_ATIVA", kCapDivida},
    {"pnlTipoServicoTributoSantander", K::Campo, "TabTributoSantander", "FINALIDADE_DOC", kCapServico},
    {"lblReferenciaTributoSantander", K::Rotulo, "TabTributoSantander", "", "Número Referência", "", ""},
    {"dbeReferenciaTributoSantander", K::DBEdit, "TabTributoSantander", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"TabIpvaSantander", K::Aba, "pgFormaLancSantander", "", "Ipva", "", ""},
    {"pnlDadosIpvaSantander", K::Contribuinte, "TabIpvaSantander", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlExercicioIpvaSantander", K::Campo, "TabIpvaSantander", "EXERCICIO", "Exercício (AAAA)", "", "", 4},
    {"pnlRenavamSantander", K::Campo, "TabIpvaSantander", "RENAVAM", "Renavam"},
    {"pnlNovoRenavamSantander", K::Campo, "TabIpvaSantander", "NOVO_RENAVAM", "Novo Renavam"},
    {"pnlUnidadeFederativaSantander", K::Campo, "TabIpvaSantander", "UNIDADE_FEDERATIVA", "UF", "", "", 2},
    {"pnlCodigoMunicipioSantander", K::Campo, "TabIpvaSantander", "CODIGO_MUNICIPIO", "Código Município"},
    {"pnlPlacaSantander", K::Campo, "TabIpvaSantander", "PLACA", "Placa"},
    {"pnlParcelaIpvaSantander", K::Campo, "TabIpvaSantander", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", "", "", 1},
    {"TabContasTributosComCodigoBarrasSantander", K::Aba, "pgFormaLancSantander", "", "Contas e Tributos com Código de Barras", "", ""},
    {"rgTipoLayoutSantanderCtaTriComCodigoBarra", K::Radio, "TabContasTributosComCodigoBarrasSantander", "", " Tipo Lay-Out ", kLayout, ""},

    // Banrisul.
    {"tabBanrisul", K::Aba, "PageControl1", "", "Banrisul", "", ""},
    {"cmbBanrisulModalidade", K::DBLookup, "tabBanrisul", "MODALIDADE_PAGAMENTO", "Forma de Lançamento", "", ""},
    {"PnlBanrisulFavorecido", K::Painel, "tabBanrisul", "", "Favorecido", "", ""},
    {"edtBanrisulFavorecido", K::DBEdit, "PnlBanrisulFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Nome", "", "", 0, false, kLarguraNome},
    {"rgBanrisulTipoPessoaFavorecido", K::DBRadio, "PnlBanrisulFavorecido", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"edtBanrisulCnpjCpfFavorecido", K::DBEdit, "PnlBanrisulFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {"pgcBanrisulTipoDocumentos", K::Paginas, "tabBanrisul", "", "", "", ""},
    {"tabBanrisulContaCorrente", K::Aba, "pgcBanrisulTipoDocumentos", "", "Crédito em Conta Corrente", "", ""},
    {"rgpBanrisulCamaraCompensacao", K::DBRadio, "tabBanrisulContaCorrente", "CODIGO_COMPENSACAO", "Câmara de Compensação", "DOC|TED|PIX", "700|018|009"},
    {"edtBanrisulBancoFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"btnBanrisulBancoFornecedor", K::Botao, "tabBanrisulContaCorrente", "", "", "", ""},
    {"SpeedButton35", K::Botao, "tabBanrisulContaCorrente", "", "Cadastrar Bancos", "", ""},
    {"edtBanrisulAgenciaFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "Agência", "", ""},
    {"edtBanrisulDigitoAgenciaFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "DIGITO_AGENCIA_FORNECEDOR", "Dígito", "", ""},
    {"edtBanrisulContaCorrenteFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente", "", ""},
    {"edtBanrisulDigitoContaCorrenteFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "DIGITO_CONTA_FORNECEDOR", "Dígito", "", ""},
    {"cmbBanrisulTipoServico", K::DBLookup, "tabBanrisulContaCorrente", "FINALIDADE_DOC", "Tipo do Serviço", "", ""},
    {"cmbBanrisulComplementoServico", K::DBLookup, "tabBanrisulContaCorrente", "COMP_TIPO_SERVICO", "Complemento do Serviço", "", ""},
    {"cmbBanrisulFinalidadeTed", K::DBLookup, "tabBanrisulContaCorrente", "FINALIDADE_TED", "Finalidade TED", "", ""},
    {"pnlBanrisulPix", K::Painel, "tabBanrisulContaCorrente", "", "", "", ""},
    {"ckb_Banrisul_tipo_chave_pix", K::DBRadio, "pnlBanrisulPix", "TIPO_CHAVE", "Tipo PIX", kChaves5, kValChaves5},
    {"edt_Banrisul_chave_pix", K::DBMemo, "pnlBanrisulPix", "CHAVE_PIX", "Chave PIX", "", ""},
    {"ckb_Banrisul_tipo_conta_pix", K::DBRadio, "pnlBanrisulPix", "TIPO_CONTA", "Tipo da Conta", "Conta Corrente|Conta Pagamento|Conta Poupança", "01|02|03"},
    {"tabBanrisulTT", K::Aba, "pgcBanrisulTipoDocumentos", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgpBanrisulTipoLayout", K::Radio, "tabBanrisulTT", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblBanrisulCodBarras", K::Rotulo, "tabBanrisulTT", "", "Código de Barra", "", ""},
    {"edtBanrisulCodBarraTT", K::Edit, "tabBanrisulTT", "", "", "", ""},
    {"edtBanrisulBancoFornecedorTT", K::DBEdit, "tabBanrisulTT", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"btnBanrisulBancoTT", K::Botao, "tabBanrisulTT", "", "", "", ""},
    {"LblBancoFornBanrisul", K::Rotulo, "tabBanrisulTT", "", "", "", ""},
    {"tabBanrisulTributo", K::Aba, "pgcBanrisulTipoDocumentos", "", "Tributo", "", ""},
    {"pnlDadosTributoBanrisul", K::Contribuinte, "tabBanrisulTributo", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"lblBanrisulTributoNumeroReferencia", K::Rotulo, "tabBanrisulTributo", "", "Número Referência", "", ""},
    {"edtBanrisulTributoNumeroReferencia", K::DBEdit, "tabBanrisulTributo", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"lblBanrisulTributoCodPagamento", K::Rotulo, "tabBanrisulTributo", "", "Código Pagamento", "", ""},
    {"edtBanrisulTributoCodPagamento", K::DBEdit, "tabBanrisulTributo", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"btnBanrisulTributoCodPagamento", K::Botao, "tabBanrisulTributo", "", "", "", ""},
    {"ettBanrisulTributoCodPagamento", K::DBText, "tabBanrisulTributo", "DESCRICAO_PARAMETRO_PAG_INSS", "", "", ""},
    {"LblExercicioBanrisul", K::Rotulo, "tabBanrisulTributo", "", "Exercício", "", ""},
    {"edtExercicioBanrisul", K::DBEdit, "tabBanrisulTributo", "EXERCICIO", "", "", ""},
    {"tabBanrisulContasTributosComCodigoBarras", K::Aba, "pgcBanrisulTipoDocumentos", "", "Contas e Tributos com Código de Barras", "", ""},
    {"RdGTipoLayoutTributosBanrisul", K::Radio, "tabBanrisulContasTributosComCodigoBarras", "", " Tipo Lay-Out ", kLayout, ""},
    {"cxDBCheckBox2", K::DBCheck, "tabBanrisulTributo", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},

    // Bradesco PagFor.
    {"TabBradesco", K::Aba, "PageControl1", "", "Bradesco", "", ""},
    {"Label2", K::Rotulo, "TabBradesco", "", "Modalidade", "", ""},
    {"DBComboBox1", K::DBCombo, "TabBradesco", "DESCRICAO_MODALIDADE", "", "", ""},
    {"Label3", K::Rotulo, "TabBradesco", "", "Valor", "", ""},
    {"DBEdit1", K::DBEdit, "TabBradesco", "VALOR", "", "", ""},
    {"lblFavorecidoPagFor", K::Rotulo, "TabBradesco", "", "Favorecido"},
    {"DBEdit32", K::DBEdit, "TabBradesco", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"lblCnpjCpfPagFor", K::Rotulo, "TabBradesco", "", "CNPJ/CPF"},
    {"dbeCnpjCpfPagFor", K::DBEdit, "TabBradesco", "CNPJ_CPF_FAVORECIDO", "", "", ""},
    {"rgTipoPessoaPagFor", K::DBRadio, "TabBradesco", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"PageControl2", K::Paginas, "TabBradesco", "", "", "", ""},
    {"TabSheet_cc", K::Aba, "PageControl2", "", "Crédito em Conta Corrente", "", ""},
    {"DBEdit19", K::DBEdit, "TabSheet_cc", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpeedButton2", K::Botao, "TabSheet_cc", "", "", "", ""},
    {"dbAgFornPagFor", K::DBEdit, "TabSheet_cc", "CODIGO_AGENCIA_FORNECEDOR", "Agência", "", ""},
    {"dbDigAgFornPagFor", K::DBEdit, "TabSheet_cc", "DIGITO_AGENCIA_FORNECEDOR", "Dígito", "", ""},
    {"dbCcFornPagFor", K::DBEdit, "TabSheet_cc", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente", "", ""},
    {"dbDigCcFornPagFor", K::DBEdit, "TabSheet_cc", "DIGITO_CONTA_FORNECEDOR", "Dígito", "", ""},
    {"rgTipoContaPagFor", K::DBRadio, "TabSheet_cc", "TIPO_CONTA", "Tipo da Conta", kContas, kValContas},
    {"pnlTipoDocumentoPagFor", K::Painel, "TabSheet_cc", "", ""},
    {"lblTipoDocumentoPagFor", K::Rotulo, "pnlTipoDocumentoPagFor", "", "Tipo de Documento"},
    {"rgTipoDocumentoPagFor", K::DBRadio, "pnlTipoDocumentoPagFor", "TIPO_DOCUMENTO", "", kDocumentosPagFor, kValDocumentosPagFor},
    {"pnlHoraConsultaSaldo", K::Painel, "TabSheet_cc", "", "", "", ""},
    {"lblHoraConsultaSaldo", K::Rotulo, "pnlHoraConsultaSaldo", "", "Hora Consulta Saldo", "", ""},
    {"edtHoraConsultaSaldo", K::DBHora, "pnlHoraConsultaSaldo", "HORA_CONSULTA_SALDO", "", "", ""},
    {"TabSheet_doc", K::Aba, "PageControl2", "", "DOC - Documento de Ordem de Crédito", "", ""},
    {"DBEdit26", K::DBEdit, "TabSheet_doc", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpeedButton3", K::Botao, "TabSheet_doc", "", "", "", ""},
    {"dbAgFornDocPagFor", K::DBEdit, "TabSheet_doc", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornDocPagFor", K::DBEdit, "TabSheet_doc", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"dbCcFornDocPagFor", K::DBEdit, "TabSheet_doc", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"dbDigCcFornDocPagFor", K::DBEdit, "TabSheet_doc", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"rgTipoDocTedPagFor", K::DBRadio, "TabSheet_doc", "CAMPO_LIVRE", "Tipo DOC/TED", "C (Outra Titularidade)|D (Mesma Titularidade)", "C|D"},
    {"rgFinalidadeDocPagFor", K::DBRadio, "TabSheet_doc", "FINALIDADE_DOC", "Finalidade", "1|2|3|4|5|6|7|8|9|10|11|12|13|14|99",
     "1|2|3|4|5|6|7|8|9|10|11|12|13|14|99"},
    {"rgFinalidadeMesmaTitularidadePagFor", K::DBRadio, "TabSheet_doc", "FINALIDADE_DOC", "Finalidade",
     "Crédito em Conta Corrente|DOC para Depósito Judicial", "1|12"},
    {"rgTipoContaDocPagFor", K::DBRadio, "TabSheet_doc", "TIPO_CONTA", "Tipo Conta", "01|02|03|11|12|13", "01|02|03|11|12|13"},
    {"pnlHoraConsultaSaldoDoc", K::Painel, "TabSheet_doc", "", "", "", ""},
    {"lblHoraConsultaSaldoDoc", K::Rotulo, "pnlHoraConsultaSaldoDoc", "", "Hora Consulta Saldo", "", ""},
    {"edtHoraConsultaSaldoDoc", K::DBHora, "pnlHoraConsultaSaldoDoc", "HORA_CONSULTA_SALDO", "", "", ""},
    {"TabSheet_terceiro", K::Aba, "PageControl2", "", "Título de Terceiro", "", ""},
    {"rg_Linha_Barra", K::Radio, "TabSheet_terceiro", "", " Tipo Lay-Out ", kLayout, ""},
    {"lb_Linha_Barra", K::Rotulo, "TabSheet_terceiro", "", "Código de Barra", "", ""},
    {"ed_Codigo_Barra", K::Edit, "TabSheet_terceiro", "", "", "", ""},
    {"SpeedButton1", K::Botao, "TabSheet_terceiro", "", "", "", ""},
    {"edBanco", K::DBEdit, "TabSheet_terceiro", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"B_Banco_Pagfor", K::Botao, "TabSheet_terceiro", "", "", "", ""},
    {"SpeedButton5", K::Botao, "TabSheet_terceiro", "", "Cadastrar Bancos", "", ""},
    {"lbbanco", K::Rotulo, "TabSheet_terceiro", "", "", "", ""},
    {"TabSheet_ChequeOp", K::Aba, "PageControl2", "", "Cheque OP", "", ""},
    {"lblInstrucaoChequeOp", K::Rotulo, "TabSheet_ChequeOp", "", "Instrução"},
    {"Edit1", K::DBEdit, "TabSheet_ChequeOp", "INSTRUCAO", ""},
    {"dbAgFornChequeOpPagFor", K::DBEdit, "TabSheet_ChequeOp", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornChequeOpPagFor", K::DBEdit, "TabSheet_ChequeOp", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"pnlHoraConsultaSaldoChequeOp", K::Painel, "TabSheet_ChequeOp", "", ""},
    {"lblHoraConsultaSaldoChequeOp", K::Rotulo, "pnlHoraConsultaSaldoChequeOp", "", "Hora Consulta Saldo"},
    {"edtHoraConsultaSaldoChequeOp", K::DBHora, "pnlHoraConsultaSaldoChequeOp", "HORA_CONSULTA_SALDO", ""},
    {"TabDDA", K::Aba, "PageControl2", "", "Rastreamento de Títulos (DDA)", "", ""},
    {"DBEdit115", K::DBEdit, "TabDDA", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpeedButton4", K::Botao, "TabDDA", "", "", "", ""},
    {"dbAgFornDDA", K::DBEdit, "TabDDA", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornDDA", K::DBEdit, "TabDDA", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"dbCcFornDDA", K::DBEdit, "TabDDA", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"dbDigCcFornDDA", K::DBEdit, "TabDDA", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"cxDBRadioGroup10", K::DBRadio, "TabDDA", "TIPO_CONTA", "Tipo da Conta", kContas, kValContas},
    {"cxDBRadioGroup18", K::DBRadio, "TabDDA", "TIPO_DOCUMENTO", "Tipo de Documento", kDocumentosPagFor, kValDocumentosPagFor},
    {"edtCodigoRastreamentoDDA", K::DBEdit, "TabDDA", "CODIGO_RASTREAMENTO", "Código Rastreamento"},
    {"Panel14", K::Painel, "TabDDA", "", "", "", ""},
    {"edtMoedaDDA", K::DBEdit, "Panel14", "MOEDA", "Moeda"},
    {"edtCampoLivreDDA", K::DBEdit, "Panel14", "CAMPO_LIVRE", "Campo Livre"},
    {"edtDigitoCodigoBarraDDA", K::DBEdit, "Panel14", "DIGITO_CODIGO_BARRA", "Dígito Código Barra"},
    {"edtReconhecimentoDividaDDA", K::DBEdit, "Panel14", "RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida"},
    {"edtCodigoMotivoAlegacaoDDA", K::DBEdit, "Panel14", "CODIGO_MOTIVO_ALEGACAO", "Código Motivo Alegação"},

    // Bradesco CNAB 240.
    {"TabBradescoCNAB240", K::Aba, "PageControl1", "", "Bradesco", "", ""},
    {"DBCBFormaLancamentoBradesco", K::DBCombo, "TabBradescoCNAB240", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"pnlDadosFavorecidoBradesco", K::Painel, "TabBradescoCNAB240", "", "CNPJ/CPF"},
    {"pnlFavorecidoBradesco", K::Painel, "TabBradescoCNAB240", "", "Favorecido", "", ""},
    {"dbeFavorecidoBradesco", K::DBEdit, "pnlFavorecidoBradesco", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"rgTipoPessoaBradesco", K::DBRadio, "pnlDadosFavorecidoBradesco", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoBradesco", K::DBEdit, "pnlDadosFavorecidoBradesco", "CNPJ_CPF_FAVORECIDO", ""},
    {"pgFormaLancBradesco", K::Paginas, "TabBradescoCNAB240", "", "", "", ""},
    {"TabCreditoCCBradesco", K::Aba, "pgFormaLancBradesco", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornBradesco", K::DBEdit, "TabCreditoCCBradesco", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoBradesco", K::Botao, "TabCreditoCCBradesco", "", "", "", ""},
    {"SpeedButton25", K::Botao, "TabCreditoCCBradesco", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornBradesco", K::DBEdit, "TabCreditoCCBradesco", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbDigAgFornBradesco", K::DBEdit, "TabCreditoCCBradesco", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbCcFornBradesco", K::DBEdit, "TabCreditoCCBradesco", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"dbDigCcFornBradesco", K::DBEdit, "TabCreditoCCBradesco", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"lblAgFornBradesco", K::Rotulo, "TabCreditoCCBradesco", "", "Agência", "", ""},
    {"lblDigAgFornBradesco", K::Rotulo, "TabCreditoCCBradesco", "", "Dígito", "", ""},
    {"lblContaFornBradesco", K::Rotulo, "TabCreditoCCBradesco", "", "Conta Corrente", "", ""},
    {"lblDigContaFornBradesco", K::Rotulo, "TabCreditoCCBradesco", "", "Dígito", "", ""},
    {"rgTipoServicoBradesco", K::DBRadio, "TabCreditoCCBradesco", "FINALIDADE_DOC", kCapServico, kServicosBradesco, kServicosBradesco},
    {"TabDupBancariaBradesco", K::Aba, "pgFormaLancBradesco", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutBradesco", K::Radio, "TabDupBancariaBradesco", "", " Tipo Lay-Out ", kLayout, ""},
    {"Label230", K::Rotulo, "TabDupBancariaBradesco", "", "Código de Barra", "", ""},
    {"edtCodBarBradesco", K::Edit, "TabDupBancariaBradesco", "", "", "", ""},
    {"SpeedButton26", K::Botao, "TabDupBancariaBradesco", "", "", "", ""},
    {"dbtCodBancoFornBradesco", K::DBEdit, "TabDupBancariaBradesco", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoBradesco1", K::Botao, "TabDupBancariaBradesco", "", "", "", ""},
    {"lblBancoFornBradesco", K::Rotulo, "TabDupBancariaBradesco", "", "", "", ""},
    {"rgTipoServicoDupBradesco", K::DBRadio, "TabDupBancariaBradesco", "FINALIDADE_DOC", kCapServico,
     "Pagamento Fornecedores|Pagamentos Diversos|Tributos", "20|98|22"},
    {"TabTributoBradesco", K::Aba, "pgFormaLancBradesco", "", "Tributo ", "", ""},
    {"pnlDadosTributoBradesco", K::Contribuinte, "TabTributoBradesco", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlDataExercicioBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"lblExercicioBradesco", K::Rotulo, "pnlDataExercicioBradesco", "", "Exercício", "", ""},
    {"edtExercicioBradesco", K::DBEdit, "pnlDataExercicioBradesco", "EXERCICIO", ""},
    {"pnlParcelaTributoBradesco", K::Campo, "TabTributoBradesco", "NUMERO_PARCELA_NOTIFICACAO", kCapParcela},
    {"pnlReceitaTributoBradesco", K::Campo, "TabTributoBradesco", "VALOR_RECEITA_BRUTA_ACUMULADA", kCapReceita},
    {"pnlValorOutrasEntidadesBradesco", K::Campo, "TabTributoBradesco", "VALOR_OUTRAS_ENTIDADES", kCapOutras},
    {"pnlIeTributoBradesco", K::Campo, "TabTributoBradesco", "INSCRICAO_ESTADUAL", kCapIe},
    {"pnlDividaAtivaTributoBradesco", K::Campo, "TabTributoBradesco", "CODIGO_DIVIDA_ATIVA", kCapDivida},
    {"pnlHonorarioBradesco", K::Campo, "TabTributoBradesco", "VALOR_HONORARIO", "Valor Honorário"},
    {"pnlCodigoPagamentoBradesco", K::Painel, "TabTributoBradesco", "", "Código Pagamento", "", ""},
    {"dbtCodigoPagamentoBradesco", K::DBEdit, "pnlCodigoPagamentoBradesco", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"psqCodigoPagamentoBradesco", K::Botao, "pnlCodigoPagamentoBradesco", "", "", "", ""},
    {"pnlTipoServicoTributoBradesco", K::Campo, "TabTributoBradesco", "FINALIDADE_DOC", kCapServico},
    {"pnlNumReferenciaBradesco", K::Campo, "TabTributoBradesco", "NUMERO_REFERENCIA_TRIBUTO", kCapReferencia},
    {"TabIpvaBradeco", K::Aba, "pgFormaLancBradesco", "", "Ipva", "", ""},
    {"pnlDadosIpvaBradesco", K::Contribuinte, "TabIpvaBradeco", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlExercicioIpvaBradesco", K::Campo, "TabIpvaBradeco", "EXERCICIO", "Exercício (AAAA)", "", "", 4},
    {"pnlRenavamBradesco", K::Campo, "TabIpvaBradeco", "RENAVAM", "Renavam"},
    {"pnlUnidadeFederativaBradesco", K::Campo, "TabIpvaBradeco", "UNIDADE_FEDERATIVA", "UF", "", "", 2},
    {"pnlCodigoMunicipioBradesco", K::Campo, "TabIpvaBradeco", "CODIGO_MUNICIPIO", "Código Município"},
    {"pnlPlacaBradesco", K::Campo, "TabIpvaBradeco", "PLACA", "Placa"},
    {"pnlParcelaIpvaBradesco", K::Campo, "TabIpvaBradeco", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", "", "", 1},
    {"TabContasTributosComCodigoBarras", K::Aba, "pgFormaLancBradesco", "", "Contas e Tributos com Código de Barras", "", ""},
    {"rgTipoLayoutBradescoCtaTriComCodigoBarra", K::Radio, "TabContasTributosComCodigoBarras", "", " Tipo Lay-Out ", kLayout, ""},
    {"TabPix", K::Aba, "pgFormaLancBradesco", "", "Pix", "", ""},
    {"cxDBRG_tipo_chave_pix", K::DBRadio, "TabPix", "TIPO_CHAVE", "Tipo de Chave", kChaves4, kValChaves4},
    {"DBM_chave_pix", K::DBMemo, "TabPix", "CHAVE_PIX", "Chave PIX", "", ""},
    {"DBM_pix_qrcode", K::DBMemo, "TabPix", "PIX_QRCODE", "QR Code", "", ""},
    {"cxDBRG_tipo_do_pagamento", K::DBRadio, "TabPix", "FINALIDADE_DOC", kCapServico, kServicosBradesco, kServicosBradesco},

    // Itaú.
    {"TabItau", K::Aba, "PageControl1", "", "Itaú", "", ""},
    {"dbFormaLancamentoItau", K::DBCombo, "TabItau", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"pnlFavorecidoItau", K::Painel, "TabItau", "", "Favorecido", "", ""},
    {"dbeFavorecidoItau", K::DBEdit, "pnlFavorecidoItau", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"pnlDadosFavorecidoItau", K::Painel, "TabItau", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaItau", K::DBRadio, "pnlDadosFavorecidoItau", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoItau", K::DBEdit, "pnlDadosFavorecidoItau", "CNPJ_CPF_FAVORECIDO", ""},
    {"pnlPagadorItau", K::Painel, "TabItau", "", ""},
    {"dbeRazaoSocialPagadorItau", K::DBEdit, "pnlPagadorItau", "RAZAO_SOCIAL_PAGADOR", "Pagador", "", ""},
    {"rgTipoPessoaPagadorItau", K::DBRadio, "pnlPagadorItau", "TIPO_PESSOA_PAGADOR", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfPagadorItau", K::DBEdit, "pnlPagadorItau", "CNPJ_CPF_PAGADOR", "", "", ""},
    {"dbeRazaoSocialSacadorItau", K::DBEdit, "pnlPagadorItau", "RAZAO_SOCIAL_SACADOR", "Sacador", "", ""},
    {"rgTipoPessoaSacadorItau", K::DBRadio, "pnlPagadorItau", "TIPO_PESSOA_SACADOR", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfSacadorItau", K::DBEdit, "pnlPagadorItau", "CNPJ_CPF_SACADOR", "", "", ""},
    {"pgFormaLancItau", K::Paginas, "TabItau", "", "", "", ""},
    {"TabCreditoCCItau", K::Aba, "pgFormaLancItau", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornItau", K::DBEdit, "TabCreditoCCItau", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoItau1", K::Botao, "TabCreditoCCItau", "", "", "", ""},
    {"SpeedButton21", K::Botao, "TabCreditoCCItau", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornItau", K::DBEdit, "TabCreditoCCItau", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbDigAgFornItau", K::DBEdit, "TabCreditoCCItau", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbCcFornItau", K::DBEdit, "TabCreditoCCItau", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"dbDigCcFornItau", K::DBEdit, "TabCreditoCCItau", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"lblAgFornItau", K::Rotulo, "TabCreditoCCItau", "", "Agência", "", ""},
    {"lblDigAgFornItau", K::Rotulo, "TabCreditoCCItau", "", "Dígito", "", ""},
    {"lblContaFornItau", K::Rotulo, "TabCreditoCCItau", "", "Conta Corrente", "", ""},
    {"lblDigContaFornItau", K::Rotulo, "TabCreditoCCItau", "", "Dígito", "", ""},
    {"rgTipoServicoItau", K::DBRadio, "TabCreditoCCItau", "FINALIDADE_DOC", kCapServico, kServicosItau, kValServicosItau},
    {"TabDupBancariaItau", K::Aba, "pgFormaLancItau", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutItau", K::Radio, "TabDupBancariaItau", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarItau", K::Rotulo, "TabDupBancariaItau", "", "Código de Barra", "", ""},
    {"edtCodBarItau", K::Edit, "TabDupBancariaItau", "", "", "", ""},
    {"SpeedButton22", K::Botao, "TabDupBancariaItau", "", "", "", ""},
    {"dbtCodBancoFornItau", K::DBEdit, "TabDupBancariaItau", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoItau", K::Botao, "TabDupBancariaItau", "", "", "", ""},
    {"lblBancoFornItau", K::Rotulo, "TabDupBancariaItau", "", "", "", ""},
    {"rgTipoServicoDupItau", K::DBRadio, "TabDupBancariaItau", "FINALIDADE_DOC", kCapServico,
     "Pagamento Fornecedores|Pagamentos Diversos|Tributos", "20|98|22"},
    {"TabTributoItau", K::Aba, "pgFormaLancItau", "", "Tributo ", "", ""},
    {"pnlDadosTributoItau", K::Contribuinte, "TabTributoItau", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlDataExercicioItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"lblExercicioItau", K::Rotulo, "pnlDataExercicioItau", "", "Exercício", "", ""},
    {"dbeExercicioItau", K::DBEdit, "pnlDataExercicioItau", "EXERCICIO", "", "", ""},
    {"pnlParcelaTributoItau", K::Campo, "TabTributoItau", "NUMERO_PARCELA_NOTIFICACAO", kCapParcela},
    {"pnlReceitaTributoItau", K::Campo, "TabTributoItau", "VALOR_RECEITA_BRUTA_ACUMULADA", kCapReceita},
    {"pnlValorOutrasEntidadesItau", K::Campo, "TabTributoItau", "VALOR_OUTRAS_ENTIDADES", kCapOutras},
    {"pnlIeTributoItau", K::Campo, "TabTributoItau", "INSCRICAO_ESTADUAL", kCapIe},
    {"pnlDividaAtivaTributoItau", K::Campo, "TabTributoItau", "CODIGO_DIVIDA_ATIVA", kCapDivida},
    {"pnlHonorarioItau", K::Campo, "TabTributoItau", "VALOR_HONORARIO", "Valor Honorário"},
    {"pnlCodigoPagamento", K::Painel, "TabTributoItau", "", "Código Pagamento", "", ""},
    {"dbtCodigoPagamentoItau", K::DBEdit, "pnlCodigoPagamento", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"psqCodigoPagamentoItau", K::Botao, "pnlCodigoPagamento", "", "", "", ""},
    {"pnlTipoServicoTributoItau", K::Campo, "TabTributoItau", "FINALIDADE_DOC", kCapServico},
    {"pnlNumReferenciaItau", K::Campo, "TabTributoItau", "NUMERO_REFERENCIA_TRIBUTO", kCapReferencia},
    {"TabIpvaItau", K::Aba, "pgFormaLancItau", "", "Ipva", "", ""},
    {"pnlDadosIpvaItau", K::Contribuinte, "TabIpvaItau", "", "", kContribuinte, kValContribuinte},
    {"pnlExercicioIpvaItau", K::Campo, "TabIpvaItau", "EXERCICIO", "Exercício (AAAA)", "", "", 4},
    {"pnlRenavamItau", K::Campo, "TabIpvaItau", "RENAVAM", "Renavam"},
    {"pnlUnidadeFederativaItau", K::Campo, "TabIpvaItau", "UNIDADE_FEDERATIVA", "UF", "", "", 2},
    {"pnlCodigoMunicipioItau", K::Campo, "TabIpvaItau", "CODIGO_MUNICIPIO", "Código Município"},
    {"pnlPlacaItau", K::Campo, "TabIpvaItau", "PLACA", "Placa"},
    {"pnlParcelaIpvaItau", K::Campo, "TabIpvaItau", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", "", "", 1},
    {"tbPIX", K::Aba, "pgFormaLancItau", "", "Pix", "", ""},
    {"cxTipoChave", K::DBRadio, "tbPIX", "TIPO_CHAVE", "Tipo de Chave", kChaves4, kValChaves4},
    {"memoChave", K::DBMemo, "tbPIX", "CHAVE_PIX", "Chave PIX", "", ""},
    {"memoQRCode", K::DBMemo, "tbPIX", "PIX_QRCODE", "QR Code", "", ""},
    {"cxDBRG_itau_pix", K::DBRadio, "tbPIX", "FINALIDADE_DOC", kCapServico, kServicosItau, kValServicosItau},

    // Banco Real.
    {"TabReal", K::Aba, "PageControl1", "", "Banco Real", "", ""},
    {"dbFormaLancamentoReal", K::DBCombo, "TabReal", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"pnlFavorecidoReal", K::Painel, "TabReal", "", "Favorecido", "", ""},
    {"dbeFavorecidoReal", K::DBEdit, "pnlFavorecidoReal", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"pnlDadosFavorecidoReal", K::Painel, "TabReal", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaReal", K::DBRadio, "pnlDadosFavorecidoReal", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoReal", K::DBEdit, "pnlDadosFavorecidoReal", "CNPJ_CPF_FAVORECIDO", ""},
    {"pgFormaLancReal", K::Paginas, "TabReal", "", "", "", ""},
    {"TabCreditoCCReal", K::Aba, "pgFormaLancReal", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornReal", K::DBEdit, "TabCreditoCCReal", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoReal1", K::Botao, "TabCreditoCCReal", "", "", "", ""},
    {"SpeedButton15", K::Botao, "TabCreditoCCReal", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornReal", K::DBEdit, "TabCreditoCCReal", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornReal", K::DBEdit, "TabCreditoCCReal", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"dbCcFornReal", K::DBEdit, "TabCreditoCCReal", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente", "", ""},
    {"dbDigCcFornReal", K::DBEdit, "TabCreditoCCReal", "DIGITO_CONTA_FORNECEDOR", "Dígito", "", ""},
    {"rgCamaraCompensacaoReal", K::DBRadio, "TabCreditoCCReal", "CODIGO_COMPENSACAO", "Câmara de Compensação", "DOC|TED", "700|018"},
    {"rgTipoServicoReal", K::DBRadio, "TabCreditoCCReal", "FINALIDADE_DOC", kCapServico, "", ""},
    {"TabDupBancariaReal", K::Aba, "pgFormaLancReal", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutReal", K::Radio, "TabDupBancariaReal", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarReal", K::Rotulo, "TabDupBancariaReal", "", "Código de Barra", "", ""},
    {"edtCodBarReal", K::Edit, "TabDupBancariaReal", "", "", "", ""},
    {"SpeedButton16", K::Botao, "TabDupBancariaReal", "", "", "", ""},
    {"dbtCodBancoFornReal", K::DBEdit, "TabDupBancariaReal", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoReal", K::Botao, "TabDupBancariaReal", "", "", "", ""},
    {"lblBancoFornReal", K::Rotulo, "TabDupBancariaReal", "", "", "", ""},
    {"ckPagFGTSReal", K::DBCheck, "TabDupBancariaReal", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},
    {"rgTipoServicoDupReal", K::DBRadio, "TabDupBancariaReal", "FINALIDADE_DOC", kCapServico, "", ""},
    {"TabTributoReal", K::Aba, "pgFormaLancReal", "", "Tributo ", "", ""},
    {"pnlDadosTributoReal", K::Contribuinte, "TabTributoReal", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlFGTSReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"edtIdFGTSReal", K::DBEdit, "pnlFGTSReal", "ID_FGTS", kCapIdFgts},
    {"edtLacreConectSocialReal", K::DBEdit, "pnlFGTSReal", "NUMERO_LACRE_CONECT_SOCIAL", kCapLacre},
    {"edtDigitoLacreConectSocialReal", K::DBEdit, "pnlFGTSReal", "DIGITO_LACRE_CONECT_SOCIAL", "Dígito"},
    {"pnlDataExercicio", K::Painel, "TabTributoReal", "", "", "", ""},
    {"lblExercicio", K::Rotulo, "pnlDataExercicio", "", "Exercício", "", ""},
    {"edtExercicio", K::DBEdit, "pnlDataExercicio", "EXERCICIO", ""},
    {"pnlParcelaTributoReal", K::Campo, "TabTributoReal", "NUMERO_PARCELA_NOTIFICACAO", kCapParcela},
    {"pnlReceitaTributoReal", K::Campo, "TabTributoReal", "VALOR_RECEITA_BRUTA_ACUMULADA", kCapReceita},
    {"pnlValorOutrasEntidadesReal", K::Campo, "TabTributoReal", "VALOR_OUTRAS_ENTIDADES", kCapOutras},
    {"pnlIeTributoReal", K::Campo, "TabTributoReal", "INSCRICAO_ESTADUAL", kCapIe},
    {"pnlDividaAtivaTributoReal", K::Campo, "TabTributoReal", "CODIGO_DIVIDA_ATIVA", kCapDivida},
    {"pnlTipoServicoTributoReal", K::Campo, "TabTributoReal", "FINALIDADE_DOC", kCapServico},
    {"pnlNumReferenciaReal", K::Painel, "pnlDadosTributoReal", "", ""},
    {"lblReferenciaTributo", K::Rotulo, "pnlNumReferenciaReal", "", "Número Referência", "", ""},
    {"dbeReferenciaTributo", K::DBEdit, "pnlNumReferenciaReal", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"TabIpvaReal", K::Aba, "pgFormaLancReal", "", "Ipva", "", ""},
    {"pnlDadosIpvaReal", K::Contribuinte, "TabIpvaReal", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"pnlExercicioIpvaReal", K::Campo, "TabIpvaReal", "EXERCICIO", "Exercício (AAAA)", "", "", 4},
    {"pnlRenavamReal", K::Campo, "TabIpvaReal", "RENAVAM", "Renavam"},
    {"pnlUnidadeFederativaReal", K::Campo, "TabIpvaReal", "UNIDADE_FEDERATIVA", "UF", "", "", 2},
    {"pnlCodigoMunicipioReal", K::Campo, "TabIpvaReal", "CODIGO_MUNICIPIO", "Código Município"},
    {"pnlPlacaReal", K::Campo, "TabIpvaReal", "PLACA", "Placa"},
    {"pnlParcelaIpvaReal", K::Campo, "TabIpvaReal", "NUMERO_PARCELA_NOTIFICACAO", "Parcela", "", "", 1},

    // HSBC.
    {"TabHSBC", K::Aba, "PageControl1", "", "HSBC", "", ""},
    {"DBComboBox2", K::DBCombo, "TabHSBC", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"lblFavorecidoHSBC", K::Rotulo, "TabHSBC", "", "Favorecido"},
    {"DBEdit4", K::DBEdit, "TabHSBC", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"lblCnpjCpfHSBC", K::Rotulo, "TabHSBC", "", "CNPJ/CPF"},
    {"DBEdit5", K::DBEdit, "TabHSBC", "CNPJ_CPF_FAVORECIDO", "", "", ""},
    {"rgTipoPessoaHSBC", K::DBRadio, "TabHSBC", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"lblValorHSBC", K::Rotulo, "TabHSBC", "", "Valor"},
    {"DBEdit3", K::DBEdit, "TabHSBC", "VALOR", ""},
    {"PageControl3", K::Paginas, "TabHSBC", "", "", "", ""},
    {"TabSheet1", K::Aba, "PageControl3", "", "Crédito em Conta Corrente", "", ""},
    {"DBEdit6", K::DBEdit, "TabSheet1", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpeedButton8", K::Botao, "TabSheet1", "", "", "", ""},
    {"SpeedButton11", K::Botao, "TabSheet1", "", "Cadastrar Bancos", "", ""},
    {"lblAgFornHSBC", K::Rotulo, "TabSheet1", "", "Agência"},
    {"DBEdit7", K::DBEdit, "TabSheet1", "CODIGO_AGENCIA_FORNECEDOR", ""},
    {"lblDigAgFornHSBC", K::Rotulo, "TabSheet1", "", "Dígito"},
    {"DBEdit9", K::DBEdit, "TabSheet1", "DIGITO_AGENCIA_FORNECEDOR", ""},
    {"lblContaFornHSBC", K::Rotulo, "TabSheet1", "", "Conta Corrente"},
    {"DBEdit8", K::DBEdit, "TabSheet1", "CONTA_CORRENTE_FORNECEDOR", ""},
    {"lblDigContaFornHSBC", K::Rotulo, "TabSheet1", "", "Dígito"},
    {"DBEdit10", K::DBEdit, "TabSheet1", "DIGITO_CONTA_FORNECEDOR", ""},
    {"rgTipoContaHSBC", K::DBRadio, "TabSheet1", "TIPO_CONTA", "Tipo da Conta", "1 - Conta Corrente|2 - Poupança", "1|2"},
    {"rgFinalidadeHSBC", K::DBRadio, "TabSheet1", "FINALIDADE_DOC", kCapServico, kServicosHSBC, kValServicosHSBC},
    {"lblCodigoPagamentoINSSHSBC", K::Rotulo, "TabSheet1", "", "Código Pagamento INSS", "", ""},
    {"DBEdit11", K::DBEdit, "TabSheet1", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"DBText4", K::DBText, "TabSheet1", "DESCRICAO_PARAMETRO_PAG_INSS", "", "", ""},
    {"SpeedButton9", K::Botao, "TabSheet1", "", "", "", ""},
    {"TabSheet2", K::Aba, "PageControl3", "", "Liquidação de Títulos em Carteira de Cobrança no HSBC", "", ""},
    {"rgTipoLayoutHSBC", K::Radio, "TabSheet2", "", " Tipo Lay-Out ", kLayout, ""},
    {"Label20", K::Rotulo, "TabSheet2", "", "Código de Barra", "", ""},
    {"edtCodBarHSBC", K::Edit, "TabSheet2", "", "", "", ""},
    {"SpeedButton12", K::Botao, "TabSheet2", "", "", "", ""},
    {"DBEdit13", K::DBEdit, "TabSheet2", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpeedButton10", K::Botao, "TabSheet2", "", "", "", ""},
    {"Label21", K::Rotulo, "TabSheet2", "", "", "", ""},

    // Unibanco.
    {"TabUnibanco", K::Aba, "PageControl1", "", "Unibanco", "", ""},
    {"dbFormaLancamentoUnb", K::DBCombo, "TabUnibanco", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"pnlFavorecidoUnb", K::Painel, "TabUnibanco", "", "Favorecido", "", ""},
    {"dbeFavorecidoUnb", K::DBEdit, "pnlFavorecidoUnb", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"pnlDadosFavorecidoUnb", K::Painel, "TabUnibanco", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaUnb", K::DBRadio, "pnlDadosFavorecidoUnb", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoUnb", K::DBEdit, "pnlDadosFavorecidoUnb", "CNPJ_CPF_FAVORECIDO", ""},
    {"pgFormaLancUnb", K::Paginas, "TabUnibanco", "", "", "", ""},
    {"TabCreditoCCUnb", K::Aba, "pgFormaLancUnb", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornUnb", K::DBEdit, "TabCreditoCCUnb", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoUnb1", K::Botao, "TabCreditoCCUnb", "", "", "", ""},
    {"SpeedButton17", K::Botao, "TabCreditoCCUnb", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornUnb", K::DBEdit, "TabCreditoCCUnb", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornUnb", K::DBEdit, "TabCreditoCCUnb", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"dbCcFornUnb", K::DBEdit, "TabCreditoCCUnb", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"dbDigCcFornUnb", K::DBEdit, "TabCreditoCCUnb", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"rgCamaraCompensacaoUnb", K::DBRadio, "TabCreditoCCUnb", "CODIGO_COMPENSACAO", "Câmara de Compensação", "DOC|TED|TED Especial", "5|7|8"},
    {"rgTipoServicoUnb", K::DBRadio, "TabCreditoCCUnb", "FINALIDADE_DOC", kCapServico,
     "Pagamento Salários|Pagamento de Fornecedores|Pagamento de Terceiros|Seviços|Ordem de Pagamento|Cheque Administrativo",
     "1|2|3|4|7|8"},
    {"TabDupBancariaUnb", K::Aba, "pgFormaLancUnb", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutUnb", K::Radio, "TabDupBancariaUnb", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarUnb", K::Rotulo, "TabDupBancariaUnb", "", "Código de Barra", "", ""},
    {"edtCodBarUnb", K::Edit, "TabDupBancariaUnb", "", "", "", ""},
    {"SpeedButton18", K::Botao, "TabDupBancariaUnb", "", "", "", ""},
    {"dbtCodBancoFornUnb", K::DBEdit, "TabDupBancariaUnb", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoUnb", K::Botao, "TabDupBancariaUnb", "", "", "", ""},
    {"lblBancoFornUnb", K::Rotulo, "TabDupBancariaUnb", "", "", "", ""},
    {"TabTributoUnb", K::Aba, "pgFormaLancUnb", "", "Tributo ", "", ""},
    {"pnlDadosTributoUnb", K::Contribuinte, "TabTributoUnb", "", "", kContribuinteUnb, kValContribuinte},
    {"pnlFGTSUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"edtIdFGTSUnb", K::DBEdit, "pnlFGTSUnb", "ID_FGTS", kCapIdFgts},
    {"edtLacreConectSocialUnb", K::DBEdit, "pnlFGTSUnb", "NUMERO_LACRE_CONECT_SOCIAL", kCapLacre},
    {"edtDigitoLacreConectSocialUnb", K::DBEdit, "pnlFGTSUnb", "DIGITO_LACRE_CONECT_SOCIAL", "Dígito"},
    {"pnlDataExercicioUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"lblExercicioUnb", K::Rotulo, "pnlDataExercicioUnb", "", "Exercício", "", ""},
    {"edtExercicioUnb", K::DBEdit, "pnlDataExercicioUnb", "EXERCICIO", ""},
    {"pnlParcelaTributoUnb", K::Campo, "TabTributoUnb", "NUMERO_PARCELA_NOTIFICACAO", kCapParcela},
    {"pnlReceitaTributoUnb", K::Campo, "TabTributoUnb", "VALOR_RECEITA_BRUTA_ACUMULADA", kCapReceita},
    {"dbeCodReceitaUnb", K::DBEdit, "pnlDadosTributoUnb", "CODIGO_RECEITA_TRIBUTO", "Código Receita (Tributo)"},
    {"psqCodPagGPSUnb", K::Botao, "pnlDadosTributoUnb", "", "", "", ""},
    {"pnlValorOutrasEntidadesUnb", K::Campo, "TabTributoUnb", "VALOR_OUTRAS_ENTIDADES", kCapOutras},
    {"pnlIeTributoUnb", K::Campo, "TabTributoUnb", "INSCRICAO_ESTADUAL", kCapIe},
    {"pnlDividaAtivaTributoUnb", K::Campo, "TabTributoUnb", "CODIGO_DIVIDA_ATIVA", kCapDivida},
    {"pnlTipoServicoTributoUnb", K::Campo, "TabTributoUnb", "FINALIDADE_DOC", kCapServico},
    {"pnlTipoDocumentoTribUnb", K::Painel, "TabTributoUnb", "", "Tipo Documento", "", ""},
    {"dbeTipoDocUnb", K::DBEdit, "pnlTipoDocumentoTribUnb", "TIPO_DOCUMENTO", "", "", ""},
    {"psqTipoDocUnb", K::Botao, "pnlTipoDocumentoTribUnb", "", "", "", ""},
    {"lblReferenciaTributoUnb", K::Rotulo, "pnlDadosTributoUnb", "", "Número Referência", "", ""},
    {"dbeReferenciaTributoUnb", K::DBEdit, "pnlDadosTributoUnb", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},

    // Safra.
    {"tabSafra", K::Aba, "PageControl1", "", "Safra", "", ""},
    {"cmbSafraModalidade", K::DBLookup, "tabSafra", "MODALIDADE_PAGAMENTO", "Forma de Lançamento", "", ""},
    {"PnlSafraFavorecido", K::Painel, "tabSafra", "", "Favorecido", "", ""},
    {"edtSafraFavorecido", K::DBEdit, "PnlSafraFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Nome", "", "", 0, false, kLarguraNome},
    {"rgSafraTipoPessoaFavorecido", K::DBRadio, "PnlSafraFavorecido", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"edtSafraCnpjCpfFavorecido", K::DBEdit, "PnlSafraFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {"pgcSafraTipoDocumentos", K::Paginas, "tabSafra", "", "", "", ""},
    {"tabSafraContaCorrente", K::Aba, "pgcSafraTipoDocumentos", "", "Crédito em Conta Corrente", "", ""},
    {"pnlSafraCamaraCompensacao", K::Painel, "tabSafraContaCorrente", "", "", "", ""},
    {"rgpSafraCamaraCompensacao", K::DBRadio, "pnlSafraCamaraCompensacao", "CODIGO_COMPENSACAO", "Câmara de Compensação", "DOC|TED|CC", "01|02|03"},
    {"rgSafraCodigoOcorrencia", K::DBRadio, "tabSafraContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência", "Inclusão|Alteração|Exclusão|Autorização|Bloqueio|Desbloqueio", "01|02|03|04|05|06"},
    {"rgSafraTipoDocumento", K::DBRadio, "tabSafraContaCorrente", "TIPO_DOCUMENTO", "Tipo Documento", "Duplicata|Nota Fiscal|Recibo|Nota Fiscal Fatura|Bloqueto|Outros|Nota Promissória", "DUP|NF|REC|NFF|BLQ|OUT|NP"},
    {"edtSafraBancoFornecedor", K::DBEdit, "tabSafraContaCorrente", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"btnSafraBancoFornecedor", K::Botao, "tabSafraContaCorrente", "", "", "", ""},
    {"btnCadastraBancoSafra", K::Botao, "tabSafraContaCorrente", "", "Cadastrar Bancos", "", ""},
    {"edtSafraAgenciaFornecedor", K::DBEdit, "tabSafraContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "Agência", "", ""},
    {"edtSafraDigitoAgenciaFornecedor", K::DBEdit, "tabSafraContaCorrente", "DIGITO_AGENCIA_FORNECEDOR", "Dígito", "", ""},
    {"edtSafraContaCorrenteFornecedor", K::DBEdit, "tabSafraContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente", "", ""},
    {"edtSafraDigitoContaCorrenteFornecedor", K::DBEdit, "tabSafraContaCorrente", "DIGITO_CONTA_FORNECEDOR", "Dígito", "", ""},
    {"cmbSafraTipoServico", K::DBLookup, "tabSafraContaCorrente", "FINALIDADE_DOC", "Tipo do Serviço", "", ""},
    {"cmbSafraComplementoServico", K::DBLookup, "tabSafraContaCorrente", "COMP_TIPO_SERVICO", "Complemento do Serviço", "", ""},
    {"cmbSafraFinalidadeTed", K::DBLookup, "tabSafraContaCorrente", "FINALIDADE_TED", "Finalidade TED", "", ""},
    {"tabSafraTitulo", K::Aba, "pgcSafraTipoDocumentos", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgpSafraTipoLayout", K::Radio, "tabSafraTitulo", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblSafraCodBarras", K::Rotulo, "tabSafraTitulo", "", "Código de Barra", "", ""},
    {"edtSafraCodBarraTT", K::Edit, "tabSafraTitulo", "", "", "", ""},
    {"edtSafraBancoFornecedorTT", K::DBEdit, "tabSafraTitulo", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"btnSafraBancoTT", K::Botao, "tabSafraTitulo", "", "", "", ""},
    {"LblBancoFornSafra", K::Rotulo, "tabSafraTitulo", "", "", "", ""},
    {"rgSafraTipoDocumentoTT", K::DBRadio, "tabSafraTitulo", "TIPO_DOCUMENTO", "Tipo Documento", "Duplicata|Nota Fiscal|Recibo|Nota Fiscal Fatura|Bloqueto|Outros|Nota Promissória", "DUP|NF|REC|NFF|BLQ|OUT|NP"},
    {"rgSafraCodigoOcorrenciaTT", K::DBRadio, "tabSafraTitulo", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência", "Inclusão|Alteração|Exclusão|Autorização|Bloqueio|Desbloqueio", "01|02|03|04|05|06"},

    // Sofisa.
    {"tabSofisa", K::Aba, "PageControl1", "", "Sofisa", "", ""},
    {"cmbSofisaModalidade", K::DBLookup, "tabSofisa", "MODALIDADE_PAGAMENTO", "Forma de Lançamento", "", ""},
    {"pnlSofisaFavorecido", K::Painel, "tabSofisa", "", "Favorecido", "", ""},
    {"edtSofisaFavorecido", K::DBEdit, "pnlSofisaFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Nome", "", "", 0, false, kLarguraNome},
    {"rgSofisaTipoPessoaFavorecido", K::DBRadio, "pnlSofisaFavorecido", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"edtSofisaCnpjCpfFavorecido", K::DBEdit, "pnlSofisaFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {"pgcSofisaTipoDocumentos", K::Paginas, "tabSofisa", "", "", "", ""},
    {"tabSofisaContaCorrente", K::Aba, "pgcSofisaTipoDocumentos", "", "Crédito em Conta Corrente", "", ""},
    {"edtSofisaBancoFornecedor", K::DBEdit, "tabSofisaContaCorrente", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"btnSofisaBancoFornecedor", K::Botao, "tabSofisaContaCorrente", "", "", "", ""},
    {"SpeedButton36", K::Botao, "tabSofisaContaCorrente", "", "Cadastrar Bancos", "", ""},
    {"edtSofisaAgenciaFornecedor", K::DBEdit, "tabSofisaContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"edtSofisaDigitoAgenciaFornecedor", K::DBEdit, "tabSofisaContaCorrente", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"edtSofisaContaCorrenteFornecedor", K::DBEdit, "tabSofisaContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"edtSofisaDigitoContaCorrenteFornecedor", K::DBEdit, "tabSofisaContaCorrente", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"rgpSofisaCamaraCompensacao", K::DBRadio, "tabSofisaContaCorrente", "CODIGO_COMPENSACAO", "Câmara de Compensação", "DOC|TED", "700|018"},
    {"cmbSofisaTipoServico", K::DBLookup, "tabSofisaContaCorrente", "FINALIDADE_DOC", "Tipo do Serviço", "", ""},
    {"cmbSofisaComplementoServico", K::DBLookup, "tabSofisaContaCorrente", "COMP_TIPO_SERVICO", "Complemento do Serviço", "", ""},
    {"cmbSofisaFinalidadeTed", K::DBLookup, "tabSofisaContaCorrente", "FINALIDADE_TED", "Finalidade TED", "", ""},
    {"tabSofisaTT", K::Aba, "pgcSofisaTipoDocumentos", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgpSofisaTipoLayout", K::Radio, "tabSofisaTT", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblSofisaCodBarras", K::Rotulo, "tabSofisaTT", "", "Código de Barra", "", ""},
    {"edtSofisaCodBarraTT", K::Edit, "tabSofisaTT", "", "", "", ""},
    {"edtSofisaBancoFornecedorTT", K::DBEdit, "tabSofisaTT", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"btnSofisaBancoTT", K::Botao, "tabSofisaTT", "", "", "", ""},
    {"LblBancoFornSofisa", K::Rotulo, "tabSofisaTT", "", "", "", ""},
    {"tabSofisaTributo", K::Aba, "pgcSofisaTipoDocumentos", "", "Tributo", "", ""},
    {"pnlDadosTributoSofisa", K::Contribuinte, "tabSofisaTributo", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"cxDBCheckBox1", K::DBCheck, "tabSofisaTributo", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},
    {"lblSofisaTributoNumeroReferencia", K::Rotulo, "tabSofisaTributo", "", "Número Referência", "", ""},
    {"edtSofisaTributoNumeroReferencia", K::DBEdit, "tabSofisaTributo", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"lblSofisaTributoCodPagamento", K::Rotulo, "tabSofisaTributo", "", "Código Pagamento", "", ""},
    {"edtSofisaTributoCodPagamento", K::DBEdit, "tabSofisaTributo", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"btnSofisaTributoCodPagamento", K::Botao, "tabSofisaTributo", "", "", "", ""},
    {"ettSofisaTributoCodPagamento", K::DBText, "tabSofisaTributo", "DESCRICAO_PARAMETRO_PAG_INSS", "", "", ""},
    {"LblExercicioSofisa", K::Rotulo, "tabSofisaTributo", "", "Exercício", "", ""},
    {"edtExercicioSofisa", K::DBEdit, "tabSofisaTributo", "EXERCICIO", "", "", ""},
    {"tabSofisaContasTributosComCodigoBarras", K::Aba, "pgcSofisaTipoDocumentos", "", "Contas e Tributos com Código de Barras", "", ""},
    {"RdGTipoLayoutTributosSofisa", K::Radio, "tabSofisaContasTributosComCodigoBarras", "", " Tipo Lay-Out ", kLayout, ""},
    {"tabSofisaPIX", K::Aba, "pgcSofisaTipoDocumentos", "", "PIX", "", ""},
    {"ckb_Sofisa_tipo_chave_pix", K::DBRadio, "tabSofisaPIX", "TIPO_CHAVE", "Tipo de Chave", kChaves4, kValChaves4},
    {"edt_Sofisa_chave_pix", K::DBMemo, "tabSofisaPIX", "CHAVE_PIX", "Chave PIX", "", ""},
    {"edt_sofisa_pix_qrcode", K::DBMemo, "tabSofisaPIX", "PIX_QRCODE", "QR Code", "", ""},
    {"ckb_sofisa_tipo_do_pagamento", K::DBRadio, "tabSofisaPIX", "FINALIDADE_DOC", kCapServico, kServicosBradesco, kServicosBradesco},

    // Citibank.
    {"TabCitibank", K::Aba, "PageControl1", "", "CitiBank", "", ""},
    {"dbFormaLancamentoCtb", K::DBCombo, "TabCitibank", "DESCRICAO_MODALIDADE", "Forma de Lançamento", "", ""},
    {"pnlFavorecidoCtb", K::Painel, "TabCitibank", "", "Favorecido", "", ""},
    {"dbeFavorecidoCtb", K::DBEdit, "pnlFavorecidoCtb", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"pnlDadosFavorecidoCtb", K::Painel, "TabCitibank", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaCtb", K::DBRadio, "pnlDadosFavorecidoCtb", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoCtb", K::DBEdit, "pnlDadosFavorecidoCtb", "CNPJ_CPF_FAVORECIDO", ""},
    {"pgFormaLancCtb", K::Paginas, "TabCitibank", "", "", "", ""},
    {"TabCreditoCCCtb", K::Aba, "pgFormaLancCtb", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornCtb", K::DBEdit, "TabCreditoCCCtb", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoCtb1", K::Botao, "TabCreditoCCCtb", "", "", "", ""},
    {"SpeedButton19", K::Botao, "TabCreditoCCCtb", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornCtb", K::DBEdit, "TabCreditoCCCtb", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"dbDigAgFornCtb", K::DBEdit, "TabCreditoCCCtb", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"dbCcFornCtb", K::DBEdit, "TabCreditoCCCtb", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"dbDigCcFornCtb", K::DBEdit, "TabCreditoCCCtb", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"pnlFilialCCCtb", K::Painel, "TabCreditoCCCtb", "", "Código Filial", "", ""},
    {"dbeFilialCitiBank", K::DBEdit, "pnlFilialCCCtb", "CODIGO_FILIAL", "", "", ""},
    {"psqFilialCitiBank", K::Botao, "pnlFilialCCCtb", "", "", "", ""},
    {"lblFilialCitiBank", K::Rotulo, "pnlFilialCCCtb", "", "", "", ""},
    {"TabDupBancariaCtb", K::Aba, "pgFormaLancCtb", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutCtb", K::Radio, "TabDupBancariaCtb", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarCtb", K::Rotulo, "TabDupBancariaCtb", "", "Código de Barra", "", ""},
    {"edtCodBarCtb", K::Edit, "TabDupBancariaCtb", "", "", "", ""},
    {"SpeedButton20", K::Botao, "TabDupBancariaCtb", "", "", "", ""},
    {"dbtCodBancoFornCtb", K::DBEdit, "TabDupBancariaCtb", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"psqBancoCtb", K::Botao, "TabDupBancariaCtb", "", "", "", ""},
    {"lblBancoFornCtb", K::Rotulo, "TabDupBancariaCtb", "", "", "", ""},

    // SICOOB.
    {"TbSSicoob", K::Aba, "PageControl1", "", "SICOOB", "", ""},
    {"DBLkC_ModalidadeSicoob", K::DBLookup, "TbSSicoob", "MODALIDADE_PAGAMENTO", "Forma de Lançamento", "", ""},
    {"PnlFavorecidoSicoob", K::Painel, "TbSSicoob", "", "Favorecido", "", ""},
    {"EdtFavorecidoSicoob", K::DBEdit, "PnlFavorecidoSicoob", "RAZAO_SOCIAL_FAVORECIDO", "", "", "", 0, false, kLarguraNome},
    {"PnlFavorecidoCPF_CNPJSicoob", K::Painel, "PnlFavorecidoSicoob", "", "CNPJ/CPF", "", ""},
    {"RdGTipoPessoaSicoob", K::DBRadio, "PnlFavorecidoCPF_CNPJSicoob", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"EdtCnpjCpfFavorecidoSicoob", K::DBEdit, "PnlFavorecidoCPF_CNPJSicoob", "CNPJ_CPF_FAVORECIDO", ""},
    {"PgCSicoob", K::Paginas, "TbSSicoob", "", "", "", ""},
    {"TbSCreditoCCSicoob", K::Aba, "PgCSicoob", "", "Crédito em Conta Corrente", "", ""},
    {"DBEdit156", K::DBEdit, "TbSCreditoCCSicoob", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpeedButton29", K::Botao, "TbSCreditoCCSicoob", "", "", "", ""},
    {"SpeedButton31", K::Botao, "TbSCreditoCCSicoob", "", "Cadastrar Bancos", "", ""},
    {"EdtAgenciaFornSicoob", K::DBEdit, "TbSCreditoCCSicoob", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {"EdtDigitoAgenciaFornSicoob", K::DBEdit, "TbSCreditoCCSicoob", "DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
    {"EdtContaFornSicoob", K::DBEdit, "TbSCreditoCCSicoob", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {"EdtDigitoContaFornSicoob", K::DBEdit, "TbSCreditoCCSicoob", "DIGITO_CONTA_FORNECEDOR", "Dígito"},
    {"cxDBRadioGroup28", K::DBRadio, "TbSCreditoCCSicoob", "CODIGO_COMPENSACAO", "Câmara de Compensação", "DOC|TED", "700|018"},
    {"DBLkC_TipoServicoSicoob", K::DBLookup, "TbSCreditoCCSicoob", "FINALIDADE_DOC", "Tipo do Serviço", "", ""},
    {"DBLkC_ComplementoServicoSicoob", K::DBLookup, "TbSCreditoCCSicoob", "COMP_TIPO_SERVICO", "Complemento do Serviço", "", ""},
    {"DBLkC_FinalidadeTedSicoob", K::DBLookup, "TbSCreditoCCSicoob", "FINALIDADE_TED", "Finalidade TED", "", ""},
    {"TbSDupBancariaSicoob", K::Aba, "PgCSicoob", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"RdGTipoLayoutSicoob", K::Radio, "TbSDupBancariaSicoob", "", " Tipo Lay-Out ", kLayout, ""},
    {"Label296", K::Rotulo, "TbSDupBancariaSicoob", "", "Código de Barra", "", ""},
    {"EdtCodBarraSicoob", K::Edit, "TbSDupBancariaSicoob", "", "", "", ""},
    {"DBEdtCodBancoFornSicoob", K::DBEdit, "TbSDupBancariaSicoob", "CODIGO_BANCO_FORNECEDOR", "Banco", "", ""},
    {"SpBBancoFornSicoob", K::Botao, "TbSDupBancariaSicoob", "", "", "", ""},
    {"LblBancoFornSicoob", K::Rotulo, "TbSDupBancariaSicoob", "", "", "", ""},
    {"TbSTributoSicoob", K::Aba, "PgCSicoob", "", "Tributo", "", ""},
    {"PnlDadosTributoSicoob", K::Contribuinte, "TbSTributoSicoob", "CODIGO_RECEITA_TRIBUTO", "", kContribuinte, kValContribuinte},
    {"CkBPgtoFGTSSicoob", K::DBCheck, "TbSTributoSicoob", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},
    {"Label310", K::Rotulo, "TbSTributoSicoob", "", "Número Referência", "", ""},
    {"DBEdit189", K::DBEdit, "TbSTributoSicoob", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"Label320", K::Rotulo, "TbSTributoSicoob", "", "Código Pagamento", "", ""},
    {"Edt_CodigoPagamentoSicoob", K::DBEdit, "TbSTributoSicoob", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"SpBCodigoPagamentoSicoob", K::Botao, "TbSTributoSicoob", "", "", "", ""},
    {"DBText25", K::DBText, "TbSTributoSicoob", "DESCRICAO_PARAMETRO_PAG_INSS", "", "", ""},
    {"LblExercicioSicoob", K::Rotulo, "TbSTributoSicoob", "", "Exercício", "", ""},
    {"DBEditExercicioSicoob", K::DBEdit, "TbSTributoSicoob", "EXERCICIO", "", "", ""},
    {"TbSContasTributosComCodigoBarrasSicoob", K::Aba, "PgCSicoob", "", "Contas e Tributos com Código de Barras", "", ""},
    {"RdGTipoLayoutTributosSicoob", K::Radio, "TbSContasTributosComCodigoBarrasSicoob", "", " Tipo Lay-Out ", kLayout, ""},

    // Bar codes of boletos: on each boleto sub-tab the bar-code type with its name and search, the
    // field grid of the parsed columns (caption and value), the reader's light with its label and,
    // where the tab has its own, the box's clear button.
    {"dbtTipoCodBarBB", K::DBEdit, "TabDupBancariaBB", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarBB", K::Rotulo, "TabDupBancariaBB", "", "", "", ""},
    {"psqTipoCodBarBB", K::Botao, "TabDupBancariaBB", "", "", "", ""},
    {"grdCamposBoletoBB", K::Grade, "TabDupBancariaBB", "", "", "", ""},
    {"dbtDescricaoCampoBB", K::GradeTexto, "grdCamposBoletoBB", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoBB", K::GradeEdit, "grdCamposBoletoBB", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorBB", K::Luz, "TabDupBancariaBB", "", "", "", ""},
    {"lblLeitorBB", K::Rotulo, "TabDupBancariaBB", "", "Leitor CodBar", "", ""},
    {"btnApagaCodBarBB", K::Botao, "TabDupBancariaBB", "", "", "", ""},
    {"dbtTipoCodBarSantander", K::DBEdit, "TabDupBancariaSantander", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarSantander", K::Rotulo, "TabDupBancariaSantander", "", "", "", ""},
    {"psqTipoCodBarSantander", K::Botao, "TabDupBancariaSantander", "", "", "", ""},
    {"grdCamposBoletoSantander", K::Grade, "TabDupBancariaSantander", "", "", "", ""},
    {"dbtDescricaoCampoSantander", K::GradeTexto, "grdCamposBoletoSantander", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoSantander", K::GradeEdit, "grdCamposBoletoSantander", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSantander", K::Luz, "TabDupBancariaSantander", "", "", "", ""},
    {"lblLeitorSantander", K::Rotulo, "TabDupBancariaSantander", "", "Leitor CodBar", "", ""},
    {"edtBanrisulTipoCodBarraTT", K::DBEdit, "tabBanrisulTT", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"LblTipoCodigoBarraBanrisul", K::Rotulo, "tabBanrisulTT", "", "", "", ""},
    {"btnBanrisulTipoCodigoBarra", K::Botao, "tabBanrisulTT", "", "", "", ""},
    {"grdCamposBoletoBanrisul", K::Grade, "tabBanrisulTT", "", "", "", ""},
    {"dbtDescricaoCampoBanrisul", K::GradeTexto, "grdCamposBoletoBanrisul", "DESCRICAO_CAMPO", "", "", ""},
    {"edtBanrisulCampoCodBarraTT", K::GradeEdit, "grdCamposBoletoBanrisul", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorBanrisul", K::Luz, "tabBanrisulTT", "", "", "", ""},
    {"lblLeitorBanrisul", K::Rotulo, "tabBanrisulTT", "", "Leitor CodBar", "", ""},
    {"btnBanrisulCodBarraLimpa", K::Botao, "tabBanrisulTT", "", "", "", ""},
    {"dbtTipoCodBar", K::DBEdit, "TabSheet_terceiro", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBar", K::Rotulo, "TabSheet_terceiro", "", "", "", ""},
    {"psqTipoCodBar", K::Botao, "TabSheet_terceiro", "", "", "", ""},
    {"grdCamposBoletoPagFor", K::Grade, "TabSheet_terceiro", "", "", "", ""},
    {"dbtDescricaoCampoPagFor", K::GradeTexto, "grdCamposBoletoPagFor", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoBrd", K::GradeEdit, "grdCamposBoletoPagFor", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorPagFor", K::Luz, "TabSheet_terceiro", "", "", "", ""},
    {"lblLeitorPagFor", K::Rotulo, "TabSheet_terceiro", "", "Leitor CodBar desativado", "", ""},
    {"dbtTipoCodBarBradesco", K::DBEdit, "TabDupBancariaBradesco", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarBradesco", K::Rotulo, "TabDupBancariaBradesco", "", "", "", ""},
    {"psqTipoCodBarbradesco", K::Botao, "TabDupBancariaBradesco", "", "", "", ""},
    {"grdCamposBoletoBradesco", K::Grade, "TabDupBancariaBradesco", "", "", "", ""},
    {"dbtDescricaoCampoBradesco", K::GradeTexto, "grdCamposBoletoBradesco", "DESCRICAO_CAMPO", "", "", ""},
    {"DBEdit157", K::GradeEdit, "grdCamposBoletoBradesco", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorBradesco", K::Luz, "TabDupBancariaBradesco", "", "", "", ""},
    {"lblLeitorBradesco", K::Rotulo, "TabDupBancariaBradesco", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarItau", K::DBEdit, "TabDupBancariaItau", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarItau", K::Rotulo, "TabDupBancariaItau", "", "", "", ""},
    {"psqTipoCodBarItau", K::Botao, "TabDupBancariaItau", "", "", "", ""},
    {"grdCamposBoletoItau", K::Grade, "TabDupBancariaItau", "", "", "", ""},
    {"dbtDescricaoCampoItau", K::GradeTexto, "grdCamposBoletoItau", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoItau", K::GradeEdit, "grdCamposBoletoItau", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorItau", K::Luz, "TabDupBancariaItau", "", "", "", ""},
    {"lblLeitorItau", K::Rotulo, "TabDupBancariaItau", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarReal", K::DBEdit, "TabDupBancariaReal", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarReal", K::Rotulo, "TabDupBancariaReal", "", "", "", ""},
    {"psqTipoCodBarReal", K::Botao, "TabDupBancariaReal", "", "", "", ""},
    {"grdCamposBoletoReal", K::Grade, "TabDupBancariaReal", "", "", "", ""},
    {"dbtDescricaoCampoReal", K::GradeTexto, "grdCamposBoletoReal", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoReal", K::GradeEdit, "grdCamposBoletoReal", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorReal", K::Luz, "TabDupBancariaReal", "", "", "", ""},
    {"lblLeitorReal", K::Rotulo, "TabDupBancariaReal", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarHSBC", K::DBEdit, "TabSheet2", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarHSBC", K::Rotulo, "TabSheet2", "", "", "", ""},
    {"psqTipoCodBarHSBC", K::Botao, "TabSheet2", "", "", "", ""},
    {"grdCamposBoletoHSBC", K::Grade, "TabSheet2", "", "", "", ""},
    {"dbtDescricaoCampoHSBC", K::GradeTexto, "grdCamposBoletoHSBC", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoHSBC", K::GradeEdit, "grdCamposBoletoHSBC", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorHSBC", K::Luz, "TabSheet2", "", "", "", ""},
    {"lblLeitorHSBC", K::Rotulo, "TabSheet2", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarUnb", K::DBEdit, "TabDupBancariaUnb", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarUnb", K::Rotulo, "TabDupBancariaUnb", "", "", "", ""},
    {"psqTipoCodBarUnb", K::Botao, "TabDupBancariaUnb", "", "", "", ""},
    {"grdCamposBoletoUnb", K::Grade, "TabDupBancariaUnb", "", "", "", ""},
    {"dbtDescricaoCampoUnb", K::GradeTexto, "grdCamposBoletoUnb", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoUnb", K::GradeEdit, "grdCamposBoletoUnb", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorUnb", K::Luz, "TabDupBancariaUnb", "", "", "", ""},
    {"lblLeitorUnb", K::Rotulo, "TabDupBancariaUnb", "", "Leitor CodBar", "", ""},
    {"edtSafraTipoCodBarraTT", K::DBEdit, "tabSafraTitulo", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"LblTipoCodigoBarraSafra", K::Rotulo, "tabSafraTitulo", "", "", "", ""},
    {"btnSafraTipoCodigoBarra", K::Botao, "tabSafraTitulo", "", "", "", ""},
    {"grdCamposBoletoSafra", K::Grade, "tabSafraTitulo", "", "", "", ""},
    {"dbtDescricaoCampoSafra", K::GradeTexto, "grdCamposBoletoSafra", "DESCRICAO_CAMPO", "", "", ""},
    {"edtSafraCampoCodBarraTT", K::GradeEdit, "grdCamposBoletoSafra", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSafra", K::Luz, "tabSafraTitulo", "", "", "", ""},
    {"lblLeitorSafra", K::Rotulo, "tabSafraTitulo", "", "Leitor CodBar", "", ""},
    {"btnSafraCodBarraLimpa", K::Botao, "tabSafraTitulo", "", "", "", ""},
    {"edtSofisaTipoCodBarraTT", K::DBEdit, "tabSofisaTT", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"LblTipoCodigoBarraSofisa", K::Rotulo, "tabSofisaTT", "", "", "", ""},
    {"btnSofisaTipoCodigoBarra", K::Botao, "tabSofisaTT", "", "", "", ""},
    {"grdCamposBoletoSofisa", K::Grade, "tabSofisaTT", "", "", "", ""},
    {"dbtDescricaoCampoSofisa", K::GradeTexto, "grdCamposBoletoSofisa", "DESCRICAO_CAMPO", "", "", ""},
    {"edtSofisaCampoCodBarraTT", K::GradeEdit, "grdCamposBoletoSofisa", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSofisa", K::Luz, "tabSofisaTT", "", "", "", ""},
    {"lblLeitorSofisa", K::Rotulo, "tabSofisaTT", "", "Leitor CodBar", "", ""},
    {"btnSofisaCodBarraLimpa", K::Botao, "tabSofisaTT", "", "", "", ""},
    {"dbtTipoCodBarCtb", K::DBEdit, "TabDupBancariaCtb", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"lblTipoCodBarCtb", K::Rotulo, "TabDupBancariaCtb", "", "", "", ""},
    {"psqTipoCodBarCtb", K::Botao, "TabDupBancariaCtb", "", "", "", ""},
    {"grdCamposBoletoCtb", K::Grade, "TabDupBancariaCtb", "", "", "", ""},
    {"dbtDescricaoCampoCtb", K::GradeTexto, "grdCamposBoletoCtb", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletouCtb", K::GradeEdit, "grdCamposBoletoCtb", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorCtb", K::Luz, "TabDupBancariaCtb", "", "", "", ""},
    {"lblLeitorCtb", K::Rotulo, "TabDupBancariaCtb", "", "Leitor CodBar", "", ""},
    {"DBEdTipoCodBarSicoob", K::DBEdit, "TbSDupBancariaSicoob", "ID_TIPO_CODBAR", "Tipo de Código de Barra", "", ""},
    {"LblTipoCodigoBarraSicoob", K::Rotulo, "TbSDupBancariaSicoob", "", "", "", ""},
    {"SpBTipoCodigoBarraSicoob", K::Botao, "TbSDupBancariaSicoob", "", "", "", ""},
    {"grdCamposBoletoSicoob", K::Grade, "TbSDupBancariaSicoob", "", "", "", ""},
    {"dbtDescricaoCampoSicoob", K::GradeTexto, "grdCamposBoletoSicoob", "DESCRICAO_CAMPO", "", "", ""},
    {"DBEdit184", K::GradeEdit, "grdCamposBoletoSicoob", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSicoob", K::Luz, "TbSDupBancariaSicoob", "", "", "", ""},
    {"lblLeitorSicoob", K::Rotulo, "TbSDupBancariaSicoob", "", "Leitor CodBar", "", ""},
    {"SpBCodigoBarraSicoob", K::Botao, "TbSDupBancariaSicoob", "", "", "", ""},

    // Utility and tribute bar codes: the code, its four typed-line blocks, due date and amount,
    // the two clear buttons and, on three banks, the reader's light.
    {"edtCodBarraSantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "CODIGO_BARRA_BOLETO", "Código de Barra", "", ""},
    {"SpeedButton24", K::Botao, "TabContasTributosComCodigoBarrasSantander", "", "", "", ""},
    {"edtLinDig1SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO1", "Bloco 1", "", "", 12},
    {"edtLinDig2SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO2", "Bloco 2", "", "", 12},
    {"edtLinDig3SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO3", "Bloco 3", "", "", 12},
    {"edtLinDig4SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO4", "Bloco 4", "", "", 12},
    {"SpeedButton28", K::Botao, "TabContasTributosComCodigoBarrasSantander", "", "", "", ""},
    {"edtDataVencimentoSantanderCtaTriComCodigoBarra", K::DBData, "TabContasTributosComCodigoBarrasSantander", "DATA_VENCIMENTO_BOLETO", "Vencimento", "", ""},
    {"edtDataPagamentoSantanderCtaTriComCodigoBarra", K::DBData, "TabContasTributosComCodigoBarrasSantander", "DATA_PAGAMENTO_BOLETO", "Data Pagamento"},
    {"edtValorSantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "VALOR", "Valor", "", ""},
    {"ComLedLeitorSantanderTributo", K::Luz, "TabContasTributosComCodigoBarrasSantander", "", "", "", ""},
    {"lblLeitorSantanderTributo", K::Rotulo, "TabContasTributosComCodigoBarrasSantander", "", "Leitor CodBar", "", ""},
    {"EdtCodBarraBanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "CODIGO_BARRA_BOLETO", "Código de Barra", "", ""},
    {"SpeedButton39", K::Botao, "tabBanrisulContasTributosComCodigoBarras", "", "", "", ""},
    {"EdtLinDig1BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO1", "Bloco 1", "", "", 12},
    {"edtLinDig2BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO2", "Bloco 2", "", "", 12},
    {"edtLinDig3BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO3", "Bloco 3", "", "", 12},
    {"edtLinDig4BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO4", "Bloco 4", "", "", 12},
    {"btnBanrisulCodBrrasLimpaLinhaDigitavel", K::Botao, "tabBanrisulContasTributosComCodigoBarras", "", "", "", ""},
    {"edtDataVencimentoBanrisulCtaTriComCodigoBarra", K::DBData, "tabBanrisulContasTributosComCodigoBarras", "DATA_VENCIMENTO_BOLETO", "Vencimento", "", ""},
    {"edtDataPagamentoBanrisulCtaTriComCodigoBarra", K::DBData, "tabBanrisulContasTributosComCodigoBarras", "DATA_PAGAMENTO_BOLETO", "Data Pagamento"},
    {"edtValorBanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "VALOR", "Valor", "", ""},
    {"edtCodBarraBradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "CODIGO_BARRA_BOLETO", "Código de Barra", "", ""},
    {"SpeedButton27", K::Botao, "TabContasTributosComCodigoBarras", "", "", "", ""},
    {"edtLinDig1BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO1", "Bloco 1", "", "", 12},
    {"edtLinDig2BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO2", "Bloco 2", "", "", 12},
    {"edtLinDig3BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO3", "Bloco 3", "", "", 12},
    {"edtLinDig4BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO4", "Bloco 4", "", "", 12},
    {"SpeedButton13", K::Botao, "TabContasTributosComCodigoBarras", "", "", "", ""},
    {"edtDataVencimentoCtaTriComCodigoBarra", K::DBData, "TabContasTributosComCodigoBarras", "DATA_VENCIMENTO_BOLETO", "Vencimento", "", ""},
    {"edtDataPagamentoCtaTriComCodigoBarra", K::DBData, "TabContasTributosComCodigoBarras", "DATA_PAGAMENTO_BOLETO", "Data Pagamento"},
    {"edtValorCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "VALOR", "Valor", "", ""},
    {"ComLedLeitorBradescoTributo", K::Luz, "TabContasTributosComCodigoBarras", "", "", "", ""},
    {"lblLeitorBradescoTributo", K::Rotulo, "TabContasTributosComCodigoBarras", "", "Leitor CodBar", "", ""},
    {"EdtCodBarraSofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "CODIGO_BARRA_BOLETO", "Código de Barra", "", ""},
    {"btnCodBarraSofisaCtaTriComCodigoBarra", K::Botao, "tabSofisaContasTributosComCodigoBarras", "", "", "", ""},
    {"EdtLinDig1SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO1", "Bloco 1", "", "", 12},
    {"EdtLinDig2SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO2", "Bloco 2", "", "", 12},
    {"EdtLinDig3SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO3", "Bloco 3", "", "", 12},
    {"EdtLinDig4SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO4", "Bloco 4", "", "", 12},
    {"btnSofisaCodBrrasLimpaLinhaDigitavel", K::Botao, "tabSofisaContasTributosComCodigoBarras", "", "", "", ""},
    {"EdtDataVencimentoSofisaCtaTriComCodigoBarra", K::DBData, "tabSofisaContasTributosComCodigoBarras", "DATA_VENCIMENTO_BOLETO", "Vencimento", "", ""},
    {"EdtDataPagamentoSofisaCtaTriComCodigoBarra", K::DBData, "tabSofisaContasTributosComCodigoBarras", "DATA_PAGAMENTO_BOLETO", "Data Pagamento"},
    {"edtValorSofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "VALOR", "Valor", "", ""},
    {"EdtCodBarraSicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "CODIGO_BARRA_BOLETO", "Código de Barra", "", ""},
    {"SpeedButton30", K::Botao, "TbSContasTributosComCodigoBarrasSicoob", "", "", "", ""},
    {"EdtLinDig1SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO1", "Bloco 1", "", "", 12},
    {"EdtLinDig2SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO2", "Bloco 2", "", "", 12},
    {"EdtLinDig3SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO3", "Bloco 3", "", "", 12},
    {"EdtLinDig4SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO4", "Bloco 4", "", "", 12},
    {"SpeedButton32", K::Botao, "TbSContasTributosComCodigoBarrasSicoob", "", "", "", ""},
    {"EdtDataVencimentoSicoobCtaTriComCodigoBarra", K::DBData, "TbSContasTributosComCodigoBarrasSicoob", "DATA_VENCIMENTO_BOLETO", "Vencimento", "", ""},
    {"EdtDataPagamentoSicoobCtaTriComCodigoBarra", K::DBData, "TbSContasTributosComCodigoBarrasSicoob", "DATA_PAGAMENTO_BOLETO", "Data Pagamento"},
    {"edtValorSicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "VALOR", "Valor", "", ""},
    {"ComLedLeitorSicoobTributo", K::Luz, "TbSContasTributosComCodigoBarrasSicoob", "", "", "", ""},
    {"lblLeitorSicoobTributo", K::Rotulo, "TbSContasTributosComCodigoBarrasSicoob", "", "Leitor CodBar", "", ""},
};
// clang-format on

// The controls designed disabled: the Unibanco reference label and edit.
constexpr std::string_view kDesabilitados[] = {"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"};

using modalidade::TClasse;
using modalidade::TControleTela;

// The name an edit's label takes: "lbl" and the edit's name past its class prefix.
// A name with another prefix (a bar-code type "dbt...", whose "lbl..." shows the type's name; a
// designer's "DBEdit5") keeps it whole after "lbl".
std::string NomeDoRotulo(std::string_view edit) {
    // Tested before the list below because "db" there would also match these names and leave a
    // stray letter: dbtTipoCodBarBB would become lbltTipoCodBarBB. Kept whole it gives
    // lbldbtTipoCodBarBB, which stays clear of lblTipoCodBarBB, the table's own label for the
    // type's name.
    if (edit.starts_with("dbt")) return "lbl" + std::string(edit);
    // The first matching prefix wins, so "dbe" has to stand before "db": dbeCodBancoForn gives
    // lblCodBancoForn, and with "db" first it would give lbleCodBancoForn. The plain "db" then
    // serves names such as dbAgFornBB, which gives lblAgFornBB. The comparison minds case, hence
    // both "edt" and "Edt".
    for (std::string_view prefixo : {"edt", "Edt", "dbe", "db", "cmb"})
        if (edit.starts_with(prefixo)) return "lbl" + std::string(edit.substr(prefixo.size()));
    // Names outside the list reach this line whole: DBEdit19 gives lblDBEdit19, and edBanco gives
    // lbledBanco, because "ed" alone is not a prefix here. The result is still unique as long as
    // the edit's own name is.
    return "lbl" + std::string(edit);
}

// Turns the table's rows into the flat list of controls that CriaTela walks. ControlesDaTela feeds
// the rows to Linha one by one, and each adds one or more entries at the end of the list, so the
// table's order is kept, a panel comes before what it contains and a generated label comes just
// before its edit. The object is used once and its list is then moved out.
class TExpansao {
public:
    // Grows by appending alone. The order of its entries is the creation order, and
    // PoeContaDoFavorecido also relies on it to tell which control opens a page and which buttons
    // belong to the bank box.
    std::vector<TControleTela> tela;

    // Appends one entry and hands it back so the caller can fill in the members not passed here.
    // The reference points into the vector and may dangle after the next append, which can move
    // the entries to new memory; callers therefore finish with it before they add another control.
    TControleTela& Poe(std::string nome, TClasse classe, std::string pai, std::string campo = "",
                       std::string caption = "") {
        // The entry starts with the default values of its members, so whatever the caller does not
        // set later keeps its default.
        TControleTela& c = tela.emplace_back();
        c.nome = std::move(nome);
        c.classe = classe;
        c.pai = std::move(pai);
        c.campo = std::move(campo);
        c.caption = std::move(caption);
        return c;
    }
    // An edit and, for a caption, its label before it.
    TControleTela& PoeEdit(std::string nome, TClasse classe, const std::string& pai, std::string campo,
                           const std::string& caption) {
        // The label is finished inside this one statement, because the append for the edit that
        // follows may move the list. It records the edit's name in rotula, which CriaTela uses to
        // give the label its focus target and PoeContaDoFavorecido to find the label of a box. The
        // name is copied here, as the next line moves it away.
        if (!caption.empty()) Poe(NomeDoRotulo(nome), TClasse::Rotulo, pai, "", caption).rotula = nome;
        // Returns the edit and not the label, so the length, read-only state and width that
        // callers set afterwards land on the box. The edit gets no caption of its own.
        return Poe(std::move(nome), classe, pai, std::move(campo));
    }

    // Expands one table row. The two group kinds go to their own methods and return at once, as
    // they have no TClasse value to cast to; any other row yields one control, or two when it is
    // an edit with a caption.
    void Linha(const TLinhaTela& l) {
        switch (l.classe) {
            case K::Campo: Campo(l); return;
            case K::Contribuinte: Contribuinte(l); return;
            default: break;
        }
        // Valid because K and TClasse number the ordinary classes alike from Aba to Luz and the
        // group kinds have already left the method in the switch above.
        auto classe = static_cast<TClasse>(l.classe);
        // The classes whose caption becomes a label of its own. Radio groups and check boxes are
        // left out because they show their caption themselves, and so are the plain Edit and the
        // two grid classes, whose rows carry no caption. An edit class added to the table has to
        // be named here too, or its caption would be stored and then ignored by Cria.
        bool edit = classe == TClasse::DBEdit || classe == TClasse::DBMemo || classe == TClasse::DBHora ||
                    classe == TClasse::DBData || classe == TClasse::DBCombo || classe == TClasse::DBLookup;
        // Both branches return a reference to the stored entry, so the assignments below write
        // into the list and not into a copy. For dbAgFornBB, captioned "Agência", this adds the
        // label lblAgFornBB first and c is the edit dbAgFornBB.
        TControleTela& c = edit && *l.caption ? PoeEdit(l.nome, classe, l.pai, l.campo, l.caption)
                                              : Poe(l.nome, classe, l.pai, l.campo, l.caption);
        // Copied for every ordinary class, also where Cria makes no use of them; an edit's row
        // simply carries empty items.
        c.itens = l.itens;
        c.valores = l.valores;
        c.tamanho = l.tamanho;
        c.leitura = l.leitura;
        c.largura = l.largura;
    }

private:
    // "pnlX": the panel, "lblX" and "edtX".
    void Campo(const TLinhaTela& l) {
        std::string_view nome(l.nome);
        // The check minds case, so a panel named with "Pnl" is refused as well. The table is
        // expanded on first use, so a wrong name shows up as soon as the screen's list is first
        // asked for and not when that bank's page is opened.
        if (!nome.starts_with("pnl")) throw Exception("Painel de campo sem prefixo: " + std::string(nome));
        // Drops the three letters of "pnl": pnlParcelaTributoBB leaves ParcelaTributoBB, from
        // which come edtParcelaTributoBB and, through NomeDoRotulo, lblParcelaTributoBB. Code that
        // looks these controls up by name depends on this spelling.
        std::string sufixo(nome.substr(3));
        // The panel goes in first because the two controls after it name it as their parent. It
        // gets no caption, since the row's caption belongs to the label inside it.
        Poe(l.nome, TClasse::Painel, l.pai);
        // The label is added along with the edit when the row has a caption. The edit is a plain
        // bound text box whatever the column's type, so a Campo row does not suit a column that
        // needs a list or a date box.
        TControleTela& e = PoeEdit("edt" + sufixo, TClasse::DBEdit, l.nome, l.campo, l.caption);
        // Length and read-only state are the two extras a Campo row passes on. Items, stored
        // values and a width written on such a row have no effect.
        e.tamanho = l.tamanho;
        e.leitura = l.leitura;
    }
    // "pnlDadosX" / "PnlDadosX": the payer's kind, identification, name and revenue code.
    void Contribuinte(const TLinhaTela& l) {
        std::string_view nome(l.nome);
        // Finds where the fixed part of the name ends, so that both "pnlDados" and "PnlDados" are
        // accepted; a test on the full prefix would need both spellings.
        size_t p = nome.find("Dados");
        // The word has to begin right after a three-letter prefix. A name without it gives npos,
        // which also differs from 3, so one comparison covers both cases. Like the check in Campo,
        // it stops the whole expansion with the offending name in the message.
        if (p != 3) throw Exception("Painel de contribuinte sem prefixo: " + std::string(nome));
        // Skips the three-letter prefix and the five letters of "Dados": pnlDadosTributoBB leaves
        // TributoBB, so the kind becomes rgTipoContribuinteTributoBB. For pnlDadosIpvaSantander
        // the rest is IpvaSantander, which keeps the tribute and IPVA panels of one bank apart.
        std::string x(nome.substr(p + 5));
        // Made without the row's caption and first of the group, as the controls below are its
        // children.
        Poe(l.nome, TClasse::Painel, l.pai);
        // The payer kind's column is fixed here and not taken from the row, because the row's
        // column member serves as the switch for the revenue code. The radio group shows its
        // caption itself, so it goes in through Poe and gets no label.
        TControleTela& tipo = Poe("rgTipoContribuinte" + x, TClasse::DBRadio, l.nome, "TIPO_CONTRIBUINTE",
                                  "Tipo Contribuinte");
        // The items come from the row because the order of the first two kinds differs between
        // banks. They are set before the next control is added: that append may move the list and
        // leave this reference pointing at freed memory.
        tipo.itens = l.itens;
        tipo.valores = l.valores;
        // Identification and name are present on every payer panel, with fixed columns and
        // captions. For TributoBB they are edtIdContribuinteTributoBB and
        // edtNomeContribuinteTributoBB, each with a label named after it.
        PoeEdit("edtIdContribuinte" + x, TClasse::DBEdit, l.nome, "ID_CONTRIBUINTE", "Identificação Contribuinte");
        PoeEdit("edtNomeContribuinte" + x, TClasse::DBEdit, l.nome, "NOME_CONTRIBUINTE", "Nome Contribuinte");
        // Wrapped in a string_view so that the texts are compared and not the two pointers. Any
        // other content, an empty one included, leaves the box out: pnlDadosIpvaItau has no
        // revenue code, and pnlDadosTributoUnb gets its own row, dbeCodReceitaUnb, with a search
        // button after it.
        if (std::string_view(l.campo) == "CODIGO_RECEITA_TRIBUTO")
            PoeEdit("edtCodigoReceita" + x, TClasse::DBEdit, l.nome, l.campo, "Código Receita (Tributo)");
    }
};

// Splits a bar-separated list into its parts, copying each into a string of its own, so the result
// does not depend on the source text. "CC|PP" finds the bar at 2 and takes "CC", drops three
// characters, finds no further bar and takes "PP".
std::vector<std::string> Partes(std::string_view s) {
    std::vector<std::string> out;
    // Without this an empty text would come back as one empty part, and a radio group with no
    // items would show a blank choice.
    if (s.empty()) return out;
    for (;;) {
        size_t p = s.find('|');
        // When no bar is left p is npos, and substr then takes everything to the end, so the last
        // part needs no case of its own. Two bars in a row give an empty part, which keeps items
        // and values in step by position.
        out.emplace_back(s.substr(0, p));
        if (p == std::string_view::npos) break;
        // Steps past the part and its bar. This runs only when a bar was found, so p + 1 is at
        // most the remaining length; a bar at the very end leaves an empty rest and yields one
        // last empty part.
        s.remove_prefix(p + 1);
    }
    return out;
}

// Applies a row's settings to a freshly created bound control and ties it to its data source. The
// source is passed in because the grid's children read another data set than the rest of the
// screen. Returning the control under its own type lets Cria nest the calls and still set members
// of that class afterwards.
template <class T>
T* Liga(T* c, TDataSource* ds, const TControleTela& d) {
    // The test is made at compile time for each control class, so the template also serves classes
    // without a MaxLength; there the row's length is dropped without a message. Zero is skipped so
    // that the column's own limit stays in force.
    if constexpr (requires { c->MaxLength; })
        if (d.tamanho > 0) c->MaxLength = d.tamanho;
    // Set only when asked for, so a control keeps its class default otherwise. This is an ordinary
    // if, which means that each class passed to Liga must offer SetReadOnly, and a Width too, even
    // if none of its rows uses them.
    if (d.leitura) c->SetReadOnly(true);
    if (d.largura > 0) c->Width = d.largura;
    // A control without a column is given no source either, so it does not react to the data set.
    // The source is set before the column, so the column name is given to a control that already
    // knows its data set.
    if (!d.campo.empty()) {
        c->SetDataSource(ds);
        c->SetDataField(d.campo);
    }
    return c;
}

// Fills a radio group and returns it under its own type. For a bound group Cria calls this inside
// the call to Liga, so items and stored values are in place before the group is tied to its
// column.
template <class T>
T* ComItens(T* c, const TControleTela& d) {
    // Adds the items in the table's order, which is the order the indexes count: ItemIndex 0 is
    // the first part of the list.
    for (const std::string& item : Partes(d.itens)) c->Items.Add(item);
    // A class without a Values member compiles to a group with items alone. For a bound group an
    // empty value list adds nothing and leaves Values as the class creates it.
    if constexpr (requires { c->Values; })
        for (const std::string& v : Partes(d.valores)) c->Values.Add(v);
    if (!d.caption.empty()) c->SetCaption(d.caption);
    return c;
}

// The bar-code field grid shows five rows at once.
constexpr int kLinhasGrade = 5;

// Creates one control from its entry, with the form as the component's owner and the given parent
// as its place on screen. Two sources come in: ds for the modality row and dsGrade for the field
// grid and its two child classes. Names are given at creation, since later steps reach the
// controls through FindComponent or Controle.
TControl* Cria(TCustomForm* form, const TControleTela& d, TWinControl* pai, TDataSource* ds, TDataSource* dsGrade) {
    switch (d.classe) {
        case TClasse::Aba: {
            auto* t = CreateComponent<TTabSheet>(form, d.nome);
            // A tab joins its page control through this call and, unlike the other classes, is
            // created without a parent argument. The cast gives null when the parent is something
            // other than a page control, so Aba rows must hang under a Paginas row, as they do
            // throughout the table.
            t->SetPageControl(dynamic_cast<TPageControl*>(pai));
            t->SetCaption(d.caption);
            return t;
        }
        // The row's caption is not read for this class; the headings come from the tabs, which
        // follow as rows of their own and attach themselves.
        case TClasse::Paginas: return CreateComponent<TPageControl>(form, d.nome, pai);
        case TClasse::Painel: {
            auto* p = CreateComponent<TPanel>(form, d.nome, pai);
            // Most panels have an empty caption. On those that carry one, such as pnlFavorecidoBB
            // with "Favorecido", the text is the heading for the boxes inside, which then have no
            // label.
            p->SetCaption(d.caption);
            return p;
        }
        case TClasse::Rotulo: {
            auto* l = CreateComponent<TLabel>(form, d.nome, pai);
            l->SetCaption(d.caption);
            return l;
        }
        case TClasse::Botao: {
            auto* b = CreateComponent<TSpeedButton>(form, d.nome, pai);
            // The row's text is the button's caption here. Search and clear buttons come with an
            // empty one, and PoeContaDoFavorecido uses that emptiness to tell a narrow button from
            // one with text.
            b->SetCaption(d.caption);
            return b;
        }
        // An unbound box, used for the boleto codes: it does not pass through Liga, so a column,
        // length, read-only state or width on an Edit row would have no effect. Its content has to
        // be moved to and from the data set by code.
        case TClasse::Edit: return CreateComponent<TEdit>(form, d.nome, pai);
        case TClasse::DBEdit: return Liga(CreateComponent<TDBEdit>(form, d.nome, pai), ds, d);
        case TClasse::DBText: return Liga(CreateComponent<TDBText>(form, d.nome, pai), ds, d);
        case TClasse::DBMemo: return Liga(CreateComponent<TDBMemo>(form, d.nome, pai), ds, d);
        // ComItens is the inner call and so runs first. The order matters for a group opened on
        // existing data, as the stored text is matched against values that have to be there
        // already.
        case TClasse::DBRadio: return Liga(ComItens(CreateComponent<TcxDBRadioGroup>(form, d.nome, pai), d), ds, d);
        case TClasse::Radio: {
            // A " Tipo Lay-Out " choice is designed on its first item, "Código de Barra".
            auto* r = ComItens(CreateComponent<TRadioGroup>(form, d.nome, pai), d);
            // The page's label is written with the same text in the table, so label and choice
            // agree from the start without a click. The router attaches its click handlers to
            // controls it finds by name, hence after they exist, so this selection does not run
            // TipoLayoutClick during creation. A Radio row with other items would keep the class
            // default.
            if (d.itens == kLayout) r->SetItemIndex(0);
            return r;
        }
        case TClasse::DBCheck: {
            // Bound to PAGAMENTO_FGTS on the rows that use this class. Unlike the edits, the check
            // box shows its caption itself, so the text is set here and no label is made.
            auto* c = Liga(CreateComponent<TcxDBCheckBox>(form, d.nome, pai), ds, d);
            c->SetCaption(d.caption);
            // The column keeps the text "1" or "0". PagamentoFGTSChange in the router compares it
            // with "1", so another pair of values here would leave that test false for a ticked
            // box.
            c->ValueChecked = "1";
            c->ValueUnchecked = "0";
            return c;
        }
        // Bound to its column and nothing more: the items of a DBCombo row are not read, so the
        // choices of DESCRICAO_MODALIDADE have to be filled by other code.
        case TClasse::DBCombo: return Liga(CreateComponent<TDBComboBox>(form, d.nome, pai), ds, d);
        // The stored column is set here, but not the list it chooses from. Rows of this class
        // belong to the banks for which the router's AbreListasBancoModalidade opens the list
        // queries with the bank's code.
        case TClasse::DBLookup: return Liga(CreateComponent<TDBLookupComboBox>(form, d.nome, pai), ds, d);
        case TClasse::DBHora: return Liga(CreateComponent<TcxDBTimeEdit>(form, d.nome, pai), ds, d);
        case TClasse::DBData: return Liga(CreateComponent<TcxDBDateEdit>(form, d.nome, pai), ds, d);
        case TClasse::Grade: {
            auto* g = CreateComponent<TDBCtrlGrid>(form, d.nome, pai);
            // Set before the source is attached, so the grid already has its five lines when it
            // first meets the data; the other fields of a boleto are reached by scrolling.
            g->SetRowCount(kLinhasGrade);
            // The grid repeats its child controls for each record of this source, so its children
            // have to be bound to the same one. It has no column of its own and therefore skips
            // Liga.
            g->SetDataSource(dsGrade);
            return g;
        }
        case TClasse::GradeTexto: {
            // Takes dsGrade because DESCRICAO_CAMPO is a column of the grid's records and not of
            // the modality row. The parent is the grid, whose row precedes this one in the table.
            auto* t = Liga(CreateComponent<TDBText>(form, d.nome, pai), dsGrade, d);
            // Grid captions alone are aligned to the right; the DBText case above keeps the class
            // default, so the two cases cannot be merged although both create a TDBText.
            t->Alignment = TAlignment::taRightJustify;
            return t;
        }
        // The same control class as an ordinary DBEdit but on the grid's source, so VALOR_CAMPO is
        // edited in the record of the line the user is on. Its separate class also keeps it out of
        // the caption and account-box handling, which look for DBEdit.
        case TClasse::GradeEdit: return Liga(CreateComponent<TDBEdit>(form, d.nome, pai), dsGrade, d);
        // The reader's light takes nothing from the row beyond name and parent. Its text is a
        // separate label row, such as lblLeitorBB.
        case TClasse::Luz: return CreateComponent<TComLed>(form, d.nome, pai);
    }
    // Reached only by a class without a case above. CriaTela does not look at the result, so a
    // class added to TClasse needs its case here; otherwise its controls would be missing, and the
    // first sign would be a failed lookup by name later.
    return nullptr;
}

// The labels of a payee's branch and account made apart from their boxes, and the box each names.
constexpr std::pair<std::string_view, std::string_view> kRotulosDaConta[] = {
    {"lblAgFornItau", "dbAgFornItau"}, {"lblDigAgFornItau", "dbDigAgFornItau"},
    {"lblContaFornItau", "dbCcFornItau"}, {"lblDigContaFornItau", "dbDigCcFornItau"},
    {"lblAgFornBradesco", "dbAgFornBradesco"}, {"lblDigAgFornBradesco", "dbDigAgFornBradesco"},
    {"lblContaFornBradesco", "dbCcFornBradesco"}, {"lblDigContaFornBradesco", "dbDigCcFornBradesco"},
    {"lblAgFornHSBC", "DBEdit7"}, {"lblDigAgFornHSBC", "DBEdit9"}, {"lblContaFornHSBC", "DBEdit8"},
    {"lblDigContaFornHSBC", "DBEdit10"},
};

}  // namespace

// Gives the expanded list of controls. It is shared by CriaTela and PoeContaDoFavorecido and,
// through the header, by other code, so all of them see the same names and order. Being const and
// living until the program ends, it lets callers keep pointers to its entries, as the account
// layout does.
const std::vector<TControleTela>& modalidade::ControlesDaTela() {
    // Built on the first call and kept for the later ones, however many editors are opened.
    // Initialisation of a local static is guarded by the language against two threads entering at
    // once. If a row is refused with an exception, nothing is stored and the next call tries
    // again.
    static const std::vector<TControleTela> tela = [] {
        TExpansao e;
        // Runs in table order, which the expansion keeps; creation, the search for parents and the
        // account layout all rely on it.
        for (const TLinhaTela& l : kTela) e.Linha(l);
        // Labels that are rows of their own have no link to a box, since only PoeEdit sets one.
        // This adds it for the listed account labels, for example lblContaFornHSBC to DBEdit8.
        // Without the link rotuloDe would not find them, their pages would be left out of the
        // account layout, and the labels would focus nothing.
        for (TControleTela& c : e.tela)
            for (const auto& [rotulo, edit] : kRotulosDaConta)
                if (c.nome == rotulo) c.rotula = edit;
        // The list is a member of a local object, which the language does not move from by itself
        // in a return; the explicit move avoids copying several hundred entries and their strings.
        return std::move(e.tela);
    }();
    return tela;
}

namespace {

// The payee's account where a page opens with it: the bank with its buttons on the first line,
// the branch and its digit on the second, the account and its digit on the third, each label
// just before its box. The view's flow would set them in cells of one width, the digits' boxes as
// wide as the bank's with its buttons, and the lines broken wherever the page's width fell.
void PoeContaDoFavorecido(TF_Titulo_Pagar_Detalhe_Modalidade& form) {
    // The columns follow from each other with small gaps: the label runs from 8 to 96, the box
    // starts at 100, is 80 wide on the branch and account lines and ends at 180, the digit's label
    // runs from 188 to 228 and its box from 232 to 262. Lines are 28 apart. Widening one part
    // means moving those to its right.
    constexpr int kRotulo = 8, kLarguraRotulo = 88, kCaixa = 100, kDigito = 188, kLarguraDigito = 40,
                  kCaixaDigito = 232, kLinha = 28;
    // The layout is worked out on the list and not on the live controls, because the list knows
    // the parent, column and label link of each one. The reference stays valid, so the pointers
    // taken below do too.
    const std::vector<TControleTela>& tela = modalidade::ControlesDaTela();
    // Moves a control found by its name and sets its width. The height is left as it was created,
    // so the line distance has to leave room for it.
    auto poe = [&form](const std::string& nome, int esquerda, int topo, int largura) {
        TControl* c = form.Controle<TControl>(nome);
        c->Left = esquerda;
        c->Top = topo;
        c->Width = largura;
    };
    // Finds the label of a box through the rotula link, within the same parent. It gives null when
    // no label names the box, and the caller then leaves the page alone. The comparison uses the
    // link and not the label's name, so labels made by PoeEdit and those linked through
    // kRotulosDaConta are found alike.
    auto rotuloDe = [&tela](const std::string& pai, const std::string& edit) -> const TControleTela* {
        for (const TControleTela& d : tela)
            if (d.pai == pai && d.rotula == edit) return &d;
        return nullptr;
    };
    // Goes by index because the position in the list is needed twice: to see what precedes the
    // bank box on its page, and to collect the buttons right after it.
    for (size_t i = 0; i < tela.size(); ++i) {
        const TControleTela& banco = tela[i];
        // Each page that asks for the payee's bank has such a box, so this picks the candidates.
        // The class test keeps other controls out; the boleto pages also pass it and are sorted
        // out by the next step.
        if (banco.classe != TClasse::DBEdit || banco.campo != "CODIGO_BANCO_FORNECEDOR") continue;
        // The bank must open its page: nothing but its label before it.
        const auto antes = std::find_if(tela.begin(), tela.begin() + static_cast<long>(i), [&](const TControleTela& d) {
            // Searches the entries ahead of the bank box for one on the same page that is not its
            // label. On TabCreditoCCBB nothing else precedes dbeCodBancoForn, so the page
            // qualifies; on TabDupBancariaBB the choice rgTipoLayoutBB comes first, and on
            // tabBanrisulContaCorrente the clearing-house group does, so both are passed over.
            return d.pai == banco.pai && d.rotula != banco.nome;
        });
        // The search stops short of the bank box itself, so reaching that end means nothing stood
        // before it. Otherwise the fixed places at the top of the page would cover the control
        // that opens it.
        if (antes != tela.begin() + static_cast<long>(i)) continue;
        // Filled in the order branch, branch digit, account, account digit, which the index
        // arithmetic of the placing loop below counts on. An entry stays null if the page has no
        // such box.
        const TControleTela* caixas[4] = {};
        const char* campos[4] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                 "DIGITO_CONTA_FORNECEDOR"};
        // Looks the boxes up by column, so their names and their order in the table do not matter.
        // If a page had two boxes for one column, the later one in the list would be taken.
        for (int k = 0; k < 4; ++k)
            for (const TControleTela& d : tela)
                if (d.pai == banco.pai && d.classe == TClasse::DBEdit && d.campo == campos[k]) caixas[k] = &d;
        // Index 0 is the bank's label and the rest start out null. The labels are therefore
        // shifted by one against the boxes: the label of caixas[k] is rotulos[k + 1].
        const TControleTela* rotulos[5] = {rotuloDe(banco.pai, banco.nome)};
        // The test for a missing box has to come first, since the name is read through the
        // pointer.
        for (int k = 0; k < 4; ++k) rotulos[k + 1] = caixas[k] ? rotuloDe(banco.pai, caixas[k]->nome) : nullptr;
        // The page is laid out whole or not at all. With one box or label missing, the fixed
        // places would leave a gap or overlap what the view had set, so such a page keeps the
        // view's own flow. After this line the nine pointers can be used without a test.
        if (std::find(std::begin(caixas), std::end(caixas), nullptr) != std::end(caixas) ||
            std::find(std::begin(rotulos), std::end(rotulos), nullptr) != std::end(rotulos))
            continue;
        // Top of the first line. The labels are set 4 lower than their boxes on all three lines.
        const int topo = 4;
        poe(rotulos[0]->nome, kRotulo, topo + 4, kLarguraRotulo);
        // The bank box takes 60 and so ends at 160, narrower than the 80 of the branch and account
        // boxes, which leaves room for its buttons on the same line.
        poe(banco.nome, kCaixa, topo, 60);
        // First button place: 100 plus the box's 60 and a gap of 4, that is 164.
        int esquerda = kCaixa + 64;
        // Takes the buttons that directly follow the bank box in the list and stops at the first
        // entry that is not a button or belongs to another page. In the table the bank's search
        // and registration buttons must therefore stand right after the box, with nothing in
        // between. A page may have one button, two or none.
        for (size_t b = i + 1; b < tela.size() && tela[b].pai == banco.pai && tela[b].classe == TClasse::Botao; ++b) {
            // A button without a caption gets 24, one with text 110. On TabCreditoCCBB the search
            // button psqBancoBB1 goes to 164, the position moves on by 24 and the gap of 4 to 192,
            // and cadBanco, captioned "Cadastrar Bancos", takes 192 to 302.
            const int largura = tela[b].caption.empty() ? 24 : 110;
            poe(tela[b].nome, esquerda, topo, largura);
            esquerda += largura + 4;
        }
        for (int linha = 1; linha <= 2; ++linha) {
            const int y = topo + linha * kLinha;
            // Label indexes run one ahead of the box indexes because of the bank's label in front;
            // changing the order of campos or the layout of rotulos means redoing these four
            // expressions.
            poe(rotulos[2 * linha - 1]->nome, kRotulo, y + 4, kLarguraRotulo);
            poe(caixas[2 * linha - 2]->nome, kCaixa, y, 80);
            poe(rotulos[2 * linha]->nome, kDigito, y + 4, kLarguraDigito);
            poe(caixas[2 * linha - 1]->nome, kCaixaDigito, y, 30);
        }
    }
}

}  // namespace

// Builds the whole screen, every bank's pages included; showing the paying bank's tab alone is
// left to the router. Creation comes first, and the steps after it find controls by name, so none
// of them may be moved ahead of the loop. The handlers that LigaRoteador attaches need the
// controls as well.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaTela() {
    for (const TControleTela& d : modalidade::ControlesDaTela()) {
        // An empty parent is the form itself, as for Panel1 and PageControl1. Any other is looked
        // up among the components created in earlier turns of this loop. The cast also yields null
        // for a component that cannot hold controls, such as a label.
        TWinControl* pai = d.pai.empty() ? this : dynamic_cast<TWinControl*>(FindComponent(d.pai));
        // Stops with the parent's name in three cases alike: a misspelt parent, one whose row
        // comes later in the table, and one that cannot contain other controls.
        if (!pai) throw Exception("Controle pai desconhecido: " + d.pai);
        // The returned control is not needed, as later steps find it by name. Both data sources
        // have to exist when this runs, because the controls are tied to them as they are made.
        Cria(this, d, pai, DS_Titulo_Modalidade, DS_Grid);
    }
    // A label focuses the edit it stands beside, created after it.
    for (const TControleTela& d : modalidade::ControlesDaTela())
        if (!d.rotula.empty()) Controle<TLabel>(d.nome)->FocusControl = Controle<TWinControl>(d.rotula);
    // Done after creation because the table has no member for the enabled state. The pages' own
    // set-up may switch these two on again later.
    for (std::string_view nome : kDesabilitados) Controle<TControl>(std::string(nome))->SetEnabled(false);
    // Comes last so that its positions and widths replace what creation and the row's width had
    // set.
    PoeContaDoFavorecido(*this);
}

}  // namespace vorna
