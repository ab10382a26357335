// The records of a Unibanco payment remittance file, 320 positions each: the header, one detail
// kind per payment modality and the trailer, as tables of the record writer. The generator sets
// the job values the tables read:
//   HOJE (date of writing), SEQUENCIA (record number), VALOR, ACRESCIMOS, DEDUCOES (the item's
//   amounts), TAXA (modality "05"), CONTROLE (the 18-digit control number), QTD_PAGAMENTOS and
//   VALOR_TOTAL_GERADO (trailer).
#pragma once
#include <string_view>

namespace vorna {

class RecordLayout;

namespace unibanco {

constexpr int kTamanhoRegistro = 320;

const RecordLayout& Cabecalho();
const RecordLayout& Rodape();
// The detail record of a modality ("01" to "07", "30", "31"); nullptr for any other.
const RecordLayout* Detalhe(std::string_view modalidade);
// Every detail but the Unibanco boleto ("30") carries a control number at 263-280.
bool TemNumeroControle(std::string_view modalidade);

// Positions of the control number's operands in a detail record: the favoured data (33-50,
// blanks read as zeros), the amount in cents (55-67) and the operation type (53).
constexpr int kInicioFavorecido = 33, kTamanhoFavorecido = 18;
constexpr int kInicioValor = 55, kTamanhoValor = 13;
constexpr int kPosicaoOperacao = 53;

}  // namespace unibanco
}  // namespace vorna
