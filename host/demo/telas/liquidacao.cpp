// The settlement job: the first open title of the session's company settled in cash ("A vista"),
// the receipt detail saved with a remark; then the next two received together through the bank
// kind, one bank movement and a receipt per title. The rows go to liquidacoes.txt.
#include "host/demo/telas/liquidacao.h"

#include <cstdio>

#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

std::vector<double> TitulosAbertos(double empresa, int quantos) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The order by key makes the choice repeatable: the same open titles give the same list on
    // every run.
    q.SQL.SetText("SELECT SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO\r\n"
                  " WHERE CODIGO_EMPRESA = :empresa AND CODIGO_EMPRESA_LOCAL = :empresa AND VALOR_ABERTO > 0\r\n"
                  " ORDER BY SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.Open();
    std::vector<double> chaves;
    // Stops at `quantos` or at the last row, whichever comes first, so the list may be shorter
    // than asked, or empty. Callers check the size before they index it.
    for (; !q.Eof() && static_cast<int>(chaves.size()) < quantos; q.Next()) chaves.push_back(q.Fields().Fields(0)->AsFloat());
    return chaves;
}

double EmpresaDaSessao() {
    const Variant empresa = RetornaEmpresaAtual();
    // A null company becomes 0, which TitulosAbertos then binds like any other code.
    return empresa.IsNull() ? 0 : empresa.AsDouble();
}

// The caller must have laid down the whole script beforehand, because ShowModal returns only when
// the form closes. Each call needs a driver of its own, as the end of its script is checked here.
void Liquida(UiDriver& usuario) {
    F_Recebimento_Titulo = new TF_Recebimento_Titulo(nullptr);
    std::unique_ptr<TF_Recebimento_Titulo> form(F_Recebimento_Titulo);
    form->ShowModal();
    // The form is destroyed while the global still points to it, and the global is cleared right
    // after, so no later code finds a dangling pointer.
    form.reset();
    F_Recebimento_Titulo = nullptr;
    FimDoRoteiro(usuario, "A liquidação");
}

namespace {

// The rows of the statement (bound with the key), one column a line.
std::string TextoLinhas(const std::string& sql, double chave) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    // The statement passed in must have a parameter named "chave". No rows gives an empty string
    // instead of an exception, which LiquidacaoBanco relies on to notice a missing movement.
    q.ParamByName("chave").SetAsFloat(chave);
    q.Open();
    std::string texto;
    for (; !q.Eof(); q.Next())
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    return texto;
}

