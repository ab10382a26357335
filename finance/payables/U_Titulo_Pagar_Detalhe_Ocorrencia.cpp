/*
 * Edits one occurrence row of a payable title through controls bound to the detail's occurrence
 * source, with the complement in an unbound mask edit. When the type code is left, or picked in
 * the search, LeTipoOcorrencia reads the type, RegraComplemento turns it into a rule without
 * touching any control, and AplicaRegra puts that rule on the edit and the row. A type the user
 * may not use stops this path before the rule is applied. The handlers share MainTable, and
 * Editando tells them whether its row can be written to.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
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

// The user's right is computed by the package in the same row as the type, so a code without a row
// brings neither.
constexpr const char* kTipo =
    "SELECT TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO,\r\n"
    "       VORNA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO\r\n"
    "  FROM VORNA_FIN.OCORRENCIA_PAGAR\r\n"
    " WHERE ID_OCORRENCIA_PAGAR = :id_ocorrencia_pagar";

// The code must stay the second column, because b_ocorrenciaClick asks for result field 2. Only
// the column side is put in capitals, so the search term has to arrive in capitals to match.
constexpr const char* kPesquisa =
    "SELECT descricao \"Descrição\", id_ocorrencia_pagar \"Código\"\r\n"
    "  FROM VORNA_FIN.OCORRENCIA_PAGAR\r\n"
    " WHERE VORNA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(id_ocorrencia_pagar) = 1\r\n"
    "   AND upper(descricao) like :wordsearch";

// A date typed as dd/mm/yyyy, kept as its eight digits.
constexpr const char* kMascaraData = "!99/99/0000;0;";

// Works for any control that has SetDataSource and SetDataField. The complement's mask edit is
// made without it because that edit is not bound.
template <class T>
T* Ligado(TCustomForm* form, const char* nome, TDataSource* fonte, const char* campo) {
    T* c = CriaControle<T>(form, nome, form);
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    return c;
}

}  // namespace

// A null or empty code returns the defaults without a query, and a code without a row returns the
// same defaults. Since permitido is false there too, callers must test existe first to tell an
// unknown type from a forbidden one.
TTipoOcorrencia LeTipoOcorrencia(const Variant& id) {
    TTipoOcorrencia tipo;
    if (id.IsNull() || id.IsEmpty()) return tipo;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kTipo);
    q.ParamByName("id_ocorrencia_pagar").SetAsVariant(id);
    q.Open();
    if (q.IsEmpty()) return tipo;
    tipo.existe = true;
    tipo.temComplemento = q.FieldByName("COMPLEMENTO")->AsString() == "1";
    tipo.tipoComplemento = q.FieldByName("TIPO_COMPLEMENTO")->AsString();
    tipo.campoModificacao = q.FieldByName("CAMPO_MODIFICACAO")->AsString();
    tipo.descricao = q.FieldByName("DESCRICAO")->AsString();
    tipo.permitido = q.FieldByName("PERMISSAO_USUARIO")->AsFloat() == 1;
    return tipo;
}

// The tests run in order and the first match wins: without a complement the type and field are not
// looked at. For example (true, "C", "R") gives an enabled edit filled with the title's bank
// number, while (false, "C", "R") gives a disabled one and ".".
TRegraComplemento RegraComplemento(bool temComplemento, std::string_view tipo, std::string_view campo) {
    using V = TValorComplemento;
    if (!temComplemento) return {false, "", V::Ponto};
    if (tipo == "D") return {true, kMascaraData, V::Digitado};
    if (tipo == "V") return {false, "", V::Ponto};
    if (tipo == "C") {
        if (campo == "U") return {true, "", V::NumeroTitulo};
        if (campo == "R") return {true, "", V::NumeroTituloBanco};
        if (campo == "G") return {false, "", V::Ponto};
    }
    // Reached by a type other than D, V and C, and also by a C whose field is not U, R or G: both
    // become free text.
    return {true, "", V::Digitado};
}

std::string MensagemPermissaoTipoOcorrencia(const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + RetornaUsuarioBanco() + "\", não tem permissão na oocorrencia a pagar: \"" +
           descricao + "\".  Por favor, verifique!";
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_DetailGrid2(owner), detalhe_(detalhe) {
    // The newest payable detail's dialog holds the name among the application's forms.
    if (TComponent* anterior = owner ? owner->FindComponent("F_Titulo_Pagar_Detalhe_Ocorrencia") : nullptr) anterior->SetName("");
    SetName("F_Titulo_Pagar_Detalhe_Ocorrencia");
    SetCaption("Ocorrência");
    TDataSource* fonte = detalhe.DS_HistoricoOcorrencia;
    lblData = CriaControle<TLabel>(this, "lblData", this, "Data");
    DBDateEdit1 = Ligado<TDBDateEdit>(this, "DBDateEdit1", fonte, "DATA");
    lblOcorrencia = CriaControle<TLabel>(this, "lblOcorrencia", this, "Ocorrência");
    DBEdit1 = Ligado<TDBEdit>(this, "DBEdit1", fonte, "ID_OCORRENCIA_PAGAR");
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    b_ocorrencia = CriaControle<TSpeedButton>(this, "b_ocorrencia", this);
    b_ocorrencia->Hint = "Pesquisa de ocorrências";
    b_ocorrencia->OnClick = [this](TObject* s) { b_ocorrenciaClick(s); };
    CriaControle<TLabel>(this, "lblDescricao", this, "Descrição");
    DBEdit2 = Ligado<TDBEdit>(this, "DBEdit2", fonte, "descricao_ocorrencia");
    // The description is not typed here: DBEdit1Exit fills it from the type that was read.
    DBEdit2->SetReadOnly(true);
    DBEdit2->SetEnabled(false);
    DBEdit2->Color = clMenu;
    lblComplemento = CriaControle<TLabel>(this, "lblComplemento", this, "Complemento");
    edtComplemento = CriaControle<TMaskEdit>(this, "edtComplemento", this);
    // AplicaRegra depends on this handler: it only sets the edit's text and leaves it to the
    // handler to carry a title number into the row.
    edtComplemento->OnChange = [this](TObject* s) { edtComplementoChange(s); };
    lblObservacao = CriaControle<TLabel>(this, "lblObservacao", this, "Observação");
    DBMemo1 = Ligado<TDBMemo>(this, "DBMemo1", fonte, "OBSERVACAO");
    DBMemo1->MaxLength = 1024;
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

// A true result also means that MainTable is not null; false covers both a missing table and a row
// that is only being browsed.
bool TF_Titulo_Pagar_Detalhe_Ocorrencia::Editando() const {
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(TObject* sender) {
    FirstTabField = DBDateEdit1;
    TF_DetailGrid2::FormShow(sender);
    // The cast cuts the fraction that holds the time of day, so 45000.75 becomes 45000, the day
    // alone.
    if (Editando()) DBDateEdit1->SetDate(static_cast<double>(static_cast<long long>(RetornaDataHoraServidor())));
    DBDateEdit1->SetEnabled(false);
    // Being unbound, the edit does not follow the row: without this it would still show the mask
    // and text of the previous showing.
    edtComplemento->EditMask.clear();
    edtComplemento->Clear();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::edtComplementoChange(TObject*) {
    if (Editando()) MainTable->FieldByName("COMPLEMENTO")->SetAsString(edtComplemento->Text());
}

// Call it only while MainTable is inserting or editing, since the Ponto case assigns the field
// directly. The mask is set before the text, so a number filled in below meets the new rule's mask
// and not the previous type's.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::AplicaRegra(const TRegraComplemento& regra) {
    edtComplemento->EditMask = regra.mascara;
    edtComplemento->SetEnabled(regra.habilitado);
    edtComplemento->Color = regra.habilitado ? clWindow : clMenu;
    const TDataSet& titulo = *detalhe_.MainTable;
    switch (regra.valor) {
        case TValorComplemento::Digitado: break;
        // Written past the edit: for a type V the edit turns grey and keeps its text, while the
        // row gets ".".
        case TValorComplemento::Ponto: MainTable->FieldByName("COMPLEMENTO")->SetAsString("."); break;
        case TValorComplemento::NumeroTitulo: edtComplemento->SetText(titulo.FieldByName("NUMERO_TITULO")->AsString()); break;
        case TValorComplemento::NumeroTituloBanco:
            edtComplemento->SetText(titulo.FieldByName("NUMERO_TITULO_BANCO")->AsString());
            break;
    }
}

// Does nothing on a browsed row. An unknown code leaves the complement and its edit as they were
// and only empties the description.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(TObject*) {
    if (!Editando()) return;
    const TTipoOcorrencia tipo = LeTipoOcorrencia(MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    if (tipo.existe) {
        MainTable->FieldByName("COMPLEMENTO")->EditMask.clear();
        if (!tipo.permitido) {
            MessageDlg(MensagemPermissaoTipoOcorrencia(tipo.descricao), mtError, {mbOK});
            if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
            // Abort raises the silent exception, so neither the rule nor the description below is
            // applied for a refused type, and a caller such as b_ocorrenciaClick is left as well.
            Abort();
        }
        AplicaRegra(RegraComplemento(tipo.temComplemento, tipo.tipoComplemento, tipo.campoModificacao));
    }
    MainTable->FieldByName("descricao_ocorrencia")->SetAsString(tipo.descricao);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1KeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key != VK_F3) return;
    // Zeroing the key marks F3 as handled, so it is not processed further after the search.
    key = 0;
    b_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(TObject*) {
    TQuery& q = *PesquisaGlobal().Query;
    // The search form's query is shared, so it is closed before its statement is replaced, and the
    // result field and word search are set again on each use.
    q.Close();
    q.SQL.SetText(kPesquisa);
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant id = PesquisaGlobal().Open();
    if (id.IsNull() || id.IsEmpty()) return;
    // The row must be in edit state before the assignment, and DBEdit1Exit would return at once
    // without it.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->SetAsVariant(id);
    // Assigning the field from code does not fire the control's OnExit, so the type's check and
    // rule are run by hand.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(TObject* sender) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_DetailGrid2::B_NovoClick(sender);
}

}  // namespace vorna
