// Late-bound automation: outside components that the library drives by name, created from their
// ProgID and spoken to through properties, methods, child objects and collections named at run
// time. No component is built in: a deployment (or a test) registers a factory under the ProgID,
// and creating an object of an unregistered ProgID fails as an unregistered server does.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"

namespace vorna {

// Every failure of an automation call: an unknown ProgID or member, a value a server refuses.
VORNA_EXCEPTION_CLASS(EOleError, Exception)

// One object of a component. A server overrides the members it has; every member it does not
// have raises EOleError naming it, as a late-bound call to a missing member does.
class TAutomationObject {
public:
    virtual ~TAutomationObject() = default;
    TAutomationObject() = default;
    TAutomationObject(const TAutomationObject&) = delete;
    TAutomationObject& operator=(const TAutomationObject&) = delete;

    virtual Variant GetProperty(std::string_view name);
    virtual void SetProperty(std::string_view name, const Variant& value);
    virtual Variant Invoke(std::string_view name, const std::vector<Variant>& args = {});
    // A child object or collection; it belongs to this object and lives as long as it.
    virtual TAutomationObject& Object(std::string_view name);
    // Collections: empty the collection; add a new item and give it (it belongs to the collection).
    virtual void Clear();
    virtual TAutomationObject& Add();
};

using TAutomationFactory = std::function<std::unique_ptr<TAutomationObject>()>;

// ProgIDs compare without regard to letter case. Registering again replaces the factory.
void RegisterAutomationFactory(const std::string& progId, TAutomationFactory factory);
void UnregisterAutomationFactory(const std::string& progId);

// A new object of the ProgID's component, owned by the caller. An unregistered ProgID raises
// EOleError "Componente de automação não registrado: " + progId.
std::unique_ptr<TAutomationObject> CreateOleObject(const std::string& progId);

}  // namespace vorna
