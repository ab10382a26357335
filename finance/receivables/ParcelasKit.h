// What the instalment dialogs of both ledgers share: a title number cut into the prefix, the
// instalment number and the suffix around its separators; the due date of each instalment by the
// dialog's mode; and the statement that copies a title row under a new key.
#pragma once
#include <memory>
#include <span>
#include <string>

#include "platform/base/DateTime.h"

namespace vorna {
class TEdit;
class TQuery;
}

namespace vorna::parcelas {

// Whether the count field holds a count; an empty one shows the error "Digite a quantidade de
// parcelas !" and gets the focus back.
bool QuantidadeInformada(TEdit& quantidade);

// A query on "Data_Base" with its statement.
std::unique_ptr<TQuery> Consulta(const std::string& sql);

struct TPartesNumero {
    std::string prefixo;   // before the first separator
    std::string parcela;   // between the first and the second (trimmed; "1" when empty)
    std::string sufixo;    // after the second
};

// `formatado` is the number with its separators made one, `separador`; positions count characters
// and the prefix and suffix are cut from the number as stored. No separator at all: the whole
// number is the instalment ("1234" -> prefix "", instalment "1234"). An empty separator finds
// nothing and gives instalment "1".
TPartesNumero PartesNumero(const std::string& numero, const std::string& formatado, const std::string& separador);

// How the due dates follow each other: all on the start date, the start date's day i months
// later (the database's ADD_MONTHS: the month's last day when it is shorter, or when the start is
// a month's last day), or the previous due date plus a number of days.
enum class TModoVencimento { DataFixa, DiaFixo, ProjecaoDias };
TDateTime VencimentoParcela(TModoVencimento modo, TDateTime inicio, TDateTime anterior, int prazo, int parcela);

// A column of the copied row and what it takes (nullptr: the source row's own column).
struct TColunaCopia {
    const char* nome;
    const char* valor;
};
// "INSERT <marca> INTO tabela (...) SELECT ... FROM tabela WHERE chave = :SEQUENCIAL", the
// source's key in :SEQUENCIAL; the mark is a program tag comment, or nothing.
std::string InsereCopia(const char* tabela, const char* chave, std::span<const TColunaCopia> colunas,
                        const char* marca = "");

}  // namespace vorna::parcelas
