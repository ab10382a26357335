/*
 * Edits one translation of a bank statement text into a credit history and a debit history, on a
 * row held by the caller's dataset. One table describes both histories: the constructor builds
 * their controls from it, and the handlers look up its entry by the control that fired. A code
 * that is typed or picked in the search goes through the same check, which also fills in the
 * description shown beside it. Two rules tied to the dataset give a new row its key, bank and
 * defaults, and refuse to post a row without text.
 */
#include "finance/payables/U_Banco_Detalhe_Extrato_Bancario.h"

#include <memory>
#include <string>

#include "finance/payables/CadastroBancoKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

using TForm_ = TF_Banco_Detalhe_Extrato_Bancario;

// The two histories of a translation differ only in their columns and in the kind of movement
// (ESPECIE_MOVIMENTO.TIPO) their history must have.
struct THistorico {
    // Pointers to members rather than to controls, so the one constant table serves any instance
    // of the form.
    TDBEdit* TForm_::*edit;
    TSpeedButton* TForm_::*botao;
    const char* campoCodigo;
    // Filled by DBE_HistoricoExit from the history found, never typed by the user.
    const char* campoDescricao;
    // Goes into the SQL as a literal; the constructor also takes 'C' as credit and any other
    // letter as debit.
    const char* tipo;
    const char* nomeTipo;
};

const THistorico kHistoricos[] = {
    {&TForm_::DBE_HistoricoCredito, &TForm_::B_PesquisaCredito, "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C",
     "Crédito"},
    {&TForm_::DBE_HistoricoDebito, &TForm_::B_PesquisaDebito, "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D",
     "Débito"},
};

// Accepts the edit or its search button, so both events reach the same entry; null for any other
// control.
const THistorico* HistoricoDe(const TForm_& f, TObject* controle) {
    for (const THistorico& h : kHistoricos)
        if (f.*h.edit == controle || f.*h.botao == controle) return &h;
    return nullptr;
}

// The history's description when its movement kind has the type, null otherwise.
Variant DescricaoDoTipo(const std::string& codigo, const char* tipo) {
    // The type is part of the WHERE clause, so an unknown code and a code of the other type both
    // give no row. The caller has to tell the two apart.
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(std::string("SELECT H.DESCRICAO\r\n"
                               "  FROM VORNA_FIN.HISTORICO_BANCARIO H\r\n"
                               "  JOIN VORNA_FIN.ESPECIE_MOVIMENTO ESP\r\n"
                               "    ON ESP.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\r\n"
                               " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO\r\n"
                               "   AND ESP.TIPO = '") + tipo + "'");
    q->ParamByName("CODIGO_HISTORICO_BANCARIO").SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? Variant::Null() : q->Fields()[0]->AsVariant();
}

}  // namespace

