#include "host/HostRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "host/ExpedicaoRoutines.h"
#include "host/FrameRoutines.h"
#include "host/HostAprovacaoRun.h"
#include "host/HostDevolucaoRun.h"
#include "host/HostPlugBoleto.h"
#include "host/HostChequeRun.h"
#include "host/HostNotaFaturadaRun.h"
#include "host/HostRemessa.h"
#include "host/HostRetornoRun.h"
#include "host/HostRoutines.h"
#include "host/PedidoRoutines.h"
#include "host/PluginLoader.h"
#include "host/api/HostConnection.h"
#include "platform/base/DateTime.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"
#include "platform/shell/Shell.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace fs = std::filesystem;

namespace {

TSessionParams SessionParams(const THostOptions& o) {
    return {{"SERVER NAME", o.database},
            {"USER NAME", o.user},
            {"LANGUAGE", std::to_string(o.language)},
            {"DEFAULT COMPANY", std::to_string(o.company)}};
}

// The role password of the demo's settings file: 29 upper-case letters and digits, new each run.
std::string NewRolePassword() { return RandomText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 29); }

// The boleto homologation cipher key of the demo's settings file: 47 printable characters, new each
// run (no blank, which the settings file would trim at either end).
std::string NewCipherKey() {
    return RandomText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&*+-=?@^~", 47);
}

// The file holds the role password, the cipher key and the boleto service's token: readable by its
// owner only.
void WriteDemoSettings(const std::string& fileName, const std::string& database) {
    TMemIniFile ini(fileName);
    WriteDemoPlugBoletoSettings(ini, fs::path(fileName).parent_path().string() + "/");
    ini.WriteString("database", "SERVER NAME", database);
    ini.WriteString("database", "USER NAME", "VORNA");
    ini.WriteString("database", "PASSWORD", "");
    ini.WriteString("role", "PASSWORD", NewRolePassword());
    ini.WriteString("homologacao", "chave", NewCipherKey());
    ini.UpdatePrivateFile();
}

}  // namespace

std::string RandomText(std::string_view alphabet, int length) {
    std::random_device rd;
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string out;
    for (int i = 0; i < length; ++i) out += alphabet[pick(rd)];
    return out;
}

std::string LinhasConsulta(TDbConnection& c, const std::string& sql) {
    std::string texto;
    auto st = c.Prepare(sql);
    while (st->Step()) {
        texto += " ";
        for (int i = 0; i < st->ColumnCount(); ++i) {
            DbValue v;
            st->ReadColumn(i, v);
            texto += " " + (v.IsNull() ? std::string("-") : v.AsText());
        }
        texto += "\n";
    }
    return texto;
}

std::string SessionSummary(TDbConnection& connection) {
    auto st = connection.Prepare("select VORNA.PKG_VORNA.Get_Empresa EMPRESA, USER \"USER\" from dual");
    if (!st->Step()) return "";
    DbValue company, user;
    st->ReadColumn(0, company);
    st->ReadColumn(1, user);
    return "empresa " + company.AsText() + ", usuário " + user.AsText();
}

std::string TextoMensagem(const MessageRecord& m) {
    std::string texto = m.caption.empty() ? std::string() : m.caption + ": ";
    for (size_t i = 0; i < m.text.size(); ++i) {
        if (m.text[i] == '\r' || m.text[i] == '\n') {
            if (m.text[i] == '\r' && i + 1 < m.text.size() && m.text[i + 1] == '\n') ++i;
            texto += "\n  ";
        } else {
            texto += m.text[i];
        }
    }
    return texto;
}

void ImprimeMensagens(const std::vector<MessageRecord>& mensagens) {
    for (const MessageRecord& m : mensagens) std::fprintf(stderr, "%s\n", TextoMensagem(m).c_str());
}

TUsuarioHost::TUsuarioHost() : driver_(std::make_unique<UiDriver>()) { driver_->AnswerRemaining(mbOK); }

TUsuarioHost::~TUsuarioHost() { ImprimeMensagens(driver_->Messages()); }

void RunHost(const THostOptions& options, const std::function<void(THostContext&)>& command) {
    TUsuarioHost usuario;
    THostDatabase db = OpenHostDatabase(options.database);
    TDbConnection& connection = *db.connection;
    if (options.demoData && db.created) {
        RunSqlFolder(connection, HostDemoFolder());
        RunSqlFolder(connection, HostRemessaDemoFolder());
    } else if (options.demoData) {
        std::fprintf(stderr, "vorna-host: o banco de dados %s já existe; --demo-data não carrega nada nele\n",
                     options.database.c_str());
    }
    connection.SetUserName(options.user, 100);
    SetHostSessionCompany(connection, options.company);
    WriteSessionRows(connection, SessionParams(options));
    VornaHostConnection handle = MakeHostConnection(connection);
    TPlugin plugin;
    plugin.DBSync(nullptr, &handle);
    THostContext context{connection, &handle, plugin, &db.packages};
    try {
        command(context);
    } catch (...) {
        plugin.LibExit();
        throw;
    }
    plugin.LibExit();
}

