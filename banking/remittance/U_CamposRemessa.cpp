// Shared readings of remittance item columns.
#include "banking/remittance/U_CamposRemessa.h"

#include "banking/remittance/U_RegistroRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

bool CodigoEm(std::string_view codigo, std::initializer_list<std::string_view> lista) {
    const std::string c = Trim(codigo);
    for (std::string_view l : lista)
        if (c == l) return true;
    return false;
}

std::string TextoItem(const RecordScope& scope, const char* coluna) { return Trim(scope.Text(Origin::Item, coluna)); }

bool ItemEmBranco(const RecordScope& scope, const char* coluna) { return TextoItem(scope, coluna).empty(); }

bool CodigoIgual(std::string_view codigo, int numero) {
    int v = 0;
    return TryStrToInt(Trim(codigo), v) && v == numero;
}

std::string Numero15(const RecordScope& scope, Origin origem, const char* coluna) {
    return FormataNumero15(scope.Text(origem, coluna));
}

std::string NumeroTituloLimpo(std::string_view numero) {
    std::string n(numero);
    for (const char* c : {"-", "/"}) {
        const int p = Pos(c, n);
        if (p > 0) n = ApagaTexto(n, p, 1);
    }
    return Copy(n, 1, 10);
}

}  // namespace vorna
