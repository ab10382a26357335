/*
 * Shows the detail of one title of a return: its data in a header, and its instructions, returned
 * items and commission account in three grids. The flag `titulo_historico` chooses where the title
 * comes from: the approval screen's current row, or the order entry's history title. The
 * constructor builds queries, header and pages in that order. On show, FaltaDoModo checks that the
 * source screen is open, AbreTitulo loads the title, and AbrePedido loads what hangs on its order.
 * The two buttons and the menu read the same source screens again at the moment of the click.
 */
#include "sales/returns/U_AprovacaoTituloPagarDetalhe.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "host/api/HostAprovacao.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

// The constructor does not set this pointer; the destructor clears it when it points at the form
// being destroyed.
TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe = nullptr;

// Given by FaltaDoModo when the order entry is open but its history title number is 0.
const char* const kSemTituloHistorico = "Detalhes da devolução: o pedido não informa o título do histórico.";

namespace {

constexpr const char* kSemTelaAprovacao =
    "Detalhes da devolução: a tela de aprovação de títulos não está aberta, não há título para mostrar.";
constexpr const char* kSemDigitacao = "Detalhes da devolução: a digitação do pedido não está aberta.";

// The title's one order: its relation rows may repeat it.
constexpr const char* kDetalhes =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, R.SEQUENCIAL_PEDIDO,\r\n"
    "       TO_CHAR(T.CODIGO_REPRESENTANTE, '00000000') || ' - ' || RP.RAZAO_SOCIAL REPRESENTANTE,\r\n"
    "       SUBSTR(VORNA_VEN.NOTAS_PEDIDO(R.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "  LEFT JOIN (SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO\r\n"
    "               FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER\r\n"
    "              WHERE SEQUENCIAL_PEDIDO IS NOT NULL) R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  LEFT JOIN VORNA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber";

// The instruction's code must exist in INSTRUCAO_COBRANCA or its row drops out; the remittance and
// the return are outer joins, so an instruction not yet sent or answered still shows, with those
// columns null. The sequence number settles the order of instructions with the same date.
constexpr const char* kInstrucao =
    "SELECT I.DATA, I.CODIGO_INSTRUCAO_COBRANCA, I.USUARIO, I.COMPLEMENTO, I.SEQUENCIAL_INSTRUCAO_RECEBER,\r\n"
    "       I.SEQUENCIAL_TITULO_RECEBER, I.OBSERVACAO, I.USUARIO_CRIACAO USERNAME, C.DESCRICAO,\r\n"
    "       RM.NUMERO_REMESSA, RM.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO,\r\n"
    "       SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR\r\n"
    "  FROM VORNA_FIN.INSTRUCAO_TITULO I\r\n"
    "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\r\n"
    "  LEFT JOIN VORNA_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\r\n"
    "  LEFT JOIN VORNA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\r\n"
    " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    " ORDER BY I.DATA, I.SEQUENCIAL_INSTRUCAO_RECEBER";

// Each returned item once; its commission discount is the order's debit rows (kind "D" or no
// kind) summed, never multiplied by pairing the item with them.
constexpr const char* kComissao =
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO, P.DESCRICAO PRODUTO, I.QUANTIDADE_DEVOLVIDA, I.DESCONTO,\r\n"
    "       SUM(I.DESCONTO) OVER () DESCONTO_TOTAL, M.DESCRICAO MOTIVO,\r\n"
    "       NVL((SELECT SUM(A.VALOR)\r\n"
    "              FROM VORNA_FIN.CONTA_CORRENTE_AGENTE A\r\n"
    "              LEFT JOIN VORNA_FIN.ESPECIE_COMISSAO E ON E.SEQUENCIAL_ESPECIE_COMISSAO = A.SEQUENCIAL_ESPECIE_COMISSAO\r\n"
    "             WHERE A.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\r\n"
    "               AND (E.OPERACAO = 'D' OR E.OPERACAO IS NULL)), 0) VALOR,\r\n"
    "       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso',\r\n"
    "              'R', 'Refaturamento') \"TIPO_DEVOLUÇÃO\"\r\n"
    "  FROM VORNA_VEN.ITEM_PEDIDO I\r\n"
    "  JOIN VORNA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\r\n"
    "  LEFT JOIN VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO\r\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\r\n"
    "   AND I.DESCONTO <> 0\r\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

// Rows of TIPO_LIBERACAO "D" are commission taken back; every other row is commission earned.
constexpr const char* kContaCorrente =
    "SELECT A.*, DECODE(A.TIPO_LIBERACAO, 'D', 'D', 'C') TIPO,\r\n"
    "       SUM(DECODE(A.TIPO_LIBERACAO, 'D', 0, NVL(A.VALOR_BASE, 0))) OVER () VALOR_PEDIDO,\r\n"
    "       SUM(DECODE(A.TIPO_LIBERACAO, 'D', 0, NVL(A.VALOR, 0))) OVER () VALOR_COMISSAO,\r\n"
    "       SUM(DECODE(A.TIPO_LIBERACAO, 'D', NVL(A.VALOR, 0), 0)) OVER () EXTORNO_COMISSAO\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE_AGENTE A\r\n"
    " WHERE A.SEQUENCIAL_PEDIDO = :sequencial_pedido\r\n"
    " ORDER BY A.DATA_CRIACAO, A.ID_CONTA_CORRENTE_AGENTE";

// Thousands grouped and two fixed decimals: 1234.5 shows as 1,234.50 and 0 as 0.00.
constexpr const char* kFormatoValor = "##,###,##0.00";

// A column the dataset lacks, or one that is not numeric, is passed over: FindField gives null for
// the first, and the cast gives null for both. A misspelt name here therefore raises nothing, the
// column just keeps its plain format.
void Formata(TDataSet& d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<TNumericField*>(d.FindField(c))) f->DisplayFormat = kFormatoValor;
}

// One grid column. The pointers are not owned; the tables below fill them with literals.
struct TColunaGrade {
    const char* campo;
    const char* titulo;
};

}  // namespace

