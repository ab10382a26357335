// The payable title detail, as far as the payment modality editor and the payables browser need
// it: the title's modality rows (cached updates through Upd_Titulo_Modalidade, the 73 columns of
// VORNA_FIN.TITULO_PAGAR_MODALIDADE), the defaults of a new row, the hand-over of a posted row's
// bar-code fields, the closed-invoice flag, the modality buttons that open the editor it owns, and
// what the browser sets before showing it: whether the title may be edited, the instalment
// button, and the advance balance of the title.
#pragma once
#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TQuery;
class TSpeedButton;
class TUpdateSQL;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_Titulo_Pagar_Detalhe_Custo;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Titulo_Pagar_Detalhe(TComponent* owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    TQuery* Q_Titulo_Modalidade;
    TUpdateSQL* Upd_Titulo_Modalidade;
    TDataSource* DS_Titulo_Modalidade;
    TQuery* Q_Total_Modalidade;
    TSpeedButton* SpeedButton1;   // "Ad&iciona"
    TSpeedButton* SpeedButton2;   // "&Modifica"
    TSpeedButton* SpeedButton3;   // "Excl&ui"
    int v_nota_entrada_fechado = 0;

    // Set by the caller before showing: true, the title may be edited; false, it is only shown.
    bool AtivaOuDesativa = true;
    TSpeedButton* b_parcela;   // "G&erar Parcelas"
    // The advance balance of the title of key :Chave (VALOR_ADIANTAMENTO, T_COMPENSADO,
    // T_RESARCIDO, SALDO).
    TQuery* Q_Total;

    // The modality rows of the payable list's current title, read again.
    void AbreModalidades();

    void Q_Titulo_ModalidadeAfterInsert(TDataSet* dataSet);
    void Q_Titulo_ModalidadeBeforePost(TDataSet* dataSet);
    void SpeedButton1Click(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void SpeedButton3Click(TObject* sender);

    // The title's cost rows (cached updates through Upd_Custo_Titulo_Pagar) and their totals:
    // VALOR_DISTRIBUIDO and A_DISTRIBUIR of the payable list's current title.
    TQuery* Q_Custo_Titulo_Pagar;
    TUpdateSQL* Upd_Custo_Titulo_Pagar;
    TDataSource* DS_Custo_Titulo_Pagar;
    TQuery* Q_Total_Custo;
    TDataSource* DS_Total_Custo;
    void AbreCustos();
    void AbreTotalCusto();
    void Q_Custo_Titulo_PagarAfterInsert(TDataSet* dataSet);
    void Q_Custo_Titulo_PagarBeforePost(TDataSet* dataSet);
    void Notification(TComponent* component, TOperation operation) override;

private:
    void GravaTitulo();
    void CriaCustos();
    TF_Titulo_Pagar_Detalhe_Custo* custo_ = nullptr;   // the cost dialog, owned by the application
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

}  // namespace vorna
