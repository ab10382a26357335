/*
 * Gives the demo jobs single-value queries, guards that redirect shared settings, and steps
 * chained onto a UiDriver. The step functions queue work and return a driver for further chaining;
 * the steps run when RodaListaDeTitulos opens the list, after which FimDoRoteiro checks the
 * outcome. The guards change the printer's spool folder, the current directory or the shell
 * programs when constructed and reset them when destroyed, so they must outlive the script that
 * relies on them.
 */
#include "host/demo/Roteiro.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "host/PluginLoader.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

void Prepara(TQuery& q, const std::string& sql) {
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
}

namespace {

Variant PrimeiroValor(const std::string& sql, const TParametros& parametros) {
    TQuery q;
    Prepara(q, sql);
    // Values are bound after the statement is set, since the names come from its text, and before
    // Open runs it.
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields().Fields(0)->AsVariant();
}

}  // namespace

double NumeroDoBanco(const std::string& sql, const TParametros& parametros) {
    const Variant v = PrimeiroValor(sql, parametros);
    // Two cases become 0: no row, which arrives as a default Variant, and a row whose first column
    // is null. A caller can't tell either from a stored 0.
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsDouble();
}

std::string TextoDoBanco(const std::string& sql, const TParametros& parametros) {
    return PrimeiroValor(sql, parametros).AsString();
}

double ValorAberto(double titulo) {
    return NumeroDoBanco("SELECT VALOR_ABERTO FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
                         {{"TITULO", titulo}});
}

