// Shared readings of remittance item columns and the building of record tables from others.
#include "banking/remittance/U_CamposRemessa.h"

#include <algorithm>

#include "banking/remittance/U_RegistroRemessa.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

// Normalises item text before it is compared or written, and builds new record tables out of
// existing ones. The column readers trim first, so a column of blanks counts as empty and a padded
// code still matches. The table builders work on copies of the rows: one appends lists, the other
// overlays new rows on a base by marking the positions they take. Its three-list form joins the
// two additions and hands them to the two-list form. No state is kept between calls.
bool CodigoEm(std::string_view codigo, std::initializer_list<std::string_view> lista) {
    const std::string c = Trim(codigo);
    for (std::string_view l : lista)
        if (c == l) return true;
    return false;
}

std::string TextoItem(const RecordScope& scope, const char* coluna) { return Trim(scope.Text(Origin::Item, coluna)); }

bool ItemEmBranco(const RecordScope& scope, const char* coluna) { return TextoItem(scope, coluna).empty(); }

// The parse must succeed before `v` is compared; otherwise a text that is no number would match
// `numero` 0 through the starting value of `v`.
bool CodigoIgual(std::string_view codigo, int numero) {
    int v = 0;
    return TryStrToInt(Trim(codigo), v) && v == numero;
}

std::string Numero15(const RecordScope& scope, Origin origem, const char* coluna) {
    return FormataNumero15(scope.Text(origem, coluna));
}

// The cut comes after the removals, so the separators use up none of the 10 characters:
// "12-34/5-6" becomes "12345-6", where the second "-" stays.
std::string NumeroTituloLimpo(std::string_view numero) {
    std::string n(numero);
    for (const char* c : {"-", "/"}) {
        const int p = Pos(c, n);
        if (p > 0) n = ApagaTexto(n, p, 1);
    }
    return Copy(n, 1, 10);
}

std::vector<RecordField> Junta(std::initializer_list<std::span<const RecordField>> partes) {
    std::vector<RecordField> out;
    for (std::span<const RecordField> p : partes) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Works position by position. With blanks at 93 to 105 and a new row at 95 of width 4, the result
// holds blanks {93, 2}, the new row, then blanks {99, 7}.
std::vector<RecordField> Substitui(std::span<const RecordField> base, std::span<const RecordField> novos) {
    int fim = 0;
    // `fim` is one past the last position of either list, so the map can be indexed by the 1-based
    // positions themselves.
    for (const RecordField& f : base) fim = std::max(fim, f.start + f.width);
    for (const RecordField& n : novos) fim = std::max(fim, n.start + n.width);
    std::vector<bool> coberta(static_cast<size_t>(fim) + 1, false);
    for (const RecordField& n : novos)
        for (int p = n.start; p < n.start + n.width; ++p) coberta[static_cast<size_t>(p)] = true;
    std::vector<RecordField> out;
    for (const RecordField& f : base) {
        const int ate = f.start + f.width;
        if (f.source.origin == Origin::Spaces) {
            // Blanks split around the new rows.
            for (int p = f.start; p < ate;) {
                if (coberta[static_cast<size_t>(p)]) { ++p; continue; }
                int q = p;
                while (q < ate && !coberta[static_cast<size_t>(q)]) ++q;
                out.emplace_back(p, q - p, Spaces);
                p = q;
            }
            continue;
        }
        bool inteira = true;
        for (int p = f.start; p < ate && inteira; ++p) inteira = coberta[static_cast<size_t>(p)];
        if (!inteira) out.push_back(f);
    }
    out.insert(out.end(), novos.begin(), novos.end());
    // Stable, so when two rows start at the same position the surviving base row stays ahead of
    // the new one.
    std::stable_sort(out.begin(), out.end(), [](const RecordField& a, const RecordField& b) { return a.start < b.start; });
    return out;
}

std::vector<RecordField> Substitui(std::span<const RecordField> base, std::span<const RecordField> novos,
                                   std::span<const RecordField> depois) {
    // Joined first so that both lists are marked in the same map; the temporary vector lives until
    // the call returns.
    return Substitui(base, Junta({novos, depois}));
}

}  // namespace vorna
