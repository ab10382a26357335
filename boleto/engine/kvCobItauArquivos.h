// The CNAB 400 collection files that Itaú (341) and Indusval (653) share: every table is the
// same, only the bank's number and name differ.
#pragma once
#include "boleto/engine/kvCobBanco.h"

namespace vorna {

class TkvBancoCNAB400Itau : public TkvBancoBase {
    VORNA_CLASS(TkvBancoCNAB400Itau, TkvBancoBase)
public:
    // CNAB 400 whatever the collection's layout says.
    bool GerarRemessa(TkvCobranca& ACobranca, TStringList& Remessa) const override;
    bool LerRetorno(TkvCobranca& ACobranca, const TStringList& Retorno) const override;

protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
};

}  // namespace vorna
