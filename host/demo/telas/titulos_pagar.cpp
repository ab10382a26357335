// The payables job: the payables browser with every status box ticked (titulos-pagar.txt, read
// off its grid) and its printed listing; title 9301 changed in the detail (a new number and its
// charges typed, the payment history printed), given an occurrence (host/demo/95_ocorrencias_
// pagar.sql) and the listing job's PDF as an attachment, distributed over the cost job's two
// commitments (host/demo/91_custo.sql) and given a PIX modality row; the payment receipts of the
// settled titles 9303 and 9304; then a new title made in the detail, distributed and given three
// instalments (host/demo/96_parcelas_pagar.sql). What is printed comes out of the demo's printer.
#include <cstdio>
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "host/HostDatabase.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "host/demo/telas/pagar.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The grid's columns written: company, key, kind, number, supplier, due date, value, state.
constexpr int kColunasGrade[] = {0, 1, 2, 3, 5, 6, 8, 9, 15};

// The columns' captions as the grid heads them (a column without a caption by its field), then
// one line per row.
std::string TextoGrade(const SeenRecord& grade, const std::string& titulo = "Títulos a Pagar: todas as situações") {
    std::string texto = titulo + "\n";
    for (int c : kColunasGrade) {
        const std::string& caption = c < static_cast<int>(grade.captions.size()) ? grade.captions[c] : std::string();
        const std::string& campo = c < static_cast<int>(grade.fields.size()) ? grade.fields[c] : std::string();
        texto += (caption.empty() ? campo : caption) + (c == 15 ? "\n" : " | ");
    }
    for (const auto& linha : grade.rows)
        for (int c : kColunasGrade) texto += linha[c] + (c == 15 ? "\n" : " | ");
    return texto + std::to_string(grade.rows.size()) + " títulos\n";
}

// The title's number as stored.
std::string NumeroGravado(double titulo) {
    return TextoDoBanco("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO", {{"TITULO", titulo}});
}

