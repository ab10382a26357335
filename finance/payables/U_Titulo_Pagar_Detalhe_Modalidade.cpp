/*
 * Takes one payment modality row from showing to saving. The constructor builds controls and
 * queries and wires the events; showing points `MainTable` at the detail's rows, picks the tabs,
 * fills or clears payee data and applies the locks last. Saving checks PIX and Banrisul rules
 * before the inherited save, and a tool bar button writes the row's account or PIX key back to the
 * supplier. Row access goes through `Linha()`, which needs `MainTable` set first. The `modalidade`
 * helpers at the end test states and codes and read the title's payee and supplier.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

constexpr const char* kOpcaoNaoDisponivel = ".:: Opção Não Disponível ::.";

// The payee columns a separate payee of the title locks.
constexpr std::string_view kColunasFavorecido[] = {
    "CODIGO_BANCO_FORNECEDOR",  "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR", "CNPJ_CPF_FAVORECIDO"};

// The payee-bank search buttons of the credit pages.
constexpr std::string_view kBuscasBancoCredito[] = {
    "SpeedButton2",  "SpeedButton8",  "psqBancoBB1",  "psqBancoReal1",           "psqBancoUnb1",
    "psqBancoCtb1",  "psqBancoItau1", "psqBancoSantander1", "psqBancoBradesco", "SpeedButton29",
    "btnSofisaBancoFornecedor", "btnBanrisulBancoFornecedor", "btnSafraBancoFornecedor"};

// The boleto bar-code boxes emptied at every showing, and the layout choices set to their first
// item ("Código de Barra").
constexpr std::string_view kBoxesBoleto[] = {"ed_Codigo_Barra", "edtCodBarHSBC",      "edtCodBarBB",
                                             "edtCodBarReal",   "edtCodBarUnb",       "edtCodBarCtb",
                                             "edtCodBarItau",   "edtCodBarSantander", "edtCodBarBradesco"};
constexpr std::string_view kEscolhasLayout[] = {
    "rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal", "rgTipoLayoutUnb",
    "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander", "rgTipoLayoutBradesco", "RdGTipoLayoutSicoob",
    "rgTipoLayoutSantanderCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
    "RdGTipoLayoutTributosSicoob"};

// The supplier's bank data a new row takes: the row's column and the supplier's.
struct TDadoBancario {
    const char* linha;
    const char* fornecedor;
};
constexpr TDadoBancario kDadosBancarios[] = {
    {"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
    {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
    {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
    {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
    {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"},
};

// Abort raises EAbort, which ends the operation without a second message. Callers depend on this
// never returning: in `GravaBanrisul` it is what keeps the inherited save from being reached.
[[noreturn]] void Recusa(const std::string& texto) {
    MessageDlgCaption(kOpcaoNaoDisponivel, texto, mtInformation, {mbOK});
    Abort();
}

}  // namespace

using modalidade::CodigoFavorecido;
using modalidade::CodigoFornecedor;
using modalidade::Contido;
using modalidade::EmEdicao;

// The order of the calls matters. `Controle` finds a control by name among the form's components,
// so the look-ups and the OnClick assignment below work only once `CriaTela` has made the
// controls, and a name looked up here must match one created there.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* owner, TDataSource* dsModalidade)
    : TF_DetailGrid2(owner), DS_Titulo_Modalidade(dsModalidade) {
    SetName("F_Titulo_Pagar_Detalhe_Modalidade");
    SetCaption("Modalidade de Pagamento");
    B_AtualizaCadForn = CriaBotao(this, ToolBar1, "B_AtualizaCadForn", "&Atualizar Fornecedor",
                                  "Atualizar dados de conta corrente no cadastro do fornecedor",
                                  [this](TObject* s) { B_AtualizaCadFornClick(s); });
    B_Leitor = CriaBotao(this, ToolBar1, "B_Leitor", "&Leitor",
                         "Possibilita configurar o Dispositivo Óptico (Leitor CodBar)",
                         [this](TObject* s) { B_LeitorClick(s); });
    CriaGrade();
    CriaTela();
    Panel1 = Controle<TPanel>("Panel1");
    Label1 = Controle<TLabel>("Label1");
    DBEdit2 = Controle<TDBEdit>("DBEdit2");
    SpeedButton6 = Controle<TSpeedButton>("SpeedButton6");
    SpeedButton7 = Controle<TSpeedButton>("SpeedButton7");
    DBT_BancoModalidade = Controle<TDBText>("DBT_BancoModalidade");
    DBEdit1 = Controle<TDBEdit>("DBEdit1");
    DBComboBox1 = Controle<TDBComboBox>("DBComboBox1");
    PageControl1 = Controle<TPageControl>("PageControl1");
    Controle<TControl>("rgTipoDocTedPagFor")->OnClick = [this](TObject* s) { rgTipoDocTedPagForClick(s); };
    CriaConsultas();
    LigaPix();
    LigaRoteador();
    LigaFormas();
    LigaPesquisas();
    LigaCodBar();
    LigaEntrada();
    LigaTributos();
    LigaLeitor();
    // The save click comes to this class first; `B_GravaClick` runs its PIX check and then chooses
    // between the inherited click and the devolution path.
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Called directly so that the three SQL texts are ready before the form is first shown.
    FormCreate(this);
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    // The global is cleared only when it points at this instance, so destroying one editor leaves
    // another one's pointer alone.
    if (F_Titulo_Pagar_Detalhe_Modalidade == this) F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

namespace {

// Gives back a closed query under `dono`, already on the application's database alias; whoever
// opens it sets the parameters first.
TQuery* CriaConsulta(TComponent* dono, const char* nome, const std::string& sql) {
    auto* q = CreateComponent<TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

// The bar-code field grid's rows live only in its cache: its update object has no statements.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaGrade() {
    Q_Grid = CriaConsulta(this, "Q_Grid", "");
    DS_Grid = CreateComponent<TDataSource>(this, "DS_Grid");
    DS_Grid->SetDataSet(Q_Grid);
    Upd_Grid = CreateComponent<TUpdateSQL>(this, "Upd_Grid");
    Q_Grid->SetCachedUpdates(true);
    Q_Grid->SetUpdateObject(Upd_Grid);
}

// Only the texts are set here and nothing is opened. The last four lists filter on :CODIGO_BANCO,
// so they have to be reopened with a new value when that bank changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaConsultas() {
    auto consulta = [this](const char* nome, const std::string& sql) { return CriaConsulta(this, nome, sql); };
    Q_ParametroPerifericos = consulta("Q_ParametroPerifericos",
                                      "SELECT /*PRG #6018 */ * FROM VORNA_PCP.PARAMETRO_BALANCA\r\n"
                                      " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\r\n"
                                      "   AND ESTACAO = :ESTACAO");
    Q_EmpresaLocal = consulta("Q_EmpresaLocal",
                              "SELECT CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM VORNA_FIS.EMPRESA\r\n"
                              " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ModalidadePagFor = consulta("Q_ModalidadePagFor",
                                  "SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO\r\n"
                                  "  FROM VORNA_FIN.V_DESCRICAO_MODALIDADE_PAGTO\r\n"
                                  " WHERE CODIGO_BANCO = :CODIGO_BANCO\r\n"
                                  " ORDER BY DESCRICAO_MODALIDADE");
    Q_FinalidadeDocPagto = consulta("Q_FinalidadeDocPagto",
                                    "SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO\r\n"
                                    "  FROM VORNA_FIN.V_FINALIDADE_DOC_PAGTO\r\n"
                                    " WHERE CODIGO_BANCO = :CODIGO_BANCO");
    Q_CompTipoServicoPagto = consulta("Q_CompTipoServicoPagto",
                                      "SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO\r\n"
                                      "  FROM VORNA_FIN.V_COMP_TIPO_SERVICO_PAGTO\r\n"
                                      " WHERE CODIGO_BANCO = :CODIGO_BANCO");
    Q_FinalidadeTedPagto = consulta("Q_FinalidadeTedPagto",
                                    "SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO\r\n"
                                    "  FROM VORNA_FIN.V_FINALIDADE_TED_PAGTO\r\n"
                                    " WHERE CODIGO_BANCO = :CODIGO_BANCO");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(TObject*) {
    SQL_TipoDocUnb = MontaSqlTipoDocUnb();
    SQL_FilialCitiBank = MontaSqlFilialCitiBank();
    SQL_Boleto = MontaSqlBoleto();
}