namespace {

void SessionJob(TDemoContext& demo) {
    std::string summary = SessionSummary(demo.host.connection);
    std::printf("sessão: %s\n", summary.c_str());
    demo.index.push_back("sessão: " + summary);
}

void BoletoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_boleto"));
    const std::string caixaReturn = HostDemoFolder() + "/retorno-104.ret";
    if (run(demo.outFolder.c_str(), caixaReturn.c_str()) != 0) throw Exception("A demonstração dos boletos falhou");
    for (const char* line : {"codigos-de-barras.txt: código de barras e linha digitável de um título por banco",
                             "codigo-barras-341.png: imagem do código de barras do Itaú",
                             "cobranca-104-cnab240.rem: remessa de cobrança Caixa CNAB 240 (3 títulos)",
                             "cobranca-104-cnab400.rem: remessa de cobrança Caixa CNAB 400",
                             "cobranca-341-cnab400.rem: remessa de cobrança Itaú CNAB 400",
                             "retorno-104.txt: relatório do retorno de cobrança Caixa CNAB 240",
                             "boleto-341.pdf: boleto Itaú com comprovante de entrega e ficha de registro (2 páginas)",
                             "boleto-104.pdf: boleto Caixa",
                             "boleto-021.pdf: boleto BANESTES com a chave ASBACE",
                             "boleto-399-sem-registro.pdf: boleto HSBC de cobrança não registrada"})
        demo.index.push_back(line);
    std::printf("boletos: códigos de barras, remessas, retorno de cobrança e boletos em PDF gravados\n");
}

// The demo's receivable titles filled through the boleto service form.
void LinhasBoletoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_linhas_boleto"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração das linhas dos boletos falhou");
    demo.index.push_back("boleto-linhas.txt: nosso número, linha digitável e linhas de instrução dos títulos a receber");
    std::printf("boletos dos títulos: nosso número, linha digitável e linhas de instrução gravados\n");
}

// The boleto homologation of the demo data's two pairs on account 341: species 2 stores its
// settings and is then homologated outside the library, as an administrator does, and its bank's
// place of payment changes; species 1 stays in homologation. Checking a title of each stores the
// snapshot of species 1 and finds the changed setting of species 2, whose report is the PDF.
void HomologacaoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, int);
    auto check = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_homologacao"));
    auto run = [&](int titulo) {
        const int divergencias = check(demo.outFolder.c_str(), titulo);
        if (divergencias < 0) throw Exception("A demonstração da homologação de boletos falhou");
        return divergencias;
    };
    run(5005);
    demo.host.connection.Execute("update VORNA_FIN.HOMOLOGACAO_BOLETO set HOMOLOGADO = 1 where ID_HOMOLOGACAO_BOLETO = 2");
    demo.host.connection.Execute(
        "update VORNA_FIN.BANCO set LOCAL_PAGAMENTO = 'PAGÁVEL PREFERENCIALMENTE NO ITAÚ' where CODIGO_BANCO = 341");
    run(5001);
    const int divergencias = run(5005);
    if (divergencias == 0) throw Exception("A demonstração da homologação de boletos não achou a divergência");
    demo.index.push_back("divergencias-homologacao.pdf: divergências da homologação de boletos (conta 4567, espécie 2, " +
                         std::to_string(divergencias) + " campo(s) alterado(s))");
    std::printf("homologação de boletos: espécie 1 em homologação, espécie 2 homologada com %d divergência(s)\n",
                divergencias);
}

// The invoice of the demo's laser print: 1002, titles 5001 and 5003.
constexpr double kNotaImpressaoLaser = 7002;

// The receivable boleto dialog of title 5002 under a scripted user: viewed (the PDF lands in the
// output folder) and mailed (the queued notification is written beside it).
void BoletoTituloJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, double, char*, int);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_boleto_titulo"));
    char nome[256] = {0};
    if (run(demo.outFolder.c_str(), 5002, nome, sizeof nome) != 0) throw Exception("A demonstração do boleto do título falhou");
    demo.index.push_back(std::string(nome) + ": boleto do título 5002 visto no diálogo de impressão de boleto");
    demo.index.push_back("boleto-titulo-complementar.pdf: boleto do título complementar do título 5002");
    auto fila = demo.host.connection.Prepare(
        "select n.DESTINATARIO, n.ASSUNTO, n.MENSAGEM from VORNA.NOTIFICACAO n "
        "where n.TABELA = 'VORNA_FIN.TITULO_RECEBER' and n.CHAVE = '5002' "
        "and n.ID_NOTIFICACAO = (select max(x.ID_NOTIFICACAO) from VORNA.NOTIFICACAO x where x.CHAVE = '5002')");
    if (!fila->Step()) throw Exception("O envio do boleto do título 5002 não gerou notificação");
    DbValue v[3];
    for (int c = 0; c < 3; ++c) fila->ReadColumn(c, v[c]);
    WriteFileAtomically(demo.outFolder + "boleto-titulo-notificacao.txt",
                        "Para: " + v[0].AsText() + "\nAssunto: " + v[1].AsText() + "\nMensagem: " + v[2].AsText() + "\n");
    demo.index.push_back("boleto-titulo-notificacao.txt: o e-mail do boleto do título 5002 na fila de notificações");
    std::printf("boleto do título: %s visto e enviado por e-mail; título complementar gerado e seu boleto impresso\n", nome);
}

