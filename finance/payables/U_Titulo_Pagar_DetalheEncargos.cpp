// The detail's share of the title's charges, currency and payment history: the history page's
// query, its captions and panels, the day's quotation, the exchange closing, the net value and
// the exits of the "Documento" page's amounts, currency and due date. Until these rules come, the
// history query has no statement and the show, the exits and the recalculation leave the title as
// the user typed it.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace vorna {

void TF_Titulo_Pagar_Detalhe::CriaEncargos() {
    Q_Baixa = CreateComponent<TQuery>(this, "Q_Baixa");
    Q_Baixa->SetDatabaseName("Data_Base");
    DS_Baixa = CreateComponent<TDataSource>(this, "DS_Baixa");
    DS_Baixa->SetDataSet(Q_Baixa);
}

void TF_Titulo_Pagar_Detalhe::LegendasHistoricoPagamento() {}
void TF_Titulo_Pagar_Detalhe::ExibeCotacaoDia() {}
void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento() {}
void TF_Titulo_Pagar_Detalhe::BuscaFechamentoCambio() {}
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {}
void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::edtDescontoExit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(TObject*) {}
void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(TObject*) {}

}  // namespace vorna
