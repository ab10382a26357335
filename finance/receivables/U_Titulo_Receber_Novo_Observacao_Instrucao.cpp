/*
 * Shows the observation of the current instruction row in a memo of its own, bound straight to the
 * dataset, with a single button that closes the window.
 */
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"

namespace vorna {

TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(TComponent* owner,
                                                                                         TDataSource* DS_Instrucao)
    : TFilter(owner) {
    SetName("F_Titulo_Receber_Novo_Observacao_Instrucao");
    SetCaption("Observação Instrução");
    // The inherited buttons are hidden because closing here neither confirms nor cancels anything;
    // typed text belongs to the bound row.
    B_OK->SetVisible(false);
    B_Cancela->SetVisible(false);
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "", [this](TObject*) { Close(); });
    DBMemo1 = CriaControle<TDBMemo>(this, "DBMemo1", this);
    DBMemo1->MaxLength = 1024;
    DBMemo1->SetDataSource(DS_Instrucao);
    DBMemo1->SetDataField("OBSERVACAO");
    OnShow = [this](TObject* s) { FormShow(s); };
}

TF_Titulo_Receber_Novo_Observacao_Instrucao::~TF_Titulo_Receber_Novo_Observacao_Instrucao() {
    OnShow = nullptr;
    // The global is cleared only if it points to this instance, so destroying another one leaves
    // it intact.
    if (F_Titulo_Receber_Novo_Observacao_Instrucao == this) F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(TObject*) {
    TField* f = DBMemo1->Field();
    // A missing field counts as length 0. At 500 characters there is no scroll bar, at 501 a
    // vertical one; the choice is made only on show.
    const int tamanho = f ? Length(f->AsString()) : 0;
    DBMemo1->ScrollBars = tamanho > 500 ? TScrollStyle::ssVertical : TScrollStyle::ssNone;
}

}  // namespace vorna
