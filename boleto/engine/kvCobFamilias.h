// The families of banks that share one shape: the agency-carteira banks (707, 246, 212, 643, 604,
// 224), alike but for their printed fields; the carteira-nosso-número banks (237, 329, 457, 094),
// whose digit is one rule over a bank-specific digit string; and the banks without collection
// files that print a two-digit carteira (001, 004, 356, 422).
#pragma once
#include <string>

#include "boleto/engine/kvCobBanco.h"

namespace vorna {

class TkvBancoAgenciaCarteira : public TkvBancoBase {
    VORNA_CLASS(TkvBancoAgenciaCarteira, TkvBancoBase)
public:
    std::string CalcularDigitoNossoNumero(const TkvTitulo& ATitulo) const override;
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& ATitulo) const override;
};

// 246 and 212: one class body under two numbers and names.
class TkvBancoABCOriginal : public TkvBancoAgenciaCarteira {
    VORNA_CLASS(TkvBancoABCOriginal, TkvBancoAgenciaCarteira)
public:
    void FormatarBoleto(const TkvTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira,
                        std::string& AEspecieDocumento, std::string& AUsoBanco) const override;

protected:
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

class TkvBancoCarteiraNossoNumero : public TkvBancoBase {
    VORNA_CLASS(TkvBancoCarteiraNossoNumero, TkvBancoBase)
public:
    // r = 1 gives "P", r = 0 "0", any other r 11 - r (r the modulo-11 remainder, weights 2 to 7).
    std::string CalcularDigitoNossoNumero(const TkvTitulo& ATitulo) const override;

protected:
    virtual std::string BaseDigito(const TkvTitulo& ATitulo) const = 0;
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Falso; }
    // The beneficiary code at 7 digits, or at its own length when longer.
    static std::string CodigoCedenteMinimo7(const TkvTitulo& ATitulo);
};

// 329 and 457: the digit over the carteira and an 11-digit nosso número, which the free field
// puts between the agency and the account.
class TkvBancoCarteiraNossoNumero11 : public TkvBancoCarteiraNossoNumero {
    VORNA_CLASS(TkvBancoCarteiraNossoNumero11, TkvBancoCarteiraNossoNumero)
public:
    std::string GetCampoLivreCodigoBarra(const TkvTitulo& ATitulo) const override;

protected:
    std::string BaseDigito(const TkvTitulo& ATitulo) const override;
};

// A bank without collection files whose boleto shows the carteira in two digits, species "DM"
// and the account's bank use trimmed; the bank gives the agency/beneficiary and nosso-número
// texts.
class TkvBancoCarteiraDM : public TkvBancoBase {
    VORNA_CLASS(TkvBancoCarteiraDM, TkvBancoBase)
public:
    void FormatarBoleto(const TkvTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira,
                        std::string& AEspecieDocumento, std::string& AUsoBanco) const final;

protected:
    virtual void FormatarCedente(const TkvTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero) const = 0;
    TkvArquivosBanco Arquivos() const override { return TkvArquivosBanco::Indisponivel; }
};

}  // namespace vorna
