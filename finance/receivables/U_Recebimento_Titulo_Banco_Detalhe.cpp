/*
 * Edits one title row of a receipt, with its gross or net value, two additions, two discounts and
 * an account for each of these four. The boxes are bound to the settlement form's data source,
 * while the calculations read and write MainTable, so both must stand on the same row. Showing the
 * form sets which boxes are open from the company's parameters; leaving an amount box recomputes
 * whichever of gross and net is not being typed. Saving totals the additions and discounts,
 * demands an account for each positive amount and, except for a return, calls Grava. Tag tells how
 * the form was left: 1 saved, 0 not.
 */
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <memory>
#include <string>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

using D = TF_Recebimento_Titulo_Banco_Detalhe;

// The amount boxes and the parameter switches that enable them, with the account boxes.
constexpr const char* kPermissoes =
    "Select Rec_Acrescimo1_Permite_Conta, Rec_Acrescimo2_Permite_Conta, \r\n"
    "       Rec_Desconto1_Permite_Conta, Rec_Desconto2_Permite_Conta,\r\n"
    "       Rec_Acrescimo1_Permite_Valor, Rec_Acrescimo2_Permite_Valor,\r\n"
    "       Rec_Desconto1_Permite_Valor, Rec_Desconto2_Permite_Valor\r\n"
    "  From Vorna_Fin.Parametros\r\n"
    " Where codigo_empresa = :empresa ";

// Prefers the owner, so the dialog follows the settlement form that made it, and falls back on the
// global form when the owner is of another type. The result can be null, which is why callers test
// it.
TF_Recebimento_Titulo* Liquidacao(TComponent* owner) {
    if (auto* f = dynamic_cast<TF_Recebimento_Titulo*>(owner)) return f;
    return F_Recebimento_Titulo;
}

// A missing field and a null field both count as 0, so sums need no null test of their own.
double Valor(const TField* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }

void Habilita(TControl* c, bool sim, TColor desligado = clBtnFace) {
    c->SetEnabled(sim);
    c->Color = sim ? clWindow : desligado;
}

}  // namespace

