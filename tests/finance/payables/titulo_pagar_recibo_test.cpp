// The payment receipts of the payables browser on its titles (tests/support/titulo_pagar_fixture.h):
// company 1 "Construções Vorna Ltda" of São Paulo; both payments are of kind 2 (it pays titles,
// by bank); supplier 10 a company with an address and a bank account. T6 "100-6" (settled
// 09/03, 250,00) pays client 20 back, a person. The browser lists the open and settled titles;
// T3 and T4 are marked and T4 is current unless a test says otherwise. Receipts are read back
// from the PDF the preview saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "frame/forms/U_Preview.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "support/processo.h"
#include "support/titulo_pagar_fixture.h"
#include "tests/finance/receivables/receber_fixture.h"

namespace vorna::test {
namespace {

// Run in order after the shared titles, some of whose rows they change. The last statement gives
// every payment present the kind 2, so it has to follow both the insert of that kind and the
// payment of title 6; a payment added after it must bring its own kind.
constexpr const char* kRecibos[] = {
    "update vorna_fis.empresa set cidade = 'São Paulo', uf = 'SP', endereco = 'Av. Paulista', numero = '1000',"
    " cep = '01310-100', fone = '(11) 3333-4444', cgc = '11222333000181', tipo_pessoa = 'J',"
    " inscricao_estadual = '110.042.490.114' where codigo_empresa = 1",
    "update vorna_mat.fornecedor set tipo_pessoa = 'J', cgc = '22333444000105', endereco = 'Rua das Flores',"
    " numero = '45', cidade = 'Campinas', uf = 'SP', fone = '(19) 3222-1111', codigo_banco = 341, codigo_agencia = 1234,"
    " digito_agencia = '5', conta_corrente_fornecedor = 98765, digito_conta_corrente = '0' where codigo_fornecedor = 10",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, cidade, uf, fone)"
    " values (20, 'Maria da Silva', 'F', '12345678909', 'Rua do Cliente', '7', 'Santos', 'SP', '(13) 3000-0000')",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_fornecedor, codigo_cliente, sequencial_especie_titulo, codigo_indice, valor, valor_pago, data_emissao,"
    " data_vencimento, data_baixa, usuario_criacao, pedido_cheque) values (6, '100-6', 1, 1, 10, 20, 1, 1, 250, 250,"
    " to_date('01/02/2025', 'dd/mm/yyyy'), to_date('09/03/2025', 'dd/mm/yyyy'), to_date('09/03/2025', 'dd/mm/yyyy'),"
    " 'DEMO', 0)",
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) values (2, 'Transferência', 1, 'B')",
    "insert into vorna_fin.banco (codigo_banco, nome) values (341, 'Banco Itaú')",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (1, 341, '0001')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta)"
    " values (1, 1, 1, '12345')",
    "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente,"
    " data, codigo_especie_movimento, documento, valor) values"
    " (1, 1, 1, to_date('05/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-1', 800),"
    " (2, 1, 1, to_date('08/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-2', 500),"
    " (3, 1, 1, to_date('09/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-3', 250)",
    "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
    " valor_liquido, data) values (6, 3, 250, 250, to_date('09/03/2025', 'dd/mm/yyyy'))",
    "update vorna_fin.pagamento_titulo set codigo_tipo_baixa = 2",
};

