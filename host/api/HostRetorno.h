// The host's return screen as the return processors receive it: the file edit, the result query
// with its cached rows, the caption telling what the file confirms, the scheduling flag, the
// processing button, and the host's own queries on the occurrence codes, the bank's return
// setting and the item of a payment modality. The host's settling code is not part of it.
#pragma once
#include <array>
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TQuery;
class TUpdateSQL;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TSpeedButton;
class TOpenDialog;
class TField;

class TF_Processar_Retorno : public TForm {
    VORNA_CLASS(TF_Processar_Retorno, TForm)
public:
    explicit TF_Processar_Retorno(TComponent* owner = nullptr);
    ~TF_Processar_Retorno() override;

    TEdit* edtBanco;
    TEdit* Edit2;                 // full path of the return file
    TOpenDialog* OpenDialog1;
    TLabel* Label8;               // what the file confirms
    TSpeedButton* b_processa;     // the host's processing step
    TQuery* Q_LocalizaPagamento;  // the item of a payment modality
    TQuery* Q_Banco;              // the bank's return setting
    TQuery* Q_Ocorrencias;        // the descriptions of the current row's occurrence codes
    TQuery* Q_Retorno;            // the result rows (cached updates)
    TUpdateSQL* Upd_Retorno;
    TDataSource* DS_Retorno;
    TDBGrid* DBGrid1;
    int ConfirmacaoAgendamento = 0;   // 1: the file confirms schedulings

    // Opens Q_Ocorrencias for the current row of Q_Retorno (the host's master-detail link).
    void AbreOcorrencias();
};

extern TF_Processar_Retorno* F_Processar_Retorno;

// The result columns in the order of the host's select, with the widths of its text literals
// (0 for number and date columns).
enum class TTipoColunaRetorno { Numero, Texto, Data };
struct TColunaRetorno {
    const char* nome;
    TTipoColunaRetorno tipo;
    int largura;
};
constexpr int kColunasRetorno = 28;
extern const std::array<TColunaRetorno, kColunasRetorno> kColunaRetorno;

extern const char* const kSqlRetorno;
extern const char* const kSqlOcorrencias;
extern const char* const kSqlBanco;

}  // namespace vorna
