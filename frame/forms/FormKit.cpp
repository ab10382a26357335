/*
 * Creates the tool-bar frame, its buttons and its menu items in code and holds the key, rights,
 * ordering and marking rules the forms call. The frame comes first, because a button takes its
 * size from the tool bar it is put on. The ordering works on the marker lines in a query's SQL,
 * the same lines the word search in PesquisaKit looks for, so both can rewrite one statement in
 * turn. Nothing is kept here between calls.
 */
#include "frame/forms/FormKit.h"

#include <memory>

#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

TPanel* PainelBranco(TCustomForm* form, const char* nome, TWinControl* pai, int altura) {
    auto* p = CreateComponent<TPanel>(form, nome, pai);
    p->Align = TAlign::alTop;
    p->Height = altura;
    p->Color = clWhite;
    p->BevelOuter = TPanelBevel::bvNone;
    return p;
}

}  // namespace

TBarraFerramentas CriaBarraFerramentas(TCustomForm* form, int larguraBotao, int alturaBotao, bool separador) {
    TBarraFerramentas b;
    b.Panel_ToolBar = PainelBranco(form, "Panel_ToolBar", form, 37);
    b.Panel_TopToolBar = PainelBranco(form, "Panel_TopToolBar", b.Panel_ToolBar, 5);
    b.ToolBar1 = CreateComponent<TToolBar>(form, "ToolBar1", b.Panel_ToolBar);
    b.ToolBar1->Align = TAlign::alTop;
    b.ToolBar1->ButtonWidth = larguraBotao;
    b.ToolBar1->ButtonHeight = alturaBotao;
    b.ToolBar1->Height = alturaBotao + 3;
    b.ToolBar1->Color = clWhite;
    b.ToolBar1->Flat = true;
    b.Bevel_Panel = CreateComponent<TBevel>(form, "Bevel_Panel", b.Panel_ToolBar);
    b.Bevel_Panel->Align = TAlign::alBottom;
    b.Bevel_Panel->Height = 3;
    // Without the separator the field stays null, so a caller that passes false has no
    // Panel_Separator_1 to use.
    if (separador) b.Panel_Separator_1 = PainelBranco(form, "Panel_Separator_1", form, 1);
    form->Position = TPosition::poScreenCenter;
    form->BorderStyle = TBorderStyle::bsSingle;
    form->SetCaption("<Inserir um Título>");
    return b;
}

TSpeedButton* CriaBotao(TCustomForm* form, TWinControl* barra, const char* nome, const char* caption,
                        const char* hint, TNotifyEvent onClick) {
    auto* b = CreateComponent<TSpeedButton>(form, nome, barra);
    b->SetCaption(caption);
    b->Hint = hint;
    b->ShowHint = true;
    b->Flat = true;
    b->Font.Style = fsBold;
    b->Font.Color = clNavy;
    // Only a TToolBar parent gives its button size; on another kind of parent the button keeps the
    // size it was created with.
    if (auto* tb = dynamic_cast<TToolBar*>(barra)) {
        b->Width = tb->ButtonWidth;
        b->Height = tb->ButtonHeight;
    }
    b->OnClick = std::move(onClick);
    return b;
}

TMenuItem* CriaItemMenu(TCustomForm* form, TMenu* menu, const char* nome, const char* caption,
                        const char* atalho, TNotifyEvent onClick) {
    auto* item = CreateComponent<TMenuItem>(form, nome);
    item->Caption = caption;
    // The first character is read at once, so "" means no short cut, but a null pointer is not
    // allowed.
    item->ShortCut = *atalho ? TextToShortCut(atalho) : scNone;
    item->OnClick = std::move(onClick);
    menu->Items().Add(item);
    return item;
}

void RegraEnter(TCustomForm& form, char& key, const TExcecaoEnter& mantem) {
    if (key != '\r') return;
    TControl* ativo = form.ActiveControl();
    if (auto* grade = dynamic_cast<TCustomDBGrid*>(ativo)) {
        const int colunas = static_cast<int>(grade->VisibleColumns().size());
        // With 4 visible columns, index 2 gives 3, while index 3 gives 4, which is not below 4,
        // and wraps to 0.
        const int proxima = grade->SelectedIndex() + 1;
        grade->SetSelectedIndex(proxima < colunas ? proxima : 0);
        return;
    }
    // The exception is asked only when a control is active, so the tests passed in, such as
    // EhMemo, need no null check of their own.
    if (ativo && mantem && mantem(ativo)) return;
    key = 0;
    form.SelectNext(ativo, true, true);
}

bool EhMemo(TControl* c) { return c->InheritsFrom("TCustomMemo") || c->InheritsFrom("TcxCustomMemo"); }

bool EhMemoOuGradeCx(TControl* c) { return EhMemo(c) || c->InheritsFrom("TcxGrid"); }

TDireitos LeDireitos() {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    // NVL turns an unset right into 0, and only the value 1 denies, so a right nobody set is
    // allowed.
    q->SQL.SetText(
        "SELECT NVL(vorna.pkg_vorna.get_NO_INSERT,0) NO_INSERT, NVL(vorna.pkg_vorna.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(vorna.pkg_vorna.get_NO_DELETE,0) NO_DELETE from DUAL");
    q->Open();
    TDireitos d;
    d.NO_Insert = q->FieldByName("NO_INSERT")->AsInteger() == 1;
    d.NO_Update = q->FieldByName("NO_UPDATE")->AsInteger() == 1;
    d.NO_Delete = q->FieldByName("NO_DELETE")->AsInteger() == 1;
    return d;
}

std::string NomeColunaSQL(const std::string& nome) {
    std::string out = "\"";
    for (char c : nome) {
        // The name a"b comes out as "a""b", so a quote in the name cannot end the identifier
        // early.
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void OrdenaPorLinhas(TQuery& consulta, const std::string& campo) {
    TCursorGuard cursor(crSQLWait);
    TStringList linhas = consulta.SQL;
    int marcador = -1;
    for (int i = 1; i < linhas.Count(); ++i)
        if (linhas[i].find(kMarcadorOrderBy) != std::string::npos) marcador = i;
    if (marcador >= 0)
        while (linhas.Count() > marcador) linhas.Delete(linhas.Count() - 1);
    else
        linhas.Add(kMarcadorWhere);
    linhas.Add(kMarcadorOrderBy);
    linhas.Add("ORDER BY " + NomeColunaSQL(campo));
    consulta.Close();
    consulta.SQL = linhas;
    consulta.Open();
}

void MarcaLinhas(TDataSet& ds, const std::string& campo, TMarcacao marcacao) {
    if (!ds.Active() || ds.IsEmpty()) return;
    const int atual = ds.RecNo();
    TField* marca = ds.FieldByName(campo);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int antes = marca->AsInteger();
        // Inverting turns 0 into 1 and any other value into 0.
        const int depois = marcacao == TMarcacao::Todos ? 1 : marcacao == TMarcacao::Nenhum ? 0 : antes == 0 ? 1 : 0;
        // Rows that already hold the wanted mark are skipped, so they are neither edited nor
        // posted.
        if (depois == antes) continue;
        ds.Edit();
        marca->SetAsInteger(depois);
        ds.Post();
    }
    // The row is found again by its number, which relies on the posts leaving the row order as it
    // was.
    ds.SetRecNo(atual);
}

}  // namespace vorna
