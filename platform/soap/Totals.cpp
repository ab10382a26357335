/*
 * Tallies the contents of the two registries and renders the totals as one line of text. The
 * entries, the dropped count and the call count of the type registry are fetched by separate calls
 * that each take its lock, so the figures agree with each other only while no registration runs in
 * between.
 */
#include "platform/soap/Totals.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/TypeRegistry.h"

namespace vorna::soap {

TRegistrationTotals CountRegistrations(const TRemotableTypeRegistry& types, const TInvokableClassRegistry& invokables) {
    TRegistrationTotals t;
    for (const TIntfEntry& e : invokables.Entries()) {
        ++t.portTypes;
        // The comparison yields 0 or 1, so a port type adds at most one here whatever other option
        // bits it carries.
        t.actions += (e.options & ioHasDefaultSOAPAction) != 0;
        t.invokeOptions += (e.options & ioDocument) != 0;
        t.methodInfos += e.methods.size();
        for (const TMethodInfoEntry& m : e.methods) t.paramInfos += m.params.size();
    }
    for (const TRemRegEntry& e : types.Entries()) {
        (e.isClass ? t.classes : t.typeInfos)++;
        // A repeated item name call appends another pair and is counted again, whereas a repeated
        // type registration leaves no second entry.
        t.itemPairs += e.propNames.size();
    }
    t.dropped = static_cast<size_t>(types.DroppedCalls() + invokables.DroppedCalls());
    t.calls = types.Calls() + invokables.Calls();
    return t;
}

std::string DescribeTotals(const TRegistrationTotals& t) {
    auto n = [](size_t v) { return std::to_string(v); };
    return n(t.portTypes) + " port types; " + n(t.TypeEntries()) + " type entries (" + n(t.classes) + " classes + " +
           n(t.typeInfos) + " type infos); " + n(t.itemPairs) + " item pairs; " + n(t.methodInfos) + " method infos; " +
           n(t.paramInfos) + " parameter infos; " + n(t.dropped) + " dropped calls; " + n(t.calls) +
           " registration calls";
}

}  // namespace vorna::soap