// The batch boleto generation of the demo titles (key list 10): the merged file and the stored boletos are copied
// into the folder instead of printed, the queued e-mails are listed as their sender reads them,
// and one invoice's laser print spools into a folder of its own.
void GeracaoBoletosJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, double, const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_geracao_boletos"));
    const std::string laser = "impressao-laser";
    const int divergencia = run(demo.outFolder.c_str(), kNotaImpressaoLaser, (demo.outFolder + laser).c_str());
    if (divergencia < 0) throw Exception("A demonstração da geração de boletos falhou");

    auto boletos = demo.host.connection.Prepare(
        "select b.SEQUENCIAL_TITULO_RECEBER, b.NOME_ARQUIVO from VORNA_FIN.TITULO_RECEBER_BOLETO b "
        "where b.ID_TITULO_RECEBER_BOLETO = (select max(x.ID_TITULO_RECEBER_BOLETO) from VORNA_FIN.TITULO_RECEBER_BOLETO x "
        "where x.SEQUENCIAL_TITULO_RECEBER = b.SEQUENCIAL_TITULO_RECEBER) "
        "and b.SEQUENCIAL_TITULO_RECEBER in (select NUMERO from VORNA.CLAUSULA_IN where CHAVE = 10) order by 1");
    int armazenados = 0;
    while (boletos->Step()) {
        DbValue titulo, nome;
        boletos->ReadColumn(0, titulo);
        boletos->ReadColumn(1, nome);
        demo.index.push_back(nome.AsText() + ": boleto gerado e armazenado do título " + titulo.AsText());
        ++armazenados;
    }
    if (fs::exists(demo.outFolder + "Merge.pdf")) demo.index.push_back("Merge.pdf: os boletos gerados, juntados para impressão");
    if (divergencia == 1)
        demo.index.push_back("geração de boletos: o último título parou na verificação da homologação (sem boleto)");

    std::string lista;
    auto filas = demo.host.connection.Prepare(
        "select n.ID_NOTIFICACAO, n.CHAVE, n.REMETENTE, n.DESTINATARIO, n.ASSUNTO, n.MENSAGEM, a.NOME_ARQUIVO "
        "from VORNA.NOTIFICACAO n left join VORNA.NOTIFICACAO_ANEXO a on a.ID_NOTIFICACAO = n.ID_NOTIFICACAO "
        "where n.TABELA = 'VORNA_FIN.TITULO_RECEBER' "
        "and n.CHAVE in (select TO_CHAR(NUMERO) from VORNA.CLAUSULA_IN where CHAVE = 10) "
        "order by n.ID_NOTIFICACAO, a.ID_NOTIFICACAO_ANEXO");
    int notificacoes = 0;
    while (filas->Step()) {
        DbValue v[7];
        for (int c = 0; c < 7; ++c) filas->ReadColumn(c, v[c]);
        lista += "Notificação " + v[0].AsText() + " do título " + v[1].AsText() + "\n  De: " + v[2].AsText() +
                 "\n  Para: " + v[3].AsText() + "\n  Assunto: " + v[4].AsText() + "\n  Mensagem: " + v[5].AsText() +
                 "\n  Anexo: " + (v[6].IsNull() ? std::string("nenhum") : v[6].AsText()) + "\n\n";
        ++notificacoes;
    }
    WriteFileAtomically(demo.outFolder + "notificacoes.txt", lista);
    demo.index.push_back("notificacoes.txt: os e-mails de boleto na fila de notificações (" + std::to_string(notificacoes) +
                         ")");

    std::vector<std::string> impressos;
    for (const auto& e : fs::directory_iterator(demo.outFolder + laser)) impressos.push_back(e.path().filename().string());
    std::sort(impressos.begin(), impressos.end());
    for (const std::string& f : impressos) demo.index.push_back(laser + "/" + f + ": impressão laser de um boleto da nota 1002");
    std::printf("geração de boletos: %d boleto(s) armazenado(s), %d e-mail(s) na fila, %zu boleto(s) na impressão laser\n",
                armazenados, notificacoes, impressos.size());
}

// A logo for the demo company (a dark blue block with a lighter band), so its reports show one.
std::string DemoLogo() {
    TBitmap logo(160, 48);
    logo.Clear(0x7A3D12);
    logo.FillRect(0, 30, 160, 8, 0xD8A040);
    logo.FillRect(12, 8, 16, 16, 0xFFFFFF);
    return logo.SaveToBytes();
}

void ListagemJob(TDemoContext& demo) {
    auto logo = demo.host.connection.Prepare(
        "update VORNA_FIS.EMPRESA set LOGOTIPO = :logo where CODIGO_EMPRESA = VORNA.PKG_VORNA.GET_EMPRESA");
    logo->Bind(1, DbValue::FromBlob(DemoLogo()));
    logo->Step();
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_listagem"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da listagem falhou");
    demo.index.push_back("listagem-bancos.pdf: listagem dos bancos com o logotipo da empresa");
    std::printf("listagem: listagem-bancos.pdf gravada\n");
}