std::string GuardaBoletoArmazenado(double titulo, const std::string& pasta, std::string nome) {
    TQuery q;
    // Newest first, the id breaking ties between equal dates; only the first row is read.
    Prepara(q, "SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
               " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    q.Open();
    if (q.IsEmpty()) throw Exception("O título " + FloatToStr(titulo) + " não tem boleto armazenado");
    if (nome.empty()) nome = q.FieldByName("NOME_ARQUIVO")->AsString();
    // The folder and name are joined as they stand, so pasta must end with a separator.
    WriteFileAtomically(pasta + nome, q.FieldByName("BOLETO_IMPRESSO")->AsString());
    return nome;
}

void FimDoRoteiro(const UiDriver& usuario, const std::string& oQue) {
    // The failure goes first because a failed script can also have steps left, and its own message
    // tells more than the count.
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception(oQue + " fechou antes do fim do roteiro:\n" + usuario.Trail());
}

TImpressoraNaPasta::TImpressoraNaPasta(const std::string& pasta) { Printer().SetSpoolFolder(pasta); }

TImpressoraNaPasta::~TImpressoraNaPasta() { Printer().SetSpoolFolder(""); }

// anterior_ is initialised before the body runs, so it holds the directory from before the change.
TDiretorioAtual::TDiretorioAtual(const std::string& pasta) : anterior_(fs::current_path().string()) {
    fs::current_path(pasta);
}

TDiretorioAtual::~TDiretorioAtual() {
    std::error_code ec;
    // The error_code overload keeps a failed change from throwing out of the destructor.
    fs::current_path(anterior_, ec);
}

TPastaDeTrabalho::TPastaDeTrabalho(const std::string& nome) : pasta_(TempFolder() + nome) { fs::create_directories(pasta_); }

TPastaDeTrabalho::~TPastaDeTrabalho() {
    std::error_code ec;
    fs::remove_all(pasta_, ec);
}

namespace {

// The folder, made when missing.
std::string Criada(const std::string& pasta) {
    fs::create_directories(pasta);
    return pasta;
}

}  // namespace

// pasta_ is declared before impressora_, so Criada has made the folder by the time the printer is
// pointed at it. Swapping the members would hand over a string not yet constructed.
TSpoolImpressora::TSpoolImpressora(const std::string& pasta) : pasta_(Criada(pasta)), impressora_(pasta_) {}

TSpoolImpressora::~TSpoolImpressora() {
    std::error_code ec;
    fs::remove_all(pasta_, ec);
}

void TSpoolImpressora::Guarda(const std::string& destino) {
    std::vector<fs::path> trabalhos;
    for (const auto& e : fs::directory_iterator(pasta_))
        if (e.is_regular_file()) trabalhos.push_back(e.path());
    // Exactly one file is accepted: with two, nothing tells which belongs to destino. Each job
    // must therefore be taken out before the next is printed.
    if (trabalhos.size() != 1)
        throw Exception("A impressora da demonstração recebeu " + std::to_string(trabalhos.size()) +
                        " trabalho(s) em vez de um para " + destino);
    // A rename doesn't cross filesystems, so destino must be on the same one as the spool folder.
    fs::rename(trabalhos.front(), destino);
}

TCopiaDocumentos::TCopiaDocumentos(const std::string& pasta) : anteriores_(ShellPrograms()) {
    // With sh -c the argument after the script becomes $0, here the folder, and the next one $1,
    // the document. For /a/x.pdf the copy is written as .x.pdf.parte, then renamed to x.pdf within
    // the same folder.
    const std::vector<std::string> copia{
        "/bin/sh", "-c", "n=$(basename \"$1\") && cp -f -- \"$1\" \"$0/.$n.parte\" && mv -f -- \"$0/.$n.parte\" \"$0/$n\"",
        pasta};
    ShellPrograms().open = copia;
    ShellPrograms().print = copia;
}

TCopiaDocumentos::~TCopiaDocumentos() { ShellPrograms() = anteriores_; }

bool EsperaArquivo(const std::string& arquivo) {
    // At most 100 tries 50 ms apart, about five seconds. Existence is enough for files from
    // TCopiaDocumentos, which get their final name only when whole.
    for (int i = 0; i < 100; ++i) {
        if (fs::exists(arquivo)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

double ChaveDoNumero(const std::string& numero) {
    // MAX without a matching title still gives one row holding null, so an unknown number comes
    // back as 0.
    return NumeroDoBanco("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM VORNA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO",
                         {{"NUMERO", numero}});
}

UiDriver& AbreTituloReceber(UiDriver& usuario, const std::string& numero) {
    // Most demo titles are overdue: the overdue ones are searched too.
    return usuario.Check("CheckBox3")
        .SetText("Word_Search", numero)
        .Click("B_Pesquisa")
        .SelectRowWith("grd_TituloReceber", "NUMERO_TITULO", numero)
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe");
}

UiDriver& SaiDoTituloSemGravar(UiDriver& usuario, bool fechaLista) {
    usuario.Click("B_Sair");
    // When the list stays open, the script waits for its form so that the next steps act there and
    // not on the closing detail.
    return fechaLista ? usuario.PressKey(VK_ESCAPE) : usuario.ExpectForm("F_Titulo_Receber_Novo");
}

void RodaListaDeTitulos(const TPlugin& plugin, const UiDriver& usuario) {
    auto abre = reinterpret_cast<TPlugin::FormEntryFn>(plugin.Require("ex_titulo_receber"));
    // The whole script must be queued before this call, which plays it while the screens are open.
    abre(nullptr, 1);
    FimDoRoteiro(usuario, "A lista de títulos");
}

UiDriver& NoHost(UiDriver& usuario, const std::string& oQue, std::function<void()> acao) {
    // The action runs later, during the script, so whatever it captures by reference must still be
    // alive then.
    return usuario.Do(oQue, [acao = std::move(acao)](TCustomForm&) { acao(); });
}

UiDriver& NaImpressora(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino) {
    return NoHost(usuario, "tira " + fs::path(destino).filename().string() + " da impressora",
                  [&impressora, destino] { impressora.Guarda(destino); });
}

UiDriver& ImprimePrevia(UiDriver& usuario, TSpoolImpressora& impressora, const std::string& destino) {
    usuario.ExpectForm("F_Preview").Click("B_Imprime");
    // The job is taken out between printing and closing, leaving the spool folder empty for the
    // next report.
    return NaImpressora(usuario, impressora, destino).Click("B_Sair");
}

}  // namespace vorna
