// What the host's forms build their components with: a query on "Data_Base" with its statement,
// and a component of a class the library registers by name (checks, amount in words).
#pragma once
#include <string>

namespace vorna {

class TComponent;
class TQuery;

TQuery* NovaQuery(TComponent* owner, const char* nome, const std::string& sql);
// None when no class of that name is registered (the library is not loaded).
TComponent* ComponenteRegistrado(TComponent* owner, const char* classe, const char* nome);

}  // namespace vorna
