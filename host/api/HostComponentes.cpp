/*
 * Creates named components under the owner passed in, and rereads a query without losing its
 * current row.
 */
#include "host/api/HostComponentes.h"

#include <memory>

#include "platform/base/Classes.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"

namespace vorna {

TQuery* NovaQuery(TComponent* owner, const char* nome, const std::string& sql) {
    auto* q = new TQuery(owner);
    q->SetName(nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

TComponent* ComponenteRegistrado(TComponent* owner, const char* classe, const char* nome) {
    std::unique_ptr<TPersistent> p = CreateRegistered(classe);
    // The unique_ptr gives the object up only after the cast succeeds; an object of another kind
    // is destroyed here.
    auto* c = dynamic_cast<TComponent*>(p.get());
    if (!c) return nullptr;
    p.release();
    owner->InsertComponent(c);
    c->SetName(nome);
    return c;
}

TBitBtn* NovoBotao(TComponent* owner, TWinControl* pai, const char* nome, const char* caption) {
    auto* b = CreateComponent<TBitBtn>(owner, nome, pai);
    b->SetCaption(caption);
    b->Width = 120;
    return b;
}

void ReabreNaLinha(TQuery& q, const char* chave) {
    // The key is read before Close because closing loses the row; a closed or empty query leaves
    // it null, and no search follows.
    const Variant valor = q.Active() && !q.IsEmpty() ? q.FieldByName(chave)->AsVariant() : Variant::Null();
    q.Close();
    q.Open();
    if (!valor.IsNull()) q.Locate(chave, valor);
}

}  // namespace vorna
