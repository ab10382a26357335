// The modality editor's screen as data: every control with its class, parent, bound column,
// caption and, for radio groups, items with their stored values. Built once at creation, in the
// table's order (a parent always comes before its children); the pieces that configure a bank's
// pages add their controls here as rows.
#include <string>
#include <string_view>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCGrids.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

namespace {

enum class K {
    Aba,          // TTabSheet of its page control
    Paginas,      // TPageControl
    Painel,       // TPanel
    Rotulo,       // TLabel
    Botao,        // TSpeedButton
    Edit,         // TEdit (a bar-code box the parser reads)
    DBEdit,       // TDBEdit
    DBText,       // TDBText
    DBMemo,       // TDBMemo
    DBRadio,      // TcxDBRadioGroup
    DBRadioVcl,   // TDBRadioGroup
    Radio,        // TRadioGroup (not bound)
    DBCheck,      // TcxDBCheckBox
    DBCombo,      // TDBComboBox
    DBLookup,     // TDBLookupComboBox
    DBHora,       // TcxDBTimeEdit
    DBData,       // TcxDBDateEdit
    Grade,        // TDBCtrlGrid of the field grid (five rows of DS_Grid)
    GradeTexto,   // TDBText of DS_Grid, right-aligned
    GradeEdit,    // TDBEdit of DS_Grid
    Luz,          // TComLed of the bar-code reader
};

struct TControleTela {
    const char* nome;
    K classe;
    const char* pai;       // "" is the form
    const char* campo;     // bound column, "" none
    const char* caption;   // caption, or the hint of a button
    const char* itens;     // radio items "a|b|c"
    const char* valores;   // stored values "1|2|3"
};

constexpr const char* kLayout = "Código de Barra|Linha Digitável";
constexpr const char* kChaves4 = "Telefone|E-mail|CPF/CNPJ|Chave Aleatória";
constexpr const char* kChaves5 = "Telefone|E-mail|CPF/CNPJ|Chave Aleatória|Dados Bancários";
constexpr const char* kValChaves4 = "01|02|03|04";
constexpr const char* kValChaves5 = "01|02|03|04|05";
constexpr const char* kPessoa = "Física|Jurídica";
constexpr const char* kValPessoa = "F|J";
// The service types of the Itaú and Bradesco CNAB 240 pages, their PIX pages' and Sofisa's.
constexpr const char* kServicosItau = "Dividendos|15|Fornecedores|Tributos|Salários|40|50|60|80|90|Diversos";
constexpr const char* kValServicosItau = "10|15|20|22|30|40|50|60|80|90|98";
constexpr const char* kServicosBradesco = "01|02|03|04|05|06|07|08|09|10|11|12|13|16|17|18|19";

// clang-format off
constexpr TControleTela kTela[] = {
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
    {"dbFormaLancamento", K::DBCombo, "TabBrasil", "DESCRICAO_MODALIDADE", "", "", ""},
    {"pnlFavorecidoBB", K::Painel, "TabBrasil", "", "Favorecido", "", ""},
    {"dbeFavorecidoBB", K::DBEdit, "pnlFavorecidoBB", "RAZAO_SOCIAL_FAVORECIDO", "", "", ""},
    {"pnlDadosFavorecidoBB", K::Painel, "TabBrasil", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaBB", K::DBRadio, "pnlDadosFavorecidoBB", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfFavorecidoBB", K::DBEdit, "pnlDadosFavorecidoBB", "CNPJ_CPF_FAVORECIDO", "", "", ""},
    {"pgFormaLancBB", K::Paginas, "TabBrasil", "", "", "", ""},
    {"TabCreditoCCBB", K::Aba, "pgFormaLancBB", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoForn", K::DBEdit, "TabCreditoCCBB", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoBB1", K::Botao, "TabCreditoCCBB", "", "", "", ""},
    {"cadBanco", K::Botao, "TabCreditoCCBB", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornBB", K::DBEdit, "TabCreditoCCBB", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbDigAgFornBB", K::DBEdit, "TabCreditoCCBB", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbCcFornBB", K::DBEdit, "TabCreditoCCBB", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"dbDigCcFornBB", K::DBEdit, "TabCreditoCCBB", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"pnlTipoServPagBB", K::Painel, "TabCreditoCCBB", "", "", "", ""},
    {"rgTipoServicoBB", K::DBRadio, "pnlTipoServPagBB", "FINALIDADE_DOC", "", "Pagamento Fornecedor", "20"},
    {"TabDupBancariaBB", K::Aba, "pgFormaLancBB", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutBB", K::Radio, "TabDupBancariaBB", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarBB", K::Rotulo, "TabDupBancariaBB", "", "Código de Barra", "", ""},
    {"edtCodBarBB", K::Edit, "TabDupBancariaBB", "", "", "", ""},
    {"dbtCodBancoFornBB", K::DBEdit, "TabDupBancariaBB", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoBB", K::Botao, "TabDupBancariaBB", "", "", "", ""},
    {"lblBancoForn", K::Rotulo, "TabDupBancariaBB", "", "", "", ""},
    {"rgTipoServicoDupBB", K::DBRadio, "TabDupBancariaBB", "FINALIDADE_DOC", "", "", ""},
    {"ckPagFGTSBB", K::DBCheck, "TabDupBancariaBB", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},
    {"TabTributoBB", K::Aba, "pgFormaLancBB", "", "Tributo", "", ""},
    {"pnlFGTSBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"pnlDataExercicioBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"lblExercicioBB", K::Rotulo, "pnlDataExercicioBB", "", "Exercício", "", ""},
    {"pnlParcelaTributoBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"pnlReceitaTributoBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"pnlValorOutrasEntidadesBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"pnlIeTributoBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"pnlDividaAtivaTributoBB", K::Painel, "TabTributoBB", "", "", "", ""},
    {"pnlTipoServicoTributoBB", K::Painel, "TabTributoBB", "", "", "", ""},

    // Santander.
    {"TabSantander", K::Aba, "PageControl1", "", "Santander", "", ""},
    {"pnlFavorecidoSantander", K::Painel, "TabSantander", "", "Favorecido", "", ""},
    {"pnlDadosFavorecidoSantander", K::Painel, "TabSantander", "", "CNPJ/CPF", "", ""},
    {"pnlObservacao", K::Painel, "TabSantander", "", "Observação", "", ""},
    {"dbFormaLancamentoSantander", K::DBCombo, "TabSantander", "DESCRICAO_MODALIDADE", "", "", ""},
    {"dbeObservacaoSantander", K::DBEdit, "pnlObservacao", "OBSERVACAO_PAGFOR", "", "", ""},
    {"pgFormaLancSantander", K::Paginas, "TabSantander", "", "", "", ""},
    {"TabCreditoCCSantander", K::Aba, "pgFormaLancSantander", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornSantander", K::DBEdit, "TabCreditoCCSantander", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoSantander1", K::Botao, "TabCreditoCCSantander", "", "", "", ""},
    {"SpeedButton14", K::Botao, "TabCreditoCCSantander", "", "Cadastrar Bancos", "", ""},
    {"pnlTipoContaSantander", K::Painel, "TabCreditoCCSantander", "", "Tipo da Conta", "", ""},
    {"rgTipoContaSantander", K::DBRadio, "pnlTipoContaSantander", "TIPO_CONTA", "", "Conta Corrente|Poupança", "CC|PP"},
    {"pnlCamaraCompensacaoSantander", K::Painel, "TabCreditoCCSantander", "", "", "", ""},
    {"rgCamaraCompensacaoSantander", K::DBRadio, "pnlCamaraCompensacaoSantander", "CODIGO_COMPENSACAO", "",
     "TED CIP|TED STR|DOC|TED CIP ou STR", "018|810|700|888"},
    {"pnlTipoServicoSantander", K::Painel, "TabCreditoCCSantander", "", "Tipo do Serviço / Tipo do Pagamento", "", ""},
    {"TabDupBancariaSantander", K::Aba, "pgFormaLancSantander", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutSantander", K::Radio, "TabDupBancariaSantander", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarSantander", K::Rotulo, "TabDupBancariaSantander", "", "Código de Barra", "", ""},
    {"edtCodBarSantander", K::Edit, "TabDupBancariaSantander", "", "", "", ""},
    {"SpeedButton23", K::Botao, "TabDupBancariaSantander", "", "", "", ""},
    {"dbtCodBancoFornSantander", K::DBEdit, "TabDupBancariaSantander", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoSantander", K::Botao, "TabDupBancariaSantander", "", "", "", ""},
    {"lblBancoFornSantander", K::Rotulo, "TabDupBancariaSantander", "", "", "", ""},
    {"TabTributoSantander", K::Aba, "pgFormaLancSantander", "", "Tributo", "", ""},
    {"pnlFGTSSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"pnlDataExercicioSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"lblExercicioSantander", K::Rotulo, "pnlDataExercicioSantander", "", "Exercício", "", ""},
    {"pnlParcelaTributoSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"pnlReceitaTributoSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"pnlValorOutrasEntidadesSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"pnlIeTributoSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"pnlDividaAtivaTributoSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"pnlTipoServicoTributoSantander", K::Painel, "TabTributoSantander", "", "", "", ""},
    {"lblReferenciaTributoSantander", K::Rotulo, "TabTributoSantander", "", "Número Referência", "", ""},
    {"dbeReferenciaTributoSantander", K::DBEdit, "TabTributoSantander", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"TabIpvaSantander", K::Aba, "pgFormaLancSantander", "", "Ipva", "", ""},
    {"TabContasTributosComCodigoBarrasSantander", K::Aba, "pgFormaLancSantander", "", "Contas e Tributos com Código de Barras", "", ""},
    {"rgTipoLayoutSantanderCtaTriComCodigoBarra", K::Radio, "TabContasTributosComCodigoBarrasSantander", "", " Tipo Lay-Out ", kLayout, ""},
    {"edtCodBarraSantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "CODIGO_BARRA_BOLETO", "", "", ""},

    // Banrisul.
    {"tabBanrisul", K::Aba, "PageControl1", "", "Banrisul", "", ""},
    {"cmbBanrisulModalidade", K::DBLookup, "tabBanrisul", "MODALIDADE_PAGAMENTO", "", "", ""},
    {"PnlBanrisulFavorecido", K::Painel, "tabBanrisul", "", "Favorecido", "", ""},
    {"edtBanrisulFavorecido", K::DBEdit, "PnlBanrisulFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "", "", ""},
    {"pgcBanrisulTipoDocumentos", K::Paginas, "tabBanrisul", "", "", "", ""},
    {"tabBanrisulContaCorrente", K::Aba, "pgcBanrisulTipoDocumentos", "", "Crédito em Conta Corrente", "", ""},
    {"rgpBanrisulCamaraCompensacao", K::DBRadio, "tabBanrisulContaCorrente", "CODIGO_COMPENSACAO", "", "DOC|TED|PIX", "700|018|009"},
    {"edtBanrisulBancoFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"btnBanrisulBancoFornecedor", K::Botao, "tabBanrisulContaCorrente", "", "", "", ""},
    {"SpeedButton35", K::Botao, "tabBanrisulContaCorrente", "", "Cadastrar Bancos", "", ""},
    {"edtBanrisulAgenciaFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"edtBanrisulDigitoAgenciaFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"edtBanrisulContaCorrenteFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"edtBanrisulDigitoContaCorrenteFornecedor", K::DBEdit, "tabBanrisulContaCorrente", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"cmbBanrisulTipoServico", K::DBLookup, "tabBanrisulContaCorrente", "FINALIDADE_DOC", "", "", ""},
    {"cmbBanrisulComplementoServico", K::DBLookup, "tabBanrisulContaCorrente", "COMP_TIPO_SERVICO", "", "", ""},
    {"cmbBanrisulFinalidadeTed", K::DBLookup, "tabBanrisulContaCorrente", "FINALIDADE_TED", "", "", ""},
    {"pnlBanrisulPix", K::Painel, "tabBanrisulContaCorrente", "", "", "", ""},
    {"ckb_Banrisul_tipo_chave_pix", K::DBRadio, "pnlBanrisulPix", "TIPO_CHAVE", "Tipo PIX", kChaves5, kValChaves5},
    {"edt_Banrisul_chave_pix", K::DBMemo, "pnlBanrisulPix", "CHAVE_PIX", "", "", ""},
    {"ckb_Banrisul_tipo_conta_pix", K::DBRadio, "pnlBanrisulPix", "TIPO_CONTA", "", "Conta Corrente|Conta Pagamento|Conta Poupança", "01|02|03"},
    {"tabBanrisulTT", K::Aba, "pgcBanrisulTipoDocumentos", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgpBanrisulTipoLayout", K::Radio, "tabBanrisulTT", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblBanrisulCodBarras", K::Rotulo, "tabBanrisulTT", "", "Código de Barra", "", ""},
    {"edtBanrisulCodBarraTT", K::Edit, "tabBanrisulTT", "", "", "", ""},
    {"edtBanrisulBancoFornecedorTT", K::DBEdit, "tabBanrisulTT", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"btnBanrisulBancoTT", K::Botao, "tabBanrisulTT", "", "", "", ""},
    {"LblBancoFornBanrisul", K::Rotulo, "tabBanrisulTT", "", "", "", ""},
    {"tabBanrisulTributo", K::Aba, "pgcBanrisulTipoDocumentos", "", "Tributo", "", ""},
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
    {"dbeFavorecidoPagFor", K::DBEdit, "TabBradesco", "RAZAO_SOCIAL_FAVORECIDO", "", "", ""},
    {"rgTipoPessoaPagFor", K::DBRadio, "TabBradesco", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfPagFor", K::DBEdit, "TabBradesco", "CNPJ_CPF_FAVORECIDO", "", "", ""},
    {"PageControl2", K::Paginas, "TabBradesco", "", "", "", ""},
    {"TabSheet_cc", K::Aba, "PageControl2", "", "Crédito em Conta Corrente", "", ""},
    {"DBEdit19", K::DBEdit, "TabSheet_cc", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpeedButton2", K::Botao, "TabSheet_cc", "", "", "", ""},
    {"dbAgFornPagFor", K::DBEdit, "TabSheet_cc", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbDigAgFornPagFor", K::DBEdit, "TabSheet_cc", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbCcFornPagFor", K::DBEdit, "TabSheet_cc", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"dbDigCcFornPagFor", K::DBEdit, "TabSheet_cc", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"pnlTipoDocumentoPagFor", K::Painel, "TabSheet_cc", "", "Tipo de Documento", "", ""},
    {"pnlHoraConsultaSaldo", K::Painel, "TabSheet_cc", "", "", "", ""},
    {"lblHoraConsultaSaldo", K::Rotulo, "pnlHoraConsultaSaldo", "", "Hora Consulta Saldo", "", ""},
    {"edtHoraConsultaSaldo", K::DBHora, "pnlHoraConsultaSaldo", "HORA_CONSULTA_SALDO", "", "", ""},
    {"TabSheet_doc", K::Aba, "PageControl2", "", "DOC - Documento de Ordem de Crédito", "", ""},
    {"DBEdit26", K::DBEdit, "TabSheet_doc", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpeedButton3", K::Botao, "TabSheet_doc", "", "", "", ""},
    {"rgTipoDocTedPagFor", K::DBRadio, "TabSheet_doc", "CAMPO_LIVRE", "Tipo DOC/TED", "Outra Titularidade|Mesma Titularidade", "C|D"},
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
    {"edBanco", K::DBEdit, "TabSheet_terceiro", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"B_Banco_Pagfor", K::Botao, "TabSheet_terceiro", "", "", "", ""},
    {"SpeedButton5", K::Botao, "TabSheet_terceiro", "", "Cadastrar Bancos", "", ""},
    {"lbbanco", K::Rotulo, "TabSheet_terceiro", "", "", "", ""},
    {"TabSheet_ChequeOp", K::Aba, "PageControl2", "", "Cheque OP", "", ""},
    {"DBEdit_InstrucaoChequeOP", K::DBEdit, "TabSheet_ChequeOp", "INSTRUCAO", "", "", ""},
    {"TabDDA", K::Aba, "PageControl2", "", "Rastreamento de Títulos (DDA)", "", ""},
    {"DBEdit115", K::DBEdit, "TabDDA", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpeedButton4", K::Botao, "TabDDA", "", "", "", ""},
    {"cxDBRadioGroup10", K::DBRadio, "TabDDA", "TIPO_CONTA", "", "Conta Corrente|Poupança", "1|2"},
    {"cxDBRadioGroup18", K::DBRadio, "TabDDA", "TIPO_DOCUMENTO", "",
     "Nota Fiscal / Fatura|Fatura|Nota Fiscal|Duplicata|Outros", "01|02|03|04|05"},
    {"Panel14", K::Painel, "TabDDA", "", "", "", ""},

    // Bradesco CNAB 240.
    {"TabBradescoCNAB240", K::Aba, "PageControl1", "", "Bradesco", "", ""},
    {"DBCBFormaLancamentoBradesco", K::DBCombo, "TabBradescoCNAB240", "DESCRICAO_MODALIDADE", "", "", ""},
    {"pnlDadosFavorecidoBradesco", K::Painel, "TabBradescoCNAB240", "", "Favorecido", "", ""},
    {"pnlFavorecidoBradesco", K::Painel, "TabBradescoCNAB240", "", "Favorecido", "", ""},
    {"pgFormaLancBradesco", K::Paginas, "TabBradescoCNAB240", "", "", "", ""},
    {"TabCreditoCCBradesco", K::Aba, "pgFormaLancBradesco", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornBradesco", K::DBEdit, "TabCreditoCCBradesco", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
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
    {"rgTipoServicoBradesco", K::DBRadio, "TabCreditoCCBradesco", "FINALIDADE_DOC", "", kServicosBradesco, kServicosBradesco},
    {"TabDupBancariaBradesco", K::Aba, "pgFormaLancBradesco", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutBradesco", K::Radio, "TabDupBancariaBradesco", "", " Tipo Lay-Out ", kLayout, ""},
    {"Label230", K::Rotulo, "TabDupBancariaBradesco", "", "Código de Barra", "", ""},
    {"edtCodBarBradesco", K::Edit, "TabDupBancariaBradesco", "", "", "", ""},
    {"SpeedButton26", K::Botao, "TabDupBancariaBradesco", "", "", "", ""},
    {"dbtCodBancoFornBradesco", K::DBEdit, "TabDupBancariaBradesco", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoBradesco1", K::Botao, "TabDupBancariaBradesco", "", "", "", ""},
    {"lblBancoFornBradesco", K::Rotulo, "TabDupBancariaBradesco", "", "", "", ""},
    {"rgTipoServicoDupBradesco", K::DBRadio, "TabDupBancariaBradesco", "FINALIDADE_DOC", "",
     "Pagamento Fornecedores|Pagamentos Diversos|Tributos", "20|98|22"},
    {"TabTributoBradesco", K::Aba, "pgFormaLancBradesco", "", "Tributo", "", ""},
    {"pnlDataExercicioBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"lblExercicioBradesco", K::Rotulo, "pnlDataExercicioBradesco", "", "Exercício", "", ""},
    {"pnlParcelaTributoBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"pnlReceitaTributoBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"pnlValorOutrasEntidadesBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"pnlIeTributoBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"pnlDividaAtivaTributoBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"pnlHonorarioBradesco", K::Painel, "TabTributoBradesco", "", "Valor Honorário", "", ""},
    {"pnlCodigoPagamentoBradesco", K::Painel, "TabTributoBradesco", "", "Código Pagamento", "", ""},
    {"dbtCodigoPagamentoBradesco", K::DBEdit, "pnlCodigoPagamentoBradesco", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"psqCodigoPagamentoBradesco", K::Botao, "pnlCodigoPagamentoBradesco", "", "", "", ""},
    {"pnlTipoServicoTributoBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"pnlNumReferenciaBradesco", K::Painel, "TabTributoBradesco", "", "", "", ""},
    {"TabIpvaBradeco", K::Aba, "pgFormaLancBradesco", "", "Ipva", "", ""},
    {"TabContasTributosComCodigoBarras", K::Aba, "pgFormaLancBradesco", "", "Contas e Tributos com Código de Barras", "", ""},
    {"rgTipoLayoutBradescoCtaTriComCodigoBarra", K::Radio, "TabContasTributosComCodigoBarras", "", " Tipo Lay-Out ", kLayout, ""},
    {"edtCodBarraBradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "CODIGO_BARRA_BOLETO", "", "", ""},
    {"TabPix", K::Aba, "pgFormaLancBradesco", "", "Pix", "", ""},
    {"cxDBRG_tipo_chave_pix", K::DBRadio, "TabPix", "TIPO_CHAVE", "Tipo de Chave", kChaves4, kValChaves4},
    {"DBM_chave_pix", K::DBMemo, "TabPix", "CHAVE_PIX", "", "", ""},
    {"DBM_pix_qrcode", K::DBMemo, "TabPix", "PIX_QRCODE", "", "", ""},
    {"cxDBRG_tipo_do_pagamento", K::DBRadio, "TabPix", "FINALIDADE_DOC", "", kServicosBradesco, kServicosBradesco},

    // Itaú.
    {"TabItau", K::Aba, "PageControl1", "", "Itaú", "", ""},
    {"dbFormaLancamentoItau", K::DBCombo, "TabItau", "DESCRICAO_MODALIDADE", "", "", ""},
    {"pnlFavorecidoItau", K::Painel, "TabItau", "", "Favorecido", "", ""},
    {"pnlDadosFavorecidoItau", K::Painel, "TabItau", "", "CNPJ/CPF", "", ""},
    {"pnlPagadorItau", K::Painel, "TabItau", "", "Pagador", "", ""},
    {"dbeRazaoSocialPagadorItau", K::DBEdit, "pnlPagadorItau", "RAZAO_SOCIAL_PAGADOR", "", "", ""},
    {"dbeCnpjCpfPagadorItau", K::DBEdit, "pnlPagadorItau", "CNPJ_CPF_PAGADOR", "", "", ""},
    {"dbeRazaoSocialSacadorItau", K::DBEdit, "pnlPagadorItau", "RAZAO_SOCIAL_SACADOR", "", "", ""},
    {"dbeCnpjCpfSacadorItau", K::DBEdit, "pnlPagadorItau", "CNPJ_CPF_SACADOR", "", "", ""},
    {"pgFormaLancItau", K::Paginas, "TabItau", "", "", "", ""},
    {"TabCreditoCCItau", K::Aba, "pgFormaLancItau", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornItau", K::DBEdit, "TabCreditoCCItau", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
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
    {"rgTipoServicoItau", K::DBRadio, "TabCreditoCCItau", "FINALIDADE_DOC", "", kServicosItau, kValServicosItau},
    {"TabDupBancariaItau", K::Aba, "pgFormaLancItau", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutItau", K::Radio, "TabDupBancariaItau", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarItau", K::Rotulo, "TabDupBancariaItau", "", "Código de Barra", "", ""},
    {"edtCodBarItau", K::Edit, "TabDupBancariaItau", "", "", "", ""},
    {"SpeedButton22", K::Botao, "TabDupBancariaItau", "", "", "", ""},
    {"dbtCodBancoFornItau", K::DBEdit, "TabDupBancariaItau", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoItau", K::Botao, "TabDupBancariaItau", "", "", "", ""},
    {"lblBancoFornItau", K::Rotulo, "TabDupBancariaItau", "", "", "", ""},
    {"rgTipoServicoDupItau", K::DBRadio, "TabDupBancariaItau", "FINALIDADE_DOC", "",
     "Pagamento Fornecedores|Pagamentos Diversos|Tributos", "20|98|22"},
    {"TabTributoItau", K::Aba, "pgFormaLancItau", "", "Tributo", "", ""},
    {"pnlDataExercicioItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"lblExercicioItau", K::Rotulo, "pnlDataExercicioItau", "", "Exercício", "", ""},
    {"dbeExercicioItau", K::DBEdit, "pnlDataExercicioItau", "EXERCICIO", "", "", ""},
    {"pnlParcelaTributoItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"pnlReceitaTributoItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"pnlValorOutrasEntidadesItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"pnlIeTributoItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"pnlDividaAtivaTributoItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"pnlHonorarioItau", K::Painel, "TabTributoItau", "", "Valor Honorário", "", ""},
    {"pnlCodigoPagamento", K::Painel, "TabTributoItau", "", "Código Pagamento", "", ""},
    {"dbtCodigoPagamentoItau", K::DBEdit, "pnlCodigoPagamento", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"psqCodigoPagamentoItau", K::Botao, "pnlCodigoPagamento", "", "", "", ""},
    {"pnlTipoServicoTributoItau", K::Painel, "TabTributoItau", "", "", "", ""},
    {"pnlNumReferenciaItau", K::Painel, "TabTributoItau", "", "Nº Referência (Tributo)", "", ""},
    {"TabIpvaItau", K::Aba, "pgFormaLancItau", "", "Ipva", "", ""},
    {"tbPIX", K::Aba, "pgFormaLancItau", "", "Pix", "", ""},
    {"cxTipoChave", K::DBRadio, "tbPIX", "TIPO_CHAVE", "Tipo de Chave", kChaves4, kValChaves4},
    {"memoChave", K::DBMemo, "tbPIX", "CHAVE_PIX", "", "", ""},
    {"memoQRCode", K::DBMemo, "tbPIX", "PIX_QRCODE", "", "", ""},
    {"cxDBRG_itau_pix", K::DBRadio, "tbPIX", "FINALIDADE_DOC", "", kServicosItau, kValServicosItau},

    // Banco Real.
    {"TabReal", K::Aba, "PageControl1", "", "Banco Real", "", ""},
    {"dbFormaLancamentoReal", K::DBCombo, "TabReal", "DESCRICAO_MODALIDADE", "", "", ""},
    {"pnlFavorecidoReal", K::Painel, "TabReal", "", "Favorecido", "", ""},
    {"pnlDadosFavorecidoReal", K::Painel, "TabReal", "", "CNPJ/CPF", "", ""},
    {"rgTipoPessoaReal", K::DBRadio, "pnlDadosFavorecidoReal", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"pgFormaLancReal", K::Paginas, "TabReal", "", "", "", ""},
    {"TabCreditoCCReal", K::Aba, "pgFormaLancReal", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornReal", K::DBEdit, "TabCreditoCCReal", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoReal1", K::Botao, "TabCreditoCCReal", "", "", "", ""},
    {"SpeedButton15", K::Botao, "TabCreditoCCReal", "", "Cadastrar Bancos", "", ""},
    {"dbCcFornReal", K::DBEdit, "TabCreditoCCReal", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"dbDigCcFornReal", K::DBEdit, "TabCreditoCCReal", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"rgCamaraCompensacaoReal", K::DBRadio, "TabCreditoCCReal", "CODIGO_COMPENSACAO", "", "DOC|TED", "700|018"},
    {"rgTipoServicoReal", K::DBRadio, "TabCreditoCCReal", "FINALIDADE_DOC", "", "", ""},
    {"TabDupBancariaReal", K::Aba, "pgFormaLancReal", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutReal", K::Radio, "TabDupBancariaReal", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarReal", K::Rotulo, "TabDupBancariaReal", "", "Código de Barra", "", ""},
    {"edtCodBarReal", K::Edit, "TabDupBancariaReal", "", "", "", ""},
    {"SpeedButton16", K::Botao, "TabDupBancariaReal", "", "", "", ""},
    {"dbtCodBancoFornReal", K::DBEdit, "TabDupBancariaReal", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoReal", K::Botao, "TabDupBancariaReal", "", "", "", ""},
    {"lblBancoFornReal", K::Rotulo, "TabDupBancariaReal", "", "", "", ""},
    {"ckPagFGTSReal", K::DBCheck, "TabDupBancariaReal", "PAGAMENTO_FGTS", "Pagamento de FGTS", "", ""},
    {"rgTipoServicoDupReal", K::DBRadio, "TabDupBancariaReal", "FINALIDADE_DOC", "", "", ""},
    {"TabTributoReal", K::Aba, "pgFormaLancReal", "", "Tributo ", "", ""},
    {"pnlFGTSReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlDataExercicio", K::Painel, "TabTributoReal", "", "", "", ""},
    {"lblExercicio", K::Rotulo, "pnlDataExercicio", "", "Exercício", "", ""},
    {"pnlParcelaTributoReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlReceitaTributoReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlValorOutrasEntidadesReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlIeTributoReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlDividaAtivaTributoReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlTipoServicoTributoReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"pnlNumReferenciaReal", K::Painel, "TabTributoReal", "", "", "", ""},
    {"lblReferenciaTributo", K::Rotulo, "pnlNumReferenciaReal", "", "Número Referência", "", ""},
    {"dbeReferenciaTributo", K::DBEdit, "pnlNumReferenciaReal", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},
    {"TabIpvaReal", K::Aba, "pgFormaLancReal", "", "Ipva", "", ""},
    {"pnlParcelaIpvaReal", K::Painel, "TabIpvaReal", "", "Parcela", "", ""},

    // HSBC.
    {"TabHSBC", K::Aba, "PageControl1", "", "HSBC", "", ""},
    {"DBComboBox2", K::DBCombo, "TabHSBC", "DESCRICAO_MODALIDADE", "", "", ""},
    {"dbeFavorecidoHSBC", K::DBEdit, "TabHSBC", "RAZAO_SOCIAL_FAVORECIDO", "", "", ""},
    {"rgTipoPessoaHSBC", K::DBRadio, "TabHSBC", "TIPO_PESSOA_FAVORECIDO", "", kPessoa, kValPessoa},
    {"dbeCnpjCpfHSBC", K::DBEdit, "TabHSBC", "CNPJ_CPF_FAVORECIDO", "", "", ""},
    {"DBEdit3", K::DBEdit, "TabHSBC", "VALOR", "", "", ""},
    {"PageControl3", K::Paginas, "TabHSBC", "", "", "", ""},
    {"TabSheet1", K::Aba, "PageControl3", "", "Crédito em Conta Corrente", "", ""},
    {"DBEdit6", K::DBEdit, "TabSheet1", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpeedButton8", K::Botao, "TabSheet1", "", "", "", ""},
    {"SpeedButton11", K::Botao, "TabSheet1", "", "Cadastrar Bancos", "", ""},
    {"dbAgFornHSBC", K::DBEdit, "TabSheet1", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbDigAgFornHSBC", K::DBEdit, "TabSheet1", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"dbCcFornHSBC", K::DBEdit, "TabSheet1", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"dbDigCcFornHSBC", K::DBEdit, "TabSheet1", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"rgTipoContaHSBC", K::DBRadio, "TabSheet1", "TIPO_CONTA", "Tipo da Conta", "1 - Conta Corrente|2 - Poupança", "1|2"},
    {"rgFinalidadeHSBC", K::DBRadio, "TabSheet1", "FINALIDADE_DOC", "", "", ""},
    {"lblCodigoPagamentoINSSHSBC", K::Rotulo, "TabSheet1", "", "Código Pagamento INSS", "", ""},
    {"DBEdit11", K::DBEdit, "TabSheet1", "CODIGO_PARAMETRO_PAG_INSS", "", "", ""},
    {"DBText4", K::DBText, "TabSheet1", "DESCRICAO_PARAMETRO_PAG_INSS", "", "", ""},
    {"SpeedButton9", K::Botao, "TabSheet1", "", "", "", ""},
    {"TabSheet2", K::Aba, "PageControl3", "", "Liquidação de Títulos em Carteira de Cobrança no HSBC", "", ""},
    {"rgTipoLayoutHSBC", K::Radio, "TabSheet2", "", " Tipo Lay-Out ", kLayout, ""},
    {"Label20", K::Rotulo, "TabSheet2", "", "Código de Barra", "", ""},
    {"edtCodBarHSBC", K::Edit, "TabSheet2", "", "", "", ""},
    {"SpeedButton12", K::Botao, "TabSheet2", "", "", "", ""},
    {"DBEdit13", K::DBEdit, "TabSheet2", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpeedButton10", K::Botao, "TabSheet2", "", "", "", ""},
    {"Label21", K::Rotulo, "TabSheet2", "", "", "", ""},

    // Unibanco.
    {"TabUnibanco", K::Aba, "PageControl1", "", "Unibanco", "", ""},
    {"dbFormaLancamentoUnb", K::DBCombo, "TabUnibanco", "DESCRICAO_MODALIDADE", "", "", ""},
    {"pnlFavorecidoUnb", K::Painel, "TabUnibanco", "", "Favorecido", "", ""},
    {"pnlDadosFavorecidoUnb", K::Painel, "TabUnibanco", "", "CNPJ/CPF", "", ""},
    {"pgFormaLancUnb", K::Paginas, "TabUnibanco", "", "", "", ""},
    {"TabCreditoCCUnb", K::Aba, "pgFormaLancUnb", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornUnb", K::DBEdit, "TabCreditoCCUnb", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoUnb1", K::Botao, "TabCreditoCCUnb", "", "", "", ""},
    {"SpeedButton17", K::Botao, "TabCreditoCCUnb", "", "Cadastrar Bancos", "", ""},
    {"rgCamaraCompensacaoUnb", K::DBRadio, "TabCreditoCCUnb", "CODIGO_COMPENSACAO", "", "DOC|TED|TED Especial", "5|7|8"},
    {"rgTipoServicoUnb", K::DBRadio, "TabCreditoCCUnb", "FINALIDADE_DOC", "",
     "Pagamento Salários|Pagamento de Fornecedores|Pagamento de Terceiros|Seviços|Ordem de Pagamento|Cheque Administrativo",
     "1|2|3|4|7|8"},
    {"TabDupBancariaUnb", K::Aba, "pgFormaLancUnb", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutUnb", K::Radio, "TabDupBancariaUnb", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarUnb", K::Rotulo, "TabDupBancariaUnb", "", "Código de Barra", "", ""},
    {"edtCodBarUnb", K::Edit, "TabDupBancariaUnb", "", "", "", ""},
    {"SpeedButton18", K::Botao, "TabDupBancariaUnb", "", "", "", ""},
    {"dbtCodBancoFornUnb", K::DBEdit, "TabDupBancariaUnb", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoUnb", K::Botao, "TabDupBancariaUnb", "", "", "", ""},
    {"lblBancoFornUnb", K::Rotulo, "TabDupBancariaUnb", "", "", "", ""},
    {"TabTributoUnb", K::Aba, "pgFormaLancUnb", "", "Tributo ", "", ""},
    {"pnlFGTSUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"pnlDataExercicioUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"lblExercicioUnb", K::Rotulo, "pnlDataExercicioUnb", "", "Exercício", "", ""},
    {"pnlParcelaTributoUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"pnlReceitaTributoUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"dbeCodReceitaUnb", K::DBEdit, "TabTributoUnb", "CODIGO_RECEITA_TRIBUTO", "", "", ""},
    {"psqCodPagGPSUnb", K::Botao, "TabTributoUnb", "", "", "", ""},
    {"pnlValorOutrasEntidadesUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"pnlIeTributoUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"pnlDividaAtivaTributoUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"pnlTipoServicoTributoUnb", K::Painel, "TabTributoUnb", "", "", "", ""},
    {"pnlTipoDocumentoTribUnb", K::Painel, "TabTributoUnb", "", "Tipo Documento", "", ""},
    {"dbeTipoDocUnb", K::DBEdit, "pnlTipoDocumentoTribUnb", "TIPO_DOCUMENTO", "", "", ""},
    {"psqTipoDocUnb", K::Botao, "pnlTipoDocumentoTribUnb", "", "", "", ""},
    {"lblReferenciaTributoUnb", K::Rotulo, "TabTributoUnb", "", "Número Referência", "", ""},
    {"dbeReferenciaTributoUnb", K::DBEdit, "TabTributoUnb", "NUMERO_REFERENCIA_TRIBUTO", "", "", ""},

    // Safra.
    {"tabSafra", K::Aba, "PageControl1", "", "Safra", "", ""},
    {"cmbSafraModalidade", K::DBLookup, "tabSafra", "MODALIDADE_PAGAMENTO", "", "", ""},
    {"PnlSafraFavorecido", K::Painel, "tabSafra", "", "Favorecido", "", ""},
    {"edtSafraFavorecido", K::DBEdit, "PnlSafraFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "", "", ""},
    {"pgcSafraTipoDocumentos", K::Paginas, "tabSafra", "", "", "", ""},
    {"tabSafraContaCorrente", K::Aba, "pgcSafraTipoDocumentos", "", "Crédito em Conta Corrente", "", ""},
    {"pnlSafraCamaraCompensacao", K::Painel, "tabSafraContaCorrente", "", "", "", ""},
    {"rgpSafraCamaraCompensacao", K::DBRadio, "pnlSafraCamaraCompensacao", "CODIGO_COMPENSACAO", "", "DOC|TED|CC", "01|02|03"},
    {"rgSafraCodigoOcorrencia", K::DBRadio, "tabSafraContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência", "Inclusão|Alteração|Exclusão|Autorização|Bloqueio|Desbloqueio", "01|02|03|04|05|06"},
    {"rgSafraTipoDocumento", K::DBRadio, "tabSafraContaCorrente", "TIPO_DOCUMENTO", "Tipo Documento", "Duplicata|Nota Fiscal|Recibo|Nota Fiscal Fatura|Bloqueto|Outros|Nota Promissória", "DUP|NF|REC|NFF|BLQ|OUT|NP"},
    {"edtSafraBancoFornecedor", K::DBEdit, "tabSafraContaCorrente", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"btnSafraBancoFornecedor", K::Botao, "tabSafraContaCorrente", "", "", "", ""},
    {"btnCadastraBancoSafra", K::Botao, "tabSafraContaCorrente", "", "Cadastrar Bancos", "", ""},
    {"edtSafraAgenciaFornecedor", K::DBEdit, "tabSafraContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "", "", ""},
    {"edtSafraDigitoAgenciaFornecedor", K::DBEdit, "tabSafraContaCorrente", "DIGITO_AGENCIA_FORNECEDOR", "", "", ""},
    {"edtSafraContaCorrenteFornecedor", K::DBEdit, "tabSafraContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "", "", ""},
    {"edtSafraDigitoContaCorrenteFornecedor", K::DBEdit, "tabSafraContaCorrente", "DIGITO_CONTA_FORNECEDOR", "", "", ""},
    {"cmbSafraTipoServico", K::DBLookup, "tabSafraContaCorrente", "FINALIDADE_DOC", "", "", ""},
    {"cmbSafraComplementoServico", K::DBLookup, "tabSafraContaCorrente", "COMP_TIPO_SERVICO", "", "", ""},
    {"cmbSafraFinalidadeTed", K::DBLookup, "tabSafraContaCorrente", "FINALIDADE_TED", "", "", ""},
    {"tabSafraTitulo", K::Aba, "pgcSafraTipoDocumentos", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgpSafraTipoLayout", K::Radio, "tabSafraTitulo", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblSafraCodBarras", K::Rotulo, "tabSafraTitulo", "", "Código de Barra", "", ""},
    {"edtSafraCodBarraTT", K::Edit, "tabSafraTitulo", "", "", "", ""},
    {"edtSafraBancoFornecedorTT", K::DBEdit, "tabSafraTitulo", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"btnSafraBancoTT", K::Botao, "tabSafraTitulo", "", "", "", ""},
    {"LblBancoFornSafra", K::Rotulo, "tabSafraTitulo", "", "", "", ""},
    {"rgSafraTipoDocumentoTT", K::DBRadio, "tabSafraTitulo", "TIPO_DOCUMENTO", "Tipo Documento", "Duplicata|Nota Fiscal|Recibo|Nota Fiscal Fatura|Bloqueto|Outros|Nota Promissória", "DUP|NF|REC|NFF|BLQ|OUT|NP"},
    {"rgSafraCodigoOcorrenciaTT", K::DBRadio, "tabSafraTitulo", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência", "Inclusão|Alteração|Exclusão|Autorização|Bloqueio|Desbloqueio", "01|02|03|04|05|06"},

    // Sofisa.
    {"tabSofisa", K::Aba, "PageControl1", "", "Sofisa", "", ""},
    {"cmbSofisaModalidade", K::DBLookup, "tabSofisa", "MODALIDADE_PAGAMENTO", "", "", ""},
    {"pnlSofisaFavorecido", K::Painel, "tabSofisa", "", "Favorecido", "", ""},
    {"edtSofisaFavorecido", K::DBEdit, "pnlSofisaFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "", "", ""},
    {"pgcSofisaTipoDocumentos", K::Paginas, "tabSofisa", "", "", "", ""},
    {"tabSofisaContaCorrente", K::Aba, "pgcSofisaTipoDocumentos", "", "Crédito em Conta Corrente", "", ""},
    {"edtSofisaBancoFornecedor", K::DBEdit, "tabSofisaContaCorrente", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"btnSofisaBancoFornecedor", K::Botao, "tabSofisaContaCorrente", "", "", "", ""},
    {"SpeedButton36", K::Botao, "tabSofisaContaCorrente", "", "Cadastrar Bancos", "", ""},
    {"rgpSofisaCamaraCompensacao", K::DBRadio, "tabSofisaContaCorrente", "CODIGO_COMPENSACAO", "", "DOC|TED", "700|018"},
    {"cmbSofisaTipoServico", K::DBLookup, "tabSofisaContaCorrente", "FINALIDADE_DOC", "", "", ""},
    {"cmbSofisaComplementoServico", K::DBLookup, "tabSofisaContaCorrente", "COMP_TIPO_SERVICO", "", "", ""},
    {"cmbSofisaFinalidadeTed", K::DBLookup, "tabSofisaContaCorrente", "FINALIDADE_TED", "", "", ""},
    {"tabSofisaTT", K::Aba, "pgcSofisaTipoDocumentos", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgpSofisaTipoLayout", K::Radio, "tabSofisaTT", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblSofisaCodBarras", K::Rotulo, "tabSofisaTT", "", "Código de Barra", "", ""},
    {"edtSofisaCodBarraTT", K::Edit, "tabSofisaTT", "", "", "", ""},
    {"edtSofisaBancoFornecedorTT", K::DBEdit, "tabSofisaTT", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"btnSofisaBancoTT", K::Botao, "tabSofisaTT", "", "", "", ""},
    {"LblBancoFornSofisa", K::Rotulo, "tabSofisaTT", "", "", "", ""},
    {"tabSofisaTributo", K::Aba, "pgcSofisaTipoDocumentos", "", "Tributo", "", ""},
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
    {"edt_Sofisa_chave_pix", K::DBMemo, "tabSofisaPIX", "CHAVE_PIX", "", "", ""},
    {"edt_sofisa_pix_qrcode", K::DBMemo, "tabSofisaPIX", "PIX_QRCODE", "", "", ""},
    {"ckb_sofisa_tipo_do_pagamento", K::DBRadio, "tabSofisaPIX", "FINALIDADE_DOC", "", kServicosBradesco, kServicosBradesco},

    // Citibank.
    {"TabCitibank", K::Aba, "PageControl1", "", "CitiBank", "", ""},
    {"dbFormaLancamentoCtb", K::DBCombo, "TabCitibank", "DESCRICAO_MODALIDADE", "", "", ""},
    {"pnlFavorecidoCtb", K::Painel, "TabCitibank", "", "Favorecido", "", ""},
    {"pnlDadosFavorecidoCtb", K::Painel, "TabCitibank", "", "CNPJ/CPF", "", ""},
    {"pgFormaLancCtb", K::Paginas, "TabCitibank", "", "", "", ""},
    {"TabCreditoCCCtb", K::Aba, "pgFormaLancCtb", "", "Crédito em Conta Corrente", "", ""},
    {"dbeCodBancoFornCtb", K::DBEdit, "TabCreditoCCCtb", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoCtb1", K::Botao, "TabCreditoCCCtb", "", "", "", ""},
    {"SpeedButton19", K::Botao, "TabCreditoCCCtb", "", "Cadastrar Bancos", "", ""},
    {"pnlFilialCCCtb", K::Painel, "TabCreditoCCCtb", "", "Código Filial", "", ""},
    {"dbeFilialCitiBank", K::DBEdit, "pnlFilialCCCtb", "CODIGO_FILIAL", "", "", ""},
    {"psqFilialCitiBank", K::Botao, "pnlFilialCCCtb", "", "", "", ""},
    {"lblFilialCitiBank", K::Rotulo, "pnlFilialCCCtb", "", "", "", ""},
    {"TabDupBancariaCtb", K::Aba, "pgFormaLancCtb", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"rgTipoLayoutCtb", K::Radio, "TabDupBancariaCtb", "", " Tipo Lay-Out ", kLayout, ""},
    {"lblCodBarCtb", K::Rotulo, "TabDupBancariaCtb", "", "Código de Barra", "", ""},
    {"edtCodBarCtb", K::Edit, "TabDupBancariaCtb", "", "", "", ""},
    {"SpeedButton20", K::Botao, "TabDupBancariaCtb", "", "", "", ""},
    {"dbtCodBancoFornCtb", K::DBEdit, "TabDupBancariaCtb", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"psqBancoCtb", K::Botao, "TabDupBancariaCtb", "", "", "", ""},
    {"lblBancoFornCtb", K::Rotulo, "TabDupBancariaCtb", "", "", "", ""},

    // SICOOB.
    {"TbSSicoob", K::Aba, "PageControl1", "", "SICOOB", "", ""},
    {"DBLkC_ModalidadeSicoob", K::DBLookup, "TbSSicoob", "MODALIDADE_PAGAMENTO", "", "", ""},
    {"PnlFavorecidoSicoob", K::Painel, "TbSSicoob", "", "Favorecido", "", ""},
    {"PnlFavorecidoCPF_CNPJSicoob", K::Painel, "PnlFavorecidoSicoob", "", "CNPJ/CPF", "", ""},
    {"PgCSicoob", K::Paginas, "TbSSicoob", "", "", "", ""},
    {"TbSCreditoCCSicoob", K::Aba, "PgCSicoob", "", "Crédito em Conta Corrente", "", ""},
    {"DBEdit156", K::DBEdit, "TbSCreditoCCSicoob", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpeedButton29", K::Botao, "TbSCreditoCCSicoob", "", "", "", ""},
    {"SpeedButton31", K::Botao, "TbSCreditoCCSicoob", "", "Cadastrar Bancos", "", ""},
    {"cxDBRadioGroup28", K::DBRadio, "TbSCreditoCCSicoob", "CODIGO_COMPENSACAO", "", "DOC|TED", "700|018"},
    {"DBLkC_TipoServicoSicoob", K::DBLookup, "TbSCreditoCCSicoob", "FINALIDADE_DOC", "", "", ""},
    {"DBLkC_ComplementoServicoSicoob", K::DBLookup, "TbSCreditoCCSicoob", "COMP_TIPO_SERVICO", "", "", ""},
    {"DBLkC_FinalidadeTedSicoob", K::DBLookup, "TbSCreditoCCSicoob", "FINALIDADE_TED", "", "", ""},
    {"TbSDupBancariaSicoob", K::Aba, "PgCSicoob", "", "Liquidação de Títulos em Carteira de Cobrança", "", ""},
    {"RdGTipoLayoutSicoob", K::Radio, "TbSDupBancariaSicoob", "", " Tipo Lay-Out ", kLayout, ""},
    {"Label296", K::Rotulo, "TbSDupBancariaSicoob", "", "Código de Barra", "", ""},
    {"EdtCodBarraSicoob", K::Edit, "TbSDupBancariaSicoob", "", "", "", ""},
    {"DBEdtCodBancoFornSicoob", K::DBEdit, "TbSDupBancariaSicoob", "CODIGO_BANCO_FORNECEDOR", "", "", ""},
    {"SpBBancoFornSicoob", K::Botao, "TbSDupBancariaSicoob", "", "", "", ""},
    {"LblBancoFornSicoob", K::Rotulo, "TbSDupBancariaSicoob", "", "", "", ""},
    {"TbSTributoSicoob", K::Aba, "PgCSicoob", "", "Tributo", "", ""},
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
    {"EdtCodBarraSicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "CODIGO_BARRA_BOLETO", "", "", ""},

    // Bar codes of boletos: on each boleto sub-tab the bar-code type with its name and search, the
    // field grid of the parsed columns (caption and value), the reader's light with its label and,
    // where the tab has its own, the box's clear button.
    {"dbtTipoCodBarBB", K::DBEdit, "TabDupBancariaBB", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarBB", K::Rotulo, "TabDupBancariaBB", "", "", "", ""},
    {"psqTipoCodBarBB", K::Botao, "TabDupBancariaBB", "", "", "", ""},
    {"grdCamposBoletoBB", K::Grade, "TabDupBancariaBB", "", "", "", ""},
    {"dbtDescricaoCampoBB", K::GradeTexto, "grdCamposBoletoBB", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoBB", K::GradeEdit, "grdCamposBoletoBB", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorBB", K::Luz, "TabDupBancariaBB", "", "", "", ""},
    {"lblLeitorBB", K::Rotulo, "TabDupBancariaBB", "", "Leitor CodBar", "", ""},
    {"btnApagaCodBarBB", K::Botao, "TabDupBancariaBB", "", "", "", ""},
    {"dbtTipoCodBarSantander", K::DBEdit, "TabDupBancariaSantander", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarSantander", K::Rotulo, "TabDupBancariaSantander", "", "", "", ""},
    {"psqTipoCodBarSantander", K::Botao, "TabDupBancariaSantander", "", "", "", ""},
    {"grdCamposBoletoSantander", K::Grade, "TabDupBancariaSantander", "", "", "", ""},
    {"dbtDescricaoCampoSantander", K::GradeTexto, "grdCamposBoletoSantander", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoSantander", K::GradeEdit, "grdCamposBoletoSantander", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSantander", K::Luz, "TabDupBancariaSantander", "", "", "", ""},
    {"lblLeitorSantander", K::Rotulo, "TabDupBancariaSantander", "", "Leitor CodBar", "", ""},
    {"edtBanrisulTipoCodBarraTT", K::DBEdit, "tabBanrisulTT", "ID_TIPO_CODBAR", "", "", ""},
    {"LblTipoCodigoBarraBanrisul", K::Rotulo, "tabBanrisulTT", "", "", "", ""},
    {"btnBanrisulTipoCodigoBarra", K::Botao, "tabBanrisulTT", "", "", "", ""},
    {"grdCamposBoletoBanrisul", K::Grade, "tabBanrisulTT", "", "", "", ""},
    {"dbtDescricaoCampoBanrisul", K::GradeTexto, "grdCamposBoletoBanrisul", "DESCRICAO_CAMPO", "", "", ""},
    {"edtBanrisulCampoCodBarraTT", K::GradeEdit, "grdCamposBoletoBanrisul", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorBanrisul", K::Luz, "tabBanrisulTT", "", "", "", ""},
    {"lblLeitorBanrisul", K::Rotulo, "tabBanrisulTT", "", "Leitor CodBar", "", ""},
    {"btnBanrisulCodBarraLimpa", K::Botao, "tabBanrisulTT", "", "", "", ""},
    {"dbtTipoCodBar", K::DBEdit, "TabSheet_terceiro", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBar", K::Rotulo, "TabSheet_terceiro", "", "", "", ""},
    {"psqTipoCodBar", K::Botao, "TabSheet_terceiro", "", "", "", ""},
    {"grdCamposBoletoPagFor", K::Grade, "TabSheet_terceiro", "", "", "", ""},
    {"dbtDescricaoCampoPagFor", K::GradeTexto, "grdCamposBoletoPagFor", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoBrd", K::GradeEdit, "grdCamposBoletoPagFor", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorPagFor", K::Luz, "TabSheet_terceiro", "", "", "", ""},
    {"lblLeitorPagFor", K::Rotulo, "TabSheet_terceiro", "", "Leitor CodBar desativado", "", ""},
    {"dbtTipoCodBarBradesco", K::DBEdit, "TabDupBancariaBradesco", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarBradesco", K::Rotulo, "TabDupBancariaBradesco", "", "", "", ""},
    {"psqTipoCodBarbradesco", K::Botao, "TabDupBancariaBradesco", "", "", "", ""},
    {"grdCamposBoletoBradesco", K::Grade, "TabDupBancariaBradesco", "", "", "", ""},
    {"dbtDescricaoCampoBradesco", K::GradeTexto, "grdCamposBoletoBradesco", "DESCRICAO_CAMPO", "", "", ""},
    {"DBEdit157", K::GradeEdit, "grdCamposBoletoBradesco", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorBradesco", K::Luz, "TabDupBancariaBradesco", "", "", "", ""},
    {"lblLeitorBradesco", K::Rotulo, "TabDupBancariaBradesco", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarItau", K::DBEdit, "TabDupBancariaItau", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarItau", K::Rotulo, "TabDupBancariaItau", "", "", "", ""},
    {"psqTipoCodBarItau", K::Botao, "TabDupBancariaItau", "", "", "", ""},
    {"grdCamposBoletoItau", K::Grade, "TabDupBancariaItau", "", "", "", ""},
    {"dbtDescricaoCampoItau", K::GradeTexto, "grdCamposBoletoItau", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoItau", K::GradeEdit, "grdCamposBoletoItau", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorItau", K::Luz, "TabDupBancariaItau", "", "", "", ""},
    {"lblLeitorItau", K::Rotulo, "TabDupBancariaItau", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarReal", K::DBEdit, "TabDupBancariaReal", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarReal", K::Rotulo, "TabDupBancariaReal", "", "", "", ""},
    {"psqTipoCodBarReal", K::Botao, "TabDupBancariaReal", "", "", "", ""},
    {"grdCamposBoletoReal", K::Grade, "TabDupBancariaReal", "", "", "", ""},
    {"dbtDescricaoCampoReal", K::GradeTexto, "grdCamposBoletoReal", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoReal", K::GradeEdit, "grdCamposBoletoReal", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorReal", K::Luz, "TabDupBancariaReal", "", "", "", ""},
    {"lblLeitorReal", K::Rotulo, "TabDupBancariaReal", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarHSBC", K::DBEdit, "TabSheet2", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarHSBC", K::Rotulo, "TabSheet2", "", "", "", ""},
    {"psqTipoCodBarHSBC", K::Botao, "TabSheet2", "", "", "", ""},
    {"grdCamposBoletoHSBC", K::Grade, "TabSheet2", "", "", "", ""},
    {"dbtDescricaoCampoHSBC", K::GradeTexto, "grdCamposBoletoHSBC", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoHSBC", K::GradeEdit, "grdCamposBoletoHSBC", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorHSBC", K::Luz, "TabSheet2", "", "", "", ""},
    {"lblLeitorHSBC", K::Rotulo, "TabSheet2", "", "Leitor CodBar", "", ""},
    {"dbtTipoCodBarUnb", K::DBEdit, "TabDupBancariaUnb", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarUnb", K::Rotulo, "TabDupBancariaUnb", "", "", "", ""},
    {"psqTipoCodBarUnb", K::Botao, "TabDupBancariaUnb", "", "", "", ""},
    {"grdCamposBoletoUnb", K::Grade, "TabDupBancariaUnb", "", "", "", ""},
    {"dbtDescricaoCampoUnb", K::GradeTexto, "grdCamposBoletoUnb", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletoUnb", K::GradeEdit, "grdCamposBoletoUnb", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorUnb", K::Luz, "TabDupBancariaUnb", "", "", "", ""},
    {"lblLeitorUnb", K::Rotulo, "TabDupBancariaUnb", "", "Leitor CodBar", "", ""},
    {"edtSafraTipoCodBarraTT", K::DBEdit, "tabSafraTitulo", "ID_TIPO_CODBAR", "", "", ""},
    {"LblTipoCodigoBarraSafra", K::Rotulo, "tabSafraTitulo", "", "", "", ""},
    {"btnSafraTipoCodigoBarra", K::Botao, "tabSafraTitulo", "", "", "", ""},
    {"grdCamposBoletoSafra", K::Grade, "tabSafraTitulo", "", "", "", ""},
    {"dbtDescricaoCampoSafra", K::GradeTexto, "grdCamposBoletoSafra", "DESCRICAO_CAMPO", "", "", ""},
    {"edtSafraCampoCodBarraTT", K::GradeEdit, "grdCamposBoletoSafra", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSafra", K::Luz, "tabSafraTitulo", "", "", "", ""},
    {"lblLeitorSafra", K::Rotulo, "tabSafraTitulo", "", "Leitor CodBar", "", ""},
    {"btnSafraCodBarraLimpa", K::Botao, "tabSafraTitulo", "", "", "", ""},
    {"edtSofisaTipoCodBarraTT", K::DBEdit, "tabSofisaTT", "ID_TIPO_CODBAR", "", "", ""},
    {"LblTipoCodigoBarraSofisa", K::Rotulo, "tabSofisaTT", "", "", "", ""},
    {"btnSofisaTipoCodigoBarra", K::Botao, "tabSofisaTT", "", "", "", ""},
    {"grdCamposBoletoSofisa", K::Grade, "tabSofisaTT", "", "", "", ""},
    {"dbtDescricaoCampoSofisa", K::GradeTexto, "grdCamposBoletoSofisa", "DESCRICAO_CAMPO", "", "", ""},
    {"edtSofisaCampoCodBarraTT", K::GradeEdit, "grdCamposBoletoSofisa", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorSofisa", K::Luz, "tabSofisaTT", "", "", "", ""},
    {"lblLeitorSofisa", K::Rotulo, "tabSofisaTT", "", "Leitor CodBar", "", ""},
    {"btnSofisaCodBarraLimpa", K::Botao, "tabSofisaTT", "", "", "", ""},
    {"dbtTipoCodBarCtb", K::DBEdit, "TabDupBancariaCtb", "ID_TIPO_CODBAR", "", "", ""},
    {"lblTipoCodBarCtb", K::Rotulo, "TabDupBancariaCtb", "", "", "", ""},
    {"psqTipoCodBarCtb", K::Botao, "TabDupBancariaCtb", "", "", "", ""},
    {"grdCamposBoletoCtb", K::Grade, "TabDupBancariaCtb", "", "", "", ""},
    {"dbtDescricaoCampoCtb", K::GradeTexto, "grdCamposBoletoCtb", "DESCRICAO_CAMPO", "", "", ""},
    {"dbeCampoBoletouCtb", K::GradeEdit, "grdCamposBoletoCtb", "VALOR_CAMPO", "", "", ""},
    {"ComLedLeitorCtb", K::Luz, "TabDupBancariaCtb", "", "", "", ""},
    {"lblLeitorCtb", K::Rotulo, "TabDupBancariaCtb", "", "Leitor CodBar", "", ""},
    {"DBEdTipoCodBarSicoob", K::DBEdit, "TbSDupBancariaSicoob", "ID_TIPO_CODBAR", "", "", ""},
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
    {"edtLinDig1SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO1", "", "", ""},
    {"edtLinDig2SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO2", "", "", ""},
    {"edtLinDig3SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO3", "", "", ""},
    {"edtLinDig4SantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "LINHA_DIGITAVEL_BLOCO4", "", "", ""},
    {"edtDataVencimentoSantanderCtaTriComCodigoBarra", K::DBData, "TabContasTributosComCodigoBarrasSantander", "DATA_VENCIMENTO_BOLETO", "", "", ""},
    {"edtValorSantanderCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarrasSantander", "VALOR", "", "", ""},
    {"SpeedButton24", K::Botao, "TabContasTributosComCodigoBarrasSantander", "", "", "", ""},
    {"SpeedButton28", K::Botao, "TabContasTributosComCodigoBarrasSantander", "", "", "", ""},
    {"ComLedLeitorSantanderTributo", K::Luz, "TabContasTributosComCodigoBarrasSantander", "", "", "", ""},
    {"lblLeitorSantanderTributo", K::Rotulo, "TabContasTributosComCodigoBarrasSantander", "", "Leitor CodBar", "", ""},
    {"EdtCodBarraBanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "CODIGO_BARRA_BOLETO", "", "", ""},
    {"EdtLinDig1BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO1", "", "", ""},
    {"edtLinDig2BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO2", "", "", ""},
    {"edtLinDig3BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO3", "", "", ""},
    {"edtLinDig4BanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO4", "", "", ""},
    {"edtDataVencimentoBanrisulCtaTriComCodigoBarra", K::DBData, "tabBanrisulContasTributosComCodigoBarras", "DATA_VENCIMENTO_BOLETO", "", "", ""},
    {"edtValorBanrisulCtaTriComCodigoBarra", K::DBEdit, "tabBanrisulContasTributosComCodigoBarras", "VALOR", "", "", ""},
    {"SpeedButton39", K::Botao, "tabBanrisulContasTributosComCodigoBarras", "", "", "", ""},
    {"btnBanrisulCodBrrasLimpaLinhaDigitavel", K::Botao, "tabBanrisulContasTributosComCodigoBarras", "", "", "", ""},
    {"edtLinDig1BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO1", "", "", ""},
    {"edtLinDig2BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO2", "", "", ""},
    {"edtLinDig3BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO3", "", "", ""},
    {"edtLinDig4BradescoCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO4", "", "", ""},
    {"edtDataVencimentoCtaTriComCodigoBarra", K::DBData, "TabContasTributosComCodigoBarras", "DATA_VENCIMENTO_BOLETO", "", "", ""},
    {"edtValorCtaTriComCodigoBarra", K::DBEdit, "TabContasTributosComCodigoBarras", "VALOR", "", "", ""},
    {"SpeedButton27", K::Botao, "TabContasTributosComCodigoBarras", "", "", "", ""},
    {"SpeedButton13", K::Botao, "TabContasTributosComCodigoBarras", "", "", "", ""},
    {"ComLedLeitorBradescoTributo", K::Luz, "TabContasTributosComCodigoBarras", "", "", "", ""},
    {"lblLeitorBradescoTributo", K::Rotulo, "TabContasTributosComCodigoBarras", "", "Leitor CodBar", "", ""},
    {"EdtCodBarraSofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "CODIGO_BARRA_BOLETO", "", "", ""},
    {"EdtLinDig1SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO1", "", "", ""},
    {"EdtLinDig2SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO2", "", "", ""},
    {"EdtLinDig3SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO3", "", "", ""},
    {"EdtLinDig4SofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "LINHA_DIGITAVEL_BLOCO4", "", "", ""},
    {"EdtDataVencimentoSofisaCtaTriComCodigoBarra", K::DBData, "tabSofisaContasTributosComCodigoBarras", "DATA_VENCIMENTO_BOLETO", "", "", ""},
    {"edtValorSofisaCtaTriComCodigoBarra", K::DBEdit, "tabSofisaContasTributosComCodigoBarras", "VALOR", "", "", ""},
    {"btnCodBarraSofisaCtaTriComCodigoBarra", K::Botao, "tabSofisaContasTributosComCodigoBarras", "", "", "", ""},
    {"btnSofisaCodBrrasLimpaLinhaDigitavel", K::Botao, "tabSofisaContasTributosComCodigoBarras", "", "", "", ""},
    {"EdtLinDig1SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO1", "", "", ""},
    {"EdtLinDig2SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO2", "", "", ""},
    {"EdtLinDig3SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO3", "", "", ""},
    {"EdtLinDig4SicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "LINHA_DIGITAVEL_BLOCO4", "", "", ""},
    {"EdtDataVencimentoSicoobCtaTriComCodigoBarra", K::DBData, "TbSContasTributosComCodigoBarrasSicoob", "DATA_VENCIMENTO_BOLETO", "", "", ""},
    {"edtValorSicoobCtaTriComCodigoBarra", K::DBEdit, "TbSContasTributosComCodigoBarrasSicoob", "VALOR", "", "", ""},
    {"SpeedButton30", K::Botao, "TbSContasTributosComCodigoBarrasSicoob", "", "", "", ""},
    {"SpeedButton32", K::Botao, "TbSContasTributosComCodigoBarrasSicoob", "", "", "", ""},
    {"ComLedLeitorSicoobTributo", K::Luz, "TbSContasTributosComCodigoBarrasSicoob", "", "", "", ""},
    {"lblLeitorSicoobTributo", K::Rotulo, "TbSContasTributosComCodigoBarrasSicoob", "", "Leitor CodBar", "", ""},
};
// clang-format on

// The controls designed disabled: the Unibanco reference label and edit.
constexpr std::string_view kDesabilitados[] = {"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"};

std::vector<std::string> Partes(const char* texto) {
    std::vector<std::string> out;
    if (!*texto) return out;
    std::string_view s(texto);
    for (;;) {
        size_t p = s.find('|');
        out.emplace_back(s.substr(0, p));
        if (p == std::string_view::npos) break;
        s.remove_prefix(p + 1);
    }
    return out;
}

template <class T>
T* Liga(T* c, TDataSource* ds, const char* campo) {
    if (*campo) {
        c->SetDataSource(ds);
        c->SetDataField(campo);
    }
    return c;
}

template <class T>
T* ComItens(T* c, const TControleTela& d) {
    for (const std::string& item : Partes(d.itens)) c->Items.Add(item);
    if constexpr (requires { c->Values; })
        for (const std::string& v : Partes(d.valores)) c->Values.Add(v);
    if (*d.caption) c->SetCaption(d.caption);
    return c;
}

// The bar-code field grid shows five rows at once.
constexpr int kLinhasGrade = 5;

TControl* Cria(TCustomForm* form, const TControleTela& d, TWinControl* pai, TDataSource* ds, TDataSource* dsGrade) {
    switch (d.classe) {
        case K::Aba: {
            auto* t = CreateComponent<TTabSheet>(form, d.nome);
            t->SetPageControl(dynamic_cast<TPageControl*>(pai));
            t->SetCaption(d.caption);
            return t;
        }
        case K::Paginas: return CreateComponent<TPageControl>(form, d.nome, pai);
        case K::Painel: {
            auto* p = CreateComponent<TPanel>(form, d.nome, pai);
            p->SetCaption(d.caption);
            return p;
        }
        case K::Rotulo: {
            auto* l = CreateComponent<TLabel>(form, d.nome, pai);
            l->SetCaption(d.caption);
            return l;
        }
        case K::Botao: {
            auto* b = CreateComponent<TSpeedButton>(form, d.nome, pai);
            b->SetCaption(d.caption);
            return b;
        }
        case K::Edit: return CreateComponent<TEdit>(form, d.nome, pai);
        case K::DBEdit: return Liga(CreateComponent<TDBEdit>(form, d.nome, pai), ds, d.campo);
        case K::DBText: return Liga(CreateComponent<TDBText>(form, d.nome, pai), ds, d.campo);
        case K::DBMemo: return Liga(CreateComponent<TDBMemo>(form, d.nome, pai), ds, d.campo);
        case K::DBRadio: return Liga(ComItens(CreateComponent<TcxDBRadioGroup>(form, d.nome, pai), d), ds, d.campo);
        case K::DBRadioVcl: return Liga(ComItens(CreateComponent<TDBRadioGroup>(form, d.nome, pai), d), ds, d.campo);
        case K::Radio: {
            // A " Tipo Lay-Out " choice is designed on its first item, "Código de Barra".
            auto* r = ComItens(CreateComponent<TRadioGroup>(form, d.nome, pai), d);
            if (std::string_view(d.itens) == kLayout) r->SetItemIndex(0);
            return r;
        }
        case K::DBCheck: {
            auto* c = Liga(CreateComponent<TcxDBCheckBox>(form, d.nome, pai), ds, d.campo);
            c->SetCaption(d.caption);
            c->ValueChecked = "1";
            c->ValueUnchecked = "0";
            return c;
        }
        case K::DBCombo: return Liga(CreateComponent<TDBComboBox>(form, d.nome, pai), ds, d.campo);
        case K::DBLookup: return Liga(CreateComponent<TDBLookupComboBox>(form, d.nome, pai), ds, d.campo);
        case K::DBHora: return Liga(CreateComponent<TcxDBTimeEdit>(form, d.nome, pai), ds, d.campo);
        case K::DBData: return Liga(CreateComponent<TcxDBDateEdit>(form, d.nome, pai), ds, d.campo);
        case K::Grade: {
            auto* g = CreateComponent<TDBCtrlGrid>(form, d.nome, pai);
            g->SetRowCount(kLinhasGrade);
            g->SetDataSource(dsGrade);
            return g;
        }
        case K::GradeTexto: {
            auto* t = Liga(CreateComponent<TDBText>(form, d.nome, pai), dsGrade, d.campo);
            t->Alignment = TAlignment::taRightJustify;
            return t;
        }
        case K::GradeEdit: return Liga(CreateComponent<TDBEdit>(form, d.nome, pai), dsGrade, d.campo);
        case K::Luz: return CreateComponent<TComLed>(form, d.nome, pai);
    }
    return nullptr;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaTela() {
    for (const TControleTela& d : kTela) {
        TWinControl* pai = *d.pai ? dynamic_cast<TWinControl*>(FindComponent(d.pai)) : this;
        if (!pai) throw Exception(std::string("Controle pai desconhecido: ") + d.pai);
        Cria(this, d, pai, DS_Titulo_Modalidade, DS_Grid);
    }
    for (std::string_view nome : kDesabilitados) Controle<TControl>(std::string(nome))->SetEnabled(false);
}

}  // namespace vorna
