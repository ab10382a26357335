// The invokable registry: port types with their namespace, encoding, default SOAP action, invoke
// options, and the result and parameter information of their operations. One process-wide
// instance (InvRegistry); tests make their own. Every operation holds the registry's lock; calls for
// a port type that is not registered do nothing and are counted.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorna::soap {

struct TPortTypeDesc;

// IInvokable: a port type is known to the run time by its descriptor.
using IInvokable = TPortTypeDesc;

enum TIntfInvokeOption : uint32_t {
    ioDefault = 0,
    ioDocument = 1,
    ioLiteral = 2,
    ioHasNamespace = 4,
    ioHasDefaultSOAPAction = 8,
};

struct TParamInfoEntry {
    std::string name;
    std::string externalName;
    std::string namespaceText;
    uint8_t flags = 0;
};

struct TMethodInfoEntry {
    std::string name;
    std::string externalName;
    std::string returnName;   // the result-element text
    uint8_t flags = 0;
    std::vector<TParamInfoEntry> params;
};

struct TIntfEntry {
    const TPortTypeDesc* info = nullptr;
    std::string name, unit, guid, ns, encoding, doc, extName, defaultAction;
    uint32_t options = ioDefault;
    std::vector<TMethodInfoEntry> methods;
};

// What a lookup gives for an operation or a parameter, registered or not.
struct TElementInfo {
    std::string externalName;
    std::string text;   // result-element or namespace text
    uint8_t flags = 0;
};

class TInvokableClassRegistry {
public:
    void RegisterInterface(const TPortTypeDesc* info, const std::string& ns, const std::string& wsdlEncoding,
                           const std::string& doc, const std::string& extName);
    void RegisterDefaultSOAPAction(const TPortTypeDesc* info, const std::string& action);
    void RegisterInvokeOptions(const TPortTypeDesc* info, TIntfInvokeOption option);
    void RegisterMethodInfo(const TPortTypeDesc* info, const std::string& internalName,
                            const std::string& externalName, const std::string& returnName, uint8_t xmlOptions);
    void RegisterParamInfo(const TPortTypeDesc* info, const std::string& methodName,
                           const std::string& internalParamName, const std::string& externalParamName,
                           const std::string& ns, uint8_t xmlOptions);

    bool HasRegisteredInterface(const TPortTypeDesc* info) const;
    std::optional<TIntfEntry> GetInterfaceEntry(const TPortTypeDesc* info) const;
    // Operations found without regard to case; unregistered ones give their own name and nothing else.
    TElementInfo GetMethodInfo(const TPortTypeDesc* info, std::string_view operation) const;
    TElementInfo GetParamInfo(const TPortTypeDesc* info, std::string_view operation, std::string_view param) const;
    // The default action with "%operationName%" replaced by the operation's name.
    std::string GetActionURIOfInfo(const TPortTypeDesc* info, std::string_view operation) const;

    std::vector<TIntfEntry> Entries() const;
    size_t Count() const;
    // Registration calls received, repeats and dropped calls included.
    size_t Calls() const;
    int DroppedCalls() const;
    int DroppedCalls(std::string_view unit) const;

private:
    TIntfEntry* FindLocked(const TPortTypeDesc* info);
    const TIntfEntry* FindLocked(const TPortTypeDesc* info) const;
    static TMethodInfoEntry& MethodOf(TIntfEntry& e, const std::string& name);

    void Drop(const TPortTypeDesc* info);

    mutable std::mutex lock_;
    std::vector<TIntfEntry> entries_;
    size_t calls_ = 0;
    int dropped_ = 0;
    std::vector<std::string> droppedUnits_;   // the unit of each dropped call
};

TInvokableClassRegistry& InvRegistry();

}  // namespace vorna::soap
