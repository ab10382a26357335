// The payment-date dialog and the receipt run: the company of the browser's current title, the
// layout the configuration names, the date of the title's last payment for the layouts that
// print the payments of one date, the paid-value check, and the report run through the preview.
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"

#include <cmath>
#include <memory>
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamentoKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace vorna {

// Starts null here and goes back to null in the destructor when the dialog it points to is
// destroyed.
TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

using recibo_pagar::CampoDe;
using recibo_pagar::TLeiaute;

Variant recibo_pagar::CampoDe(TDataSet& ds, const char* campo) {
    const TField* f = ds.FieldByName(campo);
    return f ? f->AsVariant() : Variant();
}

namespace {

// Builds a closed query with just its statement; the method that opens it must fill the parameters
// first.
TQuery* Consulta(TComponent* dono, const char* nome, const std::string& sql) {
    auto* q = new TQuery(dono);
    q->SetName(nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// The dates a receipt may be asked for: from 01/01/1970 to ten years ahead.
bool DataAceita(TDateTime d) { return d >= EncodeDate(1970, 1, 1) && d <= Date() + 3650; }

constexpr const char* kParcial = "referente ao pagamento parcial do(s):";

}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(TComponent* owner) : TFilter(owner) {
    SetName("F_Titulo_Pagar_DataPagamento");
    SetCaption("Informe a data");
    Label1 = CriaControle<TLabel>(this, "Label1", this, "Data Pagamento");
    data_pagamento = CriaControle<TDateEdit>(this, "data_pagamento", this);
    CriaConsultas();
    // MontaRelatorios must follow CriaConsultas: while they are built, the reports take their
    // pipelines, and the fields their queries, as pointers.
    MontaRelatorios();
    v_lista_valor_liquidado = "N";
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() {
    // The destruction of another instance leaves the global alone, so it goes on pointing to the
    // dialog it was given.
    if (F_Titulo_Pagar_DataPagamento == this) F_Titulo_Pagar_DataPagamento = nullptr;
}

void TF_Titulo_Pagar_DataPagamento::CriaConsultas() {
    using namespace recibo_pagar;
    Q_Empresa_Report = Consulta(this, "Q_Empresa_Report", SqlEmpresa());
    Q_Firma = Consulta(this, "Q_Firma", SqlFirma());
    Q_Recibo = Consulta(this, "Q_Recibo", SqlRecibo());
    Q_HistoricoPagamento = Consulta(this, "Q_HistoricoPagamento", SqlHistoricoPagamento());
    Q_FormaPagamento = Consulta(this, "Q_FormaPagamento", SqlFormaPagamento());
    Q_Pagamento = Consulta(this, "Q_Pagamento", SqlPagamento());
    Q_Recibo_layoutA = Consulta(this, "Q_Recibo_layoutA", SqlReciboLayoutA());
    ppDB_Recibo = CreateComponent<TppDBPipeline>(this, "ppDB_Recibo");
    ppDB_Recibo->DataSet = Q_Recibo;
    ppDB_Recibo_layoutA = CreateComponent<TppDBPipeline>(this, "ppDB_Recibo_layoutA");
    ppDB_Recibo_layoutA->DataSet = Q_Recibo_layoutA;
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(TObject* sender) {
    TFilter::B_OKClick(sender);
    if (Trim(data_pagamento->Text()).empty() || data_pagamento->Date() == 0) {
        // The base handler has already run, so mrNone overrides whatever result it left and the
        // dialog stays open after the message. Abort then ends the click before mrOk is reached.
        ModalResult = mrNone;
        MessageDlg("Informe uma data válida !", mtError, {mbOK});
        data_pagamento->SetFocus();
        Abort();
    }
    ModalResult = mrOk;
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(TObject* sender) {
    TFilter::B_CancelaClick(sender);
    ModalResult = mrCancel;
}

TppReport* TF_Titulo_Pagar_DataPagamento::RelatorioDe(const std::string& configuracao) {
    // The table holds a pointer to member, so the report is looked up in this dialog: "LAYOUT_E"
    // gives ppReport5, "OTHER" gives ppReport4.
    return this->*recibo_pagar::LeiauteDe(configuracao).relatorio;
}

void TF_Titulo_Pagar_DataPagamento::AbreEmpresa(const Variant& empresa) {
    Q_Empresa_Report->Close();
    Q_Empresa_Report->ParamByName("CODIGO_EMPRESA").SetAsVariant(empresa);
    Q_Empresa_Report->Open();
    Q_Firma->Close();
    // The code is read from the company query just opened, so Q_Firma has to come second.
    Q_Firma->ParamByName("CODIGO_EMPRESA").SetAsVariant(CampoDe(*Q_Empresa_Report, "CODIGO_EMPRESA"));
    Q_Firma->Open();
}

void TF_Titulo_Pagar_DataPagamento::AbreRecibo(const TLeiaute& l) {
    TQuery& q = *Q_Recibo;
    q.Close();
    AlternaBlocosSQL(q, {"CRITERIO-DATA"}, l.perguntaData);
    // Only the layouts of one date ask for it: the others run without one, whatever date an
    // earlier receipt of the browser left in the dialog.
    const TDateTime dia = !l.perguntaData || data_pagamento->Text().empty() ? 0 : data_pagamento->Date();
    // The time of day is dropped: 45000.75 goes in as 45000. No date, or one outside DataAceita's
    // range, sends a null parameter.
    if (dia != 0 && DataAceita(dia)) q.ParamByName("data").SetAsDate(std::floor(dia));
    else q.ParamByName("data").Clear();
    q.ParamByName("LISTA_VALOR_LIQUIDADO").SetAsString(v_lista_valor_liquidado);
    q.Open();
}

// The party of Q_Recibo's current row: its kind and its code.
void TF_Titulo_Pagar_DataPagamento::DoFavorecido(TQuery& q) {
    q.ParamByName("TIPO_FAVORECIDO").SetAsVariant(CampoDe(*Q_Recibo, "TIPO_FAVORECIDO"));
    q.ParamByName("CODIGO_FORNECEDOR").SetAsVariant(CampoDe(*Q_Recibo, "CODIGO_FORNECEDOR"));
}

void TF_Titulo_Pagar_DataPagamento::AbrePorFavorecido(TQuery& q) {
    q.Close();
    // Q_Recibo must be open on the party's row, since the parameters are copied from it.
    DoFavorecido(q);
    q.Open();
}

// Opens the party's payments of the date and reads the first row. With QTD_BAIXAS 1 and DATA_BAIXA
// on the day of DATA_PAGAMENTO the text says total; with 3 on the same day, final; with DATA_BAIXA
// null or on another day, partial. Q_HistoricoPagamento stays open for the payment lists.
std::string TF_Titulo_Pagar_DataPagamento::ReferenciaDoFavorecido() {
    TQuery& h = *Q_HistoricoPagamento;
    h.Close();
    h.ParamByName("Data").SetAsDate(std::floor(data_pagamento->Date()));
    DoFavorecido(h);
    h.Open();
    h.First();
    // Set before the count is tested: a count below 1 gives no text, yet the amount is kept for
    // TValor::DaData.
    v_valor_titulo = h.IsEmpty() ? 0 : CampoDe(h, "TOTAL_VALOR_LIQUIDO").AsDouble();
    if (h.IsEmpty()) return "";
    const int baixas = CampoDe(h, "QTD_BAIXAS").AsInteger();
    if (baixas < 1) return "";
    const Variant baixa = CampoDe(h, "DATA_BAIXA");
    // Whole days are compared, so 45000.6 and 45000 count as the same date.
    const bool quitadoNaData = !baixa.IsNull() && std::floor(baixa.AsDouble()) == std::floor(CampoDe(h, "DATA_PAGAMENTO").AsDouble());
    if (!quitadoNaData) return kParcial;
    return baixas == 1 ? "referente ao pagamento total do(s):" : "referente ao pagamento final do(s):";
}

void TF_Titulo_Pagar_DataPagamento::PreparaFavorecido(const TLeiaute& l) {
    // This runs from the group header's BeforePrint, so that the copies below find Q_Pagamento,
    // the lists and referencia_ already set for their party.
    AbrePorFavorecido(*Q_Pagamento);
    if (l.formas == recibo_pagar::TFormas::Eventos) AbrePorFavorecido(*Q_FormaPagamento);
    if (l.perguntaData) referencia_ = ReferenciaDoFavorecido();
}

void TF_Titulo_Pagar_DataPagamento::ImprimeRecibos(TF_Titulo_Pagar& lista, bool naTela) {
    TDataSet& atual = *lista.Q_TituloPagar;
    AbreEmpresa(CampoDe(atual, "CODIGO_EMPRESA"));
    // The reference can be kept for the whole run because the layout table is static.
    const TLeiaute& l = recibo_pagar::LeiauteDe(RetornaConfiguracao("IMPRIME_RECIBO_PAGAR").AsString());
    if (l.perguntaData) {
        // A short-lived query finds the last payment date of the browser's current title, which
        // becomes the dialog's starting value.
        auto ultimo = std::make_unique<TQuery>();
        ultimo->SetDatabaseName("Data_Base");
        ultimo->SQL.SetText(recibo_pagar::SqlUltimoPagamento());
        ultimo->ParamByName("TITULO").SetAsVariant(CampoDe(atual, "SEQUENCIAL_TITULO_PAGAR"));
        ultimo->Open();
        const Variant data = CampoDe(*ultimo, "DATA");
        if (data.IsNull() || data.IsEmpty()) {
            MessageDlg("Não existe Pagamento nesta data!", mtWarning, {mbOK});
            Abort();
        }
        data_pagamento->SetDate(std::floor(data.AsDouble()));
        if (ShowModal() != mrOk) return;
    }
    // Party layouts check the first party's paid value before printing: a sum of 0 or less warns
    // and aborts. PreparaFavorecido opens Q_Pagamento again for each party as the report reaches
    // it. The one-per-title layout (vias 0) has no such check and opens its own statement.
    if (l.vias > 0) {
        AbreRecibo(l);
        Q_Recibo->First();
        AbrePorFavorecido(*Q_Pagamento);
        if (CampoDe(*Q_Pagamento, "VALOR_PAGO").AsDouble() <= 0) {
            MessageDlg("Não existe pagamento para o título " + CampoDe(atual, "NUMERO_TITULO").AsString() + "!", mtWarning,
                       {mbOK});
            Abort();
        }
    } else {
        Q_Recibo_layoutA->Close();
        Q_Recibo_layoutA->ParamByName("LISTA_VALOR_LIQUIDADO").SetAsString(v_lista_valor_liquidado);
        Q_Recibo_layoutA->Open();
    }
    TppReport& r = *(this->*l.relatorio);
    r.AllowPrintToFile = true;
    r.DeviceType = naTela ? dtScreen : dtPrinter;
    // The global and previa refer to the same form; previa owns it, and the global is set just for
    // this run.
    std::unique_ptr<TF_Preview> previa(F_Preview = new TF_Preview(&lista));
    // Declared after previa, so it is destroyed first: F_Preview is null before the form is
    // deleted, also when Execute throws.
    struct Limpa {
        ~Limpa() { F_Preview = nullptr; }
    } limpa;
    previa->Execute(&r);
}

}  // namespace vorna
