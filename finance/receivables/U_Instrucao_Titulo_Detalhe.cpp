/*
 * Builds the complement dialog over the caller's pending data source and decides whether OK may
 * close it. The fields are data-bound, so what the user types goes to the pending list's current
 * row and not to variables of the dialog. The buttons and the keyboard shortcuts end in the same
 * two click handlers, and the caller learns the outcome from ModalResult.
 */
#include "finance/receivables/U_Instrucao_Titulo_Detalhe.h"

#include <memory>
#include <string>

#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"

namespace vorna {

namespace {

constexpr const char* kDataInvalida = "Data inválida. Por favor, verifique!";

}  // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(TComponent* owner, TDataSource* pendente, TEdit* instrucao)
    : TFilter(owner), instrucao_(instrucao) {
    SetName("F_Instrucao_Titulo_Detalhe");
    SetCaption("Detalhes Instrução");
    lblData = CriaControle<TLabel>(this, "lblData", this, "Data");
    DBEdit_Data = CriaControle<TDBEdit>(this, "DBEdit_Data", this);
    DBEdit_Data->SetDataSource(pendente);
    DBEdit_Data->SetDataField("DATA");
    // The date is shown for information and cannot be edited here.
    DBEdit_Data->SetEnabled(false);
    lblComplemento = CriaControle<TLabel>(this, "lblComplemento", this, "Complemento");
    DBEdit_Complemento = CriaControle<TDBEdit>(this, "DBEdit_Complemento", this);
    DBEdit_Complemento->SetDataSource(pendente);
    DBEdit_Complemento->SetDataField("COMPLEMENTO");
    lblObservacao = CriaControle<TLabel>(this, "lblObservacao", this, "Observação");
    DBMemo_Observacao = CriaControle<TDBMemo>(this, "DBMemo_Observacao", this);
    DBMemo_Observacao->SetDataSource(pendente);
    DBMemo_Observacao->SetDataField("OBSERVACAO");
    DBMemo_Observacao->MaxLength = 1024;
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, unsigned short& key, TShiftState sh) { FormKeyDown(s, key, sh); };
}

void TF_Instrucao_Titulo_Detalhe::FormShow(TObject*) {
    // A disabled complement cannot take the focus, so the focus is moved only when the field
    // accepts typing.
    if (DBEdit_Complemento->Enabled()) DBEdit_Complemento->SetFocus();
}

void TF_Instrucao_Titulo_Detalhe::FormKeyDown(TObject*, unsigned short& key, TShiftState) {
    // Insert confirms and Escape cancels. The key is set to zero so that the focused field does
    // not handle it as well, and the button's Click keeps the checks of OK in force.
    if (key == VK_INSERT) {
        key = 0;
        B_OK->Click();
    } else if (key == VK_ESCAPE) {
        key = 0;
        B_Cancela->Click();
    }
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(TObject*) {
    const Variant tipo = RetornaValorCampo("VORNA_FIN.INSTRUCAO_COBRANCA", "TIPO_COMPLEMENTO", "CODIGO_INSTRUCAO_COBRANCA", "",
                                           Variant(Trim(instrucao_->Text())));
    // An instruction without a complement kind gives an empty string, which matches neither "N"
    // nor "D", so its complement is accepted unchecked.
    const std::string t = tipo.IsNull() ? "" : tipo.AsString();
    const std::string texto = Trim(DBEdit_Complemento->Text());
    if (t == "N") {
        // Zero passes: "0" is accepted and "-1" is refused.
        if (StrToFloat(texto) < 0) {
            MessageDlg("Não são permitidos valores negativos!", mtError, {mbOK});
            DBEdit_Complemento->SetFocus();
            return;
        }
    } else if (t == "D") {
        TDateTime data = 0;
        // The date is checked twice: first as text, then by binding it in a query, so a date the
        // database rejects is refused with the same message.
        bool valida = TryStrToDate(texto, data);
        if (valida) {
            try {
                TQuery q;
                q.SetDatabaseName("Data_Base");
                q.SQL.SetText("SELECT :DATA FROM DUAL");
                q.ParamByName("DATA").SetAsDate(data);
                q.Open();
            } catch (const Exception&) {
                valida = false;
            }
        }
        if (!valida) {
            MessageDlg(kDataInvalida, mtError, {mbOK});
            DBEdit_Complemento->SetFocus();
            return;
        }
    }
    // Reached only when no check failed; the earlier returns leave ModalResult unset, so the
    // dialog stays open for a correction.
    ModalResult = mrOk;
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick(TObject*) { ModalResult = mrCancel; }

}  // namespace vorna
