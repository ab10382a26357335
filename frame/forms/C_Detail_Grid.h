// The minimal OK/Cancel record dialog: new ("N"), alter ("A") or consult ("C") one record of a data
// set. The operation's step runs once per showing, so coming back to the dialog from a message box
// or a search form never inserts a second row.
#pragma once
#include <string>

#include "frame/forms/FormKit.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TDataSet;

class TF_Detail_Grid : public TForm {
    VORNA_CLASS(TF_Detail_Grid, TForm)
public:
    explicit TF_Detail_Grid(TComponent* owner = nullptr);
    ~TF_Detail_Grid() override;

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    TDataSet* MainTable = nullptr;
    TWinControl* ObjectField = nullptr;
    std::string ObjectFieldClass;
    bool press_ok = false;
    char operation = 0;
    TWinControl* FirstTabField = nullptr;

    void NovoRegistro(TDataSet* CurrentTable);
    void AlteraRegistro(TDataSet* CurrentTable);
    void ConsultaRegistro(TDataSet* CurrentTable);

    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void FormActivate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormKeyPress(TObject* sender, char& key);

private:
    void Mostra(char op, TDataSet* tabela);
    void Foca();
    bool preparado_ = false;   // the operation's step ran for this showing
};

}  // namespace vorna
