// The payment modality job: payable titles opened from the payables browser and given modality
// rows through the detail's "Modalidade Pagamento" page and the modality editor. Title 9501
// (host/demo/90_modalidade.sql) gets an Itaú credit whose payee bank is chosen in the pick list,
// then four more rows chosen by their Forma de Lançamento (host/demo/94_modalidade_regras.sql):
// an Itaú DARF with its payment code, a Santander credit, a Banrisul PIX and a HSBC boleto.
// Titles 9502 and 9503 (host/demo/92_modalidade_codbar.sql) get a boleto and a utility bill
// entered by their bar codes. The rows go to modalidades.txt and modalidades-codbar.txt.
#include <cstdio>
#include <functional>
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "host/HostDatabase.h"
#include "host/demo/telas/Telas.h"
#include "host/demo/telas/leitor_serial.h"
#include "host/demo/telas/pagar.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

constexpr double kTitulo = 9501, kTituloBoleto = 9502, kTituloConta = 9503;

// The demo user's documents: an Itaú boleto of 2.345,68 (wallet 157, nosso número 87654321) and
// a utility bill of 187,43 due 20/03/2026.
constexpr const char* kCodigoBoleto = "34197150000002345681578765432110812543213000";
constexpr const char* kCodigoConta = "82680000001874301232026032000045678912300002";
// Its due date, which the code carries (20260320) and the editor shows: the day it is paid.
constexpr const char* kVencimentoConta = "20/03/2026";

// The columns a bar code fills, as the demo file lists them.
constexpr const char* kColunasCodBar[] = {
    "SEQUENCIAL_TITULO_PAGAR", "CODIGO_BANCO_MODALIDADE", "MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR",
    "ID_TIPO_CODBAR", "CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
    "CAMPO_LIVRE", "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "VALOR", "DATA_VENCIMENTO_BOLETO"};

// The part of the title's 1.000,00 a row pays. The editor's Itaú, Santander and Banrisul pages
// have no value box: a new row takes what the title has left, so the demo's split of one title
// over five banks sets each row's part on the row itself.
UiDriver::FormAction Parte(double valor) {
    return [valor](TCustomForm& f) {
        dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f).MainTable->FieldByName("VALOR")->SetAsFloat(valor);
    };
}

// "Ad&iciona" on the detail's modality page, then the user's steps on the new row, which end
// with "Grava" and the detail again; a part given is the row's value.
UiDriver& NovaLinha(UiDriver& u, const std::function<void(UiDriver&)>& passos, double parte = 0) {
    u.Click("SpeedButton1").ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade");
    if (parte > 0) u.Do("a parte do título", Parte(parte));
    passos(u);
    return u.ExpectForm("F_Titulo_Pagar_Detalhe");
}

// The paying bank typed and left: its tab comes up.
UiDriver& Banco(UiDriver& u, const char* banco) { return u.SetText("DBEdit2", banco).Focus("PageControl1"); }

// The browser shown, the title's detail opened on its modality page, the steps, both closed. The
// editor keeps what its bar-code boxes show from one row to the next: each title gets a browser
// of its own.
void NoTitulo(double titulo, const std::function<void(UiDriver&)>& passos) {
    UiDriver u;
    PaginaDetalhe(AbreTituloPagar(u, titulo), "Modalidade Pagamento");
    passos(u);
    u.Click("B_Sair").ExpectForm("F_Titulo_Pagar").Click("B_Sair");
    MostraTitulosPagar(u);
}

// Title 9501: the Itaú credit (400,00), the payee's bank chosen in the pick list that F3 opens in
// the Itaú credit page; then four rows of 150,00 each by their Forma de Lançamento: an Itaú DARF
// with its payroll payment code found by F3 and its year typed, a credit in a Santander account
// (the supplier's Itaú account is refused there: the payee bank becomes Santander), a Banrisul
// PIX transfer to the supplier's key and a HSBC boleto of its own (HSBC's own-portfolio
// settlement takes the boleto's bank, HSBC, as the payee's).
void LinhasDoTitulo(UiDriver& u) {
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "341")
            .Focus("dbeCodBancoFornItau")
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .SelectRowWith("DBGrid1", "Código", "341")
            .Click("B_OK")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
            .Do("a parte do crédito", Parte(400))
            .Click("B_Grava");
    });
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "341")
            .SelectItem("dbFormaLancamentoItau", "DARF NORMAL")
            .Focus("dbtCodigoPagamentoItau")
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .SelectRowWith("DBGrid1", "Código", "2100")
            .Click("B_OK")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
            .TypeText("dbeExercicioItau", "31122025")
            .Click("B_Grava");
    }, 150);
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "33")
            .SelectItem("dbFormaLancamentoSantander", "Crédito em Conta Corrente")
            .AnswerMessage(mbOK, "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                 "efetuar o pagamento!!")
            .Click("B_Grava");
    }, 150);
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "41").SelectItem("cmbBanrisulModalidade", "Transferências via PIX").Click("B_Grava");
    }, 150);
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "399")
            .SelectItem("DBComboBox2", "Liquidação de Títulos em Carteira de Cobrança no HSBC")
            .SetText("DBEdit13", "399")
            .Focus("edtCodBarHSBC")
            .Click("B_Grava");
    }, 150);
}

