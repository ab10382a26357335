// The boleto engine's model: a collection title with its beneficiary, payer and accounts, the list
// that owns titles, the bank classes reached by name ("TkvBanco" + three digits), the field and
// check-digit routines every bank rule uses, and the bar code with its digitable line and picture.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"

namespace vorna {

class TBitmap;
class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;
class TQuickRep;
class TkvCobranca;
class TkvTitulo;

// ---------------------------------------------------------------- enumerations

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico,
    edDuplicataServicoIndicacao, edFatura, edLetraCambio, edMensalidadeEscolar,
    edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial, edNotaCreditoRural,
    edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro, edOutros,
    edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico, edWarrant
};

// Remittance instructions (0 to 13), then the events a return file reports (14 to 70).
enum TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado,
    toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada, toRetornoBaixado, toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// ---------------------------------------------------------------- routines

// Due-date factor of the bar code, decimal and unpadded (it restarts at 1000 on 22/02/2025).
std::string FatorVencimento(TDateTime data);
// A non-digit in any of these raises EConvertError.
std::string CalcularModulo10(std::string_view texto);
std::string CalcularModulo11(std::string_view texto, int pesoMaximo, bool resto);
std::string CalcularModulo11Base9(std::string_view texto);
std::string CalcularModulo11Resto(std::string_view texto, int pesoMaximo, bool resto);
// At most 21 digits.
std::string CalcularDigitoPesos1973(std::string_view texto);
// Every field of a boleto or a collection file: upper-cased, trimmed, stripped of accents and of
// characters outside the allowed set, padded or cut to exactly `tamanho` characters.
std::string FormatarCampo(std::string_view texto, int tamanho, bool alinharEsquerda, char32_t preenchimento);
std::string FormatarMascara(std::string_view mascara, std::string_view valor);
std::string RemoverPrefixoNaoNumerico(std::string_view texto);

// ---------------------------------------------------------------- model

class TkvEndereco : public TPersistent {
    VORNA_CLASS(TkvEndereco, TPersistent)
public:
    std::string Rua, Numero, Complemento, Bairro, Cidade, EMail;
    const std::string& Estado() const { return estado_; }
    void SetEstado(std::string_view v);   // keeps the first 2 characters
    const std::string& CEP() const { return cep_; }
    void SetCEP(std::string_view v);      // keeps the first 8 characters
    void Assign(const TPersistent& source) override;

private:
    std::string estado_, cep_;
};

class TkvBanco : public TPersistent {
    VORNA_CLASS(TkvBanco, TPersistent)
public:
    const std::string& Codigo() const { return codigo_; }
    // Normalised to three digits; "000" (an empty value included) clears it.
    void SetCodigo(std::string_view v);
    std::string Digito() const;
    // The name the bank class gives; raises when the bank has no class.
    std::string Nome() const;
    void Assign(const TPersistent& source) override;

private:
    std::string codigo_;
};

class TkvContaBancaria : public TPersistent {
    VORNA_CLASS(TkvContaBancaria, TPersistent)
public:
    TkvBanco Banco;
    std::string CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    std::string BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente,
        NumeroContaCorrespondente, DigitoContaCorrespondente;
    std::string CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    std::string BoletoResponsabilidade;
    void Assign(const TPersistent& source) override;
};

class TkvPessoa : public TPersistent {
    VORNA_CLASS(TkvPessoa, TPersistent)
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    std::string NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial;
    TkvEndereco Endereco;
    TkvContaBancaria ContaBancaria;
    void Assign(const TPersistent& source) override;
};

class TkvCedente : public TkvPessoa {
    VORNA_CLASS(TkvCedente, TkvPessoa)
public:
    std::string CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente,
        DigitoCodigoCedente, LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
    void Assign(const TPersistent& source) override;
};

// One bar code: the 44 digits, the digitable line read from them, and their picture.
class TkvCobCodBar : public TObject {
    VORNA_CLASS(TkvCobCodBar, TObject)
public:
    std::string Codigo;
    // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE"; missing positions read as empty.
    std::string LinhaDigitavel() const;
    // A new 1-bit picture, 50 rows: one column per narrow element, three per wide one; "Erro"
    // drawn in place of the bars when `Codigo` holds a non-digit.
    std::unique_ptr<TBitmap> Imagem() const;

private:
    std::string MontarPadraoBarras() const;
};

class TkvTitulo : public TComponent {
    VORNA_CLASS(TkvTitulo, TComponent)
public:
    explicit TkvTitulo(TComponent* owner = nullptr);
    ~TkvTitulo() override;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    std::string OcorrenciaOriginal, MotivoRejeicaoComando;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    TkvCedente Cedente;
    TkvPessoa Sacado;
    TkvPessoa SacadoAvalista;
    std::string SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento = 0, DataDocumento = 0, DataVencimento = 0, DataOcorrencia = 0,
              DataCredito = 0, DataAbatimento = 0, DataDesconto = 0, DataMoraJuros = 0,
              DataProtesto = 0, DataBaixa = 0;
    Currency ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorMoraJuros,
        ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    TStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    std::string Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    std::string DataJuliana;
    std::string ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // Copies everything but DataJuliana, ChaveASBACE, the name and the tag.
    void Assign(const TPersistent& source) override;

    // The nosso-número check digit of the title's bank class.
    std::string CalcularDigitoNossoNumero() const;
    std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // A new bar code owned by the caller; stores the free field in ChaveASBACE for bank 021 and
    // clears it for any other. On failure nothing is built and the title is unchanged.
    std::unique_ptr<TkvCobCodBar> CodigoBarra();

