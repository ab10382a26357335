// Small readings of an item's columns that the bank rules and record rules share (a column blank
// after trimming, a code among a list, a bank code compared as a number), and the joining of
// record tables that share their first and last fields.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "banking/remittance/U_RegistroRemessa.h"

namespace vorna {

// The trimmed code is one of the list.
bool CodigoEm(std::string_view codigo, std::initializer_list<std::string_view> lista);
// The item column's text, trimmed.
std::string TextoItem(const RecordScope& scope, const char* coluna);
// The item column is empty once its blanks are trimmed.
bool ItemEmBranco(const RecordScope& scope, const char* coluna);
// A code read as a whole number equals `numero`; a text that is no number never does.
bool CodigoIgual(std::string_view codigo, int numero);
// The digits of the column's value as FormataNumero15 gives them (15 digits, zeros on the left).
std::string Numero15(const RecordScope& scope, Origin origem, const char* coluna);

// The title number without its first "-" and then its first "/", cut to its first 10 characters.
std::string NumeroTituloLimpo(std::string_view numero);

// One table of fields from the three tables, in order: a record whose middle depends on the item
// keeps its common head and tail in one place.
template <std::size_t A, std::size_t B, std::size_t C>
constexpr std::array<RecordField, A + B + C> JuntaCampos(const RecordField (&a)[A], const RecordField (&b)[B],
                                                         const RecordField (&c)[C]) {
    auto campo = [&](std::size_t i) { return i < A ? a[i] : i < A + B ? b[i - A] : c[i - A - B]; };
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<RecordField, A + B + C>{campo(I)...};
    }(std::make_index_sequence<A + B + C>{});
}

}  // namespace vorna
