// Utility and tribute bar codes in the modality editor: a 44-digit code in the collection layout
// (general check digit in position 4, amount in 5-15, maybe a due date) gives its 48-digit typed
// line of four blocks, each with its own check digit; or the four blocks are typed, each checked,
// and the code is rebuilt from them. The code's third digit says whether the check digits are
// modulo 10 (6 or 7) or modulo 11.
#include <span>
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

namespace modalidade {

namespace {

// clang-format off
constexpr TControlesTributo kTributos[] = {
    {33, "TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra",
     "SpeedButton24", "SpeedButton28", false, true},
    {41, "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul",
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra",
     "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel", true, false},
    {237, "TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra",
     "SpeedButton27", "SpeedButton13", false, false},
    {637, "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa",
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
     "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel", true, false},
    {756, "TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob",
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra",
     "SpeedButton30", "SpeedButton32", false, false},
};
// clang-format on

}  // namespace

// Hands out the whole table without copying it. Its entries are constants that live as long as the
// program, so pointers to them stay valid; the event wiring and the lookups by sender both walk
// this span, and one set of handlers therefore serves every bank in it.
std::span<const TControlesTributo> ControlesTributo() { return kTributos; }

// Searches by bank number: 237 gives the Bradesco entry, while a bank with no entry gives null,
// which the caller must test for.
const TControlesTributo* ControlesTributoDoBanco(int banco) {
    for (const TControlesTributo& t : kTributos)
        if (t.banco == banco) return &t;
    return nullptr;
}

}  // namespace modalidade

using modalidade::ControlesTributo;
using modalidade::EmEdicao;
using modalidade::TControlesTributo;

namespace {

// Equals four blocks of eleven code digits, 4 x 11 = 44.
constexpr int kDigitosCodigo = 44;
// Eleven digits of the code plus the block's own check digit.
constexpr int kDigitosBloco = 12;
// Must stay in block order, since the index of a column here is the index of its block.
constexpr const char* kColunasBloco[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                         "LINHA_DIGITAVEL_BLOCO4"};

// The check digits of a code are modulo 10 when its third digit is 6 or 7, else modulo 11.
int Base(const std::string& codigo) {
    const std::string terceiro = Copy(codigo, 3, 1);
    // A code that starts with 826 uses modulo 10, one that starts with 828 uses modulo 11.
    return terceiro == "6" || terceiro == "7" ? 10 : 11;
}

// The due date the code carries (YYYYMMDD from position 24 in segment 6, else from 20); 0 when
// the digits form no date.
TDateTime VencimentoDoCodigo(const std::string& codigo) {
    // The second digit is the segment. A code that starts with 816 has its date in positions 24 to
    // 31, one that starts with 826 in positions 20 to 27.
    const std::string data = Copy(codigo, Copy(codigo, 2, 1) == "6" ? 24 : 20, 8);
    int ano, mes, dia;
    TDateTime d = 0;
    // The tests run left to right and stop at the first failure, so TryEncodeDate is reached only
    // with all three numbers read. The digits 20240315 give 15 March 2024, while 20241332 fails on
    // month 13 and gives 0.
    if (Length(data) != 8 || !TryStrToInt(Copy(data, 1, 4), ano) || !TryStrToInt(Copy(data, 5, 2), mes) ||
        !TryStrToInt(Copy(data, 7, 2), dia) || !TryEncodeDate(ano, mes, dia, d))
        return 0;
    return d;
}

// A due date before the title's emission is no due date.
TDateTime VencimentoValido(const std::string& codigo) {
    const TDateTime d = VencimentoDoCodigo(codigo);
    // Zero stands for "no due date" throughout, which is why callers test for a value above 0.
    if (d <= 0) return 0;
    const TField* emissao = modalidade::CampoTitulo("DATA_EMISSAO");
    // Without the emission field, or with it null, the date is accepted unchecked. DateOf drops
    // the time of day, so a title issued on 10 March at 15:30 may fall due on 10 March, but not on
    // 9 March.
    if (emissao && !emissao->IsNull() && DateOf(emissao->AsDateTime()) > d) return 0;
    return d;
}

// Gives the digit as text, ready to be appended to a block or compared with a character cut from
// the code.
std::string Digito(const std::string& texto, int base) { return IntToStr(CalculaDigitoModulo(texto, base)); }

// The sub-tab of a block edit, and which of its four blocks the edit is.
const TControlesTributo* TributoDoBloco(TObject* sender, int& indice) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c) return nullptr;
    for (const TControlesTributo& t : ControlesTributo())
        for (int i = 0; i < 4; ++i)
            if (c->Name() == t.blocos[i]) {
                // Written only on a match, so the caller's value is left alone when null is
                // returned.
                indice = i;
                return &t;
            }
    return nullptr;
}

