// `vorna-host demo` run once into a temporary folder, as `make demo` runs it: what it says, the
// index naming every file the folder holds, each subsystem's output holding its key values, the
// boletos' bar codes reading back as their printed lines, and the settings' secrets kept out of
// every other file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/IniFiles.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "tests/support/boleto_pdf.h"
#include "tests/support/imagem_png.h"
#include "tests/support/paths.h"
#include "tests/support/processo.h"

namespace fs = std::filesystem;

namespace {

using vorna::AnsiUpperCase;
using vorna::DbValue;
using vorna::DecodeCp1252;
using vorna::OpenSqliteConnection;
using vorna::Trim;
using vorna::test::Executa;
using vorna::test::LeArquivo;
using TRunDemo = vorna::test::TExecucao;

const std::string kBinDemo = vorna::test::kBinDir;

// The demo's outputs, written once for the tests of this file.
class DemoHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        raiz_ = new vorna::test::TempDir("vorna-host-demo");
        pasta_ = raiz_->path / "demo-out";
        // Run as `make demo` does: from the output folder's parent, naming the folder relatively,
        // with a temporary folder of its own, which it must leave as it found it.
        fs::create_directories(raiz_->path / "tmp");
        hoje_ = vorna::DateOf(vorna::RealNow());
        run_ = Executa("cd '" + raiz_->path.string() + "' && TMPDIR='" + (raiz_->path / "tmp").string() + "' " + kBinDemo +
                       "/vorna-host demo --out demo-out");
    }
    static void TearDownTestSuite() {
        delete raiz_;
        raiz_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(run_.status, 0) << run_.saida; }

    // The index's lines, in order.
    static std::vector<std::string> Indice() {
        std::vector<std::string> linhas;
        std::istringstream in(LeArquivo(pasta_ / "INDEX.txt"));
        for (std::string l; std::getline(in, l);) linhas.push_back(l);
        return linhas;
    }
    // The file the index describes with the text after its name; "" when no line does.
    static std::string ArquivoDescrito(const std::string& descricao) {
        for (const std::string& l : Indice()) {
            const size_t p = l.find(": ");
            if (p != std::string::npos && l.substr(p + 2) == descricao) return l.substr(0, p);
        }
        return "";
    }

    static inline vorna::test::TempDir* raiz_ = nullptr;
    static inline fs::path pasta_;
    static inline TRunDemo run_;
    static inline vorna::TDateTime hoje_ = 0;   // the day the demo ran (its data dates titles from SYSDATE)
};

// A date of the demo's data, given as days from the day it ran.
std::string DiaDaDemo(vorna::TDateTime hoje, int dias) { return vorna::FormatDateTime("dd/mm/yyyy", hoje + dias); }

}  // namespace

