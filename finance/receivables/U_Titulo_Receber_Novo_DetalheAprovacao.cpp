// The title detail's approval of manual titles and its instalment button. A company may require
// that its manual titles be approved: the detail then shows a strip with the title's approval
// situation and a button that sends the title for approval (the database row goes to 'N' at
// once, committed on its own, and the title's report is stored for the approver) or takes it back
// for editing ('P'). The decision itself is taken elsewhere.
#include <string>

#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna {

namespace {

// The captions double as the button's state: the click handler compares the current caption with
// kEnviar to choose between sending and taking back, so the button must get its caption from these
// constants and not from a separate literal.
constexpr const char* kEnviar = "Enviar Aprovação";
constexpr const char* kDicaEnviar = "Enviar Título para Aprovação";
constexpr const char* kRetornar = "Retornar Edição";
constexpr const char* kDicaRetornar = "Retornar Enviar Título Edição";

// The approval situation of the title, written and committed at once.
constexpr const char* kSituacaoAprovacao =
    "BEGIN\r\n"
    "  UPDATE VORNA_FIN.TITULO_RECEBER\r\n"
    "     SET SITUACAO_APROVACAO = :SITUACAO_APROVACAO,\r\n"
    "         DATA_APROVACAO = NULL,\r\n"
    "         USUARIO_APROVACAO = NULL\r\n"
    "   WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE;\r\n"
    "  COMMIT;\r\n"
    "END;";

// The strip's background for each situation ('P' and any other: blue).
constexpr TColor kCorAguardando = clYellow;
constexpr TColor kCorAprovado = static_cast<TColor>(0x000F9E00);
constexpr TColor kCorReprovado = clRed;
// The bytes run blue, green, red: 0x00E4782B is blue E4, green 78, red 2B, hence the blue named
// above, and 0x000F9E00 comes out green.
constexpr TColor kCorPendente = static_cast<TColor>(0x00E4782B);

// Falls back to the global list when the owner is some other component or null, so the result is
// null if that global is not set either.
TF_Titulo_Receber_Novo* ListaDoDetalhe(TComponent* owner) {
    if (auto* l = dynamic_cast<TF_Titulo_Receber_Novo*>(owner)) return l;
    return F_Titulo_Receber_Novo;
}

// True while the row accepts field writes, whether it is an existing row or a new one.
bool EmEdicao(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

}  // namespace

// Builds the strip and the user group and wires the two buttons. It only uses tsDocumento,
// B_GerarParcelas and B_EnviarAprovacao, so they must be created before this runs. Without a list
// the texts are created but stay unbound.
void TF_Titulo_Receber_Novo_Detalhe::CriaAprovacao() {
    TF_Titulo_Receber_Novo* lista = ListaDoDetalhe(Owner());
    TDataSource* fonte = lista ? lista->DS_Titulo_Receber : nullptr;
    pnlSituacaoAprovacao = CriaControle<TPanel>(this, "pnlSituacaoAprovacao", this);
    pnlSituacaoAprovacao->Align = TAlign::alTop;
    // A starting colour only: AtualizaCorSituacaoAprovacao replaces it whenever
    // ConfiguraEnvioAprovacao shows the strip.
    pnlSituacaoAprovacao->Color = clGreen;
    pnlSituacaoAprovacao->Font.Color = clWhite;
    dbtSituacaoAprovacao = CriaControle<TDBText>(this, "dbtSituacaoAprovacao", pnlSituacaoAprovacao);
    dbtSituacaoAprovacao->Font.Color = clWhite;
    dbtSituacaoAprovacao->SetDataField("DESCRICAO_SITUACAO_APROVACAO");
    gbUsuarios = CriaControle<TGroupBox>(this, "gbUsuarios", tsDocumento, "Usuários");
    // Each caption before the user and the moment it names: "Criação" who and when, "Aprovação" who
    // and when.
    const auto texto = [&](const char* nome, const char* campo) {
        TDBText* t = CriaControle<TDBText>(this, nome, gbUsuarios);
        t->SetDataField(campo);
        if (fonte) t->SetDataSource(fonte);
    };
    lblCriacao = CriaControle<TLabel>(this, "lblCriacao", gbUsuarios, "Criação");
    texto("dbtUsuarioCriacao", "USUARIO_CRIACAO");
    texto("dbtDataCriacao", "DATA_CRIACAO");
    lblAprovacao = CriaControle<TLabel>(this, "lblAprovacao", gbUsuarios, "Aprovação");
    texto("dbtUsuarioAprova", "USUARIO_APROVA");
    texto("dbtDataAprova", "DATA_APROVA");
    if (fonte) dbtSituacaoAprovacao->SetDataSource(fonte);
    B_GerarParcelas->Hint = "Gera as parcelas do Título";
    B_GerarParcelas->OnClick = [this](TObject* s) { b_parcelaClick(s); };
    B_EnviarAprovacao->Hint = "Enviar para Aprovação";
    B_EnviarAprovacao->OnClick = [this](TObject* s) { B_EnviarAprovacaoClick(s); };
}

// Decides from the current row whether approval applies, then sets visibility, colour and caption
// together. An early return on a hidden detail or closed table leaves the controls as they were.
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEnvioAprovacao() {
    // The origin selector also changes while the list scrolls under a hidden detail.
    if (!Visible() || !MainTable || !MainTable->Active()) return;
    TDataSet& t = Titulo();
    // All conditions must hold: the company parameter is 1, the title is manual and the origin
    // selector stands on its first item. The query's state is tested before its field is read, so
    // a closed or empty parameter query counts as approval not required.
    const bool exige = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                       Q_Parametros->FieldByName("obrig_aprov_receber_manuais")->AsFloat() == 1 &&
                       t.FieldByName("MANUAL")->AsFloat() == 1 && rgOrigem->ItemIndex() == 0;
    B_EnviarAprovacao->SetVisible(exige);
    pnlSituacaoAprovacao->SetVisible(exige);
    if (!exige) return;
    AtualizaCorSituacaoAprovacao();
    // A title at 'P' is offered for sending; one at 'N', 'A' or 'R' gets the caption for going
    // back to editing.
    const bool pendente = t.FieldByName("SITUACAO_APROVACAO")->AsString() == "P";
    B_EnviarAprovacao->SetCaption(pendente ? kEnviar : kRetornar);
    B_EnviarAprovacao->Hint = pendente ? kDicaEnviar : kDicaRetornar;
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaCorSituacaoAprovacao() {
    // Reset first because the controls outlive the title: after a rejected one the caption would
    // otherwise remain "Reprovação".
    lblAprovacao->SetCaption("Aprovação");
    TColor texto = clWhite;
    std::string situacao = Titulo().FieldByName("SITUACAO_APROVACAO")->AsString();
    // A title with no situation yet is painted as pending.
    if (situacao.empty()) situacao = "P";
    if (situacao == "N") {
        // Black is for the yellow background, where white would be hard to read; the other colours
        // keep white.
        texto = clBlack;
        pnlSituacaoAprovacao->Color = kCorAguardando;
    } else if (situacao == "A") {
        pnlSituacaoAprovacao->Color = kCorAprovado;
    } else if (situacao == "R") {
        pnlSituacaoAprovacao->Color = kCorReprovado;
        lblAprovacao->SetCaption("Reprovação");
    } else {
        pnlSituacaoAprovacao->Color = kCorPendente;
    }
    pnlSituacaoAprovacao->Font.Color = texto;
    dbtSituacaoAprovacao->Font.Color = texto;
}

// Saves pending changes, refuses settled or waiting titles, asks, commits the new situation and
// then brings the row and controls into line. The saving comes before the checks and the question,
// so it stands even if the user answers no.
void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(TObject*) {
    TDataSet& t = Titulo();
    if (EmEdicao(t)) {
        // A return-of-goods title is not saved here, nor is a row without changes. Saving may take
        // the row out of edit, so the next line reopens it.
        if (!TituloDevolucao() && RegistroAlterado(dynamic_cast<TQuery*>(MainTable))) Grava();
        if (!EmEdicao(t)) t.Edit();
    }
    if (!t.FieldByName("DATA_BAIXA")->IsNull()) {
        MessageDlg("Operação não permitida! O Título já foi baixado.", mtError, {mbOK});
        // Both refusals abort outside the try block below, so its handler does not report them as
        // a failed send.
        Abort();
    }
    const std::string situacao = t.FieldByName("SITUACAO_APROVACAO")->AsString();
    if (situacao == "N") {
        MessageDlg("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                   "Aprovação para Reabrir e realizar novas alterações!.",
                   mtError, {mbOK});
        Abort();
    }
    // The caption decides the direction: "Enviar Aprovação" gives 'N', the other caption gives
    // 'P'.
    const bool envio = B_EnviarAprovacao->Caption() == kEnviar;
    const std::string pergunta = situacao == "A" ? "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"
                                                 : std::string("Deseja ") +
                                                       (envio ? "Enviar para Aprovação" : "Retornar para Edição") +
                                                       " o Título à Receber?";
    if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const std::string nova = envio ? "N" : "P";
    // The patch repeats what the update committed.
    const auto patch = [&](TDataSet& d) {
        d.FieldByName("SITUACAO_APROVACAO")->SetAsString(nova);
        d.FieldByName("DESCRICAO_SITUACAO_APROVACAO")->SetAsString(envio ? "Aguardando Aprovação" : "Pendente");
        d.FieldByName("USUARIO_APROVA")->Clear();
        d.FieldByName("DATA_APROVA")->Clear();
        d.FieldByName("SITUACAO_APROVA")->SetAsString(nova);
    };
    try {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(kSituacaoAprovacao);
        q.ParamByName("SITUACAO_APROVACAO").SetAsString(nova);
        q.ParamByName("CHAVE").SetAsFloat(t.FieldByName("CHAVE")->AsFloat());
        q.ExecSQL();
        // Only sending stores a report. The casts drop the time of day from the server's moment,
        // so 45000.75 is passed as 45000.
        if (envio)
            ListaDoDetalhe(Owner())->GeraRelatorio(
                1, static_cast<double>(static_cast<long long>(static_cast<double>(RetornaDataHoraServidor()))),
                t.FieldByName("CHAVE")->AsFloat());
        // The caption is turned round so that the next click means the opposite action.
        B_EnviarAprovacao->SetCaption(envio ? kRetornar : kEnviar);
        B_EnviarAprovacao->Hint = envio ? kDicaRetornar : kDicaEnviar;
        // Must come before the colour update, which reads SITUACAO_APROVACAO from the row and
        // would otherwise paint the previous situation.
        EscreveDerivado(patch);
        AtualizaCorSituacaoAprovacao();
        HabilitaEdicaoTitulo(!envio);
    } catch (const Exception& e) {
        MessageDlg("Falha ao enviar o Título à Receber para Aprovação. Erro: " + e.Message(), mtError, {mbOK});
    }
}

// Needs F_GerarParcelas to exist already, as it is dereferenced without being created here.
void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(TObject*) {
    TDataSet& t = Titulo();
    if (Editores[cValor]->Text().empty()) {
        MessageDlg("Valor deve ser digitado !", mtError, {mbOK});
        if (Editores[cValor]->CanFocus()) Editores[cValor]->SetFocus();
        return;
    }
    // The title is saved before the dialog opens, so the instalments start from a stored row.
    if (EmEdicao(t)) Grava();
    TF_GerarParcelasContasReceber& dialogo = *F_GerarParcelas;
    TField& vencimento = *t.FieldByName("DATA_VENCIMENTO_ORIGINAL");
    // A null due date shows as blank instead of being formatted as a date.
    dialogo.Label3->SetCaption(vencimento.IsNull() ? "" : DateToStr(vencimento.AsDateTime()));
    dialogo.Label7->SetCaption(FormatFloat("##,###,##0.00", t.FieldByName("VALOR")->AsFloat()));
    dialogo.Edit1->SetText("1");
    // Normal mode: the contract's value and the instalments' total stay hidden.
    for (TControl* c : {static_cast<TControl*>(dialogo.Label5), static_cast<TControl*>(dialogo.Label8),
                        static_cast<TControl*>(dialogo.Label6), static_cast<TControl*>(dialogo.DBText1)})
        c->SetVisible(false);
    dialogo.RadioGroup1->SetItemIndex(1);
    dialogo.ShowModal();
    // Read before the query is closed, while the current row is still there. If the dialog left
    // 8120 in v_new_sequencial, title 8120 is shown next; if it left 0, the same title is
    // reloaded.
    const double chave = dialogo.v_new_sequencial != 0 ? dialogo.v_new_sequencial : t.FieldByName("CHAVE")->AsFloat();
    TQuery& q = *ListaDoDetalhe(Owner())->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(p).SetAsString("S");
    q.Open();
    // If the key finds no row there is nothing to edit, so edit mode is not requested.
    if (!q.IsEmpty()) q.Edit();
    PageControl1->SetActivePage(tsDocumento);
    if (Editores[cVencimentoOriginal]->CanFocus()) Editores[cVencimentoOriginal]->SetFocus();
    gerou_parcela = 1;
}

}  // namespace vorna
