// What the automatic layout and the memos draw: a code's look-up button and the description of
// what it finds (a name and a CNPJ) stay on the code's line, the next labelled input on a line of
// its own; a memo shows the scroll bars its ScrollBars asks for and no others, and lines that
// wrap never get a horizontal one.
#include <gtest/gtest.h>

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include <string>
#include <vector>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

const DrawnControl& Drawn(const DrawnForm& d, const std::string& name) {
    for (const DrawnControl& c : d.controls)
        if (c.name == name) return c;
    static const DrawnControl none;
    ADD_FAILURE() << "not drawn: " << name;
    return none;
}

// On one line: the middle of each within the first's height.
bool SameLine(const DrawnControl& a, const DrawnControl& b) {
    const int middle = b.top + b.height / 2;
    return middle >= a.top && middle <= a.top + a.height;
}

enum class Descricao { DataLabel, Label, ReadOnlyEdit };

// The client's code, look-up and description, its CNPJ in a label of its own, then the
// assignor's code, look-up and description: the controls in the order a detail form makes them.
class LookUps : public TForm {
public:
    LookUps(TComponent* owner, Descricao kind) : TForm(owner) {
        SetName("F_Codigos");
        SetCaption("Códigos");
        Width = 640;
        dados.FieldDefs.Add("CLIENTE", ftString, 10);
        dados.FieldDefs.Add("NOME_CLIENTE", ftString, 40);
        dados.FieldDefs.Add("CEDENTE", ftString, 10);
        dados.FieldDefs.Add("NOME_CEDENTE", ftString, 40);
        dados.CreateDataSet();
        dados.AppendRecord({Variant("1001"), Variant("Cliente Um Ltda"), Variant("1002"), Variant("Cedente Dois Ltda")});
        fonte.SetDataSet(&dados);
        Codigo("Cliente", "CLIENTE", kind);
        auto* cnpj = CreateComponent<TLabel>(this, "lblCNPJ", this);
        cnpj->SetCaption("11.111.111/0001-11");
        Codigo("Cedente", "CEDENTE", kind);
    }
    TClientDataSet dados;
    TDataSource fonte;

private:
    void Codigo(const std::string& nome, const std::string& campo, Descricao kind) {
        CreateComponent<TLabel>(this, "lbl" + nome, this)->SetCaption(nome);
        auto* edit = CreateComponent<TDBEdit>(this, "edt" + nome, this);
        edit->SetDataSource(&fonte);
        edit->SetDataField(campo);
        auto* botao = CreateComponent<TSpeedButton>(this, "b_" + nome, this);
        botao->SetCaption("...");
        const std::string descricao = "dsc" + nome, texto = nome + (nome == "Cliente" ? " Um Ltda" : " Dois Ltda");
        switch (kind) {
            case Descricao::DataLabel: {
                auto* t = CreateComponent<TDBText>(this, descricao, this);
                t->SetDataSource(&fonte);
                t->SetDataField("NOME_" + campo);
                break;
            }
            case Descricao::Label: CreateComponent<TLabel>(this, descricao, this)->SetCaption(texto); break;
            case Descricao::ReadOnlyEdit: {
                auto* e = CreateComponent<TEdit>(this, descricao, this);
                e->SetText(texto);
                e->SetReadOnly(true);
                break;
            }
        }
    }
};

TEST(ViewLayout, ACodesLookUpAndDescriptionStayOnItsLineAndTheNextCodeStartsOne) {
    UseOffscreen();
    const struct {
        Descricao kind;
        const char* what;
    } casos[] = {
        {Descricao::DataLabel, "data label"},
        {Descricao::Label, "label"},
        {Descricao::ReadOnlyEdit, "read-only edit"},
    };
    for (const auto& caso : casos) {
        LookUps form(nullptr, caso.kind);
        const DrawnForm d = DrawForm(form);
        const std::string the = std::string(caso.what) + ": ";
        for (const char* nome : {"Cliente", "Cedente"}) {
            const std::string n = nome;
            const DrawnControl& edit = Drawn(d, "edt" + n);
            EXPECT_EQ(edit.label, n) << the << "the label beside edt" << n;
            std::vector<std::string> line = {"lbl" + n, "edt" + n, "b_" + n, "dsc" + n};
            if (n == "Cliente") line.push_back("lblCNPJ");
            for (size_t i = 1; i < line.size(); ++i) {
                const DrawnControl& a = Drawn(d, line[i - 1]);
                const DrawnControl& b = Drawn(d, line[i]);
                EXPECT_TRUE(b.visible && b.width > 0) << the << line[i];
                EXPECT_TRUE(SameLine(edit, b)) << the << line[i] << " left the line of edt" << n << " (top " << b.top << ", edit at "
                                               << edit.top << ")";
                EXPECT_GE(b.left, a.left + a.width) << the << line[i] << " after " << line[i - 1];
            }
            EXPECT_LE(Drawn(d, "lblCNPJ").left + Drawn(d, "lblCNPJ").width, d.width) << the << "the CNPJ inside the form";
        }
        // The description names nothing: the assignor's label starts the next line, at the left.
        EXPECT_EQ(Drawn(d, "dscCliente").label, "") << the;
        EXPECT_FALSE(SameLine(Drawn(d, "edtCliente"), Drawn(d, "lblCedente"))) << the;
        EXPECT_EQ(Drawn(d, "lblCedente").left, Drawn(d, "lblCliente").left) << the;
        EXPECT_GT(Drawn(d, "edtCedente").top, Drawn(d, "edtCliente").top) << the;
    }
}

