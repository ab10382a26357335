/*
 * Plays two box transfers through the real form and saves the messages they raised as one text
 * file. A single UiDriver serves both showings, so the file holds the messages of the two in the
 * order kept by the driver. The second transfer takes order 8102, the first one's destination, as
 * its origin, so the order of the calls matters.
 */
#include "sales/returns/U_ExportacaoProdutosExpedidosDemo.h"

#include <functional>

#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"

namespace vorna {

namespace {

// One showing of the form: the orders and products chosen, the script's moves, then closed.
void Transfere(UiDriver& ui, const char* origem, const char* destino, const std::function<void(UiDriver&)>& passos) {
    // The moves are queued before the form exists; they play once ShowModal runs, so Close has to
    // be queued last.
    ui.SetText("nedtPedOrigem", origem)
        .SetText("Edt_ItemOrigem", "0")
        .SetText("nedtPedDestino", destino)
        .SetText("Edt_ItemDestino", "0")
        .Focus("nedtPedOrigem");
    passos(ui);
    ui.Close(mrCancel);
    TF_ExportacaoProdutosExpedidos form;
    form.ShowModal();
    if (ui.Failed()) throw Exception(ui.Failure());
}

}  // namespace

void TransferenciaCaixasDemo(const std::string& outFolder) {
    UiDriver ui;
    Transfere(ui, "8101", "8102", [](UiDriver& u) {
        u.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes).AnswerMessage(mbOK);
    });
    Transfere(ui, "8102", "8103", [](UiDriver& u) {
        u.SelectRow("cxGridOrigem", 0, ssCtrl).Click("btnOrigemDestino").AnswerMessage(mbYes);
    });
    std::string texto;
    for (const MessageRecord& m : ui.Messages()) {
        std::string linhas = m.text;   // the carriage returns of a box become indented lines
        // Each '\r' becomes a line feed and two spaces: "A\rB" turns into "A\n  B".
        for (size_t p = 0; (p = linhas.find('\r', p)) != std::string::npos;) linhas.replace(p, 1, "\n  ");
        texto += m.caption + ": " + linhas + "\n";
    }
    WriteFileAtomically(outFolder + "/transferencia-caixas-mensagens.txt", texto);
}

}  // namespace vorna
