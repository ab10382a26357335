// The viewer of a collection instruction's whole observation (the grid shows its first 250
// characters): one read-only memo on the instruction row, with a vertical scroll bar only when
// the text is longer than 500 characters.
#pragma once
#include "frame/forms/C_Filter.h"

namespace vorna {

class TDataSource;
class TDBMemo;

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Observacao_Instrucao, TFilter)
public:
    // Bound to the instruction rows' data source.
    TF_Titulo_Receber_Novo_Observacao_Instrucao(TComponent* owner, TDataSource* DS_Instrucao);
    ~TF_Titulo_Receber_Novo_Observacao_Instrucao() override;

    TDBMemo* DBMemo1;
    TSpeedButton* B_Sair;

    void FormShow(TObject* sender);
};

extern TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao;

}  // namespace vorna
