// A bank's bar-code type: its name, whether it is the bank's default (one per bank), and its
// fields grouped by the code they slice ("Código Barra", "Linha Digitável"). The dialog edits the
// bank detail's current type row and gives that data set its rules: a new type takes its key from
// VORNA_FIN.SQ_TIPO_CODBAR and the bank of the detail, and a second default of a bank is refused.
#pragma once
#include <memory>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TF_Config_Boleto;
class TRegrasDaLinha;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridLevel;

class TF_TipoCodBar : public TF_DetailGrid2 {
    VORNA_CLASS(TF_TipoCodBar, TF_DetailGrid2)
public:
    // dsTipoCodBar: the bank detail's types; dsBanco: the bank list's row they belong to.
    TF_TipoCodBar(TComponent* owner, TDataSource& dsTipoCodBar, TDataSource& dsBanco);
    ~TF_TipoCodBar() override;

    TDataSource* DS_TipoCodBar;
    TDataSource* DS_Banco;
    TDBText* DBT_Codigo;
    TDBEdit* DBE_Descricao;
    TDBCheckBox* DBCB_Padrao;
    TQuery* Q_Config_Boleto;
    TUpdateSQL* Upd_Config_Boleto;
    TDataSource* DS_Config_Boleto;
    TcxGrid* cxGrid_Campos;
    TcxGridDBBandedTableView* cxGrid_CamposDBBandedTableView1;
    TcxGridLevel* cxGrid_CamposLevel1;
    TcxGridDBBandedColumn* cxCol_Ordem;
    TcxGridDBBandedColumn* cxCol_NomeCampo;
    TcxGridDBBandedColumn* cxCol_Descricao;
    TcxGridDBBandedColumn* cxCol_Posicao;
    TcxGridDBBandedColumn* cxCol_Tamanho;
    TcxGridDBBandedColumn* cxCol_Tipo;
    TSpeedButton* B_AdicionaCampo;
    TSpeedButton* B_ModificaCampo;
    TSpeedButton* B_ExcluiCampo;
    TF_Config_Boleto* F_Config_Boleto = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void ChamaCadastroConfigBoleto(TObject* sender);
    void Q_TipoCodBarAfterInsert(TDataSet* dataSet);
    void Q_TipoCodBarBeforePost(TDataSet* dataSet);

private:
    // The field list of the current type, opened again.
    void ReabreCampos();
    TDataSet& Tipos() const;
    std::unique_ptr<TRegrasDaLinha> regras_;
};

}  // namespace vorna
