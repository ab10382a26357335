// The receivable title detail: the list's current title edited through editors bound to the
// list's data source, the origin selector, which editors are writable in which situation (one
// table per situation), the tab dispatcher, the account and ledger checks the list's posting rules
// call, and the returns-of-goods assistant whose flag keeps the detail from saving by itself.
#pragma once
#include <array>
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TDataSet;
class TF_DevolucaoMercadoriaAssistente;
class TF_GerarParcelasContasReceber;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class Variant;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe, TF_DetailGrid2)
public:
    // The editors of the title, in the order the first-focus rule walks them.
    enum TCampo {
        cLocal, cEmpresa, cEspecie, cNumero, cCliente, cCedente, cEmitente, cAgente, cEmpenho, cObjetoCusto,
        cEspecieCobranca, cBanco, cContaCorrente, cBancoCorrespondente, cContaCorrespondente, cEmissao,
        cVencimentoOriginal, cVencimento, cMoeda, cValor, cMulta, cMora, cDesconto, cDataDesconto, cDespesas,
        cCampos
    };

    // Created on the list's query: the owner when it is the list, else the list in its global.
    explicit TF_Titulo_Receber_Novo_Detalhe(TComponent* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    std::array<TDBEdit*, cCampos> Editores{};
    std::array<TSpeedButton*, cCampos> Botoes{};   // the search button beside an editor, or none
    std::array<TLabel*, cCampos> Rotulos{};
    TSpeedButton* b_empresa = nullptr;              // Botoes[cEmpresa]
    TDBRadioGroup* rgOrigem;
    TDBMemo* mmObservacao;
    TLabel* lblCNPJ;
    TLabel* lblDocumentoOrigem;
    TPanel* pnlCorrespondente;
    TPanel* pnlCotacaoDia;
    TPanel* pnlNotaEntrada;
    TSpeedButton* B_GerarParcelas;
    TSpeedButton* B_EnviarAprovacao;
    TPageControl* PageControl1;
    TTabSheet* tsDocumento;
    TTabSheet* tsBoleto;
    TTabSheet* tsNegociacao;
    TTabSheet* tsObservacoes;
    TTabSheet* tsLucrosPerdas;
    // The boleto tab's buttons: "Visualiza", "Envia", "Atualizar", "Substituir", "Complementar".
    std::array<TSpeedButton*, 5> BotoesBoleto{};

    TQuery* Q_Parametros;
    TQuery* Q_Parametro;
    TQuery* Q_ContaContabil;
    TQuery* Q_Documento;
    // desconto_abatimento_boleto, codigo_instrucao_cancelamento of VORNA_VEN.PARAMETROS for the
    // parameter codigo_empresa.
    TQuery* Q_ParametrosVenda;
    // The title's stored boletos (parameter SEQUENCIAL_TITULO_RECEBER, filled when it opens).
    TQuery* qryTituloReceberBoleto;

    TF_DevolucaoMercadoriaAssistente* F_Assistente = nullptr;

    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    double old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    int plano_contas_unificado = 0;   // 1 = unified chart of accounts
    int nUtilizaEmpresaLocal = 0;     // 1 = accounts of the title's company and its branches only
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The last boleto stopped at the homologation divergence (written by the boleto dialog).
    bool vErroHomologacao = false;
    // The boleto dialog was already shown in the current batch (cleared when one is created).
    bool vMostrouTelaImpressaoBoleto = false;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormActivate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void B_NovoClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void PageControl1Change(TObject* sender);
    // Fills Q_ContaContabil for the ledger account and sets the cost object from it.
    void verifica_conta_contabil(double codigo_empenho);
    // The typed bank account checked and, for a correspondent bank, swapped with its
    // correspondent; a refusal ends with a silent abort.
    void ValidaContaCorrente();
    void HabilitaEdicaoTitulo(bool Habilita);
    void AtualizaEdicaoDataEmissao();
    void FocaPrimeiroCampoEditavel();
    void DesabilitaEdicaoFormulario(TCustomForm* Form);
    bool PossuiInstrucaoCampo(const std::string& Campo);
    void HabilitaEmpresaLocal(bool Habilita);
    void HabilitaDesconto(bool Habilita);
    void AtualizaDataDesconto();

    // The coded fields' look-ups: the search (F3 or the button) writes the chosen code and runs
    // the exit check, which fills the description and refuses a code with a box and a silent abort.
    void Pesquisa(TCampo campo);
    void CampoExit(TCampo campo);
    void CampoEnter(TCampo campo);
    void CampoKeyDown(TCampo campo, unsigned short& key);
    void rgOrigemChange(TObject* sender);
    // The accounts of the title's bank (and local company) in the search form; the chosen column.
    Variant pesquisaContaCorrente(int colunaRetorno);
    double RetornaValorIndice(double indice);
    std::string RetornaCifraMoeda(double indice);
    void LimpaContaCorrente();

    // What an editor may do: writable, read-only, disabled; for its button: on, off, unchanged.
    enum class TEstado { Mantem, Editavel, Travado, Desabilitado };
    void Estado(TCampo campo, TEstado editor, TEstado botao = TEstado::Mantem);
    // True when the title's assistant creates it for a return of goods: the detail does not save.
    bool TituloDevolucao() const;

    // Approval of a manual title and its instalments (U_Titulo_Receber_Novo_DetalheAprovacao.cpp).
    TPanel* pnlSituacaoAprovacao;    // the approval strip, with the list row's situation text
    TDBText* dbtSituacaoAprovacao;
    TGroupBox* gbUsuarios;           // "Usuários": who created and who approved the title
    TLabel* lblCriacao;
    TLabel* lblAprovacao;
    TF_GerarParcelasContasReceber* F_GerarParcelas = nullptr;
    // The button and the strip shown for a manual title of a company that requires approval.
    void ConfiguraEnvioAprovacao();
    void AtualizaCorSituacaoAprovacao();
    // Sends the title for approval or takes it back for editing, as the button's caption says.
    void B_EnviarAprovacaoClick(TObject* sender);
    // Saves the title, makes instalments of it in the dialog and shows the last one made.
    void b_parcelaClick(TObject* sender);

private:
    TDataSet& Titulo() const;
    void CriaEditores();
    void CriaAprovacao();
    void AplicaRegras(int situacao);
    void RegraEdicao();
    void EmpresaPorReplicacao();
    void ExcecaoEspecieCobranca();
    void AvisoConta(const std::string& mensagem, bool limpaNome);
    void SaidaEmpresaLocal();
    void SaidaEmpresa();
    void SaidaEspecie();
    void SaidaCliente();
    void SaidaCedente();
    void SaidaEmitente();
    void SaidaAgente();
    void SaidaEmpenho();
    void SaidaObjetoCusto();
    void SaidaEspecieCobranca();
    void SaidaBanco();
    void SaidaContaCorrente();
    void SaidaMoeda();
    void SaidaValor();
    void SaidaVencimentoOriginal();
    void SaidaDesconto();
    [[noreturn]] void RecusaCampo(TCampo campo, const std::string& mensagem, bool erro);
    bool Editando() const;
    bool naMostra_ = false;   // inside the show: a refused code takes the focus at its end
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0;
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;

}  // namespace vorna
