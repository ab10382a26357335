/*
 * Edits one bank in a tabbed form on the list's own row, together with three child lists:
 * statement history, financial products and bar-code types. The constructor builds the tabs and
 * their queries first and then the sub-dialogs bound to them. The form lives as long as the list
 * and is shown again for each bank, so showing it reopens the child lists with the current code
 * and decides which identity fields are locked. The extract and type lists go through their own
 * dialogs, while products are added and removed here and written at once.
 */
#include "finance/payables/U_Banco_Detalhe.h"

#include <memory>
#include <string>

#include "finance/payables/CadastroBancoKit.h"
#include "finance/payables/U_Banco.h"
#include "finance/payables/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/payables/U_Copia_Config_Boleto.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Ano.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Data.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Extenso.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Extenso2.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Nominal.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Valores.h"
#include "finance/payables/U_Detalhe_Banco_Cheque_Vencimento.h"
#include "finance/payables/U_TipoCodBar.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

// The cheque mock-up: each printed part is a button that opens its position dialog.
using TCriaDialogoCheque = TDetalheBancoCheque* (*)(TComponent* owner, TDataSource* dsBanco);
// Gives the constructors of different dialog classes one common function type, so that a table row
// can hold them. The caller owns the dialog returned.
template <class T>
TDetalheBancoCheque* CriaDialogo(TComponent* owner, TDataSource* dsBanco) {
    return new T(owner, dsBanco);
}

// The member pointer serves twice: CriaAbaCheque stores the new button through it, and
// B_ChequeClick uses it to recognise the button clicked.
struct TParteCheque {
    TSpeedButton* TF_Banco_Detalhe::*botao;
    const char* nome;
    const char* caption;
    TCriaDialogoCheque cria;
    int esquerda, topo;
};

// A further printed part needs a row here, a button member and a dialog class; the loops pick it
// up by themselves. The ampersand in a caption marks its access key.
const TParteCheque kPartesCheque[] = {
    {&TF_Banco_Detalhe::B_ChequeValor, "B_ChequeValor", "&R$ 1.234,78",
     CriaDialogo<TF_Detalhe_Banco_Cheque_Valores>, 360, 8},
    {&TF_Banco_Detalhe::B_ChequeExtenso, "B_ChequeExtenso", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ",
     CriaDialogo<TF_Detalhe_Banco_Cheque_Extenso>, 16, 40},
    {&TF_Banco_Detalhe::B_ChequeExtenso2, "B_ChequeExtenso2",
     "&Oito Centavos)*************************************************", CriaDialogo<TF_Detalhe_Banco_Cheque_Extenso2>,
     16, 64},
    {&TF_Banco_Detalhe::B_ChequeNominal, "B_ChequeNominal", "No&me da Empresa",
     CriaDialogo<TF_Detalhe_Banco_Cheque_Nominal>, 16, 88},
    {&TF_Banco_Detalhe::B_ChequeData, "B_ChequeData", "C&idade, Dia de Mês ", CriaDialogo<TF_Detalhe_Banco_Cheque_Data>,
     200, 112},
    {&TF_Banco_Detalhe::B_ChequeAno, "B_ChequeAno", "&Ano", CriaDialogo<TF_Detalhe_Banco_Cheque_Ano>, 360, 112},
    {&TF_Banco_Detalhe::B_ChequeVencimento, "B_ChequeVencimento", "&Vencimento",
     CriaDialogo<TF_Detalhe_Banco_Cheque_Vencimento>, 16, 136},
};

// "CNAB 240" is also the text that the list's Q_BancoAfterInsert gives a new bank, so changing it
// here means changing it there.
constexpr const char* kLeiautes[] = {"CNAB 240", "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"};

// A boleto homologation of an account of a branch of the bank.
constexpr const char* kHomologacaoConta =
    "SELECT 1\r\n"
    "  FROM VORNA_FIN.HOMOLOGACAO_BOLETO H\r\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
    " WHERE A.CODIGO_BANCO = :codigo_banco";
// An account of a branch of the bank that collects, as correspondent, for a homologated account.
constexpr const char* kHomologacaoCorrespondente =
    "SELECT 1\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE CC\r\n"
    "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\r\n"
    " WHERE A.CODIGO_BANCO = :codigo_banco\r\n"
    "   AND EXISTS (SELECT 1\r\n"
    "                 FROM VORNA_FIN.CONTA_CORRENTE C\r\n"
    "                 JOIN VORNA_FIN.HOMOLOGACAO_BOLETO H ON H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "                WHERE C.SEQ_CONTA_CORRESPONDENTE = CC.SEQUENCIAL_CONTA_CORRENTE)";

// The statement must have the parameter codigo_banco. Only the presence of a row counts; its
// contents are not read.
bool TemLinha(const char* sql, int codigoBanco) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    q->ParamByName("codigo_banco").SetAsInteger(codigoBanco);
    q->Open();
    return !q->IsEmpty();
}

