#include "frame/U_Library.h"

#include <memory>

#include "frame/U_Library_Units.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

std::unique_ptr<TUnitSequence>& Units() {
    static std::unique_ptr<TUnitSequence> units;
    return units;
}

std::string& LoadError() {
    static std::string error;
    return error;
}

void MainBlock() {
    // Remittance file names and return dates rely on this format; it never changes afterwards.
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
}

}  // namespace

void LibraryLoad() {
    LoadError().clear();
    try {
        Units() = std::make_unique<TUnitSequence>(LibraryUnits());
        Units()->Initialize();
        MainBlock();
    } catch (const std::exception& e) {
        LoadError() = e.what();
    } catch (...) {
        LoadError() = "erro desconhecido";
    }
}

void LibraryUnload() {
    if (Units()) Units()->Finalize();
    Units().reset();
}

const std::string& LibraryLoadError() { return LoadError(); }

void CheckLibraryLoaded() {
    if (!LoadError().empty()) throw Exception("Falha ao carregar a biblioteca: " + LoadError());
}

}  // namespace vorna
