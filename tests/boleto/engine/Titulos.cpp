#include "Titulos.h"

#include <gtest/gtest.h>

namespace vorna::teste {

void GarantirBancos() {
    static bool feito = false;
    if (!feito) kvCobrancaInitialization();
    feito = true;
}

namespace {
// Every test of the program runs with the bank classes registered, as after the library's load.
class BancosRegistrados : public ::testing::Environment {
public:
    void SetUp() override { GarantirBancos(); }
};
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new BancosRegistrados);
}  // namespace

std::unique_ptr<TkvTitulo> TituloCompleto(const std::string& banco) {
    GarantirBancos();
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
    c.UsoBanco = " CIP ";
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

std::unique_ptr<TkvTitulo> TituloItau() {
    GarantirBancos();
    auto t = std::make_unique<TkvTitulo>();
    t->Cedente.ContaBancaria.Banco.SetCodigo("341");
    t->Cedente.ContaBancaria.CodigoAgencia = "0057";
    t->Cedente.ContaBancaria.NumeroConta = "12345";
    t->Carteira = "109";
    t->NossoNumero = "12345678";
    t->DataVencimento = EncodeDate(2025, 2, 22);
    t->ValorDocumento = Currency(100);
    return t;
}

std::unique_ptr<TkvTitulo> TituloCaixa() {
    GarantirBancos();
    auto t = std::make_unique<TkvTitulo>();
    t->Cedente.ContaBancaria.Banco.SetCodigo("104");
    t->Cedente.ContaBancaria.CodigoAgencia = "1234";
    t->Cedente.CodigoCedente = "123456";
    t->Cedente.DigitoCodigoCedente = "7";
    t->NossoNumero = "14000000000000123";
    t->DataVencimento = EncodeDate(2025, 5, 5);
    t->ValorDocumento = Currency::FromCents(32145);
    return t;
}

}  // namespace vorna::teste
