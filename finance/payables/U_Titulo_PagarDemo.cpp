/*
 * Plays scripted users through the payables screens and writes what the screens stored or printed
 * to files in the output folder. The scripts are built first as chains of steps on a UiDriver and
 * played once a form is opened: TitulosPagarDemo's by ShowModal, ParcelasDemo's by the click on
 * B_Novo. The steps capture locals and the folder name by reference, so these have to live until
 * the form closes. The text files with stored values come from queries run afresh on the tables,
 * not from the forms' datasets. TitulosPagarDemo works on title 9301 through listing, detail,
 * occurrences and costs, prints receipts for two settled titles, then lends its browser to
 * ParcelasDemo. TTituloPagarDemo instead opens browser and detail on one title and leaves it in
 * edit.
 */
#include "finance/payables/U_Titulo_PagarDemo.h"

#include <utility>

#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/base/Variant.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

// The global F_Titulo_Pagar is pointed at the new browser before the list is opened, so code that
// goes through the global finds this one. The detail is not made here: it is taken from
// F_Titulo_Pagar_Detalhe, which names the one the browser made, and it edits the browser's current
// row.
TTituloPagarDemo::TTituloPagarDemo(double titulo) {
    lista = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = lista.get();
    lista->AbreTitulo(titulo);
    // A list that stands at its end right after opening has no row, so an unknown key stops here,
    // before the detail is taken and before Edit is called with no title to change.
    if (lista->Q_TituloPagar->Eof()) throw Exception("Título a pagar " + FloatToStr(titulo) + " não cadastrado");
    detalhe = F_Titulo_Pagar_Detalhe;
    // As the detail holds a title shown for change: its modality buttons work on such a title.
    lista->Q_TituloPagar->Edit();
}

// Defaulted in this file, where the browser's header is included, because a unique_ptr needs the
// complete type of the form to delete it.
TTituloPagarDemo::~TTituloPagarDemo() = default;