// The order of the three calls is fixed: the header and the pages copy the data source pointers
// that CriaDados assigns, so run earlier they would bind to sources that do not exist yet. The two
// buttons come from the base form and get a new caption, hint and click here.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(TComponent* owner) : TF_Consult_Form(owner) {
    SetName("F_AprovacaoTituloPagarDetalhe");
    SetCaption("Detalhes da Devolução");
    CriaDados();
    CriaCabecalho();
    CriaPaginas();
    b_detalhe->SetCaption("&Título Receber");
    b_detalhe->Hint = "Exibe o título a receber";
    b_detalhe->OnClick = [this](TObject* s) { b_detalheClick(s); };
    b_imprime->SetCaption("&Pedido");
    b_imprime->Hint = "Exibe o pedido";
    b_imprime->OnClick = [this](TObject* s) { b_imprimeClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Called directly, so the mode is set before anyone can show the form.
    FormCreate(this);
}

// The show handler captures `this`, so it is dropped before the base classes are taken down. The
// global is cleared only when it is this form, so that destroying a second instance leaves the
// first one reachable.
TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() {
    OnShow = nullptr;
    if (F_AprovacaoTituloPagarDetalhe == this) F_AprovacaoTituloPagarDetalhe = nullptr;
}

void TF_AprovacaoTituloPagarDetalhe::CriaDados() {
    // Builds a query with its data source, both owned by the form. The source comes back through
    // the reference, the query as the result. Nothing is opened here, as the parameters have no
    // value until FormShow.
    auto query = [this](const char* nome, const char* fonte, const char* sql, TDataSource*& ds) {
        auto* q = CreateComponent<TQuery>(this, nome);
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(sql);
        ds = CreateComponent<TDataSource>(this, fonte);
        ds->SetDataSet(q);
        return q;
    };
    Q_Detalhes = query("Q_Detalhes", "DS_Detalhes", kDetalhes, DS_Detalhes);
    Q_Instrucao = query("Q_Instrucao", "DS_Instrucao", kInstrucao, DS_Instrucao);
    Q_Comissao = query("Q_Comissao", "DS_Comissao", kComissao, DS_Comissao);
    Q_ContaCorrente = query("Q_ContaCorrente", "DS_ContaCorrente", kContaCorrente, DS_ContaCorrente);
    // The formats hang on AfterOpen because the queries are closed and reopened on each show, and
    // the columns' fields are there to be formatted only once a query is open.
    Q_Comissao->AfterOpen = [this](TDataSet* d) { Q_ComissaoAfterOpen(d); };
    Q_ContaCorrente->AfterOpen = [this](TDataSet* d) { Q_ContaCorrenteAfterOpen(d); };
}

