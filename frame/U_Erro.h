// The library's exception handler: every exception that escapes an event handler of a library
// screen ends in TF_Erro.Translate, which shows the text the host database's error package gives
// for it and keeps the raw text for support. An accounting error raised while the database books
// entries online ("CTB_ONLINE") lists the recorded inconsistencies instead, then clears them.
// Translate never lets an error escape and never hides one: whatever fails on the way, the user
// sees a message.
#pragma once
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TImage;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class TF_Erro : public TForm {
    VORNA_CLASS(TF_Erro, TForm)
public:
    explicit TF_Erro(TComponent* owner = nullptr);

    TImage* Image1;
    TImage* Image2;
    TMemo* Memo1;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiarinformaestcnicas1;
    TMenuItem* Fechar1;

    // The raw message of the last exception shown.
    std::string sMensagemTecnica;

    void Translate(TObject* sender, const Exception& e);
    void SpeedButton1Click(TObject* sender);
    void Copiarinformaestcnicas1Click(TObject* sender);

private:
    // Records, lists and clears the inconsistencies; false when the user must see the ordinary
    // dialog instead (nothing recorded, or a step failed: its error is added to the technical text).
    bool MostraInconsistencias(std::string& tecnica);
    void MostraMensagem(const std::string& mensagem, const std::string& tecnica);
    std::string TraduzMensagem(const std::string& mensagem);
};

extern TF_Erro* F_Erro;

// The library application's exception hook: F_Erro's Translate while it exists, the platform's
// plain error box otherwise.
void InstalaTratadorExcecoes();

}  // namespace vorna
