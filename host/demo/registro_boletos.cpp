// The boleto-registration job, through ex_titulo_receber(1) under a scripted user: with the
// stand-in of the outside service running (host/HostPlugBoleto.h), title 1002/5, whose account
// sends its boletos through the service (host/demo/62_plugboleto.sql), is opened from the list and
// its boleto asked for in the boleto dialog: the library registers the title with the service and
// fetches the boleto. The job writes the stored PDF (plugboleto-boleto.pdf) and the exchange-log
// rows (plugboleto-historico.txt).
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/HostPlugBoleto.h"
#include "host/HostRun.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNumero = "1002/5";

// The exchanges with the service as the history holds them; their count.
int GravaHistorico(const std::string& arquivo) {
    TQuery q;
    Prepara(q, "SELECT SEQUENCIAL_TITULO_RECEBER, TO_CHAR(DATA, 'dd/mm/yyyy hh24:mi:ss'), RESULTADO, MENSAGEM, JSON, JSON_RETORNO\r\n"
               "  FROM VORNA_FIN.HISTORICO_PLUGBOLETO ORDER BY ID_HISTORICO_PLUGBOLETO");
    std::string historico;
    int trocas = 0;
    for (q.Open(); !q.Eof(); q.Next(), ++trocas) {
        const auto campo = [&](int i) { return q.Fields()[i]->AsString(); };
        historico += "Título " + campo(0) + ", " + campo(1) + ": " + campo(2) + " " + campo(3) + "\nEnviado: " + campo(4) +
                     "\nRecebido: " + campo(5) + "\n\n";
    }
    WriteFileAtomically(arquivo, historico);
    return trocas;
}

}  // namespace

void RegistroBoletosJob(TDemoContext& demo) {
    TPeerPlugBoletoDemo peer(demo.outFolder);
    demo.index.push_back("plugboleto-ca.pem: autoridade certificadora descartável do serviço de registro de boletos "
                         "da demonstração (só o loopback a usa)");
    WriteDemoPlugBoletoAddresses(peer.Endereco());
    // The boleto the dialog shows goes to a scratch folder; the stored one is read back.
    const TPastaDeTrabalho vistos("registro-boletos");
    TCopiaDocumentos copia(vistos.Pasta());
    UiDriver usuario;
    AbreTituloReceber(usuario, kNumero)
        .SelectItem("PageControl1", "Boleto")
        .Click("btnNovoBoleto")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .TypeText("mmJustificativa", "Boleto registrado pela demonstração")
        .Click("B_Visualiza")
        .Click("B_Sair");
    SaiDoTituloSemGravar(usuario);
    RodaListaDeTitulos(demo.host.plugin, usuario);

    const double titulo = ChaveDoNumero(kNumero);
    const std::string nome = GuardaBoletoArmazenado(titulo, demo.outFolder);
    fs::rename(demo.outFolder + nome, demo.outFolder + "plugboleto-boleto.pdf");
    // The copy of the shown boleto runs on its own: it lands before its scratch folder goes.
    EsperaArquivo(vistos.Pasta() + "/" + nome);
    const int trocas = GravaHistorico(demo.outFolder + "plugboleto-historico.txt");
    const std::string chave = FloatToStr(titulo);
    demo.index.push_back("plugboleto-boleto.pdf: boleto do título " + chave + " registrado no serviço de demonstração e guardado como " +
                         nome);
    demo.index.push_back("plugboleto-historico.txt: as " + std::to_string(trocas) +
                         " trocas com o serviço de registro de boletos, como o histórico as guardou");
    std::printf("registro de boletos: título %s registrado e seu boleto guardado (%s); %d trocas no histórico\n", chave.c_str(),
                nome.c_str(), trocas);
}

}  // namespace vorna