TDataSet& TF_Titulo_Pagar_Detalhe_Modalidade::Linha() const { return *MainTable; }

// ------------------------------------------------------------------------------ showing

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TObject* sender) {
    FirstTabField = DBEdit2;
    // Has to come before the first `Linha()` call and before the inherited FormShow, since both
    // come after this point and work on the row of `MainTable`.
    if (F_Titulo_Pagar_Detalhe) MainTable = F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
    const bool devolucao = F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao;
    B_Novo->SetEnabled(!devolucao);
    TDataSet& linha = Linha();
    // Only an existing row brings its stored layout. On a new row the member keeps the value it
    // already had, and the sub-page choice further down starts from that.
    if (linha.State() == TDataSetState::dsEdit) leiaute_pagfor = linha.FieldByName("LEIAUTE_PAGFOR")->AsString();

    Controle<TPanel>("pnlPagadorItau")->SetVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(sender);
    // Drops the bar-code fields left in the grid from an earlier showing.
    Q_Grid->Close();

    // The payee bank the row comes with is the one its bar-code type was chosen for: the payee-bank
    // exits below keep that type, and only a bank changed from now on brings its default type.
    NovoCodBanco = linha.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat();
    const std::string modalidade = linha.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    auto* edBanco = Controle<TDBEdit>("edBanco");
    // Kinds 45 and 47 are PIX and carry no payee account, so the payee-bank exit is not run for
    // them. For other kinds it is run by hand, and only when a bank is present.
    if (modalidade != "45" && modalidade != "47" && !edBanco->Text().empty()) edBancoExit(edBanco);

    LimpaCodigosBarras();
    // Reads the tab visibility, so it must follow `MostraTabBanco`. Any layout text other than
    // "CNAB 240", an empty one included, leads to the PagFor sub-pages.
    if (Controle<TTabSheet>("TabBradesco")->TabVisible && leiaute_pagfor != "CNAB 240")
        MostraSubPaginasPagFor();
    else if (Controle<TTabSheet>("TabHSBC")->TabVisible)
        MostraSubPaginasHSBC();

    Controle<TTabSheet>("TabPix")->TabVisible = false;
    AtualizaFormaLancamentoBB();
    ConfiguraTelaModalidade();

    // Must stay ahead of `LimpaDadosPix`. A new row of kind 45 may first receive the supplier's
    // account here and then loses it in the next step; in the reverse order the account would
    // remain on a PIX row.
    if (linha.State() == TDataSetState::dsInsert) DadosBancariosDoFornecedor();
    LimpaDadosPix();
    const double favorecido = CodigoFavorecido();
    // With a separate payee the account on the row is not the supplier's, so writing it to the
    // supplier's register is not offered.
    B_AtualizaCadForn->SetEnabled(favorecido == 0);
    AbreLeitorCodBar();
    // The lock comes after the button state set above: a title without separate payee has just
    // enabled `B_AtualizaCadForn`, and a closed invoice has to switch it off again. Both this lock
    // and the payee lock can apply to the same row.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado == 1) TravaEdicao();
    if (favorecido > 0) TravaFavorecido();
    // Taken a second time because the steps above can change the column. A new row that started
    // empty and took bank 341 from the supplier now has 341 here, so that bank counts as the known
    // one and not as a later change.
    NovoCodBanco = linha.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodigosBarras() {
    // These boxes are plain edits, not bound to the row, so moving to another row would not empty
    // them by itself.
    for (std::string_view nome : kBoxesBoleto) Controle<TEdit>(std::string(nome))->SetText("");
    for (std::string_view nome : kEscolhasLayout) Controle<TCustomRadioGroup>(std::string(nome))->SetItemIndex(0);
}

// The DOC/TED titularity decides the purposes offered: a transfer between accounts of the same
// holder has its own two.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoDocTedPagForClick(TObject*) {
    // Item 1 is the same-holder choice. Item 0, and also -1 when nothing is chosen, shows the
    // general purposes; exactly one of the two groups is visible afterwards.
    const bool mesma = Controle<TCustomRadioGroup>("rgTipoDocTedPagFor")->ItemIndex() == 1;
    Controle<TControl>("rgFinalidadeDocPagFor")->SetVisible(!mesma);
    Controle<TControl>("rgFinalidadeMesmaTitularidadePagFor")->SetVisible(mesma);
}