void TF_AprovacaoTituloPagarDetalhe::CriaCabecalho() {
    Panel_Cabecalho = CriaControle<TPanel>(this, "Panel_Cabecalho", this);
    Panel_Cabecalho->Align = TAlign::alTop;
    // One caption with its value in the header. `label` and `valor` are the addresses of the
    // form's members, which the loop fills with the controls it creates.
    struct TTexto {
        const char* rotulo;
        const char* caption;
        const char* texto;
        TDataSource* fonte;
        const char* campo;
        TLabel** label;
        TDBText** valor;
    };
    // The last three texts read the commission account, whose totals are window sums repeated on
    // each row, so they stay the same whichever row the grid is on. With rows of 10 and 5 earned
    // and a "D" row of 3, each row carries VALOR_COMISSAO 15 and EXTORNO_COMISSAO 3. An order
    // without entries gives no row and so no totals.
    for (const TTexto& t :
         {TTexto{"Label_Pedido", "Pedido", "DBText_Pedido", DS_Detalhes, "SEQUENCIAL_PEDIDO", &Label_Pedido, &DBText_Pedido},
          {"Label_NotaFiscal", "Nota Fiscal", "DBText_NotaFiscal", DS_Detalhes, "NOTA_SAIDA", &Label_NotaFiscal,
           &DBText_NotaFiscal},
          {"Label_Titulo", "Título", "DBText_Titulo", DS_Detalhes, "NUMERO_TITULO", &Label_Titulo, &DBText_Titulo},
          {"Label_Agente", "Agente", "DBText_Agente", DS_Detalhes, "REPRESENTANTE", &Label_Agente, &DBText_Agente},
          {"Label_ValorBase", "Total Valor Base", "DBText_ValorBase", DS_ContaCorrente, "VALOR_PEDIDO", &Label_ValorBase,
           &DBText_ValorBase},
          {"Label_Comissao", "Comissão", "DBText_Comissao", DS_ContaCorrente, "VALOR_COMISSAO", &Label_Comissao,
           &DBText_Comissao},
          {"Label_Extorno", "Extorno Comissão", "DBText_Extorno", DS_ContaCorrente, "EXTORNO_COMISSAO", &Label_Extorno,
           &DBText_Extorno}}) {
        *t.label = CriaControle<TLabel>(this, t.rotulo, Panel_Cabecalho, t.caption);
        *t.valor = CriaControle<TDBText>(this, t.texto, Panel_Cabecalho);
        (*t.valor)->Font.Style = fsBold;
        (*t.valor)->SetDataSource(t.fonte);
        (*t.valor)->SetDataField(t.campo);
    }
}

