// The payment receipts of the payables browser's chosen titles: the small dialog that asks the
// payment date, and the holder of the six receipt reports and their queries. The configuration
// column IMPRIME_RECIBO_PAGAR chooses the layout; the reports are built from one table of what
// differs between the layouts (U_Titulo_Pagar_DataPagamentoRelatorios.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/forms/C_Filter.h"
#include "platform/base/Variant.h"

namespace vorna {

class TDateEdit;
class TLabel;
class TQuery;
class TppDBPipeline;
class TppReport;
class TF_Titulo_Pagar;

namespace recibo_pagar {
struct TLeiaute;
enum class TValor;
}

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    VORNA_CLASS(TF_Titulo_Pagar_DataPagamento, TFilter)
public:
    explicit TF_Titulo_Pagar_DataPagamento(TComponent* owner = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    TLabel* Label1;   // "Data Pagamento"
    TDateEdit* data_pagamento;

    TQuery* Q_Empresa_Report;       // the company of the browser's current title (:CODIGO_EMPRESA)
    TQuery* Q_Firma;                // the same company, the paying firm of the declaration
    TQuery* Q_Recibo;               // one row per party and settled state
    TQuery* Q_HistoricoPagamento;   // the party's payments of the date (:Data, :TIPO_FAVORECIDO, :CODIGO_FORNECEDOR)
    TQuery* Q_FormaPagamento;       // every payment event of the party (:TIPO_FAVORECIDO, :CODIGO_FORNECEDOR)
    TQuery* Q_Pagamento;            // VALOR_PAGO: the sum of those events
    TQuery* Q_Recibo_layoutA;       // one row per chosen title
    TppDBPipeline* ppDB_Recibo;
    TppDBPipeline* ppDB_Recibo_layoutA;

    TppReport* ppReport1;     // 'LAYOUT_B'
    TppReport* ppReport2;     // 'LAYOUT_C'
    TppReport* ppReport3;     // 'LAYOUT_D'
    TppReport* ppReport4;     // any other value: one receipt per title
    TppReport* ppReport5;     // 'LAYOUT_E'
    TppReport* ppRLayout_F;   // 'LAYOUT_F'

    std::string v_lista_valor_liquidado = "N";
    double v_valor_titulo = 0;

    // An empty date is refused with the focus back on it; otherwise the dialog closes with OK.
    void B_OKClick(TObject* sender) override;
    void B_CancelaClick(TObject* sender) override;

    // The receipts of the titles in key list 0 for the browser's current title: previewed when
    // the browser's receipt button asked for them (device "Screen"), else for the printer. A
    // missing payment is warned of and ends in a silent abort; a cancelled date prints nothing.
    void ImprimeRecibos(TF_Titulo_Pagar& lista, bool naTela);

    // The report of a configuration value (any other value: ppReport4).
    TppReport* RelatorioDe(const std::string& configuracao);

    // The payments of the date of Q_Recibo's current party, their reference text ("referente ao
    // pagamento ...") and v_valor_titulo, from the first payment; no payment: an empty text and 0.
    std::string ReferenciaDoFavorecido();

    // One printed receipt copy's printables (U_Titulo_Pagar_DataPagamentoKit.h).
    struct TVia;

private:
    void CriaConsultas();
    void MontaRelatorios();
    void MontaRelatorio(const recibo_pagar::TLeiaute& l);
    void MontaPorTitulo(TppReport& r);
    void MontaVias(TppReport& r, const recibo_pagar::TLeiaute& l);
    void MontaViaUnica(TppReport& r, const recibo_pagar::TLeiaute& l);
    void AbreEmpresa(const Variant& empresa);
    void AbreRecibo(const recibo_pagar::TLeiaute& l);
    void DoFavorecido(TQuery& q);
    void AbrePorFavorecido(TQuery& q);
    // Before each party's receipts: its paid value, events or payments of the date.
    void PreparaFavorecido(const recibo_pagar::TLeiaute& l);
    void PreencheVia(TVia& via);
    double Valor(recibo_pagar::TValor qual) const;
    void CarregaLogotipo(TppReport& r);

    std::vector<std::unique_ptr<TVia>> vias_;
    std::vector<TppReport*> comLogotipo_;
    std::string referencia_;
    bool formasImpressas_ = false;   // the single-copy layout has listed the party's payments
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;

}  // namespace vorna
