// Totals over the two registries: what all the binding units registered, counted from the entries,
// beside the number of registration calls the registries received. When every call made an entry
// (no repeat, no dropped call) the parts add up to the calls.
#pragma once
#include <cstddef>
#include <string>

namespace vorna::soap {

class TRemotableTypeRegistry;
class TInvokableClassRegistry;

struct TRegistrationTotals {
    size_t portTypes = 0;
    size_t actions = 0;          // port types with a default SOAP action
    size_t invokeOptions = 0;    // port types with document style
    size_t classes = 0;          // class entries of the type registry
    size_t typeInfos = 0;        // list type, enumeration and named simple type entries
    size_t itemPairs = 0;
    size_t methodInfos = 0;
    size_t paramInfos = 0;
    size_t dropped = 0;
    size_t calls = 0;            // registration calls received, whatever they did

    size_t TypeEntries() const { return classes + typeInfos; }
    // The calls the entries stand for, plus the dropped ones.
    size_t Parts() const {
        return portTypes + actions + invokeOptions + TypeEntries() + itemPairs + methodInfos + paramInfos + dropped;
    }
};

TRegistrationTotals CountRegistrations(const TRemotableTypeRegistry& types, const TInvokableClassRegistry& invokables);

// "15 port types; 1561 type entries (1101 classes + 460 type infos); 259 item pairs; 201 method
// infos; 432 parameter infos; 0 dropped calls; 2493 registration calls"
std::string DescribeTotals(const TRegistrationTotals& totals);

}  // namespace vorna::soap
