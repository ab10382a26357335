// The serial bar-code reader of the modality editor: the port is set up from the workstation's
// peripheral row at every showing (or by hand), each line the reader sends goes into the bar-code
// edit that fits the row's paying bank and payment kind, and the lights on the bar-code pages
// follow the connection. A line is bounded and only its code is taken: line noise before it is
// not glued to it, and a line that never ends is dropped.
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/LeitorSerial.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

// The lights of the bar-code pages and the label beside each.
struct TLuzLeitor {
    const char* luz;
    const char* rotulo;
};
constexpr TLuzLeitor kLuzes[] = {
    {"ComLedLeitorPagFor", "lblLeitorPagFor"},
    {"ComLedLeitorHSBC", "lblLeitorHSBC"},
    {"ComLedLeitorBB", "lblLeitorBB"},
    {"ComLedLeitorReal", "lblLeitorReal"},
    {"ComLedLeitorUnb", "lblLeitorUnb"},
    {"ComLedLeitorCtb", "lblLeitorCtb"},
    {"ComLedLeitorItau", "lblLeitorItau"},
    {"ComLedLeitorSantander", "lblLeitorSantander"},
    {"ComLedLeitorSantanderTributo", "lblLeitorSantanderTributo"},
    {"ComLedLeitorBradesco", "lblLeitorBradesco"},
    {"ComLedLeitorBradescoTributo", "lblLeitorBradescoTributo"},
    {"ComLedLeitorSicoob", "lblLeitorSicoob"},
    {"ComLedLeitorSicoobTributo", "lblLeitorSicoobTributo"},
    {"ComLedLeitorSofisa", "lblLeitorSofisa"},
    {"ComLedLeitorBanrisul", "lblLeitorBanrisul"},
    {"ComLedLeitorSafra", "lblLeitorSafra"},
};

// The reader has no start string: a line is bounded so that noise or a line without end is
// dropped, and a code is at most the 48 digits of a tribute's typed line.
constexpr size_t kTamanhoLinhaLeitor = 256;
constexpr size_t kDigitosCodigoLeitor = 48;

// The code a line carries: the digits after its last control character (line noise ahead of a
// code ends in one; the blanks and points of a printed typed line are no digits). "" when the
// line holds no code.
std::string CodigoDaLinha(const std::string& linha) {
    size_t inicio = 0;
    for (size_t i = 0; i < linha.size(); ++i) {
        const auto c = static_cast<unsigned char>(linha[i]);
        if (c < 0x20 || c == 0x7F) inicio = i + 1;
    }
    std::string codigo;
    for (size_t i = inicio; i < linha.size(); ++i)
        if (linha[i] >= '0' && linha[i] <= '9') codigo += linha[i];
    return codigo.size() <= kDigitosCodigoLeitor ? codigo : std::string();
}

// Utility and tribute bar codes (modality "11") go to the bank's own page for them, where it has
// one; everything else to the bank's boleto box.
const char* EditDoLeitor(int banco, const std::string& modalidade, const std::string& leiaute) {
    const modalidade::TControlesTributo* tributo = modalidade::ControlesTributoDoBanco(banco);
    if (modalidade == "11" && tributo && (banco != 237 || leiaute == "CNAB 240")) return tributo->codigo;
    const modalidade::TControlesBoleto* boleto = modalidade::ControlesBoletoDoBanco(banco, leiaute);
    return boleto ? boleto->caixa : nullptr;
}

}  // namespace

// The port as designed: COM2 at 9600 baud, 8 data bits, no parity, one stop bit, hardware flow
// control; a packet is a line ended by CR LF.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaLeitor() {
    ComPortLeitor = CreateComponent<TComPort>(this, "ComPortLeitor");
    ComPortLeitor->Port = "COM2";
    ComPortLeitor->BaudRate = 9600;
    ComPortLeitor->DataBits = 8;
    ComPortLeitor->Parity = TParity::None;
    ComPortLeitor->StopBits = TStopBits::One;
    ComPortLeitor->FlowControl = TFlowControl::RtsCts;
    ComPortLeitor->DTR = false;
    ComDataPacketLeitor = CreateComponent<TComDataPacket>(this, "ComDataPacketLeitor");
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    ComDataPacketLeitor->MaxSize = kTamanhoLinhaLeitor;
    ComDataPacketLeitor->OnPacket = [this](TObject* s, const std::string& str) { ComDataPacketLeitorPacket(s, str); };
    for (const TLuzLeitor& l : kLuzes) {
        auto* luz = Controle<TComLed>(l.luz);
        luz->SetComPort(ComPortLeitor);
        luz->OnStateChange = [this](TObject* s, TLedState estado) { ComLedLeitorChange(s, estado); };
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar() {
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        AbreParametroLeitor(*Q_ParametroPerifericos);
        if (Q_ParametroPerifericos->Eof()) return;
        AplicaParametroLeitor(*ComPortLeitor, *Q_ParametroPerifericos);
        ComDataPacketLeitor->StartString.clear();
        ComDataPacketLeitor->StopString = "\r\n";
        ComPortLeitor->Open();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
                   "parâmetros ou no botão \"Leitor\" desta Tela!",
                   mtError, {mbOK});
    }
}

// The port set by hand; what goes wrong is not reported.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(TObject*) {
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        ComPortLeitor->ShowSetupDialog();
        if (!ComPortLeitor->Connected()) ComPortLeitor->Open();
    } catch (const Exception&) {
    }
}

// The code read goes into the edit; that edit's own checks run when the user leaves it. A line
// without a code is dropped.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(TObject*, const std::string& str) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string texto = CodigoDaLinha(str);
    if (texto.empty()) return;
    const char* edit = EditDoLeitor(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                                    MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString(), leiaute_pagfor);
    if (!edit) {
        MessageDlg("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!", mtError, {mbOK});
        return;
    }
    Controle<TControl>(edit)->SetText(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedLeitorChange(TObject* sender, TLedState estado) {
    auto* luz = dynamic_cast<TComponent*>(sender);
    if (!luz) return;
    for (const TLuzLeitor& l : kLuzes)
        if (luz->Name() == l.luz)
            Controle<TLabel>(l.rotulo)->SetCaption(estado == TLedState::On ? "Leitor CodBar ativado"
                                                                            : "Leitor CodBar desativado");
}

}  // namespace vorna
