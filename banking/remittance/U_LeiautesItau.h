// The records of the Itaú payment remittance (240 positions): file and lot headers, the payment
// segments and their trailers, and the tax and bar-code payment segments with theirs. Each is a
// table of fields registered once; the job values they read are named below.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "banking/remittance/U_CamposRemessa.h"
#include "banking/remittance/U_RegistroRemessa.h"

namespace vorna {

// Job values the Itaú records read, besides the frame's LOTE, SEQUENCIA_LOTE, REGISTROS_LOTE,
// REGISTROS_ARQUIVO and QTDE_LOTES.
namespace itau {
inline constexpr const char* kAgora = "AGORA";                    // the workstation's date and time
inline constexpr const char* kCalculado = "VALOR_CALCULADO";      // the item's computed value
inline constexpr const char* kAcrescimos = "ACRESCIMOS";          // the item's additions
inline constexpr const char* kDeducoes = "DEDUCOES";              // the item's deductions
inline constexpr const char* kTotalLote = "TOTAL_LOTE";           // computed values of the lot
inline constexpr const char* kAcrescimosLote = "ACRESCIMOS_LOTE"; // additions of a tax lot
inline constexpr const char* kDeducoesIpva = "DEDUCOES_IPVA_LOTE";   // deductions of an IPVA lot
inline constexpr const char* kTributoRodape = "TRIBUTO_RODAPE";   // positions 38-51 of a tax lot trailer
inline constexpr const char* kTipoTributo = "TIPO_TRIBUTO";       // positions 18-19 of segment N
inline constexpr const char* kPercentual = "PERCENTUAL";          // the DARF Simples percentage

// Positions 1-14 of a detail record: bank, lot, "3", the record's number in the lot, its kind.
constexpr std::array<RecordField, 5> Cabeca(const char* segmento) {
    return {{{1, 3, Lit("341")},
             {4, 4, Job("LOTE"), N},
             {8, 1, Lit("3")},
             {9, 5, Job("SEQUENCIA_LOTE"), N},
             {14, 1, Lit(segmento)}}};
}
}  // namespace itau

// Payment records.
extern const LayoutRegistration kItauArquivo;        // file header
extern const LayoutRegistration kItauLote;           // lot header
extern const LayoutRegistration kItauSegmentoA;
extern const LayoutRegistration kItauSegmentoB;      // GeraSegmentoB
extern const LayoutRegistration kItauSegmentoJ;      // bar code of a boleto
extern const LayoutRegistration kItauSegmentoJPix;   // 44 zeros for a PIX QR code
extern const LayoutRegistration kItauSegmentoJ52;
extern const LayoutRegistration kItauSegmentoJ52Pix;
extern const LayoutRegistration kItauRodapeLote;     // lots of segments A and J
extern const LayoutRegistration kItauRodapeArquivo;

// Tax and bar-code payment records.
extern const LayoutRegistration kItauSegmentoO;
extern const LayoutRegistration kItauSegmentoN1;
extern const LayoutRegistration kItauSegmentoN2;
extern const LayoutRegistration kItauSegmentoN3;
extern const LayoutRegistration kItauSegmentoN5;
extern const LayoutRegistration kItauSegmentoIpva;   // IPVA and DPVAT
extern const LayoutRegistration kItauSegmentoBTributo;
extern const LayoutRegistration kItauSegmentoBTributoGare;   // with the "22" block at 128-166
extern const LayoutRegistration kItauRodapeCodigoBarras;
extern const LayoutRegistration kItauRodapeTributo;

// The tax lots: segment N and what its lot trailer carries at 38-51.
enum class RodapeTributo : unsigned char { Zeros, TotalLote, DeducoesIpva };
struct TributoItau {
    const char* modalidade;   // lot modality
    const char* tipo;         // positions 18-19 of segment N
    const LayoutRegistration* segmento;
    RodapeTributo rodape;
};
// The tax of a lot modality; null when the modality is not a tax lot.
const TributoItau* TributoDaModalidade(std::string_view modalidade);

// The DARF Simples percentage: computed value / gross revenue x 10000, halves to the even
// neighbour, worked on cents; at least four digits. EConvertError for a revenue of 0.
std::string PercentualReceitaBruta(double calculado, double receitaBruta);

// Segment B rules shared by the payment and the tax records.
RecordValue CepFornecedorItau(const RecordScope& scope);

}  // namespace vorna