class ReciboPagarTest : public TitulosPagarDatabase {
protected:
    // The receipt setting is written before the browser is created. Both check boxes are ticked
    // before the search, which then lists open and settled titles, and the marks come last because
    // they need the listed rows.
    void SetUp() override {
        PreparaTitulos(Modelo());
        if (HasFatalFailure()) return;
        Exec("update vorna.config_vorna set recibo_titulo_pagar = 1");
        lista = std::make_unique<TF_Titulo_Pagar>(nullptr);
        // The global is a plain pointer to the form that `lista` owns, set by hand as the form is
        // not created by the application here.
        F_Titulo_Pagar = lista.get();
        lista->Show();
        lista->CheckBox1->SetChecked(true);
        lista->CheckBox2->SetChecked(true);
        lista->B_PesquisaClick(lista->B_Pesquisa);
        MarcaTitulos(*lista, {"100-3", "100-4"});
    }
    // The global is cleared before the form is destroyed, so it does not point at a dead object,
    // and the form with its queries goes before Encerra is called.
    void TearDown() override {
        F_Titulo_Pagar = nullptr;
        lista.reset();
        Encerra();
    }
    // Built on first use and kept in a static for the tests that follow, so the statements run
    // once per process. The shared titles come first in the list because kRecibos updates and
    // refers to their rows.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = [] () -> TDbConnection& {
            std::vector<const char*> dados(std::begin(kTitulosPagar), std::end(kTitulosPagar));
            dados.insert(dados.end(), std::begin(kRecibos), std::end(kRecibos));
            return NovoModelo(dados);
        }();
        return modelo;
    }
    void Exec(const std::string& sql) { Conn().Execute(sql); }
    // An empty name is stored as null, which selects the one-receipt-per-title layout. The loops
    // below change this value with the browser open and expect the next click to follow it, so the
    // setting has to be read at each print.
    void Leiaute(const std::string& valor) {
        Exec("update vorna.config_vorna set imprime_recibo_pagar = " + (valor.empty() ? "null" : "'" + valor + "'"));
    }
    // This form also holds the receipts' queries and reports, so tests reach it after a run of a
    // layout that shows no date dialog.
    TF_Titulo_Pagar_DataPagamento& Dialogo() { return *F_Titulo_Pagar_DataPagamento; }
    // The receipt button's run under the script's first steps, the preview saved and closed: the
    // text of the saved receipts, "" when no preview came.
    std::string Imprime(UiDriver& ui) {
        // The file of an earlier run is removed first; otherwise a run without a preview would
        // return the old text as its own.
        const std::string pdf = dir.Path("recibo.pdf");
        std::filesystem::remove(pdf);
        // Added behind the steps that the caller has queued, so a date dialog has to be scripted
        // before Imprime is called. The click below plays them all before it returns, which lets
        // the step refer to the local path.
        ui.ExpectForm("F_Preview")
            .Do("saves the receipts", [&](TCustomForm& f) {
                EXPECT_TRUE(static_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf));
            })
            .Click("B_Sair");
        lista->B_ReciboClick(lista->B_Recibo);
        // Needs the pdftotext program on the machine. With -raw the text comes in the order in
        // which it was written to the page, and the expected phrases are worded for that order.
        return std::filesystem::exists(pdf) ? RunCapture("pdftotext -raw " + pdf + " -") : "";
    }
    // The date dialog's steps: the proposed date checked, another typed when given, then OK.
    static void Data(UiDriver& ui, const std::string& proposta, const std::string& digitada = "") {
        // The proposed date is captured by value, because the check runs during the click, long
        // after Data has returned.
        ui.ExpectForm("F_Titulo_Pagar_DataPagamento").Do("checks the proposed date", [proposta](TCustomForm& f) {
            EXPECT_EQ(static_cast<TF_Titulo_Pagar_DataPagamento&>(f).data_pagamento->Text(), proposta);
        });
        // Without a typed date the dialog is confirmed with its own proposal.
        if (!digitada.empty()) ui.SetText("data_pagamento", digitada);
        ui.Click("B_OK");
    }
    // Line and page breaks become a space and a space following another is dropped, so a phrase
    // can be found across a line end: "Recibo\n  Empresa" reads "Recibo Empresa".
    static std::string Espacos(const std::string& texto) {
        std::string out;
        for (char c : texto)
            if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c == '\n' || c == '\f' ? ' ' : c;
        return out;
    }
    // Looks for plain pieces of text anywhere in the receipts, in no order, and reports each miss
    // without stopping. A failure shows the text as it was passed in, with its line breaks if it
    // still has them.
    void ExpectTextos(const std::string& texto, const std::vector<std::string>& achados,
                      const std::vector<std::string>& ausentes = {}) {
        const std::string plano = Espacos(texto);
        for (const std::string& a : achados) EXPECT_NE(plano.find(a), std::string::npos) << a << "\n" << texto;
        for (const std::string& a : ausentes) EXPECT_EQ(plano.find(a), std::string::npos) << a << "\n" << texto;
    }
    std::unique_ptr<TF_Titulo_Pagar> lista;
    TempDir dir{"recibo-pagar"};
};

