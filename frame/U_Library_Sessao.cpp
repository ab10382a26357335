// DBSync's half of the library's life: taking over the host's connection and its session
// parameters (the rows the host writes in VORNA.VORNA_SESSION before each call).
#include <memory>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_Library.h"
#include "host/api/HostConnection.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Translator.h"

namespace vorna {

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
    TDataModule_Library& modulo = DataModuleLibrary();   // none after LibExit: refused before anything changes
    // From here on every exception escaping a library screen's handler reaches F_Erro.
    InstalaTratadorExcecoes();
    TDatabase& db = *modulo.Database1;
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
    modulo.siLangDispatcher_Main->SetActiveLanguage(language);
}

}  // namespace vorna
