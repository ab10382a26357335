// The print-parameter screen in front of a report: a descendant adds its parameter fields, binds
// its own handlers to "Visualiza" and "Imprime" in its constructor and then calls DoCreate(), which
// puts the click guard in front of them.
#pragma once
#include "platform/ui/Forms.h"

namespace vorna {

class TMenuItem;
class TPopupMenu;
class TPrintDialog;
class TSpeedButton;
class TToolBar;
class TToolButton;

class TF_Print_Form : public TForm {
    VORNA_CLASS(TF_Print_Form, TForm)
public:
    explicit TF_Print_Form(TComponent* owner = nullptr);

    TToolBar* ToolBar1;
    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    TToolButton* ToolButton1;
    TSpeedButton* B_Sair;
    TPrintDialog* PrintDialog1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Visualiza1;
    TMenuItem* Imprime1;
    TMenuItem* N1;
    TMenuItem* Sair1;

    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho, EventoImprimeFilho;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
    void B_ConfiguraClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void B_VisualizaClick(TObject* sender) {}
    void B_ImprimeClick(TObject* sender) {}
    void ChamaEventoVisualiza(TObject* sender);
    void ChamaEventoImprime(TObject* sender);
};

}  // namespace vorna