// Creates a list's query, update object and data source, handing the last two back through the
// references. The query is left closed until ReabreListas gives it a bank, and the caller still
// has to fill the update object with PreparaAtualizacao.
TQuery* CriaLista(TComponent* owner, const char* nome, const char* sql, TUpdateSQL*& atualizacao,
                  TDataSource*& fonte) {
    auto* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    // Skips the first two characters of the name, so "Q_Extrato" gives "Upd_Extrato" and
    // "DS_Extrato". The name must therefore start with a two-character prefix.
    atualizacao = CreateComponent<TUpdateSQL>(owner, std::string("Upd_") + (nome + 2));
    // Rows posted to the list stay in memory until ApplyUpdates sends them.
    q->SetCachedUpdates(true);
    q->SetUpdateObject(atualizacao);
    fonte = CreateComponent<TDataSource>(owner, std::string("DS_") + (nome + 2));
    fonte->SetDataSet(q);
    return q;
}

TDBGrid* CriaGrade(TCustomForm* form, const char* nome, TWinControl* pai, TDataSource* fonte) {
    auto* g = CreateComponent<TDBGrid>(form, nome, pai);
    g->Align = TAlign::alClient;
    g->SetReadOnly(true);
    g->DBOptions = (g->DBOptions & ~dgEditing) | dgRowSelect;
    g->SetDataSource(fonte);
    // The handler belongs to the grid it points to, so the pointer stays valid for as long as the
    // handler exists.
    g->OnTitleClick = [g](TColumn* c) { OrdenaColuna(g, c); };
    return g;
}

// Callers place the 80-wide buttons 88 apart (8, 96, 184, 272), which leaves a gap of 8 between
// them.
TSpeedButton* BotaoAba(TCustomForm* form, TWinControl* aba, const char* nome, const char* caption, int esquerda,
                       TNotifyEvent clique) {
    auto* b = CreateComponent<TSpeedButton>(form, nome, aba);
    b->SetCaption(caption);
    b->Left = esquerda;
    b->Top = 4;
    b->Width = 80;
    b->OnClick = std::move(clique);
    return b;
}

}  // namespace

// Borrows the data source of the list, so what is typed here goes straight into the list's row.
// The order matters: the tabs need PageControl1, and FormCreate comes last because its dialogs
// take data sources that the tabs create.
TF_Banco_Detalhe::TF_Banco_Detalhe(TF_Banco& lista) : TF_DetailGrid2(&lista), DS_Banco(lista.DS_Banco) {
    SetName("F_Banco_Detalhe");
    SetCaption("Banco");
    Width = 660;
    DBE_CodigoBanco = CriaCampo<TDBEdit>(this, this, "DBE_CodigoBanco", "Banco", DS_Banco, "CODIGO_BANCO", 8, 40);
    DBE_CodigoBanco->OnExit = [this](TObject* s) { DBE_CodigoBancoExit(s); };
    DBE_Nome = CriaCampo<TDBEdit>(this, this, "DBE_Nome", "Nome", DS_Banco, "NOME", 80, 40);
    DBE_CodigoBanco->Width = 65;   // the name starts at 80
    DBE_Nome->Width = 300;
    DBE_HomePage = CriaCampo<TDBEdit>(this, this, "DBE_HomePage", "Página Web", DS_Banco, "HOME_PAGE", 8, 80);
    DBE_HomePage->Width = 300;   // the check box starts at 320
    DBCB_BancoCorrespondente =
        CriaCampo<TDBCheckBox>(this, this, "DBCB_BancoCorrespondente", "", DS_Banco, "BANCO_CORRESPONDENTE", 320, 80);
    DBCB_BancoCorrespondente->SetCaption("Banco Correspondente");
    // The field holds a number, and the box compares it as text. The 0 that a new bank starts with
    // therefore shows as not ticked.
    DBCB_BancoCorrespondente->ValueChecked = "1";
    DBCB_BancoCorrespondente->ValueUnchecked = "0";
    PageControl1 = CreateComponent<TPageControl>(this, "PageControl1", this);
    PageControl1->Top = 128;
    PageControl1->Width = 644;   // the form's width: the five tabs side by side, none scrolled out of sight
    OrdemTabulacao({DBE_CodigoBanco, DBE_Nome, DBE_HomePage, DBCB_BancoCorrespondente, PageControl1});
    CriaAbaCheque();
    CriaAbaPagamentoEletronico();
    CriaAbaExtrato();
    CriaAbaProdutos();
    CriaAbaTipos();
    // Index 0 is the cheque tab, because CriaAbaCheque is the first to attach a sheet.
    PageControl1->SetActivePageIndex(0);
    OnShow = [this](TObject* s) { FormShow(s); };
    FormCreate(this);
}

