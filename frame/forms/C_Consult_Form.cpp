/*
 * Builds a resizable consult window and its tool bar; the buttons get no click handler here, so a
 * derived screen has to bind them.
 */
#include "frame/forms/C_Consult_Form.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

TF_Consult_Form::TF_Consult_Form(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_Consult_Form");
    BorderStyle = TBorderStyle::bsSizeable;
    b_legenda = CriaBotao(this, ToolBar1, "b_legenda", "&Legenda", "");
    // Both this button and the chart button start hidden, so a screen that uses one has to show
    // it.
    b_legenda->SetVisible(false);
    b_grafico = CriaBotao(this, ToolBar1, "b_grafico", "&Gráfico", "Exibe gráfico");
    b_grafico->SetVisible(false);
    b_detalhe = CriaBotao(this, ToolBar1, "b_detalhe", "&Detalhes", "Exibe detalhes");
    b_imprime = CriaBotao(this, ToolBar1, "b_imprime", "&Imprime", "Imprime os dados");
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
}

}  // namespace vorna
