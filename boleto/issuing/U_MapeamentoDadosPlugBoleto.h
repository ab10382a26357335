// The boleto-registration service's field tables: which column of a title query fills which key of
// the service's JSON, and as what. Built when the library loads, freed when it unloads, only read
// in between: the boleto (registration body), the print request, and the beneficiary, account and
// agreement records of the service, which carry keys and types only.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boleto/issuing/UDeDadosParaJSON.h"

namespace vorna {

// A string list whose every string carries an entry it owns: in the boleto and print tables the
// string is the column name, in the other three the service's key.
class TListaMapeamento {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    const std::string& Strings(int i) const { return itens_.at(static_cast<size_t>(i)).first; }
    TDeDadosParaJSON* Objects(int i) const { return itens_.at(static_cast<size_t>(i)).second.get(); }
    void AddObject(std::string s, std::unique_ptr<TDeDadosParaJSON> entrada);

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// The five tables; null before the library has loaded and after it has unloaded.
extern TListaMapeamento* MapeamentoBoleto;      // 59 entries
extern TListaMapeamento* MapeamentoImpressao;   // 1 entry
extern TListaMapeamento* MapeamentoCedente;     // 11 entries
extern TListaMapeamento* MapeamentoConta;       // 10 entries
extern TListaMapeamento* MapeamentoConvenio;    // 15 entries

void U_MapeamentoDadosPlugBoletoInitialization();
void U_MapeamentoDadosPlugBoletoFinalization();

}  // namespace vorna
