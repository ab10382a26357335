// One translation of a bank's statement text: the text found in the statement (kept in upper
// case), the bank histories its credits and its debits are booked with, whether the statement is
// updated by it, and how the text is matched. The dialog edits the bank detail's current row and
// gives that data set its rules: a new row takes its key from the sequence, the list's bank,
// "Atualiza Extrato" on and the exact match; a row without text is refused at post.
#pragma once
#include <memory>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TRegrasDaLinha;

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Banco_Detalhe_Extrato_Bancario, TF_DetailGrid2)
public:
    // dsExtrato: the bank detail's translations; dsBanco: the bank list's row they belong to.
    TF_Banco_Detalhe_Extrato_Bancario(TComponent* owner, TDataSource& dsExtrato, TDataSource& dsBanco);
    ~TF_Banco_Detalhe_Extrato_Bancario() override;

    TDataSource* DS_Extrato;
    TDataSource* DS_Banco;
    TDBEdit* DBE_Descricao;
    TDBEdit* DBE_HistoricoCredito;
    TSpeedButton* B_PesquisaCredito;
    TDBText* DBT_HistoricoCredito;
    TDBEdit* DBE_HistoricoDebito;
    TSpeedButton* B_PesquisaDebito;
    TDBText* DBT_HistoricoDebito;
    TDBCheckBox* DBCB_AtualizaExtrato;
    TDBRadioGroup* DBRG_FormaBusca;

    void FormShow(TObject* sender);
    void Novo() override;
    void B_PesquisaHistoricoClick(TObject* sender);
    void DBE_HistoricoExit(TObject* sender);
    void Q_ExtratoAfterInsert(TDataSet* dataSet);
    void Q_ExtratoBeforePost(TDataSet* dataSet);

private:
    TDataSet& Extrato() const;
    std::unique_ptr<TRegrasDaLinha> regras_;
};

}  // namespace vorna