namespace {

// One line per row of the grid: company, key, kind, number, supplier, due date, value, state.
std::string TextoGrade(TDBGrid& grade) {
    // Rows are read through the grid's cell texts, so the file shows what the user sees, including
    // what the grid formats itself. Rows count from 1; an empty list gives just the heading and "0
    // títulos".
    std::string texto = "Títulos a Pagar: todas as situações\n";
    const int linhas = grade.DataSource()->DataSet()->RecordCount();
    for (int r = 1; r <= linhas; ++r) {
        // Column 15 has to stay last in this list: its cell is the one followed by a line break
        // instead of " | ", so without it the rows would run together.
        for (int c : {0, 1, 2, 3, 5, 6, 8, 9, 15}) texto += grade.CellText(r, c) + (c == 15 ? "\n" : " | ");
    }
    return texto + std::to_string(linhas) + " títulos\n";
}

// The title's number as stored.
std::string NumeroGravado(double titulo) {
    // The number is read by a separate query because the browser's list works with cached updates:
    // its own field could show a change that has not reached the table.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    q.Open();
    // A title that is not stored gives an empty text instead of reading a field of a row that
    // isn't there.
    return q.IsEmpty() ? "" : q.Fields().Fields(0)->AsString();
}

// The occurrence rows and attachments of title 9301 as stored, the attachments with the size of
// their stored bytes.
std::string TextoOcorrenciasEAnexos() {
    std::string texto = "Título a pagar 9301: ocorrências e anexos gravados pelo detalhe\n";
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The database puts each line together as one text column, so the loop only appends field 0.
    // The inner join means an occurrence whose kind is not in OCORRENCIA_PAGAR would not be
    // listed.
    q.SQL.SetText(
        "SELECT 'Ocorrência ' || H.ID_HISTORICO_OCORRENCIA || ': ' || TO_CHAR(H.DATA, 'DD/MM/YYYY') || ' | ' || H.USUARIO"
        "       || ' | ' || H.ID_OCORRENCIA_PAGAR || ' ' || O.DESCRICAO || ' | ' || H.COMPLEMENTO || ' | ' || H.OBSERVACAO"
        "  FROM VORNA_FIN.HISTORICO_OCORRENCIA H"
        "  JOIN VORNA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = 9301 ORDER BY H.ID_HISTORICO_OCORRENCIA");
    for (q.Open(); !q.Eof(); q.Next()) texto += q.Fields().Fields(0)->AsString() + "\n";
    // The same query object serves both statements, so the first result is closed before its text
    // is replaced.
    q.Close();
    q.SQL.SetText("SELECT ID_TITULO_PAGAR_ANEXOS, DESCRICAO, NOME_ARQUIVO, ARQUIVO FROM VORNA_FIN.TITULO_PAGAR_ANEXOS"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = 9301 ORDER BY ID_TITULO_PAGAR_ANEXOS");
    // The attachment's content is fetched just to count its bytes: the size shows that the file
    // itself reached the row, not only its name and description.
    for (q.Open(); !q.Eof(); q.Next())
        texto += "Anexo " + q.FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsString() + ": " + q.FieldByName("DESCRICAO")->AsString() +
                 " | " + q.FieldByName("NOME_ARQUIVO")->AsString() + " | " +
                 std::to_string(q.FieldByName("ARQUIVO")->Data().s.size()) + " bytes gravados\n";
    return texto;
}

// The detail's page of that name brought forward.
UiDriver::FormAction Pagina(const char* nome) {
    // The returned step keeps the pointer `nome`, not a copy of the text, and runs long after this
    // call, so callers must pass a string that lives on, such as the literals used here. The
    // reference cast throws if the form in front is not the detail.
    return [nome](TCustomForm& f) {
        auto& d = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
        d.PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(d.FindComponent(nome)));
    };
}

// On the detail of title 9301: an occurrence recorded and listagem-bancos.pdf (the listing demo's)
// attached, both through their dialogs; the rows stored go to "titulo-pagar-ocorrencias.txt".
void OcorrenciaEAnexoDemo(UiDriver& usuario, const std::string& pastaSaida) {
    // The script must already stand on the open detail when these steps begin, and the closing
    // B_Grava leaves the detail, so the caller goes on from the browser. The PDF has to exist in
    // pastaSaida by the time the file dialog is answered; nothing here creates it.
    usuario.Do("ocorrências", Pagina("TabSheet5"))
        .Click("b_add_ocorrencia")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Ocorrencia")
        .SetText("DBEdit1", "9300")
        .Focus("DBMemo1")
        .SetText("DBMemo1", "Fornecedor avisado do vencimento por telefone")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("anexos", Pagina("tabAnexos"))
        .Click("B_AdicionaAnexos")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos")
        .Click("B_Anexo")
        .AnswerFileDialog(pastaSaida + "/listagem-bancos.pdf")
        .SetText("edtDescricao", "Listagem dos bancos")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("grava as linhas", [&](TCustomForm&) {
            // Runs while the detail is still open, before its own B_Grava: the rows found here are
            // those the two dialogs stored with their own save.
            WriteFileAtomically(pastaSaida + "/titulo-pagar-ocorrencias.txt", TextoOcorrenciasEAnexos());
        })
        .Click("B_Grava");
}

// The charges stored for the title, one line: the fine and daily interest with their percentages,
// the fixed interest and the boleto fee.
std::string EncargosGravados(double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT JUROS_MULTA, MULTA, JUROS_MORA, MORA_DIARIA, VALOR_JUROS, TAXA_BOLETO"
                  "  FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    q.Open();
    std::string linha = "Encargos gravados:";
    // The line follows the select list: each column adds its own name and value, so another charge
    // needs only to be added to the statement. Values show at least two decimals and at most four,
    // so a percentage such as 0.1 gets two and 0.0333 keeps all four.
    for (int i = 0; i < q.FieldCount(); ++i) {
        const TField* f = q.Fields().Fields(i);
        linha += std::string(i ? "," : "") + " " + f->FieldName() + " " + FormatFloat("#,##0.00##", f->AsFloat());
    }
    return linha + "\n";
}

// What a new title needs before it is saved, where the browser left it empty: key, company and
// place, origin, kind, currency, emission, creator, modality and discount type.
void PadroesTituloNovo(TDataSet& t) {
    // The values are worked out while the table is built, before the test for empty fields, so the
    // next key is asked for even when the browser has already given the title one. The emission
    // date is cut to the whole day by the integer cast: 45000.75, six in the evening, becomes
    // 45000.
    const struct {
        const char* campo;
        Variant valor;
    } padroes[] = {
        {"SEQUENCIAL_TITULO_PAGAR", Variant(ProximoSequencial("VORNA_FIN.SQ_TITULO_PAGAR"))},
        {"CODIGO_EMPRESA", Variant(1)},
        {"CODIGO_EMPRESA_LOCAL", Variant(1)},
        {"ORIGEM", Variant(std::string("D"))},
        {"SEQUENCIAL_ESPECIE_TITULO", Variant(9300)},
        {"CODIGO_ESPECIE", Variant(std::string("DUP"))},
        {"CODIGO_INDICE", Variant(1)},
        {"DATA_EMISSAO", Variant(static_cast<double>(static_cast<int>(RetornaDataHoraServidor())))},
        {"USUARIO_CRIACAO", Variant(RetornaUsuarioBanco())},
        {"MODALIDADE_PAGAMENTO", Variant(std::string("00"))},
        {"TIPO_DESCONTO", Variant(std::string("P"))},
    };
    // Only empty fields are filled, so whatever the browser's insert rules have set takes
    // precedence over this table.
    for (const auto& p : padroes)
        if (t.FieldByName(p.campo)->IsNull()) t.FieldByName(p.campo)->SetAsVariant(p.valor);
}

// A title's cost rows in key order: value (commitment/cost object), separated by "; ".
std::string CustosGravados(double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT VALOR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM VORNA_FIN.CUSTO_TITULO_PAGAR"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO ORDER BY ID_CUSTO_TITULO_PAGAR");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    // The text itself tells whether a separator is due: it is still empty at the first row. A
    // title split 700/300 gives two entries with one "; " between them, and a title without cost
    // rows gives an empty text.
    std::string texto;
    for (q.Open(); !q.Eof(); q.Next())
        texto += std::string(texto.empty() ? "" : "; ") + FormatFloat("#,##0.00", q.FieldByName("VALOR")->AsFloat()) + " (" +
                 q.FieldByName("CODIGO_EMPENHO")->AsString() + "/" + q.FieldByName("CODIGO_OBJETO_CUSTO")->AsString() + ")";
    return texto;
}

