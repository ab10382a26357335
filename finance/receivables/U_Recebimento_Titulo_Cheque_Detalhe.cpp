/*
 * Edits one cheque of a receipt on the settlement form's cheque dataset, filled by hand, through
 * lookups or from the cheque's code line. FormShow completes a new cheque, turns away a further
 * one when several titles are being paid, makes sure a transaction is open and calls
 * PreparaLeitor, which decides from the configuration what can be typed and whether a port opens.
 * A packet from the port and a line typed into the code field meet in LeLinhaCheque, which checks
 * the line before splitting it. The exit handlers look up names and check values; a refusal puts
 * the focus back and aborts.
 */
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <exception>
#include <memory>
#include <string>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "frame/LeitorSerial.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

// The pieces of a cheque's code line (CMC-7) that are cheque columns: position and length.
struct TPedacoLinha {
    const char* coluna;
    int inicio, tamanho;
};
constexpr TPedacoLinha kPedacosLinha[] = {
    {"CODIGO_AGENCIA", 4, 4}, {"NUMERO_CHEQUE", 12, 6}, {"NUMERO_CONTA", 24, 6}};
// Counted after the reader's separators are removed. Digits that fall outside the bank and the
// pieces above are kept only in CODIGO_BARRA.
constexpr int kTamanhoLinha = 30;
// The most a reader's packet may hold between its delimiters: a code line and its separators.
constexpr size_t kTamanhoPacote = 64;
constexpr const char* kErroLeitura = "Erro na leitura do cheque!";
constexpr const char* kQuantidadeInvalida = "Quantidade de caracteres inválida para o código de barras !";