// Sheets appear in the order in which this is called, so the order of the calls in the constructor
// is the order of the tabs.
TTabSheet* TF_Banco_Detalhe::Aba(const char* nome, const char* caption) {
    auto* t = CreateComponent<TTabSheet>(this, nome);
    t->SetCaption(caption);
    t->SetPageControl(PageControl1);
    return t;
}

void TF_Banco_Detalhe::CriaAbaCheque() {
    TS_Cheque = Aba("TS_Cheque", "Cheque");
    for (const TParteCheque& p : kPartesCheque) {
        auto* b = CreateComponent<TSpeedButton>(this, p.nome, TS_Cheque);
        b->SetCaption(p.caption);
        b->Flat = true;
        b->Left = p.esquerda;
        b->Top = p.topo;
        // The buttons share one handler, which tells them apart by the sender.
        b->OnClick = [this](TObject* s) { B_ChequeClick(s); };
        this->*p.botao = b;
    }
    DBE_QuantidadeLinhas =
        CriaCampo<TDBEdit>(this, TS_Cheque, "DBE_QuantidadeLinhas", "Quantidade Linhas", DS_Banco, "QUANTIDADE_LINHAS", 8, 176);
    DBE_Largura = CriaCampo<TDBEdit>(this, TS_Cheque, "DBE_Largura", "Largura", DS_Banco, "LARGURA", 120, 176);
    DBE_DigitoImpressora = CriaCampo<TDBEdit>(this, TS_Cheque, "DBE_DigitoImpressora", "Digito Impressora", DS_Banco,
                                              "DIGITO_IMPRESSORA_CHEQUE", 232, 176);
    DBE_QuantidadeCheques = CriaCampo<TDBEdit>(this, TS_Cheque, "DBE_QuantidadeCheques", "Quantidade Cheques", DS_Banco,
                                               "QUANTIDADE_CHEQUES", 344, 176);
}

void TF_Banco_Detalhe::CriaAbaPagamentoEletronico() {
    TS_PagamentoEletronico = Aba("TS_PagamentoEletronico", "Pagamento Eletrônico");
    // The routine names, the ISPB and the layout versions are kept in lower case.
    auto campo = [this](const char* nome, const char* rotulo, const char* coluna, int esquerda, int topo, int maximo) {
        TDBEdit* e = CriaCampo<TDBEdit>(this, TS_PagamentoEletronico, nome, rotulo, DS_Banco, coluna, esquerda, topo);
        e->CharCase = TEditCharCase::ecLowerCase;
        // A maximum of 0 sets no limit; the layout version passes 3 and the recording density 5.
        e->MaxLength = maximo;
        return e;
    };
    // The routine names run to some forty characters: each column is wide enough to read one.
    DBE_RemessaPagamento = campo("DBE_RemessaPagamento", "Gera Remessa", "REMESSA_PAGAMENTO_ELETRONICO", 8, 8, 0);
    DBE_RemessaPagamento->Width = 300;
    DBE_RetornoPagamento = campo("DBE_RetornoPagamento", "Processa Retorno", "RETORNO_PAGAMENTO_ELETRONICO", 320, 8, 0);
    DBE_RetornoPagamento->Width = 300;
    DBCB_Leiaute = CriaCampo<TDBComboBox>(this, TS_PagamentoEletronico, "DBCB_Leiaute", "Leiaute", DS_Banco,
                                          "LEIAUTE_PAGFOR", 8, 48);
    DBCB_Leiaute->Style = TComboBoxStyle::csDropDownList;
    DBCB_Leiaute->Width = 110;
    // The drop-down style accepts only listed items, so a layout missing here could not be chosen
    // by the user.
    for (const char* l : kLeiautes) DBCB_Leiaute->Items.Add(l);
    DBE_CodigoISPB = campo("DBE_CodigoISPB", "Codigo ISPB", "CODIGO_ISPB", 320, 48, 0);
    // The two handlers work together: one lets only digits in, the other limits the length.
    DBE_CodigoISPB->OnKeyPress = [this](TObject* s, char& key) { DBE_CodigoISPBKeyPress(s, key); };
    DBE_CodigoISPB->OnChange = [this](TObject* s) { DBE_CodigoISPBChange(s); };
    DBE_VersaoLayout = campo("DBE_VersaoLayout", "Versão Layout Arquivo", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 8, 88, 3);
    DBE_DensidadeGravacao = campo("DBE_DensidadeGravacao", "Densidade Gravação Remessa", "DENSIDADE_GRAVACAO_PAGFOR", 320, 88, 5);
    // Nothing here stops a 0 from being typed; the list's Q_BancoBeforePost raises it to 1 when
    // the row is posted.
    DBE_NumeroInicialRemessa = CriaCampo<TDBEdit>(this, TS_PagamentoEletronico, "DBE_NumeroInicialRemessa",
                                                  "Número Inícial Remessa", DS_Banco, "NUMERO_INICIAL_REMESSA_PAGFOR", 8, 128);
    DBE_NumeroInicialRemessa->CharCase = TEditCharCase::ecUpperCase;
    DBE_NumeroInicialRemessa->MaxLength = 5;
}