// The bank register under a scripted user: the demo's bar-code type registered for Itaú through
// its screens and copied to Banco do Brasil and Bradesco.
void BancosJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, const char*, const int*, int);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_bancos"));
    const int destinos[] = {1, 237};
    const std::string layout = HostDemoFolder() + "/codbar_febraban.txt";
    if (run(demo.outFolder.c_str(), layout.c_str(), destinos, 2) != 0) throw Exception("A demonstração do cadastro de bancos falhou");
    demo.index.push_back("layouts-codbar.txt: tipos de código de barras por banco (Itaú cadastrado pelas telas, copiado para 1 e 237)");
    std::printf("bancos: tipo \"Boleto FEBRABAN\" do Itaú cadastrado e copiado para os bancos 1 e 237\n");
}

// The payment modality editor under a scripted user: the first modality row of the demo's payable
// title (host/demo/90_modalidade.sql) entered through the payable detail and four more chosen by
// their Forma de Lançamento (host/demo/94_modalidade_regras.sql), then a boleto and a
// utility bill entered by their bar codes on two more titles (host/demo/92_modalidade_codbar.sql).
void ModalidadeJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, double, double, double);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_modalidade"));
    if (run(demo.outFolder.c_str(), 9501, 9502, 9503) != 0) throw Exception("A demonstração da modalidade de pagamento falhou");
    demo.index.push_back("modalidades.txt: modalidades de pagamento do título 9501 gravadas pela tela (crédito em conta Itaú, banco do favorecido escolhido na lista; DARF Itaú com código de pagamento, crédito Santander, PIX Banrisul e boleto HSBC pela Forma de Lançamento)");
    demo.index.push_back("modalidades-codbar.txt: boleto Itaú do título 9502 pago pelo Banco do Brasil (código de barras cortado pelo tipo do banco) e conta de consumo do título 9503 pelo Bradesco CNAB 240 (linha digitável, valor e vencimento)");
    std::printf("modalidades: crédito em conta, DARF, crédito Santander, PIX Banrisul e boleto HSBC do título 9501, boleto do título 9502 e conta de consumo do título 9503 gravados pela tela de modalidade\n");
}

// The cost split dialog under a scripted user: the demo's payable title 9511
// (host/demo/91_custo.sql) split over two commitments and cost objects.
void CustosJob(TDemoContext& demo) {
    using Fn = int (*)(const char*, double);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_custos"));
    if (run(demo.outFolder.c_str(), 9511) != 0) throw Exception("A demonstração da distribuição financeira falhou");
    demo.index.push_back("custos.txt: distribuição financeira do título a pagar 9511 gravada pela tela (dois rateios e os totais)");
    std::printf("custos: título 9511 distribuído em dois empenhos pela tela de distribuição financeira\n");
}

// The receivable title list of ex_titulo_receber(1) under a scripted user: the open and overdue
// titles of the demo.
void TitulosReceberJob(TDemoContext& demo) {
    // The titles of the list's boleto batch come now, so that the boleto jobs before left them alone.
    RunSqlFolder(demo.host.connection, HostDemoFolder() + "/lote_boletos");
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_titulos_receber"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da lista de títulos a receber falhou");
    demo.index.push_back("titulos-receber.txt: títulos a receber abertos e vencidos, listados pela tela de títulos");
    demo.index.push_back("titulo-manual.txt: título manual gravado pelo detalhe (vencimento de sábado levado à segunda)");
    demo.index.push_back("instrucoes-comentarios.txt: instrução, comentário e linha de observação dados ao título manual");
    demo.index.push_back("titulos-receber.csv: os mesmos títulos exportados pelo botão Exportar");
    demo.index.push_back("listagem-titulos-receber.pdf: a listagem impressa dos títulos, com os totais");
    demo.index.push_back("titulo-parcelas.txt: um título novo e as duas parcelas geradas a partir dele");
    demo.index.push_back("historico-recebimento.txt: recebimentos de um título liquidado e o resumo do que foi recebido");
    // The boleto batch of the list ("&Boleto") over LOTE-1 to LOTE-3.
    demo.index.push_back("boleto-lote-LOTE-1.pdf: boleto do título LOTE-1 gerado pelo lote de boletos da lista (diálogo mostrado)");
    demo.index.push_back("boleto-lote-LOTE-2.pdf: boleto do título LOTE-2, gerado com as escolhas feitas no diálogo do LOTE-1");
    demo.index.push_back("inconsistencias-boletos.txt: o lote de boletos: títulos gerados e os motivos do título recusado");
    // The stored report's name carries the database time: "TR" + key + "_" + ddmmyyyy_hhmmss.
    for (const fs::directory_entry& e : fs::directory_iterator(demo.outFolder)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("TR", 0) == 0 && nome.size() > 4 && nome.compare(nome.size() - 4, 4, ".PDF") == 0)
            demo.index.push_back(nome + ": relatório de um título, guardado e lido de TITULO_RECEBER_ANEXO");
        if (nome.rfind("aprovacao-", 0) == 0)
            demo.index.push_back(nome + ": título manual enviado para aprovação, relatório guardado para o aprovador");
    }
    std::printf("títulos a receber: lista dos abertos e vencidos gravada\n");
}