// The source and its instalments as stored: key, number, due dates, value and cost rows.
std::string TextoParcelas(double fonte, double ultima) {
    std::string texto = "Título a pagar " + FloatToStr(fonte) + " e as parcelas geradas a partir dele (Dia Fixo, 3 parcelas)\n";
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The instalments are found as a range of keys, not by a link to their source, so `ultima`
    // must be the key of the last one generated and the keys in between must belong to the same
    // run. With source 100 and last key 103 the file shows four titles.
    q.SQL.SetText("SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') V1,"
                  "       TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') V2, VALOR FROM VORNA_FIN.TITULO_PAGAR"
                  " WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN :FONTE AND :ULTIMA ORDER BY SEQUENCIAL_TITULO_PAGAR");
    q.ParamByName("FONTE").SetAsFloat(fonte);
    q.ParamByName("ULTIMA").SetAsFloat(ultima);
    // CustosGravados opens a query of its own for each title, so this one keeps its place while
    // the costs are read.
    for (q.Open(); !q.Eof(); q.Next())
        texto += "Chave " + q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + " | " +
                 q.FieldByName("NUMERO_TITULO")->AsString() + " | vencimento " + q.FieldByName("V1")->AsString() + " / " +
                 q.FieldByName("V2")->AsString() + " | " + FormatFloat("#,##0.00", q.FieldByName("VALOR")->AsFloat()) +
                 " | custos: " + CustosGravados(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat()) + "\n";
    return texto;
}

