// The payable instalment dialog: further titles copied from the title the payable detail shows,
// each with its own key, the next instalment number in the title number, a due date by the chosen
// mode, its value and the source's cost rows fitted to that value. Each instalment and its cost
// rows are committed together: a failure undoes that instalment alone and keeps those made before.
#pragma once
#include <string>

#include "frame/forms/C_Form.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

namespace vorna {

class TcxDateEdit;
class TcxRadioGroup;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TLabel;
class TPanel;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    VORNA_CLASS(TF_GerarParcelasContasPagar, TF_Single_Form)
public:
    // The detail is the one whose title is copied; the owner frees the dialog.
    TF_GerarParcelasContasPagar(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe);
    ~TF_GerarParcelasContasPagar() override;

    TSpeedButton* B_OK;
    TLabel* Label1;                // "Parcelas"
    TEdit* Edit1;                  // the count
    TLabel* Label9;                // "Data": the start date
    TcxDateEdit* cxDateEdit1;      // the start date, used in every mode
    TLabel* Label2;                // "Prazo"
    TEdit* Edit2;                  // the days between due dates ("Projeção Dias")
    TLabel* Label3;                // "Dia"
    TEdit* edtDiaFixo;             // the day shown for "Dia Fixo"; the dates keep the start date's day
    TLabel* Label4;                // "Valor Parcela"
    TLabel* Label7;                // the instalment value
    TLabel* Label5;                // "Valor Total Parcela" (contract mode)
    TLabel* Label8;                // the contract total (contract mode)
    TLabel* Label6;                // "Valor Contrato": visible exactly in contract mode
    TcxRadioGroup* RadioGroup1;    // due dates: "Data Fixa", "Dia Fixo", "Projeção Dias"
    TcxRadioGroup* cxRadioGroup1;  // origin: "Manter  Origem", "Previsão"
    TPanel* Panel2;                // the forecast's place and emission, shown for "Previsão"
    TLabel* Label11;               // "Local"
    TEdit* EditEmpresaLocal;
    TSpeedButton* B_Local;
    TLabel* Label10;               // the place's name
    TLabel* Label12;               // "Emissão"
    TcxDateEdit* cxDateEdit2;

    std::string v_numero_titulo;   // the title number of the instalment being made
    double v_new_sequencial = 0;   // the key of the last instalment inserted; 0 when none was

    void FormShow(TObject* sender);
    void RadioGroup1Click(TObject* sender);
    void cxRadioGroup1Click(TObject* sender);
    void Edit1Exit(TObject* sender);
    void B_LocalClick(TObject* sender);
    void EditEmpresaLocalKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void EditEmpresaLocalExit(TObject* sender);
    void B_OKClick(TObject* sender);
    // The source's cost rows copied to the new title, when it has none, the last row read (the
    // highest key) taking up the difference between their sum and the instalment's value.
    void CopiaCustoParcelas(Currency valor, double novo, double fonte);

private:
    bool Contrato() const;
    bool Previsao() const;
    void FocaQuantidade();
    // Refuses (error, silent abort) a contract whose instalments do not add up to its value.
    void ConfereContrato(int quantidade, Currency valor) const;
    // The value of instalment i of n: the source's, but the invoice's remainder for the last one
    // and the contract's difference for the last one of a contract.
    Currency ValorParcela(int i, int n, Currency valor, Currency diferenca, double nota);
    // The number of instalment i: the source's number continued.
    std::string NumeroParcela(int i, double fonte);
    void InsereParcela(double fonte, TDateTime vencimento, Currency valor, const std::string& origem);
    TF_Titulo_Pagar_Detalhe& detalhe_;
    std::string prefixo_, sufixo_;
    int parcela_ = 0;
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;

}  // namespace vorna
