// The boleto service of the library: a form that is never shown. The receivable screens create it,
// set its public fields, fill the key list of the titles (10) or invoices (9), and call its boleto
// operations; it holds the boleto query with its auxiliary queries, the engine's title component
// that each title fills, the nosso-número assignment and the observation texts.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "frame/forms/C_Filter.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"

namespace vorna {

class ReservaEnvio;
class TAutomationObject;
class TQuery;
class TSpeedButton;
class TStringList;
class TkvTitulo;

// What the filling of a title gives the storing of its boleto.
struct TTextosBoleto {
    std::string LinhaDigitavel;
    std::string LocalPagamento;                  // at most 70 characters
    std::array<std::string, 8> LinhasInstrucao;  // each at most 70 characters
    std::string Observacao;                      // the observation with its placeholders replaced
};

// What a title is filled for: a generated boleto, or the laser print (own beneficiary rules, no
// stored texts, no homologation texts).
enum class TPreenchimentoBoleto { Geracao, ImpressaoLaser };

// The client's collection instruction as the boleto queries join it, one row per client: the
// table has no key, and every further row of a client would repeat the client's titles (and
// their nosso números, stored boletos and e-mails). The row taken is the instruction of the
// lowest code, the lowest complement among rows of the same code, rows without a code last.
inline constexpr const char* kInstrucaoClienteBoleto =
    "(SELECT i.CODIGO_CLIENTE, i.CODIGO_INSTRUCAO_COBRANCA, i.COMPLEMENTO\r\n"
    "               FROM (SELECT ic.CODIGO_CLIENTE, ic.CODIGO_INSTRUCAO_COBRANCA, ic.COMPLEMENTO,\r\n"
    "                            ROW_NUMBER() OVER (PARTITION BY ic.CODIGO_CLIENTE\r\n"
    "                                               ORDER BY ic.CODIGO_INSTRUCAO_COBRANCA NULLS LAST,\r\n"
    "                                                        ic.COMPLEMENTO NULLS LAST) ORDEM\r\n"
    "                       FROM VORNA_FIN.INSTRUCAO_CLIENTE ic) i\r\n"
    "              WHERE i.ORDEM = 1)";

// The hold on a title while its boleto is made (nosso número, PDF, stored boleto, e-mail): a
// second session is refused with "o boleto do título N já está sendo gerado por outra sessão"
// and who holds it.
std::unique_ptr<ReservaEnvio> ReservaGeracaoBoleto(double titulo);

// The operations of GerenciarGeracaoBoleto.
enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public TFilter {
    VORNA_CLASS(TF_eDocImpressaoBoleto, TFilter)
public:
    explicit TF_eDocImpressaoBoleto(TComponent* owner = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    TSpeedButton* b_Sair;
    // Hidden; the laser print binds its click.
    TSpeedButton* B_ImpressaoLaser;
    TQuery* Q_Impressao_Boleto_Laser;
    TQuery* Q_Parametros;
    TQuery* Q_ParametrosFinanceiro;
    TQuery* Q_DadosCedente;
    TQuery* Q_AgenciaBoleto;
    TQuery* Q_Observacao_Banco;
    // Replaced by a fresh component with the design-time values before each title is filled.
    TkvTitulo* kvBoleto = nullptr;

    // Batch mode: every message of the boleto operations is raised instead of shown.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;
    int Imprimir = 1;
    int Faturamento = 0;
    double Empresa = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    int EnviaBoletoApenasSeNaoExistir() const { return enviaBoletoApenasSeNaoExistir_; }
    void SetEnviaBoletoApenasSeNaoExistir(int valor) { enviaBoletoApenasSeNaoExistir_ = valor; }

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void b_SairClick(TObject* sender);

    // The digits of the text with at least 14 of them ("000000000000000" when it has none).
    static std::string FormataNumero14(std::string_view Texto);

    // ---- observation texts: each replaces its placeholders in the text and returns it
    static std::string SubstituiNumeroNota(const std::string& Texto, double Titulo);
    static std::string SubstituiNumeroPedido(const std::string& Texto, double Titulo);
    static std::string SubstituiCodigoClienteAgente(const std::string& Texto, double Titulo);
    std::string SubstituiValorAbatimento(const std::string& Texto, int Opcao, double Abatimento, double OpcaoValor);
    std::string SubstituiValorMulta(const std::string& Texto, double ValorMulta);
    std::string SubstituiDiasProtesto(const std::string& Texto, int Opcao, double Dias);
    std::string SubstituiMulta(const std::string& Texto, double ValorMulta, double PercentualMulta);
    std::string SubstituiMoraDiaria(const std::string& Texto, double ValorMora, double PercentualMora);
    std::string SubstituiDesconto(const std::string& Texto, double ValorDesconto, double PercentualDesconto);
    std::string SubstituiDataDesconto(const std::string& Texto, const std::string& Data);
    std::string SubstituiDataProtesto(const std::string& Texto, const std::string& Data);

protected:
    // ---- state of the boleto operations, for the title being generated
    std::string Calculo_Mora, Calculo_Multa, Metodo_Faturamento;
    std::string NumeroBoletoTitulo;
    double Codigo_Banco = 0;
    Variant Banco_Correspondente, conta_correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0, ObservacaoDiasProtesto = 0;
    std::string V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;
    // The CobreBemX component of the latest run (replaced at every run), and its images path.
    std::unique_ptr<TAutomationObject> CobreBemX;
    Variant CaminhoExe;
    std::string sql_boleto_laser;

    // Has the database assign the current title's nosso número, commits it (whatever transaction
    // is active) and returns it; on failure rolls back and raises again.
    std::string GerarNossoNumero();
    std::string RetornaHtmlBoletoCobreBemX(double Banco);

    // The boleto query rebuilt from its design and opened on its first row: Origem "A" selects
    // the invoices of key list 9 in invoice order, any other the titles of key list 10 in title
    // order. Its DATA_VENCIMENTO is chosen inside the query and reads as a day number: AsDateTime.
    void AbreConsultaBoleto(const std::string& Origem, int OpcaoValor, TDateTime DataBase);
    // The laser print's: the invoices of key list 9 ordered by invoice only, face value.
    void AbreConsultaBoletoLaser(TDateTime DataBase);
    // The finance and sales parameters of the current row's company and the beneficiary data of
    // its local company, kept open for the titles that follow.
    void AbreParametrosEmpresa();
    // Keeps the current row's bank and correspondent and opens its agency data.
    void AbreAgenciaBoleto();
    // Fills kvBoleto from the current row of the boleto query and the open auxiliary queries
    // (opening and closing the observation query), and gives the texts stored with the boleto.
    TTextosBoleto PreencheTituloBoleto(int OpcaoValor, TPreenchimentoBoleto Modo = TPreenchimentoBoleto::Geracao);

    // ---- stored boleto documents (U_EdocImpressaoBoletoDocumentos.cpp)
public:
    // The title's newest stored boleto written into the temporary folder under its stored name
    // (reduced to a plain file name; a blank one becomes "Tit" + key + date-time digits + ".pdf");
    // empty when the title has none or the file cannot be written. Errors of the query pass.
    std::string carregarBoleto(double SequencialTitulo);
    // Opens (Visualizar) or prints the title's newest stored boleto; false when there is none or
    // anything fails. Never raises.
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    // Merges the files into "Merge.pdf" and prints it, or opens it when the user's document mode is
    // "V" or Imprimir is 0; an empty list only says so (nothing in batch mode, false). False when
    // anything fails. Never raises.
    bool ImprimeBoletosGerados(const TStringList& Boletos);
protected:
    // Stores the boleto file Caminho with its texts as a new row of the title (and the title's
    // digitable line), or on the credit-bureau item ID_SERASA_PEFIN_ITEM when that is set. Every
    // error passes to the caller.
    bool GravarBoletoGerado(const std::string& Caminho, const std::string& Origem, const TStringList& Mensagem,
                            const std::string& LocalPagamento, const std::string& Linha1, const std::string& Linha2,
                            const std::string& Linha3, const std::string& Linha4, const std::string& Linha5,
                            const std::string& Linha6, const std::string& Linha7, const std::string& Linha8,
                            const std::string& LinhaDigitavel, const std::string& Justificativa, double Valor,
                            double SequencialTitulo);
    bool ExisteBoletoGerado(double SequencialTitulo);

    // ---- boleto generation, e-mail notification, CobreBemX driver and laser print
    //      (U_EdocImpressaoBoletoGeracao.cpp, ...Notificacao.cpp, ...CobreBemX.cpp, ...Laser.cpp)
public:
    TQuery* qryDadosEmail = nullptr;
    TQuery* qryEntidade = nullptr;
    // The boletos of the titles (key list 10) or invoices (Origem "A", key list 9): each reused or
    // generated, stored and notified, then merged and printed. Messages are raised in batch mode,
    // else shown before a silent abort; database, engine and notification errors pass.
    bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor, TDateTime DataBase,
                     const std::string& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    // GerarBoleto of the invoices of key list 9 at face value, today, keeping stored boletos.
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    // Queues the boleto Caminho (empty: the title's stored one) as an e-mail to the client's finance
    // addresses when the title's company mails its boletos; true unless queueing failed.
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    // Prints (Imprimir 0: previews) the boletos of the invoices of key list 9 through the engine,
    // each with a new nosso número; nothing is stored.
    void B_ImpressaoLaserClick(TObject* Sender);
protected:
    // A new CobreBemX component in CobreBemX; EOleError when none is registered.
    void CriaCobreBemX();
    // The current title handed to the CobreBemX component (the one created for it, else a new
    // one) and printed by it (no abort here).
    void GeraBoletoCobreBemX();
    void ConfiguraContaCobreBemX();
    void ConfigurarCobreBemX();

private:
    // A message of the boleto operations: raised in batch mode (with the batch text when given),
    // else shown in an error box before the silent abort.
    [[noreturn]] void FinalizaComMensagem(const std::string& Mensagem, const std::string& MensagemLote = "");
    // The checks of the selection's first row, and of the PDF components.
    void VerificaPrimeiroTitulo();
    void VerificaComponentesPDF();
    // The current title's nosso-número range, checked on its correspondent or own account.
    void VerificaFaixaTitulo();
    // The current title's agency data and nosso número with its range check; a CobreBemX title is
    // then handed to its component (created before the number is drawn) and the run ends.
    void NumeraTitulo();
    // Hands the current title to CobreBemX and ends the run silently.
    [[noreturn]] void ImprimeCobreBemXEFinaliza();
    // The homologation check of the filled title; true when it diverges (then reported outside
    // batch mode).
    bool DivergenciaHomologacao();
    void CriaConsultasNotificacao();

private:
    // The homologation check reads the title's agency and observation texts.
    friend void ValidaHomologacaoBoleto(TF_eDocImpressaoBoleto& Form);

    void CriaConsultas();
    // kvBoleto replaced by a new title with the design-time values.
    void IniciaTituloBoleto();
    // The account's or bank's observation with every placeholder of the current row replaced.
    std::string SubstituiObservacao(const std::string& Observacao, int GeraObservacaoPadrao, int OpcaoValor);
    void PreencheInstrucoes(int OpcaoValor, bool temObservacao, bool laser);
    int enviaBoletoApenasSeNaoExistir_ = 0;
};

// The instance the callers create and keep.
extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;

}  // namespace vorna
