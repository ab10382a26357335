// The conversion job: the first two open titles of one client converted (kind 5) into two new
// titles of half the total each, due in 30 and 60 days; then the settlement form's "Títulos
// Liquidados" tab lists the month's receipts (liquidados.txt, read off the tab's grid and totals)
// and prints the conversion's promissory notes again from its row (nota-promissoria.pdf).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "host/demo/telas/liquidacao.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

constexpr const char* kTipoConversao = "5";

// Takes a query whose SQL and parameters are already set and opens it here. Only the first column
// is read, so the key has to come first in the SELECT. The keys keep the query's order, and no
// rows give an empty list.
std::vector<double> Chaves(TQuery& q) {
    q.Open();
    std::vector<double> chaves;
    for (; !q.Eof(); q.Next()) chaves.push_back(q.Fields().Fields(0)->AsFloat());
    return chaves;
}

// The first two open titles of the first client of the company that has two.
std::vector<double> TitulosDeUmCliente(double empresa) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT V.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO V\r\n"
                  " WHERE V.CODIGO_EMPRESA = :empresa AND V.CODIGO_EMPRESA_LOCAL = :empresa AND V.VALOR_ABERTO > 0\r\n"
                  "   AND V.CODIGO_CLIENTE = (SELECT MIN(A.CODIGO_CLIENTE) FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO A\r\n"
                  "                            WHERE A.CODIGO_EMPRESA = :empresa AND A.CODIGO_EMPRESA_LOCAL = :empresa\r\n"
                  "                              AND A.VALOR_ABERTO > 0\r\n"
                  "                            GROUP BY A.CODIGO_CLIENTE HAVING COUNT(*) >= 2)\r\n"
                  " ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("empresa").SetAsFloat(empresa);
    std::vector<double> chaves = Chaves(q);
    // The query returns every open title of the client, lowest key first, so keys 11, 14 and 20
    // become 11 and 14. A shorter list passes through unchanged, and ConversaoJob rejects it.
    if (chaves.size() > 2) chaves.resize(2);
    return chaves;
}

// What the titles leave to receive, together.
double ValorAbertoDosTitulos(const std::vector<double>& chaves) {
    double total = 0;
    for (double c : chaves) total += ValorAberto(c);
    return total;
}

// The latest conversion of the origin title.
double Conversao(double origem) {
    // A title can appear in more than one conversion, so the highest number is taken as the
    // latest. ConversaoJob uses it to find the receipt's row in the settled list.
    return NumeroDoBanco("SELECT MAX(SEQUENCIAL_CONVERSAO) FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :origem",
                         {{"origem", origem}});
}

// The destination titles of the latest conversion of the origin title.
std::vector<double> Destinos(double origem) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The inner query goes from the origin title to its latest conversion, the outer one from that
    // conversion to its new titles. Items without a destination are skipped. With no conversion at
    // all MAX gives null, the comparison matches nothing and the list is empty.
    q.SQL.SetText("SELECT D.SEQUENCIAL_TITULO_DESTINO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER D\r\n"
                  " WHERE D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL\r\n"
                  "   AND D.SEQUENCIAL_CONVERSAO = (SELECT MAX(O.SEQUENCIAL_CONVERSAO) FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER O\r\n"
                  "                                  WHERE O.SEQUENCIAL_TITULO_ORIGEM = :origem)\r\n"
                  " ORDER BY D.SEQUENCIAL_ITEM_CONVERSAO");
    q.ParamByName("origem").SetAsFloat(origem);
    return Chaves(q);
}

void Converte(const std::vector<double>& origens) {
    const double total = ValorAbertoDosTitulos(origens);
    // Half the total, rounded to the cent: 1234.56 * 50 = 61728, and / 100 gives 617.28. Only the
    // first new title has this value typed; the second is saved with the value its form opens
    // with.
    const double metade = std::round(total * 50) / 100;
    UiDriver usuario;
    // Both keys go through the same field, so the focus must leave Edit1 after each one for the
    // screen to take it before the next overwrites it.
    for (double c : origens) usuario.SetText("Edit1", FloatToStr(c)).Focus("Edit3");
    // The second row is selected with Ctrl so that the first stays selected and both titles enter
    // one conversion. In the detail form the focus moves off the date before B_Grava, so the typed
    // date is already taken when the record is saved.
    usuario.SetText("Edit3", kTipoConversao)
        .Focus("Edit1")
        .SelectRow("DBGrid3", 1)
        .SelectRow("DBGrid3", 2, ssCtrl)
        .Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Conversao")
        .Click("b_adiciona")
        .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe")
        .SetText("DBEditValor", FormatFloat("0.00", metade))
        .SetText("DBDateVencimentoOriginal", FormatDateTime("dd/mm/yyyy", Date() + 30))
        .Focus("DBEditNumeroBanco")
        .Click("B_Grava")
        .Click("b_adiciona")
        .SetText("DBDateVencimentoOriginal", FormatDateTime("dd/mm/yyyy", Date() + 60))
        .Focus("DBEditNumeroBanco")
        .Click("B_Grava")
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    // The steps above are only queued; they play while Liquida runs the screen, so it has to come
    // after the last of them.
    Liquida(usuario);
}