void TF_Banco_Detalhe::CriaAbaExtrato() {
    TS_ExtratoBancario = Aba("TS_ExtratoBancario", "Extrato Bancário");
    // The history table is joined twice, once for the credit code and once for the debit code.
    // Left joins keep a row that has only one of them, or neither.
    Q_Extrato = CriaLista(this, "Q_Extrato",
                          "SELECT /*PRG# 3467*/ H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE,\r\n"
                          "       H.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO_BANCARIO_DEB, H.ATUALIZA_EXTRATO,\r\n"
                          "       H.FORMA_BUSCA_HIST_BANCARIO, HC.DESCRICAO DESC_HIST_CRE, HD.DESCRICAO DESC_HIST_DEB\r\n"
                          "  FROM VORNA_FIN.HISTORICO_CONCILIACAO_EXTRATO H\r\n"
                          "  LEFT JOIN VORNA_FIN.HISTORICO_BANCARIO HC\r\n"
                          "    ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO\r\n"
                          "  LEFT JOIN VORNA_FIN.HISTORICO_BANCARIO HD\r\n"
                          "    ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB\r\n"
                          " WHERE H.CODIGO_BANCO = :CODIGO_BANCO",
                          Upd_Extrato, DS_Extrato);
    // The two descriptions come from the joined table, so they are left out of the columns
    // written.
    PreparaAtualizacao(*Upd_Extrato, "", "VORNA_FIN.HISTORICO_CONCILIACAO_EXTRATO", "ID_HISTOR_CONCILIACAO_EXTRATO",
                       {{"ID_HISTOR_CONCILIACAO_EXTRATO", ""}, {"CODIGO_BANCO", ""}, {"HISTORICO_CORRESPONDENTE", ""},
                        {"CODIGO_HISTORICO_BANCARIO", ""}, {"CODIGO_HISTORICO_BANCARIO_DEB", ""},
                        {"ATUALIZA_EXTRATO", ""}, {"FORMA_BUSCA_HIST_BANCARIO", ""}});
    // One handler serves the three buttons and picks the operation by the sender.
    auto chama = [this](TObject* s) { ChamaCadastroExtrato(s); };
    B_AdicionaExtrato = BotaoAba(this, TS_ExtratoBancario, "B_AdicionaExtrato", "Adiciona", 8, chama);
    B_ModificaExtrato = BotaoAba(this, TS_ExtratoBancario, "B_ModificaExtrato", "Modifica", 96, chama);
    B_ExcluiExtrato = BotaoAba(this, TS_ExtratoBancario, "B_ExcluiExtrato", "Exclui", 184, chama);
    DBGrid_Extrato = CriaGrade(this, "DBGrid_Extrato", TS_ExtratoBancario, DS_Extrato);
    DBGrid_Extrato->AddColumn("HISTORICO_CORRESPONDENTE", "Descrição").Width = 200;
    DBGrid_Extrato->AddColumn("CODIGO_HISTORICO_BANCARIO", "Crédito").Width = 60;
    DBGrid_Extrato->AddColumn("DESC_HIST_CRE", "Histórico Crédito").Width = 150;
    DBGrid_Extrato->AddColumn("CODIGO_HISTORICO_BANCARIO_DEB", "Débito").Width = 60;
    DBGrid_Extrato->AddColumn("DESC_HIST_DEB", "Histórico Débito").Width = 150;
    // Same path as the button, and nothing happens while the button is disabled or hidden.
    DBGrid_Extrato->OnDblClick = [this](TObject*) { ClicaSePossivel(B_ModificaExtrato); };
    PopupMenu_Extrato = MenuDosBotoes(this, "PopupMenu_Extrato",
                                      {{"Adiciona_Extrato", "Adiciona", "Ins", B_AdicionaExtrato},
                                       {"Modifica_Extrato", "Modifica", "Enter", B_ModificaExtrato},
                                       {"Exclui_Extrato", "Exclui", "Ctrl+Del", B_ExcluiExtrato}});
    DBGrid_Extrato->PopupMenu = PopupMenu_Extrato;
}