// A new title made in the detail by the scripted user ("&Novo" of the browser), split 700/300
// through the cost dialog (which saves it), then three "Dia Fixo" instalments generated from it;
// the rows go to "titulo-pagar-parcelas.txt".
void ParcelasDemo(TF_Titulo_Pagar& lista, const std::string& pastaSaida) {
    // Both are empty while the script is being built; its first step fills them and later steps
    // read them through the reference captures. Their values must therefore not be used outside a
    // step before the click on B_Novo.
    double fonte = 0;
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
    // Adds the steps for one cost row and ends back on the detail, so calls can follow one
    // another. The same code is typed as commitment and as cost object, which is why the file
    // shows pairs such as 9511/9511.
    auto rateio = [](UiDriver& u, const char* valor, const char* empenho) {
        u.Click("b_adiciona")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
            .SetText("DBEdit_Valor", valor)
            .SetText("DBEdit_Empenho", empenho)
            .SetText("DBEdit_ObjetoCusto", empenho)
            .Click("B_Grava")
            .ExpectForm("F_Titulo_Pagar_Detalhe");
    };
    UiDriver usuario;
    usuario.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("os padrões de um título novo", [&](TCustomForm& f) {
            detalhe = &dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            TDataSet& t = *detalhe->MainTable;
            // The defaults come first because the key read on the next line may be one that they
            // have just set.
            PadroesTituloNovo(t);
            fonte = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
            t.FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(9301);
            t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("Fornecedor Alfa Ltda");
            // The last day of a month, so the next ones fall on their own last days.
            int ano = 0, mes = 0, dia = 0;
            DecodeDate(RetornaDataHoraServidor(), ano, mes, dia);
            // January of the next year keeps the due date after today's emission whenever the demo
            // runs: on 15/06/2024 it gives 31/01/2025. Only the year of the server date is used.
            const double vencimento = EncodeDate(ano + 1, 1, 31);
            t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(vencimento);
            t.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(vencimento);
        })
        .SetText("DBEdit1", "NF9310-1")
        .SetText("DBEdit7", "1000")
        .Focus("DBEdit1")
        .Do("a distribuição financeira", [&](TCustomForm&) {
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet2);
            // Changing the page from code does not raise the change event in the VCL, so the
            // handler a click on the tab would run is called here.
            detalhe->PageControl1Change(detalhe->PageControl1);
        });
    // The two parts add up to the 1000 typed as the title's value.
    rateio(usuario, "700", "9511");
    rateio(usuario, "300", "9512");
    // The file is written before the generator is closed, as its form holds the last key. The
    // detail is then left with mrCancel, since the cost dialog has already saved the title, and
    // further questions are answered with No.
    usuario.Click("b_parcela")
        .ExpectForm("F_GerarParcelasContasPagar")
        .SelectItem("RadioGroup1", 1)
        .SetText("Edit1", "3")
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .Do("grava as parcelas", [&](TCustomForm& f) {
            const double ultima = dynamic_cast<TF_GerarParcelasContasPagar&>(f).v_new_sequencial;
            // A last key of 0 is taken to mean that nothing was generated, and no file is written.
            if (ultima == 0) throw Exception("Nenhuma parcela gerada para o título " + FloatToStr(fonte));
            WriteFileAtomically(pastaSaida + "/titulo-pagar-parcelas.txt", TextoParcelas(fonte, ultima));
        })
        .Close(mrOk)
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    // The whole script plays inside this click, which opens the detail; the driver therefore has
    // to be filled before it and can be checked right after it.
    lista.B_Novo->Click();
    // A script can end badly in two ways: a step fails, or the form closes with steps still
    // waiting. The second would go unnoticed without the count of steps left, and the trail then
    // tells how far it got.
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception("Demonstração das parcelas interrompida: " + usuario.Trail());
}

