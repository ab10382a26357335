// The boleto batch of the receivable list: "&Boleto" produces the boletos of every marked title in
// one run. Titles without a boleto get one through the detail's "Atualizar" in batch mode, titles
// with boletos get their newest one printed or previewed again; the boleto form is shown once and
// its choices drive the rest of the run. A title left out gets its reason as an inconsistency row,
// which the "Gerado" cell's button lists; a refusal of the homologation gate ends the run with
// the divergence report.
#include <memory>
#include <string>
#include <vector>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

constexpr const char* kEspecieNaoCobranca =
    "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!";
constexpr const char* kTituloLiquidado = "Não é permitido gerar boleto de títulos liquidados!";

// A record of the search as the batch reads it, by the texts its columns show.
struct TRegistroLote {
    Variant chave;
    bool marcado = false;
    bool semBoleto = false;
};

// Every record of the search, in order, without moving the cursor.
std::vector<TRegistroLote> RegistrosDaPesquisa(TQuery& q) {
    std::vector<TRegistroLote> registros;
    if (!q.Active()) return registros;
    for (int r = 1; q.PeekRecord(r, [&] {
             registros.push_back({q.FieldByName("CHAVE")->AsVariant(), q.FieldByName("check")->DisplayText() == "1",
                                  q.FieldByName("QTDE_BOLETOS")->DisplayText() == "0"});
         });
         ++r) {
    }
    return registros;
}

}  // namespace

void TF_Titulo_Receber_Novo::CriaBoletos() {
    b_Boleto->OnClick = [this](TObject* s) { b_BoletoClick(s); };
    cxEditRepository1 = CreateComponent<TcxEditRepository>(this, "cxEditRepository1");
    cxEditRepository1ButtonItem1 = CreateComponent<TcxEditRepositoryButtonItem>(cxEditRepository1, "cxEditRepository1ButtonItem1");
    TcxButtonEditProperties& p = cxEditRepository1ButtonItem1->Properties;
    p.ReadOnly = true;
    p.Buttons.at(0).Hint = "Visualizar as inconsistências";
    p.Buttons.at(0).ImageIndex = 0;
    p.OnButtonClick = [this](TObject* s, int i) { cxEditRepository1ButtonItem1PropertiesButtonClick(s, i); };
    view_TituloReceberGerado = dynamic_cast<TcxGridDBBandedColumn*>(FindComponent("view_TituloReceberGerado"));
    view_TituloReceberGerado->Caption = "Gerado";
    view_TituloReceberGerado->OnGetProperties = [this](TcxGridColumn* c, int row, TcxCustomEditProperties*& props) {
        view_TituloReceberGeradoGetProperties(c, row, props);
    };
}

int TF_Titulo_Receber_Novo::ContaTitulosSelecionados() {
    int n = 0;
    for (const TRegistroLote& r : RegistrosDaPesquisa(*Q_Titulo_Receber)) n += r.marcado ? 1 : 0;
    return n;
}

int TF_Titulo_Receber_Novo::ContaBoletosNovos() {
    int n = 0;
    for (const TRegistroLote& r : RegistrosDaPesquisa(*Q_Titulo_Receber)) n += r.marcado && r.semBoleto ? 1 : 0;
    return n;
}

void TF_Titulo_Receber_Novo::ExibeDivergenciaHomologacao() { MostraDivergenciaHomologacao(); }

