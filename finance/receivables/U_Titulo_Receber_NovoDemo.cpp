/*
 * Drives the receivable list through one long scripted session and leaves what it sees as files in
 * an output folder. The script is a chain of steps on a UiDriver; each step clicks, types, answers
 * a dialog, or runs a lambda that writes a file. The helpers before it turn one grid, query or
 * form into text, or copy a stored PDF out of the database. Steps share state by reference: the
 * key of the manual title is caught while that title is being filled in, and later steps read the
 * database by it. Order matters throughout, since each step acts on the form and the current
 * record the previous ones left.
 */
#include "finance/receivables/U_Titulo_Receber_NovoDemo.h"

#include <filesystem>
#include <string>
#include <vector>

#include "boleto/issuing/U_EdocImpressaoBoletoDemo.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "platform/shell/Shell.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// One line per title of the grid: number, payee, due date, value, and whether it is settled.
std::string TextoGrade(TcxGridDBTableView& v) {
    // The cells are taken as the grid displays them, not as raw field values, so dates and amounts
    // appear in the file with the grid's own formatting.
    std::string texto = "Títulos a Receber: Abertos e Vencidos\n";
    auto celula = [&](int r, const char* campo) { return v.DisplayText(r, *v.GetColumnByFieldName(campo)); };
    // Company, number, description, due date and value, two spaces apart. With no rows the loop
    // adds nothing and the text is just the heading and "0 títulos".
    for (int r = 0; r < v.RowCount(); ++r)
        texto += celula(r, "CODIGO_EMPRESA") + "  " + celula(r, "NUMERO_TITULO") + "  " + celula(r, "DESCRICAO_TITULO") + "  " +
                 celula(r, "DATA_VENCIMENTO") + "  " + celula(r, "VALOR") + "\n";
    return texto + std::to_string(v.RowCount()) + " títulos\n";
}

// The title's stored row as the database holds it after the detail's save.
std::string TextoTitulo(double chave) {
    // A query of its own reads the table, so the text shows what reached the database and not what
    // the detail's dataset still holds in memory.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_EMPENHO, VALOR,\r\n"
                  "       DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, MANUAL, SITUACAO_APROVACAO\r\n"
                  "  FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :chave");
    q.ParamByName("chave").SetAsFloat(chave);
    q.Open();
    std::string texto = "Título manual gravado pelo detalhe\n";
    // Field names come from the query itself, so a column added to the SELECT appears in the text
    // with no change here.
    for (int i = 0; i < q.Fields().Count(); ++i)
        texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    return texto;
}

// The first listed title's report stored by GeraRelatorio, read back from TITULO_RECEBER_ANEXO
// into the folder under its stored name.
void GuardaRelatorioTitulo(TF_Titulo_Receber_Novo& lista, const std::string& pastaSaida) {
    const double chave = lista.Q_Titulo_Receber->FieldByName("CHAVE")->AsFloat();
    // The cast to an integer drops the time of day, since a TDateTime counts days with the time as
    // its fraction: 45000.75 becomes 45000. The first argument, 1, asks for the report to be
    // stored instead of previewed.
    lista.GeraRelatorio(1, static_cast<double>(static_cast<long long>(RetornaDataHoraServidor())), chave);
    TQuery anexo;
    anexo.SetDatabaseName("Data_Base");
    anexo.SQL.SetText("SELECT NOME_RELATORIO, RELATORIO_APROVACAO FROM VORNA_FIN.TITULO_RECEBER_ANEXO\r\n"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    anexo.ParamByName("CHAVE").SetAsFloat(chave);
    anexo.Open();
    // GeraRelatorio returns without a message in store mode when its query finds no title, so an
    // empty result here is what turns that silence into an error.
    if (anexo.IsEmpty()) throw Exception("O relatório do título não foi guardado");
    // The stored name is built by the report's query from the key and the server's time. Key 12
    // gives a name that starts with TR12_ and ends in .PDF, so each run can leave a differently
    // named file.
    WriteFileAtomically(pastaSaida + "/" + anexo.FieldByName("NOME_RELATORIO")->AsString(),
                        anexo.FieldByName("RELATORIO_APROVACAO")->AsString());
}

// The title's instructions, comments and observation lines as the database holds them.
std::string TextoAnotacoes(double chave) {
    std::string texto = "Instruções, comentários e observações do título " + FloatToStr(chave) + "\n";
    // Heading and query for each kind of note. The loop below binds the same :chave in each entry,
    // so a new entry has to use that parameter name; the column names or aliases become the labels
    // in the text.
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
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(p.sql);
        q.ParamByName("chave").SetAsFloat(chave);
        q.Open();
        // One line per row, the heading repeated on each. An instruction with code 91 gives
        // "Instrução: SEQUENCIAL_INSTRUCAO_RECEBER ...; CODIGO_INSTRUCAO_COBRANCA 91; ...". A kind
        // with no rows leaves no trace in the text.
        for (; !q.Eof(); q.Next()) {
            texto += p.titulo;
            // The first field follows the heading after a colon, the later ones follow a
            // semicolon.
            for (int i = 0; i < q.Fields().Count(); ++i)
                texto += std::string(i ? "; " : ": ") + q.Fields().Fields(i)->FieldName() + " " + q.Fields().Fields(i)->AsString();
            texto += "\n";
        }
    }
    return texto;
}

