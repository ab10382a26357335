// One destination title of a conversion, on the conversion form's destination query: company,
// species, agent, collection species, bank, cost object and currency looked up by code, number,
// dates, amounts and remark. A new title starts from the settlement's work row with the value the
// conversion still lacks; it is stored only when its cost object is one of revenue.
#pragma once
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TControl;
class TDataSet;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao;
class TLabel;
class TSpeedButton;

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Recebimento_Titulo_Conversao_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(TComponent* owner = nullptr);

    int plano_contas_unificado = 0;   // PLANO_CONTAS_UNIFICADO, read when the dialog shows

    // The fields looked up by code, in the order of the look-up table.
    enum TConsulta { cLocal, cEmpresa, cEspecie, cAgente, cEspecieCobranca, cBanco, cEmpenho, cMoeda, cConsultas };
    TDBEdit* Codigos[cConsultas];
    TSpeedButton* Botoes[cConsultas];
    TLabel* Legendas[cConsultas];   // the caption before each code
    TLabel* lbEmpresa;              // the names shown by label rather than by a column
    TLabel* lbBanco;

    TDBEdit* DBEditChave;
    TDBEdit* DBEditOrigem;
    TDBEdit* DBEditNumero;
    TDBEdit* DBEditCliente;
    TLabel* lbCliente;
    TDBDateEdit* DBDateEmissao;
    TDBDateEdit* DBDateVencimentoOriginal;
    TDBDateEdit* DBDateVencimento;
    TDBEdit* DBEditValor;
    TDBEdit* DBEditMulta;
    TDBEdit* DBEditMora;
    TDBEdit* DBEditDesconto;
    TDBDateEdit* DBDateDesconto;
    TDBEdit* DBEditDespesas;
    TDBEdit* DBEditNumeroBanco;
    TDBMemo* DBMemoObservacao;

    // A new title goes after those listed, so that the list keeps the order they were made in.
    void Novo() override;

    void FormShow(TObject* sender);
    void CodigoExit(TConsulta campo);
    void Pesquisa(TConsulta campo);
    void DBDateVencimentoOriginalExit(TObject* sender);
    void DBEditDescontoEnter(TObject* sender);
    void DBDateDescontoEnter(TObject* sender);

    // Bound by the conversion form on its destination query.
    void Q_Titulo_DestinoAfterInsert(TDataSet* dataSet);
    void Q_Titulo_DestinoBeforePost(TDataSet* dataSet);

private:
    TF_Recebimento_Titulo_Conversao& Conversao() const;
    TF_Recebimento_Titulo& Liquidacao() const;
    TDataSet& Titulo() const;
    bool Editando() const;
    // The cost objects the title may take, for the search.
    std::string ConsultaEmpenhos() const;
};

}  // namespace vorna
