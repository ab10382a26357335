/*
 * Small helpers for the receivable boleto forms: a query leaves here with its statement set but
 * still closed, so the form binds its parameters first and then opens it.
 */
#include "boleto/issuing/TituloReceberBoletoKit.h"

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace vorna::receber_boleto {

TQuery* Consulta(TComponent* owner, const char* nome, const std::string& sql) {
    TQuery* q = CreateComponent<TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

void Reabre(TQuery& q) {
    q.Close();
    q.Open();
}

void Aviso(const std::string& texto) { MessageDlg(texto, mtWarning, {mbOK}); }
void Informa(const std::string& texto) { MessageDlg(texto, mtInformation, {mbOK}); }
void Erro(const std::string& texto) { MessageDlg(texto, mtError, {mbOK}); }

TQuery& LinhaDaLista() {
    // Stops here instead of following a null form pointer. The reference returned is the list's
    // own query, so moving it moves the list.
    if (!F_Titulo_Receber_Novo) throw Exception("A lista de títulos a receber não está aberta");
    return *F_Titulo_Receber_Novo->Q_Titulo_Receber;
}

}  // namespace vorna::receber_boleto