// The cost rows, the modality rows and the wallet value of title 9301 as stored.
std::string TextoRateioEModalidade() {
    std::string texto = "Título a pagar 9301: distribuição financeira e modalidade gravadas pelo detalhe\n";
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The number format holds six digits before the decimal sign, enough for 1,000.00 and 234.56;
    // from one million on, TO_CHAR would return number signs instead of the value.
    q.SQL.SetText("SELECT 'Rateio ' || C.ID_CUSTO_TITULO_PAGAR || ': ' || TO_CHAR(C.VALOR, 'FM999G990D00') || ' | empenho '"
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
    q.Close();
    // The wallet value is a column of the title itself, so it is read from there and not added up
    // from the modality rows above.
    q.SQL.SetText("SELECT VALOR_CARTEIRA FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9301");
    q.Open();
    return texto + "Valor Carteira: " + FormatFloat("#,##0.00", q.Fields().Fields(0)->AsFloat()) + "\n";
}

// On the detail of title 9301: its value distributed over the two commitments of the cost demo
// through the cost dialog, then a PIX transfer to the supplier's CNPJ key added through the
// modality editor; the rows and the wallet value go to "titulo-pagar-rateio-modalidade.txt".
void RateioEModalidadeDemo(UiDriver& usuario, const std::string& pastaSaida) {
    // Like the occurrence steps, these begin on the open detail and end with its B_Grava, back in
    // the browser.
    usuario.Do("distribuição financeira", Pagina("TabSheet2"));
    // The values are typed texts, so the cents use a decimal comma; together the two parts make
    // 1.234,56.
    for (const auto& [valor, codigo] : {std::pair{"1000", "9511"}, std::pair{"234,56", "9512"}})
        usuario.Click("b_adiciona")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
            .SetText("DBEdit_Valor", valor)
            .SetText("DBEdit_Empenho", codigo)
            .SetText("DBEdit_ObjetoCusto", codigo)
            .Click("B_Grava")
            .ExpectForm("F_Titulo_Pagar_Detalhe");
    usuario.Do("modalidade de pagamento", Pagina("TabSheet4"))
        .Click("SpeedButton1")
        .AnswerMessage(mbOK)   // the demo has no bar-code reader
        .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .SelectItem("dbFormaLancamentoItau", "PIX TRANSFERÊNCIA")
        .SelectItem("cxTipoChave", 2)
        .TypeText("memoChave", "22333444000105")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("grava o rateio e a modalidade", [&](TCustomForm&) {
            WriteFileAtomically(pastaSaida + "/titulo-pagar-rateio-modalidade.txt", TextoRateioEModalidade());
        })
        .Click("B_Grava");
}

}  // namespace

