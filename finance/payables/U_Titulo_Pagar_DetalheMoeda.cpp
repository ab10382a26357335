// The detail's share of the title's currency: the index's description and the day's quotation,
// the exchange-closing fields that only a foreign-currency title has, the national and foreign
// values of a new title, and the history page's panels that follow the currency.
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

using D = TF_Titulo_Pagar_Detalhe;
using receber_detalhe::Numero;

// The exchange rate of a new title: the one typed for a title of origin 'T', the day's otherwise.
constexpr const char* kCotacao =
    "SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END VALOR_CAMBIO,\r\n"
    "       VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE\r\n"
    "  FROM DUAL";

constexpr const char* kCotacaoDia =
    "SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||"
    " TO_CHAR(VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)), 'FM9990D000') COTACAO_DIA FROM DUAL";

TField& Campo(D& d, const char* nome) { return *d.MainTable->FieldByName(nome); }

// The quotation of the day is shown for an index that is neither the national currency nor the
// first foreign one.
bool MostraCotacaoDia(const Variant& indice) {
    if (indice.IsNull()) return false;
    const double i = Numero(indice);
    return i != Numero(RetornaConfiguracao("MOEDA_NACIONAL")) && i != Numero(RetornaConfiguracao("MOEDA_ESTRANGEIRA1"));
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaMoeda() {
    Q_Cotacao = receber_detalhe::Consulta(this, "Q_Cotacao", kCotacao, &DS_Cotacao, "DS_Cotacao");
}

std::string TF_Titulo_Pagar_Detalhe::RetornaCifraMoeda(const Variant& indice) {
    return VarToStr(RetornaValorCampo("VORNA_FIN.INDICE", "CIFRA", "CODIGO_INDICE", "", indice));
}

double TF_Titulo_Pagar_Detalhe::RetornaCotacaoIndice(const Variant& indice) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)) VALOR FROM DUAL");
    q.ParamByName("CODIGO_INDICE").SetAsVariant(indice);
    q.Open();
    if (q.IsEmpty()) return 1;
    return q.Fields().Fields(0)->AsFloat();
}

void TF_Titulo_Pagar_Detalhe::ExibeCotacaoDia() {
    const bool mostra = MostraCotacaoDia(Campo(*this, "CODIGO_INDICE").AsVariant());
    Label45->SetVisible(mostra);
    DBText28->SetVisible(mostra);
}

void TF_Titulo_Pagar_Detalhe::BuscaFechamentoCambio() {
    try {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT MOEDA_NACIONAL FROM VORNA.CONFIG_VORNA");
        q.Open();
        if (!q.IsEmpty())
            pnlFechamentoCambio->SetVisible(Campo(*this, "CODIGO_INDICE").AsVariant() != q.Fields().Fields(0)->AsVariant());
    } catch (const Exception&) {
        pnlFechamentoCambio->SetVisible(false);
    }
    // A title in the national currency has no exchange closing: a new one gets empty fields, one
    // being edited loses what it holds; a title only looked at is left as it is stored.
    if (pnlFechamentoCambio->Visible() || !Editando()) return;
    const bool novo = MainTable->State() == dsInsert;
    TField& data = Campo(*this, "DATA_FECHAMENTO_CAMBIO");
    TField& valor = Campo(*this, "VALOR_FECHAMENTO_CAMBIO");
    if (novo || !data.IsNull()) data.Clear();
    if (novo || (!valor.IsNull() && valor.AsFloat() != 0)) valor.SetAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool estrangeira) {
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(estrangeira);
    pMoedaEstrangeira->SetVisible(estrangeira);
    pMoedaNacional->Width = estrangeira ? 409 : 608;
}

void TF_Titulo_Pagar_Detalhe::AbreCotacao() {
    Q_Cotacao->Close();
    Q_Cotacao->ParamByName("ORIGEM").SetAsString(RG_Origem->Value());
    Q_Cotacao->ParamByName("VALOR").SetAsVariant(Campo(*this, "VALOR_CAMBIO").AsVariant());
    Q_Cotacao->ParamByName("HOJE").SetAsVariant(Campo(*this, "DATA_EMISSAO").AsVariant());
    Q_Cotacao->ParamByName("CODIGO_INDICE").SetAsVariant(Campo(*this, "CODIGO_INDICE").AsVariant());
    Q_Cotacao->Open();
    receber_detalhe::Formata(Q_Cotacao, {"VALOR_CAMBIO", "COTACAO_HOJE"}, ",0.00");
}

// ---------------------------------------------------------------- exits

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(TObject*) {
    const Variant indice = Campo(*this, "CODIGO_INDICE").AsVariant();
    if (Editando()) {
        if (!indice.IsNull()) {
            Campo(*this, "DESCRICAO_INDICE")
                .SetAsVariant(RetornaValorCampo("VORNA_FIN.INDICE", "Descricao", "CODIGO_INDICE", "", indice));
        } else {
            MessageDlg("Moeda Inválida", mtWarning, {mbOK});
            if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        }
        if (auto* valor = dynamic_cast<TNumericField*>(MainTable->FindField("VALOR")))
            receber_detalhe::Formata(MainTable, {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}, valor->DisplayFormat.c_str());
    }
    const bool cotacaoDia = MostraCotacaoDia(indice);
    if (cotacaoDia && Editando())
        Campo(*this, "COTACAO_DIA").SetAsVariant(receber_detalhe::Valor(kCotacaoDia, "CODIGO_INDICE", indice));
    Label45->SetVisible(cotacaoDia);
    DBText28->SetVisible(cotacaoDia);
    BuscaFechamentoCambio();
    const bool estrangeira = Numero(indice) != Numero(RetornaConfiguracao("MOEDA_NACIONAL"));
    MostraPaineisMoeda(estrangeira);
    if (estrangeira) pMoedaEstrangeira->SetCaption(RetornaCifraMoeda(indice));
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(TObject* sender) {
    GeraCustoTituloPagar();
    dbMultaPercExit(sender);
    dbMoraPercExit(sender);
    if (MainTable->State() != dsInsert) return;
    TQuery& t = *MainTable;
    AbreCotacao();
    const double cotacao = RetornaCotacaoIndice(Campo(*this, "CODIGO_INDICE").AsVariant());
    const double valor = Campo(*this, "VALOR").AsFloat();
    // The index compared is 1 whatever the national currency is configured to be.
    const bool indiceUm = Campo(*this, "CODIGO_INDICE").AsFloat() == 1;
    t.FieldByName("VALOR_TOTAL")->SetAsFloat(indiceUm ? valor * cotacao : valor);
    t.FieldByName("VALOR_TITULO")->SetAsFloat(indiceUm ? valor : valor * cotacao);
    t.FieldByName("VALOR_ATUALIZADO")->SetAsFloat(valor * cotacao);
    t.FieldByName("VALOR_ABERTO")->SetAsFloat(valor);
    t.FieldByName("VALOR_CAMBIO")->SetAsVariant(Q_Cotacao->FieldByName("VALOR_CAMBIO")->AsVariant());
    t.FieldByName("COTACAO_HOJE")->SetAsVariant(Q_Cotacao->FieldByName("COTACAO_HOJE")->AsVariant());
}

}  // namespace vorna
