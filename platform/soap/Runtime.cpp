/*
 * Replays tables of registration rows into two registries, one for types and one for port types,
 * and sums up in a line of text what a unit put there. The global registries are created on first
 * use and destroyed by the finalization function. The replay and the summary take their registries
 * as arguments, so they also work on a pair other than the globals. Provider namespaces are looked
 * up while the rows run, so a later settings change does not alter what is registered.
 */
#include "platform/soap/Runtime.h"

#include <memory>

#include "platform/soap/Attributes.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Providers.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/TypeRegistry.h"

namespace vorna::soap {
namespace {

// The two registries are library-wide by nature: the bindings register into them at load.
std::unique_ptr<TRemotableTypeRegistry> gTypes;
std::unique_ptr<TInvokableClassRegistry> gInvokables;

// This cast and the next are unchecked: the row's op alone decides which one fits. A row whose
// info does not match its op would be read as the wrong structure.
const TTypeInfo* Type(const TRegistration& r) { return static_cast<const TTypeInfo*>(r.info); }
const TPortTypeDesc* Port(const TRegistration& r) { return static_cast<const TPortTypeDesc*>(r.info); }
std::string Str(const char* s) { return s ? s : ""; }
// A row's namespace: a provider's comes from the deployment settings, any other from its notation.
std::string Ns(const char* s) {
    const std::string n = Str(s);
    std::string_view key, path;
    return SplitProviderNotation(n, key, path) ? ProviderNamespace(key, path) : ResolveNamespace(n);
}

}  // namespace

// The holder is null before any static constructor runs, so a binding that registers during load
// can make the first call from any file.
TRemotableTypeRegistry& RemClassRegistry() {
    if (!gTypes) gTypes = std::make_unique<TRemotableTypeRegistry>();
    return *gTypes;
}

TInvokableClassRegistry& InvRegistry() {
    if (!gInvokables) gInvokables = std::make_unique<TInvokableClassRegistry>();
    return *gInvokables;
}

// Rows are applied in table order without rollback: if a namespace lookup raises, the rows before
// it stay registered.
void RunRegistrations(const TRegistration* rows, size_t count, TRemotableTypeRegistry& types,
                      TInvokableClassRegistry& inv) {
    for (size_t i = 0; i < count; ++i) {
        const TRegistration& r = rows[i];
        switch (r.op) {
            case TRegOp::Interface:
                inv.RegisterInterface(Port(r), Ns(r.ns), Str(r.a), "", "");
                break;
            case TRegOp::DefaultAction: inv.RegisterDefaultSOAPAction(Port(r), Ns(r.ns)); break;
            case TRegOp::InvokeOptions: inv.RegisterInvokeOptions(Port(r), static_cast<TIntfInvokeOption>(r.flags)); break;
            // The meaning of a, b and c depends on the op: c is the return name here, but the
            // array item name in a parameter row.
            case TRegOp::MethodInfo: {
                TAttributeText t;
                t.ReturnName = Str(r.c);
                inv.RegisterMethodInfo(Port(r), Str(r.a), "", FormatAttributeText(t), r.flags);
                break;
            }
            case TRegOp::ParamInfo: {
                TAttributeText t;
                t.Namespace = Ns(r.ns);
                t.ArrayItemName = Str(r.c);
                inv.RegisterParamInfo(Port(r), Str(r.a), Str(r.b), "", FormatAttributeText(t), r.flags);
                break;
            }
            case TRegOp::XSClass:
                types.RegisterXSClass(Type(r), Ns(r.ns), Str(r.a), Str(r.b), false,
                                      TObjMultiOptions::ocDefault);
                break;
            case TRegOp::XSInfo: types.RegisterXSInfo(Type(r), Ns(r.ns), Str(r.a), Str(r.b)); break;
            case TRegOp::ExternalPropName: {
                TAttributeText t;
                t.ArrayItemName = Str(r.b);
                types.RegisterExternalPropName(Type(r), Str(r.a), FormatAttributeText(t));
                break;
            }
        }
    }
}

// Two ports A and B with 3 and 2 operations give "unit: A, B; 5 operations; ...".
std::string DescribeUnit(const std::string& unit, const TRemotableTypeRegistry& types,
                         const TInvokableClassRegistry& inv) {
    std::string ports;
    size_t operations = 0;
    for (const TIntfEntry& e : inv.Entries()) {
        if (e.unit != unit) continue;
        ports += (ports.empty() ? "" : ", ") + e.name;
        operations += e.info->operationCount;
    }
    size_t entries = 0, items = 0;
    for (const TRemRegEntry& e : types.Entries()) {
        if (unit != e.info->unit) continue;
        ++entries;
        items += e.propNames.size();
    }
    const int dropped = types.DroppedCalls(unit) + inv.DroppedCalls(unit);
    return unit + ": " + (ports.empty() ? "no port type" : ports) + "; " + std::to_string(operations) +
           " operations; " + std::to_string(entries) + " type entries; " + std::to_string(items) + " item names; " +
           std::to_string(dropped) + " dropped calls";
}

}  // namespace vorna::soap

namespace vorna {

void InvokeRegistryInitialization() {
    soap::RemClassRegistry();
    soap::InvRegistry();
}

// References obtained earlier dangle after this, and a later accessor call creates a new, empty
// registry.
void InvokeRegistryFinalization() {
    soap::gTypes.reset();
    soap::gInvokables.reset();
}

}  // namespace vorna
