#include "frame/U_Library.h"

#include <memory>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "frame/U_Library_Units.h"
#include "host/api/HostConnection.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Translator.h"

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

constexpr long long kMaxClockDifferenceMSecs = 10800000;   // 0.125 day

}  // namespace

const std::vector<TLibraryObject>& LibraryObjects() {
    static const std::vector<TLibraryObject> objects{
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
    Application.DestroyComponents();
    if (Units()) Units()->Finalize();
    Units().reset();
}

const std::string& LibraryLoadError() { return LoadError(); }

void CheckLibraryLoaded() {
    if (!LoadError().empty()) throw Exception("Falha ao carregar a biblioteca: " + LoadError());
}

std::string CarregaParametrosSessao() {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("data_base");
    q->SQL.SetText("select * from vorna.vorna_session where name like '*BDE*%' order by n_value");
    q->Open();
    TStringList lines;
    for (; !q->Eof(); q->Next())
        lines.Add(StringReplace(q->FieldByName("NAME")->AsString(), "*BDE*", "", rfReplaceAll) + "=" +
                  q->FieldByName("C_VALUE")->AsString());
    q->Close();
    q->SQL.SetText("delete vorna.vorna_session where name like '*BDE*%'");
    q->ExecSQL();
    return lines.Text();
}

void DBSync(VornaHostConnection* handle) {
    CheckLibraryLoaded();
    TDatabase& db = *DataModule_Library->Database1;
    db.CloseDataSets();
    db.Close();
    TDbConnection& connection = HostConnectionOf(handle);
    db.SetHandle(&connection);
    const std::string params = CarregaParametrosSessao();
    db.SetHandle(nullptr);
    db.Params.SetText(params);
    db.SetHandle(&connection);
    int language = 1;
    if (!TryStrToInt(db.Params.Values("LANGUAGE"), language)) language = 1;
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(language);
}

void LibExit() {
    for (const TLibraryObject& object : LibraryObjects())
        if (object.release) object.release();
}

bool RelogiosCompativeis(double servidor, double estacao) {
    long long diff = DateTimeToMSecs(servidor) - DateTimeToMSecs(estacao);
    return diff <= kMaxClockDifferenceMSecs && diff >= -kMaxClockDifferenceMSecs;
}

void ExibeFormulario(TCustomForm* form, bool modal) {
    const TDateTime servidor = RetornaDataHoraServidor();
    const TDateTime estacao = Now();
    if (!modal) {
        form->Show();
        return;
    }
    std::unique_ptr<TCustomForm> owned(form);
    if (!RelogiosCompativeis(servidor, estacao))
        MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK});
    else
        form->ShowModal();
}

}  // namespace vorna