// The title made in instalments and its instalments, one line each, as the database holds them.
std::string TextoParcelas(const std::string& prefixo) {
    // Finds the family of titles by the start of their number: "PARCELADO" becomes the pattern
    // "PARCELADO%", which matches PARCELADO-1 and whatever instalment numbers begin the same way.
    // A percent sign or underscore inside the prefix would act as a wildcard too.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, VALOR FROM VORNA_FIN.TITULO_RECEBER\r\n"
                  " WHERE NUMERO_TITULO LIKE :prefixo ORDER BY SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("prefixo").SetAsString(prefixo + "%");
    q.Open();
    std::string texto = "Título e parcelas gerados pelo botão Gerar Parcelas (Projeção Dias, 30)\n";
    // Fields are read by position, so the order of the SELECT list (number, original due date,
    // value) must stay in step with this line.
    for (; !q.Eof(); q.Next())
        texto += q.Fields().Fields(0)->AsString() + "  " + q.Fields().Fields(1)->AsString() + "  " +
                 FormatFloat("##,###,##0.00", q.Fields().Fields(2)->AsFloat()) + "\n";
    return texto;
}

// The approval report stored by the send, read back from TITULO_RECEBER_ANEXO.
void GuardaRelatorioAprovacao(double chave, const std::string& pastaSaida) {
    TQuery anexo;
    anexo.SetDatabaseName("Data_Base");
    anexo.SQL.SetText("SELECT RELATORIO_APROVACAO FROM VORNA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    anexo.ParamByName("CHAVE").SetAsFloat(chave);
    anexo.Open();
    // Stops the script when the send stored nothing, before an empty or missing PDF could pass for
    // a result.
    if (anexo.IsEmpty()) throw Exception("O relatório de aprovação não foi guardado");
    // The key is a double, and std::to_string would print it with six decimals. Cast to an integer
    // first, key 12 gives aprovacao-12.pdf and not aprovacao-12.000000.pdf.
    WriteFileAtomically(pastaSaida + "/aprovacao-" + std::to_string(static_cast<long long>(chave)) + ".pdf",
                        anexo.Fields().Fields(0)->AsString());
}

// The settlement history of the title shown in the detail: its receipts as the grid lists them,
// then the summary's rows shown under the national currency.
std::string TextoHistorico(TF_Titulo_Receber_Novo_Detalhe& d) {
    // The number comes from the detail's MainTable, so the detail has to be open on the wanted
    // title when this runs.
    std::string texto = "Histórico Recebimento do título " + d.MainTable->FieldByName("NUMERO_TITULO")->AsString() + "\n";
    TDBGrid& grade = *d.DBGrid1;
    // Just the visible columns are taken, and their index in this vector is the column index
    // passed to CellText, so both must come from the same call.
    const std::vector<TColumn*> colunas = grade.VisibleColumns();
    TDataSet& baixa = *d.Q_Baixa;
    // Rows are counted from 1 up to RecordCount, while the columns in the inner loop are counted
    // from 0.
    for (int r = 1; r <= baixa.RecordCount(); ++r) {
        std::string linha;
        for (size_t c = 0; c < colunas.size(); ++c) {
            // A cell that is blank after trimming is left out together with its caption, so a
            // receipt's line shows just what it holds, such as "caption value; caption value".
            const std::string celula = Trim(grade.CellText(r, static_cast<int>(c)));
            if (!celula.empty()) linha += (linha.empty() ? "" : "; ") + colunas[c]->TitleCaption() + " " + celula;
        }
        texto += linha + "\n";
    }
    texto += d.pnlMoedaNacional->Caption() + "\n";
    // A summary line whose label is hidden is skipped. Index 0 in CelulasResumo is the column
    // written under the caption of pnlMoedaNacional.
    for (int l = 0; l < TF_Titulo_Receber_Novo_Detalhe::lrLinhas; ++l)
        if (d.RotulosResumo[l]->Visible())
            texto += "  " + d.RotulosResumo[l]->Caption() + ": " + d.CelulasResumo[l][0]->Caption() + "\n";
    return texto;
}

// The boleto batch's titles, LOTE-1 to LOTE-3 (host/demo/lote_boletos), marked as the user marks
// them in the "Gerar" column.
constexpr const char* kTitulosLote[] = {"LOTE-1", "LOTE-2", "LOTE-3"};

// Searches the displayed numbers from the top and returns the first row that matches exactly. A
// number that is absent throws, so callers can use the result as a row index without checking it.
int LinhaDoTitulo(TcxGridDBTableView& v, const std::string& numero) {
    for (int r = 0; r < v.RowCount(); ++r)
        if (v.DisplayText(r, *v.GetColumnByFieldName("NUMERO_TITULO")) == numero) return r;
    throw Exception("O título " + numero + " não está na lista");
}

// The row is looked up again right before each click, so the marking doesn't depend on how the
// list is sorted. A missing title throws before the batch button is pressed.
void MarcaLote(TF_Titulo_Receber_Novo& lista) {
    for (const char* numero : kTitulosLote)
        lista.view_TituloReceber->ClickCell(LinhaDoTitulo(*lista.view_TituloReceber, numero), *lista.view_TituloReceberCheck);
}

// The newest stored boleto of each generated title of the batch, read back into the folder.
void GuardaBoletosLote(const std::string& pastaSaida) {
    // The inner join drops a title that has no stored boleto, so it yields no file and no error.
    // Among several boletos of one title the subquery keeps the one with the highest identifier,
    // so repeated runs don't produce older copies.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT T.NUMERO_TITULO, B.BOLETO_IMPRESSO FROM VORNA_FIN.TITULO_RECEBER T\r\n"
                  "  JOIN VORNA_FIN.TITULO_RECEBER_BOLETO B ON B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
                  " WHERE T.NUMERO_TITULO LIKE 'LOTE-%'\r\n"
                  "   AND B.ID_TITULO_RECEBER_BOLETO = (SELECT MAX(X.ID_TITULO_RECEBER_BOLETO) FROM VORNA_FIN.TITULO_RECEBER_BOLETO X\r\n"
                  "                                      WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
                  " ORDER BY T.NUMERO_TITULO");
    // The title number goes into the file name: LOTE-1 is written as boleto-lote-LOTE-1.pdf.
    for (q.Open(); !q.Eof(); q.Next())
        WriteFileAtomically(pastaSaida + "/boleto-lote-" + q.Fields().Fields(0)->AsString() + ".pdf",
                            q.Fields().Fields(1)->AsString());
}