// The charges stored for the title, one line: the fine and daily interest with their percentages,
// the fixed interest and the boleto fee.
std::string EncargosGravados(double titulo) {
    TQuery q;
    Prepara(q, "SELECT JUROS_MULTA, MULTA, JUROS_MORA, MORA_DIARIA, VALOR_JUROS, TAXA_BOLETO"
                        "  FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    q.Open();
    std::string linha = "Encargos gravados:";
    for (int i = 0; i < q.FieldCount(); ++i) {
        const TField* f = q.Fields().Fields(i);
        linha += std::string(i ? "," : "") + " " + f->FieldName() + " " + FormatFloat("#,##0.00##", f->AsFloat());
    }
    return linha + "\n";
}

// The occurrence rows and attachments of title 9301 as stored, the attachments with the size of
// their stored bytes.
std::string TextoOcorrenciasEAnexos() {
    std::string texto = "Título a pagar 9301: ocorrências e anexos gravados pelo detalhe\n";
    TQuery q;
    Prepara(q, 
        "SELECT 'Ocorrência ' || H.ID_HISTORICO_OCORRENCIA || ': ' || TO_CHAR(H.DATA, 'DD/MM/YYYY') || ' | ' || H.USUARIO"
        "       || ' | ' || H.ID_OCORRENCIA_PAGAR || ' ' || O.DESCRICAO || ' | ' || H.COMPLEMENTO || ' | ' || H.OBSERVACAO"
        "  FROM VORNA_FIN.HISTORICO_OCORRENCIA H"
        "  JOIN VORNA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = 9301 ORDER BY H.ID_HISTORICO_OCORRENCIA");
    for (q.Open(); !q.Eof(); q.Next()) texto += q.Fields().Fields(0)->AsString() + "\n";
    q.Close();
    q.SQL.SetText("SELECT ID_TITULO_PAGAR_ANEXOS, DESCRICAO, NOME_ARQUIVO, ARQUIVO FROM VORNA_FIN.TITULO_PAGAR_ANEXOS"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = 9301 ORDER BY ID_TITULO_PAGAR_ANEXOS");
    for (q.Open(); !q.Eof(); q.Next())
        texto += "Anexo " + q.FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsString() + ": " + q.FieldByName("DESCRICAO")->AsString() +
                 " | " + q.FieldByName("NOME_ARQUIVO")->AsString() + " | " +
                 std::to_string(q.FieldByName("ARQUIVO")->Data().s.size()) + " bytes gravados\n";
    return texto;
}

// The cost rows, the modality rows and the wallet value of title 9301 as stored.
std::string TextoRateioEModalidade() {
    std::string texto = "Título a pagar 9301: distribuição financeira e modalidade gravadas pelo detalhe\n";
    TQuery q;
    Prepara(q, "SELECT 'Rateio ' || C.ID_CUSTO_TITULO_PAGAR || ': ' || TO_CHAR(C.VALOR, 'FM999G990D00') || ' | empenho '"
                        "       || C.CODIGO_EMPENHO || ' ' || E.DESCRICAO || ' | objeto de custo ' || C.CODIGO_OBJETO_CUSTO || ' '"
                        "       || O.DESCRICAO"
                        "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR C"
                        "  JOIN VORNA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO"
                        "  JOIN VORNA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO"
                        " WHERE C.SEQUENCIAL_TITULO_PAGAR = 9301 ORDER BY C.ID_CUSTO_TITULO_PAGAR");
    for (q.Open(); !q.Eof(); q.Next()) texto += q.Fields().Fields(0)->AsString() + "\n";
    q.Close();
    q.SQL.SetText("SELECT 'Modalidade ' || ID_TITULO_PAGAR_MODALIDADE || ': banco ' || CODIGO_BANCO_MODALIDADE || ' | '"
                  "       || MODALIDADE_PAGAMENTO || ' ' || DESCRICAO_MODALIDADE || ' | ' || TO_CHAR(VALOR, 'FM999G990D00')"
                  "       || ' | chave ' || TIPO_CHAVE || ' ' || CHAVE_PIX || ' | tipo de serviço ' || FINALIDADE_DOC"
                  "  FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = 9301 ORDER BY ID_TITULO_PAGAR_MODALIDADE");
    for (q.Open(); !q.Eof(); q.Next()) texto += q.Fields().Fields(0)->AsString() + "\n";
    const double carteira = NumeroDoBanco("SELECT VALOR_CARTEIRA FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9301");
    return texto + "Valor Carteira: " + FormatFloat("#,##0.00", carteira) + "\n";
}

// A title's cost rows in key order: value (commitment/cost object), separated by "; ".
std::string CustosGravados(double titulo) {
    TQuery q;
    Prepara(q, "SELECT VALOR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM VORNA_FIN.CUSTO_TITULO_PAGAR"
                        " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO ORDER BY ID_CUSTO_TITULO_PAGAR");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    std::string texto;
    for (q.Open(); !q.Eof(); q.Next())
        texto += std::string(texto.empty() ? "" : "; ") + FormatFloat("#,##0.00", q.FieldByName("VALOR")->AsFloat()) + " (" +
                 q.FieldByName("CODIGO_EMPENHO")->AsString() + "/" + q.FieldByName("CODIGO_OBJETO_CUSTO")->AsString() + ")";
    return texto;
}

// The new title (number NF9310-1) and its instalments as stored: key, number, due dates, value and
// cost rows.
std::string TextoParcelas() {
    TQuery chaves;
    Prepara(chaves, "SELECT MIN(SEQUENCIAL_TITULO_PAGAR), MAX(SEQUENCIAL_TITULO_PAGAR) FROM VORNA_FIN.TITULO_PAGAR"
                             " WHERE NUMERO_TITULO LIKE 'NF9310-%'");
    chaves.Open();
    const double fonte = chaves.Fields().Fields(0)->AsFloat(), ultima = chaves.Fields().Fields(1)->AsFloat();
    if (ultima == fonte) throw Exception("Nenhuma parcela gerada para o título " + FloatToStr(fonte));
    std::string texto = "Título a pagar " + FloatToStr(fonte) + " e as parcelas geradas a partir dele (Dia Fixo, 3 parcelas)\n";
    TQuery q;
    Prepara(q, "SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') V1,"
                        "       TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') V2, VALOR FROM VORNA_FIN.TITULO_PAGAR"
                        " WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN :FONTE AND :ULTIMA ORDER BY SEQUENCIAL_TITULO_PAGAR");
    q.ParamByName("FONTE").SetAsFloat(fonte);
    q.ParamByName("ULTIMA").SetAsFloat(ultima);
    for (q.Open(); !q.Eof(); q.Next())
        texto += "Chave " + q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + " | " +
                 q.FieldByName("NUMERO_TITULO")->AsString() + " | vencimento " + q.FieldByName("V1")->AsString() + " / " +
                 q.FieldByName("V2")->AsString() + " | " + FormatFloat("#,##0.00", q.FieldByName("VALOR")->AsFloat()) +
                 " | custos: " + CustosGravados(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat()) + "\n";
    return texto;
}

// A cost row through the cost dialog.
UiDriver& Rateio(UiDriver& u, const char* valor, const char* empenho) {
    return u.Click("b_adiciona")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
        .SetText("DBEdit_Valor", valor)
        .SetText("DBEdit_Empenho", empenho)
        .SetText("DBEdit_ObjetoCusto", empenho)
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
}

// On the detail of title 9301: an occurrence recorded and listagem-bancos.pdf (the listing job's)
// attached, both through their dialogs, and saved.
void OcorrenciaEAnexo(UiDriver& u, const std::string& pasta) {
    PaginaDetalhe(u, "Ocorrências")
        .Click("b_add_ocorrencia")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
        .SetText("DBEdit1", "9300")
        .Focus("DBMemo1")
        .SetText("DBMemo1", "Fornecedor avisado do vencimento por telefone")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    PaginaDetalhe(u, "Anexos")
        .Click("B_AdicionaAnexos")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos")
        .Click("B_Anexo")
        .AnswerFileDialog(pasta + "listagem-bancos.pdf")
        .SetText("edtDescricao", "Listagem dos bancos")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    NoHost(u, "grava as ocorrências e os anexos",
           [pasta] { WriteFileAtomically(pasta + "titulo-pagar-ocorrencias.txt", TextoOcorrenciasEAnexos()); })
        .Click("B_Grava");
}

// On the detail of title 9301: its value distributed over the two commitments of the cost job,
// then a PIX transfer to the supplier's CNPJ key added through the modality editor, and saved.
void RateioEModalidade(UiDriver& u, const std::string& pasta) {
    PaginaDetalhe(u, "Distribuição Financeira");
    Rateio(u, "1000", "9511");
    Rateio(u, "234,56", "9512");
    PaginaDetalhe(u, "Modalidade Pagamento")
        .Click("SpeedButton1")
        .AnswerMessage(mbOK)   // the workstation's bar-code reader does not answer
        .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .SelectItem("dbFormaLancamentoItau", "PIX TRANSFERÊNCIA")
        .SelectItem("cxTipoChave", 2)
        .TypeText("memoChave", "22333444000105")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    NoHost(u, "grava o rateio e a modalidade",
           [pasta] { WriteFileAtomically(pasta + "titulo-pagar-rateio-modalidade.txt", TextoRateioEModalidade()); })
        .Click("B_Grava");
}

// A new title made in the detail ("&Novo" of the browser): the supplier, number, value and a due
// date on the last day of a month (so the next ones fall on their own last days) typed, split
// 700/300 through the cost dialog (which saves it), then three "Dia Fixo" instalments generated
// from it.
void TituloNovoEmParcelas(UiDriver& u) {
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Date(), ano, mes, dia);
    const std::string vencimento = FormatDateTime("dd/mm/yyyy", EncodeDate(ano + 1, 1, 31));
    u.Click("B_Novo")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit15", "DUP")
        .SetText("DBEdit2", "9301")
        .SetText("DBDateEdit2", vencimento)
        .SetText("DBDateEdit3", vencimento)
        .SetText("DBEdit1", "NF9310-1")
        .SetText("DBEdit7", "1000")
        .Focus("DBEdit1");
    PaginaDetalhe(u, "Distribuição Financeira");
    Rateio(u, "700", "9511");
    Rateio(u, "300", "9512");
    u.Click("b_parcela")
        .ExpectForm("F_GerarParcelasContasPagar")
        .SelectItem("RadioGroup1", 1)
        .SetText("Edit1", "3")
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .Close(mrOk)
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Click("B_Sair")
        .ExpectForm("F_Titulo_Pagar");
}

// The other five receipt layouts, each chosen in the configuration as the administrator chooses it
// (VORNA.CONFIG_VORNA.IMPRIME_RECIBO_PAGAR), and the same two titles printed in it. The layouts of
// a payment date ask for it first (the date of the current title's last payment, kept): they come
// last, since the date the dialog keeps also narrows the titles another layout lists.
struct TLeiauteRecibo {
    const char* leiaute;
    const char* arquivo;
    bool perguntaData;
    const char* descricao;
};
constexpr TLeiauteRecibo kLeiautesRecibo[] = {
    {"LAYOUT_B", "recibo-pagar-layout-b.pdf", false,
     "os recibos dos títulos 9303 e 9304 no leiaute LAYOUT_B (duas vias do valor pago por favorecido)"},
    {"LAYOUT_E", "recibo-pagar-layout-e.pdf", false,
     "os recibos dos títulos 9303 e 9304 no leiaute LAYOUT_E (duas vias do valor pago, com os vencimentos)"},
    {"LAYOUT_F", "recibo-pagar-layout-f.pdf", false,
     "os recibos dos títulos 9303 e 9304 no leiaute LAYOUT_F (duas vias do valor pago, com os pagamentos do favorecido)"},
    {"LAYOUT_C", "recibo-pagar-layout-c.pdf", true,
     "com os títulos 9303 e 9304 marcados, o recibo do que se pagou na data do último pagamento de 9304, no leiaute "
     "LAYOUT_C (duas vias, com quatro formas de pagamento)"},
    {"LAYOUT_D", "recibo-pagar-layout-d.pdf", true,
     "com os títulos 9303 e 9304 marcados, o recibo do que se pagou na data do último pagamento de 9304, no leiaute "
     "LAYOUT_D (uma via, com todas as formas de pagamento)"},
};

void RecibosPorLeiaute(UiDriver& usuario, TSpoolImpressora& impressora, TDemoTela& demo) {
    const auto escolhe = [&demo](const std::string& leiaute) {
        demo.connection.Execute("update VORNA.CONFIG_VORNA set IMPRIME_RECIBO_PAGAR = " +
                                (leiaute.empty() ? std::string("NULL") : "'" + leiaute + "'"));
    };
    for (const TLeiauteRecibo& l : kLeiautesRecibo) {
        NoHost(usuario, std::string("o administrador escolhe o leiaute ") + l.leiaute, [escolhe, l] { escolhe(l.leiaute); })
            .SelectRowWith("DBGrid1", "Chave", "9303")
            .SelectRowWith("DBGrid1", "Chave", "9304", ssCtrl)
            .Click("B_Recibo");
        if (l.perguntaData) usuario.ExpectForm("F_Titulo_Pagar_DataPagamento").Click("B_OK");
        ImprimePrevia(usuario, impressora, demo.outFolder + l.arquivo).ExpectForm("F_Titulo_Pagar");
    }
    NoHost(usuario, "o administrador volta ao leiaute de um recibo por título", [escolhe] { escolhe(""); });
}

// The browser's search box: the titles whose number begins with "NF-930" searched, read off the
// grid, and the search emptied again for what follows.
UiDriver& PesquisaPorNumero(UiDriver& u, std::string& texto) {
    u.SelectItem("ComboBox1", "Numero_Titulo")
        .SelectItem("ComboBox2", "Iniciado")
        .SetText("Word_Search", "NF-930")
        .Click("B_Pesquisa")
        .Look("DBGrid1");
    return NoHost(u, "guarda a pesquisa",
                  [&u, &texto] {
                      texto = TextoGrade(u.Seen("DBGrid1"), "Títulos a Pagar: pesquisa por Numero_Titulo iniciado por \"NF-930\"");
                  })
        .SetText("Word_Search", "")
        .Click("B_Pesquisa");
}

// The incoming invoice 4521 behind title 9306, on the detail's "Nota Entrada" page: its
// attachments (the DANFE opened from its name) and its due dates.
UiDriver& NotaEntrada(UiDriver& u) {
    PaginaDetalhe(AbreTituloPagar(u, 9306), "Nota Entrada")
        .Look("cxGrid2")
        .Click("B_AnexosNotaEntrada")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada")
        .Look("cxGrid1")
        .ClickCellWith("cxGrid1", "NOME_ARQUIVO", "danfe-4521.txt", "NOME_ARQUIVO")
        .Click("B_Sair")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Click("SpeedButton6")
        .ExpectForm("F_Titulo_Pagar_Vencimentos_Notas_Entrada")
        .Look("DBGrid1")
        .Click("B_Sair")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    // Nothing was typed: the detail closes without asking.
    return u.Click("B_Sair").ExpectForm("F_Titulo_Pagar");
}

// The browser's delete of three titles, with the payment approval switched on by the
// administrator: the invoice's title and the approved one are refused, the third goes.
struct TExclusao {
    const char* chave;
    const char* recusa;   // nullptr: deleted
};
constexpr TExclusao kExclusoes[] = {
    {"9306", "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por "
             "suas respectivas Telas!"},
    {"9308", "Atenção! Não é permitido excluir um título já aprovado!"},
    {"9309", nullptr},
};

UiDriver& Exclusoes(UiDriver& u, TDbConnection& conexao) {
    NoHost(u, "o administrador liga a aprovação de pagamentos",
           [&conexao] { conexao.Execute("update VORNA.CONFIG_VORNA set APROVACAO_PAGAMENTO = 1"); })
        .SetText("Word_Search", "")
        .Click("B_Pesquisa");
    for (const TExclusao& e : kExclusoes) {
        u.SelectRowWith("DBGrid1", "Chave", e.chave).Click("B_Exclui").AnswerMessage(mbYes, "Deseja excluir registro?");
        if (e.recusa) u.AnswerMessage(mbOK, e.recusa);
    }
    return NoHost(u, "o administrador desliga a aprovação de pagamentos",
                  [&conexao] { conexao.Execute("update VORNA.CONFIG_VORNA set APROVACAO_PAGAMENTO = NULL"); });
}

// What the invoice's windows showed and what the deletes left.
std::string TextoNotaEExclusoes(const UiDriver& u, const std::string& anexo) {
    std::string texto = "Nota de entrada do título 9306 (aba \"Nota Entrada\"):\n";
    const SeenRecord& nota = u.Seen("cxGrid2");
    for (size_t r = 0; r < nota.rows.size(); ++r)
        texto += "  nota " + nota.Cell(r, "NOTA_ENTRADA") + " " + nota.Cell(r, "ESPECIE") + " série " + nota.Cell(r, "SERIE") +
                 ", valor " + nota.Cell(r, "VALOR_TOTAL") + "\n";
    texto += "Anexos da nota:\n";
    const SeenRecord& anexos = u.Seen("cxGrid1");
    for (size_t r = 0; r < anexos.rows.size(); ++r)
        texto += "  " + anexos.Cell(r, "ORIGEM") + " | " + anexos.Cell(r, "DESCRICAO") + " | " + anexos.Cell(r, "NOME_ARQUIVO") +
                 "\n";
    texto += "Arquivo aberto pelo nome: " + anexo + "\nVencimentos da nota:\n";
    const SeenRecord& vencimentos = u.Seen("DBGrid1");
    for (size_t r = 0; r < vencimentos.rows.size(); ++r)
        texto += "  " + vencimentos.Cell(r, "ORIGEM") + " | " + vencimentos.Cell(r, "NUMERO_TITULO") + " | " +
                 vencimentos.Cell(r, "DATA_VENCIMENTO") + " | " + vencimentos.Cell(r, "VALOR") + " | aberto " +
                 vencimentos.Cell(r, "VALOR_ABERTO") + "\n";
    texto += "\nExclusões pela lista, com a aprovação de pagamentos ligada:\n";
    for (const TExclusao& e : kExclusoes)
        texto += "  " + std::string(e.chave) + ": " + (e.recusa ? std::string("recusada: ") + e.recusa : "excluído") +
                 "; no banco: " + (NumeroGravado(StrToFloat(e.chave)).empty() ? "não existe" : "existe") + "\n";
    return texto;
}

}  // namespace