// The export dialog and the notification form under a scripted user; the queued rows are read
// back as the outside sender would see them.
void NotificacaoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_notificacao"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da notificação falhou");
    demo.index.push_back("bancos.xlsx: bancos exportados pela tela de exportação (Excel)");
    auto rows = demo.host.connection.Prepare(
        "select n.ID_NOTIFICACAO, n.DESTINATARIO, a.NOME_ARQUIVO from VORNA.NOTIFICACAO n "
        "left join VORNA.NOTIFICACAO_ANEXO a on a.ID_NOTIFICACAO = n.ID_NOTIFICACAO "
        "order by n.ID_NOTIFICACAO, a.ID_NOTIFICACAO_ANEXO");
    while (rows->Step()) {
        DbValue id, destinatario, anexo;
        rows->ReadColumn(0, id);
        rows->ReadColumn(1, destinatario);
        rows->ReadColumn(2, anexo);
        const std::string linha = "notificação " + id.AsText() + " para " + destinatario.AsText() + ", anexo " +
                                  (anexo.IsNull() ? std::string("nenhum") : anexo.AsText());
        std::printf("notificações: %s\n", linha.c_str());
        demo.index.push_back("fila de notificações: " + linha);
    }
}

void InconsistenciasJob(TDemoContext& demo) {
    // The inconsistencies the host's booking finds before the database refuses it.
    const double data = EncodeDate(2025, 3, 10);
    host::AddInconsistencia(demo.host.connection,
                            {1, data, "NF-1001", "NF", "1001", "Conta contábil não encontrada para o CFOP 5102"});
    host::AddInconsistencia(demo.host.connection,
                            {1, data, "NF-1002", "NF", "1002", "Centro de custo obrigatório para a conta 3.1.01"});
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_inconsistencias"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração das inconsistências contábeis falhou");
    demo.index.push_back("inconsistencias.pdf: inconsistências de um lançamento contábil recusado (CTB_ONLINE)");
    std::printf("inconsistências: lista exibida, impressa e apagada\n");
}

// Each return entry point on its hand-made demo file, answering batch 900 of the demo data.
void RetornoJob(TDemoContext& demo) {
    const std::string pasta = HostDemoFolder() + "/retorno/";
    for (const TLeiauteRetorno& leiaute : LeiautesRetorno()) {
        TResultadoRetorno r;
        ProcessaRetornoHost(demo.host.plugin, leiaute, pasta + leiaute.nome + ".ret", r);
        ImprimeMensagens(r.mensagens);
        const std::string nome = std::string("retorno-") + leiaute.nome + ".csv";
        WriteFileAtomically(demo.outFolder + nome, r.csv);
        demo.index.push_back(nome + ": retorno de pagamentos (" + leiaute.nome + ") na tela de retorno, " +
                             std::to_string(r.linhasNaTela) + " linha(s)");
    }
    std::printf("retornos: dez arquivos de retorno processados\n");
}

void NotaFaturadaJob(TDemoContext& demo) {
    std::vector<std::string> lines = ImprimeNotaFaturadaDemo(demo.host.plugin, demo.host.connection, demo.outFolder);
    demo.index.insert(demo.index.end(), lines.begin(), lines.end());
    std::printf("notas faturadas: boletos pré-impressos, duplicata Tormelina e Dup.txt impressos\n");
}

// The demo's batch 802 pays a title already settled, so its job stops at the fault report
// (host/demo/remessa/08_unibanco.sql); every other batch is sent.
constexpr int64_t kLoteInterrompidoDeProposito = 802;

void RemessaJob(TDemoContext& demo) {
    const TResultadoRemessa r = RunRemessa(demo.host, demo.outFolder);
    demo.index.insert(demo.index.end(), r.index.begin(), r.index.end());
    std::string proposito;
    for (const TLoteRemessa& l : r.lotes) {
        if (l.sequencial == kLoteInterrompidoDeProposito && l.fim == TFimLote::Interrompido) {
            proposito = "; o lote " + std::to_string(l.sequencial) + " é interrompido de propósito (título já liquidado" +
                        (l.arquivos.empty() ? std::string() : ", inconsistências em " + l.arquivos.front()) + ")";
        } else if (!l.Enviado()) {
            throw Exception("A demonstração das remessas falhou: " + LinhaLote(l) + " (mensagens em remessa.log)");
        }
    }
    std::printf("remessas: %d de %zu lotes enviados%s; mensagens em remessa.log\n", r.Enviados(), r.lotes.size(),
                proposito.c_str());
}

// The settlement form under a scripted user: the first open title of the session's company
// settled in cash, its receipt row written out.
void LiquidacaoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_liquidacao"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da liquidação de títulos falhou");
    demo.index.push_back("liquidacoes.txt: recebimento à vista de um título, gravado pela tela de liquidação");
    demo.index.push_back("liquidacoes.txt: dois títulos recebidos pelo banco, o movimento bancário e os recebimentos");
    std::printf("liquidação: um título liquidado à vista, recebimento gravado\n");
    std::printf("liquidação: dois títulos recebidos pelo banco, um movimento bancário gravado\n");
}

