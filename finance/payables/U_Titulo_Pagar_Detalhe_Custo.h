// The cost split dialog of a payable title: one row of the payable detail's cost rows, charging
// part of the title's value to a commitment (with the unified chart of accounts, a ledger account)
// and a cost object, with a remark and an accounting history, beside the title's distributed and
// still undistributed totals.
#pragma once
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBMemo;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe_Custo, TF_DetailGrid2)
public:
    // Bound to the detail's cost rows and totals; the detail outlives the dialog.
    TF_Titulo_Pagar_Detalhe_Custo(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    TLabel* Label_Valor;
    TDBEdit* DBEdit_Valor;
    TGroupBox* GroupBox_Destino;
    TLabel* Label_Empenho;
    TDBEdit* DBEdit_Empenho;
    TSpeedButton* B_Empenho;
    TDBText* DBText_Empenho;
    TLabel* Label_ObjetoCusto;
    TDBEdit* DBEdit_ObjetoCusto;
    TSpeedButton* B_ObjetoCusto;
    TDBText* DBText_ObjetoCusto;
    TLabel* Label_ContaContabil;   // the ledger account the row posts to
    TLabel* Label_Observacao;
    TDBMemo* DBMemo_Observacao;
    TPanel* Panel_Historico;
    TLabel* Label_Historico;
    TDBEdit* DBEdit_Historico;
    TSpeedButton* B_Historico;
    TDBText* DBText_Historico;
    TLabel* Label_Distribuido;
    TDBText* DBText11;   // "Distribuído"
    TLabel* Label_ADistribuir;
    TDBText* DBText12;   // "A Distribuir"
    TQuery* Q_ContaContabil;

    int plano_contas_unificado = 0;

    // Loads the commitment's ledger account into Q_ContaContabil and sets the row's cost object and
    // its editor from it.
    void verifica_conta_contabil(const std::string& codigo_empenho);

    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void B_GravaClick(TObject* sender);
    void B_EmpenhoClick(TObject* sender);
    void B_ObjetoCustoClick(TObject* sender);
    void B_HistoricoClick(TObject* sender);
    void DBEdit_EmpenhoExit(TObject* sender);
    void DBEdit_ObjetoCustoExit(TObject* sender);
    void DBEdit_HistoricoExit(TObject* sender);

private:
    TDataSet& Linha() const;
    bool Unificado() const { return plano_contas_unificado == 1; }
    bool Sistema() const;
    bool Devolucao() const;
    void CriaTela();
    void Recusa(TDBEdit* edit, const std::string& mensagem);
    void MostraContaContabil();
    void ReabreTotais();

    TF_Titulo_Pagar_Detalhe& detalhe_;
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;

}  // namespace vorna