// What the batch left on each title, as the fresh search shows it; the reasons come from the
// inconsistency list the refused title's "Gerado" cell opens.
std::string TextoLote(TF_Titulo_Receber_Novo& lista) {
    TcxGridDBTableView& v = *lista.view_TituloReceber;
    std::string texto = "Lote de boletos (botão Boleto da lista de títulos)\n";
    for (const char* numero : kTitulosLote) {
        // Looked up by number in the list as it stands after the batch; a title that fell out of
        // the search would throw here.
        const int r = LinhaDoTitulo(v, numero);
        texto += std::string(numero) + ": " + v.DisplayText(r, *v.GetColumnByFieldName("DESCRICAO_ESPECIE_COBRANCA")) +
                 "; Gerado " + v.DisplayText(r, *lista.view_TituloReceberGerado) + "\n";
    }
    return texto;
}

// The title number is read from the current record of the list, not from the form passed in. The
// list must therefore still stand on the title whose cell opened the form.
std::string TextoInconsistencias(TF_Titulo_Receber_Inconsistencias& f) {
    TcxGridDBTableView& v = *f.viewInconsistencias;
    std::string texto = f.Caption() + " do título " + F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName("NUMERO_TITULO")->AsString() + ":\n";
    for (int r = 0; r < v.RowCount(); ++r) texto += "  " + v.DisplayText(r, *f.viewInconsistenciasMENSAGEM) + "\n";
    return texto;
}

}  // namespace

