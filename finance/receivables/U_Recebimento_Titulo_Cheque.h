// The receipt of a settlement's titles by pre-dated cheques: the current account that receives
// them, the titles' work rows above and the cheques below, both the settlement form's datasets.
// OK writes one cheque-receipt row per title, linked to every cheque, once the cheques add up to
// the titles' net total; Cancel deletes the cheques saved during the receipt.
#pragma once
#include <string>

#include "frame/forms/C_Filter.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    VORNA_CLASS(TF_Recebimento_Titulo_Cheque, TFilter)
public:
    explicit TF_Recebimento_Titulo_Cheque(TComponent* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    std::string operacao_cheque;   // "N": a new receipt; anything else only shows it
    std::string operacao;          // "N" adding a cheque, "A" changing one

    TLabel* lblConta;
    TEdit* Edit3;
    TSpeedButton* b_conta;
    TLabel* lbNomeConta;
    TLabel* lbBanco;
    TLabel* lbNomeBanco;
    TLabel* lbAgencia;
    TLabel* lbNomeAgencia;
    TQuery* Q_Total;
    TDataSource* DS_Total;
    TLabel* lbTotalTitulos;
    TLabel* lbTotalCheque;
    TDBGrid* DBGrid1;   // the titles
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TPopupMenu* PopupMenu_Titulo;
    TMenuItem* ModificaTitulo1;
    TMenuItem* ExcluiTitulo1;
    TDBGrid* DBGrid2;   // the cheques
    TSpeedButton* SpeedButton1;   // "Adiciona"
    TSpeedButton* SpeedButton2;   // "Modifica"
    TSpeedButton* SpeedButton3;   // "Exclui"
    TPopupMenu* PopupMenu_Cheque;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;

    TF_Recebimento_Titulo_Banco_Detalhe* F_Detalhe_Titulo = nullptr;
    TF_Recebimento_Titulo_Cheque_Detalhe* F_Detalhe_Cheque = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void SpeedButton1Click(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void SpeedButton3Click(TObject* sender);
    void b_modificaClick(TObject* sender);
    void b_excluiClick(TObject* sender);
    void b_contaClick(TObject* sender);
    void Edit3Exit(TObject* sender);
    void Edit3KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_OKClick(TObject* sender) override;
    void B_CancelaClick(TObject* sender) override;
    void Valor_Total_Cheque();
    void Cancelar_Operacao();

    // The settlement form whose datasets the receipt works on.
    TF_Recebimento_Titulo& Liquidacao() const;

private:
    // The account of Edit3 looked up; false when it is no usable account.
    bool ValidaConta();
    void RegraAdiciona();
    void AbreTotal();
    void IniciaTransacao();
};

extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;

}  // namespace vorna
