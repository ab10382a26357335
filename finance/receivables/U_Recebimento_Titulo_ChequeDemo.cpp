/*
 * Drives the forms as a user would to settle one open title with two cheques, and writes the
 * resulting database rows to a text file. The first cheque's code line is typed, while the second
 * arrives through the serial port, fed by a callback from the caller. The script is built on a
 * UiDriver and passed to Liquida, after which the saved rows are read back by the title's key. A
 * step that does not reach its expected state throws, and so does a result without any link row.
 */
#include "finance/receivables/U_Recebimento_Titulo_ChequeDemo.h"

#include <poll.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_TituloDemo.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The cheque settlement kind of the demo data, and the first cheque's code line as typed.
constexpr const char* kTipoCheque = "4";
constexpr const char* kLinhaDigitada = "34115005<0180000125>600100987657";

// The dataset the cheque detail form edits, so a step can read or set the current cheque's fields
// directly. It needs the settlement form to exist.
TQuery& Cheques() { return *F_Recebimento_Titulo->Q_Cheque_Pre; }

// Runs a query that must contain :chave and turns each row into a line of NAME=value pairs. A row
// with A 1 and B 2 becomes "A=1 B=2" after two spaces; without rows only the heading remains.
std::string Linhas(const char* titulo, const std::string& sql, double chave) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName("chave").SetAsFloat(chave);
    q.Open();
    std::string texto = std::string(titulo) + ":\n";
    for (; !q.Eof(); q.Next()) {
        texto += " ";
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += " " + q.Fields().Fields(i)->FieldName() + "=" + q.Fields().Fields(i)->AsString();
        texto += "\n";
    }
    return texto;
}

std::string TextoCheques(double chave) {
    const std::string recebimentos =
        "SELECT R.ID_RECEBIMENTO_TITULO_CHEQUE, R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO,\r\n"
        "       R.VALOR_LIQUIDO, R.ACRESCIMO1, R.DESCONTO1, R.DATA, R.USUARIO\r\n"
        "  FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave";
    const std::string links =
        "SELECT L.ID_LINK_RECEBIMENTO_CHEQUE, L.ID_RECEBIMENTO_TITULO_CHEQUE, L.SEQUENCIAL_CHEQUE_PRE\r\n"
        "  FROM VORNA_FIN.LINK_RECEBIMENTO_CHEQUE L\r\n"
        "  JOIN VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE\r\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave ORDER BY L.SEQUENCIAL_CHEQUE_PRE";
    const std::string cheques =
        "SELECT C.SEQUENCIAL_CHEQUE_PRE, C.CODIGO_BANCO, C.CODIGO_AGENCIA, C.SEQUENCIAL_AGENCIA, C.NUMERO_CONTA,\r\n"
        "       C.NUMERO_CHEQUE, C.CODIGO_BARRA, C.VALOR, C.DATA, C.VENCIMENTO_ORIGINAL, C.VENCIMENTO, C.CODIGO_CLIENTE,\r\n"
        "       C.SEQUENCIAL_CONTA_CORRENTE, C.SEQUENCIAL_ESPECIE_TITULO\r\n"
        "  FROM VORNA_FIN.CHEQUE_PRE C\r\n"
        " WHERE C.SEQUENCIAL_CHEQUE_PRE IN (SELECT L.SEQUENCIAL_CHEQUE_PRE FROM VORNA_FIN.LINK_RECEBIMENTO_CHEQUE L\r\n"
        "   JOIN VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE\r\n"
        "  WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave)\r\n"
        " ORDER BY C.SEQUENCIAL_CHEQUE_PRE";
    std::string texto = "Liquidação por dois cheques pré-datados (o segundo lido pela porta serial)\n" +
                        Linhas("cheques", cheques, chave) + Linhas("recebimentos", recebimentos, chave) +
                        Linhas("ligações", links, chave);
    // Column names are printed only with a row, and this one is selected by the links query alone.
    // Finding it therefore proves that at least one link was saved.
    if (texto.find("ID_LINK_RECEBIMENTO_CHEQUE") == std::string::npos)
        throw Exception("Nenhuma ligação de cheque gravada para o título " + FloatToStr(chave));
    return texto;
}