// The memos' bars: each memo of the form holds lines longer than its width and more of them than
// it shows.
TEST(ViewLayout, AMemoShowsTheScrollBarsItAsksForAndWrappedLinesNeedNoHorizontalOne) {
    UseOffscreen();
    const struct {
        TScrollStyle bars;
        bool wordWrap;
        bool vertical, horizontal;
    } casos[] = {
        {TScrollStyle::ssNone, true, false, false},        {TScrollStyle::ssNone, false, false, false},
        {TScrollStyle::ssVertical, true, true, false},     {TScrollStyle::ssVertical, false, true, false},
        {TScrollStyle::ssHorizontal, true, false, false},  {TScrollStyle::ssHorizontal, false, false, true},
        {TScrollStyle::ssBoth, true, true, false},         {TScrollStyle::ssBoth, false, true, true},
    };
    QtPerson person;
    TForm form(nullptr);
    form.SetName("F_Memos");
    form.SetCaption("Memos");
    form.Width = 400;
    form.Height = 600;
    std::string texto;
    for (int i = 0; i < 12; ++i) texto += "Fornecedor avisado por telefone do atraso e do novo vencimento, linha " + std::to_string(i) + "\r\n";
    std::vector<TMemo*> memos;
    for (const auto& caso : casos) {
        auto* m = CreateComponent<TMemo>(&form, "Memo" + std::to_string(memos.size()), &form);
        m->ScrollBars = caso.bars;
        m->WordWrap = caso.wordWrap;
        m->SetText(texto + "Umapalavrasemespaçosmaislongaqueamemointeiraparaverseelaquebraounaoquebranalinha");
        memos.push_back(m);
    }
    ShowModalWith(form, [&] {
        for (size_t i = 0; i < memos.size(); ++i) {
            const auto& caso = casos[i];
            auto* text = qobject_cast<QPlainTextEdit*>(qtview::WidgetOf(person, *memos[i]));
            ASSERT_NE(text, nullptr) << memos[i]->Name();
            const std::string the = memos[i]->Name() + " (bars " + std::to_string(static_cast<int>(caso.bars)) +
                                    (caso.wordWrap ? ", wrapped)" : ", not wrapped)");
            EXPECT_EQ(text->lineWrapMode(), caso.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap) << the;
            EXPECT_EQ(text->verticalScrollBar()->isVisible(), caso.vertical) << the;
            EXPECT_EQ(text->horizontalScrollBar()->isVisible(), caso.horizontal) << the;
        }
        // A handler that stops the wrapping of a memo with both bars brings its horizontal one.
        memos[6]->WordWrap = false;
        memos[6]->SetText(memos[6]->Text() + ".");
        qtview::SyncWindows(person);
        EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(qtview::WidgetOf(person, *memos[6]))->horizontalScrollBar()->isVisible());
        form.ModalResult = mrOk;
    });
}

// An input the form gives a width narrower than the container's input cell stands right after
// its label, the rest of the cell after it; its label keeps the cell the other labels have.
TEST(ViewLayout, ANarrowInputStandsRightAfterItsLabel) {
    UseOffscreen();
    for (int width : {30, 80, 160}) {
        TForm form(nullptr);
        form.SetName("F_Fgts");
        form.SetCaption("FGTS");
        form.Width = 640;
        CreateComponent<TLabel>(&form, "lblLacre", &form)->SetCaption("Lacre Conectividade Social");
        CreateComponent<TEdit>(&form, "edtLacre", &form);
        CreateComponent<TLabel>(&form, "lblDigito", &form)->SetCaption("Dígito");
        CreateComponent<TEdit>(&form, "edtDigito", &form)->Width = width;
        const DrawnForm d = DrawForm(form);
        const DrawnControl& lacre = Drawn(d, "lblLacre");
        const DrawnControl& label = Drawn(d, "lblDigito");
        const DrawnControl& edit = Drawn(d, "edtDigito");
        const std::string the = "width " + std::to_string(width) + ": ";
        EXPECT_EQ(edit.label, "Dígito") << the;
        EXPECT_EQ(edit.width, width) << the;
        EXPECT_TRUE(SameLine(edit, label)) << the;
        EXPECT_EQ(label.width, lacre.width) << the << "the label's cell";
        EXPECT_GE(edit.left, label.left + label.width) << the;
        EXPECT_LE(edit.left, label.left + lacre.width + 8) << the << "the edit stands " << edit.left - label.left - lacre.width
                                                             << " px from its label's cell";
    }
}

}  // namespace
}  // namespace vorna::test