// Builds the whole script first and then opens the list, which plays it. Returns the path of
// titulos-receber.txt, or throws if a step failed or steps were left over.
std::string TitulosReceberDemo(const std::string& pastaSaida) {
    const std::string arquivo = pastaSaida + "/titulos-receber.txt";
    // A manual title due on the coming Saturday: the save stores it on the Monday after.
    const double hoje = static_cast<double>(static_cast<long long>(static_cast<double>(Date())));
    // DayOfWeek counts Sunday as 1 and Saturday as 7. On a Monday this is 7 - 2 = 5 days to
    // Saturday; on a Saturday it is 0, and the next line takes 7 so that the due date always lies
    // in the future.
    const int dias = 7 - DayOfWeek(hoje);
    const TDateTime sabado = hoje + (dias == 0 ? 7 : dias);
    // Set by the step that fills in the manual title and read by later ones. The lambdas capture
    // it by reference, so they see the key although it is still 0 while the script is being put
    // together.
    double chave = 0;
    // What the boleto batch opens goes to a scratch folder; its stored boletos are read back.
    struct TPastaRascunho {
        std::string caminho = TempFolder() + "lote-boletos";
        TPastaRascunho() { std::filesystem::create_directories(caminho); }
        // The error code overload reports a failed removal instead of throwing it, which matters
        // because this destructor may run while an exception from the script is already on its
        // way.
        ~TPastaRascunho() {
            std::error_code ignorado;
            std::filesystem::remove_all(caminho, ignorado);
        }
    } visualizados;
    // Declared after the folder so that it is destroyed before it: the redirection ends first, and
    // then the folder is removed.
    TCopiaDocumentos copia(visualizados.caminho);
    // Filled right after the batch and written some steps later, joined to the reasons of the
    // refused title.
    std::string lote;
    UiDriver usuario;
    usuario.Check("CheckBox3")
        .Click("B_Pesquisa")
        .Do("grava a lista", [&](TCustomForm& f) {
            // Casting to a reference throws when the form in front isn't the list, so a script
            // that has lost its place stops here instead of writing the wrong content.
            WriteFileAtomically(arquivo, TextoGrade(*dynamic_cast<TF_Titulo_Receber_Novo&>(f).view_TituloReceber));
        })
        .Click("b_exportar")
        .AnswerFileDialog(pastaSaida + "/titulos-receber")
        .AnswerMessage(mbOK, "Arquivo gerado !")
        .Click("B_Print")
        .ExpectForm("F_Preview")
        .Do("grava a listagem", [&](TCustomForm& f) {
            const std::string pdf = pastaSaida + "/listagem-titulos-receber.pdf";
            // ExportToPDF reports failure by its return value, which is turned into an exception
            // so that the script doesn't go on without the listing.
            if (!dynamic_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf)) throw Exception("Listagem não gravada: " + pdf);
        })
        .Click("B_Sair")
        .Do("guarda o relatório do primeiro título", [&](TCustomForm& f) {
            GuardaRelatorioTitulo(dynamic_cast<TF_Titulo_Receber_Novo&>(f), pastaSaida);
        })
        .Click("B_Novo")
        .Do("preenche o título manual", [&](TCustomForm&) {
            // The fields are set on the list's dataset, the one the detail edits, and not typed
            // into the editors.
            TQuery& t = *F_Titulo_Receber_Novo->Q_Titulo_Receber;
            t.FieldByName("NUMERO_TITULO")->SetAsString("MANUAL-1");
            t.FieldByName("CODIGO_CLIENTE")->SetAsFloat(1001);
            t.FieldByName("CODIGO_EMPENHO")->SetAsFloat(10);
            t.FieldByName("VALOR")->SetAsFloat(1000);
            // Both due dates start on the Saturday, so the file written after the save shows what
            // saving made of each.
            t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(sabado);
            t.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(sabado);
            // Read before the save, while the new record is still current. The note, approval and
            // database reads further on depend on this value.
            chave = t.FieldByName("CHAVE")->AsFloat();
        })
        .Click("B_Grava")
        .Do("grava o título manual",
            [&](TCustomForm&) { WriteFileAtomically(pastaSaida + "/titulo-manual.txt", TextoTitulo(chave)); })
        .Click("B_Altera")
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
        .Do("uma linha de observação", [&](TCustomForm& f) {
            auto& d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            // The line is added with the detail's own button, then filled through the dataset
            // because its cells belong to a grid. The field names are the aliases TextoAnotacoes
            // uses when it reads the line back.
            d.b_add_pagar->Click();
            TDataSet& o = *d.Q_Observacao;
            o.FieldByName("DIA")->SetAsString("15");
            o.FieldByName("N_NOTA")->SetAsString("4711");
            o.FieldByName("SERIE")->SetAsString("1");
            o.FieldByName("VALOR")->SetAsFloat(1000);
            // Posts the row to the dataset; the B_Grava click that follows is what precedes
            // reading it back from the database.
            o.Post();
        })
        .Click("B_Grava")
        .Do("grava as anotações do título", [&](TCustomForm&) {
            WriteFileAtomically(pastaSaida + "/instrucoes-comentarios.txt", TextoAnotacoes(chave));
        })
        // A second new title, saved by "Gerar Parcelas" and made into two more instalments.
        .Click("B_Novo")
        .Do("preenche o título parcelado", [&](TCustomForm&) {
            // A fresh record in the same dataset. Its key isn't kept, so chave still points to the
            // manual title, to which the script returns later.
            TQuery& t = *F_Titulo_Receber_Novo->Q_Titulo_Receber;
            t.FieldByName("NUMERO_TITULO")->SetAsString("PARCELADO-1");
            t.FieldByName("CODIGO_CLIENTE")->SetAsFloat(1001);
            t.FieldByName("CODIGO_EMPENHO")->SetAsFloat(10);
            t.FieldByName("VALOR")->SetAsFloat(500);
            // Two days after a Saturday is a Monday, so this title starts on a weekday, unlike the
            // manual one.
            t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(sabado + 2);
            t.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(sabado + 2);
        })
        .Click("B_GerarParcelas")
        .ExpectForm("F_GerarParcelasContasReceber")
        .SetText("Edit1", "2")
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .Click("B_Sair")
        .Do("grava as parcelas",
            [&](TCustomForm&) { WriteFileAtomically(pastaSaida + "/titulo-parcelas.txt", TextoParcelas("PARCELADO")); })
        .Click("B_Sair")
        // The manual title sent for approval: its report is stored for the approver.
        .Do("volta ao título manual", [&](TCustomForm&) {
            // The list has moved on to other titles, and B_Altera opens the current record.
            // Without this move the approval would be sent for whichever title happened to be
            // current.
            if (!F_Titulo_Receber_Novo->Q_Titulo_Receber->Locate("CHAVE", Variant(chave)))
                throw Exception("O título manual não está na lista");
        })
        .Click("B_Altera")
        .Click("B_EnviarAprovacao")
        .AnswerMessage(mbYes, "Deseja Enviar para Aprovação o Título à Receber?")
        .Do("guarda o relatório de aprovação", [&](TCustomForm&) { GuardaRelatorioAprovacao(chave, pastaSaida); })
        .Click("B_Sair")
        // The settled title HIST-1 (host/demo/86_historico_recebimento.sql) and its settlement history.
        .Check("CheckBox2")
        .Click("B_Pesquisa")
        .Do("o título liquidado", [&](TCustomForm&) {
            // HIST-1 can be found here because the settled titles were just added to the search
            // with CheckBox2 and B_Pesquisa.
            if (!F_Titulo_Receber_Novo->Q_Titulo_Receber->Locate("NUMERO_TITULO", Variant("HIST-1")))
                throw Exception("O título liquidado não está na lista");
        })
        .Click("B_Altera")
        .SelectItem("PageControl1", "Histórico Recebimento")
        .Do("grava o histórico", [&](TCustomForm& f) {
            WriteFileAtomically(pastaSaida + "/historico-recebimento.txt",
                                TextoHistorico(dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f)));
        })
        .Click("B_Sair")
        // The boleto batch over LOTE-1 to LOTE-3: the form shown for the first, the second generated
        // with its choices, the third refused for its species; the refused one's reasons listed.
        .SetText("Word_Search", "LOTE")
        .Click("B_Pesquisa")
        .Do("marca os títulos do lote", [&](TCustomForm& f) { MarcaLote(dynamic_cast<TF_Titulo_Receber_Novo&>(f)); })
        .Click("b_Boleto")
        .AnswerMessage(mbYes, "Confirma a geração dos boletos dos Títulos selecionados?")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .SetText("mmJustificativa", "Boletos do lote da demonstração")
        .Click("B_Visualiza")
        .Do("grava os boletos do lote", [&](TCustomForm& f) {
            GuardaBoletosLote(pastaSaida);
            // Taken now, before the next step opens the list of reasons on top, and kept in lote
            // until both parts can go into one file.
            lote = TextoLote(dynamic_cast<TF_Titulo_Receber_Novo&>(f));
        })
        .Do("abre os motivos do título recusado", [&](TCustomForm& f) {
            auto& lista = dynamic_cast<TF_Titulo_Receber_Novo&>(f);
            // The click on the "Gerado" cell is what opens the reasons, and it also makes LOTE-3
            // the current record, from which TextoInconsistencias takes the number.
            lista.view_TituloReceber->ClickCell(LinhaDoTitulo(*lista.view_TituloReceber, "LOTE-3"), *lista.view_TituloReceberGerado);
        })
        .ExpectForm("TF_Titulo_Receber_Inconsistencias")
        .Do("grava as inconsistências", [&](TCustomForm& f) {
            WriteFileAtomically(pastaSaida + "/inconsistencias-boletos.txt",
                                lote + TextoInconsistencias(dynamic_cast<TF_Titulo_Receber_Inconsistencias&>(f)));
        })
        .Click("B_Sair")
        .PressKey(VK_ESCAPE);
    // The steps above were just queued; they run while this call shows the list, and it returns
    // once the list has closed. The locals they capture are still alive at that point.
    ExibeTitulosReceber(true);
    // A failed step is reported before the count of remaining steps, because a failure also leaves
    // steps unplayed and its own message says more.
    if (usuario.Failed()) throw Exception(usuario.Failure());
    // Steps left over without a failure mean the list closed too early, so the trail of played
    // steps goes into the message to show where.
    if (usuario.StepsLeft() != 0) throw Exception("A lista de títulos fechou antes do fim do roteiro:\n" + usuario.Trail());
    return arquivo;
}

}  // namespace vorna
