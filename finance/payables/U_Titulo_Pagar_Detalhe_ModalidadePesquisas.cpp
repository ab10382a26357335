// The modality editor's look-ups: every field that holds the code of another table's row (the
// paying bank, the payee's bank, the payroll tribute payment code, the GPS code and document kind,
// the Citibank branch) is looked up on leaving it, has a search button with the shared pick list
// and takes F3 for that button. Beside them: the bank register buttons and the bar-code boxes'
// clear buttons. The fields are one table, each with its exit family.
#include <optional>
#include <string>
#include <string_view>

#include "finance/payables/U_Banco.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

using modalidade::EmEdicao;

namespace {

// What leaving a field does: the paying bank; the payee-bank families (A the credit pages of
// Sicoob, Sofisa, Banrisul and Safra; B PagFor and HSBC credit, HSBC only with a bank; C and its
// Banco do Brasil and Bradesco CNAB 240 forms; D a boleto's bank, with a message on Bradesco CNAB
// 240 and errors not swallowed on the four banks of A; E PagFor DDA); the payment codes (P, and Q
// for HSBC); the Citibank branch.
enum class Saida { Nenhuma, Pagador, A, B, BHsbc, C, C1, C2, D, DMensagem, DErros, E, P, Q, Filial };
// Selects the statement in SqlPesquisa. The last two values also change how PesquisaClick works:
// their lists open without the word search, and the chosen value is stored as text instead of a
// number.
enum class Consulta { Banco, BancoPagador, CodigoPagamento, Gps, Filial };
// When F3 in the edit clicks its search button.
enum class F3 { Sempre, EditHabilitado, BotaoHabilitado, BotaoHabilitadoVisivel, BotaoVisivel };

// One row joins an edit, its exit behaviour, its search button and its pick list. Handlers get
// only the sender and find the row again by control name, the first match winning, so an edit or
// button name may stand in one row only.
struct TCampoPesquisa {
    const char* edit;
    // Read twice: LigaPesquisas picks the exit handler by it, and BancoFornecedorExit then picks
    // the branch for the bank families.
    Saida saida;
    const char* rotulo;   // D: the label that shows the bank's name
    const char* tipo;     // D: the bar-code type edit whose exit follows
    const char* botao;
    Consulta consulta;
    // Has to follow the column order of the statement. Bank lists select the name first and the
    // code second, hence 2; payment codes come first in theirs, hence 1. The two Gps fields share
    // one list and take columns 1 and 3 of it.
    int coluna;           // the pick list's result column
    F3 f3;
};

// clang-format off
constexpr TCampoPesquisa kCampos[] = {
    {"DBEdit2", Saida::Pagador, "", "", "SpeedButton6", Consulta::BancoPagador, 2, F3::Sempre},
    // Payee banks.
    {"DBEdit19", Saida::B, "", "", "SpeedButton2", Consulta::Banco, 2, F3::Sempre},
    {"DBEdit26", Saida::Nenhuma, "", "", "SpeedButton3", Consulta::Banco, 2, F3::Sempre},
    {"edBanco", Saida::D, "lbbanco", "dbtTipoCodBar", "B_Banco_Pagfor", Consulta::Banco, 2, F3::Sempre},
    {"DBEdit115", Saida::E, "", "", "SpeedButton4", Consulta::Banco, 2, F3::Sempre},
    {"DBEdit6", Saida::BHsbc, "", "", "SpeedButton8", Consulta::Banco, 2, F3::Sempre},
    {"DBEdit13", Saida::D, "Label21", "dbtTipoCodBarHSBC", "SpeedButton10", Consulta::Banco, 2, F3::Sempre},
    {"dbeCodBancoForn", Saida::C1, "", "", "psqBancoBB1", Consulta::Banco, 2, F3::Sempre},
    {"dbtCodBancoFornBB", Saida::D, "lblBancoForn", "dbtTipoCodBarBB", "psqBancoBB", Consulta::Banco, 2, F3::EditHabilitado},
    {"dbeCodBancoFornReal", Saida::C, "", "", "psqBancoReal1", Consulta::Banco, 2, F3::BotaoHabilitado},
    {"dbtCodBancoFornReal", Saida::D, "lblBancoFornReal", "dbtTipoCodBarReal", "psqBancoReal", Consulta::Banco, 2, F3::EditHabilitado},
    {"dbeCodBancoFornUnb", Saida::C, "", "", "psqBancoUnb1", Consulta::Banco, 2, F3::Sempre},
    {"dbtCodBancoFornUnb", Saida::D, "lblBancoFornUnb", "dbtTipoCodBarUnb", "psqBancoUnb", Consulta::Banco, 2, F3::EditHabilitado},
    {"dbeCodBancoFornCtb", Saida::C, "", "", "psqBancoCtb1", Consulta::Banco, 2, F3::Sempre},
    {"dbtCodBancoFornCtb", Saida::D, "lblBancoFornCtb", "dbtTipoCodBarCtb", "psqBancoCtb", Consulta::Banco, 2, F3::EditHabilitado},
    {"dbeCodBancoFornItau", Saida::C, "", "", "psqBancoItau1", Consulta::Banco, 2, F3::Sempre},
    {"dbtCodBancoFornItau", Saida::D, "lblBancoFornItau", "dbtTipoCodBarItau", "psqBancoItau", Consulta::Banco, 2, F3::EditHabilitado},
    {"dbeCodBancoFornSantander", Saida::C, "", "", "psqBancoSantander1", Consulta::Banco, 2, F3::Sempre},
    {"dbtCodBancoFornSantander", Saida::D, "lblBancoFornSantander", "dbtTipoCodBarSantander", "psqBancoSantander", Consulta::Banco, 2, F3::EditHabilitado},
    {"dbeCodBancoFornBradesco", Saida::C2, "", "", "psqBancoBradesco", Consulta::Banco, 2, F3::Sempre},
    {"dbtCodBancoFornBradesco", Saida::DMensagem, "lblBancoFornBradesco", "dbtTipoCodBarBradesco", "psqBancoBradesco1", Consulta::Banco, 2, F3::EditHabilitado},
    {"DBEdit156", Saida::A, "", "", "SpeedButton29", Consulta::Banco, 2, F3::Sempre},
    {"DBEdtCodBancoFornSicoob", Saida::DErros, "LblBancoFornSicoob", "DBEdTipoCodBarSicoob", "SpBBancoFornSicoob", Consulta::Banco, 2, F3::Sempre},
    {"edtSofisaBancoFornecedor", Saida::A, "", "", "btnSofisaBancoFornecedor", Consulta::Banco, 2, F3::Sempre},
    {"edtSofisaBancoFornecedorTT", Saida::DErros, "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", "btnSofisaBancoTT", Consulta::Banco, 2, F3::Sempre},
    {"edtBanrisulBancoFornecedor", Saida::A, "", "", "btnBanrisulBancoFornecedor", Consulta::Banco, 2, F3::Sempre},
    {"edtBanrisulBancoFornecedorTT", Saida::DErros, "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT", "btnBanrisulBancoTT", Consulta::Banco, 2, F3::Sempre},
    {"edtSafraBancoFornecedor", Saida::A, "", "", "btnSafraBancoFornecedor", Consulta::Banco, 2, F3::Sempre},
    {"edtSafraBancoFornecedorTT", Saida::DErros, "LblBancoFornSafra", "edtSafraTipoCodBarraTT", "btnSafraBancoTT", Consulta::Banco, 2, F3::Sempre},
    // Payment codes, GPS list, Citibank branch.
    {"DBEdit11", Saida::Q, "", "", "SpeedButton9", Consulta::CodigoPagamento, 1, F3::Sempre},
    {"dbtCodigoPagamentoItau", Saida::P, "", "", "psqCodigoPagamentoItau", Consulta::CodigoPagamento, 1, F3::BotaoHabilitadoVisivel},
    {"dbtCodigoPagamentoBradesco", Saida::P, "", "", "psqCodigoPagamentoBradesco", Consulta::CodigoPagamento, 1, F3::BotaoHabilitadoVisivel},
    {"Edt_CodigoPagamentoSicoob", Saida::P, "", "", "SpBCodigoPagamentoSicoob", Consulta::CodigoPagamento, 1, F3::BotaoHabilitadoVisivel},
    {"edtSofisaTributoCodPagamento", Saida::P, "", "", "btnSofisaTributoCodPagamento", Consulta::CodigoPagamento, 1, F3::BotaoHabilitadoVisivel},
    {"edtBanrisulTributoCodPagamento", Saida::P, "", "", "btnBanrisulTributoCodPagamento", Consulta::CodigoPagamento, 1, F3::BotaoHabilitadoVisivel},
    {"dbeCodReceitaUnb", Saida::Nenhuma, "", "", "psqCodPagGPSUnb", Consulta::Gps, 1, F3::BotaoVisivel},
    {"dbeTipoDocUnb", Saida::Nenhuma, "", "", "psqTipoDocUnb", Consulta::Gps, 3, F3::BotaoVisivel},
    {"dbeFilialCitiBank", Saida::Filial, "", "", "psqFilialCitiBank", Consulta::Filial, 1, F3::Sempre},
};
// clang-format on

constexpr std::string_view kCadastroBancos[] = {
    "SpeedButton7",  "SpeedButton5",  "cadBanco",      "SpeedButton15", "SpeedButton17",
    "SpeedButton19", "SpeedButton21", "SpeedButton14", "SpeedButton25", "SpeedButton31",
    "SpeedButton36", "SpeedButton35", "btnCadastraBancoSafra", "SpeedButton11"};

// Pairs a clear button with the bar-code box it empties; LigaPesquisas wires the button and
// LimpaCodigoBarraClick finds the box by the button's name.
struct TLimpaCodigoBarra {
    const char* botao;
    const char* caixa;
};
constexpr TLimpaCodigoBarra kLimpaCodigosBarra[] = {
    {"SpeedButton1", "ed_Codigo_Barra"},   {"SpeedButton12", "edtCodBarHSBC"},
    {"SpeedButton16", "edtCodBarReal"},    {"SpeedButton18", "edtCodBarUnb"},
    {"SpeedButton20", "edtCodBarCtb"},     {"SpeedButton22", "edtCodBarItau"},
    {"SpeedButton23", "edtCodBarSantander"}, {"SpeedButton26", "edtCodBarBradesco"},
    // The boxes of the tabs that carry their own clear button.
    {"btnApagaCodBarBB", "edtCodBarBB"},         {"btnBanrisulCodBarraLimpa", "edtBanrisulCodBarraTT"},
    {"btnSafraCodBarraLimpa", "edtSafraCodBarraTT"}, {"btnSofisaCodBarraLimpa", "edtSofisaCodBarraTT"},
    {"SpBCodigoBarraSicoob", "EdtCodBarraSicoob"},
};

constexpr const char* kBancoNaoEncontrado = "Banco não encontrado. Verifique!";

// The pointer leads into the constant table, so it stays valid and is owned by nobody. A name not
// in the table gives nullptr, on which the handlers return without doing anything.
const TCampoPesquisa* CampoDoEdit(const std::string& nome) {
    for (const TCampoPesquisa& c : kCampos)
        if (nome == c.edit) return &c;
    return nullptr;
}

const TCampoPesquisa* CampoDoBotao(const std::string& nome) {
    for (const TCampoPesquisa& c : kCampos)
        if (nome == c.botao) return &c;
    return nullptr;
}

// Text made only of blanks counts as empty, just like a null column.
bool Vazio(const TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// Zero also means that no bank or code was given. The blank test comes first, so a number is read
// only from a column that holds something.
bool SemCodigo(const TField& f) { return Vazio(f) || f.AsFloat() == 0; }

// An unknown bank can come back as a null variant. The A family tests for exactly that, while the
// other callers turn the result into text and work with an empty name.
Variant NomeBanco(const Variant& banco) { return RetornaValorCampo("VORNA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco); }

// The texts with a LIKE parameter serve the word search. Changing the order of the selected
// columns means changing coluna in kCampos as well, since the picker returns the value by
// position.
std::string SqlPesquisa(Consulta consulta, const TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    switch (consulta) {
        case Consulta::Banco:
            return "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\"\r\n"
                   "  FROM VORNA_FIN.BANCO\r\n"
                   " WHERE NOME LIKE :WordSearch";
        case Consulta::BancoPagador:
            // The same condition DBEdit2Exit uses when it looks the bank up, so this list does not
            // offer banks that lack a remittance routine. A bank with a blank layout can still be
            // picked here and is then refused on exit.
            return "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\"\r\n"
                   "  FROM VORNA_FIN.BANCO\r\n"
                   " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL\r\n"
                   "   AND NOME LIKE :WORDSEARCH";
        case Consulta::CodigoPagamento:
            return "SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) \"Descrição\"\r\n"
                   "  FROM VORNA_RH.PARAMETRO_PAGAMENTO_INSS\r\n"
                   " WHERE descricao LIKE :wordsearch";
        // The statements for these two live in the editor itself; the branch one is used again by
        // dbeFilialCitiBankExit to check a typed code.
        case Consulta::Gps: return editor.SQL_TipoDocUnb;
        case Consulta::Filial: return editor.SQL_FilialCitiBank;
    }
    // Each value of the enum returns above; this only gives the function a result on every path.
    return "";
}

// Lets the keyboard follow the state of the page: F3 should not open a list whose button is hidden
// or whose field is locked, on the pages where that can happen. The condition comes from the
// field's row in kCampos.
bool F3Vale(F3 condicao, const TControl& edit, const TControl& botao) {
    switch (condicao) {
        case F3::Sempre: return true;
        // Looks at the edit and not at the button, unlike the cases below.
        case F3::EditHabilitado: return edit.Enabled();
        case F3::BotaoHabilitado: return botao.Enabled();
        case F3::BotaoHabilitadoVisivel: return botao.Enabled() && botao.Visible();
        case F3::BotaoVisivel: return botao.Visible();
    }
    return false;
}

// The name of a payee bank as the page shows it: empty for an unknown bank or a failed look-up.
std::string NomeBancoOuVazio(const Variant& banco) {
    try {
        return NomeBanco(banco).AsString();
    } catch (const EAbort&) {
        // EAbort is caught ahead of the general handler because it is itself an Exception;
        // otherwise a deliberate stop would be turned into an empty bank name.
        throw;
    } catch (const Exception&) {
        return "";
    }
}

}  // namespace

// Connects the tables to the form, so it has to run once the controls exist and before the user
// reaches them. Every name in the three tables must be that of a real control, because the
// handlers are set straight through the pointer. The handlers capture the editor, which therefore
// has to outlive the controls' events.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPesquisas() {
    for (const TCampoPesquisa& c : kCampos) {
        auto* edit = Controle<TControl>(c.edit);
        auto* botao = Controle<TControl>(c.botao);
        botao->OnClick = [this](TObject* s) { PesquisaClick(s); };
        edit->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { PesquisaKeyDown(s, k, sh); };
        switch (c.saida) {
            // The exit is left as it is: nothing of this table runs when the user leaves DBEdit26
            // or the two Gps fields.
            case Saida::Nenhuma: break;
            case Saida::Pagador: edit->OnExit = [this](TObject* s) { DBEdit2Exit(s); }; break;
            case Saida::P:
            case Saida::Q: edit->OnExit = [this](TObject* s) { CodigoPagamentoExit(s); }; break;
            case Saida::Filial: edit->OnExit = [this](TObject* s) { dbeFilialCitiBankExit(s); }; break;
            // All payee-bank families share one exit. A new Saida value also lands here unless it
            // gets a case of its own, and BancoFornecedorExit ignores values it does not know.
            default: edit->OnExit = [this](TObject* s) { BancoFornecedorExit(s); }; break;
        }
    }
    // These buttons and the clear buttons below are in none of the kCampos rows. A button listed
    // in two tables would keep only the handler assigned last.
    for (std::string_view nome : kCadastroBancos)
        Controle<TControl>(std::string(nome))->OnClick = [this](TObject* s) { CadastrarBancosClick(s); };
    for (const TLimpaCodigoBarra& l : kLimpaCodigosBarra)
        Controle<TControl>(l.botao)->OnClick = [this](TObject* s) { LimpaCodigoBarraClick(s); };
}

// ------------------------------------------------------------------------------ paying bank

// A paying bank must be registered with a remittance routine and layout; the supplier's usual
// payee bank comes with it, and its tab is shown.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(TObject*) {
    if (!MainTable) return;
    TDataSet& linha = *MainTable;
    TField& banco = *linha.FieldByName("CODIGO_BANCO_MODALIDADE");
    if (!SemCodigo(banco)) {
        // The supplier's bank is looked for only while the row can be written. On a row being
        // viewed, the name and layout checks below still run.
        if (EmEdicao(linha)) {
            const std::optional<double> padrao =
                BuscaBancoFornecedorPadrao(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString(),
                                           linha.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString());
            if (padrao) {
                TField& fornecedor = *linha.FieldByName("CODIGO_BANCO_FORNECEDOR");
                // On a new row a payee bank that is already there wins: with 33 typed and a
                // default of 341, 33 stays. On a stored row the found value is taken, and the
                // query puts the bank saved with that row ahead of the supplier's.
                const bool toma = linha.State() == TDataSetState::dsEdit || fornecedor.IsNull();
                if (toma && !fornecedor.ReadOnly) fornecedor.SetAsFloat(*padrao);
                // The name is looked up from the column and not from the default, because the
                // column may have kept its own bank or be read-only.
                linha.FieldByName("BANCO_CREDITO")->SetAsString(NomeBanco(fornecedor.AsVariant()).AsString());
            }
        }
        // Applied to both look-ups below, so a bank without a remittance routine yields neither
        // name nor layout and ends in the refusal.
        const char* eletronico = " REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ";
        const Variant nome = RetornaValorCampo("VORNA_FIN.BANCO", "NOME", "CODIGO_BANCO", eletronico, banco.AsVariant());
        if (EmEdicao(linha)) linha.FieldByName("BANCO_MODALIDADE")->SetAsVariant(nome);
        // Kept in the editor and not in the row, so it is refreshed even when the row is not being
        // edited. It has to be set before MostraTabBanco is called at the end.
        leiaute_pagfor =
            RetornaValorCampo("VORNA_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO", eletronico, banco.AsVariant()).AsString();
        // One test covers an unknown bank, a bank without remittance and a bank with a blank
        // layout.
        if (Trim(leiaute_pagfor).empty()) {
            MessageDlg("Banco não Localizado! Por favor, verifique!", mtError, {mbOK});
            // The pages are hidden by hand because Abort leaves the method before MostraTabBanco;
            // without this, the tabs of the bank chosen before would stay on view.
            for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->TabVisible = false;
            Abort();
        }
    }
    // Reached for an empty or zero code too, so the tabs are also brought up to date when the user
    // removes the bank.
    MostraTabBanco();
}

std::optional<double> TF_Titulo_Pagar_Detalhe_Modalidade::BuscaBancoFornecedorPadrao(const std::string& titulo,
                                                                                     const std::string& tituloModalidade) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // The nested NVL sets the priority: the bank saved with this row, then the one in the
    // supplier's register, then that of the supplier's active account. With none saved, 341 in the
    // register and 1 on the account, the result is 341. The outer joins keep the title in the
    // result when the row is not stored yet or the supplier has no account.
    q.SQL.SetText("SELECT NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO)) CODIGO_BANCO_FORNECEDOR\r\n"
                  "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
                  "  JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
                  "  LEFT JOIN VORNA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade\r\n"
                  "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE_ENTIDADE CE ON CE.ID_ENTIDADE = F.ID_ENTIDADE AND CE.ATIVA = 1\r\n"
                  " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo");
    q.ParamByName("titulo").SetAsString(titulo);
    q.ParamByName("titulo_modalidade").SetAsString(tituloModalidade);
    q.Open();
    // Two kinds of nothing are kept apart: no value when the title or its supplier is not found,
    // and 0 when they are found but no bank is known. The caller leaves the row alone in the first
    // case only.
    if (q.Eof()) return std::nullopt;
    TField& banco = *q.FieldByName("CODIGO_BANCO_FORNECEDOR");
    return banco.IsNull() ? 0.0 : banco.AsFloat();
}

