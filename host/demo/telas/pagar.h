// What the payables jobs share: the payables browser, which no entry point opens outside the
// returns assistant, shown under the job's script, and the steps that find one title by the
// browser's search field and open its detail for change.
#pragma once
#include <string>

namespace vorna {

class UiDriver;

// Shows the payables browser modally to whoever is at the screen (a script, a person).
void AbreTitulosPagar();

// Shows the payables browser modally under the script; raises when the script failed or the
// browser closed before its end.
void MostraTitulosPagar(UiDriver& usuario);

// On the browser: the title searched by its key ("Sequencial_Titulo_Pagar" = key, whatever its
// situation) and opened in the detail ("&Altera").
UiDriver& AbreTituloPagar(UiDriver& usuario, double titulo);

// The detail's page of that caption brought forward, as a click on its tab.
UiDriver& PaginaDetalhe(UiDriver& usuario, const std::string& pagina);

}  // namespace vorna