// An empty string passes, so an empty code line is not refused for its characters. The comparison
// is on plain character ranges and does not depend on the locale.
bool SoDigitos(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The colour changes together with the read-only flag, so a locked field looks locked. Lock and
// unlock the fields through here to keep the two in step.
void Trava(TControl* c, bool trava) {
    c->SetReadOnly(trava);
    c->Color = trava ? clBtnFace : clWindow;
}

// A failed lookup or an empty value clears the field to null instead of being converted, so the
// IsNull tests elsewhere in this form recognise it as missing.
void Atribui(TField* f, const Variant& v) {
    if (v.IsNull() || v.IsEmpty()) f->Clear();
    else f->SetAsVariant(v);
}

// Fields take values only in these two states. The exit handlers ask here first, because leaving a
// control while the dataset is merely browsing must not write anything.
bool Editando(const TDataSet* d) { return d && (d->State() == dsInsert || d->State() == dsEdit); }

}  // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    SetName("F_Recebimento_Titulo_Cheque_Detalhe");
    SetCaption("Detalhe Recebimento Cheque");
    // The form has no cheque dataset of its own: every bound control below shares this source.
    // Liquidacao() throws when there is no settlement form, so construction stops here in that
    // case.
    TDataSource* ds = Liquidacao().DS_Cheque_Pre;
    auto caixa = [&](const char* nome, const char* campo, const char* caption) {
        // An empty caption means no label is created. DBEdit7 uses this because its label,
        // lblEmpenho, is created separately and FormShow changes its text.
        if (*caption) CriaControle<TLabel>(this, (std::string("lbl") + nome).c_str(), this, caption);
        auto* e = CriaControle<TDBEdit>(this, nome, this);
        e->SetDataSource(ds);
        e->SetDataField(campo);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = CriaControle<TDBText>(this, nome, this);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    auto data = [&](const char* nome, const char* campo, const char* caption) {
        CriaControle<TLabel>(this, (std::string("lbl") + nome).c_str(), this, caption);
        auto* e = CriaControle<TDBDateEdit>(this, nome, this);
        e->SetDataSource(ds);
        e->SetDataField(campo);
        return e;
    };
    DBEdit1 = caixa("DBEdit1", "CODIGO_BANCO", "Banco");
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState) {
        if (k == VK_F3) b_bancoClick(s);
    };
    b_banco = CriaControle<TSpeedButton>(this, "b_banco", this);
    b_banco->OnClick = [this](TObject* s) { b_bancoClick(s); };
    DBText_Banco = texto("DBText_Banco", "BANCO");
    DBEdit2 = caixa("DBEdit2", "CODIGO_AGENCIA", "Agência");
    DBEdit3 = caixa("DBEdit3", "NUMERO_CONTA", "Conta");
    DBEdit12 = caixa("DBEdit12", "CODIGO_ESPECIE", "Espécie");
    DBEdit12->OnExit = [this](TObject* s) { DBEdit12Exit(s); };
    DBEdit12->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState) {
        if (k == VK_F3 && B_Especie->Enabled()) B_EspecieClick(s);
    };
    B_Especie = CriaControle<TSpeedButton>(this, "B_Especie", this);
    B_Especie->OnClick = [this](TObject* s) { B_EspecieClick(s); };
    DBText_Especie = texto("DBText_Especie", "DESCRICAO_ESPECIE");
    DBEdit5 = caixa("DBEdit5", "NUMERO_CHEQUE", "Cheque");
    DBEdit4 = caixa("DBEdit4", "CODIGO_BARRA", "Código Barra");
    DBEdit4->OnExit = [this](TObject* s) { DBEdit4Exit(s); };
    // Keeps the stored code line before any typing. By the time DBEdit4Exit refuses a line the
    // field already holds the new text, so this copy is the only way back to the old one.
    DBEdit4->OnEnter = [this](TObject*) {
        const TField* f = DBEdit4->Field();
        codigoAoEntrar_ = f ? f->AsVariant() : Variant::Null();
    };
    B_CodigoBarra = CriaControle<TSpeedButton>(this, "B_CodigoBarra", this);
    B_CodigoBarra->OnClick = [this](TObject* s) { B_CodigoBarraClick(s); };
    DBDateEdit1 = data("DBDateEdit1", "VENCIMENTO_ORIGINAL", "Vencimento Original");
    DBDateEdit1->OnExit = [this](TObject* s) { DBDateEdit1Exit(s); };
    DBDateEdit2 = data("DBDateEdit2", "VENCIMENTO", "Vencimento");
    DBDateEdit2->OnExit = [this](TObject* s) { DBDateEdit2Exit(s); };
    DBEdit6 = caixa("DBEdit6", "CODIGO_CLIENTE", "Cliente");
    DBEdit6->SetReadOnly(true);
    DBEdit6->Color = clBtnFace;
    lbCliente = CriaControle<TLabel>(this, "lbCliente", this);
    lblEmpenho = CriaControle<TLabel>(this, "lblEmpenho", this, "Empenho");
    DBEdit7 = caixa("DBEdit7", "CODIGO_EMPENHO", "");
    DBEdit7->SetReadOnly(true);
    DBEdit7->Color = clBtnFace;
    lbEmpenho = CriaControle<TLabel>(this, "lbEmpenho", this);
    DBEdit8 = caixa("DBEdit8", "PORTADOR", "Portador");
    DBEdit9 = caixa("DBEdit9", "VALOR", "Valor");

    Q_Parametro = CreateComponent<TQuery>(this, "Q_Parametro");
    Q_Parametro->SetDatabaseName("Data_Base");
    // The reader's port as designed; a parameter row changes what it names.
    ComPort = CreateComponent<TComPort>(this, "ComPort");
    ComPort->Port = "COM2";
    ComPort->BaudRate = 2400;
    ComPort->DataBits = 7;
    ComPort->Parity = TParity::None;
    ComPort->StopBits = TStopBits::One;
    ComPort->FlowControl = TFlowControl::None;
    ComPort->DTR = false;
    ComPort->RTS = false;
    ComPort->OnAfterOpen = [this](TObject* s) { ComPortAfterOpen(s); };
    ComPort->OnAfterClose = [this](TObject* s) { ComPortAfterClose(s); };
    ComDataPacket1 = CreateComponent<TComDataPacket>(this, "ComDataPacket1");
    ComDataPacket1->SetComPort(ComPort);
    // A packet is the text between STX followed by < and : followed by ETX. ConfiguraLeitor sets
    // the same two strings again before it opens the port, so a change to the delimiters has to be
    // made in both places.
    ComDataPacket1->StartString = "\x02<";
    ComDataPacket1->StopString = ":\x03";
    ComDataPacket1->MaxSize = kTamanhoPacote;
    ComDataPacket1->OnPacket = [this](TObject* s, const std::string& str) { ComDataPacket1Packet(s, str); };
    ComLed1 = CriaControle<TComLed>(this, "ComLed1", this);
    ComLed1->SetComPort(ComPort);
    ComLed1->Hint = "Leitor Desativado";
    ComLed1->ShowHint = true;
    B_Porta = CriaControle<TSpeedButton>(this, "B_Porta", this, "Configurar");
    B_Porta->OnClick = [this](TObject* s) { B_PortaClick(s); };

    // These handlers replace whatever the base form assigned to its buttons, which is why
    // B_GravaClick, B_NovoClick and FormShow each call the base version themselves.
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    if (ComPort->Connected()) ComPort->Close();
}

