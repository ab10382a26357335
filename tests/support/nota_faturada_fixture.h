// The invoice-print tests' database: the boleto fixture's data with the demo's invoice prints
// (host/demo/70_nota_faturada.sql: Banco do Brasil 1, species 3 'DM', agent 12, invoice 7003
// (number 1003) with titles 5101 to 5103 due 10/04, 10/05 and 10/06/2025, duplicatas 'G'), the
// library's printer spooling into a private folder, a scripted user, the host's objects (its
// dot-matrix printer, its dataset of an invoice's titles, its invoiced-notes screen) and readers of
// what was printed.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/api/HostNotaFaturada.h"
#include "platform/db/Query.h"
#include "platform/report/Printers.h"
#include "platform/report/RDprint.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/boleto_fixture.h"
#include "tests/support/paths.h"
#include "tests/support/processo.h"

namespace vorna::test {

class NotaFaturadaFixture : public BoletoFixture {
protected:
    void SetUp() override {
        Prepara(Modelo());
        Printer().Reset();
        Printer().SetSpoolFolder(pasta.Path("spool"));
    }
    void TearDown() override {
        tela.reset();
        dados.reset();
        impressora.reset();
        Printer().Reset();
        BoletoFixture::TearDown();
    }
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo({"01_empresa.sql", "60_boleto.sql", "70_nota_faturada.sql"});
        return modelo;
    }

    // The host's dataset of the titles of an invoice, first boleto number given.
    TQuery** Dados(double notaSaida = 7003, int primeiroBoleto = 1500) {
        dados.reset(NovaConsultaBoletosNotaSaida(notaSaida, primeiroBoleto));
        variavelDados = dados.get();
        return &variavelDados;
    }
    TRDprint** Impressora() {
        variavelImpressora = impressora.get();
        return &variavelImpressora;
    }
    // The host's invoiced-notes screen, created once per test.
    TF_Nota_Faturada** Tela() {
        if (!tela) tela = std::make_unique<TF_Nota_Faturada>();
        variavelTela = tela.get();
        return &variavelTela;
    }

    // The spooled files in the order they were printed.
    std::vector<std::string> Spool() const {
        std::vector<std::string> out;
        if (!std::filesystem::is_directory(pasta.Path("spool"))) return out;
        for (const auto& e : std::filesystem::directory_iterator(pasta.Path("spool"))) out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Bytes(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // An expected file of this test folder's data.
    static std::string Esperado(const std::string& nome) { return Bytes(std::string(kTestDir) + "/data/" + nome); }
    // The pages of a text job, and the lines of a page (CR LF ends each).
    static std::vector<std::string> Paginas(const std::string& texto) {
        std::vector<std::string> out;
        size_t inicio = 0;
        for (size_t ff; (ff = texto.find('\f', inicio)) != std::string::npos; inicio = ff + 1)
            out.push_back(texto.substr(inicio, ff - inicio));
        out.push_back(texto.substr(inicio));
        return out;
    }
    static std::vector<std::string> Linhas(const std::string& pagina) {
        std::vector<std::string> out;
        for (size_t inicio = 0, fim; inicio < pagina.size(); inicio = fim + 2) {
            fim = pagina.find("\r\n", inicio);
            if (fim == std::string::npos) fim = pagina.size();
            out.push_back(pagina.substr(inicio, fim - inicio));
        }
        return out;
    }
    // The text a page shows from a line and column on (what stands there, "" past the line's end).
    static std::string Em(const std::string& pagina, int linha, int coluna, size_t tamanho) {
        const std::vector<std::string> l = Linhas(pagina);
        if (linha < 1 || linha > static_cast<int>(l.size()) || coluna - 1 >= static_cast<int>(l[linha - 1].size())) return "";
        return l[linha - 1].substr(static_cast<size_t>(coluna - 1), tamanho);
    }
    // A title's boleto number, state and duplicata state: "1500 I G".
    std::string Titulo(int titulo) {
        return Scalar("select nvl(numero_titulo_banco, '-') || ' ' || nvl(situacao, '-') || ' ' || nvl(situacao_duplicata, '-') "
                      "from vorna_fin.titulo_receber where sequencial_titulo_receber = " + std::to_string(titulo));
    }

    TempDir pasta;
    UiDriver usuario;
    std::unique_ptr<TRDprint> impressora = std::make_unique<TRDprint>();
    std::unique_ptr<TQuery> dados;
    std::unique_ptr<TF_Nota_Faturada> tela;
    TQuery* variavelDados = nullptr;
    TRDprint* variavelImpressora = nullptr;
    TF_Nota_Faturada* variavelTela = nullptr;
};

}  // namespace vorna::test