// Two cheques of bank 341 printed through ex_impressao_cheque_quelnor(1) by a scripted user.
void ImpressaoChequesJob(TDemoContext& demo) {
    std::vector<std::string> numeros;
    std::vector<std::string> lines = ImprimeChequesDemo(demo.host.plugin, demo.host.connection, demo.outFolder, numeros);
    demo.index.insert(demo.index.end(), lines.begin(), lines.end());
    std::string texto;
    for (const std::string& n : numeros) texto += (texto.empty() ? "" : ", ") + n;
    std::printf("impressão de cheques: movimentos numerados %s; frentes, versos e Cheque.txt impressos\n", texto.c_str());
}

// The instruction form under a scripted user: one instruction given to three open titles, its
// rows written out.
void InstrucaoTituloJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_instrucao_titulo"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração das instruções de cobrança falhou");
    demo.index.push_back("instrucoes.txt: uma instrução de cobrança dada a três títulos pela tela de instruções");
    std::printf("instruções: uma instrução dada a três títulos, gravada\n");
}

// The cheque settlement under a scripted user. The job stands in for the workstation's cheque
// reader: a pseudo-terminal whose other side the demo's vorna.ini names as COM7, the reader
// parameter row of this workstation, and the framed code line written when the screen asks.
struct TLeitorDemo {
    int master = -1;
    ~TLeitorDemo() {
        if (master >= 0) ::close(master);
    }
};

void AlimentaLeitorDemo(void* contexto) {
    static const std::string pacote = std::string("\x02<") + "34115005<0180000135>600100987657" + ":\x03";
    const int fd = static_cast<TLeitorDemo*>(contexto)->master;
    if (::write(fd, pacote.data(), pacote.size()) != static_cast<ssize_t>(pacote.size()))
        throw Exception("A demonstração não conseguiu escrever no leitor de cheques");
}

void ChequesJob(TDemoContext& demo) {
    TLeitorDemo leitor;
    leitor.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (leitor.master < 0 || ::grantpt(leitor.master) != 0 || ::unlockpt(leitor.master) != 0)
        throw Exception("A demonstração dos cheques não obteve um pseudo-terminal");
    {
        TMemIniFile ini(demo.outFolder + "vorna.ini");
        ini.WriteString("serial", "COM7", ::ptsname(leitor.master));
        ini.UpdatePrivateFile();
    }
    demo.host.connection.Execute(
        "insert into vorna_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor,"
        " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor)"
        " values (1, '" + AnsiUpperCase(ComputerName()) + "', 'S', 'COM7', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    using Fn = int (*)(const char*, void (*)(void*), void*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_cheques"));
    if (run(demo.outFolder.c_str(), AlimentaLeitorDemo, &leitor) != 0)
        throw Exception("A demonstração da liquidação por cheques falhou");
    demo.index.push_back("cheques.txt: título liquidado por dois cheques pré-datados, o segundo lido pela porta serial");
    std::printf("cheques: um título liquidado por dois cheques, um deles lido pelo leitor serial\n");
}

// The conversion of two titles of one client into two new ones under a scripted user, and the
// promissory notes of the new titles.
void ConversaoJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_conversao"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da conversão de títulos falhou");
    demo.index.push_back("nota-promissoria.pdf: dois títulos de um cliente convertidos em dois novos, as notas promissórias "
                         "dos títulos novos");
    demo.index.push_back("liquidados.txt: os recebimentos do mês lidos na aba \"Títulos Liquidados\" (data, tipo, espécie, "
                         "documento, valor) e os totais");
    std::printf("conversão: dois títulos convertidos em dois novos, notas promissórias impressas\n");
    std::printf("liquidados: os recebimentos do mês listados, com quantidade e valor total\n");
}

// The shipped-box transfer under a scripted user; the boxes, items and log rows of both databases
// before and after, and the stand-in routines called, go to transferencia-caixas.txt.
std::string LinhasTransferencia(TDbConnection& c) {
    struct Consulta {
        const char* titulo;
        const char* sql;
    } consultas[] = {
        {"caixas (aqui)", "select id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso, liberado, usuario_criacao "
                          "from vorna_ven.item_pedido_lote where id_item_pedido_lote between 8401 and 8499 order by 1"},
        {"caixas (MASTER)", "select l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, l.peso, l.liberado, "
                            "l.usuario_criacao from vorna_ven.item_pedido_lote@master l "
                            "join vorna_ven.item_pedido@master i on i.sequencial_item_pedido = l.sequencial_item_pedido "
                            "where i.sequencial_pedido = 8103 order by 1"},
        {"itens (aqui)", "select sequencial_item_pedido, sequencial_pedido, expedido, quantidade_expedido, quantidade_peso "
                         "from vorna_ven.item_pedido where sequencial_pedido in (8101, 8102) order by 1"},
        {"itens (MASTER)", "select sequencial_item_pedido, sequencial_pedido, expedido, quantidade_expedido, quantidade_peso "
                           "from vorna_ven.item_pedido@master where sequencial_pedido = 8103 order by 1"},
        {"registro de transferências", "select id_controle_etiqueta, numero_caixa, sequencial_pedido_origem, "
                                       "sequencial_pedido_destino, usuario_transferencia from vorna_ven.controle_etiqueta "
                                       "where sequencial_pedido_origem between 8101 and 8103 order by 1"},
    };
    std::string texto;
    for (const Consulta& q : consultas) texto += std::string(q.titulo) + ":\n" + LinhasConsulta(c, q.sql);
    return texto;
}

