// What the host's forms build their components with: a query on "Data_Base" with its statement,
// a component of a class the library registers by name (checks, amount in words), the buttons of
// the host's screens, and a list read again on the row it was on.
#pragma once
#include <string>

namespace vorna {

class TBitBtn;
class TComponent;
class TQuery;
class TWinControl;

TQuery* NovaQuery(TComponent* owner, const char* nome, const std::string& sql);
// None when no class of that name is registered (the library is not loaded).
TComponent* ComponenteRegistrado(TComponent* owner, const char* classe, const char* nome);

// A button of a host screen's button row.
TBitBtn* NovoBotao(TComponent* owner, TWinControl* pai, const char* nome, const char* caption);

// Reads the query again (opens it when closed); the row whose `chave` it was on stays current while
// it is still there, else the first row is.
void ReabreNaLinha(TQuery& q, const char* chave);

}  // namespace vorna
