// The dialog of one collection instruction of a receivable title, on the title detail's
// instruction rows: a new row takes its date, code (with the catalogue search), complement and
// observation; a row already written can change only its observation. The code's exit reads the
// catalogue entry, which decides whether a complement is asked and in which form.
#pragma once
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSource;
class TDBEdit;
class TDBMemo;
class TLabel;
class TSpeedButton;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe_Instrucao, TF_DetailGrid2)
public:
    // Owned by the title detail, bound to its instruction rows.
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(TF_Titulo_Receber_Novo_Detalhe* detalhe, TDataSource* DS_Instrucao);

    TLabel* lblData;
    TDBEdit* DBEdit2;   // DATA
    TLabel* lblInstrucao;
    TDBEdit* DBEdit1;   // CODIGO_INSTRUCAO_COBRANCA
    TSpeedButton* b_instrucao;
    TDBEdit* DBEdit3;   // DESCRICAO
    TLabel* lblComplemento;
    TDBEdit* DBEdit4;   // COMPLEMENTO
    TLabel* lblObservacao;
    TDBMemo* DBMemo1;   // OBSERVACAO

    // A new instruction is appended after the others.
    void Novo() override;
    void FormShow(TObject* sender);
    void DBEdit1Exit(TObject* sender);
    void DBEdit1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void b_instrucaoClick(TObject* sender);
    void B_NovoClick(TObject* sender);

private:
    TF_Titulo_Receber_Novo_Detalhe* detalhe_;
};

// The refusal of an instruction the session user may not use, with its description.
std::string MensagemPermissaoInstrucao(const std::string& descricao);

}  // namespace vorna