// The cast to a reference throws when the form in front is another one, so a script out of step
// stops here.
TF_Recebimento_Titulo_Cheque_Detalhe& Detalhe(TCustomForm& f) {
    return dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
}

}  // namespace

std::string ChequesDemo(const std::string& pastaSaida, TAlimentaLeitor alimenta, void* contexto) {
    const std::string arquivo = pastaSaida + "/cheques.txt";
    const Variant empresa = RetornaEmpresaAtual();
    // A null company becomes 0, and one open title is enough for the run.
    const std::vector<double> abertos = TitulosAbertos(empresa.IsNull() ? 0 : empresa.AsDouble(), 1);
    if (abertos.empty()) throw Exception("A demonstração não tem título aberto para liquidar com cheques");
    const double chave = abertos[0];
    const std::string vence1 = FormatDateTime("dd/mm/yyyy", Date() + 30);
    const std::string vence2 = FormatDateTime("dd/mm/yyyy", Date() + 60);
    // Captured by reference, so the amounts worked out at the first cheque are still there for the
    // second.
    double total = 0, primeiro = 0;
    UiDriver usuario;
    // Moving the focus off an edit lets its exit handling run before the next click, as it would
    // for a user.
    usuario.SetText("Edit3", kTipoCheque)
        .Focus("Edit1")
        .SetText("Edit1", FloatToStr(chave))
        .Focus("Edit3")
        .Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Cheque")
        .Click("SpeedButton1")
        .ExpectForm("F_Recebimento_Titulo_Cheque_Detalhe")
        .Do("half of the offered total",
            [&](TCustomForm&) {
                total = Cheques().FieldByName("VALOR")->AsFloat();
                // Half the total rounded to cents: 250.00 * 50 = 12500, and 12500 / 100 = 125.00.
                // An odd cent needs no care because the second cheque takes whatever is left.
                primeiro = std::round(total * 50) / 100;
            })
        .Click("B_CodigoBarra")
        .SetText("DBEdit4", kLinhaDigitada)
        .SetText("DBDateEdit1", vence1)
        .Do("the first amount", [&](TCustomForm&) { Cheques().FieldByName("VALOR")->SetAsFloat(primeiro); })
        .Focus("DBEdit8")
        .Click("B_Grava")
        .Click("SpeedButton1")
        .Do("the rest, the line sent by the reader",
            [&](TCustomForm& f) {
                // Rounding removes the binary residue of the subtraction, so the two cheques add
                // up to the total that OK compares.
                Cheques().FieldByName("VALOR")->SetAsFloat(std::round((total - primeiro) * 100) / 100);
                TComPort& porta = *Detalhe(f).ComPort;
                if (!porta.Connected()) throw Exception("A porta do leitor de cheques não abriu");
                alimenta(contexto);
                pollfd fd{porta.Handle(), POLLIN, 0};
                // Waits up to 5000 ms for the port to have data. A timeout returns 0 and an error
                // -1, and both throw. Nothing is read here, so the bytes stay for the port
                // component.
                if (::poll(&fd, 1, 5000) != 1) throw Exception("O leitor de cheques não mandou a linha");
            })
        .Do("the line read", [](TCustomForm&) {
            // Data on the port does not prove that the line was accepted; the filled barcode field
            // does.
            if (Cheques().FieldByName("CODIGO_BARRA")->IsNull()) throw Exception("A linha do leitor não chegou ao cheque");
        })
        .SetText("DBDateEdit1", vence2)
        .Focus("DBEdit8")
        .Click("B_Grava")
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Liquida(usuario);
    // The text is built before the file is touched, so a failed check leaves no new file.
    WriteFileAtomically(arquivo, TextoCheques(chave));
    return arquivo;
}

}  // namespace vorna
