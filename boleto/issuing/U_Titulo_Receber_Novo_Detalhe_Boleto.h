// The boleto dialog of one receivable title: the user picks the value the boleto carries (original,
// open or updated), a Data Base and a justification, and views, prints or mails the boleto. A
// title whose account registers its boletos with the outside service (remittance kinds "PM", "PA",
// or a species with a service agreement, "PB") is registered, fetched and stored through the
// service client; every other title goes through the boleto engine (generation, or the stored
// boleto this dialog already generated). The receivables screens show it modally for one title, or
// drive it unshown for each further title of a batch print (batch mode: errors become rows of the
// title's inconsistency list and the dialog closes).
#pragma once
#include <string>

#include "frame/forms/C_Print_Form5.h"

namespace vorna {

class TDataSet;
class TF_eDocImpressaoBoleto;
class TLabel;
class TQuery;
class TcxDateEdit;
class TcxMemo;
class TcxRadioGroup;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe_Boleto, TF_Print_Form5)
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(TComponent* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    TLabel* lblDataBase;
    TcxDateEdit* edtDataBase;
    TLabel* lblJustificativa;
    TcxMemo* mmJustificativa;
    TLabel* lblValorDocumento;
    TcxRadioGroup* rdgValorDocumento;   // 0 "Valor Original", 1 "Valor Em Aberto", 2 "Valor Atualizado"
    TToolButton* ToolButton1;

    TQuery* qryParametrosFinanceiro;
    TQuery* Q_Obs_Banco;
    TQuery* Q_SolicitaPlugBoleto;
    TQuery* Q_ParametrosPlugBoleto;

    // Batch mode, set by the receivables list before the dialog is used.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;

    // Keeps the title and makes it the only key of list 10.
    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    // True locks the value option and the Data Base (cleared); false unlocks them with today.
    void habilitaOpcaoValorDocumento(bool habilitar);
    // True unlocks the Data Base (today), the value option and the justification; false locks them.
    void HabilitaDesabilitaComponentes(bool habilitar);

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void B_VisualizaClick(TObject* sender);
    void B_ImprimeClick(TObject* sender);
    void B_EnviaClick(TObject* sender);
    void rdgValorDocumentoClick(TObject* sender);
    void Q_ParametrosPlugBoletoBeforeOpen(TDataSet* dataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(TDataSet* dataSet);
    void Q_Obs_BancoBeforeOpen(TDataSet* dataSet);

private:
    TF_eDocImpressaoBoleto* servico_ = nullptr;   // owned as a component
    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    std::string FSQLPlugBoleto;

    void ValidaDataBaseBoleto();
    std::string TipoRemessaTitulo(double titulo);
    void ReabreQueriesPlugBoleto();
    void RestauraSQLPlugBoleto();
    // Gives the title its nosso número; an error rolls back and passes to the caller.
    void GeraNossoNumeroPlugBoleto(double titulo);

    // The view ("V") and print ("I") buttons.
    void VisualizaImprime(const std::string& operacao);
    void PassosGuardados(const std::string& operacao);
    void CaminhoServico(bool visualizar);
    bool DataBaseVazia() const;
    void BloqueiaDataBase(bool bloquear);
    void DefineValorDocumento(bool habilitado);
    void FinalizaLote();
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;

// The statements the boleto forms hand the registration client (parameters in brackets):
// the registration query of one open title [OPCAO_VALOR, DATA_BASE, TITULO_RECEBER], only of a
// collection species of type 'CO' when `somenteCobranca`; the bank observation
// [SEQUENCIAL_CONTA_CORRENTE, BANCO]; the request query of one title [TITULO_RECEBER], which carries
// the account's homologation state and print type as the registration does.
std::string SqlParametrosPlugBoleto(bool somenteCobranca);
std::string SqlObservacaoPlugBoleto();
std::string SqlSolicitaPlugBoleto();
// Fills the bank observation's parameters from the registration query's current row (0 when it
// has none).
void ParametrosObservacaoPlugBoleto(TQuery& observacao, TQuery& registro);

}  // namespace vorna