// Two titles listed by key and received together through the kind "Banco": one bank movement
// and a receipt per title. Returns the movement and its receipts as text.
std::string LiquidacaoBanco(double empresa) {
    // Queried anew, after the cash settlement has ended, so the keys come from what is open by
    // then and not from the list LiquidacaoJob read.
    const std::vector<double> chaves = TitulosAbertos(empresa, 2);
    if (chaves.size() < 2) throw Exception("A demonstração não tem dois títulos abertos para receber pelo banco");
    UiDriver usuario;
    // Both keys go through the same box; moving to Edit3 ends one entry before the next is typed
    // over it.
    for (double c : chaves) usuario.SetText("Edit1", FloatToStr(c)).Focus("Edit3");
    // Kind "2" is the bank one, where the cash script types "3". Ctrl on the second grid row keeps
    // the first selected, so b_baixar takes both titles into one bank form.
    usuario.SetText("Edit3", "2")
        .Focus("Edit1")
        .SelectRow("DBGrid3", 1)
        .SelectRow("DBGrid3", 2, ssCtrl)
        .Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Banco")
        .Click("B_OK")
        .Click("B_Sair");
    Liquida(usuario);
    // Looks the movement up through the first title's receipts, taking the highest key if there
    // are several. With no receipt, or none tied to a movement, MAX gives null, the comparison
    // matches no row and the text comes back empty.
    const std::string movimento = TextoLinhas(
        "SELECT M.* FROM VORNA_FIN.MOVIMENTO_BANCARIO M\r\n"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = (SELECT MAX(R.SEQUENCIAL_MOVIMENTO_BANCARIO)\r\n"
        "   FROM VORNA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave)",
        chaves[0]);
    if (movimento.empty()) throw Exception("Nenhum movimento bancário gravado para o título " + FloatToStr(chaves[0]));
    std::string texto = "\nRecebimento de dois títulos pelo banco (um movimento bancário)\n" + movimento;
    // The movement was read through the first title only; each title's own receipt columns, listed
    // here, show which movement it points to.
    for (double c : chaves)
        texto += "\nRecebimento do título " + FloatToStr(c) + "\n" +
                 TextoLinhas("SELECT R.*, T.NUMERO_TITULO, T.DATA_BAIXA FROM VORNA_FIN.RECEBIMENTO_TITULO R\r\n"
                             "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\r\n"
                             " WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave",
                             c);
    return texto;
}

// The receipt rows of the title, one column a line.
std::string TextoRecebimentos(double chave) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The cash receipt is read from RECEBIMENTO_FATURA, while the bank receipts above come from
    // RECEBIMENTO_TITULO. The join adds the title's number and its DATA_BAIXA, so the file shows
    // the title's side as well.
    q.SQL.SetText("SELECT R.SEQUENCIAL_RECEBIMENTO_FATURA, R.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, R.CODIGO_TIPO_BAIXA,\r\n"
                  "       R.VALOR_BRUTO, R.VALOR_LIQUIDO, R.ACRESCIMO1, R.ACRESCIMO2, R.DESCONTO1, R.DESCONTO2, R.DATA,\r\n"
                  "       R.CONTA_ACRESCIMO1, R.CONTA_ACRESCIMO2, R.CONTA_DESCONTO1, R.CONTA_DESCONTO2, R.OBSERVACAO,\r\n"
                  "       T.DATA_BAIXA\r\n"
                  "  FROM VORNA_FIN.RECEBIMENTO_FATURA R\r\n"
                  "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\r\n"
                  " WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave\r\n"
                  " ORDER BY R.SEQUENCIAL_RECEBIMENTO_FATURA");
    q.ParamByName("chave").SetAsFloat(chave);
    q.Open();
    // Unlike TextoLinhas, no rows is an error here: the form closed without saving the receipt.
    if (q.IsEmpty()) throw Exception("Nenhum recebimento gravado para o título " + FloatToStr(chave));
    std::string texto = "Liquidação à vista pela tela de liquidação de títulos\n";
    for (; !q.Eof(); q.Next())
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    return texto;
}

}  // namespace

void LiquidacaoJob(TDemoTela& demo) {
    const double codigoEmpresa = EmpresaDaSessao();
    const std::vector<double> abertos = TitulosAbertos(codigoEmpresa, 1);
    if (abertos.empty()) throw Exception("A demonstração não tem título aberto para liquidar");
    const double chave = abertos[0];
    UiDriver usuario;
    // The kind is typed first and the key second, and focus leaves each box before the next step,
    // so both entries are finished when b_baixar is clicked. The remark goes in before B_Grava,
    // which saves the detail.
    usuario.SetText("Edit3", "3")
        .Focus("Edit1")
        .SetText("Edit1", FloatToStr(chave))
        .Focus("Edit3")
        .Click("b_baixar")
        .SetText("DBMemo1", "recebido no caixa")
        .Click("B_Grava")
        .Click("B_Sair");
    Liquida(usuario);
    // Read before the bank settlement opens the form again, so a missing cash receipt stops the
    // job at this point.
    const std::string aVista = TextoRecebimentos(chave);
    // LiquidacaoBanco runs its whole form session while this argument is built. The file is
    // therefore written only when both settlements have succeeded, and the index names it only
    // after that.
    WriteFileAtomically(demo.outFolder + "liquidacoes.txt", aVista + LiquidacaoBanco(codigoEmpresa));
    demo.index.push_back("liquidacoes.txt: gravados pela tela de liquidação, o recebimento à vista de um título, depois "
                         "dois títulos recebidos pelo banco, o movimento bancário e os recebimentos");
    std::printf("liquidação: um título liquidado à vista, recebimento gravado\n");
    std::printf("liquidação: dois títulos recebidos pelo banco, um movimento bancário gravado\n");
}

}  // namespace vorna
