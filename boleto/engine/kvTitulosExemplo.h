// Example titles the demo, the tests and the benchmarks share: a title of any bank with every
// field a bank rule reads given, and the Itaú and Caixa titles of the bar-code examples.
#pragma once
#include <memory>
#include <string>

namespace vorna {

class TkvTitulo;

// A title of `banco`: agency 1234-5, account 67890-1, post 07, beneficiary code 4567-8, convênio
// 123456, company code 1234, contract 12/345-6, account type 3, carteira 18, nosso número 123456,
// instalment 1, a duplicata mercantil due 10/04/2025 of 1.500,00.
std::unique_ptr<TkvTitulo> TituloExemplo(const std::string& banco);

// Itaú: agency 0057, account 12345, carteira 109, nosso número 12345678, due 22/02/2025, 100,00.
std::unique_ptr<TkvTitulo> TituloExemploItau();
// Caixa: beneficiary 123456-7, agency 1234, nosso número 14000000000000123, due 05/05/2025, 321,45.
std::unique_ptr<TkvTitulo> TituloExemploCaixa();

}  // namespace vorna