// ------------------------------------------------------------------------------ payee banks

void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit(TObject* sender) { BancoFornecedorExit(sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit13Exit(TObject* sender) { BancoFornecedorExit(sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit(TObject* sender) { BancoFornecedorExit(sender); }

// Finds the sender's row in kCampos, then looks up CODIGO_BANCO_FORNECEDOR according to its
// family. A to C and E put the bank's name in BANCO_CREDITO; the D families show it in a label and
// go on to the bar-code type. A sender that is not in the table, or a missing dataset, ends it at
// once.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(TObject* sender) {
    auto* edit = dynamic_cast<TDBEdit*>(sender);
    const TCampoPesquisa* campo = edit ? CampoDoEdit(edit->Name()) : nullptr;
    if (!campo || !MainTable) return;
    TDataSet& linha = *MainTable;
    TField& banco = *linha.FieldByName("CODIGO_BANCO_FORNECEDOR");
    // On a row that is not being edited the look-ups still run and refresh labels and panels, but
    // no column is written.
    const bool escreve = EmEdicao(linha);
    TField& nomeCredito = *linha.FieldByName("BANCO_CREDITO");
    auto credito = [&](const std::string& nome) {
        if (escreve) nomeCredito.SetAsString(nome);
    };
    // Warns and puts the cursor back without raising an exception, so the steps after the call
    // still run, such as the bar-code type in the D branch.
    auto volta = [edit] {
        MessageDlg(kBancoNaoEncontrado, mtError, {mbOK});
        if (edit->CanFocus()) edit->SetFocus();
    };
    switch (campo->saida) {
        case Saida::A: {
            // A blank edit keeps the stored name and gives no message; only a code that was typed
            // is checked.
            if (Trim(edit->Text()).empty()) return;
            const Variant nome = NomeBanco(banco.AsVariant());
            if (nome.IsNull()) {
                MessageDlg("Banco do Fornecedor não Localizado! Por favor, verifique!", mtError, {mbOK});
                // The old name is removed before Abort leaves the handler, so the row does not
                // show one bank's code beside another bank's name.
                if (escreve) nomeCredito.Clear();
                Abort();
            }
            credito(nome.AsString());
            return;
        }
        case Saida::BHsbc:
            // HSBC skips an empty or zero code and so keeps the name it has; the plain B family
            // goes on and writes whatever the look-up gives, which may be an empty name.
            if (SemCodigo(banco)) return;
            [[fallthrough]];
        case Saida::B: credito(NomeBancoOuVazio(banco.AsVariant())); return;
        case Saida::C:
        case Saida::C1:
        case Saida::C2: {
            if (Vazio(banco)) {
                // Without a bank the name goes too, except on the C1 page, which keeps it.
                if (campo->saida != Saida::C1 && escreve) nomeCredito.Clear();
                return;
            }
            const std::string nome = NomeBanco(banco.AsVariant()).AsString();
            credito(nome);
            // On the C1 page a payee at bank 1 takes no clearing code, so one left from another
            // bank is emptied. For a code such as 341 the column is not touched.
            if (campo->saida == Saida::C1 && banco.AsFloat() == 1 && escreve) linha.FieldByName("CODIGO_COMPENSACAO")->Clear();
            // The empty name has already been written at this point, so the row no longer shows
            // the former bank when the message appears.
            if (campo->saida == Saida::C2 && nome.empty()) volta();
            return;
        }
        case Saida::D:
        case Saida::DMensagem:
        case Saida::DErros: {
            auto* rotulo = Controle<TLabel>(campo->rotulo);
            // DErros lets a failed look-up reach the user as an error; the two other forms show an
            // empty name instead.
            const std::string nome = campo->saida == Saida::DErros ? NomeBanco(banco.AsVariant()).AsString()
                                                                   : NomeBancoOuVazio(banco.AsVariant());
            if (rotulo) rotulo->SetCaption(nome);
            if (campo->saida == Saida::DMensagem && nome.empty() && !Vazio(banco)) volta();
            // A type the user chose survives leaving the field while the bank stays; a new bank
            // brings its default type, when it has one.
            TField& tipo = *linha.FieldByName("ID_TIPO_CODBAR");
            // Compared with the last bank handled, not with the stored row. If NovoCodBanco is 237
            // and the field now holds 341, a default type is looked for; leaving the field again
            // with 341 changes nothing unless the type is blank.
            const bool outroBanco = !Trim(edit->Text()).empty() && banco.AsFloat() != NovoCodBanco;
            if (outroBanco || Vazio(tipo)) {
                const int padrao = BuscaTipoCodBarPadrao(banco.AsFloat());
                // Remembered even when the bank has no default type or the row cannot be written,
                // so the next exit with the same bank leaves a chosen type alone.
                NovoCodBanco = banco.AsFloat();
                // Zero or less means the bank has no default, and the type in the row then stays.
                if (padrao > 0 && escreve) tipo.SetAsInteger(padrao);
            }
            // Comes after the type is settled, so that the type's own exit works on the new value.
            // It is given the name of the type edit, because the sender here is the bank edit.
            TipoCodBarExit(campo->tipo);
            return;
        }
        case Saida::E: {
            credito(NomeBancoOuVazio(banco.AsVariant()));
            // The panel shows for 341, for example, and is hidden for 237 and when no bank is
            // given.
            Controle<TPanel>("Panel14")->SetVisible(!banco.IsNull() && banco.AsFloat() != 237);
            return;
        }
        default: return;
    }
}

// ------------------------------------------------------------------------------ payment codes

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit(TObject* sender) {
    auto* edit = dynamic_cast<TDBEdit*>(sender);
    const TCampoPesquisa* campo = edit ? CampoDoEdit(edit->Name()) : nullptr;
    // The result of this look-up goes only into the row, so there is nothing to do when the row is
    // not being edited.
    if (!campo || !MainTable || !EmEdicao(*MainTable)) return;
    TDataSet& linha = *MainTable;
    TField& codigo = *linha.FieldByName("CODIGO_PARAMETRO_PAG_INSS");
    TField& id = *linha.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS");
    TField& descricao = *linha.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS");
    // Declared outside the try block so that the handling of an unknown code happens after it.
    // Within the block, the general handler would also catch errors from clearing the columns.
    bool encontrado = false;
    try {
        // A blank or zero code asks nothing of the database and leaves the id and description as
        // they were.
        if (SemCodigo(codigo)) return;
        TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM VORNA_RH.PARAMETRO_PAGAMENTO_INSS  "
                      "WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS");
        q.ParamByName("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(codigo.AsInteger());
        q.Open();
        encontrado = !q.Eof();
        if (encontrado) {
            id.SetAsVariant(q.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsVariant());
            descricao.SetAsString(q.FieldByName("DESCRICAO")->AsString());
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        return;   // a failed look-up leaves the row as typed
    }
    // From here on the query has run and found no row; a failed query has already returned above
    // and is not reported as an unknown code.
    if (encontrado) return;
    // An unknown code: the row keeps the typed code but no parameter row, on HSBC without a word.
    if (campo->saida == Saida::P) MessageDlg("Atenção! \rCódigo de Pagamento não localizado!", mtError, {mbOK});
    id.Clear();
    descricao.Clear();
}

// ------------------------------------------------------------------------------ Citibank branch

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(TObject*) {
    auto* rotulo = Controle<TLabel>("lblFilialCitiBank");
    if (!MainTable || MainTable->FieldByName("CODIGO_FILIAL")->AsString().empty()) {
        rotulo->SetCaption("");
        return;
    }
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // Wraps the pick list's own statement, so a typed code is accepted on the same terms as a
    // picked one. That statement must therefore go on exposing columns named Código and Filial.
    q.SQL.SetText("select /*PRG #6018 */ * from (" + SQL_FilialCitiBank + ") where \"Código\" = :codigo_filial");
    q.ParamByName("codigo_filial").SetAsString(MainTable->FieldByName("CODIGO_FILIAL")->AsString());
    q.Open();
    // An unknown branch leaves the label blank, without a message.
    rotulo->SetCaption(q.Eof() ? "" : q.FieldByName("Filial")->AsString());
}

// ------------------------------------------------------------------------------ pick lists, F3

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaClick(TObject* sender) {
    auto* botao = dynamic_cast<TControl*>(sender);
    const TCampoPesquisa* campo = botao ? CampoDoBotao(botao->Name()) : nullptr;
    if (!campo) return;
    auto* edit = Controle<TDBEdit>(campo->edit);
    if (edit->CanFocus()) edit->SetFocus();
    TQuery& q = *PesquisaGlobal().Query;
    // The query belongs to the shared pick list and may still hold the previous search, so it is
    // closed before its text is replaced.
    q.Close();
    q.SQL.SetText(SqlPesquisa(campo->consulta, *this));
    PesquisaGlobal().ResultField = campo->coluna;
    // The word search is on exactly for the statements of SqlPesquisa that have a LIKE parameter
    // to receive the word.
    PesquisaGlobal().WordSearch = campo->consulta != Consulta::Gps && campo->consulta != Consulta::Filial;
    const Variant escolha = PesquisaGlobal().Open();
    // A null choice means nothing was picked. The list opens on a row that is only being viewed as
    // well, but then the choice is dropped.
    if (escolha.IsNull() || !MainTable || !EmEdicao(*MainTable)) return;
    TField& coluna = *edit->Field();
    if (campo->consulta == Consulta::Gps || campo->consulta == Consulta::Filial) {
        // Stored as text because these codes need not be numbers: one such as "0012" would come
        // back as 12. No exit handler is called on this path.
        coluna.SetAsString(escolha.AsString());
        return;
    }
    coluna.SetAsFloat(escolha.AsDouble());
    if (campo->saida != Saida::Nenhuma) {
        // Writing to the field does not make the user leave the edit, so the exit is run by hand
        // to bring the name, type or description of the picked code. It runs once more when the
        // focus really moves on, which is why the exits have to bear being repeated.
        if (edit->OnExit) edit->OnExit(edit);
    } else if (std::string_view(campo->edit) == "DBEdit26") {
        // The DOC page's bank is the credit page's: its look-up runs when that edit shows a code.
        auto* credito = Controle<TDBEdit>("DBEdit19");
        // DBEdit26 has no exit of its own, so the look-up is borrowed from DBEdit19, and that edit
        // is passed as sender for its row in kCampos to be found.
        if (!Trim(credito->Text()).empty()) DBEdit19Exit(credito);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaKeyDown(TObject* sender, unsigned short& key, TShiftState) {
    // Other keys go on to the edit untouched.
    if (key != VK_F3) return;
    auto* edit = dynamic_cast<TControl*>(sender);
    const TCampoPesquisa* campo = edit ? CampoDoEdit(edit->Name()) : nullptr;
    if (!campo) return;
    auto* botao = Controle<TControl>(campo->botao);
    // Goes through the button's own click, so mouse and keyboard share PesquisaClick.
    if (F3Vale(campo->f3, *edit, *botao)) botao->Click();
}

// ------------------------------------------------------------------------------ buttons

// The bank register opens over the editor; what is registered there is found by the next look-up.
void TF_Titulo_Pagar_Detalhe_Modalidade::CadastrarBancosClick(TObject*) { AbreCadastroBancos(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodigoBarraClick(TObject* sender) {
    auto* botao = dynamic_cast<TControl*>(sender);
    if (!botao) return;
    for (const TLimpaCodigoBarra& l : kLimpaCodigosBarra) {
        // The button's name picks the box; a button that is not in the table clears nothing.
        if (botao->Name() != l.botao) continue;
        auto* caixa = Controle<TEdit>(l.caixa);
        caixa->SetText("");
        // The cursor goes to the emptied box so that the next bar code can be entered at once,
        // unless the box cannot take the focus, as on a hidden page.
        if (caixa->CanFocus()) caixa->SetFocus();
    }
}

}  // namespace vorna
