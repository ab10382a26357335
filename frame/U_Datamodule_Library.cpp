/*
 * Sets up the "Data_Base" Oracle connection, the language dispatcher and the localizer as
 * components of one data module. The connection parameters join fixed values with the user's
 * settings. Connecting triggers Database1AfterConnect, which prepares the server session: role,
 * NLS parameters, then company. SetEmpresa later changes the company on the same database name,
 * while the translation file is read through the module's create event.
 */
#include "frame/U_Datamodule_Library.h"

#include <filesystem>
#include <memory>

#include "frame/U_Library.h"
#include "platform/base/Numbers.h"
#include "platform/base/Settings.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Translator.h"

namespace vorna {

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library& DataModuleLibrary() {
    // The next line dereferences the pointer, so this call must not return.
    if (!DataModule_Library) FaltaObjetoDaBiblioteca("DataModule_Library");
    return *DataModule_Library;
}

namespace {

// The fixed design-time parameters; SERVER NAME, USER NAME and PASSWORD come from the settings.
struct TFixedParam { const char* name; const char* value; };
constexpr TFixedParam kFixedParams[] = {
    {"NET PROTOCOL", "TNS"},       {"OPEN MODE", "READ/WRITE"},  {"SCHEMA CACHE SIZE", "8"},
    {"LANGDRIVER", "BLLT1PT0"},    {"SQLQRYMODE", "SERVER"},     {"SQLPASSTHRU MODE", "SHARED AUTOCOMMIT"},
    {"SCHEMA CACHE TIME", "-1"},   {"MAX ROWS", "-1"},           {"BATCH COUNT", "200"},
    {"ENABLE SCHEMA CACHE", "FALSE"}, {"SCHEMA CACHE DIR", ""},  {"ENABLE BCD", "FALSE"},
    {"ENABLE INTEGERS", "FALSE"},  {"LIST SYNONYMS", "NONE"},    {"ROWSET SIZE", "20"},
    {"BLOBS TO CACHE", "6144"},    {"BLOB SIZE", "8192"},
};

constexpr const char* kSettingsSection = "database";
constexpr const char* kRoleSection = "role";

void RunBlock(TQuery& q, const std::string& sql) {
    q.Close();
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// The company of a connecting database object: its "DEFAULT COMPANY", 1 when absent or no number.
double DefaultCompany(const TDatabase& db) {
    double company = 1;
    // A failed conversion is not relied on to leave the variable alone, hence the second
    // assignment of 1.
    if (!TryStrToFloat(db.Params.Values("DEFAULT COMPANY"), company)) company = 1;
    return company;
}

}  // namespace

// Builds a new list and reads the settings anew on each call; a setting that is not there gives an
// empty value.
TStringList DesignTimeParameters() {
    TSettings settings;
    TStringList params;
    params.Add("SERVER NAME=" + settings.Read(kSettingsSection, "SERVER NAME", ""));
    for (const TFixedParam& p : kFixedParams) params.Add(std::string(p.name) + "=" + p.value);
    params.Add("USER NAME=" + settings.Read(kSettingsSection, "USER NAME", ""));
    params.Add("PASSWORD=" + settings.Read(kSettingsSection, "PASSWORD", ""));
    // DefaultCompany reads this entry back when the database connects, so changing it in Params
    // before connecting changes the session's first company.
    params.Add("DEFAULT COMPANY=1");
    return params;
}

std::string TranslationFileName() { return ExecutableFolder() + "traducaodevexpress.ini"; }

void CarregaTraducao(TcxLocalizer& localizer, const std::string& fileName) {
    std::error_code ec;
    // The translation is optional: with no file the localizer is left as it is. The error_code
    // overload makes a failed lookup count as a missing file instead of throwing.
    if (!std::filesystem::exists(fileName, ec)) return;
    // Switched off while file and language change, and on again only at the end; a failed load
    // therefore leaves it inactive.
    localizer.SetActive(false);
    localizer.FileName = fileName;
    if (!localizer.LoadFromFile()) throw EInOutError("Não foi possível ler o arquivo " + fileName);
    const int count = static_cast<int>(localizer.Languages().size());
    // The second language is chosen when there are two or more, the only one (index 0) when there
    // is one; with none the index is not touched.
    if (count > 0) localizer.SetLanguageIndex(count > 1 ? 1 : count - 1);
    localizer.SetActive(true);
}

TDataModule_Library::TDataModule_Library(TComponent* owner) : TDataModule(owner) {
    SetName("DataModule_Library");
    Database1 = new TDatabase(this);
    Database1->SetName("Database1");
    Database1->SetDatabaseName("Data_Base");
    Database1->DriverName = "ORACLE";
    Database1->SessionName = "Default";
    Database1->LoginPrompt = false;
    Database1->Params = DesignTimeParameters();
    // Assigned before anything can connect, so the first connection gets its session set up too.
    Database1->AfterConnect = [this](TObject* sender) { Database1AfterConnect(sender); };
    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->SetName("siLangDispatcher_Main");
    siLangDispatcher_Main->LangNames = {"Portuguese", "Spanish", "English"};
    siLangDispatcher_Main->SetActiveLanguage(1);
    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->SetName("cxLocalizer");
    // DataModuleCreate uses cxLocalizer, so the localizer must exist before DoCreate.
    OnCreate = [this](TObject* sender) { DataModuleCreate(sender); };
    DoCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Cleared only if it points here, so destroying another instance leaves the one in use
    // reachable.
    if (DataModule_Library == this) DataModule_Library = nullptr;
    // Closing never closes a borrowed host connection.
    if (Database1) Database1->Close();
    // The owned components go while this object is still whole, because the handler on Database1
    // captures it.
    DestroyComponents();
}

void TDataModule_Library::Database1AfterConnect(TObject* sender) {
    // The role password is a deployment setting; no text this handler raises may carry it.
    const std::string password = TSettings().Require(kRoleSection, "PASSWORD");
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    try {
        // A role set this way lasts only for the session, so it has to be enabled again on every
        // connect; it comes first so that the calls below run with it.
        RunBlock(*q, "SET ROLE VORNA_USER IDENTIFIED BY " + password);
        RunBlock(*q, "BEGIN VORNA.SET_NLS_PARAMETERS; END;");
        q->SQL.SetText("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(:empresa); END;");
        auto* db = dynamic_cast<TDatabase*>(sender);
        // A sender that is not a TDatabase makes the cast null, and company 1 is used.
        q->ParamByName("empresa").SetAsFloat(db ? DefaultCompany(*db) : 1);
        q->ExecSQL();
    } catch (Exception& e) {
        // The SET ROLE text contains the password and a database error may quote the statement, so
        // message and detail are both masked. The exception is caught by reference and rethrown
        // with a bare throw, which keeps its type and the masked texts.
        e.SetMessage(MaskSecret(e.Message(), password));
        e.SetDetail(MaskSecret(e.Detail(), password));
        throw;
    }
}

void TDataModule_Library::DataModuleCreate(TObject*) { CarregaTraducao(*cxLocalizer, TranslationFileName()); }

// Changes the company of the server session only. The "DEFAULT COMPANY" parameter stays as it was,
// so after a reconnect the session starts with that one and this has to be called again.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(:empresa); END;");
    q->ParamByName("empresa").SetAsFloat(codigo_empresa);
    q->ExecSQL();
}

}  // namespace vorna
