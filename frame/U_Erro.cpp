/*
 * Turns an exception into a dialog. InstalaTratadorExcecoes hooks the application's exception
 * event to Translate, which tries the inconsistency list for accounting errors and otherwise falls
 * through to MostraMensagem. The raw message and the technical text travel separately: the first
 * is translated for the memo, the second gathers step failures and is kept in sMensagemTecnica for
 * the copy command. Database steps go through Tenta, so that a second failure adds to the report
 * instead of replacing it.
 */
#include "frame/U_Erro.h"

#include <memory>

#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

TF_Erro* F_Erro = nullptr;

namespace {

constexpr const char* kGravaInconsistencia =
    "BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
constexpr const char* kZeraInconsistencia =
    "BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
    "DELETE VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

// The query lives only for this call, and a database error leaves as an exception, which is what
// Tenta relies on to detect a failed step.
void ExecutaBloco(const char* bloco) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(bloco);
    q->ExecSQL();
}

// Runs a step; its failure goes into the technical text instead of out of the handler.
template <class F> bool Tenta(const char* passo, std::string& tecnica, F&& f) {
    try {
        f();
        return true;
    } catch (const EUiScriptFailure&) {
        // This handler stands before the general one so that a script failure reaches the script's
        // runner instead of being written off as technical text.
        throw;
    } catch (const std::exception& e) {
        tecnica += std::string("\r\n") + passo + ": " + e.what();
        return false;
    }
}

}  // namespace

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner) {
    SetName("F_Erro");
    SetCaption("Mensagem");
    BorderStyle = TBorderStyle::bsNone;
    Color = clWhite;
    Position = TPosition::poScreenCenter;
    Width = 479;
    Height = 208;

    Image1 = CreateComponent<TImage>(this, "Image1", this);
    Image1->Align = TAlign::alClient;
    Image1->PictureName = "fundo da mensagem";
    Image2 = CreateComponent<TImage>(this, "Image2", this);
    Image2->PictureName = "ícone da mensagem";

    // The menu is built before the memo because Memo1 takes its pointer below. Fechar1 and
    // SpeedButton1 share one click handler, so both close the dialog the same way.
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 = CreateComponent<TMenuItem>(this, "Copiarinformaestcnicas1");
    Copiarinformaestcnicas1->Caption = "Copiar informações técnicas";
    Copiarinformaestcnicas1->OnClick = [this](TObject* s) { Copiarinformaestcnicas1Click(s); };
    PopupMenu1->Items().Add(Copiarinformaestcnicas1);
    Fechar1 = CreateComponent<TMenuItem>(this, "Fechar1");
    Fechar1->Caption = "Fechar";
    Fechar1->ShortCut = TextToShortCut("Enter");
    Fechar1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    PopupMenu1->Items().Add(Fechar1);

    Memo1 = CreateComponent<TMemo>(this, "Memo1", this);
    Memo1->SetReadOnly(true);
    Memo1->Color = clWhite;
    Memo1->PopupMenu = PopupMenu1;
    Memo1->Left = 80;
    Memo1->Top = 20;
    Memo1->Width = 380;
    Memo1->Height = 140;

    SpeedButton1 = CreateComponent<TSpeedButton>(this, "SpeedButton1", this);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->Flat = true;
    SpeedButton1->Left = 380;
    SpeedButton1->Top = 170;
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
}

void TF_Erro::Translate(TObject*, const Exception& e) {
    const std::string bruta = e.Message();
    std::string tecnica = bruta;
    // The short circuit keeps the accounting steps away from other errors. When they return false,
    // tecnica already holds the raw message plus one line for each failed step, and the ordinary
    // dialog follows.
    if (bruta.find("CTB_ONLINE") != std::string::npos && MostraInconsistencias(tecnica)) return;
    MostraMensagem(bruta, tecnica);
}

// Clearing runs even when recording or listing failed, so that old rows do not turn up under the
// next error. True needs both a shown list and a successful clearing: if the user saw the list but
// the clearing failed, the ordinary dialog still appears with that failure in its technical text.
bool TF_Erro::MostraInconsistencias(std::string& tecnica) {
    bool mostrada = false;
    if (Tenta("Falha ao gravar as inconsistências contábeis", tecnica, [] { ExecutaBloco(kGravaInconsistencia); })) {
        Tenta("Falha ao exibir as inconsistências contábeis", tecnica, [&] {
            std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
                F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia(&Application));
            // Declared after the owning pointer, so it is destroyed first: the global is null
            // before the form is deleted, also when opening or showing raises.
            struct Limpa {
                ~Limpa() { F_ProcessarContabilizacaoInconsistencia = nullptr; }
            } limpa;
            form->Q_Inconsistencia->Close();
            form->Q_Inconsistencia->Open();
            // An empty list is not a failure. It leaves mostrada false, so the user gets the
            // ordinary message instead of an empty screen.
            if (!form->Q_Inconsistencia->IsEmpty()) {
                form->ShowModal();
                mostrada = true;
            }
        });
    }
    const bool zerada =
        Tenta("Falha ao limpar as inconsistências contábeis", tecnica, [] { ExecutaBloco(kZeraInconsistencia); });
    return mostrada && zerada;
}

std::string TF_Erro::TraduzMensagem(const std::string& mensagem) {
    try {
        auto q = std::make_unique<TQuery>(this);
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText("select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual");
        // The message is bound as a parameter, so quotes inside it cannot break the statement.
        q->ParamByName("1").SetAsString(mensagem);
        q->Open();
        return q->FieldByName("MENSAGEM")->AsString();
    } catch (const EUiScriptFailure&) {
        throw;
    } catch (const std::exception&) {
        // Without the error package (the connection lost, say) the raw text is all there is.
        return mensagem;
    }
}

void TF_Erro::MostraMensagem(const std::string& mensagem, const std::string& tecnica) {
    // Stored before anything is shown, so the copy command finds the text that belongs to the
    // message on screen.
    sMensagemTecnica = tecnica;
    TStringList linhas;
    linhas.SetText(TraduzMensagem(mensagem));
    Memo1->SetLines(linhas);
    if (Visible()) {
        // An error while the dialog itself is up: the platform's box is the one left.
        Application.ShowException(Exception(mensagem));
        return;
    }
    ShowModal();
}

// Setting ModalResult is what ends the ShowModal loop started in MostraMensagem.
void TF_Erro::SpeedButton1Click(TObject*) { ModalResult = mrOk; }

void TF_Erro::Copiarinformaestcnicas1Click(TObject*) {
    TStringList l;
    l.Add("****** Mensagem Exibida ******");
    l.Add(Memo1->Text());
    l.Add("");
    l.Add("****** Mensagem Técnica ******");
    l.Add(sMensagemTecnica);
    Clipboard().SetAsText(l.Text());
}

void InstalaTratadorExcecoes() {
    // F_Erro is read when an exception arrives, not when the hook is installed, so the hook may be
    // set before the form exists.
    Application.OnException = [](TObject* sender, const Exception& e) {
        if (F_Erro) F_Erro->Translate(sender, e);
        else Application.ShowException(e);
    };
}

}  // namespace vorna
