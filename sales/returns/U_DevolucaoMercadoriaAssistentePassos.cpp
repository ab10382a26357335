// The assistant's steps: the reason and the rebate order it reads, the update of the returned order
// (the return recorded and its items updated as one unit of work), and the forms the other steps
// open on the return: instruction, settlement, re-billing order, shipped boxes, receivable title.
// Each form a step opens is the assistant's, named by its global while the step runs and freed
// when the step ends, also after an exception; the page's buttons are set then too.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DB.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoExportacaoProdutosManual.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"
#include "sales/returns/U_MotivoDevolucao.h"

namespace vorna {

namespace {

// A form a step opens: owned by the assistant and named by its global while the step runs; freed
// when the step ends, also after an exception, and the global given its value of before back.
template <class T>
class TFormPasso {
public:
    // The members are initialised in the order they are declared, so the global's old value is
    // saved before the form's constructor runs and could change it. If that constructor throws,
    // this class has not yet touched the global.
    TFormPasso(TComponent* dono, T*& global) : global_(global), anterior_(global), form_(std::make_unique<T>(dono)) {
        global_ = form_.get();
    }
    ~TFormPasso() {
        // The form goes first, while the global still names it, and the old value is put back
        // last. Whatever the form's destructor does to the global is thereby overwritten.
        form_.reset();
        global_ = anterior_;
    }
    TFormPasso(const TFormPasso&) = delete;
    TFormPasso& operator=(const TFormPasso&) = delete;
    T* operator->() const { return form_.get(); }
    T& operator*() const { return *form_; }

private:
    // A reference to the global pointer itself, so assigning to it changes what the rest of the
    // program sees.
    T*& global_;
    T* const anterior_;
    std::unique_ptr<T> form_;
};

// A global a step's form changes as it is made or freed, given its value of before back when the
// step ends.
template <class T>
class TGlobalAnterior {
public:
    // Owns nothing. It has to be declared before the form whose life it surrounds, as locals are
    // destroyed in reverse order and the value must be put back after that form is gone.
    explicit TGlobalAnterior(T*& global) : global_(global), anterior_(global) {}
    ~TGlobalAnterior() { global_ = anterior_; }
    TGlobalAnterior(const TGlobalAnterior&) = delete;
    TGlobalAnterior& operator=(const TGlobalAnterior&) = delete;

private:
    T*& global_;
    T* const anterior_;
};

// What a step leaves on its page once it ends, whichever way.
class TAoFim {
public:
    // The steps declare this before their form, so the action runs after the form has been freed,
    // on a normal end, an early return or an exception alike.
    explicit TAoFim(std::function<void()> fim) : fim_(std::move(fim)) {}
    // Runs inside a destructor, so the action must not throw: an exception leaving it would end
    // the program.
    ~TAoFim() { fim_(); }
    TAoFim(const TAoFim&) = delete;
    TAoFim& operator=(const TAoFim&) = delete;

private:
    // What the action captures by reference has to be declared before this object, to be still
    // alive when it runs.
    std::function<void()> fim_;
};

// Run once for each returned item, under the return key that INCLUI_DEVOLUCAO gave out. The
// parameter names must match those AtualizaPedido binds.
constexpr const char* kAtualizaPedido =
    "BEGIN /* PRG #5123 */\r\n"
    "  VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(:id_devolucao_pedido, :SEQUENCIAL_PEDIDO, :CODIGO_MOTIVO_DEVOLUCAO,\r\n"
    "    :SEQUENCIAL_PRODUTO, :TIPO_DEVOLUCAO, :DESCONTO, :QUANTIDADE_DEVOLVIDA, :sequencial_pedido_abatimento);\r\n"
    "END;";

// A distribution order without an invoice or without a linked receivable title gives no row, and
// the callers then use the returned order's own data. The sort matters because only the first row
// is read: it is the one with the lowest invoice key.
constexpr const char* kPedidoAgrupado =
    "SELECT /* PRG #5123 */ D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL\r\n"
    "  FROM VORNA_VEN.DISTRIBUICAO_PEDIDO D, VORNA_VEN.ITEM_DISTRIBUICAO_PEDIDO IP, VORNA_MAT.NOTA_SAIDA N\r\n"
    " WHERE IP.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\r\n"
    "   AND IP.SEQUENCIAL_PEDIDO = :sequencial_pedido\r\n"
    "   AND N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\r\n"
    "   AND EXISTS (SELECT 1 FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T\r\n"
    "                WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\r\n"
    "                  AND R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)\r\n"
    " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";

// The inner join gives no row for an order without a category, which OperacaoCategoriaDevolvida
// turns into an empty text.
constexpr const char* kVerificaCategoria =
    "SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO, C.DESCRICAO DESCRICAO_CATEGORIA, C.OPERACAO_CATEGORIA\r\n"
    "  FROM VORNA_VEN.PEDIDO P, VORNA_VEN.CATEGORIA_PEDIDO C\r\n"
    " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
    "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The orders of the return's client through the returned order's agent that have an open title.
#define VORNA_PEDIDOS_ABATIMENTO                                                                            \
    "SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\",\r\n"             \
    "       P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\"\r\n"                            \
    "  FROM VORNA_VEN.PEDIDO P\r\n"                                                                         \
    " WHERE P.CODIGO_CLIENTE = :codigo_cliente\r\n"                                                         \
    "   AND P.CODIGO_REPRESENTANTE = :codigo_representante\r\n"                                             \
    "   AND EXISTS (SELECT 1 FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T\r\n" \
    "                WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\r\n"                   \
    "                  AND R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\r\n"                                   \
    "                  AND T.DATA_BAIXA IS NULL)"

// The search and the check are built from the same text, so an order the search offers is judged
// by the same conditions when it is checked.
constexpr const char* kPesquisaAbatimento = VORNA_PEDIDOS_ABATIMENTO;
// Adds one more condition to the shared text, which works only while that text ends inside its
// WHERE clause.
constexpr const char* kValidaPedido = VORNA_PEDIDOS_ABATIMENTO "\r\n   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido";

#undef VORNA_PEDIDOS_ABATIMENTO

constexpr const char* kPesquisaMotivo =
    "SELECT /* PRG #5123 */ CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código\", DESCRICAO \"Descrição\"\r\n"
    "  FROM VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA";

constexpr const char* kRepresentante =
    "SELECT /* PRG #5123 */ CODIGO_REPRESENTANTE FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Ties a payable title to the return; the link's own key comes from the sequence.
constexpr const char* kVinculoTituloPagar =
    "INSERT /*PRG #5123*/ INTO VORNA_VEN.DEVOLUCAO_PEDIDO_PAGAR\r\n"
    "  (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR)\r\n"
    "VALUES (VORNA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR.NEXTVAL, :id_devolucao_pedido, :sequencial_titulo_pagar)";

// A count always gives one row, so a title that isn't in the table reads as 0 and not as a missing
// value.
constexpr const char* kTituloPagarGravado =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// Makes the query with its text but doesn't open it. The component passed as owner frees it.
TQuery* Consulta(TComponent* dono, const char* nome, const char* sql) {
    auto* q = CreateComponent<TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// A key as the user reads it: plain decimal text.
std::string Texto(double valor) { return FloatToStr(valor); }

// Used on forms a step has filled in beforehand, so that the user can't change the preset
// criteria.
void Desabilita(std::initializer_list<TControl*> controles) {
    for (TControl* c : controles) c->SetEnabled(false);
}

}  // namespace

// Called by the constructor, so the procedure and the queries exist before a page can use them.
// The parameters are made by hand, and AtualizaPedido finds them by these names.
void TF_DevolucaoMercadoriaAssistente::CriaDevolucao() {
    StoredProc1 = CreateComponent<TStoredProc>(this, "StoredProc1");
    StoredProc1->SetDatabaseName("Data_Base");
    StoredProc1->StoredProcName = "VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO";
    TParams& p = StoredProc1->Params();
    p.CreateParam(ftFloat, "P_SEQUENCIAL_PEDIDO");
    p.CreateParam(ftFloat, "P_SEQUENCIAL_NOTA_SAIDA");
    p.CreateParam(ftFloat, "P_CODIGO_MOTIVO_DEVOLUCAO");
    p.CreateParam(ftString, "P_TIPO_DEVOLUCAO");
    p.CreateParam(ftFloat, "P_SEQUENCIAL_PEDIDO_ABATIMENTO");
    // The one output: the key of the recorded return, read after the procedure has run.
    p.CreateParam(ftFloat, "P_ID_DEVOLUCAO_PEDIDO", TParamType::ptOutput);
    Q_PedidoAgrupado = Consulta(this, "Q_PedidoAgrupado", kPedidoAgrupado);
    Q_Verifica_Categoria = Consulta(this, "Q_Verifica_Categoria", kVerificaCategoria);
    Q_ValidaPedido = Consulta(this, "Q_ValidaPedido", kValidaPedido);
}

// ---- the reason (page 6) and the rebate order (page 10)

void TF_DevolucaoMercadoriaAssistente::Edit_MotivoKeyDown(TObject*, unsigned short& key, TShiftState) {
    // F3 opens the search, and clearing the key keeps it from being handled any further.
    if (key == VK_F3) {
        key = 0;
        b_motivo->Click();
    } else if (key == VK_RETURN) {
        // Enter checks the code just as leaving the field does, so the advance button can open
        // while the focus is still here.
        Edit_MotivoExit(Edit_Motivo);
    }
}

void TF_DevolucaoMercadoriaAssistente::Edit_MotivoExit(TObject*) {
    const double codigo = static_cast<double>(Edit_Motivo->Value());
    if (codigo != 0) {
        // Shows the description that belongs to the code, so the user can see which reason was
        // entered.
        Lb_Motivo->SetCaption(VarToStr(RetornaValorCampo("VORNA_VEN.MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO",
                                                         "CODIGO_MOTIVO_DEVOLUCAO_VENDA", "", Variant(codigo))));
        B_Avancar[6]->SetEnabled(true);
        return;
    }
    // No return goes on without its reason.
    B_Avancar[6]->SetEnabled(false);
    MessageDlg("É necessário informar o motivo da Devolução! ", mtInformation, {mbOK});
    if (Edit_Motivo->CanFocus()) Edit_Motivo->SetFocus();
}

void TF_DevolucaoMercadoriaAssistente::b_motivoClick(TObject*) {
    if (Edit_Motivo->CanFocus()) Edit_Motivo->SetFocus();
    const Variant codigo = PesquisaGlobal2().Open(kPesquisaMotivo, 1, 2, 1, pgWordSearch);
    // Closing the search without a choice leaves the code and the advance button as they were.
    if (Vazio(codigo)) return;
    Edit_Motivo->SetValue(Numero(codigo));
    // Called by hand, so a code chosen in the search gets its description and opens the advance
    // button in the same way as a typed one.
    Edit_MotivoExit(Edit_Motivo);
}

void TF_DevolucaoMercadoriaAssistente::b_cadastro_motivoClick(TObject*) {
    TFormPasso<TF_MotivoDevolucao> form(this, F_MotivoDevolucao);
    form->ShowModal();
}

// Looks up the agent of the returned order. Both the rebate search and its check call it, which
// keeps the two on the same agent.
double TF_DevolucaoMercadoriaAssistente::RepresentanteDevolvido() {
    return Numero(PrimeiroValor(kRepresentante, {{"SEQUENCIAL_PEDIDO", Devolucao().sequencial_pedido}}));
}

void TF_DevolucaoMercadoriaAssistente::Edit_PedidoAbatimentoKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key != VK_F3) return;
    key = 0;
    b_pedido_abatimento->Click();
}

