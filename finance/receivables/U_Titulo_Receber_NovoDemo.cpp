#include "finance/receivables/U_Titulo_Receber_NovoDemo.h"

#include <string>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// One line per title of the grid: number, payee, due date, value, and whether it is settled.
std::string TextoGrade(TcxGridDBTableView& v) {
    std::string texto = "Títulos a Receber: Abertos e Vencidos\n";
    auto celula = [&](int r, const char* campo) { return v.DisplayText(r, *v.GetColumnByFieldName(campo)); };
    for (int r = 0; r < v.RowCount(); ++r)
        texto += celula(r, "CODIGO_EMPRESA") + "  " + celula(r, "NUMERO_TITULO") + "  " + celula(r, "DESCRICAO_TITULO") + "  " +
                 celula(r, "DATA_VENCIMENTO") + "  " + celula(r, "VALOR") + "\n";
    return texto + std::to_string(v.RowCount()) + " títulos\n";
}

}  // namespace

std::string TitulosReceberDemo(const std::string& pastaSaida) {
    const std::string arquivo = pastaSaida + "/titulos-receber.txt";
    UiDriver usuario;
    usuario.Check("CheckBox3")
        .Click("B_Pesquisa")
        .Do("grava a lista", [&](TCustomForm& f) {
            WriteFileAtomically(arquivo, TextoGrade(*dynamic_cast<TF_Titulo_Receber_Novo&>(f).view_TituloReceber));
        })
        .PressKey(VK_ESCAPE);
    ExibeTitulosReceber(true);
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception("A lista de títulos fechou antes do fim do roteiro:\n" + usuario.Trail());
    return arquivo;
}

}  // namespace vorna