// A new row without payee bank data takes the supplier's; a failing look-up leaves its column.
void TF_Titulo_Pagar_Detalhe_Modalidade::DadosBancariosDoFornecedor() {
    TDataSet& linha = Linha();
    bool vazio = true;
    // One filled column is enough to keep all five as they are. If the row has bank 237 but no
    // agency, taking the supplier's agency would mix the parts of two different accounts.
    for (const TDadoBancario& d : kDadosBancarios) vazio = vazio && linha.FieldByName(d.linha)->AsString().empty();
    if (!vazio) return;
    const Variant fornecedor = CodigoFornecedor();
    for (const TDadoBancario& d : kDadosBancarios) {
        // The try is inside the loop, so a failed look-up costs only its own column and the
        // remaining ones are still filled.
        try {
            Variant v = RetornaValorCampo("VORNA_MAT.Fornecedor", d.fornecedor, "Codigo_Fornecedor", "", fornecedor);
            if (v.IsNull()) linha.FieldByName(d.linha)->Clear();
            else linha.FieldByName(d.linha)->SetAsString(v.AsString());
        } catch (const Exception&) {
            // the supplier's defaults are a convenience: a failed look-up leaves the column as it is
        }
    }
}

// A PIX row carries no payee account: "45" (by key) loses it and its QR code, "47" (by QR code)
// loses it and its key. A new "47" row keeps what the supplier gave; a row only viewed keeps all.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaDadosPix() {
    TDataSet& linha = Linha();
    // Fields can be written only while the row is being edited or inserted; clearing them on a
    // browsed row would raise an error.
    if (!EmEdicao(linha)) return;
    const std::string modalidade = linha.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const bool chave = modalidade == "45";
    const bool qrcode = modalidade == "47" && linha.State() == TDataSetState::dsEdit;
    if (!chave && !qrcode) return;
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                          "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
        linha.FieldByName(c)->Clear();
    // For an edited row of kind 47 that held bank 341, the loop above has emptied the account
    // columns; this branch then empties key kind and key, and PIX_QRCODE stays.
    if (chave) linha.FieldByName("PIX_QRCODE")->Clear();
    else for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX"}) linha.FieldByName(c)->Clear();
}

