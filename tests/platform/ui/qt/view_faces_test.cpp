// The face of an input is drawn in the control's Color: the window colour is the widget's own
// white, any other colour (the menu or button-face colour a form gives a read-only edit, a colour
// of its own) is what the face shows, and a colour changed again is drawn as it now stands.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RxCtrls.h"
#include "platform/ui/cxEdits.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

// One input of every kind a form marks read-only by its colour.
class Inputs : public TForm {
public:
    explicit Inputs(TComponent* owner) : TForm(owner) {
        SetName("F_Faces");
        SetCaption("Faces");
        Width = 480;
        Add<TEdit>("Edit1");
        Add<TMaskEdit>("MaskEdit1");
        Add<TDBEdit>("DBEdit1");
        Add<TDBDateEdit>("DBDateEdit1");
        Add<TCurrencyEdit>("CurrencyEdit1");
        Add<TcxDBTextEdit>("cxDBTextEdit1");
        Add<TcxDBCalcEdit>("cxDBCalcEdit1");
        Add<TMemo>("Memo1");
        Add<TDBMemo>("DBMemo1");
        Add<TcxDBMemo>("cxDBMemo1");
        Add<TComboBox>("ComboBox1");
        Add<TComboBox>("ListCombo1")->Style = TComboBoxStyle::csDropDownList;
        Add<TDBComboBox>("DBComboBox1");
        Add<TDBLookupComboBox>("DBLookupComboBox1");
        Add<TcxDBLookupComboBox>("cxDBLookupComboBox1");
    }
    std::vector<TControl*> inputs;

private:
    template <class T> T* Add(const std::string& name) {
        T* c = CreateComponent<T>(this, name, this);
        inputs.push_back(c);
        return c;
    }
};

// A drop-down list (a combo that takes no typing) draws its face as a button, a gradient of its
// colour lighter at the top.
bool DropDownList(QWidget* w) {
    auto* combo = qobject_cast<QComboBox*>(w);
    return combo && !combo->isEditable();
}

// The colour drawn on the face, right of where any text would start and left of a drop-down's
// arrow: in the middle of an edit's line, under a memo's first line, at the foot of a drop-down
// list's gradient, where it comes nearest its colour.
QColor Face(QWidget* w) {
    const QImage image = w->grab().toImage();
    const int y = qobject_cast<QPlainTextEdit*>(w) ? image.height() * 3 / 4
                  : DropDownList(w)                ? image.height() - 3
                                                   : image.height() / 2;
    return image.pixelColor(image.width() * 3 / 5, y);
}

bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class ViewFaces : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseOffscreen(); }
    QtPerson person;
};

TEST_F(ViewFaces, AnInputsFaceShowsItsColourAsItNowStands) {
    const QColor own;   // the widget's own face, as first drawn
    const struct {
        TColor color;
        QColor drawn;
    } steps[] = {
        {clWindow, own},
        {clMenu, QColor(0xF0, 0xF0, 0xF0)},   // the menu colour of a read-only edit
        {clWhite, QColor(0xFF, 0xFF, 0xFF)},  // editable again
        {clBtnFace, QColor(0xF0, 0xF0, 0xF0)},
        {clInfoBk, QColor(0xFF, 0xFF, 0xE1)},
        {clYellow, QColor(0xFF, 0xFF, 0x00)},
        {clWindow, own},                      // taken away again
    };
    Inputs form(nullptr);
    ShowModalWith(form, [&] {
        std::vector<QColor> owns;
        for (TControl* c : form.inputs) {
            QWidget* w = qtview::FocusWidgetOf(person, *c);
            ASSERT_NE(w, nullptr) << c->Name();
            owns.push_back(Face(w));
            // An edit's own face is the window's white.
            if (!DropDownList(w)) {
                EXPECT_TRUE(Near(owns.back(), Qt::white, 0)) << c->Name() << " draws " << owns.back().name().toStdString();
            }
        }
        for (const auto& step : steps) {
            for (TControl* c : form.inputs) c->Color = step.color;
            qtview::SyncWindows(person);
            for (size_t i = 0; i < form.inputs.size(); ++i) {
                TControl* c = form.inputs[i];
                QWidget* w = qtview::FocusWidgetOf(person, *c);
                const QColor face = Face(w);
                const QColor drawn = step.drawn.isValid() ? step.drawn : owns[i];
                EXPECT_TRUE(Near(face, drawn, DropDownList(w) && step.drawn.isValid() ? 0x48 : 3))
                    << c->Name() << " (" << c->ClassName() << ") coloured " << std::hex << static_cast<unsigned>(step.color)
                    << " draws " << face.name().toStdString() << ", not " << drawn.name().toStdString();
            }
        }
        form.ModalResult = mrOk;
    });
}

// A font a handler sets is drawn, and set back to the form's default it is the inherited one again
// (bold text does not stay once the handler takes it away).
TEST_F(ViewFaces, AnInputsFontIsDrawnAsItNowStands) {
    Inputs form(nullptr);
    ShowModalWith(form, [&] {
        std::vector<QFont> owns;
        for (TControl* c : form.inputs) owns.push_back(qtview::FocusWidgetOf(person, *c)->font());
        TFont bold;
        bold.Style = fsBold;
        bold.Size = 12;
        for (const TFont& font : {bold, TFont{}}) {
            for (TControl* c : form.inputs) c->Font = font;
            qtview::SyncWindows(person);
            for (size_t i = 0; i < form.inputs.size(); ++i) {
                const QFont drawn = qtview::FocusWidgetOf(person, *form.inputs[i])->font();
                const bool isBold = font.Style & fsBold;
                EXPECT_EQ(drawn.bold(), isBold) << form.inputs[i]->Name();
                EXPECT_EQ(drawn.pointSize(), isBold ? 12 : owns[i].pointSize()) << form.inputs[i]->Name();
            }
        }
        form.ModalResult = mrOk;
    });
}

}  // namespace
}  // namespace vorna::test
