// The receivable list job, through ex_titulo_receber(1) under a scripted user: the open and
// overdue titles searched (titulos-receber.txt, read off the list's grid), exported
// (titulos-receber.csv) and printed (listagem-titulos-receber.pdf, out of the demo's printer); a
// manual title saved through the detail, due on the coming Saturday, and given an instruction, a
// comment and an observation line; a second new title made into instalments; the manual title
// sent for approval, whose stored report is read back under its stored name and as
// aprovacao-<key>.pdf; the settled title HIST-1's settlement history read off its detail; last,
// the list's boleto batch over LOTE-1 to LOTE-3 (host/demo/lote_boletos): their stored boletos
// read back, what the batch left on them and the refused one's reasons.
#include <cstdio>
#include <string>

#include "host/HostDatabase.h"
#include "host/HostRun.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

constexpr const char* kGrade = "grd_TituloReceber";

// One line per title of the grid: company, number, payee, due date, value.
std::string TextoGrade(const SeenRecord& grade) {
    std::string texto = "Títulos a Receber: Abertos e Vencidos\n";
    for (size_t r = 0; r < grade.rows.size(); ++r)
        texto += grade.Cell(r, "CODIGO_EMPRESA") + "  " + grade.Cell(r, "NUMERO_TITULO") + "  " + grade.Cell(r, "DESCRICAO_TITULO") +
                 "  " + grade.Cell(r, "DATA_VENCIMENTO") + "  " + grade.Cell(r, "VALOR") + "\n";
    return texto + std::to_string(grade.rows.size()) + " títulos\n";
}

// The title's stored row as the database holds it after the detail's save.
std::string TextoTitulo(double chave) {
    TQuery q;
    Prepara(q, "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_EMPENHO, VALOR,\r\n"
               "       DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, MANUAL, SITUACAO_APROVACAO\r\n"
               "  FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :chave");
    q.ParamByName("chave").SetAsFloat(chave);
    q.Open();
    std::string texto = "Título manual gravado pelo detalhe\n";
    for (int i = 0; i < q.Fields().Count(); ++i)
        texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    return texto;
}

// The title's instructions, comments and observation lines as the database holds them.
std::string TextoAnotacoes(double chave) {
    std::string texto = "Instruções, comentários e observações do título " + FloatToStr(chave) + "\n";
    const struct {
        const char* titulo;
        const char* sql;
    } partes[] = {
        {"Instrução", "SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, C.DESCRICAO, I.COMPLEMENTO,\r\n"
                      "       I.OBSERVACAO, I.USUARIO_CRIACAO\r\n"
                      "  FROM VORNA_FIN.INSTRUCAO_TITULO I\r\n"
                      "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\r\n"
                      " WHERE I.SEQUENCIAL_TITULO_RECEBER = :chave ORDER BY I.SEQUENCIAL_INSTRUCAO_RECEBER"},
        {"Comentário", "SELECT ID_COMENTARIO_TITULO_RECEBER, COMENTARIO, USUARIO FROM VORNA_FIN.COMENTARIO_TITULO_RECEBER\r\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :chave ORDER BY ID_COMENTARIO_TITULO_RECEBER"},
        {"Observação", "SELECT OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, OBSERVACAO3 SERIE, OBSERVACAO4 VALOR\r\n"
                       "  FROM VORNA_FIN.TITULO_RECEBER_OBSERVACAO\r\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :chave ORDER BY ID_TITULO_RECEBER_OBSERVACAO"},
    };
    for (const auto& p : partes) {
        TQuery q;
        Prepara(q, p.sql);
        q.ParamByName("chave").SetAsFloat(chave);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            texto += p.titulo;
            for (int i = 0; i < q.Fields().Count(); ++i)
                texto += std::string(i ? "; " : ": ") + q.Fields().Fields(i)->FieldName() + " " + q.Fields().Fields(i)->AsString();
            texto += "\n";
        }
    }
    return texto;
}

