// What the sweep opens: the routes (each opens a screen as its entry point or caller opens it, with
// the clerk's steps that bring up the forms behind it), the form classes of the library by
// subsystem (with the reason for those no route opens), and the findings known and not yet mended.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/revisao.h"

namespace vorna::test {

struct TRota {
    std::string subsistema;   // "finance-payables"
    std::string nome;
    std::function<void(TRevisor&)> percorre;   // gives the steps, then opens the screen
};
const std::vector<TRota>& Rotas();

struct TClasseTela {
    const char* subsistema;
    const char* classe;
    const char* motivo;   // why no route opens it; nullptr: a route must draw it
};
const std::vector<TClasseTela>& ClassesTela();

struct TAchadoConhecido {
    const char* subsistema;
    const char* tela;
    const char* controle;
    const char* regra;
    const char* motivo;
};
const std::vector<TAchadoConhecido>& AchadosConhecidos();

}  // namespace vorna::test
