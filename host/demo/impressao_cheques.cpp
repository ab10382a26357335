// The demo's cheque run: the host opens the cheque printing screen through its entry point,
// ex_impressao_cheque_quelnor(1), under a scripted user, who prints the two demo cheques of bank
// 341 with their backs, text copy and the list of issued cheques, then lists them again and
// previews their receipts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/report/Printers.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

// The script is queued first, the entry point then plays it, and afterwards the printed files are
// renamed, the numbered movements read back and the index lines added. File names are appended
// straight to demo.outFolder, so that folder must end with its separator.
void ImpressaoChequesJob(TDemoContext& demo) {
    TPlugin& plugin = demo.host.plugin;
    TDbConnection& connection = demo.host.connection;
    const std::string& pasta = demo.outFolder;
    std::vector<std::string> numeros;
    using Fn = void (*)(void*, unsigned char);
    // The cast fixes the signature by hand: a pointer and a byte, returning nothing. The compiler
    // cannot check it against the library, so a change to the export's parameters has to be
    // repeated here.
    auto abre = reinterpret_cast<Fn>(plugin.Require("ex_impressao_cheque_quelnor"));
    const std::string spool = pasta + "impressora-cheques";
    fs::create_directories(spool);
    {
        // The block limits how long the printer folder and the current folder stay in force: both
        // objects are destroyed at its closing brace, before the spooled files are renamed.
        TImpressoraNaPasta spoolCheques(spool);
        TDiretorioAtual diretorio(pasta);
        UiDriver usuario;
        // These steps only run while the entry point below is executing, so they must stand in the
        // order in which the screen asks for them. An added question or dialog in the screen needs
        // its answer at the same place in this chain.
        usuario.SetText("SE_Banco", "341")
            .Focus("Edit_Agencia")
            .Click("b_executa")
            .SetText("SE_Final", "122")
            .Click("B_Cheque")
            .AnswerMessage(mbYes)
            .AnswerPrintDialog(true)
            .AnswerMessage(mbYes)
            .AnswerPrintDialog(true)
            .AnswerMessage(mbYes)
            .ExpectForm("F_Impressao_Cheque_Quelnor_Numero")
            .SetText("SpinEdit1", "1")
            .Click("B_OK")
            .AnswerMessage(mbYes)
            .SavePreview(pasta + "relacao-cheques.pdf");
        // Both cheques listed again as printed ones, selected, and their receipts previewed.
        usuario.Click("b_adiciona")
            .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
            .SelectItem("RadioGroup1", 1)
            .SetText("DateEdit_Inicial", "05/03/2025")
            .SetText("DateEdit_Final", "05/03/2025")
            .Click("b_executa")
            .SelectRow("DBGrid1", 1)
            .Click("B_Sair")
            .SelectRow("DBGrid1", 1)
            .Click("B_Sair")
            .Click("B_Cancela")
            .Click("B_SelecionarTodos")
            .Click("B_Recibo")
            .ExpectForm("F_Relatorio_Recibo")
            .Click("B_Visualiza")
            .AnswerPrintDialog(true)
            .SavePreview(pasta + "recibo-cheques.pdf")
            .Click("B_Sair")
            .Click("B_Sair");
        abre(nullptr, 1);
        // Leftover steps count as a failure too: the screen may close without an error yet before
        // reaching everything the script expected. The exception carries the trail of steps to
        // show how far it came.
        if (usuario.Failed() || usuario.StepsLeft() != 0)
            throw Exception("A demonstração dos cheques falhou: " + usuario.Failure() + "\n" + usuario.Trail());
    }
    // The spooled jobs in the order they were printed: fronts, backs, the raw copy.
    std::vector<fs::path> trabalhos;
    for (const auto& e : fs::directory_iterator(spool)) trabalhos.push_back(e.path());
    // A directory iterator gives no guaranteed order, so the paths are sorted; the names below are
    // then matched by position, the first path becoming cheques-frentes.txt and the third
    // Cheque-impressora.txt.
    std::sort(trabalhos.begin(), trabalhos.end());
    const char* const nomes[] = {"cheques-frentes.txt", "cheques-versos.txt", "Cheque-impressora.txt"};
    // The count must match exactly before the loop, because i indexes both lists: a fourth job
    // would read past nomes, and a missing one would shift the later names onto the wrong files.
    if (trabalhos.size() != std::size(nomes)) throw Exception("A demonstração dos cheques não imprimiu frentes, versos e cópia");
    for (size_t i = 0; i < trabalhos.size(); ++i) {
        // Clears the result of an earlier run; when there is none, remove just returns false.
        fs::remove(pasta + nomes[i]);
        fs::rename(trabalhos[i], pasta + nomes[i]);
    }
    // Works only on an empty folder, which the loop above guarantees by moving every file out.
    fs::remove(spool);
    // Ordering by the joined text gives numeric order here because both keys have four digits, so
    // 8301 comes before 8302.
    auto st = connection.Prepare(
        "select sequencial_movimento_bancario || ' ' || documento from vorna_fin.movimento_bancario"
        " where sequencial_movimento_bancario in (8301, 8302) order by 1");
    while (st->Step()) {
        DbValue v;
        st->ReadColumn(0, v);
        numeros.push_back(v.AsText());
    }
    // Six lines for three renamed files: the script saved the two PDFs itself, and Cheque.txt is
    // not moved here.
    for (const char* linha : {"cheques-frentes.txt: frentes dos cheques 121 e 122 do banco 341 (uma folha por cheque)",
                              "cheques-versos.txt: verso do cheque 122, com o título que ele paga",
                              "Cheque.txt: cópias dos cheques 121 e 122 com os títulos e o empenho pagos",
                              "Cheque-impressora.txt: o que a impressora recebeu de Cheque.txt",
                              "relacao-cheques.pdf: relação dos cheques emitidos 121 e 122, por favorecido, com os totais",
                              "recibo-cheques.pdf: recibos dos cheques 121 e 122, listados de novo e selecionados"})
        demo.index.push_back(linha);
    std::string texto;
    // The separator goes in only once texto has content, so two entries a and b give "a, b" and an
    // empty list gives an empty text.
    for (const std::string& n : numeros) texto += (texto.empty() ? "" : ", ") + n;
    std::printf("impressão de cheques: movimentos numerados %s; frentes, versos e Cheque.txt impressos\n", texto.c_str());
}

}  // namespace vorna