void TransferenciaCaixasJob(TDemoContext& demo) {
    std::string texto = "ANTES\n" + LinhasTransferencia(demo.host.connection);
    host::TExpedicaoState* estado = demo.host.packages ? demo.host.packages->expedicao.get() : nullptr;
    if (estado) estado->calls.clear();
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_transferencia_caixas"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da transferência de caixas falhou");
    texto += "\nDEPOIS\n" + LinhasTransferencia(demo.host.connection) + "\nrotinas chamadas:\n";
    if (estado)
        for (const std::string& chamada : estado->calls) texto += "  " + chamada + "\n";
    WriteFileAtomically(demo.outFolder + "transferencia-caixas.txt", texto);
    demo.index.push_back("transferencia-caixas.txt: caixas expedidas do pedido 8101 para o 8102 (\">>\") e uma para o "
                         "8103 do banco MASTER (\">\"): caixas, itens e registro antes e depois, rotinas chamadas");
    demo.index.push_back("transferencia-caixas-mensagens.txt: as mensagens que o usuário viu na transferência");
    std::printf("transferência de caixas: 8101 -> 8102 (todas) e 8102 -> 8103 (MASTER, uma)\n");
}
// A re-billing order typed for a demo return through the return order entry; its rows go to
// pedido-devolucao.txt, written by the library. The host's price package gives the floors of the
// two returned products in the agent's price table 86.
void PedidoDevolucaoJob(TDemoContext& demo) {
    if (demo.host.packages && demo.host.packages->tabelaPreco) {
        auto& precos = demo.host.packages->tabelaPreco->precos;
        precos[{86, 8631}].precoMinimo = 9.80;
        precos[{86, 8631}].pesoMinimoNegociado = 20;
        precos[{86, 8632}].precoMinimo = 12.00;
        precos[{86, 8632}].pesoMinimoNegociado = 40;
    }
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_pedido_devolucao"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração do pedido da devolução falhou");
    demo.index.push_back("pedido-devolucao.txt: pedido de refaturamento digitado para a devolução 8650: pedido, itens "
                         "com os valores da tabela de preço, romaneio, vínculo com a devolução e as mensagens vistas");
    std::printf("pedido da devolução: refaturamento da devolução 8650 com romaneio\n");
}

// A return reason registered and the approval detail of a demo return, through the host's
// approval screen.
void DevolucaoCadastrosJob(TDemoContext& demo) {
    for (std::string& linha : DevolucaoCadastrosDemo(demo.host.plugin, demo.outFolder)) demo.index.push_back(linha);
    std::printf("motivos e aprovação da devolução: motivo cadastrado, listagem e detalhes do título 8811\n");
}

// The payables browser under a scripted user over the demo's payable titles
// (host/demo/93_titulos_pagar.sql): every status box ticked, the list and its printed listing;
// a title changed in the detail, given an occurrence (host/demo/95_ocorrencias_pagar.sql) and the
// listing job's PDF as an attachment, distributed over the cost demo's two commitments
// (host/demo/91_custo.sql) and given a PIX modality row; the payment receipts of the two settled
// titles.
void TitulosPagarJob(TDemoContext& demo) {
    using Fn = int (*)(const char*);
    auto run = reinterpret_cast<Fn>(demo.host.plugin.Require("vorna_demo_titulos_pagar"));
    if (run(demo.outFolder.c_str()) != 0) throw Exception("A demonstração da lista de títulos a pagar falhou");
    demo.index.push_back("titulos-pagar.txt: títulos a pagar de todas as situações, listados pela tela de títulos a pagar");
    demo.index.push_back("titulos-pagar.pdf: a listagem impressa dos títulos a pagar, com os totais");
    demo.index.push_back("titulo-pagar-detalhe.txt: o número e os encargos do título a pagar 9301 alterados e gravados pelo "
                         "detalhe do título, e o valor líquido calculado");
    demo.index.push_back("historico-pagamento.pdf: o histórico de pagamento do título a pagar 9301, impresso pelo detalhe");
    demo.index.push_back("titulo-pagar-ocorrencias.txt: a ocorrência e o anexo (listagem-bancos.pdf) gravados no título 9301");
    demo.index.push_back("titulo-pagar-rateio-modalidade.txt: o título 9301 distribuído em dois empenhos e pago por PIX Itaú, "
                         "gravados pelo detalhe, e o valor carteira que resta");
    demo.index.push_back("recibo-pagar.pdf: os recibos de pagamento dos títulos a pagar liquidados 9303 e 9304, um por título");
    demo.index.push_back("titulo-pagar-parcelas.txt: um título novo gravado pelo detalhe, com seus custos, e as três parcelas"
                         " geradas dele: chaves, números, vencimentos, valores e custos");
    std::printf("títulos a pagar: lista de todas as situações, sua listagem impressa, o título 9301 alterado pelo detalhe,"
                " com uma ocorrência, um anexo, dois rateios e uma modalidade PIX, os recibos dos títulos 9303 e 9304,"
                " e um título novo com três parcelas\n");
}