// Makes the controls in code and binds them to the settlement form's data source, or to none when
// there is no such form. The order counts: Contas() copies control pointers, so it may be called
// only once all four account groups exist.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    SetName("F_Recebimento_Titulo_Banco_Detalhe");
    SetCaption("Detalhes Recebimento Título");
    TF_Recebimento_Titulo* liquidacao = Liquidacao(owner);
    TDataSource* ds = liquidacao ? liquidacao->DS_Recebimento_Titulo : nullptr;
    auto texto = [&](const char* nome, const char* campo, const char* caption) {
        // An empty caption makes no label: DBText_Numero has none because it shares the "Título"
        // label of the species.
        if (*caption) CriaControle<TLabel>(this, (std::string("lbl") + nome).c_str(), this, caption);
        auto* t = CriaControle<TDBText>(this, nome, this);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    auto caixa = [&](const char* nome, const char* campo, const char* caption = "") {
        if (*caption) CriaControle<TLabel>(this, (std::string("lbl") + nome).c_str(), this, caption);
        auto* e = CriaControle<TDBEdit>(this, nome, this);
        e->SetDataSource(ds);
        e->SetDataField(campo);
        return e;
    };
    DBText_Especie = texto("DBText_Especie", "CODIGO_ESPECIE", "Título");
    DBText_Numero = texto("DBText_Numero", "NUMERO_TITULO", "");
    DBText_Vencimento = texto("DBText_Vencimento", "DATA_VENCIMENTO", "Vencimento");
    DBText_Valor = texto("DBText_Valor", "VALOR", "Valor");
    DBText_ValorAberto = texto("DBText_ValorAberto", "VALOR_ABERTO", "Valor em Aberto");
    auto* opcao = CriaControle<TPanel>(this, "pnlOpcao", this);
    RadioBruto = CriaControle<TRadioButton>(this, "RadioBruto", opcao, "&Bruto");
    RadioLiquido = CriaControle<TRadioButton>(this, "RadioLiquido", opcao, "&Líquido");
    // Checked before the click handlers are attached: Verifica_Opcao uses DBEdit1 and DBEdit6,
    // which are not created until further down.
    RadioBruto->SetChecked(true);
    RadioBruto->OnClick = [this](TObject* s) { Verifica_Opcao(s); };
    RadioLiquido->OnClick = [this](TObject* s) { Verifica_Opcao(s); };
    DBEdit1 = caixa("DBEdit1", "VALOR_BRUTO", "Valor Bruto");
    DBEdit6 = caixa("DBEdit6", "VALOR_LIQUIDO", "Valor Líquido");
    DBEdit7 = caixa("DBEdit7", "ACRESCIMO1", "Acréscimo");
    DBEdit8 = caixa("DBEdit8", "ACRESCIMO2", "Acréscimo 2");
    DBEdit9 = caixa("DBEdit9", "DESCONTO1", "Desconto");
    DBEdit10 = caixa("DBEdit10", "DESCONTO2", "Desconto 2");
    // The six amount boxes share one handler, since a change in any of them can alter the opposite
    // value.
    for (TDBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->OnExit = [this](TObject*) { Atualiza_Valor(); };
    DBEdit11 = caixa("DBEdit11", "CONTA_CA1", "Conta Acréscimo 1");
    b_ca1 = CriaControle<TSpeedButton>(this, "b_ca1", this);
    Label22 = CriaControle<TLabel>(this, "Label22", this);
    DBEdit12 = caixa("DBEdit12", "CONTA_CA2", "Conta Acréscimo 2");
    b_ca2 = CriaControle<TSpeedButton>(this, "b_ca2", this);
    Label1 = CriaControle<TLabel>(this, "Label1", this);
    DBEdit13 = caixa("DBEdit13", "CONTA_CD1", "Conta Desconto 1");
    b_cd1 = CriaControle<TSpeedButton>(this, "b_cd1", this);
    Label2 = CriaControle<TLabel>(this, "Label2", this);
    DBEdit14 = caixa("DBEdit14", "CONTA_CD2", "Conta Desconto 2");
    b_cd2 = CriaControle<TSpeedButton>(this, "b_cd2", this);
    Label3 = CriaControle<TLabel>(this, "Label3", this);
    const auto contas = Contas();
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, so each handler keeps its own row of Contas() after the
        // loop ends.
        contas[i].botao->OnClick = [this, i](TObject*) { ContaClick(i); };
        contas[i].caixa->OnExit = [this, i](TObject*) { ContaExit(i); };
        contas[i].caixa->OnKeyDown = [this, i](TObject*, unsigned short& key, TShiftState) { ContaKeyDown(i, key); };
    }
    CriaControle<TLabel>(this, "lblData", this, "Data");
    DBDateEdit1 = CriaControle<TDBDateEdit>(this, "DBDateEdit1", this);
    DBDateEdit1->SetDataSource(ds);
    DBDateEdit1->SetDataField("DATA");
    DBDateEdit1->SetEnabled(false);
    CriaControle<TLabel>(this, "lblObservacoes", this, "Observações");
    DBMemo1 = CriaControle<TDBMemo>(this, "DBMemo1", this);
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField("OBSERVACAO");

    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

// One row per addition or discount: account box, its column, search button, description label,
// amount box and the message for a missing account. The order must match the columns of
// kPermissoes, as FormShow pairs them by index, and the handlers made in the constructor use the
// same index.
std::array<D::TConta, 4> TF_Recebimento_Titulo_Banco_Detalhe::Contas() const {
    return {{{DBEdit11, "CONTA_CA1", b_ca1, Label22, DBEdit7, "Falta Conta Acréscimo 1 !"},
             {DBEdit12, "CONTA_CA2", b_ca2, Label1, DBEdit8, "Falta Conta Acréscimo 2 !"},
             {DBEdit13, "CONTA_CD1", b_cd1, Label2, DBEdit9, "Falta Conta Desconto 1 !"},
             {DBEdit14, "CONTA_CD2", b_cd2, Label3, DBEdit10, "Falta Conta Desconto 2 !"}}};
}

// Read from the settlement form at each call, so a change of its flag takes effect at once.
// Without a settlement form the answer is false, and saving and closing take the normal path.
bool TF_Recebimento_Titulo_Banco_Detalhe::Devolucao() const {
    const TF_Recebimento_Titulo* l = Liquidacao(Owner());
    return l && l->devolucao;
}

double TF_Recebimento_Titulo_Banco_Detalhe::Empresa() const {
    const TF_Recebimento_Titulo* l = Liquidacao(Owner());
    return l ? l->EmpresaLocalBox() : 0;
}

// Runs the base FormShow after choosing the first field, then applies the radio choice and the
// company's permissions, and last fills the account descriptions.
void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(TObject* sender) {
    DBEdit6->SetEnabled(true);
    // The constructor disables the date, so unless it has been enabled since, entry starts at the
    // gross or net box, whichever the radio buttons select.
    FirstTabField = DBDateEdit1->Enabled() ? static_cast<TWinControl*>(DBDateEdit1)
                    : RadioBruto->Checked() ? static_cast<TWinControl*>(DBEdit1)
                                            : static_cast<TWinControl*>(DBEdit6);
    TF_DetailGrid2::FormShow(sender);
    B_Novo->SetEnabled(false);
    Verifica_Opcao(RadioBruto->Checked() ? RadioBruto : RadioLiquido);
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kPermissoes);
    q->ParamByName("empresa").SetAsFloat(Empresa());
    q->Open();
    // Only the value 1 grants permission; null, another value or a company with no parameter row
    // leaves the boxes disabled.
    auto liga = [&](int coluna) { return !q->IsEmpty() && Valor(q->Fields().Fields(coluna)) == 1; };
    const auto contas = Contas();
    // Columns 0 to 3 rule the accounts and 4 to 7 the amounts. With i = 2, column 2
    // (Rec_Desconto1_Permite_Conta) governs DBEdit13 and b_cd1, and column 6
    // (Rec_Desconto1_Permite_Valor) governs DBEdit9.
    for (int i = 0; i < 4; ++i) {
        Habilita(contas[i].caixa, liga(i));
        contas[i].botao->SetEnabled(liga(i));
        Habilita(contas[i].valor, liga(4 + i));
    }
    // Accounts already in the row need their descriptions now, as the exit handlers run only once
    // a box is left.
    for (int i = 0; i < 4; ++i) ContaExit(i);
}

