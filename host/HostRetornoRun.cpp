// The host's return job on its return screen.
#include "host/HostRetornoRun.h"

#include <memory>

#include "host/PluginLoader.h"
#include "host/api/HostRetorno.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

std::string Csv(TQuery& q) {
    std::string out;
    for (int c = 0; c < q.FieldCount(); ++c) out += (c ? ";" : "") + q.Fields()[c]->FieldName();
    out += "\n";
    for (q.First(); !q.Eof(); q.Next()) {
        for (int c = 0; c < q.FieldCount(); ++c) out += (c ? ";" : "") + q.Fields()[c]->AsString();
        out += "\n";
    }
    q.First();
    return out;
}

// The host's variable, set while the screen exists.
struct TVariavelTela {
    explicit TVariavelTela(TF_Processar_Retorno* f) { F_Processar_Retorno = f; }
    ~TVariavelTela() { F_Processar_Retorno = nullptr; }
};

}  // namespace

TResultadoRetorno ProcessaRetornoHost(TPlugin& plugin, const std::string& banco, const std::string& arquivo) {
    using Fn = void (*)(void*);
    auto processa = reinterpret_cast<Fn>(plugin.Require(("ex_processar_retorno_" + banco).c_str()));
    auto tela = std::make_unique<TF_Processar_Retorno>();
    TVariavelTela variavel(tela.get());
    tela->edtBanco->SetText(banco);
    tela->Edit2->SetText(arquivo);
    // The user answers the library's message boxes with OK.
    UiDriver usuario;
    usuario.AnswerMessage(mbOK).AnswerMessage(mbOK);
    TResultadoRetorno r;
    auto mensagens = [&] {
        for (const MessageRecord& m : usuario.Messages()) r.mensagens.push_back(m.text);
    };
    try {
        processa(&F_Processar_Retorno);
    } catch (...) {
        mensagens();
        throw;
    }
    mensagens();
    r.csv = Csv(*tela->Q_Retorno);
    r.label8 = tela->Label8->Caption();
    r.confirmacaoAgendamento = tela->ConfirmacaoAgendamento;
    r.processa = tela->b_processa->Enabled();
    return r;
}

}  // namespace vorna
