/*
 * Builds and runs queries on "Data_Base" for detail forms, sets up read-only grids, and reads or
 * writes single values. The functions keep no state of their own: components they create belong to
 * the owner passed in, and the query inside Valor lives only for that call.
 */
#include "finance/receivables/DetalheReceberKit.h"

#include "frame/forms/FormKit.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"

namespace vorna::receber_detalhe {

TQuery* Consulta(TComponent* owner, const char* nome, const std::string& sql, TDataSource** fonte, const char* nomeFonte) {
    auto* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    // With a null fonte no data source is made and nomeFonte is not used.
    if (fonte) {
        *fonte = CreateComponent<TDataSource>(owner, nomeFonte);
        (*fonte)->SetDataSet(q);
    }
    return q;
}

void Reabre(TQuery& q) {
    q.Close();
    q.Open();
}

void Reabre(TQuery& q, const char* parametro, const Variant& valor) {
    // The new value counts only from the next opening, so it is bound between the close and the
    // open.
    q.Close();
    q.ParamByName(parametro).SetAsVariant(valor);
    q.Open();
}

// The cast gives null both for a missing field and for one that is not numeric, so either is
// skipped.
void Formata(TDataSet* d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (auto* n = dynamic_cast<TNumericField*>(d->FindField(c))) n->DisplayFormat = formato;
}

TDBGrid* GradeLeitura(TCustomForm* form, const char* nome, TWinControl* pai, TDataSource* fonte,
                      std::span<const TColunaGrade> colunas) {
    auto* g = CreateComponent<TDBGrid>(form, nome, pai);
    g->Align = TAlign::alClient;
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    g->DBOptions = (g->DBOptions & ~dgEditing) | dgRowSelect;
    for (const TColunaGrade& c : colunas) g->AddColumn(c.campo, c.titulo);
    return g;
}

// Null can mean no row or a null first column; the caller cannot tell them apart.
Variant Valor(const std::string& sql, const char* parametro, const Variant& valor) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName(parametro).SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? Variant::Null() : q.Fields().Fields(0)->AsVariant();
}

// The blank tests come first so that AsDouble is reached only with some text or number to convert.
double Numero(const Variant& v) { return v.IsNull() || v.IsEmpty() || Trim(v.AsString()).empty() ? 0 : v.AsDouble(); }

void EscreveValor(TField& campo, const Variant& valor) {
    if (!(campo.AsVariant() == valor)) campo.SetAsVariant(valor);
}

void EscreveTexto(TField& campo, const std::string& texto) {
    if (campo.AsString() != texto) campo.SetAsString(texto);
}

}  // namespace vorna::receber_detalhe
