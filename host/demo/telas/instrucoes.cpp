// The collection instruction job: instruction 92 given to the first three titles the
// instruction form lists, with a complement and a remark, and confirmed. The instruction rows go
// to instrucoes.txt.
#include <cstdio>
#include <memory>
#include <string>

#include "finance/receivables/U_Instrucao_Titulo.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// Typed into the form by the script and bound in the query, so the report looks for the very code
// the job gave.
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
    // The filter is the code alone, not the titles: a row given code 92 on another title would be
    // listed too.
    q.ParamByName("codigo").SetAsString(kCodigoDemo);
    q.Open();
    // An empty result means the form saved nothing. Raising here, while the text is still being
    // built, keeps instrucoes.txt from being written.
    if (q.IsEmpty()) throw Exception("Nenhuma instrução gravada pela tela de instruções");
    std::string texto = "Instrução de cobrança dada a três títulos pela tela de instruções\n";
    for (; !q.Eof(); q.Next()) {
        // The blank line comes before each row, so it also parts the first row from the heading.
        texto += "\n";
        for (int i = 0; i < q.Fields().Count(); ++i)
            texto += q.Fields().Fields(i)->FieldName() + ": " + q.Fields().Fields(i)->AsString() + "\n";
    }
    return texto;
}

}  // namespace

void InstrucoesJob(TDemoTela& demo) {
    UiDriver usuario;
    // The steps are laid down before the form exists and play once it is shown. Rows 2 and 3 are
    // picked with Ctrl so that they join row 1 in the selection; a plain pick would leave one
    // title for b_adiciona.
    usuario.SetText("Edit_Instrucao", kCodigoDemo)
        .Focus("Edit_Filtro")
        .SelectRow("DBGrid_Titulo", 1)
        .SelectRow("DBGrid_Titulo", 2, ssCtrl)
        .SelectRow("DBGrid_Titulo", 3, ssCtrl)
        .Click("b_adiciona")
        .SetText("DBEdit_Complemento", "10")
        .SetText("DBMemo_Observacao", "abatimento combinado com o cliente")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, "Operação confirmada !")
        .Click("B_Sair");
    F_Instrucao_Titulo = new TF_Instrucao_Titulo(nullptr);
    // Owns the form; the global is a bare pointer to the same object, set before ShowModal and
    // cleared only after the form is destroyed.
    std::unique_ptr<TF_Instrucao_Titulo> form(F_Instrucao_Titulo);
    form->ShowModal();
    form.reset();
    F_Instrucao_Titulo = nullptr;
    // Checked before the query, so a script that stopped halfway is reported as such and not as
    // missing rows.
    FimDoRoteiro(usuario, "As instruções");
    WriteFileAtomically(demo.outFolder + "instrucoes.txt", TextoInstrucoes());
    demo.index.push_back("instrucoes.txt: uma instrução de cobrança dada a três títulos pela tela de instruções");
    std::printf("instruções: uma instrução dada a três títulos, gravada\n");
}

}  // namespace vorna
