// Switching a screen's controls between editable and read-only.
#include <gtest/gtest.h>

#include "frame/U_Funcoes.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"

using namespace vorna;

namespace {

struct Screen1 {
    TForm form;
    TEdit* edit = CreateComponent<TEdit>(&form, "Edit1", &form);
    TMemo* memo = CreateComponent<TMemo>(&form, "Memo1", &form);
    TButton* button = CreateComponent<TButton>(&form, "Button1", &form);
    TCheckBox* check = CreateComponent<TCheckBox>(&form, "CheckBox1", &form);
    TLabel* label = CreateComponent<TLabel>(&form, "Label1", &form);
    // A windowed control holding one edit counts as a control of its own.
    TCustomControl* lonely = CreateComponent<TCustomControl>(&form, "Panel1", &form);
    TEdit* lonelyEdit = CreateComponent<TEdit>(&form, "Edit2", lonely);
    // One holding two edits is a container.
    TCustomControl* box = CreateComponent<TCustomControl>(&form, "Panel2", &form);
    TEdit* boxEdit1 = CreateComponent<TEdit>(&form, "Edit3", box);
    TMaskEdit* boxEdit2 = CreateComponent<TMaskEdit>(&form, "Edit4", box);
};

}  // namespace

TEST(ModoEdicaoControles, ReadOnlyThenEditable) {
    Screen1 s;
    s.lonelyEdit->Color = clYellow;
    ModoEdicaoControles(&s.form, 0);
    EXPECT_TRUE(s.edit->ReadOnly());
    EXPECT_FALSE(s.edit->TabStop);
    EXPECT_EQ(s.edit->Color, clMenu);   // the workstation's menu colour, as every screen uses it
    EXPECT_TRUE(s.memo->ReadOnly());
    EXPECT_TRUE(s.memo->TabStop);   // a read-only memo can still be scrolled
    EXPECT_FALSE(s.button->Enabled());
    EXPECT_FALSE(s.check->Enabled());
    EXPECT_TRUE(s.label->Enabled());
    EXPECT_TRUE(s.boxEdit1->ReadOnly());
    // TMaskEdit is an edit for the routine, but its mode acts on exact classes only.
    EXPECT_FALSE(s.boxEdit2->ReadOnly());
    // The panel with exactly one edit is left alone, and so is its edit.
    EXPECT_FALSE(s.lonelyEdit->ReadOnly());
    EXPECT_EQ(s.lonelyEdit->Color, clYellow);

    ModoEdicaoControles(&s.form, 1);
    EXPECT_FALSE(s.edit->ReadOnly());
    EXPECT_TRUE(s.edit->TabStop);
    EXPECT_EQ(s.edit->Color, clWhite);
    EXPECT_TRUE(s.button->Enabled());
}

TEST(ModoEdicaoControle, ExactClassesOnlyAndTheBooleanForm) {
    Screen1 s;
    s.edit->SetEnabled(false);
    HabilitaEdicaoControle(s.edit, true);
    EXPECT_TRUE(s.edit->Enabled());
    EXPECT_FALSE(s.edit->ReadOnly());
    HabilitaEdicaoControle(s.edit, false);
    EXPECT_TRUE(s.edit->ReadOnly());
    EXPECT_TRUE(s.edit->Enabled());   // read-only leaves Enabled alone
    ModoEdicaoControle(s.button, 0);
    EXPECT_TRUE(s.button->Enabled());
}

TEST(HabilitaControles, EditsGoReadOnlyOthersDisabledThroughNestedContainers) {
    Screen1 s;
    HabilitaControles(&s.form, false);
    EXPECT_TRUE(s.edit->ReadOnly());
    EXPECT_TRUE(s.edit->Enabled());
    EXPECT_TRUE(s.lonelyEdit->ReadOnly());   // nested, even with one child
    EXPECT_FALSE(s.boxEdit2->ReadOnly());    // a mask edit is no TEdit: it is disabled instead
    EXPECT_FALSE(s.boxEdit2->Enabled());
    EXPECT_FALSE(s.memo->Enabled());         // any other edit is disabled
    EXPECT_FALSE(s.button->Enabled());
    EXPECT_FALSE(s.check->Enabled());
    EXPECT_TRUE(s.label->Enabled());
    EXPECT_TRUE(s.lonely->Enabled());        // containers themselves are left alone
    HabilitaControles(&s.form, true);
    EXPECT_FALSE(s.edit->ReadOnly());
    EXPECT_TRUE(s.memo->Enabled());
    EXPECT_TRUE(s.button->Enabled());
}
