// The complementary (or substitute) boleto of a receivable title: the title current in the
// receivables list becomes a new title with its own number, ledger item, collection species, bank,
// account, due date and value, made by the database's routine and undone by its counterpart; the
// new title can then be shown and its boleto printed (through the homologation gate and the boleto
// dialog, the stored boleto, or the registration service).
#pragma once
#include <string>

#include "frame/forms/C_Consult_Form5.h"
#include "platform/base/Variant.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TLabel;
class TQuery;
class TUpdateSQL;
class TcxCurrencyEdit;
class TcxDateEdit;
class TcxRadioGroup;
class TcxTextEdit;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar, TF_Consult_Form5)
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(TComponent* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    TSpeedButton* B_Gravar;   // "&Gravar" saves, "&Desfazer" undoes

    TLabel* lblCliente;
    TLabel* txtCliente;
    TLabel* lblTitulo;
    TcxTextEdit* edtTitulo;
    TLabel* lblContaContabil;
    TcxCurrencyEdit* edtContaContabil;
    TSpeedButton* btnContaContabil;
    TLabel* txtDescricaoContaContabil;
    TLabel* lblEspecieCobranca;
    TcxCurrencyEdit* edtEspecieCobranca;
    TSpeedButton* btnEspecieCobranca;
    TLabel* txtDescricaoEspecieCobranca;
    TLabel* lblBanco;
    TcxCurrencyEdit* edtBanco;
    TSpeedButton* btnBanco;
    TLabel* txtDescricaoBanco;
    TLabel* lblContaCorrente;
    TcxCurrencyEdit* edtContaCorrente;
    TSpeedButton* btnContaCorrente;
    TLabel* txtDescricaoContaCorrente;
    TLabel* lblDataVencimento;
    TcxDateEdit* edtDataVencimento;
    TcxRadioGroup* cxRadioGroupValor;   // 0 "Aberto" ("VA"), 1 "Atualizado" ("VT")
    TLabel* txtValor;

    TQuery* Q_NumeroTitulo;
    TQuery* Q_LocalizaTitulo;
    TQuery* Q_TituloReceberGerado;
    TDataSource* DS_TituloReceberGerado;
    TQuery* Q_VerificaBoleto;
    TQuery* Q_ParametrosPlugBoleto;
    TUpdateSQL* UPD_ParametroPlug;
    TQuery* Q_Obs_Banco;
    TQuery* Q_SolicitaPlugBoleto;

    std::string v_origem_processo = "C";   // "C" complementary, "S" substitute; set by the caller
    std::string v_numero_titulo;
    double v_sequencial_conta_corrente = 0;
    double OldCodBanco = 0;
    double NewCodBanco = 0;

    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void B_GravarClick(TObject* sender);
    void b_imprimeClick(TObject* sender);
    void b_detalheClick(TObject* sender);
    void btnContaContabilClick(TObject* sender);
    void btnEspecieCobrancaClick(TObject* sender);
    void btnBancoClick(TObject* sender);
    void btnContaCorrenteClick(TObject* sender);
    void edtContaContabilExit(TObject* sender);
    void edtEspecieCobrancaExit(TObject* sender);
    void edtBancoEnter(TObject* sender);
    void edtBancoExit(TObject* sender);
    void edtContaCorrenteEnter(TObject* sender);
    void edtContaCorrenteExit(TObject* sender);
    void edtContaContabilKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void edtEspecieCobrancaKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void edtBancoKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void edtContaCorrenteKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void cxRadioGroupValorClick(TObject* sender);
    void Q_TituloReceberGeradoAfterOpen(TDataSet* dataSet);
    void Q_ParametrosPlugBoletoBeforeOpen(TDataSet* dataSet);
    void Q_Obs_BancoBeforeOpen(TDataSet* dataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(TDataSet* dataSet);

    // The bank-account search of the bank in the bank edit: column `colunaRetorno` (from 1) of the
    // chosen row, Null when the user cancels.
    Variant pesquisaContaCorrente(int colunaRetorno);
    // The remittance kind of the title's own account; empty when it has none.
    std::string TipoParametrizacao(double ATituloReceber);
    void habilitaQueriesPlugBoleto();
    void fechaQueriesPlugBoleto();

private:
    void limpaContaCorrente();
    // Proposes the new title's number in v_numero_titulo: the first free instalment after the
    // title's own.
    void montaNumeroTitulo(double titulo);
    // The key of the title of the list's company, client and species (or none) with this number; 0
    // when there is none.
    double TituloDoNumero(const std::string& numero);

    double Chave() const;   // the list's current title
    double TituloGerado() const;
    std::string CodigoContaContabil() const;   // the commitment code typed, as text
    void ReabreGerado();
    void EstadoGravar(bool gravar);
    void Grava();
    void Desfaz();
    void OrdemDeTabulacao();
    // The accounts of the bank edit with the account edit's number; false when there is none.
    bool ContaDoBanco(const char* colunas, TQuery& q);
    void TeclaPesquisa(unsigned short& key, TSpeedButton* botao);
    // The global search prepared with the statement, word search on; the caller binds the rest.
    TQuery& Pesquisa(const std::string& sql, int coluna);
    // A value chosen in a search goes to the edit, whose exit handler then runs.
    void Escolhe(TcxCurrencyEdit* edit, const Variant& valor,
                 void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)(TObject*));
    void ImprimeServico();
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

}  // namespace vorna
