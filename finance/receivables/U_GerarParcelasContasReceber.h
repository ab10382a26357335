// The instalment dialog of the receivable title detail: further titles copied from the title the
// detail edits, each by one database block that commits it, with its own key, the next instalment
// number in the title number and its own due date (the base date, or a number of days per copy).
#pragma once
#include <string>

#include "frame/forms/C_Form.h"
#include "platform/base/DateTime.h"

namespace vorna {

class TDBText;
class TEdit;
class TLabel;
class TRadioGroup;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    VORNA_CLASS(TF_GerarParcelasContasReceber, TF_Single_Form)
public:
    // The owner is the title detail whose title is copied (else the detail in its global).
    explicit TF_GerarParcelasContasReceber(TComponent* owner = nullptr);

    TSpeedButton* B_OK;
    TLabel* Label1;          // "Parcelas"
    TEdit* Edit1;            // the count
    TLabel* Label2;          // "Prazo"
    TLabel* Label3;          // the base due date ("Fixo")
    TEdit* Edit2;            // the days per copy ("Projeção Dias")
    TLabel* Label4;          // "Valor Parcela"
    TLabel* Label7;          // the instalment value
    TLabel* Label5;          // "Valor Total Parcela"
    TLabel* Label8;          // the instalments' total
    TLabel* Label6;          // "Valor Contrato": visible in contract mode only
    TDBText* DBText1;        // the contract's value
    TRadioGroup* RadioGroup1;

    std::string v_numero_titulo;   // the title number of the instalment being made
    double v_new_sequencial = 0;   // the key of the last instalment made; 0 at show and after a failed copy

    void FormShow(TObject* sender);
    void Edit1Exit(TObject* sender);
    void B_OKClick(TObject* sender);
    void RadioGroup1Click(TObject* sender);

private:
    TF_Titulo_Receber_Novo_Detalhe* Detalhe() const;
    void FocaQuantidade();
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;

}  // namespace vorna
