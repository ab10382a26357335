/*
 * Gives the 5-series form a set of equally sized buttons and two handlers for consult screens.
 * Only the search button is bound to code here, and title clicks pass the grid's query and the
 * column's field name to OrdenaPorLinhas.
 */
#include "frame/forms/C_Consult_Form5.h"

#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

namespace {

TSpeedButton* Botao5(TF_Consult_Form5* f, const char* nome, const char* caption, const char* hint) {
    TSpeedButton* b = CriaBotao(f, f->ToolBar1, nome, caption, hint);
    b->Width = 65;
    b->Height = 26;
    b->Layout = TButtonLayout::blGlyphTop;
    return b;
}

}  // namespace

TF_Consult_Form5::TF_Consult_Form5(TComponent* owner) : TF_Single_Form5(owner) {
    SetName("F_Consult_Form5");
    B_Sair->Hint = "Fechar a janela";
    B_Localiza = Botao5(this, "B_Localiza", "&Localizar", "Localiza um registro");
    // The lambda calls the virtual method at click time, so a descendant's override runs without
    // binding the button again.
    B_Localiza->OnClick = [this](TObject* s) { B_LocalizaClick(s); };
    b_detalhe = Botao5(this, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = Botao5(this, "b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = Botao5(this, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
    b_grafico->SetVisible(false);
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
}

void TF_Consult_Form5::B_LocalizaClick(TObject*) { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(TColumn* Column) {
    // The cast gives null for a data set that is not a TQuery, and the click then changes nothing.
    auto* consulta = dynamic_cast<TQuery*>(Column->Grid()->DataSource()->DataSet());
    if (consulta) OrdenaPorLinhas(*consulta, Column->FieldName);
}

}  // namespace vorna
