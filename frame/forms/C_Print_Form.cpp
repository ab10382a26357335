/*
 * Builds the base screen shown before a report: toolbar, popup menu and print dialog. A preview or
 * print click does not reach a descendant's handler directly; FormCreate moves that handler into
 * EventoVisualizaFilho or EventoImprimeFilho and puts a forwarding call on the button. The
 * descendant's handlers therefore have to be on the buttons before the create event runs. Both
 * forwarding calls share the flag BotaoClicado.
 */
#include "frame/forms/C_Print_Form.h"

#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "frame/forms/PrintKit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Print_Form::TF_Print_Form(TComponent* owner) : TForm(owner) {
    SetName("F_Print_Form");
    SetCaption("Relatorio");
    BorderStyle = TBorderStyle::bsSingle;
    Position = TPosition::poScreenCenter;
    KeyPreview = true;

    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1", this);
    ToolBar1->Align = TAlign::alTop;
    B_Visualiza = CriaBotao(this, ToolBar1, "B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo");
    B_Imprime = CriaBotao(this, ToolBar1, "B_Imprime", "&Imprime", "Imprime o relatório");
    ToolButton1 = CreateComponent<TToolButton>(this, "ToolButton1", ToolBar1);
    ToolButton1->Style = TToolButtonStyle::tbsDivider;
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fecha a tela", [this](TObject* s) { B_SairClick(s); });
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    PopupMenu = PopupMenu1;
    Visualiza1 = CriaItemMenu(this, PopupMenu1, "Visualiza1", "&Visualiza", "Ctrl+L");
    Imprime1 = CriaItemMenu(this, PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P");
    N1 = CriaItemMenu(this, PopupMenu1, "N1", "-", "");
    Sair1 = CriaItemMenu(this, PopupMenu1, "Sair1", "&Sair", "Esc");

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
}

// Meant to run once per form: a second pass would overwrite the stored handlers with the
// forwarding lambdas, and the descendant's own handlers would be lost.
void TF_Print_Form::FormCreate(TObject*) {
    Application.ProcessMessages();
    EventoVisualizaFilho = std::move(B_Visualiza->OnClick);
    EventoImprimeFilho = std::move(B_Imprime->OnClick);
    B_Visualiza->OnClick = [this](TObject* s) { ChamaEventoVisualiza(s); };
    B_Imprime->OnClick = [this](TObject* s) { ChamaEventoImprime(s); };
    BotaoClicado = false;
}

void TF_Print_Form::FormShow(TObject*) {
    // The right is looked up under the name the form has when it is shown, so a descendant that
    // sets its own name is checked under that name. Both buttons follow the same right.
    B_Imprime->SetEnabled(VerificaPermissao("print", Name()));
    B_Visualiza->SetEnabled(VerificaPermissao("print", Name()));
}

void TF_Print_Form::FormKeyPress(TObject*, char& key) {
    RegraEnter(*this, key);
}

void TF_Print_Form::B_ConfiguraClick(TObject*) { PrintDialog1->Execute(); }
void TF_Print_Form::B_SairClick(TObject*) { Close(); }

void TF_Print_Form::ChamaEventoVisualiza(TObject* sender) {
    ChamaEventoGuardado(*this, BotaoClicado, EventoVisualizaFilho, sender);
}

void TF_Print_Form::ChamaEventoImprime(TObject* sender) {
    ChamaEventoGuardado(*this, BotaoClicado, EventoImprimeFilho, sender);
}

}  // namespace vorna