// Banco do Brasil settles the boleto of another bank: the boleto's bank brings its default
// bar-code type, the code is read into the box and parsed with Enter.
void LinhaBoleto(UiDriver& u) {
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "1")
            .SelectItem("dbFormaLancamento", "Pagamento de Títulos de outros Bancos")
            .SetText("dbtCodBancoFornBB", "341")
            .Focus("edtCodBarBB")
            .SetText("edtCodBarBB", kCodigoBoleto)
            .PressKey(VK_RETURN)
            .Click("B_Grava");
    });
}

// Bradesco pays the utility bill: its bar code gives the typed line, the amount and the due date;
// it is paid on its due date.
void LinhaConta(UiDriver& u) {
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "237")
            .SelectItem("DBCBFormaLancamentoBradesco", "Pagamento de Contas e Tributos com Código de Barras\t")
            .SetText("edtCodBarraBradescoCtaTriComCodigoBarra", kCodigoConta)
            .Focus("edtLinDig1BradescoCtaTriComCodigoBarra")
            .Look("edtDataVencimentoCtaTriComCodigoBarra")
            .Focus("edtDataPagamentoCtaTriComCodigoBarra")
            .TypeText("edtDataPagamentoCtaTriComCodigoBarra", kVencimentoConta)
            .Click("B_Grava");
    });
}

// Every column of the title's rows, one a line.
std::string TextoModalidades(double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT M.*, BM.NOME BANCO_MODALIDADE, BC.NOME BANCO_CREDITO\r\n"
                  "  FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
                  "  LEFT JOIN VORNA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\r\n"
                  "  LEFT JOIN VORNA_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\r\n"
                  " WHERE M.SEQUENCIAL_TITULO_PAGAR = :TITULO\r\n"
                  " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    q.Open();
    if (q.Eof()) throw Exception("Nenhuma modalidade gravada para o título " + FloatToStr(titulo));
    std::string texto;
    for (; !q.Eof(); q.Next())
        for (int i = 0; i < q.FieldCount(); ++i) texto += q.Fields()[i]->FieldName() + "=" + q.Fields()[i]->AsString() + "\n";
    return texto;
}

// The bar-code columns of the two titles' rows.
std::string TextoCodBar() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT * FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE\r\n"
                  " WHERE SEQUENCIAL_TITULO_PAGAR IN (:BOLETO, :CONTA)\r\n"
                  " ORDER BY SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE");
    q.ParamByName("BOLETO").SetAsFloat(kTituloBoleto);
    q.ParamByName("CONTA").SetAsFloat(kTituloConta);
    q.Open();
    std::string texto;
    int linhas = 0;
    for (; !q.Eof(); q.Next(), ++linhas) {
        if (linhas) texto += "\n";
        for (const char* coluna : kColunasCodBar) texto += std::string(coluna) + "=" + q.FieldByName(coluna)->AsString() + "\n";
    }
    if (linhas != 2) throw Exception("As duas linhas de código de barras não foram gravadas (" + IntToStr(linhas) + ")");
    return texto;
}

}  // namespace

void ModalidadeJob(TDemoTela& demo) {
    NoTitulo(kTitulo, LinhasDoTitulo);
    NoTitulo(kTituloBoleto, LinhaBoleto);
    NoTitulo(kTituloConta, LinhaConta);
    WriteFileAtomically(demo.outFolder + "modalidades.txt", TextoModalidades(kTitulo));
    WriteFileAtomically(demo.outFolder + "modalidades-codbar.txt", TextoCodBar());
    demo.index.push_back("modalidades.txt: modalidades de pagamento do título 9501 gravadas pela tela (crédito em conta Itaú, banco do favorecido escolhido na lista; DARF Itaú com código de pagamento, crédito Santander, PIX Banrisul e boleto HSBC pela Forma de Lançamento)");
    demo.index.push_back("modalidades-codbar.txt: boleto Itaú do título 9502 pago pelo Banco do Brasil (código de barras cortado pelo tipo do banco) e conta de consumo do título 9503 pelo Bradesco CNAB 240 (linha digitável, valor e vencimento)");
    std::printf("modalidades: crédito em conta, DARF, crédito Santander, PIX Banrisul e boleto HSBC do título 9501, boleto do título 9502 e conta de consumo do título 9503 gravados pela tela de modalidade\n");
}

