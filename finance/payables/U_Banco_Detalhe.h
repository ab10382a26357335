// The bank detail of the bank register: one row of the bank list (its controls bind to the list's
// DS_Banco) with five tabs: the cheque form and its print positions, the electronic payment
// settings, the translations of statement texts into bank histories, the financial products
// offered through the bank, and the bank's bar-code types with their field layouts. The lists of
// the last three tabs are the bank's own rows, read again each time the detail is shown; their
// buttons save the bank first. A bank whose boleto printing is homologated keeps its identity
// (code, name, correspondent flag) locked.
#pragma once
#include <vector>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TColumn;
class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TF_Banco;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_TipoCodBar;
class TLabel;
class TPageControl;
class TPanel;
class TShape;
class TTabSheet;
class TUpdateSQL;
struct TCellStyle;
struct TGridDrawState;

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Banco_Detalhe, TF_DetailGrid2)
public:
    // Created by the list form, which owns it; its controls edit the list's current row.
    explicit TF_Banco_Detalhe(TF_Banco& lista);
    ~TF_Banco_Detalhe() override;

    TDataSource* DS_Banco;   // the list's
    TDBEdit* DBE_CodigoBanco;
    TDBEdit* DBE_Nome;
    TDBEdit* DBE_HomePage;
    TDBCheckBox* DBCB_BancoCorrespondente;
    TPageControl* PageControl1;

    TTabSheet* TS_Cheque;
    TSpeedButton* B_ChequeValor;
    TSpeedButton* B_ChequeExtenso;
    TSpeedButton* B_ChequeExtenso2;
    TSpeedButton* B_ChequeNominal;
    TSpeedButton* B_ChequeData;
    TSpeedButton* B_ChequeAno;
    TSpeedButton* B_ChequeVencimento;
    TDBEdit* DBE_QuantidadeLinhas;
    TDBEdit* DBE_Largura;
    TDBEdit* DBE_DigitoImpressora;
    TDBEdit* DBE_QuantidadeCheques;

    TTabSheet* TS_PagamentoEletronico;
    TDBEdit* DBE_RemessaPagamento;
    TDBEdit* DBE_RetornoPagamento;
    TDBComboBox* DBCB_Leiaute;
    TDBEdit* DBE_CodigoISPB;
    TDBEdit* DBE_VersaoLayout;
    TDBEdit* DBE_DensidadeGravacao;
    TDBEdit* DBE_NumeroInicialRemessa;

    TTabSheet* TS_ExtratoBancario;
    TQuery* Q_Extrato;
    TUpdateSQL* Upd_Extrato;
    TDataSource* DS_Extrato;
    TDBGrid* DBGrid_Extrato;
    TSpeedButton* B_AdicionaExtrato;
    TSpeedButton* B_ModificaExtrato;
    TSpeedButton* B_ExcluiExtrato;
    TPopupMenu* PopupMenu_Extrato;

    TTabSheet* TS_ProdutosFinanceiros;
    TQuery* Q_ProdutoFinanceiro;
    TUpdateSQL* Upd_ProdutoFinanceiro;
    TDataSource* DS_ProdutoFinanceiro;
    TDBGrid* DBGrid_ProdutoFinanceiro;
    TSpeedButton* B_AdicionaProduto;
    TSpeedButton* B_ExcluiProduto;

    TTabSheet* TS_TiposCodBar;
    TQuery* Q_TipoCodBar;
    TUpdateSQL* Upd_TipoCodBar;
    TDataSource* DS_TipoCodBar;
    TDBGrid* DBGrid_TipoCodBar;
    TSpeedButton* B_AdicionaTipo;
    TSpeedButton* B_ModificaTipo;
    TSpeedButton* B_ExcluiTipo;
    TSpeedButton* B_CopiaTipo;
    TPopupMenu* PopupMenu_TipoCodBar;
    TPanel* Panel_Padrao;
    TShape* Shape_Padrao;
    TLabel* Label_Padrao;

    TF_TipoCodBar* F_TipoCodBar = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void DBE_CodigoBancoExit(TObject* sender);
    void DBE_CodigoISPBKeyPress(TObject* sender, char& key);
    void DBE_CodigoISPBChange(TObject* sender);
    void B_ChequeClick(TObject* sender);
    void ChamaCadastroExtrato(TObject* sender);
    void B_AdicionaProdutoClick(TObject* sender);
    void B_ExcluiProdutoClick(TObject* sender);
    void Q_ProdutoFinanceiroAfterPost(TDataSet* dataSet);
    void ChamaCadastroTipoCodBar(TObject* sender);
    void B_ExcluiTipoClick(TObject* sender);
    void B_CopiaTipoClick(TObject* sender);
    void DBGrid_TipoCodBarDrawColumnCell(int recNo, const TGridDrawState& state, TCellStyle& style);

    // The bank's code in the list's current row, 0 when it has none.
    int CodigoBanco() const;

private:
    // The lists of the tabs, opened again for the current bank.
    void ReabreListas();
    // Code, name and correspondent flag: editable unless the bank has a homologated boleto.
    void AjustaIdentidade();
    bool ExisteHomologacao(int codigoBanco) const;
    TTabSheet* Aba(const char* nome, const char* caption);
    void CriaAbaCheque();
    void CriaAbaPagamentoEletronico();
    void CriaAbaExtrato();
    void CriaAbaProdutos();
    void CriaAbaTipos();
};

}  // namespace vorna
