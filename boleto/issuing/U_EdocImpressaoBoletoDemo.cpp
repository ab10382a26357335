/*
 * Runs the boleto service form from code and collects what it produces as plain files in a folder.
 * Each run first puts its keys in one of the session's key lists, 10 for the collection titles and
 * 9 for the invoice, and only then calls the form. The batch run swaps the process-wide shell
 * programs for a copying script, waits for the merged PDF, and copies the stored boletos by way of
 * the same list 10, which must still hold its keys then.
 */
#include "boleto/issuing/U_EdocImpressaoBoletoDemo.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/Printers.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"

namespace vorna {

namespace {

// Key list 10 with every open title of a collection species; with `semServicoRegistro`, not those
// whose account sends its boletos through the registration service (its callers take them there).
void SelecionaTitulos(bool semServicoRegistro) {
    LimpaClausulaIn(10);
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The account is the title's own or, failing that, its bank's; the LEFT JOINs keep titles that
    // have neither. NVL turns a missing TIPO_REMESSA into a blank, because NULL NOT IN (...) is
    // not true in SQL and would drop those titles. With :SEM_SERVICO = 0 the last condition holds
    // for every row.
    q.SQL.SetText("SELECT t.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.TITULO_RECEBER t\r\n"
                  "  JOIN VORNA_FIN.ESPECIE_COBRANCA e ON e.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
                  "  LEFT JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = t.CODIGO_BANCO\r\n"
                  "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE c\r\n"
                  "    ON c.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE)\r\n"
                  " WHERE t.DATA_BAIXA IS NULL AND e.TIPO = 'CO'\r\n"
                  "   AND (:SEM_SERVICO = 0 OR NVL(c.TIPO_REMESSA, ' ') NOT IN ('PM', 'PA'))");
    q.ParamByName("SEM_SERVICO").SetAsInteger(semServicoRegistro ? 1 : 0);
    for (q.Open(); !q.Eof(); q.Next()) InsereClausulaIn(10, q.Fields()[0]->Value());
}

}  // namespace

// The member initializer saves the current programs before the body overwrites them; the
// destructor depends on that copy.
TCopiaDocumentos::TCopiaDocumentos(const std::string& pasta) : anteriores_(ShellPrograms()) {
    // With sh -c, the argument after the script becomes $0, here the folder, and the next one $1,
    // the document. For folder /out and document /tmp/Merge.pdf, the copy goes to
    // /out/.Merge.pdf.parte and is then renamed to /out/Merge.pdf. The && chain stops at the first
    // failing step, so a broken copy never gets the final name.
    const std::vector<std::string> copia{
        "/bin/sh", "-c", "n=$(basename \"$1\") && cp -f -- \"$1\" \"$0/.$n.parte\" && mv -f -- \"$0/.$n.parte\" \"$0/$n\"",
        pasta};
    ShellPrograms().open = copia;
    ShellPrograms().print = copia;
}

// Restores the whole saved set, so objects whose lifetimes overlap must end in the reverse order
// of their creation.
TCopiaDocumentos::~TCopiaDocumentos() { ShellPrograms() = anteriores_; }

// Checks up to 100 times with 50 ms between checks, about five seconds in all. Existence is enough
// of a test because the script renames a copy only when it is complete.
bool EsperaArquivo(const std::string& arquivo) {
    for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists(arquivo)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

namespace {

// The newest stored boleto of each title of key list 10 copied into the folder.
void CopiaBoletosArmazenados(TF_eDocImpressaoBoleto& form, const std::string& pasta) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // A title has one row per stored boleto; DISTINCT makes it come up once, since carregarBoleto
    // picks the newest row itself.
    q.SQL.SetText("SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
                  " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 10)");
    for (q.Open(); !q.Eof(); q.Next()) {
        const std::string caminho = form.carregarBoleto(q.Fields()[0]->AsFloat());
        // An empty path means that the title's boleto could not be written to the temporary
        // folder; the title is skipped and the others go on.
        if (caminho.empty()) continue;
        const std::filesystem::path destino = std::filesystem::path(pasta) / std::filesystem::path(caminho).filename();
        std::filesystem::copy_file(caminho, destino, std::filesystem::copy_options::overwrite_existing);
    }
}

// The service form driven the way the generation drives it, title by title.
class TBoletoDemo : public TF_eDocImpressaoBoleto {
public:
    // Follows the order of GerarBoleto: the company parameters once, then agency data, number and
    // filling for each title. It stops there, with no PDF, stored row or e-mail.
    int Escreve(std::ostream& out) {
        SelecionaTitulos(false);
        AbreConsultaBoleto("M", 0, Date());
        if (Q_Impressao_Boleto_Laser->IsEmpty()) throw Exception("Não há boletos a serem impressos!");
        AbreParametrosEmpresa();
        int titulos = 0;
        for (; !Q_Impressao_Boleto_Laser->Eof(); Q_Impressao_Boleto_Laser->Next(), ++titulos) {
            AbreAgenciaBoleto();
            // Each run draws a fresh number for each title, and the filling that follows needs it
            // already in NumeroBoletoTitulo.
            NumeroBoletoTitulo = GerarNossoNumero();
            const TTextosBoleto t = PreencheTituloBoleto(0);
            out << "Título " << Q_Impressao_Boleto_Laser->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString()
                << ", nosso número " << NumeroBoletoTitulo << "\n";
            out << "Linha digitável: " << t.LinhaDigitavel << "\n";
            for (size_t i = 0; i < t.LinhasInstrucao.size(); ++i)
                out << "Linha " << i + 1 << ": " << t.LinhasInstrucao[i] << "\n";
            out << "\n";
        }
        return titulos;
    }

};

}  // namespace

int LinhasBoletoDemo(const std::string& outFolder) {
    std::ofstream out(outFolder + "/boleto-linhas.txt", std::ios::binary);
    if (!out) throw EInOutError("Não foi possível gravar " + outFolder + "/boleto-linhas.txt");
    TBoletoDemo form;
    return form.Escreve(out);
}

bool GeracaoBoletosDemo(const std::string& outFolder) {
    // A named object, so that the copying programs stay in place until the function returns or
    // throws.
    const TCopiaDocumentos copia(outFolder);
    SelecionaTitulos(true);
    TF_eDocImpressaoBoleto form;
    // In this mode the form reports its refusals as exceptions instead of opening message boxes.
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    // A Merge.pdf left by an earlier run would satisfy the wait below at once.
    std::filesystem::remove(std::filesystem::path(outFolder) / "Merge.pdf");
    if (form.GerarBoleto("M", "I", 0, Date(), "Demonstração", true, true, false) &&
        !EsperaArquivo((std::filesystem::path(outFolder) / "Merge.pdf").string()))
        throw Exception("O arquivo Merge.pdf não chegou à pasta " + outFolder);
    CopiaBoletosArmazenados(form, outFolder);
    return form.VDivergenciaHomologacao;
}

int ImpressaoLaserDemo(double notaSaida, const std::string& pastaImpressora) {
    // Resets the spool folder on every way out, exceptions included. Being declared before the
    // form, it is destroyed after it.
    struct TImpressora {
        explicit TImpressora(const std::string& pasta) { Printer().SetSpoolFolder(pasta); }
        ~TImpressora() { Printer().SetSpoolFolder(""); }
    } impressora(pastaImpressora);
    std::filesystem::create_directories(pastaImpressora);
    LimpaClausulaIn(9);
    InsereClausulaIn(9, Variant(notaSaida));
    TF_eDocImpressaoBoleto form;
    form.B_ImpressaoLaser->Click();
    int titulos = 0;
    // Each regular file adds one, so the result equals the titles printed only if the folder
    // starts empty and each print spools one file.
    for (const auto& e : std::filesystem::directory_iterator(pastaImpressora)) titulos += e.is_regular_file();
    return titulos;
}

}  // namespace vorna
