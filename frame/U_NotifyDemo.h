// The notification demo: the session's banks exported to a spreadsheet through the export dialog,
// then one notification of the demo client queued through the notification form, with the banks'
// listing attached, both under a scripted user.
#pragma once
#include <string>

namespace vorna {

// Writes `outFolder`/bancos.xlsx and queues the notification with `outFolder`/listagem-bancos.pdf.
void NotificacaoDemo(const std::string& outFolder);

}  // namespace vorna
