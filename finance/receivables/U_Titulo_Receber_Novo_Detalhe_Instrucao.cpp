/*
 * Binds the edits to the instruction rows and decides on each show which of them may be typed in,
 * from the states of two datasets: the rows in MainTable and the title behind detalhe_. A code
 * reaches the row by typing or through the search, and both routes end in DBEdit1Exit, which
 * queries the catalogue and then fills the description and shapes the complement.
 */
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"

namespace vorna {

namespace {

// The permission is a selected column, not a filter, so the caller can tell a forbidden code from
// an unknown one and still name its description. A code hidden from receivables returns no row,
// just like one that does not exist.
constexpr const char* kCatalogo =
    "SELECT TIPO_COMPLEMENTO, DESCRICAO, COMPLEMENTO tem_complemento,\r\n"
    "       VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO\r\n"
    "  FROM VORNA_FIN.INSTRUCAO_COBRANCA\r\n"
    " WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo\r\n"
    "   AND VISIVEL_TITULO_RECEBER = 1";

// Here the permission is a filter, so the list offers only what the user may use. The code must
// stay the second column, because b_instrucaoClick asks for result field 2.
constexpr const char* kPesquisa =
    "SELECT descricao \"Descrição\", codigo_instrucao_cobranca \"Código\"\r\n"
    "  FROM VORNA_FIN.INSTRUCAO_COBRANCA\r\n"
    " WHERE VISIVEL_TITULO_RECEBER = 1\r\n"
    "   AND VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(codigo_instrucao_cobranca) = 1\r\n"
    "   AND upper(descricao) like :wordsearch";

// The label takes its component name from the column, so DATA gives lblDATA. A null rotulo skips
// the label, as DESCRICAO does.
TDBEdit* Campo(TCustomForm* form, const char* nome, TLabel** rotulo, const char* caption, TDataSource* fonte,
               const char* coluna) {
    if (rotulo) *rotulo = CriaControle<TLabel>(form, (std::string("lbl") + coluna).c_str(), form, caption);
    TDBEdit* e = CriaControle<TDBEdit>(form, nome, form);
    e->SetDataSource(fonte);
    e->SetDataField(coluna);
    return e;
}

void Habilita(TControl* c, bool habilita) {
    c->SetEnabled(habilita);
    c->Color = habilita ? clWindow : clBtnFace;
}

}  // namespace

std::string MensagemPermissaoInstrucao(const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + RetornaUsuarioBanco() +
           "\", não tem permissão na instrução de cobrança: \"" + descricao + "\".  Por favor, verifique";
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(TF_Titulo_Receber_Novo_Detalhe* detalhe,
                                                                                   TDataSource* DS_Instrucao)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    SetName("F_Titulo_Receber_Novo_Detalhe_Instrucao");
    SetCaption("Detalhes Instrução");
    DBEdit2 = Campo(this, "DBEdit2", &lblData, "Data", DS_Instrucao, "DATA");
    DBEdit1 = Campo(this, "DBEdit1", &lblInstrucao, "Instrução", DS_Instrucao, "CODIGO_INSTRUCAO_COBRANCA");
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    b_instrucao = CriaControle<TSpeedButton>(this, "b_instrucao", this);
    b_instrucao->Hint = "Pesquisa de instruções";
    b_instrucao->OnClick = [this](TObject* s) { b_instrucaoClick(s); };
    DBEdit3 = Campo(this, "DBEdit3", nullptr, "", DS_Instrucao, "DESCRICAO");
    DBEdit4 = Campo(this, "DBEdit4", &lblComplemento, "Complemento", DS_Instrucao, "COMPLEMENTO");
    lblObservacao = CriaControle<TLabel>(this, "lblObservacao", this, "Observação");
    DBMemo1 = CriaControle<TDBMemo>(this, "DBMemo1", this);
    DBMemo1->MaxLength = 1024;
    DBMemo1->SetDataSource(DS_Instrucao);
    DBMemo1->SetDataField("OBSERVACAO");
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() { MainTable->Append(); }

// On a row that is not being inserted the four edits and the search button are locked, while the
// observation memo is left as it is.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(TObject* sender) {
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(sender);
    const bool nova = MainTable && MainTable->State() == dsInsert;
    for (TControl* c : {static_cast<TControl*>(DBEdit2), static_cast<TControl*>(DBEdit1), static_cast<TControl*>(DBEdit4),
                        static_cast<TControl*>(DBEdit3)})
        Habilita(c, nova);
    b_instrucao->SetEnabled(nova);
    TDataSet& titulo = *detalhe_->MainTable;
    if (titulo.State() == dsInsert) {
        // The cast drops the fraction that holds the time of day: 45000.75 becomes 45000, so DATA
        // carries the server's date alone.
        if (nova) MainTable->FieldByName("DATA")->SetAsDateTime(static_cast<double>(static_cast<long long>(RetornaDataHoraServidor())));
        // This runs after the loop above, which would otherwise leave the date open on a new row.
        // It stays open only when the title itself is in neither insert nor edit.
        Habilita(DBEdit2, false);
    } else if (titulo.State() == dsEdit) {
        Habilita(DBEdit2, false);
    }
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// Writes to the row's fields, so the row must already be in insert or edit state when a code is
// present.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(TObject*) {
    TDataSet& q = *MainTable;
    if (q.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->IsNull()) {
        q.FieldByName("COMPLEMENTO")->Clear();
        return;
    }
    TQuery c;
    c.SetDatabaseName("Data_Base");
    c.SQL.SetText(kCatalogo);
    c.ParamByName("codigo").SetAsVariant(q.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsVariant());
    c.Open();
    if (c.IsEmpty()) {
        MessageDlg("A instrução de cobrança informada não é válida.", mtError, {mbOK});
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return;
    }
    // Abort raises a silent exception, so nothing below runs: the description and complement keep
    // their former values, and a caller such as b_instrucaoClick is cut short too.
    if (c.FieldByName("PERMISSAO_USUARIO")->AsFloat() == 0) {
        MessageDlg(MensagemPermissaoInstrucao(c.FieldByName("DESCRICAO")->AsString()), mtInformation, {mbOK});
        Abort();
    }
    // The previous code may have left a date mask, so it is removed before the new type is looked
    // at.
    DBEdit4->EditMask.clear();
    if (c.FieldByName("tem_complemento")->AsString() == "1") {
        // Undoes the lock that an earlier code without complement, or one of type V, may have left
        // on the edit.
        DBEdit4->SetEnabled(true);
        DBEdit4->SetReadOnly(false);
        DBEdit4->Color = clWindow;
        const std::string tipo = c.FieldByName("TIPO_COMPLEMENTO")->AsString();
        if (tipo == "D") {
            // In this mask 9 is an optional digit and 0 a required one, so the last four digits
            // must be typed.
            DBEdit4->EditMask = "99/99/0000";
        } else if (tipo == "V") {
            // Type V takes no typing: the complement becomes "." and the edit turns read-only,
            // though it stays enabled.
            q.FieldByName("COMPLEMENTO")->SetAsString(".");
            DBEdit4->SetReadOnly(true);
        }
    } else {
        // Without a complement the column still gets "." in place of any earlier text, and the
        // edit is disabled.
        q.FieldByName("COMPLEMENTO")->SetAsString(".");
        DBEdit4->SetEnabled(false);
        DBEdit4->Color = clMenu;
    }
    q.FieldByName("DESCRICAO")->SetAsString(c.FieldByName("DESCRICAO")->AsString());
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1KeyDown(TObject*, unsigned short& key, TShiftState) {
    // The button is enabled only for new rows, so testing it puts F3 under the same lock as the
    // mouse. Zeroing the key afterwards marks it as handled.
    if (key != VK_F3 || !b_instrucao->Enabled()) return;
    key = 0;
    b_instrucao->Click();
}

// The SQL, result field and word search mode are set on every click, before Open, so the search
// does not depend on what an earlier use left there.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(TObject*) {
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(kPesquisa);
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant codigo = PesquisaGlobal().Open();
    // A search closed without a choice leaves the row untouched and does not put it into edit.
    if (codigo.IsNull() || codigo.IsEmpty()) return;
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
    MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsVariant(codigo);
    // Assigning the field does not fire the edit's exit event, so the catalogue check is called
    // directly.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(TObject* sender) {
    // Taking the focus away from another control, such as the memo, makes it hand its pending text
    // to the field before the base handler starts the next row.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_DetailGrid2::B_NovoClick(sender);
}

}  // namespace vorna
