// The table of the return processors.
#include "banking/returns/U_ProcessadoresRetorno.h"

#include "banking/returns/U_ProcessarRetorno.h"
#include "banking/returns/U_ProcessarRetornoBradesco.h"
#include "banking/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoBrasil.h"
#include "banking/returns/U_ProcessarRetornoCNAB240.h"
#include "banking/returns/U_ProcessarRetornoHSBC.h"
#include "banking/returns/U_ProcessarRetornoItau.h"
#include "banking/returns/U_ProcessarRetornoREAL.h"
#include "banking/returns/U_ProcessarRetornoSafra.h"
#include "banking/returns/U_ProcessarRetornoSantander.h"
#include "banking/returns/U_ProcessarRetornoUnibanco.h"

namespace vorna {

// Pairs a layout's suffix with two ways in: the processor runs the whole job on the host's form,
// while the other function only makes a parser, which needs neither form nor database. A caller
// walks the table instead of naming layouts, so a new layout is reached through one more row here.
const std::vector<TProcessadorRetorno>& ProcessadoresRetorno() {
    // Built on the first call and constant from then on, so the returned reference stays good
    // between calls. The last column is the record width: bradesco's 500 is the length its parser
    // gives to Limpa.
    static const std::vector<TProcessadorRetorno> tabela{
        {"cnab240", ProcessarRetornoCNAB240, LeitorRetornoCNAB240, 240},
        {"brasil", ProcessarRetornoBrasil, LeitorRetornoBrasil, 240},
        {"bradescocnab240", ProcessarRetornoBradescoCNAB240, LeitorRetornoBradescoCNAB240, 240},
        {"itau", ProcessarRetornoItau, LeitorRetornoItau, 240},
        {"hsbc", ProcessarRetornoHSBC, LeitorRetornoHSBC, 240},
        {"real", ProcessarRetornoREAL, LeitorRetornoREAL, 240},
        {"santander", ProcessarRetornoSantander, LeitorRetornoSantander, 240},
        {"bradesco", ProcessarRetornoBradesco, LeitorRetornoBradesco, 500},
        {"safra", ProcessarRetornoSafra, LeitorRetornoSafra, 400},
        {"unibanco", ProcessarRetornoUnibanco, LeitorRetornoUnibanco, 500},
    };
    return tabela;
}

}  // namespace vorna
