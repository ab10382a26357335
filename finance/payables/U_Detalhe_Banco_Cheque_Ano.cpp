/*
 * Adds the number of year digits to the cheque position dialog, as a lookup bound to
 * ANO_QUANTIDADE_CASAS whose two choices come from a query on DUAL.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Ano.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO",
                          "COLUNA_ANO") {
    Q_Casas = CreateComponent<TQuery>(this, "Q_Casas");
    Q_Casas->SetDatabaseName("Data_Base");
    // CODIGO is what the bank's row stores and DESCRICAO what the user sees, so a bank printing
    // 2025 as 25 stores 2.
    Q_Casas->SQL.SetText("SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL\r\n"
                         "UNION ALL\r\n"
                         "SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM DUAL");
    DS_Casas = CreateComponent<TDataSource>(this, "DS_Casas");
    DS_Casas->SetDataSet(Q_Casas);
    DBLCB_Casas = CriaCampo<TDBLookupComboBox>(this, this, "DBLCB_Casas", "Qtd. Caracteres", DS_Banco,
                                               "ANO_QUANTIDADE_CASAS", 16, 96);
    DBLCB_Casas->SetListSource(DS_Casas);
    DBLCB_Casas->SetKeyField("CODIGO");
    DBLCB_Casas->SetListField("DESCRICAO");
    DBLCB_Casas->SetTabOrder(2);
    OnShow = [this](TObject* s) { FormShow(s); };
    // Called last, once the extra control exists.
    DoCreate();
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow(TObject* sender) {
    Q_Casas->Close();
    // The list is open before the base handler runs, so the lookup can show the stored value's
    // description.
    Q_Casas->Open();
    TDetalheBancoCheque::FormShow(sender);
}

}  // namespace vorna