// The title made in instalments and its instalments, one line each, as the database holds them.
std::string TextoParcelas(const std::string& prefixo) {
    TQuery q;
    Prepara(q, "SELECT NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, VALOR FROM VORNA_FIN.TITULO_RECEBER\r\n"
               " WHERE NUMERO_TITULO LIKE :prefixo ORDER BY SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("prefixo").SetAsString(prefixo + "%");
    q.Open();
    std::string texto = "Título e parcelas gerados pelo botão Gerar Parcelas (Projeção Dias, 30)\n";
    for (; !q.Eof(); q.Next())
        texto += q.Fields().Fields(0)->AsString() + "  " + q.Fields().Fields(1)->AsString() + "  " +
                 FormatFloat("##,###,##0.00", q.Fields().Fields(2)->AsFloat()) + "\n";
    return texto;
}

// The approval report stored by the send, read back from TITULO_RECEBER_ANEXO under its stored
// name and as aprovacao-<key>.pdf; the stored name.
std::string GuardaRelatorioAprovacao(double chave, const std::string& pasta) {
    TQuery anexo;
    Prepara(anexo, "SELECT NOME_RELATORIO, RELATORIO_APROVACAO FROM VORNA_FIN.TITULO_RECEBER_ANEXO\r\n"
                   " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    anexo.ParamByName("CHAVE").SetAsFloat(chave);
    anexo.Open();
    if (anexo.IsEmpty()) throw Exception("O relatório de aprovação não foi guardado");
    const std::string nome = anexo.FieldByName("NOME_RELATORIO")->AsString();
    const std::string relatorio = anexo.FieldByName("RELATORIO_APROVACAO")->AsString();
    WriteFileAtomically(pasta + nome, relatorio);
    WriteFileAtomically(pasta + "aprovacao-" + std::to_string(static_cast<long long>(chave)) + ".pdf", relatorio);
    return nome;
}

// The settlement history as the detail's page shows it: its receipts as the grid lists them,
// then the summary's rows shown under the national currency.
constexpr const char* kResumo[][2] = {{"lblOriginal", "dbtOriginal1"},
                                      {"lblAtualizado", "dbtAtualizado1"},
                                      {"lblLiquidado", "dbtLiquidado1"},
                                      {"lblLiquidadoMoeda1", "dbtLiquidadoMoeda11"},
                                      {"lblLiquidadoMoeda2", "dbtLiquidadoMoeda21"},
                                      {"lblEmAberto", "dbtEmAberto1"}};

UiDriver& LeHistorico(UiDriver& u) {
    u.Look("edtNumero").Look("DBGrid1").Look("pnlMoedaNacional");
    for (const auto& [rotulo, valor] : kResumo) u.Look(rotulo).Look(valor);
    return u;
}

std::string TextoHistorico(const UiDriver& u) {
    std::string texto = "Histórico Recebimento do título " + u.Seen("edtNumero").text + "\n";
    const SeenRecord& grade = u.Seen("DBGrid1");
    for (const auto& celulas : grade.rows) {
        std::string linha;
        for (size_t c = 0; c < celulas.size(); ++c) {
            const std::string celula = Trim(celulas[c]);
            if (!celula.empty()) linha += (linha.empty() ? "" : "; ") + grade.captions[c] + " " + celula;
        }
        texto += linha + "\n";
    }
    texto += u.Seen("pnlMoedaNacional").text + "\n";
    for (const auto& [rotulo, valor] : kResumo)
        if (u.Seen(rotulo).visible) texto += "  " + u.Seen(rotulo).text + ": " + u.Seen(valor).text + "\n";
    return texto;
}

// The boleto batch's titles, marked as the user marks them in the "Gerar" column.
constexpr const char* kTitulosLote[] = {"LOTE-1", "LOTE-2", "LOTE-3"};

// The newest stored boleto of each generated title of the batch, read back into the folder.
void GuardaBoletosLote(const std::string& pasta) {
    TQuery q;
    Prepara(q, "SELECT T.NUMERO_TITULO, B.BOLETO_IMPRESSO FROM VORNA_FIN.TITULO_RECEBER T\r\n"
               "  JOIN VORNA_FIN.TITULO_RECEBER_BOLETO B ON B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
               " WHERE T.NUMERO_TITULO LIKE 'LOTE-%'\r\n"
               "   AND B.ID_TITULO_RECEBER_BOLETO = (SELECT MAX(X.ID_TITULO_RECEBER_BOLETO) FROM VORNA_FIN.TITULO_RECEBER_BOLETO X\r\n"
               "                                      WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
               " ORDER BY T.NUMERO_TITULO");
    for (q.Open(); !q.Eof(); q.Next())
        WriteFileAtomically(pasta + "boleto-lote-" + q.Fields().Fields(0)->AsString() + ".pdf", q.Fields().Fields(1)->AsString());
}

// What the batch left on each title, as the fresh search shows it, then the refused title's
// reasons as its inconsistency list shows them.
std::string TextoLote(const UiDriver& u) {
    const SeenRecord& grade = u.Seen(kGrade);
    std::string texto = "Lote de boletos (botão Boleto da lista de títulos)\n";
    for (const char* numero : kTitulosLote)
        for (size_t r = 0; r < grade.rows.size(); ++r)
            if (grade.Cell(r, "NUMERO_TITULO") == numero)
                texto += std::string(numero) + ": " + grade.Cell(r, "DESCRICAO_ESPECIE_COBRANCA") + "; Gerado " +
                         grade.Cell(r, "GERADO") + "\n";
    const SeenRecord& motivos = u.Seen("grdInconsistencias");
    texto += motivos.formCaption + " do título LOTE-3:\n";
    for (size_t r = 0; r < motivos.rows.size(); ++r) texto += "  " + motivos.Cell(r, "MENSAGEM") + "\n";
    return texto;
}

// A new title typed into the detail: number, client, ledger item, value and due date.
UiDriver& TituloNovo(UiDriver& u, const std::string& numero, const std::string& valor, TDateTime vencimento) {
    const std::string data = FormatDateTime("dd/mm/yyyy", vencimento);
    return u.Click("B_Novo")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe")
        .SetText("edtNumero", numero)
        .SetText("edtCliente", "1001")
        .SetText("edtEmpenho", "10")
        .SetText("edtValor", valor)
        .SetText("edtVencimentoOriginal", data)
        .SetText("edtVencimento", data)
        .Focus("edtNumero");
}

}  // namespace

void TitulosReceberJob(TDemoContext& demo) {
    const std::string& pasta = demo.outFolder;
    // The titles of the list's boleto batch come now, so that the boleto jobs before left them alone.
    RunSqlFolder(demo.host.connection, HostDemoFolder() + "/lote_boletos");
    // A manual title due on the coming Saturday: the save stores it on the Monday after.
    const double hoje = static_cast<double>(static_cast<long long>(static_cast<double>(Date())));
    const int dias = 7 - DayOfWeek(hoje);
    const TDateTime sabado = hoje + (dias == 0 ? 7 : dias);
    // What the boleto batch opens goes to a scratch folder; its stored boletos are read back.
    const TPastaDeTrabalho visualizados("lote-boletos");
    TCopiaDocumentos copia(visualizados.Pasta());
    TSpoolImpressora impressora(pasta + ".impressora-receber");
    // The detail shows its observations page to a cooperative only: the demo company is one while
    // the job runs (the dot-matrix boletos of the jobs before print no invoice line).
    struct TCooperativa {
        TDbConnection& conexao;
        explicit TCooperativa(TDbConnection& c) : conexao(c) { conexao.Execute("update VORNA.CONFIG_VORNA set CODIGO_COOPERATIVA = 1"); }
        ~TCooperativa() {
            try {
                conexao.Execute("update VORNA.CONFIG_VORNA set CODIGO_COOPERATIVA = NULL");
            } catch (...) {
                // A failed job is already being reported; the setting goes with the demo database.
            }
        }
    } cooperativa{demo.host.connection};
    std::string relatorio;
    double manual = 0;

    UiDriver usuario;
    usuario.Check("CheckBox3")
        .Click("B_Pesquisa")
        .Look(kGrade);
    NoHost(usuario, "grava a lista",
           [&] { WriteFileAtomically(pasta + "titulos-receber.txt", TextoGrade(usuario.Seen(kGrade))); })
        .Click("b_exportar")
        .AnswerFileDialog(pasta + "titulos-receber")
        .AnswerMessage(mbOK, "Arquivo gerado !")
        .Click("B_Print");
    ImprimePrevia(usuario, impressora, pasta + "listagem-titulos-receber.pdf");
    TituloNovo(usuario, "MANUAL-1", "1000", sabado).Click("B_Grava");
    NoHost(usuario, "grava o título manual", [&] {
        manual = ChaveDoNumero("MANUAL-1");
        WriteFileAtomically(pasta + "titulo-manual.txt", TextoTitulo(manual));
    });
    usuario.Click("B_Altera")
        .SelectItem("PageControl1", "Instruções")
        .Click("b_add_instrucao")
        .SetText("DBEdit1", "91")
        .Focus("DBMemo1")
        .SetText("DBMemo1", "Protestar cinco dias após o vencimento")
        .Click("B_Grava")
        .SelectItem("PageControl1", "Comentários")
        .Click("b_add_adiciona")
        .SetText("DBRichEdit1", "Cliente avisado do vencimento por telefone")
        .Click("B_Grava")
        .SelectItem("PageControl1", "Observações")
        .Click("b_add_pagar")
        .SetText("DBGrid3", "15")
        .PressKey(VK_RIGHT)
        .SetText("DBGrid3", "4711")
        .PressKey(VK_RIGHT)
        .SetText("DBGrid3", "1")
        .PressKey(VK_RIGHT)
        .SetText("DBGrid3", "1000")
        .Click("B_Grava");
    NoHost(usuario, "grava as anotações do título",
           [&] { WriteFileAtomically(pasta + "instrucoes-comentarios.txt", TextoAnotacoes(manual)); });
    // A second new title, saved by "Gerar Parcelas" and made into two more instalments.
    TituloNovo(usuario, "PARCELADO-1", "500", sabado + 2)
        .Click("B_GerarParcelas")
        .ExpectForm("F_GerarParcelasContasReceber")
        .SetText("Edit1", "2")
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .Click("B_Sair");
    NoHost(usuario, "grava as parcelas", [&] { WriteFileAtomically(pasta + "titulo-parcelas.txt", TextoParcelas("PARCELADO")); })
        .Click("B_Sair")
        // The manual title sent for approval: its report is stored for the approver.
        .SelectRowWith(kGrade, "NUMERO_TITULO", "MANUAL-1")
        .Click("B_Altera")
        .Click("B_EnviarAprovacao")
        .AnswerMessage(mbYes, "Deseja Enviar para Aprovação o Título à Receber?");
    NoHost(usuario, "guarda o relatório de aprovação", [&] { relatorio = GuardaRelatorioAprovacao(manual, pasta); })
        .Click("B_Sair")
        // The settled title HIST-1 (host/demo/86_historico_recebimento.sql) and its settlement history.
        .Check("CheckBox2")
        .Click("B_Pesquisa")
        .SelectRowWith(kGrade, "NUMERO_TITULO", "HIST-1")
        .Click("B_Altera")
        .SelectItem("PageControl1", "Histórico Recebimento");
    LeHistorico(usuario)
        .Click("B_Sair")
        // The boleto batch over LOTE-1 to LOTE-3: the form shown for the first, the second generated
        // with its choices, the third refused for its species; the refused one's reasons listed.
        .SetText("Word_Search", "LOTE")
        .Click("B_Pesquisa");
    for (const char* numero : kTitulosLote) usuario.ClickCellWith(kGrade, "NUMERO_TITULO", numero, "check");
    usuario.Click("b_Boleto")
        .AnswerMessage(mbYes, "Confirma a geração dos boletos dos Títulos selecionados?")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .SetText("mmJustificativa", "Boletos do lote da demonstração")
        .Click("B_Visualiza")
        .Look(kGrade);
    NoHost(usuario, "guarda os boletos do lote", [&] { GuardaBoletosLote(pasta); })
        .ClickCellWith(kGrade, "NUMERO_TITULO", "LOTE-3", "GERADO")
        .ExpectForm("TF_Titulo_Receber_Inconsistencias")
        .Look("grdInconsistencias")
        .Click("B_Sair")
        .PressKey(VK_ESCAPE);
    RodaListaDeTitulos(demo.host.plugin, usuario);

    WriteFileAtomically(pasta + "historico-recebimento.txt", TextoHistorico(usuario));
    WriteFileAtomically(pasta + "inconsistencias-boletos.txt", TextoLote(usuario));
    demo.index.push_back("titulos-receber.txt: títulos a receber abertos e vencidos, listados pela tela de títulos");
    demo.index.push_back("titulo-manual.txt: título manual gravado pelo detalhe (vencimento de sábado levado à segunda)");
    demo.index.push_back("instrucoes-comentarios.txt: instrução, comentário e linha de observação dados ao título manual");
    demo.index.push_back("titulos-receber.csv: os mesmos títulos exportados pelo botão Exportar");
    demo.index.push_back("listagem-titulos-receber.pdf: a listagem impressa dos títulos, com os totais");
    demo.index.push_back("titulo-parcelas.txt: um título novo e as duas parcelas geradas a partir dele");
    demo.index.push_back("historico-recebimento.txt: recebimentos de um título liquidado e o resumo do que foi recebido");
    demo.index.push_back("boleto-lote-LOTE-1.pdf: boleto do título LOTE-1 gerado pelo lote de boletos da lista (diálogo mostrado)");
    demo.index.push_back("boleto-lote-LOTE-2.pdf: boleto do título LOTE-2, gerado com as escolhas feitas no diálogo do LOTE-1");
    demo.index.push_back("inconsistencias-boletos.txt: o lote de boletos: títulos gerados e os motivos do título recusado");
    demo.index.push_back(relatorio + ": relatório de um título, guardado e lido de TITULO_RECEBER_ANEXO");
    demo.index.push_back("aprovacao-" + std::to_string(static_cast<long long>(manual)) +
                         ".pdf: título manual enviado para aprovação, relatório guardado para o aprovador");
    std::printf("títulos a receber: lista dos abertos e vencidos gravada\n");
}

}  // namespace vorna