void TitulosPagarDemo(const std::string& pastaSaida) {
    auto lista = std::make_unique<TF_Titulo_Pagar>();
    // The local pointer owns the browser, while the global only names it for code that reaches the
    // browser that way. The form must live to the end of this function because ParcelasDemo uses
    // it after the main script.
    F_Titulo_Pagar = lista.get();
    const std::string pdf = pastaSaida + "/titulos-pagar.pdf";
    const std::string historico = pastaSaida + "/historico-pagamento.pdf";
    double liquido = 0;
    const std::string recibos = pastaSaida + "/recibo-pagar.pdf";
    UiDriver usuario;
    // The "Liquidados" box matters to the end of the script: 9303 and 9304 are settled titles, and
    // the receipts step stops with an exception if the list doesn't hold them.
    usuario.Check("CheckBox2", true)
        .Check("CheckBox3", true)
        .Click("B_Pesquisa")
        .Do("grava a lista", [&](TCustomForm& f) {
            WriteFileAtomically(pastaSaida + "/titulos-pagar.txt", TextoGrade(*dynamic_cast<TF_Titulo_Pagar&>(f).DBGrid1));
        })
        .Click("B_Print")
        .ExpectForm("F_Preview")
        .Do("grava a listagem", [&](TCustomForm& f) {
            // The report belongs to the preview, so it is exported before B_Sair closes that form;
            // a failed export raises an exception instead of leaving the file out silently.
            if (!dynamic_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf)) throw Exception("Listagem não gravada: " + pdf);
        })
        .Click("B_Sair")
        .Do("abre o título 9301", [&](TCustomForm& f) {
            // B_Altera opens the row the list stands on, so the list must be moved to 9301 first.
            if (!dynamic_cast<TF_Titulo_Pagar&>(f).Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(9301)))
                throw Exception("Título a pagar 9301 não listado");
        })
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "NF-9301 Revisão")
        .Focus("DBEdit2")
        .SetText("dbMultaPerc", "2")
        .Focus("DBEdit11")
        .SetText("dbMoraPerc", "0,1")
        .Focus("DBEdit11")
        .SetText("dbEdtTaxaBoleto", "3,50")
        .Focus("DBEdit11")
        .Do("o valor líquido e o histórico", [&](TCustomForm& f) {
            auto& detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Each value typed above is followed by a move of the focus, since a data-aware edit
            // hands its text to the field when it is left. The net value is kept here, while the
            // detail is open, and written later beside the stored figures.
            liquido = detalhe.MainTable->FieldByName("VALOR_LIQUIDO")->AsFloat();
            detalhe.PageControl1->SetActivePage(detalhe.TabSheet3);
        })
        .Click("b_imprimir")
        .ExpectForm("F_Preview")
        .Do("grava o histórico de pagamento", [&](TCustomForm& f) {
            if (!dynamic_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(historico))
                throw Exception("Histórico de pagamento não gravado: " + historico);
        })
        .Click("B_Sair")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar")
        .Do("grava o número e os encargos", [&](TCustomForm&) {
            // Runs after the detail's save, so the number and charges are the stored ones, while
            // the net value is the one noted before saving.
            WriteFileAtomically(pastaSaida + "/titulo-pagar-detalhe.txt",
                                "Título a pagar 9301 alterado pelo detalhe: número gravado \"" + NumeroGravado(9301) + "\"\n" +
                                    EncargosGravados(9301) + "Valor líquido calculado pelo detalhe: " +
                                    FormatFloat("#,##0.00", liquido) + "\n");
        })
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    OcorrenciaEAnexoDemo(usuario, pastaSaida);
    usuario.ExpectForm("F_Titulo_Pagar")
        .Do("abre o título 9301 de novo", [&](TCustomForm& f) {
            // The title is located afresh instead of relying on where the list stands after the
            // save.
            if (!dynamic_cast<TF_Titulo_Pagar&>(f).Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(9301)))
                throw Exception("Título a pagar 9301 não listado");
        })
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe");
    RateioEModalidadeDemo(usuario, pastaSaida);
    usuario.ExpectForm("F_Titulo_Pagar")
        .Do("marca os títulos liquidados 9303 e 9304", [&](TCustomForm& f) {
            TF_Titulo_Pagar& l = dynamic_cast<TF_Titulo_Pagar&>(f);
            // Marks left from earlier would bring other titles into the receipts, so the selection
            // starts empty.
            l.DBGrid1->SelectedRows().Clear();
            for (int titulo : {9303, 9304}) {
                if (!l.Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(titulo)))
                    throw Exception("Título a pagar " + std::to_string(titulo) + " não listado");
                // The mark goes to the current row, so it depends on the Locate just before it;
                // marks add up, and after the loop both titles are selected.
                l.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
            }
        })
        .Click("B_Recibo")
        .ExpectForm("F_Preview")
        .Do("grava os recibos", [&](TCustomForm& f) {
            if (!dynamic_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(recibos))
                throw Exception("Recibos não gravados: " + recibos);
        })
        .Click("B_Sair")
        .ExpectForm("F_Titulo_Pagar")
        .Click("B_Sair");
    // Everything above has only lined up steps; they play while the form is shown, and the last
    // one, B_Sair, closes it so that this call returns.
    lista->ShowModal();
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception("Demonstração interrompida: " + usuario.Trail());
    // Comes after the main script has been played and checked, because it brings a second driver
    // and works on the same browser.
    ParcelasDemo(*lista, pastaSaida);
}

}  // namespace vorna
