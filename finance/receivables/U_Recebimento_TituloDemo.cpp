/*
 * Drives the real settlement form with a scripted user and records what reached the database. The
 * demo picks the company's lowest open title key, queues the keystrokes and clicks, and shows the
 * form modally while the script plays. It then reads the title's receipt rows back and writes them
 * to a text file. The order matters: the file is written only after the form has closed and the
 * script is known to have run to its end, and a missing title or receipt raises instead.
 */
#include "finance/receivables/U_Recebimento_TituloDemo.h"

#include <memory>
#include <string>

#include "finance/receivables/U_Recebimento_Titulo.h"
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

// MIN gives one row even when no title matches, with a null in it, so the first field can be read
// without testing for an empty result. The null becomes 0, which the caller takes as no open
// title.
double PrimeiroTituloAberto(double empresa) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO\r\n"
                  " WHERE CODIGO_EMPRESA = :empresa AND CODIGO_EMPRESA_LOCAL = :empresa AND VALOR_ABERTO > 0");
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.Open();
    return q.Fields().Fields(0)->IsNull() ? 0 : q.Fields().Fields(0)->AsFloat();
}

// Control comes back only when the form closes. A failed step is reported first, with its own
// message; otherwise steps still waiting mean that the form closed too early, and the trail of the
// script is added to the error.
void MostraLiquidacao(UiDriver& usuario, const std::string& oque) {
    F_Recebimento_Titulo = new TF_Recebimento_Titulo(nullptr);
    std::unique_ptr<TF_Recebimento_Titulo> form(F_Recebimento_Titulo);
    form->ShowModal();
    form.reset();
    F_Recebimento_Titulo = nullptr;
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception(oque + " fechou antes do fim do roteiro:\n" + usuario.Trail());
}

namespace {

// The receipt rows of the title, one column a line.
std::string TextoRecebimentos(double chave) {
    // Reads the receipts back from the table, not from the form, so the text shows what was
    // stored. No receipt at all is an error, since the settlement would then have left nothing
    // behind.
    TQuery q;
    q.SetDatabaseName("Data_Base");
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
    if (q.IsEmpty()) throw Exception("Nenhum recebimento gravado para o título " + FloatToStr(chave));
    std::string texto = "Liquidação à vista pela tela de liquidação de títulos\n";
    for (; !q.Eof(); q.Next())
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    return texto;
}

}  // namespace

std::string LiquidacaoDemo(const std::string& pastaSaida) {
    const std::string arquivo = pastaSaida + "/liquidacoes.txt";
    const Variant empresa = RetornaEmpresaAtual();
    const double chave = PrimeiroTituloAberto(empresa.IsNull() ? 0 : empresa.AsDouble());
    if (chave == 0) throw Exception("A demonstração não tem título aberto para liquidar");
    UiDriver usuario;
    // Edit1 receives the focus before its text and loses it to Edit3 afterwards, so the form sees
    // the field left with the key already in it, as with a real user. The remark and the save
    // belong to the receipt detail that b_baixar opens.
    usuario.SetText("Edit3", "3")
        .Focus("Edit1")
        .SetText("Edit1", FloatToStr(chave))
        .Focus("Edit3")
        .Click("b_baixar")
        .SetText("DBMemo1", "recebido no caixa")
        .Click("B_Grava")
        .Click("B_Sair");
    MostraLiquidacao(usuario, "A liquidação");
    WriteFileAtomically(arquivo, TextoRecebimentos(chave));
    return arquivo;
}

}  // namespace vorna
