// The example titles.
#include "boleto/engine/kvTitulosExemplo.h"

#include "boleto/engine/kvCobranca.h"

namespace vorna {

// Builds ready-filled titles with fixed values, so results computed from them can be compared
// between runs. Each function allocates a new title and hands ownership to the caller; no state is
// shared, so changing one title leaves the others alone. The header only forward-declares
// TkvTitulo, so a caller needs kvCobranca.h to use or destroy the result.
std::unique_ptr<TkvTitulo> TituloExemplo(const std::string& banco) {
    auto t = std::make_unique<TkvTitulo>();
    TkvContaBancaria& c = t->Cedente.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = "67890";
    c.DigitoConta = "1";
    c.PostoAgencia = "07";
    c.TipoConta = "3";
    c.TipoContrato = "12";
    c.NumeroContrato = "345";
    c.DigitoContrato = "6";
    t->Cedente.CodigoCedente = "4567";
    t->Cedente.DigitoCodigoCedente = "8";
    t->Cedente.CodigoConvenio = "123456";
    t->Cedente.CodigoEmpresaBanco = "1234";
    t->Carteira = "18";
    t->NossoNumero = "123456";
    t->Parcela = "1";
    t->EspecieDocumento = edDuplicataMercantil;
    t->DataVencimento = EncodeDate(2025, 4, 10);
    t->ValorDocumento = Currency(1500);
    return t;
}

std::unique_ptr<TkvTitulo> TituloExemploItau() {
    auto t = std::make_unique<TkvTitulo>();
    t->Cedente.ContaBancaria.Banco.SetCodigo("341");
    t->Cedente.ContaBancaria.CodigoAgencia = "0057";
    t->Cedente.ContaBancaria.NumeroConta = "12345";
    t->Carteira = "109";
    t->NossoNumero = "12345678";
    // The first day of the restarted count in FatorVencimento, which gives 1000 here; the day
    // before still counts from 07/10/1997 and gives 9999.
    t->DataVencimento = EncodeDate(2025, 2, 22);
    t->ValorDocumento = Currency(100);
    return t;
}

std::unique_ptr<TkvTitulo> TituloExemploCaixa() {
    auto t = std::make_unique<TkvTitulo>();
    t->Cedente.ContaBancaria.Banco.SetCodigo("104");
    t->Cedente.ContaBancaria.CodigoAgencia = "1234";
    t->Cedente.CodigoCedente = "123456";
    t->Cedente.DigitoCodigoCedente = "7";
    t->NossoNumero = "14000000000000123";
    t->DataVencimento = EncodeDate(2025, 5, 5);
    // Whole cents keep 321.45 exact, with no binary fraction involved.
    t->ValorDocumento = Currency::FromCents(32145);
    return t;
}

}  // namespace vorna
