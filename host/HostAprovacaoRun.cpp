/*
 * Runs the library's demo of return reasons and approval detail against a host approval screen
 * built over two one-row datasets in memory. The library writes the files; a non-zero result
 * becomes an exception, so the index lines are returned only after a successful run.
 */
#include "host/HostAprovacaoRun.h"

#include "host/PluginLoader.h"
#include "host/api/HostAprovacao.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"

namespace vorna {

namespace {

// The demo's title of a return under approval, of company 1.
constexpr int kEmpresa = 1;
constexpr int kTitulo = 8811;

}  // namespace

std::vector<std::string> DevolucaoCadastrosDemo(TPlugin& plugin, const std::string& pasta) {
    // Declared before the screen, which keeps plain pointers to them, so they are destroyed after
    // it.
    TClientDataSet empresas, titulos;
    empresas.FieldDefs.Add("CODIGO_EMPRESA", ftInteger);
    empresas.CreateDataSet();
    empresas.AppendRecord({Variant(kEmpresa)});
    titulos.FieldDefs.Add("SEQUENCIAL_TITULO_RECEBER", ftInteger);
    titulos.CreateDataSet();
    titulos.AppendRecord({Variant(kTitulo)});
    TF_AprovacaoTituloPagar tela;
    tela.Q_Empresa = &empresas;
    tela.Q_TituloReceber = &titulos;

    using Fn = int (*)(const char*);
    // The cast must match the exported function's real signature; the compiler cannot check it.
    auto run = reinterpret_cast<Fn>(plugin.Require("vorna_demo_devolucao_cadastros"));
    if (run(pasta.c_str()) != 0) throw Exception("A demonstração do cadastro de motivos e da aprovação da devolução falhou");
    return {"motivos-devolucao.pdf: listagem dos motivos de devolução, com o motivo \"AVARIA NO TRANSPORTE\" cadastrado "
            "pelo usuário",
            "aprovacao-devolucao.txt: detalhes da devolução do título 8811 (pedido 8801): pedido, notas fiscais, título, "
            "agente e as somas da conta corrente do agente"};
}

}  // namespace vorna
