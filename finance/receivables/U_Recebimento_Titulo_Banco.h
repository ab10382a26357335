// The receipt of a settlement's titles through a bank account: the titles prepared by the
// settlement form (its work rows) are checked, changed or removed, the account, history, species,
// document and date are filled, and "OK" writes one bank movement for the sum of the net amounts
// and one receipt row per title, in one transaction.
#pragma once
#include <string>

#include "frame/forms/C_Filter.h"

namespace vorna {

class TDateEdit;
class TDBGrid;
class TEdit;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;

class TF_Recebimento_Titulo_Banco : public TFilter {
    VORNA_CLASS(TF_Recebimento_Titulo_Banco, TFilter)
public:
    explicit TF_Recebimento_Titulo_Banco(TComponent* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco() override;

    // "N": a new receipt (the only operation callers use).
    std::string operacao;

    TEdit* Edit3;   // account number
    TSpeedButton* b_conta;
    TLabel* Label_NomeConta;
    TLabel* Label_Banco;
    TLabel* Label_NomeBanco;
    TLabel* Label_Agencia;
    TLabel* Label_NomeAgencia;
    TEdit* Edit5;   // history
    TSpeedButton* b_historico;
    TLabel* Label_Historico;
    TEdit* Edit6;   // movement species
    TSpeedButton* b_especie;
    TLabel* Label_Indice;
    TEdit* Edit7;   // document
    TDateEdit* DateEdit1;
    TLabel* Label_Total;
    TDBGrid* DBGrid1;   // "Títulos Selecionados"
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TPopupMenu* PopupMenu1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;
    TQuery* Q_Work_Recebimento;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void Edit3Exit(TObject* sender);
    void b_contaClick(TObject* sender);
    void Edit3KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Edit5Exit(TObject* sender);
    void b_historicoClick(TObject* sender);
    void Edit5KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void b_especieClick(TObject* sender);
    void Edit6KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Edit7Exit(TObject* sender);
    void b_modificaClick(TObject* sender);
    void Modifica1Click(TObject* sender);
    void DBGrid1DblClick(TObject* sender);
    void b_excluiClick(TObject* sender);
    void Exclui1Click(TObject* sender);
    void B_OKClick(TObject* sender) override;
    void B_CancelaClick(TObject* sender) override;

    // The sum of the net amounts of the work rows, as the total label shows it.
    void AtualizaTotal();

private:
    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    // The receipt detail this dialog made and owns (also in F_Recebimento_Titulo_Banco_Detalhe).
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe_ = nullptr;

    void CriaControles();
    // The account conditions shared by the check and the search: active, allowed for the kind
    // and, with local companies in use, of the local company or one listed under it.
    static std::string CondicaoConta();
    void ParametrosConta(TQuery& q) const;
    void GravaMovimento(double total);
    void GravaRecebimentos();
};

extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;
extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;

}  // namespace vorna