// Both data sources are kept by address and must outlive the form. The statement source must
// already have its dataset, because the row rules are attached to it here.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TComponent* owner, TDataSource& dsExtrato,
                                                                     TDataSource& dsBanco)
    : TF_DetailGrid2(owner), DS_Extrato(&dsExtrato), DS_Banco(&dsBanco) {
    SetName("F_Banco_Detalhe_Extrato_Bancario");
    SetCaption("Banco Extrato Bancário");
    DBE_Descricao = CriaCampo<TDBEdit>(this, this, "DBE_Descricao", "Descrição", DS_Extrato, "HISTORICO_CORRESPONDENTE", 8, 40);
    DBE_Descricao->CharCase = TEditCharCase::ecUpperCase;
    DBE_Descricao->Width = 300;   // the text as the bank's statement writes it
    // Each history takes 40 pixels: credit at 80, debit at 120, which leaves 160 for the check box
    // and the radio group.
    int topo = 80;
    for (const THistorico& h : kHistoricos) {
        const std::string lado = h.tipo[0] == 'C' ? "Credito" : "Debito";
        TDBEdit* edit = CriaCampo<TDBEdit>(this, this, "DBE_Historico" + lado,
                                           h.tipo[0] == 'C' ? "Histórico Bancário Crédito" : "Histórico Bancário Débito",
                                           DS_Extrato, h.campoCodigo, 8, topo);
        edit->Width = 70;   // its search button sits at 80
        edit->OnExit = [this](TObject* s) { DBE_HistoricoExit(s); };
        auto* botao = CreateComponent<TSpeedButton>(this, "B_Pesquisa" + lado, this);
        botao->Left = 80;
        botao->Top = topo + 16;
        botao->OnClick = [this](TObject* s) { B_PesquisaHistoricoClick(s); };
        LigaF3(edit, botao);
        // The history's name stands level with the edit's text, after the search button.
        TDBText* texto = CriaCampo<TDBText>(this, this, "DBT_Historico" + lado, "", DS_Extrato, h.campoDescricao, 112, topo + 4);
        // The handlers find their entry by comparing against these members, so they must be set
        // before any event fires.
        this->*h.edit = edit;
        this->*h.botao = botao;
        (h.tipo[0] == 'C' ? DBT_HistoricoCredito : DBT_HistoricoDebito) = texto;
        topo += 40;
    }
    DBCB_AtualizaExtrato = CriaCampo<TDBCheckBox>(this, this, "DBCB_AtualizaExtrato", "", DS_Extrato, "ATUALIZA_EXTRATO", 8, topo);
    DBCB_AtualizaExtrato->SetCaption("Atualiza Extrato");
    DBCB_AtualizaExtrato->ValueChecked = "1";
    DBCB_AtualizaExtrato->ValueUnchecked = "0";
    DBRG_FormaBusca = CriaCampo<TDBRadioGroup>(this, this, "DBRG_FormaBusca", "", DS_Extrato, "FORMA_BUSCA_HIST_BANCARIO", 160, topo);
    DBRG_FormaBusca->SetCaption("Forma Busca");
    DBRG_FormaBusca->Items.Add("Texto Exato");
    DBRG_FormaBusca->Items.Add("Texto Iniciado Por");
    // Values pair with Items by position: "Texto Exato" stores 0 and "Texto Iniciado Por" stores
    // 1. Keep both lists in the same order.
    DBRG_FormaBusca->Values.Add("0");
    DBRG_FormaBusca->Values.Add("1");
    OrdemTabulacao({DBE_Descricao, DBE_HistoricoCredito, DBE_HistoricoDebito, DBCB_AtualizaExtrato, DBRG_FormaBusca});
    regras_ = std::make_unique<TRegrasDaLinha>(
        Extrato(), [this](TDataSet* d) { Q_ExtratoAfterInsert(d); }, [this](TDataSet* d) { Q_ExtratoBeforePost(d); });
    OnShow = [this](TObject* s) { FormShow(s); };
}

TF_Banco_Detalhe_Extrato_Bancario::~TF_Banco_Detalhe_Extrato_Bancario() = default;

TDataSet& TF_Banco_Detalhe_Extrato_Bancario::Extrato() const { return *DS_Extrato->DataSet(); }

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(TObject* sender) {
    // Set before the base handler runs, so that it is already in place there.
    FirstTabField = DBE_Descricao;
    TF_DetailGrid2::FormShow(sender);
}