// Goes through the receipt form when there is one and otherwise takes the global settlement form.
// It throws instead of returning nothing, so callers can use the reference without a test.
TF_Recebimento_Titulo& TF_Recebimento_Titulo_Cheque_Detalhe::Liquidacao() const {
    if (TF_Recebimento_Titulo_Cheque* r = Recebimento()) return r->Liquidacao();
    if (!F_Recebimento_Titulo) throw Exception("TF_Recebimento_Titulo_Cheque_Detalhe sem o formulário de liquidação");
    return *F_Recebimento_Titulo;
}

// The owner wins over the global pointer, so a dialog created by a receipt form stays with that
// form. The result can be null, and callers have to test it before use.
TF_Recebimento_Titulo_Cheque* TF_Recebimento_Titulo_Cheque_Detalhe::Recebimento() const {
    if (auto* r = dynamic_cast<TF_Recebimento_Titulo_Cheque*>(Owner())) return r;
    return F_Recebimento_Titulo_Cheque;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(TObject* sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    const Variant unificado = RetornaConfiguracao("PLANO_CONTAS_UNIFICADO");
    // A null, empty or zero setting keeps the label "Empenho"; any other number, such as 1, turns
    // it into "Conta Contábil".
    const bool contabil = !unificado.IsNull() && !unificado.IsEmpty() && unificado.AsDouble() != 0;
    lblEmpenho->SetCaption(contabil ? "Conta Contábil" : "Empenho");

    TF_Recebimento_Titulo& l = Liquidacao();
    TF_Recebimento_Titulo_Cheque* r = Recebimento();
    TQuery& cheque = *l.Q_Cheque_Pre;
    TQuery& trabalho = *l.Q_Recebimento_Titulo;
    // Only a new cheque is prefilled, and only while the dataset accepts values. Client and cost
    // object come from the current work title, so a cheque opened for editing keeps its own.
    if (r && r->operacao == "N" && Editando(&cheque)) {
        Atribui(cheque.FieldByName("CODIGO_CLIENTE"), trabalho.FieldByName("CODIGO_CLIENTE")->AsVariant());
        Atribui(cheque.FieldByName("CODIGO_EMPENHO"), trabalho.FieldByName("CODIGO_EMPENHO")->AsVariant());
        cheque.FieldByName("NUMERO_COBRANCA")->SetAsFloat(0);
        if (mostra_valor) {
            double total = 0;
            // The walk is hidden from the bound grid and ends on the first title, not on the one
            // that was current. Null amounts are skipped: net values of 100.00, null and 50.00
            // propose a cheque of 150.00.
            trabalho.DisableControls();
            for (trabalho.First(); !trabalho.Eof(); trabalho.Next())
                if (!trabalho.FieldByName("VALOR_LIQUIDO")->IsNull()) total += trabalho.FieldByName("VALOR_LIQUIDO")->AsFloat();
            trabalho.First();
            trabalho.EnableControls();
            cheque.FieldByName("VALOR")->SetAsFloat(total);
        }
    }
    // Both captions are looked up after the prefill above, because they read the codes from the
    // cheque row. They are plain labels and do not follow the dataset by themselves.
    lbEmpenho->SetCaption(
        RetornaValorCampo("VORNA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", cheque.FieldByName("CODIGO_EMPENHO")->AsVariant())
            .AsString());
    lbCliente->SetCaption(
        RetornaValorCampo("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cheque.FieldByName("CODIGO_CLIENTE")->AsVariant())
            .AsString());

    // One cheque may pay several titles, but several cheques pay one title only.
    if (trabalho.RecordCount() <= 1 || l.v_total_cheques_inserido < 1) {
        // Reached with at most one title, whatever the number of cheques, or with several titles
        // and no cheque yet. Three titles and no cheque pass; three titles and one cheque go to
        // the branches below.
        if (r) r->SpeedButton1->SetEnabled(true);
        B_Novo->SetEnabled(true);
    } else if (cheque.State() == dsInsert) {
        // The pending insert is dropped before the form closes, so no half-filled cheque stays in
        // the dataset. The return matters too: neither the transaction nor the reader's port is
        // opened for a form that is closing.
        cheque.Cancel();
        if (r) r->SpeedButton1->SetEnabled(false);
        Close();
        return;
    } else if (cheque.State() == dsEdit) {
        // The only cheque of several titles can still be corrected, but another one cannot be
        // started from here.
        B_Novo->SetEnabled(false);
    }
    TDatabase& db = cheque.Database();
    // A transaction that a caller already opened is kept and used, not nested.
    if (!db.InTransaction()) db.StartTransaction();
    PreparaLeitor();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::PreparaLeitor() {
    const Variant v = RetornaConfiguracao("UTILIZA_LEITOR_CHEQUE");
    // A missing setting counts as 0. Only the value 1 turns the reader on; anything else leaves
    // the form in manual mode.
    utiliza_leitor_cheque = v.IsNull() || v.IsEmpty() ? 0 : static_cast<int>(v.AsDouble());
    const bool leitor = utiliza_leitor_cheque == 1;
    B_Porta->SetVisible(leitor);
    ComLed1->SetVisible(leitor);
    // With a reader, bank, agency, account and cheque number come from the code line alone, so
    // they are locked together. Without one the roles swap: these are typed and the code field is
    // locked.
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit5}) Trava(e, leitor);
    b_banco->SetEnabled(!leitor);
    if (!leitor) {
        Trava(DBEdit4, true);
        B_CodigoBarra->SetEnabled(false);
        return;
    }
    try {
        ConfiguraLeitor();
        // Type "L" types into the code field like a keyboard, so the field is open and the unlock
        // button is off. With other types the field starts locked and B_CodigoBarra opens it for
        // typing by hand.
        const bool digita = Tipo_Leitor == "L";
        Trava(DBEdit4, !digita);
        B_CodigoBarra->SetEnabled(!digita);
    } catch (const std::exception&) {
        // If the setup fails here, the code field is left open so that the line can still be
        // typed. A port that does not open does not lead here: ConfiguraLeitor reports that itself
        // and returns normally.
        B_CodigoBarra->SetEnabled(false);
        Trava(DBEdit4, false);
    }
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    try {
        AbreParametroLeitor(*Q_Parametro);
        Tipo_Leitor = Q_Parametro->IsEmpty() ? "" : Q_Parametro->FieldByName("TIPO_LEITOR")->AsString();
        // Only type "S" uses the serial port. Without a parameter row the type is empty and the
        // port is left alone.
        if (Q_Parametro->IsEmpty() || Tipo_Leitor != "S") return;
        // An open port is closed before the workstation's parameters are applied, so the Open
        // below starts it with the new settings.
        if (ComPort->Connected()) ComPort->Close();
        AplicaParametroLeitor(*ComPort, *Q_Parametro);
        ComDataPacket1->StartString = "\x02<";
        ComDataPacket1->StopString = ":\x03";
        ComPort->Open();
    } catch (const std::exception&) {
        MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
                   "parâmetros ou no botão \"Leitor\" desta Tela!",
                   mtError, {mbOK});
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(TObject* sender, const std::string& str) {
    // A closed dialog may still be the last form activated.
    if (Screen.ActiveForm != this || !Active()) return;
    // A call with a sender counts as a packet from the port and is held to the full length; a call
    // with a null sender is treated like a typed line.
    LeLinhaCheque(str, sender != nullptr);
}

// Every line is checked before any field takes a piece of it: a CMC-7 line holds digits only once
// the reader's separators are gone, its bank is one of the register, and a line from the port for
// a new cheque is whole (a typed line is measured when the code field is left).
bool TF_Recebimento_Titulo_Cheque_Detalhe::LeLinhaCheque(const std::string& str, bool daPorta) {
    try {
        TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
        // Cleaning has to come first, since the length and the positions of the pieces hold only
        // for a line without separators.
        const std::string linha = RemoveCaracteresLeitura(str);
        const std::string banco = Copy(linha, 1, 3);
        std::string motivo;
        // The first reason found wins, and nothing has been written yet at this point. An empty
        // line passes all three tests, and the full length is asked only of a port line for a new
        // cheque.
        if (!SoDigitos(linha))
            motivo = "O código lido tem caracteres fora do padrão CMC-7.";
        else if (daPorta && cheque.State() == dsInsert && !linha.empty() && Length(linha) != kTamanhoLinha)
            motivo = kQuantidadeInvalida;
        else if (!banco.empty() && RetornaValorCampo("VORNA_FIN.BANCO", "CODIGO_BANCO", "CODIGO_BANCO", "", Variant(banco)).IsNull())
            motivo = "Banco " + banco + " não cadastrado.";
        if (!motivo.empty()) {
            MessageDlg(std::string(kErroLeitura) + "\r" + motivo, mtError, {mbOK});
            return false;
        }
        // The bank goes in first because DBEdit1Exit reads the field to fill in the bank's name.
        // The handler is called directly, as no control is being left here.
        cheque.FieldByName("CODIGO_BANCO")->SetAsString(banco);
        DBEdit1Exit(nullptr);
        for (const TPedacoLinha& p : kPedacosLinha)
            cheque.FieldByName(p.coluna)->SetAsString(Copy(linha, p.inicio, p.tamanho));
        // Stores the cleaned line, not the text received, so that DBEdit4Exit measures digits
        // without separators.
        cheque.FieldByName("CODIGO_BARRA")->SetAsString(linha);
        if (DBDateEdit1->Enabled() && DBDateEdit1->CanFocus()) DBDateEdit1->SetFocus();
    } catch (const std::exception&) {
        MessageDlg(kErroLeitura, mtError, {mbOK});
    }
    return true;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComPortAfterOpen(TObject*) { ComLed1->Hint = "Leitor Ativado"; }

void TF_Recebimento_Titulo_Cheque_Detalhe::ComPortAfterClose(TObject*) { ComLed1->Hint = "Leitor Desativado"; }

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick(TObject*) {
    try {
        // The port is closed while its settings are changed. It is opened again only if the setup
        // dialog has not already done so.
        if (ComPort->Connected()) ComPort->Close();
        ComPort->ShowSetupDialog();
        if (!ComPort->Connected()) ComPort->Open();
    } catch (const std::exception&) {
        // the user sees the lamp; a port that does not open stays closed
    }
}

// Opens the code field for one entry; DBEdit4Exit locks it again when it is left with an accepted
// line. If the field already has the focus, unlocking it is enough.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick(TObject*) {
    Trava(DBEdit4, false);
    if (ActiveControl() == DBEdit4) return;
    SetActiveControl(nullptr);
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit(TObject*) {
    // Abort raises a silent exception, so nothing after a call to this runs and the focus stays on
    // the code field. A null text means the user has already seen a message.
    auto recusa = [this](const char* texto) {
        if (texto) MessageDlg(texto, mtError, {mbOK});
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        Abort();
    };
    TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
    // The order of the tests matters: the line is split only if the reader is in use, the field is
    // open for typing and this form is the active one. A read-only field holds nothing typed, so
    // its line is not processed again.
    if (utiliza_leitor_cheque == 1 && !DBEdit4->ReadOnly() && Screen.ActiveForm == this && Active() &&
        !LeLinhaCheque(DBEdit4->Text(), false)) {
        // The field already holds what was typed: the line it had comes back.
        if (Editando(&cheque)) Atribui(cheque.FieldByName("CODIGO_BARRA"), codigoAoEntrar_);
        recusa(nullptr);
    }
    // Read after the split, so this is the cleaned line. A new cheque with 28 digits is refused
    // here, one without a code line passes, and a cheque being edited is not measured.
    const TField* codigo = cheque.FieldByName("CODIGO_BARRA");
    if (cheque.State() == dsInsert && !codigo->IsNull() && Length(codigo->AsString()) != kTamanhoLinha)
        recusa(kQuantidadeInvalida);
    // Relocks only where the button can unlock the field again. A reader that types like a
    // keyboard has the button disabled, and its field has to stay open for the next line.
    if (B_CodigoBarra->Enabled()) Trava(DBEdit4, true);
}

// Besides leaving the field, LeLinhaCheque and the bank search call this to refresh the name. A
// code that is not in the register is not refused here; it just clears BANCO.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit(TObject*) {
    TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
    if (!Editando(&cheque)) return;
    const TField* banco = cheque.FieldByName("CODIGO_BANCO");
    Atribui(cheque.FieldByName("BANCO"), banco->IsNull() ? Variant::Null()
                                                         : RetornaValorCampo("VORNA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                                                             banco->AsVariant()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick(TObject*) {
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\"\r\n"
                  "  FROM VORNA_FIN.BANCO\r\n"
                  " WHERE NOME LIKE :WordSearch");
    // The search returns the second column, the code, although the name is listed first. The word
    // search has to be on because the statement filters by :WordSearch.
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant escolha = PesquisaGlobal().Open();
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
    // The choice may be made while the dataset is only browsing, and it must be editing before the
    // field can be set.
    if (!Editando(&cheque)) cheque.Edit();
    cheque.FieldByName("CODIGO_BANCO")->SetAsString(escolha.AsString());
    DBEdit1Exit(DBEdit1);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick(TObject*) {
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"\r\n"
                  "  FROM VORNA_FIN.ESPECIE_TITULO\r\n"
                  " ORDER BY DESCRICAO");
    PesquisaGlobal().ResultField = 2;
    // The search object is shared, so the word search the bank lookup turned on is turned off
    // here: this statement has no such parameter.
    PesquisaGlobal().WordSearch = false;
    const Variant escolha = PesquisaGlobal().Open();
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
    if (!Editando(&cheque)) cheque.Edit();
    cheque.FieldByName("CODIGO_ESPECIE")->SetAsString(escolha.AsString());
    DBEdit12Exit(DBEdit12);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit(TObject*) {
    TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
    if (!Editando(&cheque)) return;
    const TField* especie = cheque.FieldByName("CODIGO_ESPECIE");
    // An empty species or one that is not found clears the description, so the old text does not
    // stay beside a new code.
    Atribui(cheque.FieldByName("DESCRICAO_ESPECIE"),
            especie->IsNull() ? Variant::Null()
                              : RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                                  especie->AsVariant()));
}

// The box's own DataField picks the column, so one check serves both dates. With today at 10
// March, 9 March is refused while 10 March and an empty date pass.
void TF_Recebimento_Titulo_Cheque_Detalhe::VerificaVencimento(TDBDateEdit* caixa) {
    const TField* f = Liquidacao().Q_Cheque_Pre->FieldByName(caixa->DataField());
    if (f->IsNull() || DateOf(f->AsDateTime()) >= Date()) return;
    MessageDlg("Data de vencimento não pode ser menor que a data atual!", mtError, {mbOK});
    if (caixa->CanFocus()) caixa->SetFocus();
    Abort();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit(TObject*) {
    TQuery& cheque = *Liquidacao().Q_Cheque_Pre;
    if (cheque.State() != dsInsert) return;
    // Aborts on a past date, so VENCIMENTO is copied only from an accepted one. The copy happens
    // each time this field is left on a new cheque and replaces a due date entered earlier.
    VerificaVencimento(DBDateEdit1);
    Atribui(cheque.FieldByName("VENCIMENTO"), cheque.FieldByName("VENCIMENTO_ORIGINAL")->AsVariant());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit(TObject*) { VerificaVencimento(DBDateEdit2); }

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick(TObject* sender) {
    TF_DetailGrid2::B_GravaClick(sender);
    // The label is not bound to the dataset, so the client's name would otherwise stay on screen
    // after the save.
    lbCliente->SetCaption("");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(TObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    lbCliente->SetCaption("");
    // Set after the base handler, so a new cheque that the base aborts does not change the mode.
    // FormShow prefills only when it finds "N" here.
    if (TF_Recebimento_Titulo_Cheque* r = Recebimento()) r->operacao = "N";
}

}  // namespace vorna