    // ---- the printed boleto
    // Fill a created form of the kind; an empty or zero NossoNumero raises before anything is
    // written ("Nosso Número em branco ou Inválido (...)!"), a non-numeric one EConvertError.
    void PreencherBoleto(TBoleto& Boleto);
    void PreencherBoleto104(TBoleto104& Boleto);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro& Boleto);
    void PreencherBoleto021(TBoleto021& Boleto);
    // Choose the form by the bank, fill it, and preview it (returning when the preview is closed)
    // or print it on the default printer; the form is freed on every path.
    void Visualizar();
    void Imprimir();
    // Writes the boleto as a PDF in the user's temporary folder and returns its path;
    // MensagemInstrucao gets the instruction lines of the payer's receipt. Operacao "I" then
    // prints, "V" previews; OrigemGeracao "A" leaves the form's printer as it is.
    std::string GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                         TStringList& MensagemInstrucao);
    // The same, the PDF written at `caminho`.
    void GerarPDFEm(const std::string& caminho, const std::string& Operacao, const std::string& OrigemGeracao,
                    TStringList& MensagemInstrucao);
    // "Tit" + nosso número + document number + the digits of the date and time + ".pdf", the two
    // texts made fit for a file name.
    std::string NomeArquivoBoletoPDF() const;
    // Points the report at the first printer whose name holds "PDF"; none: left as it was.
    void SelecionarImpressoraPDF(TQuickRep& report) const;
    // Page 1 of the standard form as a new 1-bit picture of 794 x 1123, and its lower part, the
    // compensation slip (as wide, 404 rows high).
    std::unique_ptr<TBitmap> ImagemBoleto();
    std::unique_ptr<TBitmap> ImagemFichaCompensacao();
    // The sum of three numbers written with the workstation's number settings.
    std::string ModuloHsbc(const std::string& Valor1, const std::string& Valor2, const std::string& Valor3) const;
};

// A list that owns its titles.
class TkvTituloList {
public:
    TkvTituloList() = default;
    TkvTituloList(const TkvTituloList&) = delete;
    TkvTituloList& operator=(const TkvTituloList&) = delete;
    ~TkvTituloList();

    int Count() const { return static_cast<int>(items_.size()); }
    TkvTitulo& Items(int index) const;
    TkvTitulo& operator[](int index) const { return Items(index); }
    // Stores the given title in place of the one at `index`, which is freed; writing the title
    // the list already holds there changes nothing.
    void SetItems(int index, std::unique_ptr<TkvTitulo> titulo);
    // Appends a copy of the title (without owner); the caller keeps its own.
    int Add(const TkvTitulo& titulo);
    void Insert(int index, std::unique_ptr<TkvTitulo> titulo);
    // Frees the title; its former index, or -1 when absent.
    int Remove(const TkvTitulo* titulo);
    int IndexOf(const TkvTitulo* titulo) const;
    int FindInstanceOf(const TClassInfo* cls, bool exact = true, int startAt = 0) const;
    void Clear();

private:
    void CheckIndex(int index, int limit) const;
    std::vector<std::unique_ptr<TkvTitulo>> items_;
};

// The collection-file component: the file's name, number, date, layout and kind, and its titles.
class TkvCobranca : public TComponent {
    VORNA_CLASS(TkvCobranca, TComponent)
public:
    explicit TkvCobranca(TComponent* owner = nullptr);
    ~TkvCobranca() override;

    std::string NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TkvTituloList Titulos;

    // Writes the remittance file of Titulos through the first title's bank class: lines ended by
    // CR LF, Windows-1252, to a temporary name renamed over NomeArquivo once complete. False (and
    // no file) when the bank writes none.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos; the bank's own answer (false for a bank
    // without return files, or a file of at most two lines).
    bool LerRetorno();
    std::unique_ptr<TStringList> GerarRelatorio() const;
    // A new report on each read, owned by the reader.
    std::unique_ptr<TStringList> Relatorio() const { return GerarRelatorio(); }
};

// ---------------------------------------------------------------- bank classes

enum class TkvOperacaoBanco {
    GetNomeBanco, GetCampoLivreCodigoBarra, CalcularDigitoNossoNumero, FormatarBoleto, LerRetorno,
    GerarRemessa
};

// The protocol of a bank class: stateless, created for each call and freed right after. A class
// may lack an operation (Publica answers false), and each caller then reports its own message.
class TkvClasseBanco : public TPersistent {
    VORNA_CLASS(TkvClasseBanco, TPersistent)
public:
    virtual bool Publica(TkvOperacaoBanco op) const { return true; }
    virtual std::string GetNomeBanco() const;
    virtual std::string GetCampoLivreCodigoBarra(const TkvTitulo& ATitulo) const;
    virtual std::string CalcularDigitoNossoNumero(const TkvTitulo& ATitulo) const;
    virtual void FormatarBoleto(const TkvTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                std::string& ANossoNumero, std::string& ACarteira,
                                std::string& AEspecieDocumento, std::string& AUsoBanco) const;
    virtual bool LerRetorno(TkvCobranca& ACobranca, const TStringList& Retorno) const;
    virtual bool GerarRemessa(TkvCobranca& ACobranca, TStringList& Remessa) const;
};

// The bank class registered as "TkvBanco" + numero (three characters), or nullptr.
std::unique_ptr<TkvClasseBanco> CriarClasseBanco(std::string_view numero);
// The five printed fields through the title's bank class; false (fields untouched) when the bank
// has no class or the class does not format boletos.
bool FormatarCamposBoleto(const TkvTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                          std::string& ANossoNumero, std::string& ACarteira,
                          std::string& AEspecieDocumento, std::string& AUsoBanco);

// Registers the 28 bank classes by name, in the library's start-up order. Called once at load;
// calling it again changes nothing.
void kvCobrancaInitialization();

}  // namespace vorna
