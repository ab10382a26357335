// Small readings of an item's columns that the bank rules and record rules share (a column blank
// after trimming, a code among a list, a bank code compared as a number), and the building of
// record tables from others: joined one after the other, or a table with some rows put in.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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

// The pieces one after the other.
std::vector<RecordField> Junta(std::initializer_list<std::span<const RecordField>> partes);
// `base` with the rows of `novos` put in place of the fields they cover, in position order: a
// field every position of which a new row takes is dropped, blanks are split around the new rows,
// and any other field only partly covered stays, so that the layout check reports the overlap.
std::vector<RecordField> Substitui(std::span<const RecordField> base, std::span<const RecordField> novos);
// The rows of both lists put in at once (a bank's code and a record's own rows, say).
std::vector<RecordField> Substitui(std::span<const RecordField> base, std::span<const RecordField> novos,
                                   std::span<const RecordField> depois);

// Fields of several tables joined in order into one table at compile time, checked like any
// other when it is registered: records that differ in a block keep the rest of their rows in one
// place.
namespace campos {
template <class P>
constexpr std::size_t Linhas() {
    if constexpr (std::is_array_v<P>) return std::extent_v<P>;
    else return std::tuple_size_v<P>;
}
template <std::size_t K>
constexpr const RecordField& Escolhe(const std::array<std::span<const RecordField>, K>& partes, std::size_t i) {
    for (const auto& p : partes) {
        if (i < p.size()) return p[i];
        i -= p.size();
    }
    return partes[0][0];
}
template <std::size_t K, std::size_t... I>
constexpr std::array<RecordField, sizeof...(I)> Monta(const std::array<std::span<const RecordField>, K>& partes,
                                                      std::index_sequence<I...>) {
    return {{Escolhe(partes, I)...}};
}
}  // namespace campos

template <class... P>
constexpr auto JuntaCampos(const P&... partes) {
    constexpr std::size_t total = (campos::Linhas<std::remove_cvref_t<P>>() + ...);
    const std::array<std::span<const RecordField>, sizeof...(P)> ps{std::span<const RecordField>(partes)...};
    return campos::Monta(ps, std::make_index_sequence<total>{});
}

}  // namespace vorna
