// The 44-character boleto bar code a segment J carries, put together from the item's parts. A
// boleto read without its amount (VALOR_DOCUMENTO 0) is rebuilt with the amount to pay, the due
// date's factor and a fresh general check digit.
#pragma once
#include <string>

namespace vorna {

using TDateTime = double;
class RecordScope;
struct RecordValue;

struct PartesCodigoBarras {
    std::string banco;            // CODIGO_BANCO_FORNECEDOR
    std::string digito;           // DIGITO_CODIGO_BARRA
    std::string fator;            // FATOR_VENCIMENTO
    std::string campoLivre;       // CAMPO_LIVRE
    double valorDocumento = 0;    // VALOR_DOCUMENTO
    double valorBruto = 0;        // VALOR_BRUTO
    TDateTime vencimento = 0;     // the due date the bank's layout names
};

// Reads the parts from the item row; `colunaVencimento` names the due-date column.
PartesCodigoBarras LePartesCodigoBarras(const RecordScope& scope, const char* colunaVencimento);

// bank zeros(3), "9", the check digit, the factor zeros(4), the amount in cents zeros(10), the
// free field without accents, upper-cased, blanks(25). Nothing is cut.
std::string CodigoBarrasSegmentoJ(const PartesCodigoBarras& partes);

// Record rules for the two due-date columns the layouts use.
RecordValue CodigoBarrasVencimentoOriginal(const RecordScope& scope);
RecordValue CodigoBarrasVencimentoSemFormato(const RecordScope& scope);

}  // namespace vorna