// The sub-tab whose code edit or clear button is the sender.
const TControlesTributo* TributoDe(TObject* sender, const char* TControlesTributo::*controle) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c) return nullptr;
    // The member pointer chooses which control name is compared, so one search serves the code
    // edit and both clear buttons.
    for (const TControlesTributo& t : ControlesTributo())
        if (c->Name() == t.*controle) return &t;
    return nullptr;
}

// Skips a missing control or one that cannot take the focus at the moment, so that the callers can
// go on with what follows.
void Foca(TControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

// Needs the controls to exist already, because it looks them up by name. The handlers do not
// capture the table entry; they find it again from the sender's name, so a new bank in the table
// is wired without further code here.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaTributos() {
    for (const TControlesTributo& t : ControlesTributo()) {
        Controle<TControl>(t.codigo)->OnExit = [this](TObject* s) { CodBarraTributoExit(s); };
        for (const char* bloco : t.blocos)
            Controle<TControl>(bloco)->OnExit = [this](TObject* s) { LinhaDigitavelTributoExit(s); };
        Controle<TControl>(t.limpaCodigo)->OnClick = [this](TObject* s) { LimpaCodBarraTributoClick(s); };
        Controle<TControl>(t.limpaBlocos)->OnClick = [this](TObject* s) { LimpaLinhaDigitavelTributoClick(s); };
    }
}

// ------------------------------------------------------------------------------ decoding