void TF_AprovacaoTituloPagarDetalhe::CriaPaginas() {
    PageControl1 = CriaControle<TPageControl>(this, "PageControl1", this);
    PageControl1->Align = TAlign::alClient;
    // Makes a tab with one grid filling it. The grid is returned through `g`, since the menu is
    // attached to it later, and the tab as the result.
    auto pagina = [this](const char* nome, const char* caption, const char* grade, TDataSource* fonte,
                         std::initializer_list<TColunaGrade> colunas, TDBGrid*& g) {
        auto* t = CriaControle<TTabSheet>(this, nome, PageControl1, caption);
        t->SetPageControl(PageControl1);
        g = CriaControle<TDBGrid>(this, grade, t);
        g->Align = TAlign::alClient;
        g->SetReadOnly(true);
        // Only two bits change: editing goes off and whole-row selection comes on, while the
        // grid's other default options are kept.
        g->DBOptions = (g->DBOptions & ~dgEditing) | dgRowSelect;
        g->SetDataSource(fonte);
        for (const TColunaGrade& c : colunas) g->AddColumn(c.campo, c.titulo);
        return t;
    };
    TabSheet_Instrucoes = pagina("TabSheet_Instrucoes", "Instruções", "DBGrid_Instrucoes", DS_Instrucao,
                                 {{"DATA", "Data"},
                                  {"USERNAME", "Usuário"},
                                  {"DESCRICAO", "Descrição"},
                                  {"COMPLEMENTO", "Complemento"},
                                  {"OBSERVACAO_MOSTRAR", "Observação"}},
                                 DBGrid_Instrucoes);
    // The last field name must match the quoted alias in kComissao letter by letter, accents
    // included.
    TabSheet_Itens = pagina("TabSheet_Itens", "Itens Devolvidos", "DBGrid_Itens", DS_Comissao,
                            {{"PRODUTO", "Produto"},
                             {"QUANTIDADE_DEVOLVIDA", "Qtde Devolvida"},
                             {"DESCONTO", "Desconto"},
                             {"MOTIVO", "Motivo"},
                             {"TIPO_DEVOLUÇÃO", "Tipo"}},
                            DBGrid_Itens);
    TabSheet_ContaCorrente = pagina("TabSheet_ContaCorrente", "Conta Corrente", "DBGrid_ContaCorrente", DS_ContaCorrente,
                                    {{"TIPO", "Tipo"},
                                     {"DATA_CRIACAO", "Data Criação"},
                                     {"USUARIO", "Usuário"},
                                     {"DATA", "Liberação"},
                                     {"DOCUMENTO", "Documento"},
                                     {"VALOR", "Comissão"},
                                     {"VALOR_BASE", "Valor Base"},
                                     {"ALIQUOTA_COMISSAO", "Alíquota"}},
                                    DBGrid_ContaCorrente);

    // The menu gives both actions a short cut. The title item goes straight to the button's
    // handler; the order item goes through Pedido1Click, because the button can be disabled.
    PopupMenu2 = CreateComponent<TPopupMenu>(this, "PopupMenu2");
    TituloReceber1 = CriaItemMenu(this, PopupMenu2, "TituloReceber1", "Título Receber", "Ctrl+T",
                                  [this](TObject* s) { b_detalheClick(s); });
    Pedido1 = CriaItemMenu(this, PopupMenu2, "Pedido1", "Pedido", "Ctrl+P", [this](TObject* s) { Pedido1Click(s); });
    DBGrid_Instrucoes->PopupMenu = PopupMenu2;
    DBGrid_Itens->PopupMenu = PopupMenu2;
}

// The approval mode is the default. A caller that wants the history title must set the flag after
// construction and before the form is shown, since FormShow reads it.
void TF_AprovacaoTituloPagarDetalhe::FormCreate(TObject*) { titulo_historico = false; }

// ---- the mode's inputs

std::string TF_AprovacaoTituloPagarDetalhe::FaltaDoModo() const {
    // Approval mode: the screen must exist, with its queries made and the title query open. The
    // pointer tests come first, so Active() is not called on a null query.
    if (!titulo_historico) {
        const TF_AprovacaoTituloPagar* tela = F_AprovacaoTituloPagar;
        const bool aberta = tela && tela->Q_Empresa && tela->Q_TituloReceber && tela->Q_TituloReceber->Active();
        return aberta ? "" : kSemTelaAprovacao;
    }
    // History mode: the entry must be open with its table active before its title number is looked
    // at; a number of 0 means there is no history title.
    const TF_DevolucaoDigitacaoPedido* digitacao = F_DevolucaoDigitacaoPedido;
    if (!digitacao || !digitacao->MainTable || !digitacao->MainTable->Active()) return kSemDigitacao;
    return digitacao->sequencial_titulo_historico != 0 ? "" : kSemTituloHistorico;
}

// Follows the source screens' pointers without testing them, so call it only after FaltaDoModo has
// found nothing missing.
Variant TF_AprovacaoTituloPagarDetalhe::TituloDoModo() const {
    if (titulo_historico) return F_DevolucaoDigitacaoPedido->sequencial_titulo_historico;
    return F_AprovacaoTituloPagar->Q_TituloReceber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant();
}

// The guard for a click: it returns only when no input is missing, and otherwise leaves the
// handler through Abort. FormShow does not use it, as it has to end the modal form rather than
// just stop.
void TF_AprovacaoTituloPagarDetalhe::RecusaSemEntradas() const {
    const std::string falta = FaltaDoModo();
    if (falta.empty()) return;
    MessageDlg(falta, mtError, {mbOK});
    Abort();
}

// ---- showing