// Keeps net = gross + additions - discounts, deriving the side the radio buttons do not select.
// Gross 100, additions 5 and discounts 3 give net 102; with net selected, 102 - 5 + 3 gives back
// gross 100. Does nothing without an open, non-empty table.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    TQuery* t = MainTable;
    if (!t || !t->Active() || t->IsEmpty()) return;
    const double mais = Valor(t->FieldByName("ACRESCIMO1")) + Valor(t->FieldByName("ACRESCIMO2"));
    const double menos = Valor(t->FieldByName("DESCONTO1")) + Valor(t->FieldByName("DESCONTO2"));
    const bool bruto = RadioBruto->Checked();
    const double novo = bruto ? Valor(t->FieldByName("VALOR_BRUTO")) + mais - menos
                              : Valor(t->FieldByName("VALOR_LIQUIDO")) - mais + menos;
    TField* destino = t->FieldByName(bruto ? "VALOR_LIQUIDO" : "VALOR_BRUTO");
    // An unchanged value returns early, so merely passing through a box does not put the row into
    // edit mode. A null target is still written, even when the result is 0.
    if (!destino->IsNull() && destino->AsFloat() == novo) return;
    if (t->State() != dsEdit && t->State() != dsInsert) t->Edit();
    destino->SetAsFloat(novo);
}

// Opens only the side the user types and greys the other, which Atualiza_Valor fills. The values
// themselves are not recomputed here.
void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao(TObject*) {
    const bool bruto = RadioBruto->Checked();
    Habilita(DBEdit1, bruto, clMenu);
    Habilita(DBEdit6, !bruto, clMenu);
}