void TF_Titulo_Pagar_Detalhe_Modalidade::ValidaCodBarraConcessionaria(const std::string& texto, TCodBarFEBRABAN& codigo) {
    // Clears whatever an earlier decoding left in the caller's structure.
    codigo = TCodBarFEBRABAN{};
    if (Length(texto) > kDigitosCodigo) {
        MessageDlg("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", mtError, {mbOK});
        // Abort leaves the method by a silent exception, as in the VCL, so nothing below runs and
        // the caller does not go on to store the result.
        Abort();
    }
    codigo.codigoBarra = texto;
    // Pointers to the four fields let the two loops below fill them and later extend them in
    // place.
    std::string* blocos[] = {&codigo.linhaDigitavelBloco1, &codigo.linhaDigitavelBloco2, &codigo.linhaDigitavelBloco3,
                             &codigo.linhaDigitavelBloco4};
    // The blocks start at positions 1, 12, 23 and 34 and hold no check digit yet.
    for (int i = 0; i < 4; ++i) *blocos[i] = Copy(texto, 1 + 11 * i, 11);
    int64_t centavos;
    // The amount is in cents: 00000012345 gives 123.45. Digits that form no number give 0.
    codigo.Valor = TryStrToInt64(Copy(texto, 5, 11), centavos) ? centavos / 100.0 : 0;
    codigo.DataVencimento = VencimentoValido(texto);
    const int base = Base(texto);
    // The general check digit is calculated over the other 43 digits, positions 1 to 3 and 5 to
    // 44, since position 4 holds the digit itself.
    if (Digito(Copy(texto, 1, 3) + Copy(texto, 5, kDigitosCodigo - 4), base) != Copy(texto, 4, 1)) {
        MessageDlg("Atenção! Dígito Verificador não confere!", mtError, {mbOK});
        Abort();
    }
    // Each digit is calculated while its block still has only its eleven code digits, then
    // appended as the twelfth.
    for (std::string* bloco : blocos) *bloco += Digito(*bloco, base);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::DataVencimentoCodBarra(const std::string& texto) {
    // The full length is required first, so an empty or partly typed code never counts as one that
    // carries a due date.
    return Length(texto) == kDigitosCodigo && VencimentoValido(texto) > 0;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModoCodBarraTributo(const std::string& modo) {
    if (!MainTable || !MainTable->Active()) return;
    const TControlesTributo* t =
        modalidade::ControlesTributoDoBanco(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger());
    if (!t) return;
    // "B" opens the code edit and closes the four blocks; any other value does the reverse.
    const bool codigo = modo == "B";
    HabilitaEdicaoControle(Controle<TControl>(t->codigo), codigo);
    for (const char* bloco : t->blocos) HabilitaEdicaoControle(Controle<TControl>(bloco), !codigo);
    // The date can be typed only while the stored code gives no valid one, the same rule
    // CodBarraTributoExit applies after decoding.
    HabilitaEdicaoControle(Controle<TControl>(t->vencimento),
                           !DataVencimentoCodBarra(MainTable->FieldByName("CODIGO_BARRA_BOLETO")->AsString()));
    // The amount stays closed in both modes because it is taken from the code.
    HabilitaEdicaoControle(Controle<TControl>(t->valor), false);
}

// ------------------------------------------------------------------------------ exits

// The code gives the row its typed line, amount and, when it carries one, its due date; a code
// with a due date leaves no date to type.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraTributoExit(TObject* sender) {
    const TControlesTributo* t = TributoDe(sender, &TControlesTributo::codigo);
    if (!t || !MainTable) return;
    // Reads the edit and not the field. When LinhaDigitavelTributoExit calls this method, the edit
    // must therefore already show the code just written to CODIGO_BARRA_BOLETO.
    const std::string texto = Controle<TControl>(t->codigo)->Text();
    if (texto.empty()) return;
    TCodBarFEBRABAN codigo;
    // Comes before the first write to the row: a refused code aborts here and leaves the fields
    // below as they were.
    ValidaCodBarraConcessionaria(texto, codigo);
    TDataSet& linha = *MainTable;
    // A code without a valid date leaves the date already in the row.
    if (codigo.DataVencimento > 0) linha.FieldByName("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(codigo.DataVencimento);
    const std::string blocos[] = {codigo.linhaDigitavelBloco1, codigo.linhaDigitavelBloco2, codigo.linhaDigitavelBloco3,
                                  codigo.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) linha.FieldByName(kColunasBloco[i])->SetAsString(blocos[i]);
    // The whole line is the four blocks with their check digits, 4 x 12 = 48 digits.
    linha.FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    linha.FieldByName("VALOR")->SetAsFloat(codigo.Valor);
    if (t->valorDocumento) linha.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(codigo.Valor);
    HabilitaEdicaoControle(Controle<TControl>(t->vencimento), !(codigo.DataVencimento > 0));
}

// A block typed in block entry is checked on its own; once the four are complete the code is
// rebuilt from their eleven digits each and decoded as if it had been typed.
void TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelTributoExit(TObject* sender) {
    int indice = 0;
    const TControlesTributo* t = TributoDoBloco(sender, indice);
    if (!t || !MainTable) return;
    // Item 1 of the layout group is block entry. In the other mode, leaving a block does nothing.
    if (Controle<TCustomRadioGroup>(t->layout)->ItemIndex() != 1) return;
    TControl* bloco = Controle<TControl>(t->blocos[indice]);
    const std::string texto = bloco->Text();
    if (texto.empty()) return;
    TControl* primeiro = Controle<TControl>(t->blocos[0]);
    // The focus is moved before Abort because nothing after Abort runs. The checks below rely on
    // this too: none of them has a return after recusa.
    auto recusa = [](const std::string& msg, TMsgDlgType tipo, TControl* foco) {
        MessageDlg(msg, tipo, {mbOK});
        Foca(foco);
        Abort();
    };
    if (Length(texto) != kDigitosBloco)
        recusa("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", mtWarning, bloco);
    const std::string bloco1 = primeiro->Text();
    // Block 1 must be complete first because its third digit decides the modulo for all four
    // blocks. When block 1 is itself the one being left, the length test above has already ensured
    // this.
    if (Length(bloco1) < kDigitosBloco)
        recusa("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.", mtWarning,
               t->focoAlternativo ? Controle<TControl>(t->codigo) : bloco);
    // The check digit of the first eleven digits must equal the twelfth, under the modulo read
    // from block 1 and not from the block being left.
    if (Digito(Copy(texto, 1, 11), Base(bloco1)) != Copy(texto, 12, 1))
        recusa("Atenção! Dígito Verificardo não confere!", mtError, t->focoAlternativo ? primeiro : bloco);
    std::string linhaDigitavel, codigo;
    for (const char* nome : t->blocos) {
        const std::string b = Controle<TControl>(nome)->Text();
        linhaDigitavel += b;
        // Leaves out the twelfth digit, which belongs to the typed line and not to the code.
        codigo += Copy(b, 1, 11);
    }
    // With fewer than 48 digits some block is still missing, so the method ends without a message
    // and the row is not changed.
    if (Length(linhaDigitavel) != 4 * kDigitosBloco) return;
    // Must come before the call below, which takes the code from its edit, checks the general
    // digit and writes the blocks, amount and date.
    MainTable->FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(codigo);
    CodBarraTributoExit(Controle<TControl>(t->codigo));
}

// ------------------------------------------------------------------------------ clear buttons

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarraTributoClick(TObject* sender) {
    const TControlesTributo* t = TributoDe(sender, &TControlesTributo::limpaCodigo);
    if (!t) return;
    TControl* codigo = Controle<TControl>(t->codigo);
    codigo->SetText("");
    Foca(codigo);
    // The field is cleared only when EmEdicao accepts the dataset; otherwise just the edit is
    // emptied. The amount and due date decoded earlier are not cleared here.
    if (MainTable && EmEdicao(*MainTable)) MainTable->FieldByName("CODIGO_BARRA_BOLETO")->Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaLinhaDigitavelTributoClick(TObject* sender) {
    const TControlesTributo* t = TributoDe(sender, &TControlesTributo::limpaBlocos);
    if (!t) return;
    // Empties all four edits at once, since the button serves the whole typed line and not a
    // single block.
    for (const char* bloco : t->blocos) Controle<TControl>(bloco)->SetText("");
    if (MainTable && EmEdicao(*MainTable)) MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->Clear();
}

}  // namespace vorna
