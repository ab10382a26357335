// The receipts job, on the settlement form's "Títulos Liquidados" tab: in the bank movement of
// the two titles received by the bank (the settlement job's), one title's receipt given a ledger
// account for its additions (the receipt's detail, opened by "Modifica") and the other title
// taken out of the movement ("Cancelar" of the movement's details); then the cash receipt of
// title 1002/3 cancelled whole. recebimentos.txt holds what the database kept after each step.
#include <cstdio>
#include <string>

#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "host/demo/telas/liquidacao.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The settlement job's bank movement and its two titles, and the cash-received title.
constexpr const char* kMovimento = "DIVERSOS";
constexpr const char* kTituloConta = "MANUAL-1";
constexpr const char* kTituloRetirado = "PARCELADO-1";
constexpr const char* kTituloCaixa = "1002/3";
// The ledger account the user gives the first title's additions (host/demo's chart of accounts).
constexpr const char* kContaAcrescimo = "3.1.9.01";

// The rows of the statement, one a line: "  COLUNA=valor ...".
std::string Linhas(const std::string& titulo, const std::string& sql) {
    TQuery q;
    Prepara(q, sql);
    std::string texto = titulo + ":\n";
    for (q.Open(); !q.Eof(); q.Next()) {
        texto += " ";
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += " " + q.Fields().Fields(i)->FieldName() + "=" + q.Fields().Fields(i)->AsString();
        texto += "\n";
    }
    return texto;
}

std::string Titulos() {
    return Linhas("títulos", std::string("SELECT NUMERO_TITULO, VALOR_RECEBIDO, CODIGO_TIPO_BAIXA, DATA_BAIXA\r\n"
                                         "  FROM VORNA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('") +
                                 kTituloConta + "', '" + kTituloRetirado + "', '" + kTituloCaixa + "') ORDER BY NUMERO_TITULO");
}

std::string Movimento() {
    return Linhas("movimento bancário", std::string("SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.DOCUMENTO, M.VALOR\r\n"
                                                    "  FROM VORNA_FIN.MOVIMENTO_BANCARIO M WHERE M.DOCUMENTO = '") +
                                            kMovimento + "' AND M.ORIGEM = 'R'") +
           Linhas("recebimentos do movimento",
                  std::string("SELECT T.NUMERO_TITULO, R.VALOR_BRUTO, R.VALOR_LIQUIDO, R.CONTA_ACRESCIMO1, R.CONTA_ACRESCIMO2,\r\n"
                              "       R.CONTA_DESCONTO1, R.CONTA_DESCONTO2\r\n"
                              "  FROM VORNA_FIN.RECEBIMENTO_TITULO R\r\n"
                              "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\r\n"
                              "  JOIN VORNA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
                              " WHERE M.DOCUMENTO = '") +
                      kMovimento + "' AND M.ORIGEM = 'R' ORDER BY T.NUMERO_TITULO");
}

std::string Cancelamentos() {
    return Linhas("cancelamentos de baixa guardados",
                  "SELECT T.NUMERO_TITULO, C.USUARIO, C.DATA_BAIXA, C.VALOR\r\n"
                  "  FROM VORNA_FIN.CANCELAMENTO_BAIXA_RECEBER C\r\n"
                  "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = C.SEQUENCIAL_TITULO_RECEBER\r\n"
                  " ORDER BY T.NUMERO_TITULO");
}

}  // namespace

void RecebimentosJob(TDemoTela& demo) {
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Date(), ano, mes, dia);
    std::string texto = "Antes\n" + Titulos() + Movimento();
    UiDriver usuario;
    usuario.SelectItem("PageControl1", "Títulos Liquidados")
        .SetText("DateEdit3", FormatDateTime("dd/mm/yyyy", EncodeDate(ano, mes, 1)))
        .SetText("DateEdit4", FormatDateTime("dd/mm/yyyy", EndOfTheMonth(EncodeDate(ano, mes, 1))))
        .Click("SpeedButton1")
        .SelectRowWith("DBGrid1", "DOCUMENTO", kMovimento)
        .SelectRowWith("DBGrid2", "NUMERO_TITULO", kTituloConta)
        .Click("b_modifica")
        .ExpectForm("F_Recebimento_Titulo_Banco_Detalhe")
        .SetText("DBEdit11", kContaAcrescimo)
        .Focus("DBMemo1")
        .Look("Label22")
        .Click("B_Grava")
        .ExpectForm("F_Recebimento_Titulo");
    NoHost(usuario, "guarda a conta do recebimento",
           [&] { texto += "\nDepois da conta de acréscimo dada ao recebimento do " + std::string(kTituloConta) + "\n" + Movimento(); })
        .SelectRowWith("DBGrid2", "NUMERO_TITULO", kTituloRetirado)
        .Click("SpeedButton2");
    NoHost(usuario, "guarda o movimento sem o título", [&] {
        texto += "\nDepois do título " + std::string(kTituloRetirado) + " retirado do movimento\n" + Titulos() + Movimento();
    })
        .SelectRowWith("DBGrid1", "DOCUMENTO", kTituloCaixa)
        .Click("b_cancelar")
        .AnswerMessage(mbYes, "Deseja Realmente Cancelar a Baixa ?")
        .Click("B_Sair");
    Liquida(usuario);
    texto += "\nDepois do recebimento do " + std::string(kTituloCaixa) + " cancelado por inteiro\n" + Titulos() + Cancelamentos();
    texto += "\nConta de acréscimo mostrada no recebimento: " + usuario.Seen("Label22").text + "\n";
    WriteFileAtomically(demo.outFolder + "recebimentos.txt", texto);
    demo.index.push_back("recebimentos.txt: na aba \"Títulos Liquidados\", a conta contábil dada ao recebimento de um título do "
                         "movimento bancário, o outro título retirado do movimento e o recebimento à vista cancelado por "
                         "inteiro: títulos, movimento, recebimentos e cancelamentos guardados, depois de cada passo");
    std::printf("recebimentos: conta de acréscimo dada, um título retirado do movimento bancário, um recebimento cancelado\n");
}

}  // namespace vorna
