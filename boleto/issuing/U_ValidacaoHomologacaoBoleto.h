// The homologation check of a boleto's settings. While its bank account and collection species are
// in homologation, every checked boleto stores an enciphered snapshot of the 58 settings it used in
// the pair's VORNA_FIN.HOMOLOGACAO_BOLETO row, with a history row; once the pair is homologated,
// every checked boleto compares its settings with the stored snapshot and writes each difference to
// the work table VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (shared by the whole database, emptied by
// every check). The operations work on one unit-level record, empty outside a check.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Variant.h"

namespace vorna {

class TQuery;
class TF_eDocImpressaoBoleto;
struct TSequencialContaCorrente;
struct TIdEspecieCobranca;

// The homologation row of the pair being checked.
struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;        // 0: the pair has no row
    Variant Homologado = Variant("");        // HOMOLOGADO as text; empty for null
    std::string Chave_boleto;
    std::string Data_chave_boleto;
    std::string Usuario_chave_boleto;
    std::string Versao_chave_boleto;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The current homologation: filled by a check, emptied again before it returns (also on error).
extern THomologacaoBoleto HomologacaoBoleto;

// Where a snapshot value comes from: a column of the boleto query, of the finance parameters or
// of the sales parameters, or one of the texts the filling of the title kept on the form.
enum class TFonteHomologacao { Boleto, ParametrosFinanceiro, Parametros, Observacao, PostoAgencia, DadosAgencia };

struct TCampoHomologacao {
    TFonteHomologacao Fonte;
    // The column; for the form's texts the field's name, for DadosAgencia the agency value the
    // position holds (the whole joined text goes in at the first of the six).
    const char* Coluna;
    const char* Rotulo;   // what a divergence row names it
};

inline constexpr int kQuantidadeCamposHomologacao = 58;
// Position n of the snapshot is entry n - 1.
extern const TCampoHomologacao kCamposHomologacao[kQuantidadeCamposHomologacao];

// The label of a change in the number of values of the snapshot.
inline constexpr const char* kRotuloQuantidadeHomologacao = "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE";

// Checks the boleto of the current row of the form's boleto query (filled by PreencheTituloBoleto,
// with the company's parameters open): stores the snapshot while the pair is in homologation and
// warns that it is, or compares it once the pair is homologated. A pair without a row is not
// checked. Errors (the database's, a stored key that cannot be deciphered) reach the caller.
void ValidaHomologacaoBoleto(TF_eDocImpressaoBoleto& Form);
// Whether the latest check left any divergence row.
bool ExisteDivergenciaHomologacao();
// The 58 settings joined by "|"; V_DadosAgenciaBoleto already holds its six values joined.
std::string MontaChaveHomologacao(TQuery& Boleto, TQuery& ParametrosFinanceiro, TQuery& Parametros,
                                  const std::string& V_ObservacaoBoleto, const std::string& V_PostoAgencia,
                                  const std::string& V_DadosAgenciaBoleto);
// The pair's row, or an empty record when it has none; empties the unit-level record first.
THomologacaoBoleto CarregaHomologacaoBoleto(TIdEspecieCobranca especie, TSequencialContaCorrente conta);
void LimpaHomologacaoBoleto();
void ExcluiDivergenciasHomologacao();
// Stores the enciphered snapshot in the current record's row, stamped with the server time and
// the database user, and adds a history row for its title.
void GravaChaveHomologacao(const std::string& chave);
// Deciphers the stored snapshot and compares it with the current one.
void VerificaChaveHomologacao(const std::string& chave);
// One divergence row per differing position; a different number of values gives a single row
// (and an error box) instead.
void ComparaCamposHomologacao(const std::vector<std::string>& antigos, const std::vector<std::string>& novos);
void InsereDivergenciaHomologacao(const std::string& campo, const std::string& antigo, const std::string& novo);

}  // namespace vorna