// The title's incoming invoice is closed: nothing of the row can change.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaEdicao() {
    // Disabling the pages does not reach the header and the tool bar, so their controls are
    // switched off one by one below.
    HabilitaControles(PageControl1, false);
    for (TControl* c : std::initializer_list<TControl*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava,
                                                        B_AtualizaCadForn, B_Leitor})
        c->SetEnabled(false);
}

// A separate payee of the title: its data come from the title and cannot be typed over.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido() {
    // A read-only edit stops typing but not a search button that fills the field, so the buttons
    // are disabled as well.
    for (std::string_view nome : kBuscasBancoCredito) Controle<TControl>(std::string(nome))->SetEnabled(false);
    // Walks the form's components instead of one page, because the same payee column is bound to
    // edits on several bank tabs.
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* e = dynamic_cast<TDBEdit*>(c)) {
            for (std::string_view coluna : kColunasFavorecido)
                if (e->DataField() == coluna) e->SetReadOnly(true);
            // Greys edits that were read-only before this method too, not just the ones locked
            // here.
            if (e->ReadOnly()) e->Color = clBtnFace;
        } else if (auto* r = dynamic_cast<TDBRadioGroup*>(c)) {
            if (r->DataField() == "TIPO_PESSOA_FAVORECIDO") r->SetReadOnly(true);
        }
    }
}

