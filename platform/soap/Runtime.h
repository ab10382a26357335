// The run time's own start-up and finalization (they create and free the two process-wide
// registries), the table-driven runner the binding units register through, and the start counter
// every binding unit keeps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorna::soap {

class TRemotableTypeRegistry;
class TInvokableClassRegistry;
struct TPortTypeDesc;

enum class TRegOp : uint8_t {
    Interface,         // info = port type; ns; a = encoding
    DefaultAction,     // info = port type; ns = action in namespace notation ("@service+X/%operationName%")
    InvokeOptions,     // info = port type; flags = option
    MethodInfo,        // info = port type; a = operation; c = result element name; flags
    ParamInfo,         // info = port type; a = operation; b = parameter; ns; c = item name; flags
    XSClass,           // info = class; ns; a = Name; b = ExtName
    XSInfo,            // info = list type or enumeration; ns; a = Name; b = ExtName
    ExternalPropName,  // info = class; a = field; b = item name
};

struct TRegistration {
    TRegOp op;
    const void* info;
    const char* ns;
    const char* a;
    const char* b;
    const char* c;
    uint8_t flags;
};

// Makes the registration calls the rows stand for, in order.
void RunRegistrations(const TRegistration* rows, size_t count, TRemotableTypeRegistry& types,
                      TInvokableClassRegistry& invokables);

// One registration routine of a unit, for running them one by one.
struct TUnitRoutine {
    const char* name;
    void (*run)(TRemotableTypeRegistry& types, TInvokableClassRegistry& invokables);
};

// A binding unit's start counter: the start-up works only when it was 0, and counts down; the
// finalization counts up and unregisters nothing.
struct TUnitCounter {
    int value = 0;
    bool BeginStartup() { return value-- == 0; }
    void Finalize() { ++value; }
};

// One line of metadata about a unit's registrations (no object values):
// "WSCargas: ICargas; 101 operations; 648 type entries; 117 item names; 0 dropped calls".
std::string DescribeUnit(const std::string& unit, const TRemotableTypeRegistry& types,
                         const TInvokableClassRegistry& invokables);

}  // namespace vorna::soap

namespace vorna {
// The run time's unit in the library's start-up table: it comes before every binding unit.
void InvokeRegistryInitialization();
void InvokeRegistryFinalization();
}  // namespace vorna
