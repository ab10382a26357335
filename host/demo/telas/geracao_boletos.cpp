// The batch boleto generation job: the boleto service form generates the boletos of every open
// collection title of key list 10 (not those the registration service takes) as the receivable
// screens ask it to ("M", shown, mailed); the desktop's opener and printer copy what they are
// handed into the output folder, so the merged file lands there; the titles' stored boletos are
// read back, the queued e-mails listed as their sender reads them (notificacoes.txt), and the
// laser print of invoice 1001 (the form's hidden print, which the invoicing binds) spools into
// impressao-laser/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/ServicoBoleto.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"

namespace vorna {

namespace fs = std::filesystem;

namespace {

// The invoice of the demo's laser print: 1001, titles 5001 and 5003.
constexpr double kNotaImpressaoLaser = 7002;

// The titles of key list 10 and their newest stored boleto's name; a title without one is "".
std::vector<std::pair<std::string, std::string>> BoletosDaLista() {
    TQuery q;
    Prepara(q, "SELECT C.NUMERO, B.NOME_ARQUIVO FROM VORNA.CLAUSULA_IN C\r\n"
               "  LEFT JOIN VORNA_FIN.TITULO_RECEBER_BOLETO B ON B.SEQUENCIAL_TITULO_RECEBER = C.NUMERO\r\n"
               "   AND B.ID_TITULO_RECEBER_BOLETO = (SELECT MAX(X.ID_TITULO_RECEBER_BOLETO) FROM VORNA_FIN.TITULO_RECEBER_BOLETO X\r\n"
               "                                      WHERE X.SEQUENCIAL_TITULO_RECEBER = C.NUMERO)\r\n"
               " WHERE C.CHAVE = 10 ORDER BY C.NUMERO");
    std::vector<std::pair<std::string, std::string>> boletos;
    for (q.Open(); !q.Eof(); q.Next()) boletos.emplace_back(q.Fields()[0]->AsString(), q.Fields()[1]->AsString());
    return boletos;
}

// The boleto e-mails queued for the titles of key list 10, as their sender reads them; their count.
int ListaNotificacoes(const std::string& arquivo) {
    TQuery q;
    Prepara(q, "SELECT N.ID_NOTIFICACAO, N.CHAVE, N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, A.NOME_ARQUIVO\r\n"
               "  FROM VORNA.NOTIFICACAO N LEFT JOIN VORNA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO\r\n"
               " WHERE N.TABELA = 'VORNA_FIN.TITULO_RECEBER'\r\n"
               "   AND N.CHAVE IN (SELECT TO_CHAR(NUMERO) FROM VORNA.CLAUSULA_IN WHERE CHAVE = 10)\r\n"
               " ORDER BY N.ID_NOTIFICACAO, A.ID_NOTIFICACAO_ANEXO");
    std::string lista;
    int notificacoes = 0;
    for (q.Open(); !q.Eof(); q.Next(), ++notificacoes) {
        const auto campo = [&](int i) { return q.Fields()[i]->AsString(); };
        lista += "Notificação " + campo(0) + " do título " + campo(1) + "\n  De: " + campo(2) + "\n  Para: " + campo(3) +
                 "\n  Assunto: " + campo(4) + "\n  Mensagem: " + campo(5) +
                 "\n  Anexo: " + (q.Fields()[6]->IsNull() ? std::string("nenhum") : campo(6)) + "\n\n";
    }
    WriteFileAtomically(arquivo, lista);
    return notificacoes;
}

// The invoice's boletos printed on the laser printer, spooled into the folder; the files, sorted.
std::vector<std::string> ImpressaoLaser(double notaSaida, const std::string& pasta) {
    fs::create_directories(pasta);
    const TImpressoraNaPasta impressora(pasta);
    LimpaClausulaIn(9);
    InsereClausulaIn(9, Variant(notaSaida));
    TF_eDocImpressaoBoleto form;
    form.B_ImpressaoLaserClick(nullptr);
    std::vector<std::string> impressos;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file()) impressos.push_back(e.path().filename().string());
    std::sort(impressos.begin(), impressos.end());
    return impressos;
}

}  // namespace

void GeracaoBoletosJob(TDemoTela& demo) {
    const std::string& pasta = demo.outFolder;
    {
        const TCopiaDocumentos copia(pasta);
        SelecionaTitulosBoleto(true);
        TF_eDocImpressaoBoleto form;
        form.ImpressaoBoletoPelaTelaTituloReceber = true;
        fs::remove(pasta + "Merge.pdf");
        if (form.GerarBoleto("M", "I", 0, Date(), "Demonstração", true, true, false) && !EsperaArquivo(pasta + "Merge.pdf"))
            throw Exception("O arquivo Merge.pdf não chegou à pasta " + pasta);
    }
    int armazenados = 0;
    bool semBoleto = false;
    for (const auto& [titulo, nome] : BoletosDaLista()) {
        if (nome.empty()) {
            semBoleto = true;
            continue;
        }
        GuardaBoletoArmazenado(StrToFloat(titulo), pasta);
        demo.index.push_back(nome + ": boleto gerado e armazenado do título " + titulo);
        ++armazenados;
    }
    if (fs::exists(pasta + "Merge.pdf"))
        demo.index.push_back("Merge.pdf: os " + std::to_string(armazenados) + " boletos gerados acima, juntados para impressão");
    if (semBoleto) demo.index.push_back("geração de boletos: o último título parou na verificação da homologação (sem boleto)");
    const int notificacoes = ListaNotificacoes(pasta + "notificacoes.txt");
    demo.index.push_back("notificacoes.txt: os e-mails de boleto na fila de notificações (" + std::to_string(notificacoes) + ")");
    const std::string laser = "impressao-laser";
    const std::vector<std::string> impressos = ImpressaoLaser(kNotaImpressaoLaser, pasta + laser);
    for (const std::string& f : impressos) demo.index.push_back(laser + "/" + f + ": impressão laser de um boleto da nota 1001");
    std::printf("geração de boletos: %d boleto(s) armazenado(s), %d e-mail(s) na fila, %zu boleto(s) na impressão laser\n",
                armazenados, notificacoes, impressos.size());
}

}  // namespace vorna