void TF_DevolucaoMercadoriaAssistente::b_pedido_abatimentoClick(TObject*) {
    if (Edit_PedidoAbatimento->CanFocus()) Edit_PedidoAbatimento->SetFocus();
    const Variant escolhido =
        PesquisaGlobal2().Open(kPesquisaAbatimento, 1, 1, 1, pgWordSearch,
                                {{"codigo_cliente", Devolucao().codigo_cliente},
                                 {"codigo_representante", RepresentanteDevolvido()}});
    // Without a choice the earlier order and the button state stay.
    if (Vazio(escolhido)) return;
    Edit_PedidoAbatimento->SetValue(Numero(escolhido));
    Edit_PedidoAbatimentoExit(Edit_PedidoAbatimento);
}

void TF_DevolucaoMercadoriaAssistente::Edit_PedidoAbatimentoExit(TObject*) {
    const double escolhido = static_cast<double>(Edit_PedidoAbatimento->Value());
    // An empty or zero field is passed over without a message. The advance button was disabled on
    // entry to page 10, so the user still can't go on without an order.
    if (escolhido <= 0) return;
    TQuery& q = *Q_ValidaPedido;
    q.Close();
    q.ParamByName("codigo_cliente").SetAsFloat(Devolucao().codigo_cliente);
    q.ParamByName("codigo_representante").SetAsFloat(RepresentanteDevolvido());
    q.ParamByName("sequencial_pedido").SetAsFloat(escolhido);
    q.Open();
    // One row is enough: the order belongs to the same client and agent and has an open title.
    const bool valido = !q.IsEmpty();
    q.Close();
    // A refused order doesn't replace the key accepted before, but the advance button is shut, so
    // the assistant can't go on with the refused one showing.
    if (valido) sequencial_pedido_abatimento = escolhido;
    B_Avancar[10]->SetEnabled(valido);
}