void TF_Banco_Detalhe::CriaAbaProdutos() {
    TS_ProdutosFinanceiros = Aba("TS_ProdutosFinanceiros", "Produtos Financeiros");
    Q_ProdutoFinanceiro = CriaLista(this, "Q_ProdutoFinanceiro",
                                    "SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO\r\n"
                                    "  FROM VORNA_FIN.BANCO_PRODUTO_FINANCEIRO BP\r\n"
                                    "  JOIN VORNA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO\r\n"
                                    " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO\r\n"
                                    " ORDER BY BP.ID_BANCO_PRODUTO_FINANCEIRO",
                                    Upd_ProdutoFinanceiro, DS_ProdutoFinanceiro);
    // DESCRICAO belongs to the product table and is only shown, so it is not among the columns
    // written.
    PreparaAtualizacao(*Upd_ProdutoFinanceiro, "", "VORNA_FIN.BANCO_PRODUTO_FINANCEIRO", "ID_BANCO_PRODUTO_FINANCEIRO",
                       {{"ID_BANCO_PRODUTO_FINANCEIRO", ""}, {"ID_PRODUTO_FINANCEIRO", ""}, {"CODIGO_BANCO", ""}});
    // Posting a product row therefore saves it at once, without waiting for the bank to be saved.
    Q_ProdutoFinanceiro->AfterPost = [this](TDataSet* d) { Q_ProdutoFinanceiroAfterPost(d); };
    B_AdicionaProduto = BotaoAba(this, TS_ProdutosFinanceiros, "B_AdicionaProduto", "Adiciona", 8,
                                 [this](TObject* s) { B_AdicionaProdutoClick(s); });
    B_ExcluiProduto = BotaoAba(this, TS_ProdutosFinanceiros, "B_ExcluiProduto", "Exclui", 96,
                               [this](TObject* s) { B_ExcluiProdutoClick(s); });
    DBGrid_ProdutoFinanceiro = CriaGrade(this, "DBGrid_ProdutoFinanceiro", TS_ProdutosFinanceiros, DS_ProdutoFinanceiro);
    DBGrid_ProdutoFinanceiro->AddColumn("ID_PRODUTO_FINANCEIRO", "Código");
    DBGrid_ProdutoFinanceiro->AddColumn("DESCRICAO", "Descrição").Width = 300;
    // Removes the sorting that CriaGrade installs, so this list keeps the order of its query.
    DBGrid_ProdutoFinanceiro->OnTitleClick = nullptr;
}

void TF_Banco_Detalhe::CriaAbaTipos() {
    TS_TiposCodBar = Aba("TS_TiposCodBar", "Tipos de Códigos de Barra");
    // The line break after the tag matters: "--" comments out the rest of its line, and the column
    // list would be lost with it.
    Q_TipoCodBar = CriaLista(this, "Q_TipoCodBar",
                             "SELECT --PRG# 3467\r\n"
                             "       ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO\r\n"
                             "  FROM VORNA_FIN.TIPO_CODBAR\r\n"
                             " WHERE CODIGO_BANCO = :CODIGO_BANCO\r\n"
                             " ORDER BY ID_TIPO_CODBAR",
                             Upd_TipoCodBar, DS_TipoCodBar);
    // The tag is passed without a line break, because PreparaAtualizacao adds one.
    PreparaAtualizacao(*Upd_TipoCodBar, "--PRG# 3467", "VORNA_FIN.TIPO_CODBAR", "ID_TIPO_CODBAR",
                       {{"ID_TIPO_CODBAR", ""}, {"CODIGO_BANCO", ""}, {"DESCRICAO", ""}, {"CODIGO_BARRA_PADRAO", ""}});
    // Adding and modifying share a handler; deleting and copying have extra checks and get their
    // own.
    auto chama = [this](TObject* s) { ChamaCadastroTipoCodBar(s); };
    B_AdicionaTipo = BotaoAba(this, TS_TiposCodBar, "B_AdicionaTipo", "Adiciona", 8, chama);
    B_ModificaTipo = BotaoAba(this, TS_TiposCodBar, "B_ModificaTipo", "Modifica", 96, chama);
    B_ExcluiTipo = BotaoAba(this, TS_TiposCodBar, "B_ExcluiTipo", "Exclui", 184, [this](TObject* s) { B_ExcluiTipoClick(s); });
    B_CopiaTipo = BotaoAba(this, TS_TiposCodBar, "B_CopiaTipo", "&Copia", 272, [this](TObject* s) { B_CopiaTipoClick(s); });
    DBGrid_TipoCodBar = CriaGrade(this, "DBGrid_TipoCodBar", TS_TiposCodBar, DS_TipoCodBar);
    DBGrid_TipoCodBar->AddColumn("ID_TIPO_CODBAR", "Código");
    DBGrid_TipoCodBar->AddColumn("DESCRICAO", "Descrição").Width = 300;
    DBGrid_TipoCodBar->OnDblClick = [this](TObject*) { ClicaSePossivel(B_ModificaTipo); };
    // The column is not passed on, so each cell of a row gets the same colour and the whole row
    // stands out.
    DBGrid_TipoCodBar->OnDrawColumnCell = [this](TObject*, int recNo, TColumn*, const TGridDrawState& st, TCellStyle& style) {
        DBGrid_TipoCodBarDrawColumnCell(recNo, st, style);
    };
    PopupMenu_TipoCodBar = MenuDosBotoes(this, "PopupMenu_TipoCodBar",
                                         {{"Adiciona_Tipo", "Adiciona", "Ins", B_AdicionaTipo},
                                          {"Modifica_Tipo", "Modifica", "Enter", B_ModificaTipo},
                                          {"Exclui_Tipo", "Exclui", "Ctrl+Del", B_ExcluiTipo},
                                          {"Copia_Tipo", "&Copia", "", B_CopiaTipo}});
    DBGrid_TipoCodBar->PopupMenu = PopupMenu_TipoCodBar;
    // The legend of the default type's colour, under the list.
    Panel_Padrao = CreateComponent<TPanel>(this, "Panel_Padrao", TS_TiposCodBar);
    Panel_Padrao->Align = TAlign::alBottom;
    Panel_Padrao->BevelOuter = TPanelBevel::bvNone;
    Shape_Padrao = CreateComponent<TShape>(this, "Shape_Padrao", Panel_Padrao);
    // The same blue that DBGrid_TipoCodBarDrawColumnCell gives the default type; the two have to
    // change together.
    Shape_Padrao->BrushColor = clBlue;
    Label_Padrao = CreateComponent<TLabel>(this, "Label_Padrao", Panel_Padrao);
    Label_Padrao->SetCaption("Código de Barra Padrão");
}

