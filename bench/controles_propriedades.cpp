// What the screens' handlers pay for the properties they change, with no view attached (the
// scripted user, every test and script): the path a person's view would be told of changes on.
// - "Propriedades": one round of every property a handler changes on a small form (caption, text,
//   checked, item index, items, enabled, visible, read-only, colour, font style, hint, focus, a
//   grid's rows and current row), each set to a new value.
// - "Roteiro": the scripted user's script of 50 rounds of typing into an edit, ticking a check
//   box, choosing a combo item and clicking a button, each handler changing the other controls'
//   properties, run against the form shown modally, as a screen test runs it.
// Built from the same sources before and after the view existed, the two show what the view's
// seam costs the scripted tests. Goals, in microseconds: every property once at most 1, a round of the
// script at most 10.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_metas.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"

namespace {

using namespace vorna;

constexpr int kRondas = 50;

struct Tela {
    TForm form{nullptr};
    TLabel* rotulo = CreateComponent<TLabel>(&form, "L_Cliente", &form);
    TEdit* cliente = CreateComponent<TEdit>(&form, "E_Cliente", &form);
    TEdit* numero = CreateComponent<TEdit>(&form, "E_Numero", &form);
    TCheckBox* abertos = CreateComponent<TCheckBox>(&form, "CB_Abertos", &form);
    TComboBox* empresa = CreateComponent<TComboBox>(&form, "CB_Empresa", &form);
    TRadioGroup* origem = CreateComponent<TRadioGroup>(&form, "RG_Origem", &form);
    TPanel* painel = CreateComponent<TPanel>(&form, "P_Totais", &form);
    TStringGrid* grade = CreateComponent<TStringGrid>(&form, "SG_Titulos", &form);
    TButton* pesquisa = CreateComponent<TButton>(&form, "B_Pesquisa", &form);
    int volta = 0;

    Tela() {
        form.SetCaption("Títulos");
        rotulo->SetCaption("&Cliente");
        empresa->Items = {"EMPRESA UM", "EMPRESA DOIS", "EMPRESA TRES"};
        origem->Items = {"Todos", "Manuais", "Faturados"};
        pesquisa->SetCaption("&Pesquisar");
        cliente->OnChange = [this](TObject*) {
            rotulo->SetCaption(cliente->Text().empty() ? "&Cliente" : "&Cliente: " + cliente->Text());
            pesquisa->SetEnabled(!cliente->Text().empty());
        };
        abertos->OnClick = [this](TObject*) {
            painel->SetVisible(abertos->Checked());
            numero->SetReadOnly(!abertos->Checked());
            numero->Color = abertos->Checked() ? clWindow : clBtnFace;
        };
        empresa->OnChange = [this](TObject*) {
            origem->SetItemIndex(empresa->ItemIndex());
            painel->SetCaption(empresa->Text());
            painel->Font.Style = empresa->ItemIndex() == 0 ? unsigned{fsBold} : 0u;
        };
        pesquisa->OnClick = [this](TObject*) {
            grade->SetRowCount(2 + ++volta % 20);
            grade->SetRow(1 + volta % (grade->RowCount() - 1));
            grade->SetCells(1, grade->Row(), std::to_string(volta));
            painel->Hint = "Pesquisa " + std::to_string(volta);
        };
    }

    // Every property once, to a value other than the one it holds.
    void Muda(int i) {
        const bool par = i % 2 == 0;
        rotulo->SetCaption(par ? "&Cliente" : "C&liente");
        cliente->SetText(par ? "CLIENTE UM" : "CLIENTE DOIS");
        abertos->SetChecked(par);
        empresa->SetItemIndex(i % 3);
        origem->SetItemIndex((i + 1) % 3);
        if (i % 10 == 0) empresa->Items = {par ? "EMPRESA UM" : "EMPRESA 1", "EMPRESA DOIS", "EMPRESA TRES"};
        numero->SetEnabled(par);
        painel->SetVisible(par);
        numero->SetReadOnly(!par);
        numero->Color = par ? clWindow : clBtnFace;
        painel->Font.Style = par ? unsigned{fsBold} : 0u;
        pesquisa->Hint = par ? "Pesquisar os títulos" : "Pesquisar";
        (par ? static_cast<TControl*>(cliente) : static_cast<TControl*>(empresa))->SetFocus();
        grade->SetRowCount(par ? 10 : 12);
        grade->SetRow(1 + i % 9);
    }
};

void Propriedades(benchmark::State& state) {
    Tela t;
    t.form.Show();
    int i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) t.Muda(i++);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(t.grade->Row());
    state.counters["us_por_rodada"] = s * 1e6 / static_cast<double>(state.iterations());
}

void Roteiro(benchmark::State& state) {
    Tela t;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        UiDriver usuario;
        for (int r = 0; r < kRondas; ++r)
            usuario.SetText("E_Cliente", "")
                .TypeText("E_Cliente", "CLI")
                .Check("CB_Abertos", r % 2 == 0)
                .SelectItem("CB_Empresa", r % 3)
                .Click("B_Pesquisa");
        usuario.Close(mrOk);
        t.form.ShowModal();
        if (usuario.Failed()) state.SkipWithError(usuario.Failure().c_str());
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(t.volta);
    state.counters["us_por_rodada"] = s * 1e6 / (static_cast<double>(state.iterations()) * kRondas);
}

BENCHMARK(Propriedades)->Unit(benchmark::kNanosecond);
BENCHMARK(Roteiro)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::ContadorAteh("Every property changed once, microseconds", "Propriedades", "us_por_rodada", 1.0),
         Meta::ContadorAteh("A round of the script (five gestures and their handlers), microseconds", "Roteiro", "us_por_rodada",
                            10.0)});
}
