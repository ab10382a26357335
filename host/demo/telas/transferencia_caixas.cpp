// The shipped-box transfer job: all the shipped boxes of order 8101 moved to order 8102 (">>"),
// then one box of 8102 to order 8103 of the MASTER database (">"), each through one showing of the
// transfer form. The boxes, items and log rows of both databases before and after, and the host's
// stand-in routines the form called, go to transferencia-caixas.txt; the boxes the user saw, to
// transferencia-caixas-mensagens.txt.
#include <cstdio>
#include <functional>
#include <string>

#include "host/ExpedicaoRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRun.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"

namespace vorna {

namespace {

std::string LinhasTransferencia(TDbConnection& c) {
    struct Consulta {
        const char* titulo;
        const char* sql;
    } consultas[] = {
        {"caixas (aqui)", "select id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso, liberado, usuario_criacao "
                          "from vorna_ven.item_pedido_lote where id_item_pedido_lote between 8401 and 8499 order by 1"},
        {"caixas (MASTER)", "select l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, l.peso, l.liberado, "
                            "l.usuario_criacao from vorna_ven.item_pedido_lote@master l "
                            "join vorna_ven.item_pedido@master i on i.sequencial_item_pedido = l.sequencial_item_pedido "
                            "where i.sequencial_pedido = 8103 order by 1"},
        {"itens (aqui)", "select sequencial_item_pedido, sequencial_pedido, expedido, quantidade_expedido, quantidade_peso "
                         "from vorna_ven.item_pedido where sequencial_pedido in (8101, 8102) order by 1"},
        {"itens (MASTER)", "select sequencial_item_pedido, sequencial_pedido, expedido, quantidade_expedido, quantidade_peso "
                           "from vorna_ven.item_pedido@master where sequencial_pedido = 8103 order by 1"},
        {"registro de transferências", "select id_controle_etiqueta, numero_caixa, sequencial_pedido_origem, "
                                       "sequencial_pedido_destino, usuario_transferencia from vorna_ven.controle_etiqueta "
                                       "where sequencial_pedido_origem between 8101 and 8103 order by 1"},
    };
    std::string texto;
    for (const Consulta& q : consultas) texto += std::string(q.titulo) + ":\n" + LinhasConsulta(c, q.sql);
    return texto;
}

// One showing of the form: the orders and products chosen, the script's moves, then closed.
void Transfere(UiDriver& ui, const char* origem, const char* destino, const std::function<void(UiDriver&)>& passos) {
    ui.SetText("nedtPedOrigem", origem)
        .SetText("Edt_ItemOrigem", "0")
        .SetText("nedtPedDestino", destino)
        .SetText("Edt_ItemDestino", "0")
        .Focus("nedtPedOrigem");
    passos(ui);
    ui.Close(mrCancel);
    TF_ExportacaoProdutosExpedidos form;
    form.ShowModal();
    FimDoRoteiro(ui, "A transferência de caixas");
}

// The boxes the user saw, one a line: "caption: text", each further line of the text indented.
std::string TextoMensagens(const UiDriver& ui) {
    std::string texto;
    for (const MessageRecord& m : ui.Messages()) {
        std::string linhas = m.text;
        for (size_t p = 0; (p = linhas.find('\r', p)) != std::string::npos;) linhas.replace(p, 1, "\n  ");
        texto += m.caption + ": " + linhas + "\n";
    }
    return texto;
}

}  // namespace

void TransferenciaCaixasJob(TDemoTela& demo) {
    std::string texto = "ANTES\n" + LinhasTransferencia(demo.connection);
    host::TExpedicaoState* estado = demo.packages ? demo.packages->expedicao.get() : nullptr;
    if (estado) estado->calls.clear();
    UiDriver ui;
    Transfere(ui, "8101", "8102", [](UiDriver& u) { u.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes).AnswerMessage(mbOK); });
    Transfere(ui, "8102", "8103",
              [](UiDriver& u) { u.SelectRow("cxGridOrigem", 0, ssCtrl).Click("btnOrigemDestino").AnswerMessage(mbYes); });
    WriteFileAtomically(demo.outFolder + "transferencia-caixas-mensagens.txt", TextoMensagens(ui));
    texto += "\nDEPOIS\n" + LinhasTransferencia(demo.connection) + "\nrotinas chamadas:\n";
    if (estado)
        for (const std::string& chamada : estado->calls) texto += "  " + chamada + "\n";
    WriteFileAtomically(demo.outFolder + "transferencia-caixas.txt", texto);
    demo.index.push_back("transferencia-caixas.txt: caixas expedidas do pedido 8101 para o 8102 (\">>\") e uma para o "
                         "8103 do banco MASTER (\">\"): caixas, itens e registro antes e depois, rotinas chamadas");
    demo.index.push_back("transferencia-caixas-mensagens.txt: as mensagens que o usuário viu na transferência");
    std::printf("transferência de caixas: 8101 -> 8102 (todas) e 8102 -> 8103 (MASTER, uma)\n");
}

}  // namespace vorna
