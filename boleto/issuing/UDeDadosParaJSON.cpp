/*
 * Builds one column-to-key entry; both names arrive by value and are moved in, so temporaries are
 * not copied again.
 */
#include "boleto/issuing/UDeDadosParaJSON.h"

#include <utility>

namespace vorna {

TDeDadosParaJSON::TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
      FNomeColunaAPI(std::move(ANomeColunaAPI)),
      FTipoDoCampoJSON(ATipoDoCampoJSon) {}

}  // namespace vorna
