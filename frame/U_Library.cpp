/*
 * Runs the library from load to unload. LibraryLoad starts the units, then creates the main
 * block's objects in table order, each stored in its global reference and owned by Application. An
 * exception there becomes a stored text, which CheckLibraryLoaded turns back into an exception.
 * LibExit frees the releasable objects early, and LibraryUnload destroys what Application still
 * owns before finalising the units. ExibeFormulario shows a form, modally only if the server and
 * local clocks roughly agree.
 */
#include "frame/U_Library.h"

#include <memory>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "frame/forms/C_PesquisaGlobal5Report.h"
#include "frame/U_Library_Units.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

// Held in a function-local static, so it is built on first use and does not depend on the order in
// which static objects are initialised.
std::unique_ptr<TUnitSequence>& Units() {
    static std::unique_ptr<TUnitSequence> units;
    return units;
}

std::string& LoadError() {
    static std::string error;
    return error;
}

// Clearing the reference first means code run by the destructor already sees null. Deleting null
// does nothing, so a second LibExit is harmless.
template <class T> void ReleaseReference(T*& reference) {
    T* object = reference;
    reference = nullptr;
    delete object;
}

void MainBlock() {
    for (const TLibraryObject& object : LibraryObjects()) object.create(&Application);
    // Remittance file names and return dates rely on this format; it never changes afterwards.
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
}

// 0.125 x 86,400,000 ms in a day = 10,800,000 ms, that is 3 hours.
constexpr long long kMaxClockDifferenceMSecs = 10800000;   // 0.125 day

}  // namespace

const std::vector<TLibraryObject>& LibraryObjects() {
    static const std::vector<TLibraryObject> objects{
        {"F_PesquisaGlobal",
         [](TComponent* owner) -> TComponent* { return F_PesquisaGlobal = new TF_PesquisaGlobal(owner); },
         [] { ReleaseReference(F_PesquisaGlobal); }},
        {"F_PesquisaGlobal2",
         [](TComponent* owner) -> TComponent* { return F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner); },
         [] { ReleaseReference(F_PesquisaGlobal2); }},
        {"F_PesquisaGlobal5",
         [](TComponent* owner) -> TComponent* { return F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner); },
         [] { ReleaseReference(F_PesquisaGlobal5); }},
        // Goes with the application object when the library unloads, not with LibExit.
        {"F_PesquisaGlobal5Report",
         [](TComponent* owner) -> TComponent* {
             return F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(owner);
         },
         nullptr},
        {"F_Erro", [](TComponent* owner) -> TComponent* { return F_Erro = new TF_Erro(owner); },
         [] { ReleaseReference(F_Erro); }},
        {"DataModule_Library",
         [](TComponent* owner) -> TComponent* { return DataModule_Library = new TDataModule_Library(owner); },
         [] { ReleaseReference(DataModule_Library); }},
    };
    return objects;
}

void LibraryLoad() {
    LoadError().clear();
    try {
        Units() = std::make_unique<TUnitSequence>(LibraryUnits());
        // If a start-up raises, Initialize has already finalised the earlier units and MainBlock
        // is skipped. If MainBlock raises, the units stay started until LibraryUnload.
        Units()->Initialize();
        MainBlock();
    } catch (const std::exception& e) {
        LoadError() = e.what();
    } catch (...) {
        LoadError() = "erro desconhecido";
    }
}

void LibraryUnload() {
    // The library's application object goes with the library: the forms still on it (shown
    // without the modal flag, the report search form) and the exception handler.
    Application.OnException = nullptr;
    // Must come before Finalize, so the forms are destroyed while the units are still initialised.
    Application.DestroyComponents();
    // Null when no load got as far as building the sequence.
    if (Units()) Units()->Finalize();
    Units().reset();
}

const std::string& LibraryLoadError() { return LoadError(); }

void FaltaObjetoDaBiblioteca(const char* nome) {
    throw Exception(std::string("O objeto ") + nome +
                    " da biblioteca não existe: a biblioteca não foi carregada ou já foi encerrada (LibExit).");
}

void CheckLibraryLoaded() {
    if (!LoadError().empty()) throw Exception("Falha ao carregar a biblioteca: " + LoadError());
}

void LibExit() {
    for (const TLibraryObject& object : LibraryObjects())
        if (object.release) object.release();
}

bool RelogiosCompativeis(double servidor, double estacao) {
    long long diff = DateTimeToMSecs(servidor) - DateTimeToMSecs(estacao);
    // Both signs are tested, so either clock may be ahead. Exactly 3 hours passes, one millisecond
    // more does not.
    return diff <= kMaxClockDifferenceMSecs && diff >= -kMaxClockDifferenceMSecs;
}

void ExibeFormulario(TCustomForm* form, bool modal) {
    const TDateTime servidor = RetornaDataHoraServidor();
    const TDateTime estacao = Now();
    if (!modal) {
        form->Show();
        return;
    }
    // Ownership starts only on the modal path, so the form is freed after the warning, after
    // ShowModal, or if either raises.
    std::unique_ptr<TCustomForm> owned(form);
    if (!RelogiosCompativeis(servidor, estacao))
        MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK});
    else
        form->ShowModal();
}

}  // namespace vorna
