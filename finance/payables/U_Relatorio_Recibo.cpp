/*
 * Collects the movement keys of the cheques selected in the cheque screen's grid and hands them,
 * with the account, to a receipt report that is previewed or printed. Both buttons share one
 * handler, which tells them apart by the sender.
 */
#include "finance/payables/U_Relatorio_Recibo.h"

#include <memory>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "finance/payables/U_Recibo_Cheque.h"
#include "platform/db/Fields.h"
#include "platform/db/Table.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

// A missing field and a null one both give 0, so callers need no check of their own.
int Chave(TDataSet& ds, const char* campo) {
    const TField* f = ds.FieldByName(campo);
    return !f || f->IsNull() ? 0 : f->AsInteger();
}

}  // namespace

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TComponent* owner) : TF_Print_Form(owner) {
    SetName("F_Relatorio_Recibo");
    SetCaption("Impressão de Recibos");
    B_Visualiza->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
    B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

void TF_Relatorio_Recibo::FormShow(TObject* sender) {
    // The base handler runs first, so the buttons end up enabled whatever state it leaves them in.
    TF_Print_Form::FormShow(sender);
    B_Visualiza->SetEnabled(true);
    B_Imprime->SetEnabled(true);
}

void TF_Relatorio_Recibo::B_ImprimeClick(TObject* sender) {
    TF_Impressao_Cheque_Quelnor& tela = TelaImpressaoCheque(Owner());
    if (!PrintDialog1->Execute()) return;
    TTable& lista = *tela.TB_Work_Cheque;
    // Every selected cheque is of the account whose list is shown.
    const int conta = Chave(lista, "SEQUENCIAL_CONTA_CORRENTE");
    std::vector<int> movimentos;
    // The scan below moves the shared work list to its end; the bookmark lets the screen return to
    // the cheque it stood on.
    const TBookmark onde = lista.GetBookmark();
    for (lista.First(); !lista.Eof(); lista.Next())
        if (tela.DBGrid1->SelectedRows().CurrentRowSelected())
            movimentos.push_back(Chave(lista, "SEQUENCIAL_MOVIMENTO_BANCARIO"));
    if (onde && lista.BookmarkValid(onde)) lista.GotoBookmark(onde);
    auto recibo = std::make_unique<TF_Recibo_Cheque>(this);
    // With nothing selected no receipt is opened.
    if (movimentos.empty()) return;
    recibo->Abre(movimentos, conta);
    if (sender == B_Visualiza) recibo->Visualiza();
    else recibo->Imprime();
}

}  // namespace vorna
