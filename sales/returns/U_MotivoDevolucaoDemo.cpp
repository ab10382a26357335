/*
 * Runs two scripted showings one after the other: the reason register, then the approval detail.
 * Each has its own UiDriver, whose steps are queued before the form is shown and whose failure is
 * raised as an exception after it closes. The register's listing is saved by the script itself,
 * while the approval texts are collected in a string and written at the end.
 */
#include "sales/returns/U_MotivoDevolucaoDemo.h"

#include <memory>
#include <utility>

#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/returns/U_MotivoDevolucao.h"

namespace vorna {

namespace {

void CadastraMotivo(const std::string& outFolder) {
    UiDriver ui;
    ui.Click("B_Novo")
        .ExpectForm("F_MotivoDevolucaoDetalhe")
        .SetText("DBEdit1", "AVARIA NO TRANSPORTE")
        .SelectItem("cmbSetorOcorrenciaDevolucao", "LOGÍSTICA")
        .Click("B_Grava")
        .Click("B_Print")
        .SavePreview(outFolder + "/motivos-devolucao.pdf")
        .Click("B_Sair");
    AbreMotivosDevolucao();
    if (ui.Failed()) throw Exception(ui.Failure());
}

// The header's captions and texts, one a line.
std::string Cabecalho(const TF_AprovacaoTituloPagarDetalhe& d) {
    // The order of the pairs is the order of the lines in the file.
    const std::pair<TLabel*, TDBText*> linhas[] = {
        {d.Label_Pedido, d.DBText_Pedido},       {d.Label_NotaFiscal, d.DBText_NotaFiscal},
        {d.Label_Titulo, d.DBText_Titulo},       {d.Label_Agente, d.DBText_Agente},
        {d.Label_ValorBase, d.DBText_ValorBase}, {d.Label_Comissao, d.DBText_Comissao},
        {d.Label_Extorno, d.DBText_Extorno}};
    std::string texto;
    for (const auto& [rotulo, valor] : linhas) texto += rotulo->Caption() + ": " + valor->Caption() + "\n";
    return texto;
}

}  // namespace

void DevolucaoCadastrosDemo(const std::string& outFolder) {
    CadastraMotivo(outFolder);
    std::string texto;
    UiDriver ui;
    // The header is read while the form is showing, as the controls are gone after the block
    // below. The cast relies on the detail being the form on show.
    ui.Do("the header", [&texto](TCustomForm& f) { texto = Cabecalho(static_cast<TF_AprovacaoTituloPagarDetalhe&>(f)); })
        .Click("B_Sair");
    {
        std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhe(F_AprovacaoTituloPagarDetalhe =
                                                                     new TF_AprovacaoTituloPagarDetalhe(nullptr));
        detalhe->ShowModal();
    }
    // Checked before the write, so a failed script leaves no new approval file.
    if (ui.Failed()) throw Exception(ui.Failure());
    WriteFileAtomically(outFolder + "/aprovacao-devolucao.txt", texto);
}

}  // namespace vorna
