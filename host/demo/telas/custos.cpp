// The cost split job: payable title 9511 (host/demo/91_custo.sql) opened from the payables
// browser and split over two commitments and cost objects through the detail's "Distribuição
// Financeira" page and its cost dialog. The cost rows and the totals go to custos.txt.
#include <cstdio>
#include <string>

#include "host/demo/telas/Telas.h"
#include "host/demo/telas/pagar.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

constexpr double kTitulo = 9511;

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

// The title's cost rows as stored, one a line in the page's order, then the page's totals.
std::string TextoCustos(double titulo, const UiDriver& usuario) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT C.ID_CUSTO_TITULO_PAGAR, C.VALOR, '(' || TRIM(E.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) EMPENHO,\r\n"
                  "       '(' || TRIM(O.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) OBJETO, C.OBSERVACAO\r\n"
                  "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR C\r\n"
                  "  JOIN VORNA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\r\n"
                  "  LEFT JOIN VORNA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\r\n"
                  " WHERE C.SEQUENCIAL_TITULO_PAGAR = :titulo ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR");
    q.ParamByName("titulo").SetAsFloat(titulo);
    std::string texto;
    for (q.Open(); !q.Eof(); q.Next())
        texto += q.FieldByName("ID_CUSTO_TITULO_PAGAR")->AsString() + " | " +
                 FormatFloat("#,##0.00", q.FieldByName("VALOR")->AsFloat()) + " | " + q.FieldByName("EMPENHO")->AsString() +
                 " | " + q.FieldByName("OBJETO")->AsString() + " | " + q.FieldByName("OBSERVACAO")->AsString() + "\n";
    if (texto.empty()) throw Exception("Nenhum rateio gravado para o título " + FloatToStr(titulo));
    return texto + "Distribuído: " + usuario.Seen("txtDistribuido").text + "\nA Distribuir: " +
           usuario.Seen("txtADistribuir").text + "\n";
}

}  // namespace

void CustosJob(TDemoTela& demo) {
    UiDriver usuario;
    PaginaDetalhe(AbreTituloPagar(usuario, kTitulo), "Distribuição Financeira");
    for (const TRateio& r : kRateios)
        usuario.Click("b_adiciona")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
            .SetText("DBEdit_Valor", r.valor)
            .SetText("DBEdit_Empenho", r.empenho)
            .SetText("DBEdit_ObjetoCusto", r.objeto)
            .SetText("DBMemo_Observacao", r.observacao)
            .Click("B_Grava")
            .ExpectForm("F_Titulo_Pagar_Detalhe");
    usuario.Look("txtDistribuido").Look("txtADistribuir").Click("B_Sair").ExpectForm("F_Titulo_Pagar").Click("B_Sair");
    MostraTitulosPagar(usuario);
    WriteFileAtomically(demo.outFolder + "custos.txt", TextoCustos(kTitulo, usuario));
    demo.index.push_back("custos.txt: distribuição financeira do título a pagar 9511 gravada pela tela (dois rateios e os totais)");
    std::printf("custos: título 9511 distribuído em dois empenhos pela tela de distribuição financeira\n");
}

}  // namespace vorna