// ------------------------------------------------------------------------------ saving

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // Runs ahead of the inherited save, so a refused Banrisul row is not handed on to it.
    if (Linha().FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger() == 41) GravaBanrisul();
    TF_DetailGrid2::Grava();
}

// Banrisul pays PIX only through its "Transferências via PIX" kind, which needs a key kind and,
// unless the kind is the payee's bank data, a key.
void TF_Titulo_Pagar_Detalhe_Modalidade::GravaBanrisul() {
    const std::string modalidade = Linha().FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // The check works in both directions: choice 2 with a kind other than 45 is refused here, and
    // kind 45 goes on to the key checks below. Any other combination is left to the general save.
    if (Controle<TCustomRadioGroup>("rgpBanrisulCamaraCompensacao")->ItemIndex() == 2 && !Contido(modalidade, "45"))
        Recusa("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    if (!Contido(modalidade, "45")) return;
    // Index 3 is the Banrisul pair in the fixed order of `ParesPix`; reordering that array would
    // make this read another bank's controls.
    const TParChavePix& par = ParesPix[3];
    const int tipo = par.tipo->ItemIndex();
    if (tipo < 0)
        Recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
               "prenchido! Por favor verifique");
    // Kind 4 is the payee's bank data and needs no key. For the others a key of blanks counts as
    // empty because it is trimmed first.
    if (tipo != 4 && Trim(par.chave->Text()).empty())
        Recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" "
               "prenchido! Por favor verifique");
}

