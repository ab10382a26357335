// The dialog that puts cheques on the cheque screen's work list: the account's unprinted cheques
// not listed, or its printed ones of a period; each "OK" lists the current one at once.
#pragma once
#include "frame/forms/C_Form.h"

namespace vorna {

class TDataSource;
class TDateEdit;
class TDBGrid;
class TQuery;
class TRadioGroup;
class TSpeedButton;

class TF_Impressao_Cheque_Adiciona_Quelnor : public TF_Single_Form {
    VORNA_CLASS(TF_Impressao_Cheque_Adiciona_Quelnor, TF_Single_Form)
public:
    explicit TF_Impressao_Cheque_Adiciona_Quelnor(TComponent* owner = nullptr);

    TRadioGroup* RadioGroup1;   // "Não Impressos" / "Impressos"
    TDateEdit* DateEdit_Inicial;
    TDateEdit* DateEdit_Final;
    TSpeedButton* b_executa;
    TDBGrid* DBGrid1;
    TSpeedButton* B_Cancela;
    TQuery* Q_Nao_Impresso;
    TQuery* Q_Impresso;
    TDataSource* DS_Cheques;

    void FormCreate(TObject* sender);
    void RadioGroup1Click(TObject* sender);
    void b_executaClick(TObject* sender);
    void B_SairClick(TObject* sender) override;   // "&OK": lists the current cheque
    void B_CancelaClick(TObject* sender);
    void DBGrid1DblClick(TObject* sender);

private:
    void Reabre(TQuery& q);
};

}  // namespace vorna