// Searches accounts by description, among those of the company and of the companies tied to it in
// vorna_fis.filial, and stores the chosen number in the row.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaClick(int conta) {
    const TConta c = Contas()[conta];
    if (c.caixa->CanFocus()) c.caixa->SetFocus();
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText("SELECT DESCRICAO \"Descrição\", CONTA \"Conta Contábil\"\r\n"
                  "  FROM VORNA_FIS.CONTA_CONTABIL\r\n"
                  " WHERE descricao like :wordsearch \r\n"
                  "   AND (    (codigo_empresa = :empresa)\r\n"
                  "         OR (codigo_empresa IN (SELECT e.codigo_empresa\r\n"
                  "                                  FROM vorna_fis.filial e\r\n"
                  "                                 WHERE e.codigo_empresa_filial = :empresa))\r\n"
                  "       )");
    q.ParamByName("empresa").SetAsFloat(Empresa());
    // Counted from 1, so the search returns the account number, not the description shown first.
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant escolha = PesquisaGlobal().Open();
    // Leaving the search without a choice keeps the account as it was.
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
    MainTable->FieldByName(c.coluna)->SetAsString(escolha.AsString());
    // The number was set by code, not typed, so the description is refreshed explicitly.
    ContaExit(conta);
}

// Looks up the description of the account held in the row, under the same company condition as the
// search. An empty or unknown account just blanks the label; no message is given and leaving the
// box is not prevented.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaExit(int conta) {
    const TConta c = Contas()[conta];
    if (!MainTable || !MainTable->Active()) return;
    const std::string numero = Trim(MainTable->FieldByName(c.coluna)->AsString());
    // Made a whole number because it is joined into the condition as text, where std::to_string of
    // a double would add decimals.
    const std::string e = std::to_string(static_cast<long long>(Empresa()));
    const Variant d = numero.empty() ? Variant::Null()
                                     : RetornaValorCampo("VORNA_FIS.Conta_Contabil", "Descricao", "Conta",
                                                         "(    (codigo_empresa = " + e +
                                                             ")\r\n  OR (codigo_empresa IN (SELECT e.codigo_empresa\r\n"
                                                             "                           FROM vorna_fis.filial e\r\n"
                                                             "                          WHERE e.codigo_empresa_filial = " +
                                                             e + "))\r\n)",
                                                         Variant(numero));
    c.descricao->SetCaption(d.IsNull() || d.IsEmpty() ? "" : d.AsString());
}

void TF_Recebimento_Titulo_Banco_Detalhe::ContaKeyDown(int conta, unsigned short& key) {
    // F3 does the button's work, but only while the button is enabled, so the key cannot get round
    // the company's permission.
    if (key == VK_F3 && Contas()[conta].botao->Enabled()) ContaClick(conta);
}

// Order matters: pending exit handling and the recalculation come before the totals and the check,
// so both see the final amounts.
void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(TObject*) {
    ExecutaOnExit();
    Atualiza_Valor();
    TQuery& t = *MainTable;
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    t.FieldByName("ACRESCIMOS")->SetAsFloat(Valor(t.FieldByName("ACRESCIMO1")) + Valor(t.FieldByName("ACRESCIMO2")));
    t.FieldByName("DESCONTOS")->SetAsFloat(Valor(t.FieldByName("DESCONTO1")) + Valor(t.FieldByName("DESCONTO2")));
    for (const TConta& c : Contas()) {
        // Zero amounts need no account. A DESCONTO1 of 3 with a blank CONTA_CD1 shows "Falta Conta
        // Desconto 1 !", and Abort then skips Grava, Tag and Close, so the form stays open with
        // the row still in edit mode.
        if (Valor(t.FieldByName(c.valor->DataField())) > 0 && Trim(t.FieldByName(c.coluna)->AsString()).empty()) {
            MessageDlg(c.falta, mtError, {mbOK});
            Abort();
        }
    }
    // For a return, the row is not saved here: the changes stay in the row, still in edit mode,
    // when the form closes.
    if (!Devolucao()) Grava();
    Tag = 1;
    Close();
}

// Leaves without the account check, the totals or Grava, though the recalculation may still change
// the gross or net value in the row.
void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(TObject*) {
    ExecutaOnExit();
    Atualiza_Valor();
    Tag = 0;
    Close();
}

// For a return the base close handling is skipped and the action stays as it was passed in, in
// keeping with B_GravaClick, which does not save then either.
void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(TObject* sender, TCloseAction& action) {
    if (!Devolucao()) TDetailGridBase::FormClose(sender, action);
}

}  // namespace vorna
