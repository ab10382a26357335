// The complement dialog of the instruction form: the pending row's date (the server's, locked),
// its complement (checked by the instruction's complement kind on OK) and its observation.
#pragma once
#include "frame/forms/C_Filter.h"

namespace vorna {

class TDataSource;
class TDBEdit;
class TDBMemo;
class TEdit;
class TLabel;
class TF_Instrucao_Titulo;

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    VORNA_CLASS(TF_Instrucao_Titulo_Detalhe, TFilter)
public:
    // The form owns the dialog; the fields are bound to its pending list, and OK reads the
    // complement kind of the instruction typed in its instruction field.
    TF_Instrucao_Titulo_Detalhe(TComponent* owner, TDataSource* pendente, TEdit* instrucao);

    TLabel* lblData;
    TDBEdit* DBEdit_Data;
    TLabel* lblComplemento;
    TDBEdit* DBEdit_Complemento;
    TLabel* lblObservacao;
    TDBMemo* DBMemo_Observacao;

    void B_OKClick(TObject* sender) override;
    void B_CancelaClick(TObject* sender) override;
    void FormShow(TObject* sender);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);

private:
    TEdit* instrucao_;
};

}  // namespace vorna
