// The automation registry (ProgID to factory) and the members every object lacks until its server
// gives them.
#include "platform/automation/Automation.h"

#include <map>
#include <utility>

#include "platform/base/Text.h"

namespace vorna {

namespace {

// The registered factories by upper-case ProgID.
std::map<std::string, TAutomationFactory>& Fabricas() {
    static std::map<std::string, TAutomationFactory> fabricas;
    return fabricas;
}

[[noreturn]] void MembroDesconhecido(std::string_view member) {
    throw EOleError("Membro de automação desconhecido: " + std::string(member));
}

}  // namespace

Variant TAutomationObject::GetProperty(std::string_view name) { MembroDesconhecido(name); }

void TAutomationObject::SetProperty(std::string_view name, const Variant&) { MembroDesconhecido(name); }

Variant TAutomationObject::Invoke(std::string_view name, const std::vector<Variant>&) { MembroDesconhecido(name); }

TAutomationObject& TAutomationObject::Object(std::string_view name) { MembroDesconhecido(name); }

void TAutomationObject::Clear() { MembroDesconhecido("Clear"); }

TAutomationObject& TAutomationObject::Add() { MembroDesconhecido("Add"); }

void RegisterAutomationFactory(const std::string& progId, TAutomationFactory factory) {
    Fabricas()[UpperCase(progId)] = std::move(factory);
}

void UnregisterAutomationFactory(const std::string& progId) { Fabricas().erase(UpperCase(progId)); }

std::unique_ptr<TAutomationObject> CreateOleObject(const std::string& progId) {
    const auto it = Fabricas().find(UpperCase(progId));
    // A copy: the factory may register or unregister others while it runs.
    const TAutomationFactory fabrica = it == Fabricas().end() ? TAutomationFactory() : it->second;
    std::unique_ptr<TAutomationObject> objeto = fabrica ? fabrica() : nullptr;
    if (!objeto) throw EOleError("Componente de automação não registrado: " + progId);
    return objeto;
}

}  // namespace vorna
