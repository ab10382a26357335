// The cheque settlement job: the first open title of the session's company settled by two
// pre-dated cheques (kind 4), the first code line typed into the unlocked code field, the second
// sent by the workstation's cheque reader. The job stands in for the reader: a pseudo-terminal
// whose other side the demo's vorna.ini names as COM7, the reader parameter row of this
// workstation, and the framed code line written when the screen waits for it. The cheque,
// receipt and link rows go to cheques.txt. The keyboard-wedge job, after the others: the same
// workstation's reader turned into one that types (TIPO_LEITOR 'L'), so the code field is open
// and the line it types is read when the field is left (cheque-leitor-teclado.txt).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "host/demo/telas/leitor_serial.h"
#include "host/demo/telas/liquidacao.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The cheque settlement kind of the demo data, and the two cheques' code lines.
constexpr const char* kTipoCheque = "4";
constexpr const char* kLinhaDigitada = "34115005<0180000125>600100987657";
constexpr const char* kLinhaTeclado = "34115005<0180000145>600100987657";
const std::string kPacoteLeitor = std::string("\x02<") + "34115005<0180000135>600100987657" + ":\x03";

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

std::string TextoCheques(double chave, const std::string& cabecalho) {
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
    std::string texto = cabecalho + "\n" + Linhas("cheques", cheques, chave) + Linhas("recebimentos", recebimentos, chave) +
                        Linhas("ligações", links, chave);
    if (texto.find("ID_LINK_RECEBIMENTO_CHEQUE") == std::string::npos)
        throw Exception("Nenhuma ligação de cheque gravada para o título " + FloatToStr(chave));
    return texto;
}

// The user settles title `chave` by cheque and opens the first cheque's detail.
UiDriver& AbreCheque(UiDriver& usuario, double chave) {
    return usuario.SetText("Edit3", kTipoCheque)
        .Focus("Edit1")
        .SetText("Edit1", FloatToStr(chave))
        .Focus("Edit3")
        .Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Cheque")
        .Click("SpeedButton1")
        .ExpectForm("F_Recebimento_Titulo_Cheque_Detalhe");
}

// The user saves the last cheque, confirms the cheques and settles the title.
void GravaELiquida(UiDriver& usuario) {
    usuario.Focus("DBEdit8")
        .Click("B_Grava")
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Liquida(usuario);
}

}  // namespace

void ChequesJob(TDemoTela& demo) {
    const TLeitorSerial leitor(demo.outFolder, "COM7");
    demo.connection.Execute(
        "insert into vorna_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor,"
        " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor)"
        " values (1, '" + AnsiUpperCase(ComputerName()) + "', 'S', 'COM7', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    const std::vector<double> abertos = TitulosAbertos(EmpresaDaSessao(), 1);
    if (abertos.empty()) throw Exception("A demonstração não tem título aberto para liquidar com cheques");
    const double chave = abertos[0];
    // Half of the open value by each cheque.
    const double total = ValorAberto(chave);
    const double primeiro = std::round(total * 50) / 100;
    const double segundo = std::round((total - primeiro) * 100) / 100;
    const std::string vence1 = FormatDateTime("dd/mm/yyyy", Date() + 30);
    const std::string vence2 = FormatDateTime("dd/mm/yyyy", Date() + 60);
    UiDriver usuario;
    AbreCheque(usuario, chave)
        .Click("B_CodigoBarra")
        .SetText("DBEdit4", kLinhaDigitada)
        .SetText("DBDateEdit1", vence1)
        .SetText("DBEdit9", FormatFloat("0.00", primeiro))
        .Focus("DBEdit8")
        .Click("B_Grava")
        .Click("SpeedButton1")
        .SetText("DBEdit9", FormatFloat("0.00", segundo))
        .Do("o leitor de cheques manda a linha do segundo cheque", [&](TCustomForm& f) {
            leitor.Envia(kPacoteLeitor);
            EsperaLinhaLida(f, "DBEdit4");
        })
        .SetText("DBDateEdit1", vence2);
    GravaELiquida(usuario);
    WriteFileAtomically(demo.outFolder + "cheques.txt",
                        TextoCheques(chave, "Liquidação por dois cheques pré-datados (o segundo lido pela porta serial)"));
    demo.index.push_back("cheques.txt: título liquidado por dois cheques pré-datados, o segundo lido pela porta serial");
    std::printf("cheques: um título liquidado por dois cheques, um deles lido pelo leitor serial\n");
}

void ChequeTecladoJob(TDemoTela& demo) {
    demo.connection.Execute("update vorna_pcp.parametro_balanca set tipo_leitor = 'L' where estacao = '" +
                            AnsiUpperCase(ComputerName()) + "'");
    const std::vector<double> abertos = TitulosAbertos(EmpresaDaSessao(), 1);
    if (abertos.empty()) throw Exception("A demonstração não tem título aberto para o leitor de teclado");
    const double chave = abertos[0];
    UiDriver usuario;
    AbreCheque(usuario, chave)
        // The reader types the line into the open code field; leaving the field reads it.
        .TypeText("DBEdit4", kLinhaTeclado)
        .Focus("DBDateEdit1")
        .Look("DBEdit1")
        .Look("DBEdit2")
        .Look("DBEdit3")
        .Look("DBEdit5")
        .SetText("DBDateEdit1", FormatDateTime("dd/mm/yyyy", Date() + 30))
        .SetText("DBEdit9", FormatFloat("0.00", ValorAberto(chave)));
    GravaELiquida(usuario);
    std::string lido = "Campos que a linha preencheu:";
    for (const char* campo : {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit5"}) lido += std::string(" ") + campo + "=" + usuario.Seen(campo).text;
    WriteFileAtomically(demo.outFolder + "cheque-leitor-teclado.txt",
                        TextoCheques(chave, "Liquidação por um cheque, a linha digitada pelo leitor de teclado (TIPO_LEITOR L)") +
                            lido + "\n");
    demo.index.push_back("cheque-leitor-teclado.txt: título liquidado por um cheque cuja linha o leitor de teclado digitou no "
                         "campo do código, lida ao sair do campo");
    std::printf("cheques: um título liquidado por um cheque lido pelo leitor de teclado\n");
}

}  // namespace vorna
