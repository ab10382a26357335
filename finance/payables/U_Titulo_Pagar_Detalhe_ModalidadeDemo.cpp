#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeDemo.h"

#include <functional>

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_PagarDemo.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/base/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {
void NovaLinha(double titulo, const std::function<void(UiDriver&)>& passos, double parte = 0);
void LinhasPorBanco(double titulo);

// The part of the title's 1.000,00 a row pays: the title has room for a row only while its rows
// leave some of it unpromised.
UiDriver::FormAction Parte(double valor) {
    return [valor](TCustomForm& f) {
        dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f).MainTable->FieldByName("VALOR")->SetAsFloat(valor);
    };
}
}  // namespace

std::string ModalidadeDemo(const std::string& pastaSaida, double titulo) {
    {
        TTituloPagarDemo telas(titulo);
        telas.detalhe->AbreModalidades();
        UiDriver usuario;
        // The paying bank typed and left (its tab comes up), the payee's bank chosen in the pick list
        // that F3 opens in the Itaú credit page: the supplier's own bank.
        usuario.ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
            .SetText("DBEdit2", "341")
            .Focus("PageControl1")
            .Focus("dbeCodBancoFornItau")
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .Do("the supplier's bank", [](TCustomForm& f) {
                if (!static_cast<TF_PesquisaGlobal&>(f).Query->Locate("Código", Variant(341)))
                    throw Exception("Banco 341 ausente da lista de bancos");
            })
            .Click("B_OK")
            .Do("a parte do crédito", Parte(400))
            .Click("B_Grava");
        usuario.AnswerRemaining(mbOK);
        telas.detalhe->SpeedButton1->Click();
        if (usuario.Failed()) throw Exception(usuario.Failure());
    }
    LinhasPorBanco(titulo);

    TQuery q(nullptr);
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
        for (int i = 0; i < q.FieldCount(); ++i)
            texto += q.Fields()[i]->FieldName() + "=" + q.Fields()[i]->AsString() + "\n";
    const std::string arquivo = pastaSaida + "/modalidades.txt";
    WriteFileAtomically(arquivo, texto);
    return arquivo;
}

// ------------------------------------------------------------------------------ bar codes

namespace {

// The demo user's documents: an Itaú boleto of 2.345,68 (wallet 157, nosso número 87654321) and
// a utility bill of 187,43 due 20/03/2026.
constexpr const char* kCodigoBoleto = "34197150000002345681578765432110812543213000";
constexpr const char* kCodigoConta = "82680000001874301232026032000045678912300002";

// The columns a bar code fills, as the demo file lists them.
constexpr const char* kColunasCodBar[] = {
    "SEQUENCIAL_TITULO_PAGAR", "CODIGO_BANCO_MODALIDADE", "MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR",
    "ID_TIPO_CODBAR", "CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
    "CAMPO_LIVRE", "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "VALOR", "DATA_VENCIMENTO_BOLETO"};

// "Ad&iciona" on the title with the user's steps on the new row, which end with "Grava"; a part
// given is the row's value instead of what the title has left.
void NovaLinha(double titulo, const std::function<void(UiDriver&)>& passos, double parte) {
    TTituloPagarDemo telas(titulo);
    telas.detalhe->AbreModalidades();
    UiDriver usuario;
    usuario.ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade");
    if (parte > 0) usuario.Do("a parte do título", Parte(parte));
    passos(usuario);
    usuario.AnswerRemaining(mbOK);
    telas.detalhe->SpeedButton1->Click();
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() > 0)
        throw Exception("A linha do título " + FloatToStr(titulo) + " não foi gravada:\n" + usuario.Trail());
}

// The paying bank typed and left: its tab comes up.
UiDriver& Banco(UiDriver& u, const char* banco) { return u.SetText("DBEdit2", banco).Focus("PageControl1"); }

// Four more rows of the title of 150,00 each (the credit pays 400,00), one a bank, each by its
// Forma de Lançamento: an Itaú DARF with its payroll payment code found by F3 and its year typed,
// a credit in a Santander account (the supplier's Itaú account is refused there: the payee bank
// becomes Santander), a Banrisul PIX transfer to the supplier's key and a HSBC boleto of its own
// (HSBC's own-portfolio settlement takes the boleto's bank, HSBC, as the payee's).
void LinhasPorBanco(double titulo) {
    NovaLinha(titulo, [](UiDriver& u) {
        Banco(u, "341")
            .SelectItem("dbFormaLancamentoItau", "DARF NORMAL")
            .Focus("dbtCodigoPagamentoItau")
            .PressKey(VK_F3)
            .ExpectForm("F_PesquisaGlobal")
            .Do("the payment code",
                [](TCustomForm& f) {
                    if (!static_cast<TF_PesquisaGlobal&>(f).Query->Locate("Código", Variant(2100)))
                        throw Exception("Código de pagamento 2100 ausente da lista");
                })
            .Click("B_OK")
            .TypeText("dbeExercicioItau", "31122025")
            .Click("B_Grava");
    }, 150);
    NovaLinha(titulo, [](UiDriver& u) {
        Banco(u, "33")
            .SelectItem("dbFormaLancamentoSantander", "Crédito em Conta Corrente")
            .AnswerMessage(mbOK, "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                 "efetuar o pagamento!!")
            .Click("B_Grava");
    }, 150);
    NovaLinha(titulo, [](UiDriver& u) {
        Banco(u, "41").SelectItem("cmbBanrisulModalidade", "Transferências via PIX").Click("B_Grava");
    }, 150);
    NovaLinha(titulo, [](UiDriver& u) {
        Banco(u, "399")
            .SelectItem("DBComboBox2", "Liquidação de Títulos em Carteira de Cobrança no HSBC")
            .Do("o boleto é do próprio HSBC", [](TCustomForm& f) {
                dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f).MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(399);
            })
            .Click("B_Grava");
    }, 150);
}

}  // namespace

