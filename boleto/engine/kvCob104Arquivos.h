// Caixa's collection files, the only CNAB 240 and CNAB 400 pair of the engine.
#pragma once

namespace vorna {
class TkvCobranca;
class TStringList;
}

namespace vorna::kvcob104 {

// By the collection's layout: CNAB 240 or CNAB 400; laOutro writes nothing and gives false.
bool GerarRemessa(TkvCobranca& cob, TStringList& remessa);
// By the first line's length: 240 or 400 characters.
bool LerRetorno(TkvCobranca& cob, const TStringList& retorno);

}  // namespace vorna::kvcob104
