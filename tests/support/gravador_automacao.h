// A recording automation component for the tests: registered under a ProgID for a test's scope,
// every object it creates writes what it is asked, in order, to one shared log of (path, operation,
// value). A property reads back what was set on it, or the value the test gave it beforehand; a
// property the test marks refuses every value with the EOleError it names.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/Automation.h"
#include "platform/base/Variant.h"

namespace vorna::test {

struct TChamadaAutomacao {
    std::string caminho;    // "PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto", "DocumentosCobranca[0].NossoNumero"
    std::string operacao;   // "set", "get", "invoke", "clear", "add"
    std::string valor;      // the value set or read, as text
    bool operator==(const TChamadaAutomacao&) const = default;
};

struct TGravacaoAutomacao {
    std::vector<TChamadaAutomacao> chamadas;
    std::map<std::string, Variant> leituras;       // by path: what a property gives before it is set
    std::map<std::string, std::string> recusas;    // by path: the error text of a refused value
    int criados = 0;                               // root objects created

    // The calls of one operation, in order.
    std::vector<TChamadaAutomacao> Operacoes(std::string_view operacao) const {
        std::vector<TChamadaAutomacao> out;
        for (const TChamadaAutomacao& c : chamadas)
            if (c.operacao == operacao) out.push_back(c);
        return out;
    }
    // The last value set on the path ("" when none was).
    std::string Valor(const std::string& caminho) const {
        std::string v;
        for (const TChamadaAutomacao& c : chamadas)
            if (c.operacao == "set" && c.caminho == caminho) v = c.valor;
        return v;
    }
    bool Definido(const std::string& caminho) const {
        for (const TChamadaAutomacao& c : chamadas)
            if (c.operacao == "set" && c.caminho == caminho) return true;
        return false;
    }
};

class TObjetoGravado : public TAutomationObject {
public:
    TObjetoGravado(std::shared_ptr<TGravacaoAutomacao> g, std::string caminho)
        : g_(std::move(g)), caminho_(std::move(caminho)) {}

    Variant GetProperty(std::string_view name) override {
        const std::string p = Caminho(name);
        Variant v;
        if (const auto it = valores_.find(std::string(name)); it != valores_.end()) v = it->second;
        else if (const auto l = g_->leituras.find(p); l != g_->leituras.end()) v = l->second;
        g_->chamadas.push_back({p, "get", VarToStr(v)});
        return v;
    }
    void SetProperty(std::string_view name, const Variant& value) override {
        const std::string p = Caminho(name);
        if (const auto r = g_->recusas.find(p); r != g_->recusas.end()) throw EOleError(r->second);
        valores_[std::string(name)] = value;
        g_->chamadas.push_back({p, "set", VarToStr(value)});
    }
    Variant Invoke(std::string_view name, const std::vector<Variant>&) override {
        g_->chamadas.push_back({Caminho(name), "invoke", ""});
        return Variant();
    }
    TAutomationObject& Object(std::string_view name) override {
        std::unique_ptr<TObjetoGravado>& filho = filhos_[std::string(name)];
        if (!filho) filho = std::make_unique<TObjetoGravado>(g_, Caminho(name));
        return *filho;
    }
    void Clear() override {
        itens_.clear();
        g_->chamadas.push_back({caminho_, "clear", ""});
    }
    TAutomationObject& Add() override {
        g_->chamadas.push_back({caminho_, "add", ""});
        itens_.push_back(std::make_unique<TObjetoGravado>(g_, caminho_ + "[" + std::to_string(itens_.size()) + "]"));
        return *itens_.back();
    }

private:
    std::string Caminho(std::string_view name) const {
        return caminho_.empty() ? std::string(name) : caminho_ + "." + std::string(name);
    }
    std::shared_ptr<TGravacaoAutomacao> g_;
    std::string caminho_;
    std::map<std::string, Variant> valores_;
    std::map<std::string, std::unique_ptr<TObjetoGravado>> filhos_;
    std::vector<std::unique_ptr<TObjetoGravado>> itens_;
};

// Registers the recorder under the ProgID for the scope's life.
class TComponenteGravado {
public:
    explicit TComponenteGravado(std::string progId) : progId_(std::move(progId)) {
        RegisterAutomationFactory(progId_, [g = gravacao] {
            ++g->criados;
            return std::make_unique<TObjetoGravado>(g, "");
        });
    }
    ~TComponenteGravado() { UnregisterAutomationFactory(progId_); }
    TComponenteGravado(const TComponenteGravado&) = delete;
    TComponenteGravado& operator=(const TComponenteGravado&) = delete;

    std::shared_ptr<TGravacaoAutomacao> gravacao = std::make_shared<TGravacaoAutomacao>();

private:
    std::string progId_;
};

}  // namespace vorna::test