std::string ModalidadeCodBarDemo(const std::string& pastaSaida, double tituloBoleto, double tituloConta) {
    // Banco do Brasil settles the boleto of another bank: the boleto's bank brings its default
    // bar-code type, the code is read into the box and parsed with Enter.
    NovaLinha(tituloBoleto, [](UiDriver& u) {
        Banco(u, "1")
            .SelectItem("dbFormaLancamento", "Pagamento de Títulos de outros Bancos")
            .SetText("dbtCodBancoFornBB", "341")
            .Focus("edtCodBarBB")
            .SetText("edtCodBarBB", kCodigoBoleto)
            .PressKey(VK_RETURN)
            .Click("B_Grava");
    });
    // Bradesco pays the utility bill: its bar code gives the typed line, the amount and the due date.
    NovaLinha(tituloConta, [](UiDriver& u) {
        Banco(u, "237")
            .SelectItem("DBCBFormaLancamentoBradesco", "Pagamento de Contas e Tributos com Código de Barras\t")
            .SetText("edtCodBarraBradescoCtaTriComCodigoBarra", kCodigoConta)
            .Focus("edtLinDig1BradescoCtaTriComCodigoBarra")
            .Do("paga no vencimento da conta", [](TCustomForm& f) {
                TDataSet& linha = *dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f).MainTable;
                linha.FieldByName("DATA_PAGAMENTO_BOLETO")->SetAsVariant(linha.FieldByName("DATA_VENCIMENTO_BOLETO")->AsVariant());
            })
            .Click("B_Grava");
    });

    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT * FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE\r\n"
                  " WHERE SEQUENCIAL_TITULO_PAGAR IN (:BOLETO, :CONTA)\r\n"
                  " ORDER BY SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE");
    q.ParamByName("BOLETO").SetAsFloat(tituloBoleto);
    q.ParamByName("CONTA").SetAsFloat(tituloConta);
    q.Open();
    std::string texto;
    int linhas = 0;
    for (; !q.Eof(); q.Next(), ++linhas) {
        if (linhas) texto += "\n";
        for (const char* coluna : kColunasCodBar) texto += std::string(coluna) + "=" + q.FieldByName(coluna)->AsString() + "\n";
    }
    if (linhas != 2) throw Exception("As duas linhas de código de barras não foram gravadas (" + IntToStr(linhas) + ")");
    const std::string arquivo = pastaSaida + "/modalidades-codbar.txt";
    WriteFileAtomically(arquivo, texto);
    return arquivo;
}

}  // namespace vorna
