#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeDemo.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_PagarDemo.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

std::string ModalidadeDemo(const std::string& pastaSaida, double titulo) {
    {
        TTituloPagarDemo telas(titulo);
        telas.detalhe->AbreModalidades();
        UiDriver usuario;
        usuario.ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade").SetText("DBEdit2", "341").Click("B_Grava");
        usuario.AnswerRemaining(mbOK);
        telas.detalhe->SpeedButton1->Click();
        if (usuario.Failed()) throw Exception(usuario.Failure());
    }

    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT * FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO "
                  "ORDER BY ID_TITULO_PAGAR_MODALIDADE");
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

}  // namespace vorna