// ---- the update step (page 0)

std::string TF_DevolucaoMercadoriaAssistente::LetraDevolucao() const {
    const ContextoDevolucao& c = Devolucao();
    // Tested before the type, so a type 1 return with quebra_peso gets "Q" and not "R".
    if (c.quebra_peso) return "Q";
    switch (c.tipo_operacao) {
        case 1: return "R";
        case 3:
        case 4: return "B";
        case 8: return "O";
        // Covers the types not listed above, such as 0, 6 and 7.
        default: return "D";
    }
}

// Reads one column of the first row of the distribution order of the returned (grouped) order.
static Variant Agrupado(TQuery& q, double pedido, const char* coluna) {
    // The query is shared by NotaDevolucao and PedidoTitulos, so it is closed before the parameter
    // changes. The value is taken into a variant before the second close, and an order without a
    // row gives null.
    q.Close();
    q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
    q.Open();
    const Variant v = q.IsEmpty() ? Variant::Null() : q.FieldByName(coluna)->AsVariant();
    q.Close();
    return v;
}

double TF_DevolucaoMercadoriaAssistente::NotaDevolucao() {
    const ContextoDevolucao& c = Devolucao();
    // An order that isn't grouped skips the query. For a grouped order 100 whose distribution
    // order has invoices 51 and 52, the result is 51; if the query finds nothing, the return's own
    // invoice is used.
    if (c.pedido_agrupado != 1) return c.sequencial_nota_saida;
    const Variant nota = Agrupado(*Q_PedidoAgrupado, c.sequencial_pedido, "SEQUENCIAL_NOTA_SAIDA");
    return Vazio(nota) ? c.sequencial_nota_saida : Numero(nota);
}

