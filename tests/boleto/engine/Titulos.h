// Titles the engine tests share, filled as the boleto screens would fill them, and the message
// of a failing call.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "boleto/engine/kvCobranca.h"

namespace vorna::teste {

// The message of the Exception `f` raises, or "(nenhum erro)" when it raises none.
std::string Mensagem(const std::function<void()>& f);

// Registers the bank classes (as the library's start-up does) once per test program.
void GarantirBancos();

// A title of `banco` with every field a bank rule reads given: agency 1234-5, account 67890-1,
// post 07, beneficiary code 4567-8, convênio 123456, company code 1234, contract 12/345-6,
// account type 3, UsoBanco " CIP ", carteira 18, nosso número 123456, instalment 1, due 10/04/2025,
// 1.500,00, registered collection.
std::unique_ptr<TkvTitulo> TituloCompleto(const std::string& banco);

// The Itaú title of the bar-code examples: agency 0057, account 12345, carteira 109, nosso
// número 12345678, due 22/02/2025, 100,00.
std::unique_ptr<TkvTitulo> TituloItau();
// Caixa: beneficiary 123456-7, agency 1234, nosso número 14000000000000123, due 05/05/2025, 321,45.
std::unique_ptr<TkvTitulo> TituloCaixa();

}  // namespace vorna::teste
