// The read-only view of one receivable title for a calling screen: a list of its own (the user's
// list, its cached edits and the globals stay as they were), opened by company and key, whose
// detail shows the title with every editor locked and closes without asking or writing.
#include <memory>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "host/api/HostAprovacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

void ConsultaTituloReceber(TComponent* Dono, const Variant& Empresa, const Variant& Titulo) {
    // Creating a list replaces the list, detail and assistant globals: each gets its value back
    // once the view's own list is gone, whatever happened.
    struct TRestaura {
        TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
        TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
        TF_DevolucaoMercadoriaAssistente* assistente = F_DevolucaoMercadoriaAssistente;
        std::unique_ptr<TF_Titulo_Receber_Novo> propria;
        ~TRestaura() {
            propria.reset();
            F_Titulo_Receber_Novo = lista;
            F_Titulo_Receber_Novo_Detalhe = detalhe;
            F_DevolucaoMercadoriaAssistente = assistente;
        }
    } restaura;
    restaura.propria = std::make_unique<TF_Titulo_Receber_Novo>(Dono);
    TF_Titulo_Receber_Novo& lista = *restaura.propria;
    F_Titulo_Receber_Novo = &lista;
    lista.consulta = true;

    TQuery& q = *lista.Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetAsVariant(Empresa);
    q.ParamByName("CHAVE").SetAsVariant(Titulo);
    for (const char* situacao : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(situacao).SetAsString("S");
    q.Open();

    TF_Titulo_Receber_Novo_Detalhe& detalhe = *lista.F_Detalhe;
    detalhe.BloqueiaConsulta();
    lista.B_AlteraClick(lista.B_Altera);
    detalhe.b_del_instrucao->SetEnabled(false);
}

void AbreTituloReceberConsulta(TF_AprovacaoTituloPagar& Tela) {
    struct TReligaTimer {
        TF_AprovacaoTituloPagar& tela;
        ~TReligaTimer() { tela.Timer1->Enabled = true; }
    } religa{Tela};
    const Variant empresa = Tela.Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
    ConsultaTituloReceber(&Tela, empresa, Tela.Q_TituloReceber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant());
}

}  // namespace vorna