// Each layout over T3 and T4 (T3 current for the layouts of one date, whose dialog proposes its
// payment date 05/03/2025).
TEST_F(ReciboPagarTest, EachLayoutPrintsItsReceiptOfTheMarkedTitles) {
    // The full discharge, expected where layouts B, D and F cover settled titles. The test of
    // layout F with an open title further down expects the shorter closing.
    const std::string quitacao =
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber.";
    // `atual` is the title the browser stands on. It matters for layouts C and D, which take their
    // date from it and so print T3 alone, 800,00; the others cover both marks, 800 + 500 =
    // 1.300,00. B, E and F are dated today, 10 de MARÇO, and the per-title layout by the due date,
    // 20 de MARÇO for T4.
    struct Caso {
        const char* leiaute;
        const char* atual;
        std::vector<std::string> achados;
        std::vector<std::string> ausentes;
    } casos[] = {
        {"", "100-4",
         {"R E C I B O", "VALOR ..................... R$ 500,00", "ACRÉSCIMOS.......... R$ 0,00",
          "DESCONTOS........... R$ 0,00", "LÍQUIDO................... R$ 500,00", "Recebemos de CONSTRUÇÕES VORNA LTDA",
          "A Importância de : (quinhentos reais)", "Referente a: 100-4", "(oitocentos reais)", "SÃO PAULO, 20 de MARÇO",
          "BANCO 341 AGENCIA 1234-5 C/ CORRENTE 98765-0", "FORNECEDOR ALFA LTDA", "Rua das Flores 45", "Campinas SP",
          "CNPJ/CPF: 22.333.444/0001-05", "FONE: (19) 3222-1111"},
         {"Valor Recebido"}},
        {"LAYOUT_B", "100-4",
         {"Recibo", "Empresa Construções Vorna Ltda", "Filial Av. Paulista 1000", "São Paulo-01310-100",
          "Inscr. Est. 110.042.490.114", "CNPJ 11222333000181", "Fone/Fax (11) 3333-4444", "Valor Recebido R$ 1.300,00",
          "DECLARO, para os devidos fins de direito, ter recebido da firma", "a importância líquida de R$ 1.300,00",
          "(um mil e trezentos reais)", "referente ao pagamento do(s):", "Título(s): 100-3, 100-4",
          "Emissão(ões): 01/02/2025, 01/02/2025", quitacao, "São Paulo,10 de MARÇO de 2025", "1ª Via", "2ª Via",
          "Nome FORNECEDOR ALFA LTDA", "Cidade Campinas", "CPF/CNPJ: 22.333.444/0001-05"},
         {"Vencimento(s):", "R E C I B O"}},
        {"LAYOUT_E", "100-4", {"Valor Recebido R$ 1.300,00", "Vencimento(s): 20/02/2025, 20/03/2025", "2ª Via"}, {}},
        {"LAYOUT_F", "100-4",
         {"Inscrição Estadual 110.042.490.114", "CNPJ 11.222.333/0001-81",
          "DECLARO, para os devidos fins de direito, ter recebido da empresa", "Data de Emissão: 01/02/2025, 01/02/2025",
          "Observação:", "Através das formas de Pagamento:", "Tipo: Transferência", "Documento: (TED) DOC-1",
          "Data: 05/03/2025 Valor : 800,00", "Data: 08/03/2025 Valor : 500,00", quitacao, "São Paulo - SP,10 de MARÇO de 2025",
          "2ª Via"},
         {"Inscr. Est."}},
        {"LAYOUT_C", "100-3",
         {"Valor Recebido R$ 800,00", "(oitocentos reais)", "referente ao pagamento total do(s):", "Título(s): 100-3",
          "Através das formas de pagamento:", "Transferência Nº DOC-1 do Banco 341 - Banco Itaú", "Observações:",
          "São Paulo,05 de MARÇO de 2025", "2ª Via"},
         {"100-4", "no valor de"}},
        {"LAYOUT_D", "100-3",
         {"Valor Recebido R$ 800,00", "(oitocentos reais)", "referente ao pagamento total do(s):",
          "Através das formas de pagamento:", "Transferência Nº DOC-1 do Banco 341 - Banco Itaú", quitacao, "1ª Via"},
         {"2ª Via"}},
    };
    // All layouts run in one browser, so each case also shows that nothing of the former layout
    // remains in the way.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute);
        Leiaute(c.leiaute);
        // Moves the current row without touching the marks. It is an ASSERT because on another row
        // the date proposed by layouts C and D would be wrong and the later failures would
        // mislead.
        ASSERT_TRUE(lista->Q_TituloPagar->Locate("NUMERO_TITULO", Variant(c.atual)));
        UiDriver ui;
        // Layouts C and D alone open the date dialog; queuing its steps for the others would leave
        // them waiting for a form that does not come.
        if (std::string(c.leiaute) == "LAYOUT_C" || std::string(c.leiaute) == "LAYOUT_D") Data(ui, "05/03/2025");
        ExpectTextos(Imprime(ui), c.achados, c.ausentes);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_TRUE(Dialogo().RelatorioDe(c.leiaute)->AllowPrintToFile);
    }
    // The receipt date of the one-per-title layout: the month padded to nine characters.
    TQuery& porTitulo = *Dialogo().Q_Recibo_layoutA;
    // This query was filled by the first case and is still open after the others.
    ASSERT_TRUE(porTitulo.Locate("NUMERO_TITULO", Variant("100-4")));
    // MARÇO has five characters, so four blanks fill it to nine and one more stands before "de".
    // The padding counts characters and not bytes, as Ç takes two in UTF-8. It is read from the
    // field because Espacos would hide it in the printed text.
    EXPECT_EQ(porTitulo.FieldByName("DATA_VENCIMENTO_DESC")->AsString(), "SÃO PAULO, 20 de MARÇO     de 2025");
}

