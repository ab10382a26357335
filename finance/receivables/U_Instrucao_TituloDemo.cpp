/*
 * Plays a queued script against the instruction form and then reads back what the form wrote to
 * the database. The driver and its steps are set up before the form exists, and ShowModal returns
 * once the form has closed. A failed step or steps left over raise an exception before the rows
 * are queried, so the text file is written only after a complete run.
 */
#include "finance/receivables/U_Instrucao_TituloDemo.h"

#include <memory>
#include <string>

#include "finance/receivables/U_Instrucao_Titulo.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The script types this code and the query binds it, so both follow one change here.
constexpr const char* kCodigoDemo = "92";

// The rows of the instruction given in the demo, one column a line.
std::string TextoInstrucoes() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, C.DESCRICAO, I.SEQUENCIAL_TITULO_RECEBER,\r\n"
                  "       T.NUMERO_TITULO, I.DATA, I.USUARIO, I.COMPLEMENTO, I.OBSERVACAO, I.SEQ_CONTA_CORRENTE\r\n"
                  "  FROM VORNA_FIN.INSTRUCAO_TITULO I\r\n"
                  "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\r\n"
                  "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\r\n"
                  " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo\r\n"
                  " ORDER BY I.SEQUENCIAL_INSTRUCAO_RECEBER");
    q.ParamByName("codigo").SetAsString(kCodigoDemo);
    q.Open();
    // Finding no rows raises here, before the caller writes the file.
    if (q.IsEmpty()) throw Exception("Nenhuma instrução gravada pela tela de instruções");
    std::string texto = "Instrução de cobrança dada a três títulos pela tela de instruções\n";
    for (; !q.Eof(); q.Next()) {
        texto += "\n";
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    }
    return texto;
}

}  // namespace

std::string InstrucaoTituloDemo(const std::string& pastaSaida) {
    const std::string arquivo = pastaSaida + "/instrucoes.txt";
    UiDriver usuario;
    usuario.SetText("Edit_Instrucao", kCodigoDemo)
        .Focus("Edit_Filtro")
        .Do("the first three titles marked", [](TCustomForm& f) {
            auto& form = dynamic_cast<TF_Instrucao_Titulo&>(f);
            // The script marks rows 1 to 3, so a shorter list stops the demo with a clear message.
            if (form.Q_Titulo->RecordCount() < 3) throw Exception("A demonstração não tem três títulos abertos");
            // Row 1 is clicked plainly and starts a new selection; rows 2 and 3 are clicked with
            // Ctrl and add to it.
            for (int linha = 1; linha <= 3; ++linha) form.DBGrid_Titulo->UserSelectRow(linha, linha == 1 ? ssNone : ssCtrl);
        })
        .Click("b_adiciona")
        .SetText("DBEdit_Complemento", "10")
        .SetText("DBMemo_Observacao", "abatimento combinado com o cliente")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, "Operação confirmada !")
        .Click("B_Sair");
    F_Instrucao_Titulo = new TF_Instrucao_Titulo(nullptr);
    // The pointer owns the form, and the global is set back to null once the form is destroyed.
    std::unique_ptr<TF_Instrucao_Titulo> form(F_Instrucao_Titulo);
    form->ShowModal();
    form.reset();
    F_Instrucao_Titulo = nullptr;
    if (usuario.Failed()) throw Exception(usuario.Failure());
    // Reached when no step failed: the form closed while steps were still waiting, and the trail
    // shows how far the script came.
    if (usuario.StepsLeft() != 0) throw Exception("As instruções fecharam antes do fim do roteiro:\n" + usuario.Trail());
    WriteFileAtomically(arquivo, TextoInstrucoes());
    return arquivo;
}

}  // namespace vorna