TF_Banco_Detalhe::~TF_Banco_Detalhe() { FormDestroy(this); }

// The two dialogs are created once and reused. Each gets its own list's data source and that of
// the bank, which must outlive it.
void TF_Banco_Detalhe::FormCreate(TObject*) {
    FirstTabField = DBE_CodigoBanco;
    F_TipoCodBar = new TF_TipoCodBar(this, *DS_TipoCodBar, *DS_Banco);
    F_Banco_Detalhe_Extrato_Bancario = new TF_Banco_Detalhe_Extrato_Bancario(this, *DS_Extrato, *DS_Banco);
}

void TF_Banco_Detalhe::FormDestroy(TObject*) {
    // Runs from the destructor, before the base class takes the form's components down, so the
    // dialogs go while their data sources still exist.
    delete F_TipoCodBar;
    F_TipoCodBar = nullptr;
    delete F_Banco_Detalhe_Extrato_Bancario;
    F_Banco_Detalhe_Extrato_Bancario = nullptr;
}

// Gives 0 when there is no data set, when it is closed, or when the code is still empty, as on a
// new bank. Callers can then use the result as a parameter without testing for null.
int TF_Banco_Detalhe::CodigoBanco() const {
    TDataSet* banco = DS_Banco->DataSet();
    if (!banco || !banco->Active()) return 0;
    TField* codigo = banco->FieldByName("CODIGO_BANCO");
    return codigo->IsNull() ? 0 : codigo->AsInteger();
}

// Repeated on each showing, since the form is kept between banks and would otherwise show the
// previous bank's lists and locks. The base form's own preparation comes first.
void TF_Banco_Detalhe::FormShow(TObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    ReabreListas();
    AjustaIdentidade();
}

void TF_Banco_Detalhe::ReabreListas() {
    for (TQuery* q : {Q_TipoCodBar, Q_ProdutoFinanceiro, Q_Extrato}) {
        // A parameter takes effect when a query opens, so each list is closed, given the bank and
        // opened again. With code 0 the lists ask for the rows of bank 0.
        q->Close();
        q->ParamByName("CODIGO_BANCO").SetAsInteger(CodigoBanco());
        q->Open();
    }
}

bool TF_Banco_Detalhe::ExisteHomologacao(int codigoBanco) const {
    // The second query runs only when the first finds nothing.
    return TemLinha(kHomologacaoConta, codigoBanco) || TemLinha(kHomologacaoCorrespondente, codigoBanco);
}

// Locks the code, the name and the correspondent flag of a bank that has a boleto homologation,
// directly or through a corresponding account. The web address is not part of this rule.
void TF_Banco_Detalhe::AjustaIdentidade() {
    // A row being inserted is free without any query, because the left side already decides the
    // result.
    const bool livre = DS_Banco->DataSet()->State() == dsInsert || !ExisteHomologacao(CodigoBanco());
    HabilitaEdicaoControle(DBE_CodigoBanco, livre);
    HabilitaEdicaoControle(DBE_Nome, livre);
    DBCB_BancoCorrespondente->SetEnabled(livre);
}