double TF_DevolucaoMercadoriaAssistente::PedidoTitulos() {
    const ContextoDevolucao& c = Devolucao();
    // Relies on the letter that AtualizaPedido stored. For "O" the titles are those of the rebate
    // order the user chose, and the grouping of the returned order plays no part.
    if (tipo_devolucao == "O") return sequencial_pedido_abatimento;
    if (c.pedido_agrupado != 1) return c.sequencial_pedido;
    const Variant pedidoTitulos = Agrupado(*Q_PedidoAgrupado, c.sequencial_pedido, "SEQUENCIAL_PEDIDO");
    return Vazio(pedidoTitulos) ? c.sequencial_pedido : Numero(pedidoTitulos);
}

void TF_DevolucaoMercadoriaAssistente::AtualizaPedido() {
    ContextoDevolucao& c = Devolucao();
    // Set before the unit of work begins, as the procedure and every item below receive the same
    // letter; PedidoTitulos reads it later.
    tipo_devolucao = LetraDevolucao();
    const double motivo = static_cast<double>(Edit_Motivo->Value());
    // No rebate order is sent as null, since 0 would reach the database as if it were a key.
    const Variant abatimento = sequencial_pedido_abatimento != 0 ? Variant(sequencial_pedido_abatimento) : Variant::Null();
    // The return and its items stand or fall together: a failure leaves no return recorded, so
    // the user can run the update again.
    TWorkUnit unidade(DatabaseByName("Data_Base"), "ATUALIZA_PEDIDO_DEVOLVIDO");
    TStoredProc& p = *StoredProc1;
    p.ParamByName("P_SEQUENCIAL_PEDIDO").SetAsFloat(c.sequencial_pedido);
    p.ParamByName("P_SEQUENCIAL_NOTA_SAIDA").SetAsFloat(NotaDevolucao());
    p.ParamByName("P_CODIGO_MOTIVO_DEVOLUCAO").SetAsFloat(motivo);
    p.ParamByName("P_TIPO_DEVOLUCAO").SetAsString(tipo_devolucao);
    p.ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO").SetAsVariant(abatimento);
    // The procedure object is reused, so the key of an earlier run is cleared before the next one.
    p.ParamByName("P_ID_DEVOLUCAO_PEDIDO").Clear();
    p.ExecProc();
    // Has to be read before the items are processed, because each of them is updated under this
    // key.
    const double id = p.ParamByName("P_ID_DEVOLUCAO_PEDIDO").AsFloat();
    // Without an open item list the return is recorded with no item updates.
    if (TClientDataSet* itens = c.itens_devolucao; itens && itens->Active())
        for (itens->First(); !itens->Eof(); itens->Next())
            ExecutaSQL(kAtualizaPedido, {{"id_devolucao_pedido", id},
                                         {"SEQUENCIAL_PEDIDO", c.sequencial_pedido},
                                         {"CODIGO_MOTIVO_DEVOLUCAO", motivo},
                                         {"SEQUENCIAL_PRODUTO", itens->FieldByName("SEQUENCIAL_PRODUTO")->AsVariant()},
                                         {"TIPO_DEVOLUCAO", Variant(tipo_devolucao)},
                                         {"DESCONTO", itens->FieldByName("DESCONTO")->AsVariant()},
                                         {"QUANTIDADE_DEVOLVIDA", itens->FieldByName("QUANTIDADE")->AsVariant()},
                                         {"sequencial_pedido_abatimento", abatimento}});
    // Reached only when every item has gone through; an exception before it leaves the unit of
    // work without its completion.
    unidade.Complete();
    // Handed to the context after the completion, so a failed update doesn't leave the key of a
    // return that wasn't kept. The payable step needs this key for its link.
    c.id_devolucao_pedido = id;
}