void TF_AprovacaoTituloPagarDetalhe::AbreTitulo(const Variant& titulo) {
    // Q_Detalhes goes first because the instructions are opened with the title number read from
    // its row.
    Reabre(*Q_Detalhes, "sequencial_titulo_receber", titulo);
    Reabre(*Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", Q_Detalhes->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant());
}

// Both queries depend on the order alone. A title without an order passes null, which equals
// nothing in SQL, so both grids come up empty.
void TF_AprovacaoTituloPagarDetalhe::AbrePedido(const Variant& pedido) {
    Reabre(*Q_Comissao, "sequencial_pedido", pedido);
    Reabre(*Q_ContaCorrente, "sequencial_pedido", pedido);
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(TObject*) {
    // Without its inputs the detail shows nothing: the box, and it closes at once.
    const std::string falta = FaltaDoModo();
    if (!falta.empty()) {
        MessageDlg(falta, mtError, {mbOK});
        ModalResult = mrCancel;
        return;
    }
    // AbreTitulo has to come before AbrePedido: in approval mode the order number is read from the
    // Q_Detalhes row it loads. In history mode the order is the one open in the entry, whichever
    // order the title itself is related to.
    AbreTitulo(TituloDoModo());
    AbrePedido(titulo_historico ? F_DevolucaoDigitacaoPedido->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsVariant()
                                : Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
    // Each show starts on the instructions, whatever page was left open.
    PageControl1->SetActivePage(TabSheet_Instrucoes);
    // In history mode the order is already open in the entry, so showing it again is switched off.
    b_imprime->SetEnabled(!titulo_historico);
}

// ---- actions

void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(TObject*) {
    // Tested again because the source screen may have changed since the form was shown, and
    // TituloDoModo follows its pointers unchecked.
    RecusaSemEntradas();
    if (titulo_historico) ConsultaTituloReceber(this, RetornaEmpresaAtual(), TituloDoModo());
    else AbreTituloReceberConsulta(*F_AprovacaoTituloPagar);
}

// A menu item or its short cut does not pass through the button, so its enabled state is tested
// here by hand.
void TF_AprovacaoTituloPagarDetalhe::Pedido1Click(TObject* sender) {
    if (b_imprime->Enabled()) b_imprimeClick(sender);
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(TObject*) {
    // Second guard beside the disabled button, for a direct call of the handler.
    if (titulo_historico) return;
    // The order is shown on an assistant of its own; both go, the entry first, whatever happens.
    auto assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(this);
    // Locals are destroyed in reverse order of declaration, so this line must stay below the
    // assistant's to have the entry go first.
    auto digitacao = std::make_unique<TF_DevolucaoDigitacaoPedido>(this);
    TQuery& pedido = *assistente->Q_Pedido;
    // Closed before the parameter changes, then opened on the order of the title shown. The entry
    // receives this query by reference further down.
    pedido.Close();
    pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsVariant(Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
    pedido.Open();
    // Every control but the exit stays off: the entry's own show switches some editors and pick
    // buttons on again, so the lock follows it; new and save go from the menu too.
    auto trava = [d = digitacao.get()] {
        // Everything off first, then the exit back on; the other way round the exit would be
        // disabled too.
        HabilitaControles(d, false);
        d->B_Sair->SetEnabled(true);
        // Their short cuts would click the disabled buttons.
        d->Novo1->Enabled = false;
        d->Grava1->Enabled = false;
    };
    // Locks the entry before it is shown; the handler below locks it again after the show.
    trava();
    // The entry's own handler is moved into the new one and runs first; it may be empty, hence the
    // test. `trava` is copied in with its raw pointer to the entry, which stays valid because the
    // entry itself holds this handler.
    digitacao->OnShow = [mostra = std::move(digitacao->OnShow), trava](TObject* s) {
        if (mostra) mostra(s);
        trava();
    };
    // Both forms are destroyed when this method returns, so the work on the entry has to be
    // finished within this call.
    digitacao->AlteraRegistro(pedido);
}

void TF_AprovacaoTituloPagarDetalhe::Q_ComissaoAfterOpen(TDataSet* d) {
    Formata(*d, {"QUANTIDADE_DEVOLVIDA", "DESCONTO", "VALOR"});
}

// The three totals are formatted along with the grid's columns because the header texts show them
// from this same query.
void TF_AprovacaoTituloPagarDetalhe::Q_ContaCorrenteAfterOpen(TDataSet* d) {
    Formata(*d, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
}

}  // namespace vorna
