// What the receivable boleto forms share: their queries on the library's database, the boxes they
// show, and the title that is current in the receivables list they work under.
#pragma once
#include <string>

namespace vorna {

class TComponent;
class TQuery;

namespace receber_boleto {

// A query of the form on "Data_Base" with its statement.
TQuery* Consulta(TComponent* owner, const char* nome, const std::string& sql);
void Reabre(TQuery& q);
void Aviso(const std::string& texto);     // warning box
void Informa(const std::string& texto);   // information box
void Erro(const std::string& texto);      // error box
// The receivables list's current title row; an error when the list is not open.
TQuery& LinhaDaLista();

}  // namespace receber_boleto
}  // namespace vorna
