// The engine of the modality editor's bank rules: a bank's rows of effects (its sub-tabs, panels,
// captions, enabled editors and radio items, and the columns it writes or clears) applied for the
// row's Forma de Lançamento. The rows change what they name and nothing else, so a code that no
// row takes leaves the screen as the last run left it.
#include <string>
#include <string_view>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna::modalidade {

namespace {

using TF = TF_Titulo_Pagar_Detalhe_Modalidade;

// Calls `f` with each item of a "a|b|c" list; "a|" ends with an empty item, "" has none.
template <class F>
void CadaNome(std::string_view lista, F&& f) {
    if (lista.empty()) return;
    // The first name is cut off and the rest kept until no '|' is left: "a|b" calls f("a"), drops
    // two characters, calls f("b") and stops. The test for the end comes after the call, so the
    // last name, even an empty one, is still passed on.
    for (;;) {
        const size_t fim = lista.find('|');
        f(lista.substr(0, fim));
        if (fim == std::string_view::npos) break;
        lista.remove_prefix(fim + 1);
    }
}

// Looks a control up by its name in the rule tables. A name the form doesn't have throws, so a
// misspelt rule stops the run instead of being skipped.
TControl* Alvo(const TF& e, std::string_view nome) {
    auto* c = e.Controle<TControl>(std::string(nome));
    if (!c) throw Exception("Controle desconhecido nas regras da modalidade: " + std::string(nome));
    return c;
}

// Adds a class check to Alvo, with a different message, so that a wrong name and a right name on
// the wrong kind of control can be told apart.
template <class T>
T* AlvoDe(const TF& e, std::string_view nome) {
    auto* c = dynamic_cast<T*>(Alvo(e, nome));
    if (!c) throw Exception("Controle de outra classe nas regras da modalidade: " + std::string(nome));
    return c;
}

// A tab sheet is shown by its tab, any other control by itself.
void Visivel(TControl* c, bool visivel) {
    if (auto* aba = dynamic_cast<TTabSheet*>(c)) aba->TabVisible = visivel;
    else c->SetVisible(visivel);
}

void Cada(const TF& e, std::string_view nomes, void (*f)(TControl*, bool), bool valor) {
    CadaNome(nomes, [&](std::string_view n) { f(Alvo(e, n), valor); });
}

void Habilitado(TControl* c, bool habilitado) { c->SetEnabled(habilitado); }
// A radio group has no colours of its own: it is only locked.
void Editavel(TControl* c, bool editavel) {
    if (auto* r = dynamic_cast<TCustomRadioGroup*>(c)) r->SetReadOnly(!editavel);
    else HabilitaEdicaoControle(c, editavel);
}

TField& Coluna(const TF& e, std::string_view nome) { return *e.MainTable->FieldByName(std::string(nome)); }

// An empty value clears the column, so Escreve with "" does the same as Esvazia. The value must
// not be a null pointer, and the row's state is left for the caller to check.
void Escreve(const TF& e, std::string_view colunas, const char* valor) {
    CadaNome(colunas, [&](std::string_view c) {
        TField& f = Coluna(e, c);
        if (*valor) f.SetAsString(valor);
        else f.Clear();
    });
}

// The text of the bank's Forma de Lançamento as its combo shows it, else the row's.
std::string TextoForma(const TF& e, const char* combo) {
    // A screen without such a combo gives an empty name, which skips the control lookup and goes
    // straight to the row's description.
    const std::string texto = *combo ? Alvo(e, combo)->Text() : std::string();
    return texto.empty() ? e.MainTable->FieldByName("DESCRICAO_MODALIDADE")->AsString() : texto;
}

double BancoFornecedor(const TF& e) { return e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat(); }

void SaiDoBanco(TF& e, std::string_view edit) {
    auto* c = AlvoDe<TDBEdit>(e, edit);
    e.BancoFornecedorExit(c);
}

// Forgets the barcode type in the row and blanks the captions of the labels listed. It writes a
// column, so its callers test for an editable row first.
void ReiniciaCodBarra(TF& e, std::string_view rotulos) {
    e.MainTable->FieldByName("ID_TIPO_CODBAR")->Clear();
    CadaNome(rotulos, [&](std::string_view n) { Alvo(e, n)->SetCaption(""); });
}

// `estado` is the row's match for a `Conforme` row and true for the others: a state effect takes
// it, and an action runs only on it.
void Aplica(TF& e, const TTela& tela, const TEfeito& f, bool estado, const std::string& codigo) {
    TDataSet& linha = *e.MainTable;
    const bool editando = EmEdicao(linha);
    const bool inserindo = linha.State() == TDataSetState::dsInsert;
    // State effects run on both outcomes, so they come before the test of `estado`. With a
    // Conforme row that doesn't match, Mostra hides its controls and Esconde shows them.
    switch (f.op) {
        case Op::Nada: return;
        case Op::Mostra: Cada(e, f.alvo, Visivel, estado); return;
        case Op::Esconde: Cada(e, f.alvo, Visivel, !estado); return;
        case Op::Habilita: Cada(e, f.alvo, Habilitado, estado); return;
        case Op::Desabilita: Cada(e, f.alvo, Habilitado, !estado); return;
        case Op::HabilitaItem:
            AlvoDe<TCustomRadioGroup>(e, f.alvo)->Buttons(StrToInt(f.valor))->SetEnabled(estado);
            return;
        default: break;
    }
    if (!estado) return;
    switch (f.op) {
        case Op::Aba: {
            auto* aba = AlvoDe<TTabSheet>(e, f.alvo);
            aba->PageControl()->SetActivePage(aba);
            // The sheet is made active before the others are hidden. Names are compared whole, so
            // the target has to be a single name spelt as in the screen's tab list; listed tabs
            // that differ from it are hidden.
            CadaNome(tela.abas, [&](std::string_view n) { AlvoDe<TTabSheet>(e, n)->TabVisible = n == f.alvo; });
            return;
        }
        case Op::So:
            CadaNome(tela.abas, [&](std::string_view n) { AlvoDe<TTabSheet>(e, n)->TabVisible = n == f.alvo; });
            return;
        case Op::Ativa: {
            auto* aba = AlvoDe<TTabSheet>(e, f.alvo);
            aba->PageControl()->SetActivePage(aba);
            return;
        }
        case Op::SubAba: {
            auto* aba = AlvoDe<TTabSheet>(e, f.alvo);
            // The page control itself may be hidden, so it is shown too. The neighbouring tabs
            // keep their visibility, unlike with Aba and So.
            aba->PageControl()->SetVisible(true);
            aba->PageControl()->SetActivePage(aba);
            aba->TabVisible = true;
            return;
        }
        case Op::MostraFGTS: Cada(e, f.alvo, Visivel, linha.FieldByName("PAGAMENTO_FGTS")->AsInteger() == 1); return;
        case Op::MostraComBanco: {
            // An empty bank hides the controls, and so does 237; a row with bank 1 shows them.
            // This runs only on a matching row, but it can hide as well as show.
            const TField& banco = *linha.FieldByName("CODIGO_BANCO_FORNECEDOR");
            Cada(e, f.alvo, Visivel, !Vazio(banco) && banco.AsFloat() != 237);
            return;
        }
        case Op::Editavel: Cada(e, f.alvo, Editavel, true); return;
        case Op::SoLeitura: Cada(e, f.alvo, Editavel, false); return;
        case Op::Rotulo: CadaNome(f.alvo, [&](std::string_view n) { Alvo(e, n)->SetCaption(f.valor); }); return;
        case Op::RotuloForma: Alvo(e, f.alvo)->SetCaption(f.valor + TextoForma(e, tela.forma)); return;
        case Op::Tamanho: AlvoDe<TCustomEdit>(e, f.alvo)->MaxLength = StrToInt(f.valor); return;
        case Op::Grade: e.MontaGridCamposBoleto(); return;
        case Op::FechaGrade: e.Q_Grid->Close(); return;
        case Op::Modo: e.ConfiguraModoCodBarraTributo(f.valor); return;
        case Op::ModoLayout:
            // Only an item after the first gives "L"; the first item (0) and no choice (-1) both
            // give "B".
            e.ConfiguraModoCodBarraTributo(AlvoDe<TCustomRadioGroup>(e, f.alvo)->ItemIndex() > 0 ? "L" : "B");
            return;
        case Op::Item: EscolheItem(e, f.alvo, StrToInt(f.valor)); return;
        case Op::ItemSemEscolha:
            // A choice already made is kept. EscolheItem then asks for a data-bound group, so an
            // unbound one passes this test but throws there when nothing is chosen.
            if (AlvoDe<TCustomRadioGroup>(e, f.alvo)->ItemIndex() < 0) EscolheItem(e, f.alvo, StrToInt(f.valor));
            return;
        case Op::Escreve:
        case Op::Esvazia:
            if (editando) Escreve(e, f.alvo, f.op == Op::Esvazia ? "" : f.valor);
            return;
        case Op::EscreveNovo:
        case Op::EsvaziaNovo:
            if (inserindo) Escreve(e, f.alvo, f.op == Op::EsvaziaNovo ? "" : f.valor);
            return;
        case Op::EscreveEdicao:
            if (linha.State() == TDataSetState::dsEdit) Escreve(e, f.alvo, f.valor);
            return;
        case Op::EscreveSemFGTS:
            if (editando && linha.FieldByName("PAGAMENTO_FGTS")->AsInteger() == 0) Escreve(e, f.alvo, f.valor);
            return;
        case Op::Completa:
            if (!editando) return;
            CadaNome(f.alvo, [&](std::string_view c) {
                // Only blank columns take the value, each judged by itself, so what the row
                // already holds is never overwritten.
                if (Vazio(Coluna(e, c))) Coluna(e, c).SetAsString(f.valor);
            });
            return;
        case Op::EsvaziaZero:
            if (!editando) return;
            CadaNome(f.alvo, [&](std::string_view c) {
                TField& coluna = Coluna(e, c);
                // The blank test comes first so that only a column with content is read as a
                // number. A stored 0 becomes null; other amounts stay.
                if (!Vazio(coluna) && coluna.AsFloat() == 0) coluna.Clear();
            });
            return;
        case Op::LimpaCaixa: CadaNome(f.alvo, [&](std::string_view n) { Alvo(e, n)->SetText(""); }); return;
        case Op::Reinicia:
            if (editando) ReiniciaCodBarra(e, f.alvo);
            return;
        case Op::ReiniciaSeOutra:
            // Compares the code kept by the last Lembra, not the row's current one. With "A"
            // remembered, a list "A|B" keeps the barcode data and "C|D" resets it; with nothing
            // remembered, nothing is reset. A Lembra placed earlier in the same run would make
            // this test see the new code.
            if (editando && !e.V_ModalidadePagamento.empty() && !CodigoNaLista(e.V_ModalidadePagamento, f.valor))
                ReiniciaCodBarra(e, f.alvo);
            return;
        case Op::Lembra: e.V_ModalidadePagamento = codigo; return;
        case Op::SaidaBanco:
            if (BancoFornecedor(e) > 0) SaiDoBanco(e, f.alvo);
            return;
        case Op::SaidaBancoTexto:
            if (!Trim(Alvo(e, f.alvo)->Text()).empty()) SaiDoBanco(e, f.alvo);
            return;
        case Op::BancoPadrao:
            // The default goes in only when the row is being edited and has no bank. The exit
            // handler below runs either way, after the write, so that it follows the bank just
            // set.
            if (editando && Vazio(*linha.FieldByName("CODIGO_BANCO_FORNECEDOR")))
                linha.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsString(f.valor);
            SaiDoBanco(e, f.alvo);
            return;
        case Op::Passo: f.passo(e); return;
        default: return;
    }
}

}  // namespace

