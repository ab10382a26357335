// The CNAB 240 payment remittance records (file header, lot header, segments A, B, J, J-52, N, O
// and W, lot and file trailers) as tables of the record writer, and the walk every CNAB 240
// generator shares: one lot per Q_Lote row, each item routed to its segments by the lot's
// modality. A bank brings its routing table, its control records and the rows it writes
// differently; the generic tables serve the banks that take the common layout as it stands.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_EncargosRemessa.h"
#include "banking/remittance/U_JobRemessa.h"
#include "banking/remittance/U_RegistroRemessa.h"

namespace vorna::cnab240 {

// The first 14 positions of every detail record: bank, lot, "3", number in the lot, segment.
#define CNAB240_INICIO_DETALHE(banco, segmento)                                              \
    {1, 3, banco, N}, {4, 4, Job("LOTE"), N}, {8, 1, Lit("3")}, {9, 5, Job("SEQUENCIA_LOTE"), N}, \
        {14, 1, Lit(segmento)}

// ---------------------------------------------------------------- the common tables

std::span<const RecordField> TabelaHeaderArquivo();
std::span<const RecordField> TabelaHeaderLote();
std::span<const RecordField> TabelaSegmentoA();
std::span<const RecordField> TabelaSegmentoB();
std::span<const RecordField> TabelaSegmentoJ();
std::span<const RecordField> TabelaSegmentoJ52();
std::span<const RecordField> TabelaSegmentoN16();
std::span<const RecordField> TabelaSegmentoN17();
std::span<const RecordField> TabelaSegmentoN18();
std::span<const RecordField> TabelaSegmentoO();
std::span<const RecordField> TabelaSegmentoW();
std::span<const RecordField> TabelaTrailerLote();
std::span<const RecordField> TabelaTrailerArquivo();
// Segment N's positions 1-110 and 231-240 around the tax part; the tax part's taxpayer
// (111-132) shared by every tax.
std::span<const RecordField> TabelaInicioN();
std::span<const RecordField> TabelaFimN();
std::span<const RecordField> TabelaContribuinteN();
std::span<const RecordField> TabelaCodigoTributoN();   // 133-134: the lot's modality
// The tax parts 135-230 of the state taxes (ICMS, DR, ITCMD) and of the vehicle taxes (IPVA,
// licence, DPVAT) as the banks that take them in segment N write them.
std::span<const RecordField> TabelaTributoEstadualN();
std::span<const RecordField> TabelaVeiculoN();
// 133-230 of the DARJ and of the GARE-SP (the state tax part with the tax code zero-filled and
// arrears plus other entities at 202).
std::span<const RecordField> TabelaDarjN();
std::span<const RecordField> TabelaGareN();
// Segment N of the common opening, taxpayer, tax code and close around the tax part 135-230.
std::vector<RecordField> SegmentoN(std::span<const RecordField> tributo);
// The FGTS positions 179-240 of segment W as the banks that carry the tax and FGTS codes write them.
std::span<const RecordField> TabelaFgtsW();

extern const LayoutRegistration HeaderArquivo, HeaderLote, SegmentoA, SegmentoB, SegmentoJ, SegmentoJ52,
    SegmentoN16, SegmentoN17, SegmentoN18, SegmentoO, SegmentoW, TrailerLote, TrailerArquivo;

// ---------------------------------------------------------------- field rules

RecordValue InscricaoEmpresa(const RecordScope& s);       // TIPO_INSCRICAO_EMPRESA as a number
RecordValue SegundoDigitoConta(const RecordScope& s);     // the account's DIGITO_CONTA, character 2
RecordValue DigitoContaCorrente1(const RecordScope& s);   // trimmed DIGITO_CONTA_CORRENTE, character 1
RecordValue DigitoContaCorrente2(const RecordScope& s);   // and character 2
RecordValue PessoaFavorecido(const RecordScope& s);       // "1" for a natural person, else "2"
RecordValue PessoaPagador(const RecordScope& s);
RecordValue PessoaSacador(const RecordScope& s);
RecordValue CepFornecedor8(const RecordScope& s);         // CEP_FORNECEDOR as 8 digits
RecordValue CepFornecedorFim(const RecordScope& s);       // its characters 6-8
RecordValue LetrasDigitosContribuinte(const RecordScope& s);   // ID_CONTRIBUINTE, letters and digits
RecordValue LicenciamentoVeiculo(const RecordScope& s);   // "1" in a licence lot (26), else blank

// The DARF Simples percentage: amount / revenue x 10000, halves to even, in whole cents so that
// no binary fraction decides a half; at least 7 digits.
std::string PercentualSimples(double valor, double receita);

// ---------------------------------------------------------------- the item check

// One rule of the check pass: the modalities it concerns (blank-separated; nullptr for every
// item), the fault it looks for and its message (followed by the account's bank code when
// `comBanco`).
struct RegraItem {
    const char* modalidades;
    bool (*falha)(const JobRemessa& job);
    const char* mensagem;
    bool comBanco = false;
};
void AplicaRegras(JobRemessa& job, std::span<const RegraItem> regras);
bool ModalidadeEm(const std::string& modalidade, const char* lista);

// Faults the banks' tables share.
bool Vazio(const JobRemessa& job, const char* coluna);   // nothing left after trimming
bool SemBancoFornecedor(const JobRemessa& job);
bool SemAgenciaOuDigito(const JobRemessa& job);
bool SemContaCompleta(const JobRemessa& job);             // agency, its digit, account, its digit
bool SemAgenciaContaDigito(const JobRemessa& job);        // agency, account, account digit
bool FornecedorBradesco(const JobRemessa& job);           // payee bank 237
bool CarteiraBradescoVazia(const JobRemessa& job);
bool NossoNumeroBradescoVazio(const JobRemessa& job);
bool ContaBradescoIncompleta(const JobRemessa& job);
bool CodigoBarrasIncompleto(const JobRemessa& job);
bool SemFatorVencimento(const JobRemessa& job);
bool NumeroTituloInvalido(const JobRemessa& job);
bool SemVersaoDensidade(const JobRemessa& job);
bool SemReceitaBruta(const JobRemessa& job);
bool SemLinhaDigitavel(const JobRemessa& job);
bool ModalidadeVazia(const JobRemessa& job);
bool TituloSemModalidade(const JobRemessa& job);          // TIPO "D" and no modality

extern const char* const kMensagemBancoFornecedor;
extern const char* const kMensagemAgencia;
extern const char* const kMensagemConta;
extern const char* const kMensagemCarteira;
extern const char* const kMensagemLeitura;
extern const char* const kMensagemFator;
extern const char* const kMensagemNumeroTitulo;
extern const char* const kMensagemVersao;
extern const char* const kMensagemReceita;

// ---------------------------------------------------------------- the lot walk

// What an item of a lot's modality gets: the lot header's layout version and service form, up
// to four records in order, and the FGTS record that follows them when PAGAMENTO_FGTS is 1.
// A route "*" takes every modality the table does not name; a route without version refuses
// its modality.
struct RotaCNAB240 {
    const char* modalidade;
    const char* versao;
    const char* forma;   // in place of the modality at 12-13 of the lot header; "" for none
    const LayoutRegistration* registros[4];
    const LayoutRegistration* fgts = nullptr;
};

struct LeiauteCNAB240 {
    std::span<const RotaCNAB240> rotas;
    const LayoutRegistration* headerArquivo;
    const LayoutRegistration* headerLote;
    const LayoutRegistration* trailerLote;
    const LayoutRegistration* trailerArquivo;
    RegraEncargos encargos;
    bool loteSomaNominal = false;    // the lot trailer sums nominal amounts, not VALOR_BRUTO
    bool simplesNominal = false;     // the DARF Simples percentage of the nominal amount
    bool finalidadePrimeiro = false; // the lot's item condition tests FINALIDADE_DOC first
    // The lot header's layout version when the route's does not serve every account.
    std::string (*versaoLote)(const JobRemessa& job, const RotaCNAB240& rota) = nullptr;
};

const RotaCNAB240* Rota(const LeiauteCNAB240& leiaute, const std::string& modalidade);

std::vector<std::string> CondicaoLote(const JobRemessa& job, const LeiauteCNAB240& leiaute);
void LigaLote(JobRemessa& job, TQuery& itens);
void CabecalhoLote(JobRemessa& job, const LeiauteCNAB240& leiaute);
void DetalheLote(JobRemessa& job, const LeiauteCNAB240& leiaute);
void RodapeLote(JobRemessa& job, const LeiauteCNAB240& leiaute);
void EscreveArquivo(JobRemessa& job, const LeiauteCNAB240& leiaute, const LotesRemessa& lotes);

// The job callbacks of one bank's layout.
template <const LeiauteCNAB240& L>
struct Banco {
    static std::vector<std::string> Condicao(const JobRemessa& j) { return CondicaoLote(j, L); }
    static void Cabecalho(JobRemessa& j) { CabecalhoLote(j, L); }
    static void Detalhe(JobRemessa& j) { DetalheLote(j, L); }
    static void Rodape(JobRemessa& j) { RodapeLote(j, L); }
    static constexpr LotesRemessa kLotes{Condicao, Cabecalho, Detalhe, Rodape, LigaLote};
    static void Escreve(JobRemessa& j) { EscreveArquivo(j, L, kLotes); }
    static bool Conhecida(const std::string& modalidade) { return Rota(L, modalidade) != nullptr; }
};

}  // namespace vorna::cnab240