void TitulosPagarJob(TDemoTela& demo) {
    const std::string& pasta = demo.outFolder;
    TSpoolImpressora impressora(pasta + ".impressora-pagar");
    std::string liquido, lista, pesquisa, anexo;
    // The invoice's attachment opened from its name goes to a scratch folder.
    const TPastaDeTrabalho abertos("anexos-nota");
    TCopiaDocumentos copia(abertos.Pasta());
    UiDriver usuario;
    usuario.Check("CheckBox2", true)
        .Check("CheckBox3", true)
        .Click("B_Pesquisa")
        .Look("DBGrid1");
    NoHost(usuario, "guarda a lista", [&] { lista = TextoGrade(usuario.Seen("DBGrid1")); }).Click("B_Print");
    ImprimePrevia(usuario, impressora, pasta + "titulos-pagar.pdf");
    PesquisaPorNumero(usuario, pesquisa)
        .SelectRowWith("DBGrid1", "Chave", "9301")
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("dbMultaPerc", "2")
        .Focus("DBEdit10")
        .SetText("dbMoraPerc", "0,1")
        .Focus("DBEdit10")
        .SetText("dbEdtTaxaBoleto", "3,50")
        .Focus("DBEdit10")
        // The net value the detail computes is shown on no page.
        .Do("o valor líquido calculado",
            [&](TCustomForm& f) {
                liquido = FormatFloat("#,##0.00",
                                      dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f).MainTable->FieldByName("VALOR_LIQUIDO")->AsFloat());
            });
    PaginaDetalhe(usuario, "Histórico Pagamento").Click("b_imprimir");
    ImprimePrevia(usuario, impressora, pasta + "historico-pagamento.pdf")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar")
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    OcorrenciaEAnexo(usuario, pasta);
    usuario.ExpectForm("F_Titulo_Pagar")
        .SelectRowWith("DBGrid1", "Chave", "9301")
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    RateioEModalidade(usuario, pasta);
    usuario.ExpectForm("F_Titulo_Pagar")
        .SelectRowWith("DBGrid1", "Chave", "9303")
        .SelectRowWith("DBGrid1", "Chave", "9304", ssCtrl)
        .Click("B_Recibo");
    ImprimePrevia(usuario, impressora, pasta + "recibo-pagar.pdf").ExpectForm("F_Titulo_Pagar");
    RecibosPorLeiaute(usuario, impressora, demo);
    TituloNovoEmParcelas(usuario);
    NoHost(usuario, "o ERP lança a nota de entrada 4521 e mais títulos",
           [&demo] { RunSqlFolder(demo.connection, HostDemoFolder() + "/titulos_pagar_erp"); })
        .Click("B_Pesquisa");
    NotaEntrada(usuario);
    NoHost(usuario, "lê o anexo aberto", [&] {
        const std::string aberto = abertos.Pasta() + "/danfe-4521.txt";
        anexo = EsperaArquivo(aberto) ? "danfe-4521.txt: " + ReadWholeFile(aberto) : "nenhum";
    });
    Exclusoes(usuario, demo.connection).Click("B_Sair");
    MostraTitulosPagar(usuario);

    WriteFileAtomically(pasta + "titulos-pagar.txt", lista);
    WriteFileAtomically(pasta + "titulos-pagar-pesquisa.txt", pesquisa);
    WriteFileAtomically(pasta + "titulo-pagar-nota-exclusoes.txt", TextoNotaEExclusoes(usuario, anexo));
    WriteFileAtomically(pasta + "titulo-pagar-detalhe.txt",
                        "Título a pagar 9301 alterado pelo detalhe (o número fica travado na alteração): número gravado \"" +
                            NumeroGravado(9301) + "\"\n" + EncargosGravados(9301) +
                            "Valor líquido calculado pelo detalhe: " + liquido + "\n");
    WriteFileAtomically(pasta + "titulo-pagar-parcelas.txt", TextoParcelas());
    demo.index.push_back("titulos-pagar.txt: títulos a pagar de todas as situações, listados pela tela de títulos a pagar");
    demo.index.push_back("titulos-pagar.pdf: a listagem impressa dos títulos a pagar, com os totais");
    demo.index.push_back("titulos-pagar-pesquisa.txt: os títulos a pagar cujo número começa por \"NF-930\", achados pela "
                         "caixa de pesquisa da lista");
    demo.index.push_back("titulo-pagar-detalhe.txt: o número e os encargos do título a pagar 9301 alterados e gravados pelo "
                         "detalhe do título, e o valor líquido calculado");
    demo.index.push_back("historico-pagamento.pdf: o histórico de pagamento do título a pagar 9301, impresso pelo detalhe");
    demo.index.push_back("titulo-pagar-ocorrencias.txt: a ocorrência e o anexo (listagem-bancos.pdf) gravados no título 9301");
    demo.index.push_back("titulo-pagar-rateio-modalidade.txt: o título 9301 distribuído em dois empenhos e pago por PIX Itaú, "
                         "gravados pelo detalhe, e o valor carteira que resta");
    demo.index.push_back("recibo-pagar.pdf: os recibos de pagamento dos títulos a pagar liquidados 9303 e 9304, um por título");
    for (const TLeiauteRecibo& l : kLeiautesRecibo)
        demo.index.push_back(std::string(l.arquivo) + ": " + l.descricao);
    demo.index.push_back("titulo-pagar-parcelas.txt: um título novo gravado pelo detalhe, com seus custos, e as três parcelas"
                         " geradas dele: chaves, números, vencimentos, valores e custos");
    demo.index.push_back("titulo-pagar-nota-exclusoes.txt: a nota de entrada do título 9306 na aba \"Nota Entrada\" do "
                         "detalhe, com o seu anexo aberto pelo nome e os seus vencimentos; e a exclusão de três títulos pela "
                         "lista, duas recusadas (título de nota de entrada, título aprovado) e uma feita");
    std::printf("títulos a pagar: lista de todas as situações, sua listagem impressa, o título 9301 alterado pelo detalhe,"
                " com uma ocorrência, um anexo, dois rateios e uma modalidade PIX, os recibos dos títulos 9303 e 9304,"
                " e um título novo com três parcelas\n");
    std::printf("títulos a pagar: pesquisa por número, a nota de entrada de um título com anexo e vencimentos, três"
                " exclusões pela lista\n");
}

}  // namespace vorna