bool Vazio(const TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// A list with a comma is left to Contido; otherwise the items between '|' must equal the code
// exactly, so "3" is not found in "30|31". An empty list holds no code, not even the empty one.
bool CodigoNaLista(const std::string& codigo, std::string_view lista) {
    if (lista.find(',') != std::string_view::npos) return Contido(codigo, lista);
    bool achou = false;
    CadaNome(lista, [&](std::string_view item) { achou = achou || item == codigo; });
    return achou;
}

// Runs the screen's rules from top to bottom, so a later effect overrides an earlier one on the
// same control or column. Without an open row it does nothing. An exception from an effect ends
// the run, and the effects already applied stay.
void AplicaRegras(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const TTela& tela) {
    if (!editor.MainTable || !editor.MainTable->Active()) return;
    // Read once, before any effect: a rule that writes this column doesn't change which of the
    // later rules match in this run.
    const std::string codigo = editor.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    bool escolhida = false;
    for (const TRegra& r : tela.regras) {
        // A rule without codes matches any code, and `exceto` turns the list round: for "1|2" with
        // `exceto`, code "3" gives false != true and matches, while "1" gives true != true and
        // doesn't.
        const bool casa = !r.codigos || CodigoNaLista(codigo, r.codigos) != r.exceto;
        if (r.vale != Vale::Conforme && !casa) continue;
        // Escolha rows are alternatives: the first that matches wins and later ones are passed
        // over, so their order in the table matters. One flag serves the whole screen, even with
        // other kinds of row in between.
        if (r.vale == Vale::Escolha) {
            if (escolhida) continue;
            escolhida = true;
        }
        for (const TEfeito& f : r.efeitos) {
            // Nada marks the end of a row's effects; any effect placed after it is ignored.
            if (f.op == Op::Nada) break;
            Aplica(editor, tela, f, casa, codigo);
        }
    }
}

// A bound radio group set to an item by the program: the row takes the item's value, and the
// group shows it; a row not being edited only shows it.
void EscolheItem(TF_Titulo_Pagar_Detalhe_Modalidade& e, std::string_view grupo, int item) {
    auto* r = AlvoDe<TDBRadioGroup>(e, grupo);
    TField* f = r->Field();
    // The column takes the item's entry in Values, or its caption where Values is shorter: with
    // three items and two values, item 2 writes its caption. An index outside the items, such as
    // -1, is never written and goes to the group alone.
    if (f && item >= 0 && item < r->Items.Count() && EmEdicao(*e.MainTable))
        f->SetAsString(item < r->Values.Count() ? r->Values[item] : r->Items[item]);
    else
        r->SetItemIndex(item);
}

// Doesn't look at the row's state, unlike the clearing effects in Aplica, so the caller decides
// when the row may be written.
void EsvaziaColunas(TDataSet& linha, std::string_view colunas) {
    CadaNome(colunas, [&](std::string_view c) { linha.FieldByName(std::string(c))->Clear(); });
}

// Fills a blank PIX key and a blank key kind from the supplier's record. The two columns are
// handled separately: one already filled is kept and costs no lookup.
void ChaveDoFornecedor(TDataSet& linha) {
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        TField& f = *linha.FieldByName(coluna);
        if (!Vazio(f)) continue;
        const Variant v = RetornaValorCampo("VORNA_MAT.Fornecedor", coluna, "Codigo_Fornecedor", "", CodigoFornecedor());
        // With nothing on the supplier's side the column is cleared, so a value made only of
        // spaces, which counts as blank above, ends as null.
        if (v.IsNull() || v.AsString().empty()) f.Clear();
        else f.SetAsString(v.AsString());
    }
}

}  // namespace vorna::modalidade
