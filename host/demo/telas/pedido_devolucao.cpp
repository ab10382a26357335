// The return order job: a re-billing order typed for demo return 8650 (of order 8601) through
// the return order entry, which the returns assistant opens for the host's returns screen: the
// header as the user types it, the kilos priced below the table's floor and then above it. The
// order, its items, its loading list, its link to the return and the boxes seen go to
// pedido-devolucao.txt.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "frame/U_Funcoes.h"
#include "host/PedidoRoutines.h"
#include "host/HostDatabase.h"
#include "host/api/HostDevolucao.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

namespace {

// A returned item as the host's returns screen holds it.
struct TItemDevolvido {
    double produto;
    const char* unidade;
    double caixas, quantidade;
    const char* faturamento;
    double unitario, tabela;
};

// The demo return as the host's returns screen holds it: a re-billing of order 8601 with its items.
void PreparaDevolucao(ContextoDevolucao& c, std::initializer_list<TItemDevolvido> devolvidos) {
    c.tipo_operacao = 1;
    c.codigo_empresa = 1;
    c.sequencial_pedido = 8601;
    c.codigo_cliente = 8610;
    c.id_devolucao_pedido = 8650;
    c.sequencial_transportadora = 15;
    c.placa_veiculo = "ABC1D23";
    c.numero_lacre = "L-0042";
    TClientDataSet& itens = *c.itens_devolucao;
    for (const TItemDevolvido& i : devolvidos) {
        itens.Append();
        itens.FieldByName("SEQUENCIAL_PRODUTO")->SetAsFloat(i.produto);
        itens.FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(i.unidade);
        itens.FieldByName("QUANTIDADE_CAIXAS")->SetAsFloat(i.caixas);
        itens.FieldByName("QUANTIDADE")->SetAsFloat(i.quantidade);
        itens.FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString(i.faturamento);
        itens.FieldByName("VALOR_UNITARIO")->SetAsFloat(i.unitario);
        itens.FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(i.tabela);
        itens.Post();
    }
}

// The floors of the two returned products in the agent's price table 86, as the host's price
// package gives them.
void PrecosMinimos(TDemoTela& demo) {
    if (!demo.packages || !demo.packages->tabelaPreco) return;
    auto& precos = demo.packages->tabelaPreco->precos;
    precos[{86, 8631}].precoMinimo = 9.80;
    precos[{86, 8631}].pesoMinimoNegociado = 20;
    precos[{86, 8632}].precoMinimo = 12.00;
    precos[{86, 8632}].pesoMinimoNegociado = 40;
}

// The header as the user types it: the agent's and client's exits fill their codes, the client's
// only payment condition and its credit panel; then the returned products copied as items. A
// second order of the client on the day is confirmed, when the client is checked and when the
// header is saved for the items.
UiDriver& Cabecalho(UiDriver& ui, bool outroPedidoNoDia = false) {
    constexpr const char* kMesmoDia = "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";
    ui.SetText("DBEdit1", "8620").SetText("DBEdit4", "8610").SetText("DBEdit3", "86");
    if (outroPedidoNoDia) ui.AnswerMessage(mbYes, kMesmoDia);
    ui.SetText("DBEdit5", "860")
        .SetText("DBEdit11", "86")
        .SelectItem("PageControl1", "&Observações")
        .SetText("DBMemo_ObsExpedicao", "Refaturamento da devolução 8650")
        .SetText("Memo_ObsRomaneio", "Carga de retorno, lacre L-0042")
        .SelectItem("PageControl1", "&Produtos")
        .Click("b_adiciona");
    return outroPedidoNoDia ? ui.AnswerMessage(mbYes, kMesmoDia) : ui;
}

// The return order entry run by the returns assistant on the return, under the script; the
// order's key.
double DigitaPedido(ContextoDevolucao& contexto, UiDriver& ui) {
    TF_DevolucaoMercadoriaAssistente assistente;
    assistente.Contexto = &contexto;
    TQuery& pedidos = *assistente.Q_Pedido;
    pedidos.Close();
    pedidos.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(contexto.sequencial_pedido);
    pedidos.Open();
    LimpaClausulaIn(0);
    {
        auto form = std::make_unique<TF_DevolucaoDigitacaoPedido>(&assistente);
        form->NovoRegistro(pedidos);
    }
    FimDoRoteiro(ui, "A digitação do pedido");
    return assistente.pedido;
}

// Every column of the rows, one row a line.
std::string Linhas(const char* titulo, const std::string& sql, double pedido) {
    auto q = AbreSQL(sql, {{"PEDIDO", pedido}});
    std::string texto = std::string(titulo) + ":\n";
    for (; !q->Eof(); q->Next()) {
        texto += " ";
        for (int i = 0; i < q->FieldCount(); ++i) {
            TField* f = q->Fields()[i];
            texto += " " + f->FieldName() + "=" + (f->IsNull() ? std::string("-") : f->AsString());
        }
        texto += "\n";
    }
    return texto;
}

}  // namespace

