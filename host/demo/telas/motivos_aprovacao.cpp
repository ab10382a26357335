// The return registers job: a return reason registered through the reasons register (a new
// reason, saved, and the register's listing saved from its preview as motivos-devolucao.pdf);
// then the approval detail of demo title 8811 (a return under approval, host/demo/
// 87_aprovacao_devolucao.sql) shown for the host's approval screen, its header read as the user
// sees it (aprovacao-devolucao.txt).
#include <cstdio>
#include <memory>
#include <string>

#include "host/api/HostAprovacao.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/returns/U_MotivoDevolucao.h"

namespace vorna {

namespace {

// The demo's title of a return under approval, of company 1.
constexpr int kEmpresa = 1;
constexpr int kTitulo = 8811;

// The header's captions and the texts beside them.
constexpr std::pair<const char*, const char*> kCabecalho[] = {
    {"Label_Pedido", "DBText_Pedido"},       {"Label_NotaFiscal", "DBText_NotaFiscal"},
    {"Label_Titulo", "DBText_Titulo"},       {"Label_Agente", "DBText_Agente"},
    {"Label_ValorBase", "DBText_ValorBase"}, {"Label_Comissao", "DBText_Comissao"},
    {"Label_Extorno", "DBText_Extorno"}};

void CadastraMotivo(const std::string& pasta) {
    UiDriver ui;
    ui.Click("B_Novo")
        .ExpectForm("F_MotivoDevolucaoDetalhe")
        .SetText("DBEdit1", "AVARIA NO TRANSPORTE")
        .SelectItem("cmbSetorOcorrenciaDevolucao", "LOGÍSTICA")
        .Click("B_Grava")
        .Click("B_Print")
        .SavePreview(pasta + "motivos-devolucao.pdf")
        .Click("B_Sair");
    AbreMotivosDevolucao();
    FimDoRoteiro(ui, "O cadastro de motivos");
}

// The detail's pages and their grids: the title's instructions, the returned items with their
// discounts, the agent's commission entries.
struct TPaginaDetalhe {
    const char* pagina;
    const char* grade;
};
constexpr TPaginaDetalhe kPaginas[] = {{"Instruções", "DBGrid_Instrucoes"},
                                       {"Itens Devolvidos", "DBGrid_Itens"},
                                       {"Conta Corrente", "DBGrid_ContaCorrente"}};

std::string TextoPaginas(const UiDriver& ui) {
    std::string texto = "Detalhes da devolução do título 8811, por página\n";
    for (const TPaginaDetalhe& p : kPaginas) {
        const SeenRecord& grade = ui.Seen(p.grade);
        texto += std::string(p.pagina) + ":\n";
        for (const auto& linha : grade.rows) {
            texto += " ";
            for (size_t c = 0; c < linha.size(); ++c) texto += " " + grade.captions[c] + "=" + linha[c];
            texto += "\n";
        }
    }
    return texto;
}

// The approval detail as the host's approval screen has it shown for the title: its header, and
// its pages (into `paginas`).
std::string Aprovacao(std::string& paginas) {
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
    UiDriver ui;
    for (const auto& [rotulo, texto] : kCabecalho) ui.Look(rotulo).Look(texto);
    for (const TPaginaDetalhe& p : kPaginas) ui.SelectItem("PageControl1", p.pagina).Look(p.grade);
    ui.Click("B_Sair");
    {
        std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhe(F_AprovacaoTituloPagarDetalhe =
                                                                     new TF_AprovacaoTituloPagarDetalhe(nullptr));
        detalhe->ShowModal();
    }
    F_AprovacaoTituloPagarDetalhe = nullptr;
    FimDoRoteiro(ui, "O detalhe da aprovação");
    std::string linhas;
    for (const auto& [rotulo, texto] : kCabecalho) linhas += ui.Seen(rotulo).text + ": " + ui.Seen(texto).text + "\n";
    paginas = TextoPaginas(ui);
    return linhas;
}

}  // namespace

void MotivosAprovacaoJob(TDemoTela& demo) {
    CadastraMotivo(demo.outFolder);
    std::string paginas;
    WriteFileAtomically(demo.outFolder + "aprovacao-devolucao.txt", Aprovacao(paginas));
    WriteFileAtomically(demo.outFolder + "aprovacao-devolucao-paginas.txt", paginas);
    demo.index.push_back("motivos-devolucao.pdf: listagem dos motivos de devolução, com o motivo \"AVARIA NO TRANSPORTE\" cadastrado "
                         "pelo usuário");
    demo.index.push_back("aprovacao-devolucao.txt: detalhes da devolução do título 8811 (pedido 8801): pedido, notas fiscais, título, "
                         "agente e as somas da conta corrente do agente");
    demo.index.push_back("aprovacao-devolucao-paginas.txt: as páginas do mesmo detalhe: as instruções do título, os itens "
                         "devolvidos com os seus descontos e motivos, e os lançamentos de comissão do agente");
    std::printf("motivos e aprovação da devolução: motivo cadastrado, listagem e detalhes do título 8811\n");
}

}  // namespace vorna