// On leaving the code, fills the name and the web address from the stored bank with that code. An
// empty code empties both fields.
void TF_Banco_Detalhe::DBE_CodigoBancoExit(TObject*) {
    TDataSet* banco = DS_Banco->DataSet();
    // Outside edit and insert state the fields cannot be written, and merely passing through the
    // edit must not change the row.
    if (banco->State() != dsEdit && banco->State() != dsInsert) return;
    const Variant codigo = banco->FieldByName("CODIGO_BANCO")->AsVariant();
    for (const char* campo : {"NOME", "HOME_PAGE"}) {
        const Variant valor = codigo.IsNull() ? Variant::Null()
                                              : RetornaValorCampo("VORNA_FIN.BANCO", campo, "CODIGO_BANCO", "", codigo);
        // Null is compared separately from the text, because a null and an empty string would both
        // read as empty text.
        TField* destino = banco->FieldByName(campo);
        // A value the row already holds is not written again: leaving the edit alone changes nothing.
        if (destino->IsNull() != valor.IsNull() || destino->AsString() != VarToStr(valor)) destino->SetAsVariant(valor);
    }
}

void TF_Banco_Detalhe::DBE_CodigoISPBKeyPress(TObject*, char& key) {
    // A key set to 0 is discarded. Backspace arrives here as a character too and has to be let
    // through, or typing could not be corrected.
    if ((key < '0' || key > '9') && key != '\b') key = 0;
}

void TF_Banco_Detalhe::DBE_CodigoISPBChange(TObject*) {
    // The edit is created without a limit; the 8 comes into force with the first text and stays,
    // even if the edit is emptied later.
    if (!DBE_CodigoISPB->Text().empty()) DBE_CodigoISPB->MaxLength = 8;
}

// Finds the table row whose button was clicked and shows its dialog. The dialog is created for
// this one showing and released on return; its changes remain, because it writes to the bank's
// row.
void TF_Banco_Detalhe::B_ChequeClick(TObject* sender) {
    for (const TParteCheque& p : kPartesCheque) {
        if (this->*p.botao != sender) continue;
        std::unique_ptr<TDetalheBancoCheque> dialogo(p.cria(this, DS_Banco));
        dialogo->ShowModal();
        return;
    }
}

// The bank is saved first, so a code just typed has gone through Grava before a list row carries
// it. A bank in browse state is left as it is.
void TF_Banco_Detalhe::ChamaCadastroExtrato(TObject* sender) {
    GravaMestreEContinua(*this);
    TF_Banco_Detalhe_Extrato_Bancario& dialogo = *F_Banco_Detalhe_Extrato_Bancario;
    if (sender == B_AdicionaExtrato) dialogo.NovoRegistro(*Q_Extrato);
    else if (sender == B_ModificaExtrato) dialogo.AlteraRegistro(*Q_Extrato);
    else if (sender == B_ExcluiExtrato) dialogo.ExcluiRegistro(*Q_Extrato);
}

// Offers the products the bank does not have yet and links the one chosen.
void TF_Banco_Detalhe::B_AdicionaProdutoClick(TObject*) {
    GravaMestreEContinua(*this);
    // NOT EXISTS hides products already linked to this bank, so the same one cannot be picked
    // twice. The code is put into the text as an integer from CodigoBanco, not as typed text.
    const std::string sql =
        "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\"\r\n"
        "  FROM VORNA_FIN.PRODUTO_FINANCEIRO P\r\n"
        " WHERE NOT EXISTS (SELECT 1\r\n"
        "                     FROM VORNA_FIN.BANCO_PRODUTO_FINANCEIRO BP\r\n"
        "                    WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO\r\n"
        "                      AND BP.CODIGO_BANCO = " + std::to_string(CodigoBanco()) + ")";
    const Variant produto = PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch, "");
    // Nothing was chosen. Leaving before the Insert avoids an empty row in the list.
    if (produto.IsNull() || produto.IsEmpty()) return;
    Q_ProdutoFinanceiro->Insert();
    // The key is taken from the database sequence, since the insert statement writes whatever the
    // field holds.
    Q_ProdutoFinanceiro->FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro->FieldByName("CODIGO_BANCO")->SetAsInteger(CodigoBanco());
    Q_ProdutoFinanceiro->FieldByName("ID_PRODUTO_FINANCEIRO")->SetAsVariant(produto);
    // Not written to the link table; it is filled so that the grid shows the name without
    // reopening the query.
    Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->SetAsVariant(
        RetornaValorCampo("VORNA_FIN.PRODUTO_FINANCEIRO", "DESCRICAO", "ID_PRODUTO_FINANCEIRO", "", produto));
    // Fires Q_ProdutoFinanceiroAfterPost, which sends the row to the database.
    Q_ProdutoFinanceiro->Post();
}

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterPost(TDataSet*) {
    // ApplyUpdates sends the cached change and CommitUpdates then empties the cache, so the same
    // row is not sent again with the next one.
    Q_ProdutoFinanceiro->ApplyUpdates();
    Q_ProdutoFinanceiro->CommitUpdates();
}