// The demo returns through the returns assistant, shown by the host's returns screen.
void DevolucoesJob(TDemoContext& demo) {
    for (std::string& linha : DevolucoesDemo(demo.host, demo.outFolder)) demo.index.push_back(linha);
}
}  // namespace

const std::vector<TDemoJob>& DemoJobs() {
    static const std::vector<TDemoJob> jobs{
        {"sessão", SessionJob},
        {"boletos", BoletoJob},
        {"boletos dos títulos", LinhasBoletoJob},
        {"registro de boletos", PlugBoletoDemoJob},
        {"notas faturadas", NotaFaturadaJob},
        {"retornos", RetornoJob},
        {"inconsistências", InconsistenciasJob},
        {"listagem", ListagemJob},
        {"homologação de boletos", HomologacaoJob},
        {"notificações", NotificacaoJob},
        {"geração de boletos", GeracaoBoletosJob},
        {"boleto do título", BoletoTituloJob},
        {"remessas", RemessaJob},
        {"bancos", BancosJob},
        {"títulos a receber", TitulosReceberJob},
        {"liquidação", LiquidacaoJob},
        {"modalidade de pagamento", ModalidadeJob},
        {"distribuição financeira", CustosJob},
        {"transferência de caixas", TransferenciaCaixasJob},
        {"instruções de cobrança", InstrucaoTituloJob},
        {"cheques", ChequesJob},
        {"impressão de cheques", ImpressaoChequesJob},
        {"conversão de títulos", ConversaoJob},
        {"pedido da devolução", PedidoDevolucaoJob},
        {"motivos e aprovação da devolução", DevolucaoCadastrosJob},
        {"títulos a pagar", TitulosPagarJob},
        {"devoluções", DevolucoesJob},
    };
    return jobs;
}

namespace {

std::string TextoIndice(const std::vector<std::string>& index) {
    std::string text;
    for (const std::string& line : index) text += line + "\n";
    return text;
}

// The index of a demo that stopped: the lines of the jobs that ended, every other file the
// folder holds (written by the job that failed), and the error.
void IndiceDaFalha(const std::string& out, std::vector<std::string> index, const std::string& passo,
                   const std::string& erro) {
    std::set<std::string> descritos;
    for (const std::string& line : index) descritos.insert(line.substr(0, line.find(':')));
    std::error_code ec;
    std::vector<std::string> outros;
    for (const auto& e : fs::directory_iterator(out, ec))
        if (e.is_regular_file(ec) && e.path().filename() != "INDEX.txt" && !descritos.count(e.path().filename().string()))
            outros.push_back(e.path().filename().string());
    std::sort(outros.begin(), outros.end());
    for (const std::string& f : outros) index.push_back(f + ": gravado pelo passo que falhou, talvez incompleto");
    index.push_back("ERRO: a demonstração parou no passo \"" + passo + "\": " + erro);
    try {
        WriteFileAtomically(out + "INDEX.txt", TextoIndice(index));
    } catch (const Exception&) {
        // The error that stopped the demo is the one to report.
    }
}

}  // namespace

std::string RunDemo(const std::string& outFolder) {
    fs::create_directories(outFolder);
    std::string out = fs::absolute(outFolder).lexically_normal().string();
    if (out.back() != '/') out += '/';
    THostOptions options;
    options.database = out + "vorna-demo.db";
    options.demoData = true;
    std::error_code ec;
    fs::remove(options.database, ec);
    const std::string settings = out + "vorna.ini";
    std::vector<std::string> index;
    std::string passo = "configurações";
    try {
        WriteDemoSettings(settings, options.database);
        ::setenv("VORNA_SETTINGS", settings.c_str(), 1);
        index = {"vorna-demo.db: banco de dados da demonstração", "vorna.ini: configurações da demonstração"};
        passo = "banco de dados";
        RunHost(options, [&](THostContext& host) {
            TDemoContext demo{host, out, {}};
            try {
                for (const TDemoJob& job : DemoJobs()) {
                    passo = job.name;
                    job.run(demo);
                }
            } catch (...) {
                index.insert(index.end(), demo.index.begin(), demo.index.end());
                throw;
            }
            index.insert(index.end(), demo.index.begin(), demo.index.end());
        });
    } catch (const EAbort&) {
        IndiceDaFalha(out, index, passo, "interrompida depois de uma mensagem (veja a saída de erros)");
        throw;
    } catch (const std::exception& e) {
        IndiceDaFalha(out, index, passo, e.what());
        throw;
    }
    const std::string indexFile = out + "INDEX.txt";
    WriteFileAtomically(indexFile, TextoIndice(index));
    return indexFile;
}

}  // namespace vorna