// Runs the key check by hand, since clicking a speed button does not take the focus and the memo's
// own exit may not have happened. It uses the pair at index 1, whichever bank is paying.
void TF_Titulo_Pagar_Detalhe_Modalidade::VerificaChavePixBradesco() { ChavePixExit(ParesPix[1]); }

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TObject* sender) {
    const bool pix = Linha().FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "45";
    if (pix) VerificaChavePixBradesco();
    // On a devolution the check runs for every kind, the row is saved through
    // `GravaLinhaSemCommit` and the dialog closes; the inherited click is skipped.
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao) {
        VerificaChavePixBradesco();
        GravaLinhaSemCommit();
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// ------------------------------------------------------------------------------ supplier update

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(TObject*) {
    if (MessageDlg("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do "
                   "fornecedor?",
                   mtInformation, {mbYes, mbNo}) != mrYes)
        return;
    TDataSet& linha = Linha();
    const int banco = linha.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
    const std::string modalidade = linha.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const bool bancoPix = banco == 341 || banco == 237 || banco == 41 || banco == 637;
    const bool pix = modalidade == "45" || modalidade == "47";
    try {
        // The key is written only when both conditions hold. Bank 341 with kind 45 updates
        // tipo_chave and chave_pix, while bank 1 with kind 45, or bank 341 with a kind that is not
        // PIX, updates the bank columns instead.
        if (!bancoPix || !pix) {
            AtualizaBancoFornecedor();
            return;
        }
        // Runs before the update is built, so an abort raised by the key check leaves the supplier
        // unchanged.
        VerificaChavePixBradesco();
        TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("UPDATE /*PRG #6018 */ VORNA_MAT.fornecedor\r\n"
                      "   SET tipo_chave = :tipo_chave,\r\n"
                      "       chave_pix = :chave_pix\r\n"
                      " WHERE codigo_fornecedor = :codigo_fornecedor");
        q.ParamByName("tipo_chave").SetAsString(linha.FieldByName("TIPO_CHAVE")->AsString());
        q.ParamByName("chave_pix").SetAsString(linha.FieldByName("CHAVE_PIX")->AsString());
        q.ParamByName("codigo_fornecedor").SetValue(CodigoFornecedor());
        q.ExecSQL();
    } catch (const EAbort&) {
        // An abort has already told the user what was wrong, so it passes through untouched; the
        // general handler would add the warning about a failed update.
        throw;
    } catch (const Exception&) {
        MessageDlg("Não foi possível atualizar os dados no cad. do forncedor!", mtWarning, {mbOK});
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaBancoFornecedor() {
    TDataSet& linha = Linha();
    // A missing or blank value is written as NULL and not as 0, which would look like a real bank
    // or account number. Other values are bound as numbers, so leading zeros are not carried over.
    auto numero = [&linha](TParam& p, const char* coluna) {
        TField* f = linha.FieldByName(coluna);
        if (f->IsNull() || Trim(f->AsString()).empty()) p.SetValue(Variant());
        else p.SetAsFloat(f->AsFloat());
    };
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("UPDATE /*PRG #6018 */ VORNA_MAT.fornecedor\r\n"
                  "   SET codigo_banco = :codigo_banco,\r\n"
                  "       codigo_agencia = :codigo_agencia,\r\n"
                  "       digito_agencia = :digito_agencia,\r\n"
                  "       conta_corrente_fornecedor = :conta_corrente_fornecedor,\r\n"
                  "       digito_conta_corrente = :digito_conta_corrente\r\n"
                  " WHERE codigo_fornecedor = :codigo_fornecedor");
    numero(q.ParamByName("codigo_banco"), "CODIGO_BANCO_FORNECEDOR");
    numero(q.ParamByName("codigo_agencia"), "CODIGO_AGENCIA_FORNECEDOR");
    // Check digits are bound as text, unlike the numbers around them, so a letter such as X is
    // kept.
    q.ParamByName("digito_agencia").SetAsString(linha.FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsString());
    numero(q.ParamByName("conta_corrente_fornecedor"), "CONTA_CORRENTE_FORNECEDOR");
    q.ParamByName("digito_conta_corrente").SetAsString(linha.FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString());
    q.ParamByName("codigo_fornecedor").SetValue(CodigoFornecedor());
    q.ExecSQL();
    MessageDlg("Dados atualizados!", mtWarning, {mbOK});
}

// ------------------------------------------------------------------------------ typed line

// The bar code is the typed line's bank and currency, its general check digit (position 33), due
// factor and value (34-47), and the free field without the three field check digits.
std::string TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(const std::string& linha) {
    // Positions are 1-based and inclusive: parte(11, 20) takes ten characters starting at offset
    // 10. A start past the end gives an empty string, which avoids the exception substr would
    // throw.
    auto parte = [&linha](size_t inicio, size_t fim) {
        return inicio > linha.size() ? std::string() : linha.substr(inicio - 1, fim - inicio + 1);
    };
    // The parts add up to 3 + 1 + 1 + 14 + 5 + 10 + 10 = 44 characters from a 47-digit line;
    // positions 10, 21 and 32 are the field check digits left out. The line must come without dots
    // or spaces, and a shorter one yields a shorter code, so the length has to be checked by the
    // caller.
    return parte(1, 3) + parte(4, 4) + parte(33, 33) + parte(34, 47) + parte(5, 9) + parte(11, 20) + parte(22, 31);
}

// ------------------------------------------------------------------------------ shared

namespace modalidade {

bool EmEdicao(const TDataSet& d) { return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert; }

// A substring search: "45" is found in "45,47", and an empty code is turned away first because it
// would be found in any list. Codes must be passed complete, since a lone "4" is found in "45" as
// well.
bool Contido(const std::string& codigo, std::string_view lista) {
    return !codigo.empty() && lista.find(codigo) != std::string_view::npos;
}

// Null covers both a title form that is not open and a column its query does not have, so callers
// test the pointer before reading.
TField* CampoTitulo(const char* coluna) {
    return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar->FindField(coluna) : nullptr;
}

// Zero stands for no separate payee, whether the column is null or the title cannot be reached;
// `FormShow` bases the payee lock and the supplier button on it.
double CodigoFavorecido() {
    TField* f = CampoTitulo("CODIGO_FAVORECIDO");
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

Variant CodigoFornecedor() {
    TField* f = CampoTitulo("CODIGO_FORNECEDOR");
    return f ? f->AsVariant() : Variant();
}

}  // namespace modalidade

}  // namespace vorna
