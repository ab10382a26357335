#include "host/api/HostComponentes.h"

#include <memory>

#include "platform/base/Classes.h"
#include "platform/db/Query.h"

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
    auto* c = dynamic_cast<TComponent*>(p.get());
    if (!c) return nullptr;
    p.release();
    owner->InsertComponent(c);
    c->SetName(nome);
    return c;
}

}  // namespace vorna
