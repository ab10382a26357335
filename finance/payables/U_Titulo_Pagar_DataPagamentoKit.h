// What the source files of the payment-receipt dialog share: the statements of its queries and
// the receipt layouts, one row each, with what differs between them.
#pragma once
#include <string>

#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"

namespace vorna {

class TDataSet;
class TQRImage;
class TQRLabel;
class TQRMemo;

namespace recibo_pagar {

// The statements (U_Titulo_Pagar_DataPagamentoSql.cpp). The receipt statement's block
// "CRITERIO-DATA" keeps the titles paid on :data; it is switched on for the layouts that ask
// the date.
std::string SqlEmpresa();
std::string SqlFirma();
std::string SqlRecibo();
std::string SqlReciboLayoutA();
std::string SqlHistoricoPagamento();
std::string SqlFormaPagamento();
std::string SqlPagamento();
// The latest date a title was paid on (:TITULO) by a kind that pays titles.
std::string SqlUltimoPagamento();

// The value a receipt prints: the paid value of the party (VALOR_PAGO of Q_Pagamento), the sum
// of the party's titles (valor_titulo of Q_Recibo), the payments of the chosen date
// (v_valor_titulo) or the title's own VALOR (one receipt per title).
enum class TValor { Pago, Titulos, DaData, Titulo };

// What the payments list of a copy shows.
enum class TFormas {
    Nenhuma,
    Quatro,     // the descriptions of the date's first four payments, and up to four notes
    Todas,      // every payment of the date, one line each
    Eventos,    // every payment event of the party: kind, document, date, value
};

// One receipt layout: the configuration value that chooses it (null: any other), its report,
// whether the date is asked, the copies per party (0: one receipt per title), the values
// printed, the extra lines.
struct TLeiaute {
    const char* configuracao;
    const char* nome;   // the report's name
    TppReport* TF_Titulo_Pagar_DataPagamento::*relatorio;
    bool perguntaData;
    int vias;
    TValor valor;
    TValor extenso;
    TFormas formas;
    bool vencimentos;   // "Vencimento(s):"
    bool empresaF;      // the formatted company numbers, the "empresa" declaration, the settled
                        // state's closing text, the place with the state
};

// A column of the current row; null when the data set has no such column.
Variant CampoDe(TDataSet& ds, const char* campo);

// The layouts in the order the configuration is compared with them; the last is any other.
const TLeiaute* Leiautes();
int QuantidadeLeiautes();
const TLeiaute& LeiauteDe(const std::string& configuracao);

}  // namespace recibo_pagar

// The printables of one receipt copy that are filled before it prints; the ones a layout does
// not show stay null.
struct TF_Titulo_Pagar_DataPagamento::TVia {
    const recibo_pagar::TLeiaute* leiaute = nullptr;
    TQRImage* logotipo = nullptr;
    TQRLabel* valorRecebido = nullptr;
    TQRLabel* valorDeclarado = nullptr;
    TQRMemo* extenso = nullptr;
    TQRLabel* referente = nullptr;
    TQRMemo* formas = nullptr;
    TQRMemo* observacoes = nullptr;
    TQRLabel* fecho = nullptr;
    TQRLabel* local = nullptr;
};

}  // namespace vorna