// A layout of one date leaves its date in the dialog; the receipts of the layouts without a date
// run after it in the same browser still cover every marked title and are dated today.
TEST_F(ReciboPagarTest, ReceiptsWithoutADateAfterALayoutOfOneDateCoverEveryMarkedTitle) {
    // T3 is made current so that the dialog proposes 05/03, a date that T4 does not have: its
    // payment is of 08/03.
    ASSERT_TRUE(lista->Q_TituloPagar->Locate("NUMERO_TITULO", Variant("100-3")));
    Leiaute("LAYOUT_C");
    {
        UiDriver ui;
        Data(ui, "05/03/2025");
        ExpectTextos(Imprime(ui), {"Título(s): 100-3", "São Paulo,05 de MARÇO de 2025"}, {"100-4"});
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    // Each case names both titles or a value per title, so a leftover filter on 05/03 would show
    // as T3 alone: 800,00 in place of 1.300,00, or one date where two are due.
    const struct {
        const char* leiaute;
        std::vector<std::string> achados;
    } casos[] = {
        {"LAYOUT_B", {"Valor Recebido R$ 1.300,00", "Título(s): 100-3, 100-4", "Emissão(ões): 01/02/2025, 01/02/2025",
                      "São Paulo,10 de MARÇO de 2025"}},
        {"LAYOUT_E", {"Título(s): 100-3, 100-4", "Vencimento(s): 20/02/2025, 20/03/2025", "São Paulo,10 de MARÇO de 2025"}},
        {"LAYOUT_F", {"Data de Emissão: 01/02/2025, 01/02/2025", "São Paulo - SP,10 de MARÇO de 2025"}},
    };
    // "05 de MARÇO" is refused in each run, since a date kept from the first receipt would also
    // appear in the closing line.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leiaute);
        Leiaute(c.leiaute);
        UiDriver ui;
        ExpectTextos(Imprime(ui), c.achados, {"05 de MARÇO"});
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
}

TEST_F(ReciboPagarTest, TheLayoutsOfOneDateWantAPaymentAndAValidDate) {
    Leiaute("LAYOUT_C");
    // The current title decides, not the marks: T3 is marked as well and has a payment, yet the
    // run stops on T1.
    ASSERT_TRUE(lista->Q_TituloPagar->Locate("NUMERO_TITULO", Variant("100-1")));
    MarcaTitulos(*lista, {"100-3", "100-1"});
    {
        UiDriver ui;   // T1 has no payment: no dialog
        ui.AnswerMessage(mbOK, "Não existe Pagamento nesta data!");
        // The message is followed by an EAbort, which leaves the click handler; the test catches
        // it where the application would end the action quietly.
        EXPECT_THROW(lista->B_ReciboClick(lista->B_Recibo), EAbort);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    // MarcaTitulos leaves the last title named as the current one, so the order of the names
    // matters: T3 at the end makes the dialog propose 05/03.
    MarcaTitulos(*lista, {"100-4", "100-3"});
    {
        UiDriver ui;   // an emptied date is refused and the dialog stays; Cancel prints nothing
        ui.ExpectForm("F_Titulo_Pagar_DataPagamento")
            .SetText("data_pagamento", "")
            .Click("B_OK")
            .AnswerMessage(mbOK, "Informe uma data válida !")
            .ExpectForm("F_Titulo_Pagar_DataPagamento")
            .Click("B_Cancela");
        // Cancel returns normally, without an EAbort, and no preview is scripted because none
        // should open.
        lista->B_ReciboClick(lista->B_Recibo);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // Exactly one message: the refused date is reported once and Cancel adds nothing.
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].icon, mtError);
    }
    {
        UiDriver ui;   // a date out of range runs without a date: no title, no payment
        // The dialog accepts 01/01/1960 and closes, so the refusal comes later, from the receipt's
        // own look for payments.
        Data(ui, "05/03/2025", "01/01/1960");
        ui.AnswerMessage(mbOK, "Não existe pagamento para o título 100-3!");
        EXPECT_THROW(lista->B_ReciboClick(lista->B_Recibo), EAbort);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_TRUE(Dialogo().Q_Recibo->IsEmpty());
    }
}