void TF_Titulo_Receber_Novo::b_BoletoClick(TObject*) {
    const int n = ContaTitulosSelecionados();
    if (n < 1) {
        MessageDlg("Nenhum título foi selecionado.", mtWarning, {mbOK});
        return;
    }
    const std::string s = n >= 2 ? "s" : "";
    if (MessageDlg("Confirma a geração do" + s + " boleto" + s + " do" + s + " Título" + s + " selecionado" + s + "?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe& d = *F_Detalhe;
    Q_Titulo_Receber->DisableControls();
    // The end of the run, also when it ends by an error: a fresh search, the batch flag down.
    const auto conclui = [&] {
        d.ImpressaoBoletoPelaTelaTituloReceber = false;
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->Open();
        Q_Titulo_Receber->EnableControls();
    };
    try {
        BoletosNovos = ContaBoletosNovos();
        d.vMostrouTelaImpressaoBoleto = false;
        d.vErroHomologacao = false;
        GeraBoletos();
        ImprimeBoletosExistentes();
        if (d.vErroHomologacao) ExibeDivergenciaHomologacao();
    } catch (...) {
        conclui();
        throw;
    }
    conclui();
}

// The titles without a boleto, through the detail's batch on the list's current row.
void TF_Titulo_Receber_Novo::GeraBoletos() {
    if (BoletosNovos <= 0) return;
    TF_Titulo_Receber_Novo_Detalhe& d = *F_Detalhe;
    d.ImpressaoBoletoPelaTelaTituloReceber = true;
    d.FormShow(this);
    d.vErroHomologacao = false;
    d.btnNovoBoletoClick(d.btnNovoBoleto);
    d.ImpressaoBoletoPelaTelaTituloReceber = false;
    delete F_Titulo_Receber_Novo_Detalhe_Boleto;
    F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

// The marked titles that had boletos at the search: their newest boleto printed or previewed as
// chosen in the boleto form, which is shown here when the first phase did not show it.
void TF_Titulo_Receber_Novo::ImprimeBoletosExistentes() {
    TF_Titulo_Receber_Novo_Detalhe& d = *F_Detalhe;
    TQuery& q = *Q_Titulo_Receber;
    const std::vector<TRegistroLote> registros = RegistrosDaPesquisa(q);
    q.First();
    for (const TRegistroLote& r : registros) {
        d.ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            if (!q.Locate("CHAVE", r.chave)) continue;
            if (!r.marcado || r.semBoleto) continue;
            const double chave = q.FieldByName("CHAVE")->AsFloat();
            ExcluiInconsistenciasTitulo(chave);
            if (q.FieldByName("TIPO_COBRANCA")->AsString() != "CO") {
                InsereInconsistencia(kEspecieNaoCobranca, chave);
                continue;
            }
            if (!Trim(q.FieldByName("DATA_BAIXA")->AsString()).empty()) {
                InsereInconsistencia(kTituloLiquidado, chave);
                continue;
            }
            if (d.vMostrouTelaImpressaoBoleto) {
                auto servico = std::make_unique<TF_eDocImpressaoBoleto>(this);
                servico->ImpressaoBoletoPelaTelaTituloReceber = true;
                servico->Empresa = q.FieldByName("CODIGO_EMPRESA")->AsFloat();
                servico->ImprimeBoletoGerado(chave, ImprimeVisualiza == "V");
                continue;
            }
            std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> boleto(
                F_Titulo_Receber_Novo_Detalhe_Boleto = new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
            struct Global {
                ~Global() { F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr; }
            } global;
            boleto->ImpressaoBoletoPelaTelaTituloReceber = true;
            boleto->setSequencialTitulo(chave);
            boleto->HabilitaDesabilitaComponentes(BoletosNovos > 0);
            // The gate's refusal of an earlier title stays recorded whatever this one gives.
            const bool recusa = d.vErroHomologacao;
            boleto->ShowModal();
            d.vMostrouTelaImpressaoBoleto = true;
            d.vErroHomologacao = recusa || d.vErroHomologacao;
        } catch (const Exception& e) {
            InsereInconsistencia(e.Message(), q.FieldByName("CHAVE")->AsFloat());
        }
    }
}

void TF_Titulo_Receber_Novo::view_TituloReceberGeradoGetProperties(TcxGridColumn* sender, int row,
                                                                   TcxCustomEditProperties*& properties) {
    TcxGridDBTableView& v = *sender->GridView();
    const std::string gerado = VarToStr(v.Value(row, *sender));
    const TcxGridColumn* quantidade = v.GetColumnByFieldName("QTDE_INCONSISTENCIAS");
    const int inconsistencias = quantidade ? StrToIntDef(Trim(VarToStr(v.Value(row, *quantidade))), 0) : 0;
    if (gerado == "Não" && inconsistencias > 0) properties = &cxEditRepository1ButtonItem1->Properties;
}

void TF_Titulo_Receber_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(TObject*, int) {
    TF_Titulo_Receber_Inconsistencias* propria = F_Titulo_Receber_Inconsistencias;
    std::unique_ptr<TF_Titulo_Receber_Inconsistencias> form(F_Titulo_Receber_Inconsistencias =
                                                                new TF_Titulo_Receber_Inconsistencias(this));
    struct Global {
        TF_Titulo_Receber_Inconsistencias* anterior;
        ~Global() { F_Titulo_Receber_Inconsistencias = anterior; }
    } global{propria};
    form->ShowModal();
}

}  // namespace vorna
