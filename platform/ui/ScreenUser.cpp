// The current user at the screen: a stack through each user's predecessor.
#include "platform/ui/ScreenUser.h"

namespace vorna {

namespace {
ScreenUser* g_current = nullptr;
}  // namespace

ScreenUser::ScreenUser() : previous_(g_current) { g_current = this; }

ScreenUser::~ScreenUser() { g_current = previous_; }

ScreenUser* CurrentScreenUser() { return g_current; }

ScreenUser& RequireScreenUser(const std::string& what) {
    if (!g_current) throw EUiScriptFailure("Nenhum usuário está à tela para responder " + what);
    return *g_current;
}

void UiPreview(PreviewRecord rec, const PreviewSaver& saver) {
    RequireScreenUser("a prévia \"" + rec.caption + "\"").Preview(std::move(rec), saver);
}

}  // namespace vorna