// Four more payments of T3 on 05/03 (documents DOC-4 to DOC-7; DOC-1 and DOC-5 with a note):
// layout C lists the first four and the notes, layout D every payment, each with its value as
// the title has several payments that day.
TEST_F(ReciboPagarTest, LayoutCListsFourPaymentsOfTheDateAndLayoutDListsThemAll) {
    // The movement goes in before the payment that points to it. Both use the loop number as key,
    // starting at 4 because movements 1 to 3 exist. Four times 10 on top of T3's 800 gives the
    // 840,00 expected below.
    for (int i = 4; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        Exec("insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa,"
             " sequencial_conta_corrente, data, codigo_especie_movimento, documento, valor) values (" + n + ", 1, 1,"
             " to_date('05/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-" + n + "', 10)");
        Exec("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
             " valor_liquido, data, codigo_tipo_baixa) values (3, " + n + ", 10, 10, to_date('05/03/2025', 'dd/mm/yyyy'), 2)");
    }
    // Movement 1 is DOC-1 and movement 5 is DOC-5, both among the first four payments, so layout C
    // prints both notes.
    Exec("update vorna_fin.pagamento_titulo set observacao = 'Pago na boca do caixa' where sequencial_movimento_bancario in (1, 5)");
    MarcaTitulos(*lista, {"100-4", "100-3"});
    // The value after the bank's name appears because there are several payments that day; with a
    // single one, the layout test above expects no "no valor de".
    const std::string doc1 = "Transferência Nº DOC-1 do Banco 341 - Banco Itaú no valor de R$800,00";
    for (const char* leiaute : {"LAYOUT_C", "LAYOUT_D"}) {
        SCOPED_TRACE(leiaute);
        Leiaute(leiaute);
        UiDriver ui;
        Data(ui, "05/03/2025");
        // The receipt says "pagamento final" here and "pagamento total" when one payment settles
        // the title. DOC-1, DOC-4, DOC-5 and DOC-6 fill the four places of layout C, so DOC-7 must
        // be missing there and present in layout D, while the total of 840,00 counts all five in
        // both.
        std::vector<std::string> achados{doc1, "Nº DOC-6 do Banco 341 - Banco Itaú no valor de R$10,00",
                                         "Valor Recebido R$ 840,00", "referente ao pagamento final do(s):"};
        std::vector<std::string> ausentes;
        (std::string(leiaute) == "LAYOUT_D" ? achados : ausentes).push_back("DOC-7");
        // Layout C's notes: the title's number before its first note only.
        if (std::string(leiaute) == "LAYOUT_C")
            achados.push_back("Título No. 100-3: Pago na boca do caixa Pago na boca do caixa");
        ExpectTextos(Imprime(ui), achados, ausentes);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
}

// T1, open, paid in part: 200,00 by movement DOC-8 and 100,00 without movement on 07/03, 50,00
// by DOC-9 on 06/03 reversed on 07/03 by DOC-10, and a value occurrence of 30,00.
TEST_F(ReciboPagarTest, LayoutFListsEveryPaymentEventAndClosesWithTheDischargeOnlyForSettledTitles) {
    Leiaute("LAYOUT_F");
    // Movement 9 has no payment row of its own: its 50,00 is known through the reversal, which
    // must print it twice, as received on 06/03 and as -50,00 on 07/03. Of the two occurrences the
    // first updates the title and counts; the second does not, and its 999 must stay out.
    for (const char* sql : {
             "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa,"
             " sequencial_conta_corrente, data, codigo_especie_movimento, documento, valor) values"
             " (8, 1, 1, to_date('07/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-8', 200),"
             " (9, 1, 1, to_date('06/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-9', 50),"
             " (10, 1, 1, to_date('07/03/2025', 'dd/mm/yyyy'), 'EST', 'DOC-10', 50)",
             "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
             " valor_liquido, data, codigo_tipo_baixa) values (1, 8, 200, 200, to_date('07/03/2025', 'dd/mm/yyyy'), 2)",
             "insert into vorna_fin.pagamento_fatura (sequencial_pagamento_fatura, sequencial_titulo_pagar, data,"
             " codigo_tipo_baixa, valor_liquido) values (1, 1, to_date('07/03/2025', 'dd/mm/yyyy'), 2, 100)",
             "insert into vorna_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, id_movimento_gerado,"
             " data, valor) values (1, 9, 10, to_date('07/03/2025', 'dd/mm/yyyy'), 50)",
             "insert into vorna_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento,"
             " sequencial_titulo_pagar, codigo_tipo_baixa, valor_liquido) values (1, 1, 1, 2, 50)",
             "insert into vorna_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento,"
             " campo_modificacao, atualiza_titulo) values (1, 'Acréscimo', 1, 'N', 'A', 1), (2, 'Aviso', 1, 'N', 'A', 0)",
             "insert into vorna_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar,"
             " sequencial_titulo_pagar, data, complemento) values (1, 1, 1, to_date('07/03/2025', 'dd/mm/yyyy'), '30'),"
             " (2, 2, 1, to_date('07/03/2025', 'dd/mm/yyyy'), '999')",
         })
        Exec(sql);
    MarcaTitulos(*lista, {"100-1"});
    UiDriver ui;
    // The total is 200 + 100 + 50 - 50 + 30 = 330,00. The payment without movement has no bank
    // document and is shown by the title's own kind and number, (DUP) 100-1. As T1 is open, the
    // closing ends at "recibo." and the word "quitação" must not appear.
    ExpectTextos(Imprime(ui),
                 {"firmo o presente recibo.", "Valor Recebido R$ 330,00", "Documento: (TED) DOC-8", "Documento: (DUP) 100-1",
                  "Documento: (TED) DOC-9", "Data: 06/03/2025 Valor : 50,00", "Documento: (EST) DOC-10",
                  "Valor : -50,00", "Tipo: Acréscimo", "Documento: (OCOR.) Data: 07/03/2025 Valor : 30,00"},
                 {"quitação", "999"});
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

TEST_F(ReciboPagarTest, AClientsTitlePrintsTheClientAndNoBankAccount) {
    // T6 carries supplier 10 as well as client 20, so the test shows that the client comes first
    // and that nothing of the supplier, its name, bank, agency or account, slips in. No layout is
    // set, so the one-per-title receipt prints.
    MarcaTitulos(*lista, {"100-6"});
    UiDriver ui;
    ExpectTextos(Imprime(ui),
                 {"Referente a: 100-6", "Maria da Silva", "Rua do Cliente 7", "Santos SP", "CNPJ/CPF: 123.456.789-09",
                  "FONE: (13) 3000-0000", "(duzentos e cinquenta reais)"},
                 {"FORNECEDOR ALFA", "341", "1234-5", "98765-0"});
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

// A party is its kind and its code: client 10 ("100-7", 300,00 paid on 05/03) and supplier 10
// (T3) get a receipt each. Supplier 10 with a settled title (T3) and an open one paid in part
// on the date (T1, 200,00 by DOC-12) has two rows, and layout D lists its payments once.
TEST_F(ReciboPagarTest, EachPartyIsItsKindAndCodeAndLayoutDListsItsPaymentsOnce) {
    // Title 100-7 names supplier 10 and client 10, so code 10 stands for two different parties in
    // these rows. DOC-12 pays 200,00 of T1 on the same 05/03 as T3's payment, which lets one date
    // cover a settled and an open title.
    for (const char* sql : {
             "insert into vorna_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, cidade, uf)"
             " values (10, 'Cliente Dez', 'F', '98765432100', 'Santos', 'SP')",
             "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_empresa,"
             " codigo_empresa_local, codigo_fornecedor, codigo_cliente, sequencial_especie_titulo, codigo_indice, valor,"
             " valor_pago, data_emissao, data_vencimento, data_baixa, usuario_criacao, pedido_cheque) values (7, '100-7',"
             " 1, 1, 10, 10, 1, 1, 300, 300, to_date('02/02/2025', 'dd/mm/yyyy'), to_date('05/03/2025', 'dd/mm/yyyy'),"
             " to_date('05/03/2025', 'dd/mm/yyyy'), 'DEMO', 0)",
             "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa,"
             " sequencial_conta_corrente, data, codigo_especie_movimento, documento, valor) values"
             " (11, 1, 1, to_date('05/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-11', 300),"
             " (12, 1, 1, to_date('05/03/2025', 'dd/mm/yyyy'), 'TED', 'DOC-12', 200)",
             "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
             " valor_liquido, data, codigo_tipo_baixa) values (7, 11, 300, 300, to_date('05/03/2025', 'dd/mm/yyyy'), 2),"
             " (1, 12, 200, 200, to_date('05/03/2025', 'dd/mm/yyyy'), 2)",
         })
        Exec(sql);
    // The list was read in SetUp, before title 100-7 existed, so it is searched again; the marks
    // are set anew after it.
    lista->B_PesquisaClick(lista->B_Pesquisa);
    {
        // Grouped by code alone, the two titles would share one receipt of 800 + 300 = 1.100,00
        // listing "100-3, 100-7"; both texts are therefore refused.
        SCOPED_TRACE("a client and a supplier of one code");
        Leiaute("LAYOUT_B");
        MarcaTitulos(*lista, {"100-3", "100-7"});
        UiDriver ui;
        const std::string texto = Espacos(Imprime(ui));
        ExpectTextos(texto,
                     {"Valor Recebido R$ 800,00", "Título(s): 100-3 Emissão(ões): 01/02/2025",
                      "Nome FORNECEDOR ALFA LTDA", "Valor Recebido R$ 300,00",
                      "Título(s): 100-7 Emissão(ões): 02/02/2025", "Nome Cliente Dez", "CPF/CNPJ: 987.654.321-00"},
                     {"1.100,00", "100-3, 100-7"});
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    {
        SCOPED_TRACE("layout D, a party with a settled and an open title");
        Leiaute("LAYOUT_D");
        MarcaTitulos(*lista, {"100-3", "100-1"});
        // Marking left T1 current, as it was named last; the browser is moved back to T3, whose
        // 05/03 the dialog then proposes.
        ASSERT_TRUE(lista->Q_TituloPagar->Locate("NUMERO_TITULO", Variant("100-3")));
        UiDriver ui;
        Data(ui, "05/03/2025");
        const std::string texto = Espacos(Imprime(ui));
        // 800 of T3 and 200 of T1 make 1.000,00. The titles are listed by number, not in the order
        // of marking.
        ExpectTextos(texto, {"Valor Recebido R$ 1.000,00", "Título(s): 100-1, 100-3"});
        // ExpectTextos finds a phrase but does not count it, so the repeats are counted here. The
        // words " do Banco" after the number keep DOC-1 from matching inside DOC-12.
        for (const char* uma : {"Através das formas de pagamento:", "Nº DOC-1 do Banco", "Nº DOC-12 do Banco"}) {
            size_t vezes = 0;
            // Steps on by one character after each hit and ends at npos, so two printings of the
            // same line give 2 and fail.
            for (size_t at = texto.find(uma); at != std::string::npos; at = texto.find(uma, at + 1)) ++vezes;
            EXPECT_EQ(vezes, 1u) << uma << "\n" << texto;
        }
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
}

// Layout B asks for no date, so the missing payment is found when the receipts are gathered. No
// preview is scripted: one that opened would have no step to close it.
TEST_F(ReciboPagarTest, AFirstPartyWithoutPaymentIsWarnedOfAndNothingPrints) {
    Leiaute("LAYOUT_B");
    MarcaTitulos(*lista, {"100-1"});
    UiDriver ui;
    ui.AnswerMessage(mbOK, "Não existe pagamento para o título 100-1!");
    EXPECT_THROW(lista->B_ReciboClick(lista->B_Recibo), EAbort);
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

// The handler tells its callers apart by the sender. The preview form is scripted for both, and
// the device is what differs: the receipt button sends the report to the screen, another button to
// the printer.
TEST_F(ReciboPagarTest, TheReceiptButtonPreviewsAndAnotherCallerPrints) {
    for (TObject* quem : {static_cast<TObject*>(lista->B_Recibo), static_cast<TObject*>(lista->b_solicitacao)}) {
        UiDriver ui;
        ui.ExpectForm("F_Preview").Click("B_Sair");
        lista->B_ReciboClick(quem);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // Read after the run from the report itself, which keeps the device that was last set.
        EXPECT_EQ(Dialogo().ppReport4->DeviceType, quem == lista->B_Recibo ? dtScreen : dtPrinter);
    }
    // The preview must clear its global when it closes, after the second run as after the first.
    EXPECT_EQ(F_Preview, nullptr);
}

}  // namespace
}  // namespace vorna::test