void TF_Banco_Detalhe_Extrato_Bancario::Novo() {
    TF_DetailGrid2::Novo();
    if (DBE_Descricao->CanFocus()) DBE_Descricao->SetFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_PesquisaHistoricoClick(TObject* sender) {
    const THistorico* h = HistoricoDe(*this, sender);
    if (!h) return;
    // The search form's query is shared, so its SQL is replaced in full on each use.
    TQuery& pesquisa = *PesquisaGlobal().Query;
    pesquisa.Close();
    pesquisa.SQL.SetText(std::string("SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\r\n"
                                     "  FROM VORNA_FIN.HISTORICO_BANCARIO H\r\n"
                                     "  JOIN VORNA_FIN.ESPECIE_MOVIMENTO ESP\r\n"
                                     "    ON ESP.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\r\n"
                                     " WHERE ESP.TIPO = '") + h->tipo + "'\r\n"
                         "   AND H.DESCRICAO LIKE :WordSearch");
    // The second column of the SELECT, the code; it must follow any change in the column order.
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant codigo = PesquisaGlobal().Open();
    // Nothing chosen: leave before the row is put into edit state.
    if (codigo.IsNull() || codigo.IsEmpty()) return;
    TDataSet& extrato = Extrato();
    // A row already being edited or inserted can be written as it is.
    if (extrato.State() == dsBrowse) extrato.Edit();
    extrato.FieldByName(h->campoCodigo)->SetAsVariant(codigo);
    // Writing the field from code does not fire the edit's exit event, so the check is called
    // directly to fill in the description.
    DBE_HistoricoExit(this->*h->edit);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBE_HistoricoExit(TObject* sender) {
    const THistorico* h = HistoricoDe(*this, sender);
    TDataSet& extrato = Extrato();
    // Outside edit and insert there is no pending change to check, and the description could not
    // be written.
    if (!h || (extrato.State() != dsEdit && extrato.State() != dsInsert)) return;
    TField* codigo = extrato.FieldByName(h->campoCodigo);
    TField* descricao = extrato.FieldByName(h->campoDescricao);
    // A cleared code is valid, but the old description must go with it.
    if (codigo->IsNull()) {
        descricao->SetAsVariant(Variant::Null());
        return;
    }
    // Abort raises a silent exception, so this never returns to its caller; the checks below rely
    // on that. Focus goes back to the edit first.
    auto recusa = [&](const std::string& mensagem) {
        MessageDlg(mensagem, mtInformation, {mbOK});
        TDBEdit* edit = this->*h->edit;
        if (edit->CanFocus()) edit->SetFocus();
        Abort();
    };
    // Existence is tested apart from type to give the right message. A debit history entered in
    // the credit field passes here, then finds no row with type 'C' and is refused as not being
    // "Crédito".
    if (RetornaValorCampo("VORNA_FIN.HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_HISTORICO_BANCARIO", "", codigo->AsVariant()).IsNull())
        recusa("Histórico Bancário Inexistente.");
    const Variant doTipo = DescricaoDoTipo(codigo->AsString(), h->tipo);
    if (doTipo.IsNull()) recusa(std::string("Histórico Bancário não é do tipo '") + h->nomeTipo + "'.");
    descricao->SetAsVariant(doTipo);
}

void TF_Banco_Detalhe_Extrato_Bancario::Q_ExtratoAfterInsert(TDataSet* dataSet) {
    dataSet->FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
    // Taken from the bank list's current row, which must still be the bank this translation
    // belongs to.
    dataSet->FieldByName("CODIGO_BANCO")->SetAsVariant(DS_Banco->DataSet()->FieldByName("CODIGO_BANCO")->AsVariant());
    dataSet->FieldByName("ATUALIZA_EXTRATO")->SetAsInteger(1);
    // 0 is "Texto Exato" in the radio group.
    dataSet->FieldByName("FORMA_BUSCA_HIST_BANCARIO")->SetAsInteger(0);
}

// A null text reads as an empty string, so both are refused. Abort cancels the post and leaves the
// row open for correction.
void TF_Banco_Detalhe_Extrato_Bancario::Q_ExtratoBeforePost(TDataSet* dataSet) {
    if (!dataSet->FieldByName("HISTORICO_CORRESPONDENTE")->AsString().empty()) return;
    MessageDlg("Campo descrição precisa ser preenchido.", mtInformation, {mbOK});
    Abort();
}

}  // namespace vorna
