// The client of the outside boleto-registration service (JSON over HTTPS): it registers
// receivable titles as boletos, consults them, has the service render their PDF, keeps the PDF as
// the title's stored boleto, prints a batch through the desktop, and discards a boleto the service
// reports as failed. Every exchange about a title is logged in the database. The operations are
// stateless: each reads the deployment settings ([plugboleto] of vorna.ini), creates its own HTTPS
// client and reads the title data from the open queries the screen hands it, by column name.
// The software house's token goes into the "token-sh" header only: it is masked in every text
// that leaves the client (log rows, boxes, error texts), however the service spells it back. What
// the service may send is bounded by the settings: the size of an answer, the waits for the
// connection, the exchange and a trickling peer, and the length of what a log column keeps.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Classes.h"
#include "platform/base/Color.h"

namespace vorna {

class TCustomMemo;
class TDataSet;
class THttpClient;
class TListaMapeamento;
class TSettings;
class TStringList;

// The settings section and its keys.
inline constexpr const char* kSecaoPlugBoleto = "plugboleto";

// The service's endpoint addresses in the chosen environment: "1" in Producao selects production,
// any other text the service's test environment (homologation).
class TServicosPlugBoleto : public TObject {
    VORNA_CLASS(TServicosPlugBoleto, TObject)
public:
    // Reads the settings file (SettingsFileName()).
    TServicosPlugBoleto();
    explicit TServicosPlugBoleto(std::unique_ptr<TSettings> settings);
    ~TServicosPlugBoleto() override;

    const std::string& Producao() const { return FProducao; }
    void SetProducao(const std::string& Value) { FProducao = Value; }

    // Each is the base address of its environment followed by the path; a base address that the
    // settings lack raises the settings' error naming file, section and key.
    std::string IncluiServicoBoleto() const;
    std::string ConsultaBoleto() const;
    std::string SolicitandoPDF() const;
    std::string ProtocoloPDF() const;   // the protocol is appended by the caller
    std::string DescartaServicoBoleto() const;
    std::string GeraArquivoRemessa() const;
    std::string GeraArquivoRemessaAlteracao() const;
    std::string GeraArquivoRemessaBaixa() const;
    std::string ConsultaRemessaAlteracao() const;
    std::string ConsultaRemessaBaixa() const;
    std::string IncluiContaCorrente() const;
    std::string AlteraContaCorrente() const;
    std::string IncluiConvenioConta() const;
    std::string AlteraConvenioConta() const;
    std::string UploadArquivoRetornoRemessa() const;
    std::string ConsultaArquivoRetornoRemessa() const;

private:
    enum class TBase { Servico, Download };
    // `ambos`: the environment chosen by Producao; otherwise always homologation.
    std::string Endereco(TBase base, bool ambos, const char* caminho) const;
    std::string FProducao;
    std::unique_ptr<TSettings> settings_;
};

// A PDF to be stored as the title's boleto.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    std::string nomeArquivo;
    std::string origem;
    std::string justificativa;
    std::string arquivoBoleto;   // the PDF's bytes
};

// One logged exchange.
struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    std::string json_envio;
    std::string json_retorno;
    std::string resultado;
    std::string mensagem;
};

// ---- operations of the screens

// Registers each title row of the registration query that has no ID_INTEGRACAO_PLUGBOLETO yet
// (each title once, whatever number of rows it has), storing the service's id and the account's
// remittance kind. Without a log view the collected failure lines are raised together as one
// error at the end; with one, they are appended to it (red), then the success lines (green).
void IncluirBoletosPlugBoleto(TDataSet* registro, TDataSet* observacao, TCustomMemo* log = nullptr);
// For each row with an ID_INTEGRACAO_PLUGBOLETO: consults the boleto, asks for its PDF, downloads
// it and stores it as a new stored boleto of the title. The first failing title ends the call.
void ConsultarBoletoPlugBoleto(TDataSet* solicita, const std::string& origem, const std::string& justificativa);
// One PDF of the boletos of every registered row, written to "VELTRANOPlugBoleto.pdf" in the
// folder (the private temporary folder when none) and printed ("Print") or opened ("Open").
void ImprimirLotePlugBoleto(TDataSet* solicita, const std::string& modo, TCustomMemo* log = nullptr,
                            const std::string& pasta = "");

// ---- operations inside the client

void DescartarBoletoPlugBoleto(TDataSet* query, const std::string& idintegracao);
// A client with the request headers of the service (content type, the software house's CNPJ and
// token, the beneficiary's CNPJ from the query's CNPJ column or the fallback setting) and the CA
// bundle of the settings.
std::unique_ptr<THttpClient> CriarHTTPPlugBoleto(TDataSet* query);
std::unique_ptr<THttpClient> CriarHTTPPlugBoleto(TDataSet* query, const TSettings& settings);
void DefinirAmbientePlugBoleto(TDataSet* query, TServicosPlugBoleto& servicos);
void GravarIntegracaoPlugBoleto(const std::string& idintegracao, int64_t titulo, const std::string& tipoRemessa);
std::string TipoRemessaContaCorrente(double conta);
// Never raises.
void GravarLogPlugBoleto(const tLogBoleto& log);
void GravarPDFPlugBoleto(const TDadosBoleto& dados, const std::string& origem, const std::string& justificativa);
// "SUCESSO" when "_dados"."_sucesso" is not an empty array; a success still registers the title
// only when it carries a usable id (a text of 1 to 100 characters without control characters).
std::string ResultadoInclusaoPlugBoleto(const nlohmann::ordered_json& resposta);
std::string IdIntegracaoSucessoPlugBoleto(const nlohmann::ordered_json& resposta);
std::string IdIntegracaoFalhaPlugBoleto(const nlohmann::ordered_json& resposta);
std::string ErrosInclusaoPlugBoleto(const std::string& resposta);
std::string ProtocoloImpressaoPlugBoleto(const std::string& resposta);
void ExibirLogPlugBoleto(TCustomMemo* log, const std::string& texto, TColor cor);

// ---- the JSON bodies (U_PlugBoletoJSON.cpp)

// The registration array, one object per row of the query in the mapping's key order, each
// followed by its message lines "TituloMensagem01".."08"; "" without a query. The query is left
// after its last row; the observation query is reopened for every row.
std::string MontarJSONBoletos(TDataSet* query, const TListaMapeamento* lista, TDataSet* observacao);
// The print request: the mapping's keys from the query's current row, then "Boletos" with the ids
// (an id that reads as a JSON number goes as that number).
std::string MontarJSONImpressao(TDataSet* query, const TListaMapeamento& lista, const TStringList& ids);

std::string SubstituiNumeroNotaPlugBoleto(const std::string& Texto, double Titulo);
std::string SubstituiNumeroPedidoPlugBoleto(const std::string& Texto, double Titulo);
std::string SubstituiCodigoClienteAgentePlugBoleto(const std::string& Texto, double Titulo);
std::string SubstituiValorAbatimentoPlugBoleto(const std::string& Texto, double Valor);
std::string SubstituiValorMultaPlugBoleto(const std::string& Texto, double Valor);
std::string SubstituiDiasProtestoPlugBoleto(const std::string& Texto, double Valor);

}  // namespace vorna
