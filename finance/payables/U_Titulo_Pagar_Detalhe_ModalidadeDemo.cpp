#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeDemo.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_PagarDemo.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/base/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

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
            .Click("B_Grava");
        usuario.AnswerRemaining(mbOK);
        telas.detalhe->SpeedButton1->Click();
        if (usuario.Failed()) throw Exception(usuario.Failure());
    }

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

}  // namespace vorna
