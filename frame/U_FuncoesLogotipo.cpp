// The company logo of the shared helper unit (U_Funcoes.h), kept apart from the data-set code.
#include "frame/U_Funcoes.h"
#include "platform/report/Graphics.h"

namespace vorna {

namespace detail {
bool LeLogotipoEmpresa(std::string& bytes);
}

std::unique_ptr<TBitmap> RetornaLogotipoEmpresa() {
    try {
        std::string bytes;
        if (!detail::LeLogotipoEmpresa(bytes)) return nullptr;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromBytes(bytes);
        return bitmap;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace vorna
