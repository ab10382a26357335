/*
 * Runs the settlement form through a scripted month search and saves what the list shows as a text
 * file. LiquidadosDemo works out the month's bounds and queues the user's steps. One of those
 * steps calls TextoLiquidados while the form is still open, and the file is written once Liquida
 * has returned.
 */
#include "finance/receivables/U_Recebimento_TituloLiquidadosDemo.h"

#include <cstdio>
#include <string>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_TituloDemo.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The list as the tab shows it, one line per receipt, then the panel's totals.
std::string TextoLiquidados(const std::string& inicio, const std::string& fim) {
    TQuery& q = *F_Recebimento_Titulo->Q_Baixa;
    std::string texto = "Títulos liquidados de " + inicio + " a " + fim + "\n\n";
    // Column widths are minimums, so a longer value pushes the line out; snprintf cuts whatever
    // passes 199 characters instead of overrunning the buffer.
    char linha[200];
    std::snprintf(linha, sizeof linha, "%-10s  %4s  %-6s  %-12s  %14s\n", "Data", "Tipo", "Esp.", "Documento", "Valor");
    texto += linha;
    for (q.First(); !q.Eof(); q.Next()) {
        std::snprintf(linha, sizeof linha, "%-10s  %4s  %-6s  %-12s  %14s\n", q.FieldByName("DATA")->DisplayText().c_str(),
                      q.FieldByName("CODIGO_TIPO_BAIXA")->DisplayText().c_str(), q.FieldByName("ESPECIE")->AsString().c_str(),
                      q.FieldByName("DOCUMENTO")->AsString().c_str(), q.FieldByName("VALOR")->DisplayText().c_str());
        texto += linha;
    }
    // The loop leaves the cursor past the last row, so it is put back on the first for the form
    // that shares this query.
    q.First();
    const std::string quantidade = F_Recebimento_Titulo->DBText_Quantidade->Caption();
    texto += "\nQuantidade: " + (quantidade.empty() ? std::string("0") : quantidade) +
             "\nValor Total: " + F_Recebimento_Titulo->DBText_ValorTotal->Caption() + "\n";
    return texto;
}

}  // namespace

std::string LiquidadosDemo(const std::string& pastaSaida) {
    const std::string arquivo = pastaSaida + "/liquidados.txt";
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(RetornaDataHoraServidor(), ano, mes, dia);
    const std::string inicio = FormatDateTime("dd/mm/yyyy", EncodeDate(ano, mes, 1));
    // The end is taken from the first day, so month length and leap years need no care: 01/02/2024
    // gives 29/02/2024.
    const std::string fim = FormatDateTime("dd/mm/yyyy", EndOfTheMonth(EncodeDate(ano, mes, 1)));
    std::string texto;
    UiDriver usuario;
    // The text must be captured before B_Sair, because it is read from the live form's query and
    // labels.
    usuario.SelectItem("PageControl1", "Títulos Liquidados")
        .SetText("DateEdit3", inicio)
        .SetText("DateEdit4", fim)
        .Click("SpeedButton1")
        .Do("the settled list", [&](TCustomForm&) { texto = TextoLiquidados(inicio, fim); })
        .Click("B_Sair");
    Liquida(usuario);
    WriteFileAtomically(arquivo, texto);
    return arquivo;
}

}  // namespace vorna