// The settled list as the tab shows it, one line per receipt, then the panel's totals.
std::string TextoLiquidados(const UiDriver& usuario, const std::string& inicio, const std::string& fim) {
    // Seen returns what a Look step recorded during the run, so the grid and both totals need
    // their Look in ConversaoJob's script, and this must run after Liquida.
    const SeenRecord& grade = usuario.Seen("DBGrid1");
    std::string texto = "Títulos liquidados de " + inicio + " a " + fim + "\n\n";
    char linha[200];
    // The header and the rows share the same widths, which keeps the columns aligned. They are
    // minimum widths: a longer value shifts the rest of its line, and snprintf cuts the line at
    // the buffer's size.
    std::snprintf(linha, sizeof linha, "%-10s  %4s  %-6s  %-12s  %14s\n", "Data", "Tipo", "Esp.", "Documento", "Valor");
    texto += linha;
    for (size_t r = 0; r < grade.rows.size(); ++r) {
        std::snprintf(linha, sizeof linha, "%-10s  %4s  %-6s  %-12s  %14s\n", grade.Cell(r, "DATA").c_str(),
                      grade.Cell(r, "CODIGO_TIPO_BAIXA").c_str(), grade.Cell(r, "ESPECIE").c_str(),
                      grade.Cell(r, "DOCUMENTO").c_str(), grade.Cell(r, "VALOR").c_str());
        texto += linha;
    }
    const std::string quantidade = usuario.Seen("DBText_Quantidade").text;
    // An empty count is written as 0, while the total is written just as the panel showed it.
    texto += "\nQuantidade: " + (quantidade.empty() ? std::string("0") : quantidade) +
             "\nValor Total: " + usuario.Seen("DBText_ValorTotal").text + "\n";
    return texto;
}

}  // namespace

void ConversaoJob(TDemoTela& demo) {
    const std::vector<double> origens = TitulosDeUmCliente(EmpresaDaSessao());
    // Converte selects grid rows 1 and 2, and the code below reads origens[0], so both titles must
    // exist before the screen is opened.
    if (origens.size() < 2) throw Exception("A demonstração não tem dois títulos abertos de um cliente para converter");
    Converte(origens);
    // Read back from the database, not from the screen. It also ensures that Conversao finds a
    // conversion number below.
    if (Destinos(origens[0]).size() != 2) throw Exception("A conversão da demonstração não gravou os dois títulos novos");

    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Date(), ano, mes, dia);
    // The period is the whole current month: on 17/02/2025 it runs from 01/02/2025 to 28/02/2025,
    // so it includes the receipt just made today.
    const std::string inicio = FormatDateTime("dd/mm/yyyy", EncodeDate(ano, mes, 1));
    const std::string fim = FormatDateTime("dd/mm/yyyy", EndOfTheMonth(EncodeDate(ano, mes, 1)));
    UiDriver usuario;
    // The dates are set before the search button, and the grid and totals are looked at after it.
    // The receipt is found by its document, which is the conversion number. Conversao is evaluated
    // while the steps are being queued, so Converte must already have finished.
    usuario.SelectItem("PageControl1", "Títulos Liquidados")
        .SetText("DateEdit3", inicio)
        .SetText("DateEdit4", fim)
        .Click("SpeedButton1")
        .Look("DBGrid1")
        .Look("DBText_Quantidade")
        .Look("DBText_ValorTotal")
        .SelectRowWith("DBGrid1", "DOCUMENTO", FloatToStr(Conversao(origens[0])))
        .Click("B_Imprime")
        .SavePreview(demo.outFolder + "nota-promissoria.pdf")
        .Click("B_Sair");
    Liquida(usuario);
    WriteFileAtomically(demo.outFolder + "liquidados.txt", TextoLiquidados(usuario, inicio, fim));
    // The index entries are added only once both files are written, so a job that throws earlier
    // announces neither.
    demo.index.push_back("nota-promissoria.pdf: dois títulos de um cliente convertidos em dois novos, as notas promissórias "
                         "dos títulos novos");
    demo.index.push_back("liquidados.txt: os recebimentos do mês lidos na aba \"Títulos Liquidados\" (data, tipo, espécie, "
                         "documento, valor) e os totais");
    std::printf("conversão: dois títulos convertidos em dois novos, notas promissórias impressas\n");
    std::printf("liquidados: os recebimentos do mês listados, com quantidade e valor total\n");
}

}  // namespace vorna
