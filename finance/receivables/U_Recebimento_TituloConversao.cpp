// The settlement step that hands the work rows to the conversion of titles: they must all be
// titles of one client.
#include <memory>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

// Counts the distinct clients behind the work rows before anything is shown. Titles of clients 10,
// 10 and 12 give two rows and are refused; a single client passes, and so does an empty work
// table, which gives none.
void TF_Recebimento_Titulo::RecebePorConversao() {
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("select distinct t.codigo_cliente from work_recebimento w, vorna_fin.titulo_receber t\r\n"
                      " where t.sequencial_titulo_receber = w.sequencial_titulo_receber ");
        q.Open();
        int clientes = 0;
        for (; !q.Eof(); q.Next()) ++clientes;
        if (clientes > 1) {
            MessageDlg("ATENÇÃO: Os titulos devem ser do mesmo cliente !", mtError, {mbOK});
            // Leaves the settlement step before the dialog is created, so the work rows stay as
            // they were.
            Abort();
        }
    }
    F_Recebimento_Titulo_Conversao = new TF_Recebimento_Titulo_Conversao(this);
    std::unique_ptr<TF_Recebimento_Titulo_Conversao> conversao(F_Recebimento_Titulo_Conversao);
    // Reopened so that the dialog starts from the destination rows as they are now.
    conversao->Q_Titulo_Destino->Close();
    conversao->Q_Titulo_Destino->Open();
    conversao->ShowModal();
    conversao.reset();
    F_Recebimento_Titulo_Conversao = nullptr;
}

}  // namespace vorna
