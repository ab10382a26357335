// A calling screen's own receivable list (the user's list, its cached edits and the globals stay as
// they were), and on it the read-only view of one receivable title, opened by company and key,
// whose detail shows the title with every editor locked and closes without asking or writing.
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

TTituloReceberProprio::TTituloReceberProprio(TComponent* Dono)
    : listaAnterior_(F_Titulo_Receber_Novo),
      detalheAnterior_(F_Titulo_Receber_Novo_Detalhe),
      assistenteAnterior_(F_DevolucaoMercadoriaAssistente) {
    try {
        lista_ = new TF_Titulo_Receber_Novo(Dono);
    } catch (...) {
        F_Titulo_Receber_Novo = listaAnterior_;
        F_Titulo_Receber_Novo_Detalhe = detalheAnterior_;
        F_DevolucaoMercadoriaAssistente = assistenteAnterior_;
        throw;
    }
    F_Titulo_Receber_Novo = lista_;
}

TTituloReceberProprio::~TTituloReceberProprio() {
    delete lista_;
    F_Titulo_Receber_Novo = listaAnterior_;
    F_Titulo_Receber_Novo_Detalhe = detalheAnterior_;
    F_DevolucaoMercadoriaAssistente = assistenteAnterior_;
}

void ConsultaTituloReceber(TComponent* Dono, const Variant& Empresa, const Variant& Titulo) {
    TTituloReceberProprio propria(Dono);
    TF_Titulo_Receber_Novo& lista = propria.Lista();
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
