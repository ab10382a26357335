// The host's invoice prints in the demo: the pre-printed Banco do Brasil boletos of invoice 1003,
// a Tormelina duplicata of its first title and Mavrecorte's duplicata file of the invoice, each
// through its entry point with the host's objects, a user who confirms every print dialog, and
// what the printer received kept in the demo's folder.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
#include "host/api/HostNotaFaturada.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Printers.h"
#include "platform/report/RDprint.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

namespace {

constexpr double kNotaDemo = 7003;   // invoice 1003: titles 5101 to 5103
constexpr double kTituloDemo = 5101;

// The host's variable, set while the screen exists.
struct TVariavelTela {
    // Only borrows the form. The guard must be declared after the form's owner, so that it is
    // destroyed first and the global is null before the form is freed.
    explicit TVariavelTela(TF_Nota_Faturada* f) { F_Nota_Faturada = f; }
    ~TVariavelTela() { F_Nota_Faturada = nullptr; }
};

// Leaves the list with exactly one value: the old rows of that key go first, so neither an earlier
// run nor an earlier call adds to the selection. For example, list 2 with 5101 ends as the single
// row (2, 5101).
void ListaDeChaves(TDbConnection& connection, int chave, double valor) {
    connection.Execute("delete from vorna.clausula_in where chave = " + std::to_string(chave));
    auto insere = connection.Prepare("insert into vorna.clausula_in (chave, numero) values (:chave, :numero)");
    insere->Bind(1, DbValue::FromInt(chave));
    insere->Bind(2, DbValue::FromFloat(valor));
    insere->Step();
}

// Replaces the target if it exists. A missing source makes rename throw, which ends the job when a
// print produced no file.
void Move(const std::string& de, const std::string& para) {
    fs::remove(para);
    fs::rename(de, para);
}

}  // namespace

void NotaFaturadaJob(TDemoContext& demo) {
    TPlugin& plugin = demo.host.plugin;
    TDbConnection& connection = demo.host.connection;
    const std::string& pasta = demo.outFolder;
    using FnBoletos = void (*)(void*, void*);
    using FnDuplicata = void (*)(void*);
    // The boleto export takes two pointers and the duplicata exports one, hence two function
    // types; the casts hide any mismatch from the compiler.
    auto boletos = reinterpret_cast<FnBoletos>(plugin.Require("ex_imprime_boletos_nota_saida_banco_do_brasil"));
    auto tormelina = reinterpret_cast<FnDuplicata>(plugin.Require("ex_impressao_duplicata_tormelina"));
    auto mavrecorte = reinterpret_cast<FnDuplicata>(plugin.Require("ex_impressao_duplicata_mavrecorte"));
    const std::string spool = pasta + "impressora";
    TImpressoraNaPasta spoolDemo(spool);
    UiDriver usuario;
    // One script serves all three prints, so its answers are used up in the order of the calls
    // below; moving a call means moving its answers.
    usuario.AnswerPrintDialog(true).AnswerInput("5,00%").AnswerPrintDialog(true);

    // 1500 is the first boleto number: the three titles of the invoice take 1500, 1501 and 1502.
    std::unique_ptr<TQuery> dados(NovaConsultaBoletosNotaSaida(kNotaDemo, 1500));
    auto impressora = std::make_unique<TRDprint>();
    impressora->Titulo = "Boletos Banco do Brasil";
    // The entry point receives the addresses of pointer variables, not the objects themselves, so
    // plain pointers are needed beside the owning unique_ptrs.
    TQuery* variavelDados = dados.get();
    TRDprint* variavelImpressora = impressora.get();
    boletos(&variavelDados, &variavelImpressora);
    Move(impressora->LastOutput(), pasta + "boletos-banco-do-brasil.txt");

    auto tela = std::make_unique<TF_Nota_Faturada>();
    TVariavelTela variavel(tela.get());
    ListaDeChaves(connection, 2, kTituloDemo);
    // Again the address of the variable is passed, so the guard must already have set it. The
    // title to print comes from key list 2, filled just before.
    tormelina(&F_Nota_Faturada);
    Move(tela->RDprint1->LastOutput(), pasta + "duplicata-tormelina.txt");

    // This print works from the invoice, not from a title: its key goes into list 0 and the form
    // is placed on the same invoice before the call.
    ListaDeChaves(connection, 0, kNotaDemo);
    tela->SelecionaNota(kNotaDemo);
    {
        // The current folder is changed for this call alone and restored before the spooled file
        // is moved.
        TDiretorioAtual diretorio(pasta);
        mavrecorte(&F_Nota_Faturada);
    }
    // The two earlier prints have already been moved to their own names, so what remains in the
    // folder comes from the Mavrecorte print.
    for (const auto& e : fs::directory_iterator(spool)) Move(e.path().string(), pasta + "Dup-impressora.txt");
    fs::remove(spool);
    for (const char* linha : {"boletos-banco-do-brasil.txt: boletos pré-impressos do Banco do Brasil da nota 1003 (3 páginas, boletos 1500 a 1502)",
                              "duplicata-tormelina.txt: duplicata Tormelina do título 1003/1 na impressora matricial",
                              "Dup.txt: duplicatas Mavrecorte da nota 1003, texto da impressora com os códigos de controle",
                              "Dup-impressora.txt: o que a impressora recebeu de Dup.txt, byte a byte"})
        demo.index.push_back(linha);
    std::printf("notas faturadas: boletos pré-impressos, duplicata Tormelina e Dup.txt impressos\n");
}

}  // namespace vorna