TEST_F(DemoHost, CreatesTheDatabaseRunsAndSaysWhereItsOutputsAre) {
    const fs::path out = pasta_;
    const TRunDemo& run = run_;
    EXPECT_NE(run.saida.find("sessão: empresa 1, usuário VORNA"), std::string::npos) << run.saida;
    EXPECT_NE(run.saida.find(out.string()), std::string::npos) << run.saida;
    EXPECT_TRUE(fs::exists(out / "vorna-demo.db"));
    const std::string index = LeArquivo(out / "INDEX.txt");
    EXPECT_NE(index.find("vorna-demo.db"), std::string::npos) << index;
    EXPECT_NE(index.find("remessa.log: "), std::string::npos) << index;
    EXPECT_NE(run.saida.find("notificações: notificação 1 para financeiro@cliente-demo.com.br, anexo listagem-bancos.pdf"),
              std::string::npos)
        << run.saida;
    EXPECT_NE(run.saida.find("remessas: 13 de 14 lotes enviados; o lote 802 é interrompido de propósito (título já "
                              "liquidado, inconsistências em remessa-lote-802.pdf); mensagens em remessa.log"),
              std::string::npos)
        << run.saida;
    // Two cheques numbered after the account's last (120), in payee order, through the cheque screen's entry point.
    EXPECT_NE(run.saida.find("impressão de cheques: movimentos numerados 8301 122, 8302 121; frentes, versos e Cheque.txt impressos"),
              std::string::npos)
        << run.saida;
    EXPECT_NE(LeArquivo(out / "cheques-frentes.txt").find("Sao Paulo, 05    Marco"), std::string::npos);
    // Every output file the index names exists.
    for (size_t at = 0; at < index.size();) {
        size_t end = index.find('\n', at);
        const std::string name = index.substr(at, index.find(':', at) - at);
        if (name.find(".") != std::string::npos) {
            EXPECT_TRUE(fs::exists(out / name)) << name;
        }
        at = end == std::string::npos ? index.size() : end + 1;
    }
    // Merge.pdf holds the four boletos the batch generation stored, a page each, and no later job's.
    const std::string merge = Executa("pdftotext '" + (out / "Merge.pdf").string() + "' -").saida;
    EXPECT_EQ(vorna::teste::PaginasPdf((out / "Merge.pdf").string()), 4);
    for (const char* documento : {"\n1001-1\n", "\n1002-2\n", "\n1001-2\n", "\n1002-1\n"})
        EXPECT_NE(merge.find(documento), std::string::npos) << documento << merge;
    EXPECT_EQ(merge.find("1002-3"), std::string::npos) << merge;
    // The demo titles filled through the boleto service form, each with its own nosso número.
    const std::string linhas = LeArquivo(out / "boleto-linhas.txt");
    EXPECT_NE(linhas.find("Título 5001, nosso número 1234\nLinha digitável: 34191.09008 00123.481509 00456.770007 1 "
                          "10470000123456\nLinha 1: Após o vencimento cobrar multa de 2,50%."),
              std::string::npos)
        << linhas;
    EXPECT_NE(linhas.find("Título 5004, nosso número 1237"), std::string::npos) << linhas;
    // The invoice prints through their entry points: three Banco do Brasil boletos numbered from
    // 1500, a Tormelina duplicata, and Mavrecorte's file exactly as the printer received it.
    const std::string boletos = LeArquivo(out / "boletos-banco-do-brasil.txt");
    EXPECT_EQ(std::count(boletos.begin(), boletos.end(), '\f'), 2) << boletos;
    EXPECT_NE(boletos.find("\r\n 1.500\r\n"), std::string::npos) << boletos;
    EXPECT_NE(boletos.find("\r\n 1.502\r\n"), std::string::npos) << boletos;
    EXPECT_NE(LeArquivo(out / "duplicata-tormelina.txt").find("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E"), std::string::npos);
    const std::string dup = LeArquivo(out / "Dup.txt");
    EXPECT_EQ(dup.substr(0, 4), "\x1B\x0F\r\n");
    EXPECT_EQ(dup, LeArquivo(out / "Dup-impressora.txt"));
    // The bar-code type registered for Itaú through the bank register, then copied: three banks
    // with the type, only Itaú's the default, each with its fourteen fields.
    const std::string layouts = LeArquivo(out / "layouts-codbar.txt");
    for (const char* banco : {"\n1 - Banco do Brasil\n", "\n237 - Bradesco\n", "\n341 - Itaú\n"})
        EXPECT_NE(layouts.find(banco), std::string::npos) << layouts;
    size_t tipos = 0, campos = 0;
    for (size_t at = layouts.find("Boleto FEBRABAN"); at != std::string::npos; at = layouts.find("Boleto FEBRABAN", at + 1)) ++tipos;
    for (size_t at = layouts.find(" posição "); at != std::string::npos; at = layouts.find(" posição ", at + 1)) ++campos;
    EXPECT_EQ(tipos, 3u) << layouts;
    EXPECT_EQ(campos, 42u) << layouts;
    EXPECT_NE(layouts.find("Boleto FEBRABAN (padrão)\n    Código Barra\n       1  CODIGO_BANCO"), std::string::npos) << layouts;
    EXPECT_EQ(layouts.find("(padrão)"), layouts.rfind("(padrão)")) << layouts;
    // The bank listing carries its title, the page frame and the company's logo.
    const std::string listagem = (out / "listagem-bancos.pdf").string();
    TRunDemo text = Executa("pdftotext -layout '" + listagem + "' -");
    EXPECT_NE(text.saida.find("Listagem de Bancos"), std::string::npos) << text.saida;
    EXPECT_NE(text.saida.find("VORNA - Sistemas Corporativos"), std::string::npos) << text.saida;
    EXPECT_NE(Executa("pdfimages -list '" + listagem + "'").saida.find("image"), std::string::npos);

    // One title of the "PM" account registered with the service's stand-in and its boleto fetched.
    EXPECT_NE(run.saida.find("registro de boletos: título 5006 registrado e seu boleto guardado"), std::string::npos)
        << run.saida;
    EXPECT_EQ(LeArquivo(out / "plugboleto-boleto.pdf").rfind("%PDF-", 0), 0u);
    TRunDemo boleto = Executa("pdftotext '" + (out / "plugboleto-boleto.pdf").string() + "' -");
    EXPECT_NE(boleto.saida.find("Nosso numero: 5001"), std::string::npos) << boleto.saida;
    const std::string historico = LeArquivo(out / "plugboleto-historico.txt");
    EXPECT_NE(historico.find("Título 5006, "), std::string::npos) << historico;
    EXPECT_NE(historico.find("Sucesso Boleto com título nosso número 5001 foi incluído."), std::string::npos) << historico;

    // The boleto homologation: the report of the homologated pair's changed place of payment.
    TRunDemo divergencias = Executa("pdftotext -layout '" + (out / "divergencias-homologacao.pdf").string() + "' -");
    EXPECT_NE(divergencias.saida.find("Divergências Homologação Boleto"), std::string::npos) << divergencias.saida;
    EXPECT_NE(divergencias.saida.find("Local Pagamento"), std::string::npos) << divergencias.saida;
    EXPECT_NE(divergencias.saida.find("PAGÁVEL PREFERENCIALMENTE NO ITAÚ"), std::string::npos) << divergencias.saida;
    EXPECT_NE(divergencias.saida.find("2 - Cobrança Itaú Registrada"), std::string::npos) << divergencias.saida;

    // The batch boleto generation: the stored boletos merged, their e-mails queued, the laser print.
    EXPECT_NE(index.find("Merge.pdf: "), std::string::npos) << index;
    EXPECT_NE(index.find("impressao-laser/"), std::string::npos) << index;
    const std::string notificacoes = LeArquivo(out / "notificacoes.txt");
    EXPECT_NE(notificacoes.find("Assunto: Boleto da NF 1002 - Vorna Demonstração Indústria e Comércio Ltda"),
              std::string::npos)
        << notificacoes;

    // The settings hold the role password and the cipher key: readable by their owner only.
    EXPECT_EQ(fs::status(out / "vorna.ini").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The secrets of the demo's settings are in no output and no file but the settings.
    const vorna::TMemIniFile settings((out / "vorna.ini").string());
    const std::string password = settings.ReadString("role", "PASSWORD", "");
    const std::string key = settings.ReadString("homologacao", "chave", "");
    ASSERT_EQ(password.size(), 29u);
    ASSERT_EQ(key.size(), 47u);
    // The boleto service's token too: it goes into its request header only.
    const std::string token = settings.ReadString("plugboleto", "token_sh", "");
    ASSERT_EQ(token.size(), 32u);
    for (const std::string& secret : {password, key, token}) {
        EXPECT_EQ(run.saida.find(secret), std::string::npos);
        for (const auto& entry : fs::recursive_directory_iterator(out))
            if (entry.is_regular_file() && entry.path().filename() != "vorna.ini") {
                EXPECT_EQ(LeArquivo(entry.path()).find(secret), std::string::npos) << entry.path();
            }
    }
}


TEST_F(DemoHost, TheIndexNamesEveryFileTheFolderHoldsAndEveryFileItNamesIsThere) {
    // One line per file, then the notes under their heading, each naming no file.
    std::set<std::string> nomeados;
    std::vector<std::string> notas;
    bool emNotas = false;
    for (const std::string& l : Indice()) {
        if (l.empty()) continue;
        if (l == "Notas da demonstração (não são arquivos):") {
            emNotas = true;
            continue;
        }
        const std::string nome = l.substr(0, l.find(": "));
        if (emNotas) {
            notas.push_back(l);
            EXPECT_FALSE(fs::exists(pasta_ / nome)) << l;
            continue;
        }
        EXPECT_TRUE(nomeados.insert(nome).second) << nome << " is named twice";
        EXPECT_TRUE(fs::is_regular_file(pasta_ / nome)) << l;
    }
    EXPECT_TRUE(emNotas);
    EXPECT_NE(std::find(notas.begin(), notas.end(), "sessão: empresa 1, usuário VORNA"), notas.end());
    // What the run wrote in the temporary folder went with it.
    std::set<std::string> temporarios;
    for (const auto& e : fs::recursive_directory_iterator(raiz_->path / "tmp")) temporarios.insert(e.path().string());
    EXPECT_TRUE(temporarios.empty()) << *temporarios.begin();
    std::set<std::string> arquivos;
    for (const auto& e : fs::recursive_directory_iterator(pasta_)) {
        if (!e.is_regular_file()) continue;
        const std::string nome = fs::relative(e.path(), pasta_).string();
        if (nome != "INDEX.txt") arquivos.insert(nome);
    }
    for (const std::string& f : arquivos) EXPECT_TRUE(nomeados.count(f)) << f << " is not named in INDEX.txt";
    for (const std::string& n : nomeados)
        if (n.find('.') != std::string::npos) {
            EXPECT_TRUE(arquivos.count(n)) << n << " is named in INDEX.txt but not in the folder";
        }
    EXPECT_GT(arquivos.size(), 100u);
}

// The screens the scripted user was shown: numbered pictures in the order shown, one index line
// each, every one a drawn screen, the count in the summary, and the page that shows them in order.
TEST_F(DemoHost, PicturesTheScreensItsScriptsShowInOrderWithAPageThatShowsThem) {
    std::vector<std::string> fotos;
    for (const std::string& l : Indice())
        if (l.rfind("telas/", 0) == 0 && l.find(".png: ") != std::string::npos) fotos.push_back(l);
    ASSERT_GT(fotos.size(), 100u);
    int pngs = 0;
    for (const auto& e : fs::directory_iterator(pasta_ / "telas")) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, static_cast<int>(fotos.size()));
    EXPECT_NE(run_.saida.find("; " + std::to_string(fotos.size()) + " telas em " + (pasta_ / "telas").string() + "/index.html"),
              std::string::npos)
        << run_.saida;
    const std::string html = LeArquivo(pasta_ / "telas" / "index.html");
    size_t noHtml = 0;
    for (size_t i = 0; i < fotos.size(); ++i) {
        const std::string arquivo = fotos[i].substr(6, fotos[i].find(": ") - 6);
        char numero[32];
        std::snprintf(numero, sizeof numero, "%03zu-", i + 1);
        EXPECT_EQ(arquivo.rfind(numero, 0), 0u) << fotos[i];
        const vorna::test::TImagemPng png = vorna::test::LeImagemPng((pasta_ / "telas" / arquivo).string());
        EXPECT_TRUE(png.lida) << arquivo;
        EXPECT_GE(png.largura, 150) << arquivo;
        EXPECT_GE(png.cores, 8) << arquivo << " is blank";
        // The page shows them in the same order.
        const size_t at = html.find("src=\"" + arquivo + "\"", noHtml);
        EXPECT_NE(at, std::string::npos) << arquivo;
        if (at != std::string::npos) noHtml = at;
    }
    // What the lines say: a form at its opening, a form as the steps left it, a box and its answer.
    const auto tem = [&](const std::string& texto) {
        return std::any_of(fotos.begin(), fotos.end(), [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    };
    EXPECT_TRUE(tem("-F_Titulo_Receber_Novo.png: tela \"Títulos a Receber\" aberta"));
    EXPECT_TRUE(tem("-F_Titulo_Receber_Novo.png: tela \"Títulos a Receber\" depois de: Vencidos marcado, clique em Pesquisar"));
    EXPECT_TRUE(tem("-mensagem.png: mensagem \"Confirmação\" \"Confirma a geração dos boletos dos Títulos selecionados?\", "
                    "respondida com Sim"));
    EXPECT_TRUE(tem("-F_Banco.png: tela \"Cadastro de Bancos\" aberta"));   // from vorna-telas, in the same sequence
}

// One output of each subsystem, found by its index line where its name carries a date or a key,
// and the texts it must hold.
TEST_F(DemoHost, EachSubsystemsOutputHoldsItsKeyValues) {
    struct Caso {
        const char* arquivo;      // the file, or "" to take it from the index line below
        const char* descricao;    // the index's description of the file
        std::vector<std::string> trechos;
    };
    const Caso casos[] = {
        // the payment remittance of batch 101 (Bradesco Pag-For): the company's header, a payee
        {"", "remessa de pagamentos do lote 101",
         {"0001234562011222333000181VORNA DEMONSTRAcaO INDuSTRIA E COMeRCIO", "METALuRGICA SaO JOaO LTDA     RUA DO FERRO 100"}},
        // the Itaú payment return as the return screen shows it
        {"retorno-itau.csv", "", {"1;OK;;ACOS PAULISTA S/A;341;01234;5;123456;7;341/01234-5/123456-7;90001;1500,00;1500,00;"}},
        // the collection return of the boleto engine
        {"retorno-104.txt", "", {"Layout do arquivo: CNAB240", "Tipo ocorrência  : O título foi liquidado"}},
        // the receivable list read off its grid
        {"titulos-receber.txt", "",
         {"1  1001/1  Cliente Demonstração Ltda  10/04/2025  1.234,56\n", "1  DEV-8601  MERCADO CENTRAL DE CARNES LTDA  06/03/2025  1.410,00\n",
          "13 títulos\n"}},
        // the settlements: cash, then two titles by the bank in one movement
        {"liquidacoes.txt", "",
         {"NUMERO_TITULO: 1002/3\nCODIGO_TIPO_BAIXA: 3\nVALOR_BRUTO: 1234,56\nVALOR_LIQUIDO: 1234,56\n", "OBSERVACAO: recebido no caixa\n",
          "CODIGO_ESPECIE_MOVIMENTO: DEP\nDOCUMENTO: DIVERSOS\nORIGEM: R\nVALOR: 1500\n"}},
        // a title settled by two post-dated cheques, the second read from the serial port
        {"cheques.txt", "", {"NUMERO_CHEQUE=000013 CODIGO_BARRA=341150050180000135600100987657 VALOR=250"}},
        // the cheque fronts printed through the cheque screen's entry point
        {"cheques-frentes.txt", "", {"Sao Paulo, 05    Marco"}},
        // the payable title's modalities saved by the modality screen
        {"modalidades.txt", "",
         {"SEQUENCIAL_TITULO_PAGAR=9501\nMODALIDADE_PAGAMENTO=01\n", "CODIGO_BANCO_FORNECEDOR=341\nCODIGO_AGENCIA_FORNECEDOR=812\n"}},
        // the payable's cost distribution and its totals
        {"custos.txt", "", {"1 | 700,00 | (9511) Manutenção predial", "Distribuído: 1.000,00\nA Distribuir: 0,00\n"}},
        // the payables list
        {"titulos-pagar.txt", "", {"1 | 9501 | DUP | NF-9501 | Ferragens Modelo Ltda | " + DiaDaDemo(hoje_, 25) + " | 1.000,00 |"}},
        // the returns of goods through the returns assistant
        {"devolucoes.txt", "",
         {"devolução do pedido 8602 (devolução com título a pagar, parcial)\n", "  INCLUI_DEVOLUCAO(8602|8802|88|D|)\n",
          "devolução do pedido 8601 (refaturamento, integral)\n"}},
        // the batch boleto generation's e-mails
        {"notificacoes.txt", "", {"Assunto: Boleto da NF 1002 - Vorna Demonstração Indústria e Comércio Ltda"}},
        // the bank register's bar-code types
        {"layouts-codbar.txt", "", {"\n341 - Itaú\n", "Boleto FEBRABAN (padrão)\n    Código Barra\n       1  CODIGO_BANCO"}},
        // the payables list searched by number, and the ERP invoice of a title with its attachment
        // and due dates, then deletions refused by origin and approval
        {"titulos-pagar-pesquisa.txt", "", {"1 | 9304 | DUP | NF-9304 | Fornecedor Alfa Ltda | " + DiaDaDemo(hoje_, -2) + " | 320,00 | Aprovado |", "4 títulos\n"}},
        {"titulo-pagar-nota-exclusoes.txt", "",
         {"nota 4521 NFE série 1, valor 1.500,00", "danfe-4521.txt: DANFE - Nota fiscal eletrônica 4521",
          "NF-4521-2 | " + DiaDaDemo(hoje_, 56) + " | 750,00", "9308: recusada: Atenção! Não é permitido excluir um título já aprovado!; no banco: existe",
          "9309: excluído; no banco: não existe"}},
        // the cheque read by a keyboard-wedge reader into the code field
        {"cheque-leitor-teclado.txt", "", {"Campos que a linha preencheu: DBEdit1=341 DBEdit2=1500 DBEdit3=098765 DBEdit5=000014"}},
        // the modality's bar code from the serial reader, the supplier's account updated from a row
        {"modalidade-leitor-fornecedor.txt", "",
         {"FATOR_VENCIMENTO=1500\nVALOR_DOCUMENTO=2345,68\nCAMPO_LIVRE=1578765432110812543213000\n",
          "Depois de \"Atualizar Fornecedor\" na linha do título 9522: CODIGO_BANCO=341 CODIGO_AGENCIA=1500 DIGITO_AGENCIA=7 "
          "CONTA_CORRENTE_FORNECEDOR=67890 DIGITO_CONTA_CORRENTE=1"}},
        // a kit replaced by its components in the re-billing order, the client's credit panel
        {"pedido-devolucao-composicao.txt", "",
         {"DBText_LimiteCredito=5.000,00 DBText_Debito=2.950,00 DBText_Saldo=2.050,00",
          "SEQUENCIAL_PRODUTO=8632 QUANTIDADE=40 TIPO_UNIDADE_MEDIDA=U VALOR_UNITARIO=12,5"}},
        // the shipped quantities typed by hand for the re-billing order
        {"devolucao-exportacao-manual.txt", "", {"Código=8631 Produto=PICANHA RESFRIADA CX Quantidade=2,00 Peso=41,50", "  8631 2 41.5 2\n"}},
        // the receivable detail's views
        {"visoes-titulo.txt", "",
         {"  Valor Líquido: 1.198,80\n", "NUMERO_TITULO=1002/2 DATA_VENCIMENTO=10/04/2025 VALOR=1.234,56",
          "ALIQUOTA=5 VALOR_COMISSAO=61,73", "NUMERO_TITULO=PEFIN-15 VALOR_BOLETO=1.290,35"}},
        // the receipts of the period: an account changed, a title taken out, a receipt cancelled
        {"recebimentos.txt", "", {"CONTA_ACRESCIMO1=9901", "  SEQUENCIAL_MOVIMENTO_BANCARIO=1 DOCUMENTO=DIVERSOS VALOR=1000\n"}},
        // the return's pages in the approval screen
        {"aprovacao-devolucao-paginas.txt", "",
         {"Produto=COSTELA BOVINA KG Qtde Devolvida=3,50 Desconto=42,00 Motivo=QUEBRA DE PESO NA CÂMARA",
          "Tipo=D Data Criação=21/03/2025 Usuário=VORNA Liberação= Documento=DEVOLUÇÃO Comissão=1,88"}},
    };
    for (const Caso& c : casos) {
        const std::string nome = *c.arquivo ? c.arquivo : ArquivoDescrito(c.descricao);
        ASSERT_FALSE(nome.empty()) << c.descricao;
        const std::string texto = LeArquivo(pasta_ / nome);
        for (const std::string& t : c.trechos) EXPECT_NE(texto.find(t), std::string::npos) << nome << " lacks: " << t;
    }
}

namespace {

// The 44 digits of a bar code from its 47-digit printed line: bank and currency, the general check
// digit, due-date factor and value, then the free field without the three fields' check digits.
std::string CodigoDaLinha(const std::string& linha) {
    std::string d;
    for (char c : linha)
        if (c >= '0' && c <= '9') d += c;
    if (d.size() != 47) return "";
    return d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) + d.substr(21, 10);
}

}  // namespace

// A boleto of the engine, one generated through the receivable screens and one stored by the batch
// generation: the bar code a reader decodes from the last page is the one the printed line gives.
TEST_F(DemoHost, TheBoletosBarCodesReadBackAsTheirPrintedLines) {
    const std::string armazenado = ArquivoDescrito("boleto gerado e armazenado do título 5001");
    for (const std::string& nome : {std::string("boleto-341.pdf"), std::string("boleto-lote-LOTE-1.pdf"), armazenado}) {
        ASSERT_FALSE(nome.empty());
        const std::string pdf = (pasta_ / nome).string();
        const int paginas = vorna::teste::PaginasPdf(pdf);
        const std::string lido = vorna::teste::CodigosLidos(pdf, paginas);
        ASSERT_EQ(lido.rfind("I2/5:", 0), 0u) << nome << ": " << lido;
        const std::string codigo = lido.substr(5, 44);
        EXPECT_EQ(codigo.substr(0, 3), "341") << nome;
        const std::string texto = vorna::teste::TextoPdf(pdf, paginas);
        const size_t p = texto.find("34191.");
        ASSERT_NE(p, std::string::npos) << nome << ": " << texto;
        EXPECT_EQ(CodigoDaLinha(texto.substr(p, 54)), codigo) << nome;
    }
}

// The demo's issuing company is one company: the same name on every boleto and bank file header
// and on the payment receipts, and the same CNPJ wherever a header or boleto carries one.
TEST_F(DemoHost, EveryBoletoReceiptAndBankFileHeaderNamesTheOneIssuingCompany) {
    const std::string kNome = "VORNA DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA", kNomeRecibo = "Vorna Demonstração Indústria e Comércio Ltda";
    std::vector<std::string> pdfs, remessas;
    for (const auto& e : fs::recursive_directory_iterator(pasta_)) {
        const std::string nome = fs::relative(e.path(), pasta_).string(), ext = e.path().extension().string();
        const bool boleto = nome.rfind("boleto-", 0) == 0 || nome.rfind("Tit", 0) == 0 || nome == "Merge.pdf" ||
                            nome.rfind("impressao-laser/", 0) == 0 || nome.rfind("recibo-pagar", 0) == 0;
        if (ext == ".pdf" && boleto) pdfs.push_back(nome);
        if (ext == ".REM" || ext == ".rem" || (nome.rfind("PG", 0) == 0 && ext == ".TXT")) remessas.push_back(nome);
    }
    ASSERT_GT(pdfs.size(), 15u);
    for (const std::string& pdf : pdfs) {
        const std::string texto = vorna::teste::TextoPdf((pasta_ / pdf).string());
        EXPECT_TRUE(texto.find(kNome) != std::string::npos || texto.find(kNomeRecibo) != std::string::npos) << pdf << ":\n" << texto;
        for (const char* outro : {"12345678000195", "12.345.678/0001-95", "Vorna Demonstração Ltda", "VORNA DEMONSTRAÇÃO LTDA"})
            EXPECT_EQ(texto.find(outro), std::string::npos) << pdf << " holds " << outro;
    }
    // The HSBC boleto is the one that prints the beneficiary's CNPJ.
    EXPECT_NE(vorna::teste::TextoPdf((pasta_ / "boleto-399-sem-registro.pdf").string()).find("11222333000181"), std::string::npos);
    ASSERT_GT(remessas.size(), 15u);
    for (const std::string& r : remessas) {
        // A header that names a company (the Citibank layout's names none) names this one.
        const std::string arquivo = LeArquivo(pasta_ / r), header = arquivo.substr(0, arquivo.find('\n'));
        for (size_t p = header.find("VORNA "); p != std::string::npos; p = header.find("VORNA ", p + 1)) {
            const std::string nome = header.substr(p, 30);
            EXPECT_TRUE(nome.rfind("VORNA DEMONSTRACAO INDUSTRIA E", 0) == 0 || nome.rfind("VORNA DEMONSTRAcaO INDuSTRIA E", 0) == 0)
                << r << ": " << header;
        }
        EXPECT_EQ(header.find("12345678000195"), std::string::npos) << r << ": " << header;
    }
    // The collection return read back names the company as its header does.
    const std::string retorno = LeArquivo(pasta_ / "retorno-104.txt");
    EXPECT_NE(retorno.find("Nome / CNPJ     : VORNA DEMONSTRACAO IND E COM / 11.222.333/0001-81"), std::string::npos) << retorno;
}

namespace {

// The text between `antes` and the next `depois` on the line that holds `antes`; "" when absent.
std::string Entre(const std::string& texto, const std::string& antes, const std::string& depois) {
    const size_t p = texto.find(antes);
    if (p == std::string::npos) return "";
    const size_t inicio = p + antes.size();
    const size_t fim = std::min(texto.find(depois, inicio), texto.find('\n', inicio));
    return texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

std::vector<std::string> Campos(const std::string& linha, char separador) {
    std::vector<std::string> campos;
    std::string campo;
    std::istringstream in(linha);
    while (std::getline(in, campo, separador)) campos.push_back(Trim(campo));
    return campos;
}

// A CPF or CNPJ as its digits.
std::string Digitos(const std::string& documento) {
    std::string d;
    for (char c : documento)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

// A clerk reading a title's boleto, its e-mail and the receivable list finds one invoice: the
// e-mail's "NF" is the invoice the boleto's document number and the title's number begin with,
// and the boleto shows the due date the e-mail gives. Within one client no two titles share a
// number.
TEST_F(DemoHost, EachTitlesDocumentInvoiceAndEmailAgree) {
    // The receivable list's export: key, title number and client of every open title.
    std::map<std::string, std::string> numeros;
    std::set<std::pair<std::string, std::string>> doCliente;
    std::istringstream csv(DecodeCp1252(LeArquivo(pasta_ / "titulos-receber.csv")));
    std::string linha;
    std::getline(csv, linha);
    const std::vector<std::string> cabecalho = Campos(linha, ',');
    const auto coluna = [&cabecalho](const std::string& nome) {
        return static_cast<size_t>(std::find(cabecalho.begin(), cabecalho.end(), nome) - cabecalho.begin());
    };
    const size_t chave = coluna("Chave"), titulo = coluna("Titulo"), cliente = coluna("Cliente");
    ASSERT_LT(std::max({chave, titulo, cliente}), cabecalho.size()) << linha;
    while (std::getline(csv, linha)) {
        const std::vector<std::string> c = Campos(linha, ',');
        if (c.size() <= std::max({chave, titulo, cliente})) continue;
        numeros[c[chave]] = c[titulo];
        EXPECT_TRUE(doCliente.insert({c[cliente], c[titulo]}).second) << "client " << c[cliente] << " has two titles " << c[titulo];
    }
    ASSERT_GT(numeros.size(), 5u);

    // Every boleto e-mail: the batch generation's, one per title, and the complementary boleto's.
    std::vector<std::string> mensagens;
    const std::string lote = LeArquivo(pasta_ / "notificacoes.txt");
    for (size_t p = lote.find("Notificação "); p != std::string::npos;) {
        const size_t proxima = lote.find("\nNotificação ", p);
        mensagens.push_back(lote.substr(p, proxima == std::string::npos ? std::string::npos : proxima - p));
        p = proxima == std::string::npos ? proxima : proxima + 1;
    }
    ASSERT_EQ(mensagens.size(), 4u) << lote;
    mensagens.push_back(LeArquivo(pasta_ / "boleto-titulo-notificacao.txt"));
    for (const std::string& m : mensagens) {
        SCOPED_TRACE(m);
        // The message names its attachment after the due date.
        const std::string nota = Entre(m, "Assunto: Boleto da NF ", " - "), vencimento = Entre(m, "vencimento em ", ":");
        const std::string arquivo = Entre(m, "vencimento em " + vencimento + ": ", ".pdf.") + ".pdf";
        ASSERT_FALSE(nota.empty());
        ASSERT_EQ(vencimento.size(), 10u);
        ASSERT_TRUE(fs::is_regular_file(pasta_ / arquivo)) << arquivo;
        // The boleto's document number, as its title names it and as it is printed.
        const std::string pdf = (pasta_ / arquivo).string();
        const std::string documento = Entre(vorna::teste::TituloPdf(pdf), "Cobrança - ", "  ");
        const std::string texto = vorna::teste::TextoPdf(pdf);
        EXPECT_EQ(documento.substr(0, documento.find('-')), nota) << documento;
        EXPECT_NE(texto.find(" " + documento + " "), std::string::npos) << texto;
        EXPECT_NE(texto.find(vencimento), std::string::npos) << vencimento;
        EXPECT_NE(arquivo.find(documento), std::string::npos) << arquivo;
        // The title's number in the list, while the title is open.
        const std::string chaveTitulo = Entre(m, "do título ", "\n");
        if (numeros.count(chaveTitulo)) {
            std::string numero = numeros[chaveTitulo];
            std::replace(numero.begin(), numero.end(), '/', '-');
            EXPECT_EQ(numero, documento) << "title " << chaveTitulo;
        }
    }
}

// Each CPF or CNPJ of the demo belongs to one party: the companies, clients, suppliers, and the
// payees and payers of the payment modalities never share one, and the payees of the bank returns
// carry their own, never the issuing company's.
TEST_F(DemoHost, EachCnpjNamesOneParty) {
    auto conexao = OpenSqliteConnection((pasta_ / "vorna-demo.db").string());
    std::map<std::string, std::set<std::string>> nomes;
    for (const char* sql :
         {"select cgc, razao_social from vorna_fis.empresa", "select cgc, razao_social from vorna_fin.cliente",
          "select cgc, razao_social from vorna_mat.fornecedor",
          "select cnpj_cpf_favorecido, razao_social_favorecido from vorna_fin.titulo_pagar_modalidade",
          "select cnpj_cpf_pagador, razao_social_pagador from vorna_fin.titulo_pagar_modalidade"}) {
        auto st = conexao->Prepare(sql);
        DbValue documento, nome;
        while (st->Step()) {
            st->ReadColumn(0, documento);
            st->ReadColumn(1, nome);
            const std::string d = Digitos(documento.AsText());
            if (!d.empty() && !nome.AsText().empty()) nomes[d].insert(AnsiUpperCase(Trim(nome.AsText())));
        }
    }
    ASSERT_GT(nomes.size(), 10u);
    for (const auto& [documento, deles] : nomes)
        EXPECT_EQ(deles.size(), 1u) << documento << " names " << *deles.begin() << " and " << *deles.rbegin();
    ASSERT_EQ(nomes["11222333000181"], (std::set<std::string>{"VORNA DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA"}));

    size_t linhas = 0;
    for (const auto& e : fs::directory_iterator(pasta_)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("retorno-", 0) != 0 || e.path().extension() != ".csv") continue;
        std::istringstream in(LeArquivo(e.path()));
        std::string linha;
        std::getline(in, linha);
        const std::vector<std::string> cabecalho = Campos(linha, ';');
        const size_t cgc = std::find(cabecalho.begin(), cabecalho.end(), "CGC") - cabecalho.begin();
        ASSERT_LT(cgc, cabecalho.size()) << nome;
        while (std::getline(in, linha)) {
            const std::vector<std::string> c = Campos(linha, ';');
            if (c.size() <= cgc || c[cgc].empty()) continue;
            ++linhas;
            EXPECT_NE(c[cgc], "11222333000181") << nome << ": " << linha;
        }
    }
    EXPECT_GT(linhas, 3u);
}

// Every PDF the demo writes carries a title in its document information, and a listing's is the
// heading it prints, never the name of the form that printed it (the registration service's
// stand-in hands over a PDF of its own, which is the outside service's to name).
TEST_F(DemoHost, EveryPdfCarriesTheTitleItPrints) {
    size_t pdfs = 0;
    for (const auto& e : fs::recursive_directory_iterator(pasta_)) {
        const std::string nome = fs::relative(e.path(), pasta_).string();
        if (e.path().extension() != ".pdf" || nome == "plugboleto-boleto.pdf") continue;
        ++pdfs;
        const std::string titulo = vorna::teste::TituloPdf(e.path().string());
        EXPECT_FALSE(Trim(titulo).empty()) << nome;
        EXPECT_NE(titulo.rfind("F_", 0), 0u) << nome << ": " << titulo;
    }
    EXPECT_GT(pdfs, 20u);
    const struct {
        const char* arquivo;
        const char* titulo;
    } listagens[] = {{"listagem-bancos.pdf", "Listagem de Bancos"},
                     {"motivos-devolucao.pdf", "Listagem Motivo Devolução"},
                     {"listagem-titulos-receber.pdf", "Listagem de Títulos a Receber"}};
    for (const auto& l : listagens) {
        const std::string pdf = (pasta_ / l.arquivo).string();
        EXPECT_EQ(vorna::teste::TituloPdf(pdf), l.titulo) << l.arquivo;
        EXPECT_NE(vorna::teste::TextoPdf(pdf).find(l.titulo), std::string::npos) << l.arquivo;
    }
    EXPECT_EQ(vorna::teste::TituloPdf((pasta_ / "Merge.pdf").string()), "Boletos gerados");
}