void TF_DevolucaoMercadoriaAssistente::B_AtualizaPedidoClick(TObject*) {
    // Reads atualiza_item when the handler ends: after a success the update button is disabled,
    // and after a failure it is enabled for another try.
    TAoFim fim([this] { B_AtualizaPedido->SetEnabled(!atualiza_item); });
    if (MessageDlg("Confirma atualização do pedido? ", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    try {
        AtualizaPedido();
    } catch (...) {
        // Puts the page back to its state before the update, then passes the exception on; the
        // user can try again or go back.
        atualiza_item = false;
        B_Avancar[0]->SetEnabled(false);
        B_Voltar[0]->SetEnabled(true);
        throw;   // to the library's error handler
    }
    MessageDlg("Processamento Concluído!", mtInformation, {mbOK});
    atualiza_item = true;
    // Once the return is recorded, the way back to the reason is shut and the way on is open.
    B_Voltar[0]->SetEnabled(false);
    B_Avancar[0]->SetEnabled(true);
}

std::string TF_DevolucaoMercadoriaAssistente::OperacaoCategoriaDevolvida() {
    TQuery& q = *Q_Verifica_Categoria;
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Devolucao().sequencial_pedido);
    q.Open();
    // An order without a category gives an empty text, which doesn't equal the "B" that ends a
    // type 4 return early.
    const std::string operacao = q.IsEmpty() ? "" : q.FieldByName("OPERACAO_CATEGORIA")->AsString();
    q.Close();
    return operacao;
}

// ---- the instruction steps (pages 1, 5, 9 and page 2's full return)

Variant TF_DevolucaoMercadoriaAssistente::CodigoInstrucao(bool integral) const {
    const ContextoDevolucao& c = Devolucao();
    const int tipo = c.tipo_operacao;
    // Only 0 counts as partial; any other value selects the full-return column.
    const bool parcial = c.parcial_integral == 0;
    const char* coluna = nullptr;
    // A full-return step has a code for types 0 and 1 alone. For the others the column stays null
    // and nothing is proposed.
    if (integral) {
        if (tipo == 0 || tipo == 1) coluna = parcial ? "codigo_instrucao_parcial" : "codigo_instrucao_integral";
    } else if ((tipo == 0 && c.quebra_peso) || tipo == 6) {
        // This case comes before the general one for type 0. A type 0 return with quebra_peso
        // takes this column even when parcial_integral is 0, where it would otherwise take
        // codigo_instrucao_parcial.
        coluna = "CLASSIFICACAO_SEM_ENVIO";
    } else if (tipo == 0 || tipo == 1) {
        coluna = parcial ? "codigo_instrucao_parcial" : "codigo_instrucao_integral";
    } else if (tipo == 3 || tipo == 4) {
        coluna = "CODIGO_BONIFICACAO";
    } else if (tipo == 8) {
        coluna = "devolucao_outra_venda_s_envio";
    }
    TClientDataSet* parametros = c.parametros_financeiro;
    // A type without a column, or parameters that are missing, closed or empty, give null, and the
    // instruction form then opens without a proposed code.
    if (!coluna || !parametros || !parametros->Active() || parametros->IsEmpty()) return Variant::Null();
    return parametros->FieldByName(coluna)->AsVariant();
}

void TF_DevolucaoMercadoriaAssistente::Instrucao(bool integral) {
    const ContextoDevolucao& c = Devolucao();
    // Using the instruction rules out the payable title, the other choice on page 9.
    if (!integral) B_TituloPagar->SetEnabled(false);
    // Also runs when the instruction form fails or is closed without doing anything, so the user
    // is not held on the page. Pages 1 and 9 lose their way back, while page 5 keeps its back
    // button as it was.
    TAoFim fim([this, integral] {
        if (integral) {
            B_Voltar[2]->SetEnabled(false);
            B_Avancar[2]->SetEnabled(true);
            return;
        }
        for (int p : {9, 1}) {
            B_Voltar[p]->SetEnabled(false);
            B_Avancar[p]->SetEnabled(true);
        }
        B_Avancar[5]->SetEnabled(true);
    });
    TFormPasso<TF_Instrucao_Titulo> form(this, F_Instrucao_Titulo);
    form->devolucao = true;
    TQuery& q = *form->Q_Titulo;
    q.Close();
    // The host supplies the query text, which must have a SEQUENCIAL_PEDIDO parameter for the next
    // statement.
    q.SQL.SetText(c.sql_titulos_pedido);
    // The full-return step on page 2 lists the titles of the returned order itself. The other
    // pages ask PedidoTitulos: for a type 8 return of order 500 with rebate order 700, the titles
    // of 700 are listed.
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(integral ? c.sequencial_pedido : PedidoTitulos());
    q.Open();
    // The search controls are locked so the list stays on the titles of this order.
    Desabilita({form->ComboBox_Coluna, form->ComboBox_Operador, form->B_Pesquisa});
    if (!integral) Desabilita({form->CheckBox_Periodo, form->DBLookupComboBox_Empresa, form->B_Todos});
    const Variant codigo = CodigoInstrucao(integral);
    // Fills in the proposed code with its description; without one both are left as the form made
    // them.
    if (!Vazio(codigo)) {
        form->Edit_Instrucao->SetText(Texto(Numero(codigo)));
        form->Label_Instrucao->SetCaption(VarToStr(
            RetornaValorCampo("VORNA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", "", codigo)));
    }
    form->ShowModal();
    form->devolucao = false;
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick(TObject*) { Instrucao(false); }

void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click(TObject*) { Instrucao(true); }

// ---- the settlement step (page 3)

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(TObject*) {
    const ContextoDevolucao& c = Devolucao();
    // Advancing opens however the settlement form was left, and the way back to the instruction is
    // shut.
    TAoFim fim([this] {
        B_Voltar[3]->SetEnabled(false);
        B_Avancar[3]->SetEnabled(true);
    });
    TFormPasso<TF_Recebimento_Titulo> form(this, F_Recebimento_Titulo);
    form->devolucao = true;
    // Types other than 0 and 1 are settled as not full, whatever parcial_integral holds.
    form->devolucao_integral = (c.tipo_operacao == 0 || c.tipo_operacao == 1) && c.parcial_integral == 1;
    // Q_Local is given the text of Q_Empresa and opened before the lookups get their keys.
    form->Q_Local->Close();
    form->Q_Local->SQL.SetText(form->Q_Empresa->SQL.Text());
    form->Q_Local->Open();
    form->DBLookupComboBox1->SetKeyValue(Variant(0));
    form->DBLookupComboBox3->SetKeyValue(Variant(0));
    // The cast drops a fraction of a day: 45000.75 would become 45000, so the field holds a date
    // with no time.
    form->DataBase->SetDate(static_cast<double>(static_cast<long long>(Date())));
    form->ComboBox1->SetItemIndex(2);
    // Called by hand so that the form adapts to the index just set, before the client's code and
    // name are filled in below.
    form->ComboBox1Change(form->ComboBox1);
    form->Edit2->SetText(Texto(c.codigo_cliente));
    form->Label2->SetCaption(
        VarToStr(RetornaValorCampo("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", Variant(c.codigo_cliente))));
    // What was filled in above is locked, so the settlement stays with this return's client.
    Desabilita({form->DBLookupComboBox1, form->DBLookupComboBox3, form->DataBase, form->ComboBox1, form->Edit2,
                form->Edit_Mes, form->b_cliente});
    form->ShowModal();
    form->devolucao = false;
}

// ---- the re-billing order (page 4) and its shipped boxes (page 8)

void TF_DevolucaoMercadoriaAssistente::b_PedidoClick(TObject*) {
    // However the order entry ends, page 8 is opened and the way back to the update page is shut.
    TAoFim fim([this] {
        B_Voltar[4]->SetEnabled(false);
        B_Avancar[4]->SetEnabled(true);
    });
    // The dataset stands on the returned order when the entry form receives it to insert the new
    // one.
    Reabre(*Q_Pedido, "SEQUENCIAL_PEDIDO", Devolucao().sequencial_pedido);
    LimpaClausulaIn(0);
    TFormPasso<TF_DevolucaoDigitacaoPedido> form(this, F_DevolucaoDigitacaoPedido);
    // The new order is entered through Q_Pedido. Its key is kept in pedido, which the export step
    // on page 8 uses as the destination order.
    form->NovoRegistro(*Q_Pedido);
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoProdutosClick(TObject*) {
    const ContextoDevolucao& c = Devolucao();
    // Only a full return of type 1 is exported in one go. The others open the form with both
    // orders filled in and leave the choice to the user.
    if (c.tipo_operacao != 1 || c.parcial_integral != 1) {
        TFormPasso<TF_ExportacaoProdutosExpedidos> form(this, F_ExportacaoProdutosExpedidos);
        form->executandoDevolucao = true;
        form->nedtPedOrigem->SetValue(c.sequencial_pedido);
        form->nedtPedDestino->SetValue(pedido);
        form->ShowModal();
        return;
    }
    if (MessageDlg("Deseja exportar todas as caixas do pedido origem (" + Texto(c.sequencial_pedido) +
                       ") para o pedido destino (" + Texto(pedido) + ") gerado?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TFormPasso<TF_ExportacaoProdutosExpedidos> form(this, F_ExportacaoProdutosExpedidos);
    form->executandoDevolucao = true;
    form->nedtPedOrigem->SetValue(c.sequencial_pedido);
    // Values set from code don't pass through leaving a field, so the exit handlers are called by
    // hand, the origin order first and then the destination.
    form->nedtPedOrigemExit(form->nedtPedOrigem);
    form->nedtPedDestino->SetValue(pedido);
    form->nedtPedDestinoExit(form->nedtPedDestino);
    // Its showing prepares the two sides.
    form->Show();
    // Hidden again at once, since in this branch the form only does the work and isn't used by
    // hand.
    form->Hide();
    // The items are set after the form has been shown, because its showing prepares both sides.
    form->Edt_ItemOrigem->SetValue(0);
    form->Edt_ItemOrigemExit(form->Edt_ItemOrigem);
    form->Edt_ItemDestino->SetValue(0);
    form->Edt_ItemDestinoExit(form->Edt_ItemDestino);
    // Presses the form's own button, so the export runs the same code as a user's click. It comes
    // last, when both orders and both items are set.
    form->btnOrigemDestinoTodos->Click();
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoManualClick(TObject*) {
    // Opened without presets: this step hands the form no order.
    TFormPasso<TF_DevolucaoExportacaoProdutosManual> form(this, F_DevolucaoExportacaoProdutosManual);
    form->ShowModal();
}

// ---- the receivable title (page 7)

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick(TObject*) {
    // Advancing opens whether or not a title was created.
    TAoFim fim([this] { B_Avancar[7]->SetEnabled(true); });
    // The user's list is named by the globals again once the step's own list is gone.
    TTituloReceberProprio propria(this);
    TF_Titulo_Receber_Novo& lista = propria.Lista();
    lista.Q_Empresa->Close();
    // Opened again before the company code of its current row is read for the list's query.
    lista.Q_Empresa->Open();
    TQuery& q = *lista.Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetAsVariant(lista.Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsVariant());
    q.ParamByName("CHAVE").SetAsFloat(0);
    for (const char* situacao : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(situacao).SetAsString("S");
    q.Open();
    // Must be raised before the click below starts the new title, since the receivable screens
    // read it while the title is being created.
    titulo_devolucao = true;
    lista.B_Novo->Click();
}

// ---- the payable title (pages 0, 9 and 11)

void TF_DevolucaoMercadoriaAssistente::B_TituloPagarClick(TObject*) {
    // Using the payable title rules out the instruction, the other choice on page 9.
    B_Instrucao9->SetEnabled(false);
    PassoTituloPagar(9);
}

void TF_DevolucaoMercadoriaAssistente::PassoTituloPagar(int pagina) {
    // Declared before fim, so it still exists when fim reads it. If TituloPagar throws, it is
    // still false and the buttons are set as for a step that created nothing.
    bool criado = false;
    TAoFim fim([this, pagina, &criado] { BotoesTituloPagar(pagina, criado); });
    criado = TituloPagar();
}

bool TF_DevolucaoMercadoriaAssistente::TituloPagar() {
    // Cleared first, so a step that fails halfway doesn't leave the key of an earlier title
    // behind.
    gerou_titulo = 0;
    const ContextoDevolucao& c = Devolucao();
    // The browser makes a detail of its own, named by the detail's global until it is freed; the
    // user's browser and detail, when open, are named again afterwards.
    TGlobalAnterior<TF_Titulo_Pagar_Detalhe> detalheAnterior(F_Titulo_Pagar_Detalhe);
    // Declared after detalheAnterior and so freed before it: the browser and its detail are gone
    // when the detail's global gets its old value back.
    TFormPasso<TF_Titulo_Pagar> lista(this, F_Titulo_Pagar);
    lista->Q_Empresa->Open();
    TQuery& q = *lista->Q_TituloPagar;
    q.Close();
    q.ParamByName("EMPRESA").SetAsVariant(lista->Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsVariant());
    q.ParamByName("CHAVE").SetAsFloat(0);
    q.Open();
    // The return's data is handed to the list before its detail is made and the new row is
    // inserted.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = c.codigo_empresa;
    // Receives the supplier's code, although the field is named for a client.
    lista->v_ClienteDevolucao = c.codigo_fornecedor;
    lista->v_ValorDevolucao = c.valor_devolucao;
    TF_Titulo_Pagar_Detalhe& detalhe = lista->Detalhe();
    detalhe.AtivaOuDesativa = true;
    detalhe.b_parcela->SetEnabled(false);
    // Counted before the insert, as TituloGravado recognises a saved title by the list having
    // grown by one row.
    const int listados = q.RecordCount();
    q.Insert();
    detalhe.ShowModal();
    gerou_titulo = TituloGravado(q, listados);
    // Without a stored title no link is written, and the caller learns that nothing was created.
    if (gerou_titulo == 0) return false;
    // Uses the return key that AtualizaPedido put in the context, so the update step has to come
    // before this one.
    ExecutaSQL(kVinculoTituloPagar,
               {{"id_devolucao_pedido", c.id_devolucao_pedido}, {"sequencial_titulo_pagar", gerou_titulo}});
    return true;
}

// The title the detail stored for the return, 0 when none. A new title has its key from the
// insert, whether it is stored or not: a row still being inserted is cancelled, and only a title
// the table holds counts. The detail leaves the title it saved as the list's current row, one
// row more than the list held before.
double TF_DevolucaoMercadoriaAssistente::TituloGravado(TQuery& q, int listados) {
    // A row still in edit when the detail closes was not saved, so it is dropped before the rows
    // are counted.
    if (EmEdicao(q)) q.Cancel();
    // With 40 titles listed before, a saved one makes 41 and passes; an abandoned one leaves 40
    // and gives 0.
    if (!q.Active() || q.IsEmpty() || q.RecordCount() != listados + 1) return 0;
    const double chave = Numero(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    if (chave == 0) return 0;
    // The row's key alone proves nothing, so the table is asked: a count above 0 returns the key,
    // otherwise the result is 0 and the step counts as having created no title.
    return Numero(PrimeiroValor(kTituloPagarGravado, {{"SEQUENCIAL_TITULO_PAGAR", chave}})) > 0 ? chave : 0;
}

}  // namespace vorna
