// What the receivable title detail's sources share: their queries (each with its data source when
// a control shows it), read-only grids of a few columns, the display format of money columns, a
// value read as a number the way the detail reads its columns, and the writes of derived values.
#pragma once
#include <initializer_list>
#include <span>
#include <string>

namespace vorna {

class TComponent;
class TCustomForm;
class TDataSet;
class TDataSource;
class TField;
class TDBGrid;
class TQuery;
class TWinControl;
class Variant;

namespace receber_detalhe {

// A query of the form on "Data_Base" with its statement, and, when asked, a data source on it.
TQuery* Consulta(TComponent* owner, const char* nome, const std::string& sql, TDataSource** fonte = nullptr,
                 const char* nomeFonte = "");
void Reabre(TQuery& q);
// Closed, the parameter bound, opened again.
void Reabre(TQuery& q, const char* parametro, const Variant& valor);
// The display format of the data set's numeric fields of these names (a missing one is skipped).
void Formata(TDataSet* d, std::initializer_list<const char*> campos, const char* formato);

// A grid column: field, caption.
struct TColunaGrade {
    const char* campo;
    const char* titulo;
};
// A grid over the whole parent that shows the rows and lets none be edited.
TDBGrid* GradeLeitura(TCustomForm* form, const char* nome, TWinControl* pai, TDataSource* fonte,
                      std::span<const TColunaGrade> colunas);

// The first column of the statement's first row for its one parameter; null without a row.
Variant Valor(const std::string& sql, const char* parametro, const Variant& valor);

// 0 for null, empty or blank; the value as a number otherwise.
double Numero(const Variant& v);

// A derived value (a description beside a code, a display value) written into the title only
// when it differs from what the field holds: writing the same value again would leave the row
// changed, and a title the user only looked at would ask to be saved when the detail closes.
// By value (null equals empty); by text (null reads as the empty text).
void EscreveValor(TField& campo, const Variant& valor);
void EscreveTexto(TField& campo, const std::string& texto);

}  // namespace receber_detalhe
}  // namespace vorna
