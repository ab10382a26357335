// Copies a bar-code type with its fields from one bank to another: the destination bank must
// exist; the copy is one block that writes a new type (never the destination's default) and one
// field per field of the origin, all or nothing. It commits a transaction it started itself and
// only then; inside a caller's transaction it works in a savepoint.
#pragma once
#include "frame/forms/C_Filter.h"

namespace vorna {

class TLabel;
class TNumEdit;

class TF_Copia_Config_Boleto : public TFilter {
    VORNA_CLASS(TF_Copia_Config_Boleto, TFilter)
public:
    explicit TF_Copia_Config_Boleto(TComponent* owner = nullptr);

    // Set by the caller before showing: the origin's bank and type.
    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    TLabel* Label_Origem;
    TLabel* Label_BancoOrigem;   // code - name
    TLabel* Label_TipoOrigem;    // id - description
    TLabel* Label_Destino;
    TNumEdit* E_BancoDestino;
    TSpeedButton* B_PesquisaBanco;
    TLabel* Label_NomeBancoDestino;

    void B_OKClick(TObject* sender) override;
    void E_BancoDestinoExit(TObject* sender);
    void B_PesquisaBancoClick(TObject* sender);

private:
    // The copy block for the destination; false (after telling the user) when it failed.
    bool Copia(double codigoBancoDestino);
};

}  // namespace vorna