namespace {

constexpr double kTituloLeitor = 9521, kTituloFornecedor = 9522;

// Banco do Brasil settles the Itaú boleto whose code the serial reader sends: the line lands in the
// bank's boleto box and is parsed with Enter, as a typed one.
void LinhaLeitor(UiDriver& u, const TLeitorSerial& leitor) {
    NovaLinha(u, [&leitor](UiDriver& n) {
        Banco(n, "1")
            .SelectItem("dbFormaLancamento", "Pagamento de Títulos de outros Bancos")
            .SetText("dbtCodBancoFornBB", "341")
            .Focus("edtCodBarBB")
            .Do("o leitor serial manda o código do boleto",
                [&leitor](TCustomForm& f) {
                    leitor.Envia(std::string(kCodigoBoleto) + "\r\n");
                    EsperaLinhaLida(f, "edtCodBarBB");
                })
            .PressKey(VK_RETURN)
            .Click("B_Grava");
    });
}

// A credit to the supplier's new Itaú account (branch 1500-7, account 67890-1), which
// "Atualizar Fornecedor" writes into the supplier's register before the row is saved.
void LinhaFornecedor(UiDriver& u) {
    NovaLinha(u, [](UiDriver& n) {
        Banco(n, "341")
            .SetText("dbeCodBancoFornItau", "341")
            .SetText("dbAgFornItau", "1500")
            .SetText("dbDigAgFornItau", "7")
            .SetText("dbCcFornItau", "67890")
            .SetText("dbDigCcFornItau", "1")
            .Focus("dbAgFornItau")
            .Click("B_AtualizaCadForn")
            .AnswerMessage(mbYes, "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                                  "cadastro do fornecedor?")
            .AnswerMessage(mbOK, "Dados atualizados!")
            .Click("B_Grava");
    });
}

std::string ContaDoFornecedor() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE\r\n"
                  "  FROM VORNA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9501");
    q.Open();
    std::string texto;
    for (int i = 0; i < q.FieldCount(); ++i) texto += " " + q.Fields()[i]->FieldName() + "=" + q.Fields()[i]->AsString();
    return texto + "\n";
}

}  // namespace

void ModalidadeLeitorJob(TDemoTela& demo) {
    RunSqlFolder(demo.connection, HostDemoFolder() + "/modalidade_leitor");
    const TLeitorSerial leitor(demo.outFolder, "COM7");
    const std::string antes = ContaDoFornecedor();
    NoTitulo(kTituloLeitor, [&leitor](UiDriver& u) { LinhaLeitor(u, leitor); });
    NoTitulo(kTituloFornecedor, LinhaFornecedor);
    std::string texto = "Boleto Itaú do título 9521 pago pelo Banco do Brasil, o código mandado pelo leitor serial:\n";
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT * FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9521");
        q.Open();
        if (q.IsEmpty()) throw Exception("A linha lida pelo leitor não foi gravada no título 9521");
        for (const char* coluna : kColunasCodBar) texto += std::string(coluna) + "=" + q.FieldByName(coluna)->AsString() + "\n";
    }
    texto += "\nConta do fornecedor 9501 antes:" + antes + "Depois de \"Atualizar Fornecedor\" na linha do título 9522:" +
             ContaDoFornecedor() + "\nModalidade gravada no título 9522:\n" + TextoModalidades(kTituloFornecedor);
    WriteFileAtomically(demo.outFolder + "modalidade-leitor-fornecedor.txt", texto);
    demo.index.push_back("modalidade-leitor-fornecedor.txt: o boleto do título 9521 lido pelo leitor serial de código de "
                         "barras da tela de modalidade, e a conta Itaú nova da linha do título 9522 gravada no cadastro do "
                         "fornecedor por \"Atualizar Fornecedor\"");
    std::printf("modalidades: código de barras lido pelo leitor serial, conta do fornecedor atualizada pela tela\n");
}

}  // namespace vorna
