// The detail's share of the title's charges: the amount due today from the value, abatement, fine,
// interest, discounts and boleto fee, the net value kept up to date while the user types, and the
// exits of the "Documento" page's charges and due date, which keep a percentage and its amount,
// a fixed and a daily interest, a discount and a daily discount from contradicting each other.
#include <cmath>

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lists.h"

namespace vorna {

namespace {

using D = TF_Titulo_Pagar_Detalhe;

constexpr const char* kValorAtualizado =
    "SELECT /* PRG #4044 */ VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))"
    " valor_atualizado\r\n"
    "  FROM DUAL";

constexpr const char* kDescontoAposVencimento =
    "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";

// What the amount due depends on; dates are day numbers, 0 when empty.
struct TEncargos {
    double valor = 0, abatimento = 0, multa = 0, moraDiaria = 0, valorJuros = 0;
    double desconto = 0, descontoDiario = 0, taxaBoleto = 0;
    bool descontoPercentual = false;
    double dataDesconto = 0, vencimentoOriginal = 0;
    bool liquidado = false;
};

// The due date a late payment counts from: paid on a Monday, a title due on the weekend before is
// on time.
double Referencia(double vencimento, double hoje) {
    if (DayOfWeek(hoje) != 2) return vencimento;
    switch (DayOfWeek(vencimento)) {
        case 7: return vencimento + 2;
        case 1: return vencimento + 1;
        default: return vencimento;
    }
}

// The amount due on `hoje`, unrounded. A title without an original due date owes no fine, no
// interest and no daily discount: there is no day to count from.
double Devido(const TEncargos& e, double hoje) {
    if (e.liquidado) return 0;
    const double base = e.abatimento > 0 ? e.valor - e.abatimento : e.valor;
    const bool temVencimento = e.vencimentoOriginal != 0;
    const double referencia = Referencia(e.vencimentoOriginal, hoje);
    const bool atrasado = temVencimento && hoje > referencia;
    const double multa = atrasado && e.multa > 0 ? e.multa : 0;
    const double juros = atrasado && e.moraDiaria > 0 ? (hoje - referencia) * e.moraDiaria : 0;
    const double jurosFixos = e.valorJuros > 0 ? e.valorJuros : 0;
    double desconto = 0;
    if (e.dataDesconto != 0 && e.dataDesconto >= hoje && e.desconto > 0)
        desconto = e.descontoPercentual ? e.desconto / 100 * e.valor : e.desconto;
    const double descontoDiario = temVencimento && e.vencimentoOriginal > hoje && e.descontoDiario > 0
                                      ? e.descontoDiario * (e.vencimentoOriginal - hoje)
                                      : 0;
    double total = base + multa + juros + jurosFixos;
    if (e.abatimento <= 0) total -= desconto + descontoDiario;
    else if (desconto <= 0) total -= descontoDiario;
    else total -= desconto;
    return total + e.taxaBoleto;
}

double Dia(const TField* f) { return f->IsNull() ? 0 : std::floor(f->AsDateTime()); }

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaEncargos() {
    Q_ValorAtualizado = CreateComponent<TQuery>(this, "Q_ValorAtualizado");
    Q_ValorAtualizado->SetDatabaseName("Data_Base");
    Q_ValorAtualizado->SQL.SetText(kValorAtualizado);
    CriaMoeda();
    CriaHistorico();
}

double TF_Titulo_Pagar_Detalhe::CalculaEncargos() {
    TQuery& t = *MainTable;
    auto valor = [&t](const char* campo) { return t.FieldByName(campo)->AsFloat(); };
    TEncargos e;
    e.liquidado = !t.FieldByName("DATA_BAIXA")->IsNull();
    e.valor = valor("VALOR");
    e.abatimento = valor("ABATIMENTO");
    e.multa = valor("MULTA");
    e.moraDiaria = valor("MORA_DIARIA");
    e.valorJuros = valor("VALOR_JUROS");
    e.desconto = valor("DESCONTO");
    e.descontoPercentual = t.FieldByName("DESC_TIPO_DESCONTO")->AsString() == "%";
    e.descontoDiario = valor("DESCONTO_DIARIO");
    e.taxaBoleto = valor("TAXA_BOLETO");
    e.dataDesconto = Dia(t.FieldByName("DATA_DESCONTO"));
    e.vencimentoOriginal = Dia(t.FieldByName("DATA_VENCIMENTO_ORIGINAL"));
    return Devido(e, std::floor(Date()));
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    TQuery& t = *MainTable;
    Q_ValorAtualizado->Close();
    Q_ValorAtualizado->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    Q_ValorAtualizado->Open();
    if (!Editando()) return;
    t.FieldByName("VALOR_ATUALIZADO")->SetAsVariant(Q_ValorAtualizado->FieldByName("valor_atualizado")->AsVariant());
    t.FieldByName("VALOR_LIQUIDO")->SetAsFloat(CalculaEncargos());
}

// ---------------------------------------------------------------- exits

namespace {

// A discount may not outlast the title: the discount date after the due date is refused and
// cleared.
void ConfereDataDesconto(D& d) {
    if (d.DBDateEdit4->Date() == 0 || !(d.DBDateEdit3->Date() < d.DBDateEdit4->Date())) return;
    MessageDlg(kDescontoAposVencimento, mtInformation, {mbOK});
    if (d.Editando()) d.MainTable->FieldByName("DATA_DESCONTO")->Clear();
    else d.DBDateEdit4->Clear();
    if (d.DBDateEdit4->CanFocus()) d.DBDateEdit4->SetFocus();
}

TField& Campo(D& d, const char* nome) { return *d.MainTable->FieldByName(nome); }

// An amount that follows its percentage of the value.
void Percentual(D& d, const char* percentual, const char* valor) {
    Campo(d, valor).SetAsFloat(Campo(d, percentual).AsFloat() * Campo(d, "VALOR").AsFloat() / 100);
}

// The discount's editors follow whether there is a discount: with one, its date (and type) may be
// set and a daily discount goes; without, its date goes and the daily discount takes the focus.
void EditoresDesconto(D& d, bool comTipo) {
    const bool comDesconto = Campo(d, "DESCONTO").AsFloat() != 0;
    d.DBDateEdit4->SetEnabled(comDesconto);
    if (comTipo) {
        d.DBComboBox1->SetEnabled(comDesconto);
        d.DBComboBox1->Color = comDesconto ? clWindow : clMenu;
    }
    if (comDesconto) {
        TWinControl* foco = comTipo ? static_cast<TWinControl*>(d.DBComboBox1) : d.DBDateEdit4;
        if (foco->CanFocus()) foco->SetFocus();
        if (Campo(d, "DESCONTO_DIARIO").AsFloat() != 0) Campo(d, "DESCONTO_DIARIO").SetAsFloat(0);
    } else {
        Campo(d, "DATA_DESCONTO").Clear();
        if (d.DBEdit16->CanFocus()) d.DBEdit16->SetFocus();
    }
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(TObject*) {
    if (Editando() && Campo(*this, "JUROS_MULTA").AsFloat() > 0) Percentual(*this, "JUROS_MULTA", "MULTA");
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(TObject*) {
    ConfereDataDesconto(*this);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(TObject*) {
    if (Editando()) {
        if (Campo(*this, "JUROS_MORA").AsFloat() > 0) Percentual(*this, "JUROS_MORA", "MORA_DIARIA");
        if (Campo(*this, "MORA_DIARIA").AsFloat() != 0 && Campo(*this, "VALOR_JUROS").AsFloat() != 0)
            Campo(*this, "VALOR_JUROS").SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(TObject*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(TObject*) {
    if (Editando() && Campo(*this, "VALOR_JUROS").AsFloat() != 0 && Campo(*this, "MORA_DIARIA").AsFloat() != 0) {
        Campo(*this, "MORA_DIARIA").SetAsFloat(0);
        Campo(*this, "JUROS_MORA").SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(TObject*) {
    if (Editando() && Campo(*this, "DESCONTO_DIARIO").AsFloat() > 0 && Campo(*this, "DESCONTO").AsFloat() > 0) {
        Campo(*this, "DESCONTO").SetAsFloat(0);
        Campo(*this, "DATA_DESCONTO").Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::edtDescontoExit(TObject*) {
    if (Editando()) EditoresDesconto(*this, true);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(TObject*) {
    if (Editando()) EditoresDesconto(*this, false);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(TObject*) {
    if (Editando() && Campo(*this, "TAXA_BOLETO").AsFloat() != 0) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(TObject*) {
    if (Campo(*this, "DATA_VENCIMENTO").IsNull()) {
        MessageDlg("Atenção! Informe a data de vencimento! ", mtInformation, {mbOK});
        if (DBDateEdit3->CanFocus()) DBDateEdit3->SetFocus();
        Abort();
    }
    ConfereDataDesconto(*this);
}

}  // namespace vorna
