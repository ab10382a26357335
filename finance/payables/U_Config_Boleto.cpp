/*
 * Edits one field row of a bar-code type and supplies the rules its data set follows when a row is
 * begun and when it is posted. The constructor builds the bound controls and hands the two rule
 * handlers to regras_. A column name, typed or picked from the search, ends up in NOME_CAMPO;
 * leaving the field only warns about an unknown name, while the post refuses it, both through
 * CampoDaModalidade. The order number proposed at insert is remembered in ordemProposta_, so that
 * the post can tell a proposal from a number the user typed.
 */
#include "finance/payables/U_Config_Boleto.h"

#include <memory>

#include "finance/payables/CadastroBancoKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

constexpr const char* kCampoInvalido = "Nome de Campo Inválido!";

// The next ORDEM of a type's bar-code fields.
double ProximaOrdem(const Variant& tipo) {
    TQuery ordem;
    ordem.SetDatabaseName("Data_Base");
    // An aggregate without grouping gives one row even for a type that has no fields, so the
    // result is read without an empty check. No rows give 1; orders 1, 2 and 5 give 6, since gaps
    // are not filled. Rows of TIPO 1 do not count.
    ordem.SQL.SetText("Select /*PRG# 3467*/ nvl(max(ordem),0)+1 ordem\r\n"
                      "  from VORNA_FIN.CONFIG_BOLETO\r\n"
                      " where ID_TIPO_CODBAR = :ID_TIPO_CODBAR\r\n"
                      "   and TIPO = 0");
    ordem.ParamByName("ID_TIPO_CODBAR").SetAsVariant(tipo);
    ordem.Open();
    return ordem.FieldByName("ORDEM")->AsFloat();
}

}  // namespace

// The tag is pasted into the statement as text, so it must be a constant SQL comment; the name,
// which a user can type, is bound. ALL_TAB_COLUMNS lists only what the connected user may access,
// so a column without a grant counts as unknown.
bool CampoDaModalidade(const std::string& nome, const char* etiqueta) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(std::string("SELECT ") + etiqueta + " COLUMN_NAME\r\n"
                   "  FROM ALL_TAB_COLUMNS\r\n"
                   " WHERE OWNER = 'VORNA_FIN'\r\n"
                   "   AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'\r\n"
                   "   AND COLUMN_NAME = :COLUMN_NAME");
    q->ParamByName("COLUMN_NAME").SetAsString(nome);
    q->Open();
    return !q->IsEmpty();
}

TF_Config_Boleto::TF_Config_Boleto(TComponent* owner, TDataSource& dsConfigBoleto, TDataSource& dsTipoCodBar)
    : TF_DetailGrid2(owner), DS_Config_Boleto(&dsConfigBoleto), DS_TipoCodBar(&dsTipoCodBar) {
    SetName("F_Config_Boleto");
    SetCaption("Detalhes Pagamento Eletrônico");
    DBE_Ordem = CriaCampo<TDBEdit>(this, this, "DBE_Ordem", "Ordem", DS_Config_Boleto, "ORDEM", 8, 40);
    DBE_Campo = CriaCampo<TDBEdit>(this, this, "DBE_Campo", "Campo", DS_Config_Boleto, "NOME_CAMPO", 80, 40);
    DBE_Campo->OnExit = [this](TObject* s) { DBE_CampoExit(s); };
    B_PesquisaCampo = CreateComponent<TSpeedButton>(this, "B_PesquisaCampo", this);
    B_PesquisaCampo->Left = 280;
    B_PesquisaCampo->Top = 56;
    B_PesquisaCampo->OnClick = [this](TObject* s) { B_PesquisaCampoClick(s); };
    LigaF3(DBE_Campo, B_PesquisaCampo);
    DBE_Descricao = CriaCampo<TDBEdit>(this, this, "DBE_Descricao", "Descrição", DS_Config_Boleto, "DESCRICAO", 8, 80);
    DBE_Posicao = CriaCampo<TDBEdit>(this, this, "DBE_Posicao", "Posição", DS_Config_Boleto, "POSICAO", 8, 120);
    DBE_Tamanho = CriaCampo<TDBEdit>(this, this, "DBE_Tamanho", "Tamanho", DS_Config_Boleto, "TAMANHO", 96, 120);
    // Each short number ends before the control at its right.
    DBE_Ordem->Width = 65;
    DBE_Posicao->Width = 80;
    DBE_Tamanho->Width = 96;
    // The column's name runs up to its search button; the caption the field grid shows is wider.
    DBE_Campo->Width = 190;
    DBE_Descricao->Width = 300;
    DBRG_Tipo = CriaCampo<TDBRadioGroup>(this, this, "DBRG_Tipo", "", DS_Config_Boleto, "TIPO", 200, 120);
    DBRG_Tipo->SetCaption(" Tipo ");
    // Items and Values pair by position: the first caption stores 0, the second 1. A new choice
    // needs an entry in both lists, in the same place.
    DBRG_Tipo->Items.Add("Código Barra");
    DBRG_Tipo->Items.Add("Linha Digitável");
    DBRG_Tipo->Values.Add("0");
    DBRG_Tipo->Values.Add("1");
    OrdemTabulacao({DBE_Ordem, DBE_Campo, DBE_Descricao, DBE_Posicao, DBE_Tamanho, DBRG_Tipo});
    // Campos() goes through DS_Config_Boleto, so the data source must already have its data set
    // when the dialog is constructed.
    regras_ = std::make_unique<TRegrasDaLinha>(
        Campos(), [this](TDataSet* d) { Q_Config_BoletoAfterInsert(d); }, [this](TDataSet* d) { Q_Config_BoletoBeforePost(d); });
    OnShow = [this](TObject* s) { FormShow(s); };
}

