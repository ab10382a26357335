// The person's dialogs: message boxes, file, print, input and setup dialogs, and the report
// preview. Each runs modally and gives the answer as the platform's dialogs return it.
#pragma once
#include <memory>
#include <string>

#include "platform/ui/ScreenUser.h"

class QMessageBox;

namespace vorna::qtview {

// The box a message is shown in (not yet run): caption, icon, text, the buttons asked for.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRecord& rec);
TMsgDlgBtn RunMessageBox(const MessageRecord& rec);
bool RunFileDialog(const DialogRecord& rec, std::string& path);
bool RunPrintDialog(const DialogRecord& rec, int& copies);
bool RunInputDialog(const DialogRecord& rec, std::string& value);
bool RunSetupDialog(const DialogRecord& rec, std::string& settings);
void RunPreview(const PreviewRecord& rec, const PreviewSaver& saver);

}  // namespace vorna::qtview
