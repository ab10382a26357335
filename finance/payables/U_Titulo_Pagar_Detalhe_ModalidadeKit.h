// What the source files of the payment modality editor share: the row's editing state and the
// current payable title's columns (the payable list's title query), read the same way everywhere.
#pragma once
#include <string>
#include <string_view>

#include "platform/base/Variant.h"

namespace vorna {

class TDataSet;
class TField;

namespace modalidade {

// The row is being edited or inserted: the editor's exits write only then.
bool EmEdicao(const TDataSet& d);
// A code "contained" in a list text, the way the bank rules compare codes: an empty code is in
// no list.
bool Contido(const std::string& codigo, std::string_view lista);
// A column of the current payable title; null without the payable list.
TField* CampoTitulo(const char* coluna);
// The title's separate payee: 0 when there is none (null or 0).
double CodigoFavorecido();
Variant CodigoFornecedor();

}  // namespace modalidade
}  // namespace vorna