// Defined here because the header only forward-declares TRegrasDaLinha, and unique_ptr needs the
// complete type to delete it.
TF_Config_Boleto::~TF_Config_Boleto() = default;

TDataSet& TF_Config_Boleto::Campos() const { return *DS_Config_Boleto->DataSet(); }

void TF_Config_Boleto::FormShow(TObject* sender) {
    // Set ahead of the base handler; entry starts at the column name because a new row already
    // carries a proposed order.
    FirstTabField = DBE_Campo;
    TF_DetailGrid2::FormShow(sender);
}

void TF_Config_Boleto::B_PesquisaCampoClick(TObject*) {
    TQuery& pesquisa = *PesquisaGlobal().Query;
    pesquisa.Close();
    pesquisa.SQL.SetText("SELECT /*PRG# 3496*/ COLUMN_NAME \"Nome do Campo\"\r\n"
                         "  FROM ALL_TAB_COLUMNS\r\n"
                         " WHERE OWNER = 'VORNA_FIN'\r\n"
                         "   AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'");
    PesquisaGlobal().ResultField = 1;
    PesquisaGlobal().WordSearch = false;
    const Variant nome = PesquisaGlobal().Open();
    if (nome.IsNull() || nome.IsEmpty()) return;
    TDataSet& campos = Campos();
    // A row being inserted must stay in that state, because the description default and the
    // redrawn order both test for dsInsert; only a browsed row is put into edit.
    if (campos.State() == dsBrowse) campos.Edit();
    campos.FieldByName("NOME_CAMPO")->SetAsVariant(nome);
}

void TF_Config_Boleto::DBE_CampoExit(TObject*) {
    TDataSet& campos = Campos();
    const std::string nome = campos.FieldByName("NOME_CAMPO")->AsString();
    if (nome.empty()) return;
    // Only a warning: the user may leave the field with a wrong name and correct it later, as the
    // post checks again.
    if (!CampoDaModalidade(nome, "/*PRG# 3496*/")) {
        MessageDlg(kCampoInvalido, mtError, {mbOK});
        return;
    }
    TField* descricao = campos.FieldByName("DESCRICAO");
    // The column name serves as description only on a new row without one; a text already entered,
    // or an existing row, is left alone.
    if (campos.State() == dsInsert && descricao->AsString().empty()) descricao->SetAsString(nome);
}

void TF_Config_Boleto::Q_Config_BoletoAfterInsert(TDataSet* dataSet) {
    const Variant tipo = DS_TipoCodBar->DataSet()->FieldByName("ID_TIPO_CODBAR")->AsVariant();
    dataSet->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_CONFIG_BOLETO"));
    dataSet->FieldByName("ID_TIPO_CODBAR")->SetAsVariant(tipo);
    dataSet->FieldByName("TIPO")->SetAsInteger(0);
    // Kept besides the field itself, for the comparison made at post.
    ordemProposta_ = ProximaOrdem(tipo);
    dataSet->FieldByName("ORDEM")->SetAsFloat(ordemProposta_);
}

void TF_Config_Boleto::Q_Config_BoletoBeforePost(TDataSet* dataSet) {
    bool valido = false;
    try {
        valido = CampoDaModalidade(dataSet->FieldByName("NOME_CAMPO")->AsString(), "/*PRG# 3467*/");
    } catch (const Exception&) {
        valido = false;   // a failing check refuses the field as an unknown name does
    }
    if (!valido) {
        MessageDlg(kCampoInvalido, mtError, {mbOK});
        Abort();
    }
    // The order proposed when the row was begun is drawn again under the save's write lock:
    // another session may have given it to a field of the same type since.
    TField* ordem = dataSet->FieldByName("ORDEM");
    // Redrawn only while the row still holds the proposal: with 4 proposed and 4 since saved
    // elsewhere, it becomes 5, but a typed 7 stays 7. A field switched to TIPO 1 keeps its number,
    // because ProximaOrdem counts TIPO 0 alone.
    if (dataSet->State() == dsInsert && ordemProposta_ > 0 && !ordem->IsNull() && ordem->AsFloat() == ordemProposta_ &&
        dataSet->FieldByName("TIPO")->AsInteger() == 0)
        ordem->SetAsFloat(ProximaOrdem(dataSet->FieldByName("ID_TIPO_CODBAR")->AsVariant()));
}

}  // namespace vorna
