// The library's one shared non-visual container: the database object every query runs on
// ("Data_Base"), the language dispatcher of all screens, the grid localizer and the style
// repository. Created at load, freed by LibExit.
#pragma once
#include <string>

#include "platform/base/DataModule.h"

namespace vorna {

class TDatabase;
class TStringList;
class TsiLangDispatcher;
class TcxLocalizer;

class TDataModule_Library : public TDataModule {
    VORNA_CLASS(TDataModule_Library, TDataModule)
public:
    explicit TDataModule_Library(TComponent* owner = nullptr);
    ~TDataModule_Library() override;

    TDatabase* Database1 = nullptr;
    TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    TcxLocalizer* cxLocalizer = nullptr;

    // Published handlers.
    void Database1AfterConnect(TObject* sender);
    void DataModuleCreate(TObject* sender);
    // Makes the company the database session's company.
    void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library* DataModule_Library;
// The library's data module; the error of FaltaObjetoDaBiblioteca when there is none.
TDataModule_Library& DataModuleLibrary();

// The connection parameters Database1 holds until the first DBSync: the fixed ones, and the
// server, user and password from the [database] section of the settings file.
TStringList DesignTimeParameters();

// The translation file of the grid and editor texts, beside the host's executable.
std::string TranslationFileName();
// Loads a translation file into the localizer and selects its second language (its last when it
// has fewer; none when it has none). A missing file leaves the localizer inactive; a file that
// cannot be read raises the file error.
void CarregaTraducao(TcxLocalizer& localizer, const std::string& fileName);

}  // namespace vorna