void TF_Banco_Detalhe::B_ExcluiProdutoClick(TObject*) {
    TDataSet* banco = DS_Banco->DataSet();
    // Done before the tests below, so the bank enters edit state even when the list is empty or
    // the user answers no.
    if (banco->State() == dsBrowse) banco->Edit();
    if (!Q_ProdutoFinanceiro->Active() || Q_ProdutoFinanceiro->IsEmpty()) return;
    if (MessageDlg("Deseja excluir o registro ?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    Q_ProdutoFinanceiro->Delete();
    // A deletion does not fire the post event, so the change has to be applied here explicitly.
    Q_ProdutoFinanceiro->ApplyUpdates();
    Q_ProdutoFinanceiro->CommitUpdates();
}

// The sender must be a speed button, because it is cast without a check. Both buttons wired to
// this handler are, and one that is not B_AdicionaTipo means modifying.
void TF_Banco_Detalhe::ChamaCadastroTipoCodBar(TObject* sender) {
    GravaMestreEContinua(*this);
    auto* botao = static_cast<TSpeedButton*>(sender);
    if (!botao->Enabled() || !botao->Visible()) return;
    if (sender == B_AdicionaTipo) F_TipoCodBar->NovoRegistro(*Q_TipoCodBar);
    else F_TipoCodBar->AlteraRegistro(*Q_TipoCodBar);
}

// Deletes the current type in two stages: first, after a question, its field rows, and then the
// type itself through its dialog.
void TF_Banco_Detalhe::B_ExcluiTipoClick(TObject*) {
    if (!B_ExcluiTipo->Enabled() || !B_ExcluiTipo->Visible()) return;
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        Application.MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!", ".:: Advertência ::.",
                               MB_ICONWARNING);
        // Abort raises an exception that shows no message, so the user sees only the warning above
        // and nothing below runs.
        Abort();
    }
    const Variant tipo = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsVariant();
    // The count is passed in the place of a column name, so the lookup returns how many field rows
    // the type has.
    const Variant campos = RetornaValorCampo("VORNA_FIN.CONFIG_BOLETO", "COUNT(1)", "ID_TIPO_CODBAR", "", tipo);
    if (!campos.IsNull() && !campos.IsEmpty() && campos.AsDouble() > 0) {
        if (Application.MessageBox("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?",
                                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            Abort();
        // The field rows refer to the type by its id and are removed before it. This statement
        // runs at once, apart from the list's cached updates.
        auto exclui = std::make_unique<TQuery>();
        exclui->SetDatabaseName("Data_Base");
        exclui->SQL.SetText(" DELETE VORNA_FIN.CONFIG_BOLETO\r\n  WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR");
        exclui->ParamByName("ID_TIPO_CODBAR").SetAsVariant(tipo);
        exclui->ExecSQL();
    }
    F_TipoCodBar->ExcluiRegistro(*Q_TipoCodBar);
    TDataSet* banco = DS_Banco->DataSet();
    // A bank that was only being browsed is put into edit state; one already being edited or
    // inserted stays as it is.
    if (banco->State() == dsBrowse) banco->Edit();
}

// Copies the current type to another bank through a dialog. An empty list ends in a warning and a
// plain return.
void TF_Banco_Detalhe::B_CopiaTipoClick(TObject*) {
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        Application.MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!", ".:: Advertência ::.",
                               MB_ICONWARNING);
        return;
    }
    // Read before the dialog opens, because the list is closed and reopened afterwards and would
    // lose its position.
    const Variant tipo = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsVariant();
    {
        // The dialog gets its source values before it is shown, and the inner block releases it
        // before the list is reopened.
        std::unique_ptr<TF_Copia_Config_Boleto> copia(new TF_Copia_Config_Boleto(this));
        copia->codigoBancoOrigem = CodigoBanco();
        copia->idTipoCodBarOrigem = tipo.AsDouble();
        copia->Label_BancoOrigem->SetCaption(std::to_string(CodigoBanco()) + " - " +
                                             DS_Banco->DataSet()->FieldByName("NOME")->AsString());
        copia->Label_TipoOrigem->SetCaption(Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsString() + " - " +
                                            Q_TipoCodBar->FieldByName("DESCRICAO")->AsString());
        copia->ShowModal();
    }
    // Reopening reads the table again, so types added to this bank in the meantime appear.
    Q_TipoCodBar->Close();
    Q_TipoCodBar->Open();
    Q_TipoCodBar->Locate("ID_TIPO_CODBAR", tipo);   // a type gone since is not looked for further
}

// Ignores the record number and reads the query's current row, so it relies on the grid having
// placed the query on the row being drawn. A selected default type is written in white instead of
// blue; other types keep the grid's colour.
void TF_Banco_Detalhe::DBGrid_TipoCodBarDrawColumnCell(int, const TGridDrawState& state, TCellStyle& style) {
    if (Q_TipoCodBar->FieldByName("CODIGO_BARRA_PADRAO")->AsInteger() == 1) style.FontColor = state.selected ? clWhite : clBlue;
}

}  // namespace vorna
