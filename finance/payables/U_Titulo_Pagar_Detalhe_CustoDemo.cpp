/*
 * Splits a payable title into two cost rows by driving the cost dialog with a scripted user, then
 * reports what was stored. Each row gets its own script, checked as soon as the dialog call
 * returns, and the cost queries are reopened before the next row. The report is read from those
 * queries, not from the typed constants, so it shows what saving produced. A failed step, a
 * message or an empty result throws before the file is written.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_CustoDemo.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/U_Titulo_PagarDemo.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// One cost row: value, commitment and cost object as the user types them.
struct TRateio {
    const char* valor;
    const char* empenho;
    const char* objeto;
    const char* observacao;
};
constexpr TRateio kRateios[] = {
    {"700", "9511", "9511", "Reparo do telhado do escritório"},
    {"300", "9512", "9512", "Reposição de material"},
};

std::string Valor(const TField& f) { return FormatFloat("#,##0.00", f.AsFloat()); }

}  // namespace

std::string CustoDemo(const std::string& pastaSaida, double titulo) {
    TTituloPagarDemo telas(titulo);
    TF_Titulo_Pagar_Detalhe* detalhe = telas.detalhe;
    detalhe->AbreCustos();
    for (const TRateio& r : kRateios) {
        // A fresh driver for each row keeps the failure and message checks below to that row
        // alone.
        UiDriver usuario;
        usuario.ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
            .SetText("DBEdit_Valor", r.valor)
            .SetText("DBEdit_Empenho", r.empenho)
            .SetText("DBEdit_ObjetoCusto", r.objeto)
            .SetText("DBMemo_Observacao", r.observacao)
            .Click("B_Grava");
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*detalhe->Q_Custo_Titulo_Pagar);
        if (usuario.Failed()) throw Exception(usuario.Failure());
        // A script can run to its end and the row still be refused, so a message from the dialog
        // counts as a refusal too.
        if (!usuario.Messages().empty()) throw Exception("Rateio recusado: " + usuario.Messages()[0].text);
        // Also runs after the last row, so the loop that builds the text reads reopened rows and
        // totals.
        detalhe->AbreCustos();
    }

    std::string texto;
    TQuery& custos = *detalhe->Q_Custo_Titulo_Pagar;
    for (custos.First(); !custos.Eof(); custos.Next())
        texto += custos.FieldByName("ID_CUSTO_TITULO_PAGAR")->AsString() + " | " + Valor(*custos.FieldByName("VALOR")) + " | " +
                 custos.FieldByName("DESCRICAO_EMPENHO")->AsString() + " | " +
                 custos.FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString() + " | " +
                 custos.FieldByName("OBSERVACAO")->AsString() + "\n";
    if (texto.empty()) throw Exception("Nenhum rateio gravado para o título " + FloatToStr(titulo));
    TQuery& total = *detalhe->Q_Total_Custo;
    texto += "Distribuído: " + Valor(*total.FieldByName("VALOR_DISTRIBUIDO")) + "\n";
    texto += "A Distribuir: " + Valor(*total.FieldByName("A_DISTRIBUIR")) + "\n";
    const std::string arquivo = pastaSaida + "/custos.txt";
    WriteFileAtomically(arquivo, texto);
    return arquivo;
}

}  // namespace vorna