void PedidoDevolucaoJob(TDemoTela& demo) {
    PrecosMinimos(demo);
    TF_DevolucaoMercadoria tela;
    // One product returned in boxes with its billing unit, one in kilos without.
    PreparaDevolucao(tela.contexto, {{8631, "U", 3, 40, "CX", 10.00, 9.80}, {8632, "P", 0, 40, "", 0, 0}});
    UiDriver ui;
    Cabecalho(ui)
        // The boxes keep the returned value; the kilos came without their billing unit: the user
        // prices them, first below the table's floor.
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "10,00")
        .PressKey(VK_DOWN)
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "11,99")
        .PressKey(VK_UP)
        .AnswerMessage(mbOK, "Valor unitário não pode ser menor que 12,00 !")
        .SetText("DBGrid1", "12,50")
        .PressKey(VK_UP)
        .Click("B_Grava")
        .AnswerRemaining(mbYes);
    const double pedido = DigitaPedido(tela.contexto, ui);

    std::string texto = "pedido " + FloatToStr(pedido) + " da devolução 8650 (pedido devolvido 8601)\n";
    texto += Linhas("PEDIDO",
                    "SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                    "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                    "ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, FORMA_PEDIDO, SITUACAO, MERCADO, PEDIDO_CLIENTE, "
                    "DESCONTO_PROMOCIONAL, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, OBSERVACAO, USUARIO_DIGITACAO, "
                    "ORDEM_CARREGAMENTO, SEQUENCIAL_ROMANEIO FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                    pedido);
    texto += Linhas("ITEM_PEDIDO",
                    "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, "
                    "VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO, PESO_MINIMO_NEGOCIADO, UNIDADE_MEDIDA_FATURAMENTO, "
                    "EXPEDIDO, MODO_EMBARQUE FROM VORNA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO",
                    pedido);
    texto += Linhas("ROMANEIO",
                    "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA_SAIDA, R.SEQUENCIAL_REGIAO_VENDA, "
                    "R.USUARIO_VISTO, R.OBSERVACOES, R.PLACA_VEICULO, R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA, R.LIBERADO "
                    "FROM VORNA_VEN.ROMANEIO R JOIN VORNA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
                    "WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
                    pedido);
    texto += Linhas("DEVOLUCAO_PEDIDO_REFATURADO",
                    "SELECT ID_DEVOLUCAO_PEDIDO_REFATURADO, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO "
                    "FROM VORNA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                    pedido);
    texto += "mensagens:\n";
    for (const MessageRecord& m : ui.Messages()) texto += "  " + m.text + "\n";
    WriteFileAtomically(demo.outFolder + "pedido-devolucao.txt", texto);
    demo.index.push_back("pedido-devolucao.txt: pedido de refaturamento digitado para a devolução 8650: pedido, itens "
                         "com os valores da tabela de preço, romaneio, vínculo com a devolução e as mensagens vistas");
    std::printf("pedido da devolução: refaturamento da devolução 8650 com romaneio\n");
}

// The composition job, after the others (host/demo/pedido_composicao): the kit returned for the
// same return is copied as an item, the user reads the client's credit panel and replaces the
// kit by its components ("Composição"), whose quantities and prices he types; the order's items
// and the panel as seen go to pedido-devolucao-composicao.txt.
void PedidoComposicaoJob(TDemoTela& demo) {
    RunSqlFolder(demo.connection, HostDemoFolder() + "/pedido_composicao");
    PrecosMinimos(demo);
    TF_DevolucaoMercadoria tela;
    PreparaDevolucao(tela.contexto, {{8633, "U", 2, 2, "CX", 48.00, 48.00}});
    constexpr const char* kPainel[] = {"DBText_Situacao", "DBText_LimitePedido", "DBText_LimiteCredito", "DBText_Debito",
                                       "DBText_Saldo"};
    UiDriver ui;
    Cabecalho(ui, true);
    for (const char* caixa : kPainel) ui.Look(caixa);
    ui.Click("b_Composicao")
        // One box of picanha and 40 kilos of ribs, at their table prices.
        .SetText("DBGrid1", "1")
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "10,00")
        .PressKey(VK_DOWN)
        .SetText("DBGrid1", "40")
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "12,50")
        .PressKey(VK_UP)
        .Click("B_Grava")
        .AnswerRemaining(mbYes);
    const double pedido = DigitaPedido(tela.contexto, ui);

    std::string texto = "pedido " + FloatToStr(pedido) + " da devolução 8650: o kit 8633 trocado pelos seus componentes\n";
    texto += "painel de crédito do cliente 8610:";
    for (const char* caixa : kPainel) texto += std::string(" ") + caixa + "=" + ui.Seen(caixa).text;
    texto += "\n" + Linhas("ITEM_PEDIDO",
                           "SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, MODO_EMBARQUE "
                           "FROM VORNA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO",
                           pedido);
    WriteFileAtomically(demo.outFolder + "pedido-devolucao-composicao.txt", texto);
    demo.index.push_back("pedido-devolucao-composicao.txt: um pedido de refaturamento em que o kit devolvido é trocado "
                         "pelos seus componentes (\"Composição\"), com o painel de crédito do cliente visto na digitação");
    std::printf("pedido da devolução: kit trocado pelos componentes, painel de crédito do cliente lido\n");
}

}  // namespace vorna
