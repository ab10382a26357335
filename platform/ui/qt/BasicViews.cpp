// The input controls' views: labels, edits (with their date, spin and button parts), memos,
// buttons, check boxes, switches, radio buttons and groups, combos, look-up combos, list boxes
// and list views. Qt never edits anything here by itself: every key goes to the model through the
// form view, and every click becomes the gesture a script would make; Sync then shows the result.
#include <QtCore/QDate>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <cmath>

#include "platform/base/DateTime.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Lists.h"
#include "platform/ui/RxCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/qt/DataWatch.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtBase.h"
#include "platform/ui/qt/Views.h"

namespace vorna::qtview {

namespace {

// Keeps a widget from doing on its own what only the model may do: no context menu of its own,
// no drops, no focus by the tab key (the model moves the focus).
void Tame(QWidget* w) {
    // A caller that wants no focus at all sets Qt::NoFocus after calling this, since the click
    // focus given here would overwrite an earlier setting.
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setAcceptDrops(false);
    w->setFocusPolicy(Qt::ClickFocus);
}

// ---------------------------------------------------------------- labels

class LabelView : public ControlView {
public:
    LabelView(FormView& f, TCustomLabel& l, QWidget* parent) : ControlView(f, l), label_(new QLabel(parent)) {
        widget_ = label_;
        // A TDBText is a label that shows data. The flag places it among the inputs with a width
        // of 160 and keeps an ampersand in its text as a plain character, where other labels read
        // it as an accelerator mark.
        data_ = dynamic_cast<TDBText*>(&l) != nullptr;
        label_->setTextFormat(Qt::RichText);
    }
    Place Placement() const override { return data_ ? Place::Input : Place::Label; }
    bool TakesInput() const override { return false; }
    // A data text is reported as it stands, because an ampersand in it belongs to the value.
    std::string Shown() const override { return data_ ? control_.Caption() : StripAccelerators(control_.Caption()); }
    int PreferredWidth() const override { return data_ ? 160 : 0; }
    void Sync() override {
        SyncCommon();
        auto& l = static_cast<TCustomLabel&>(control_);
        const std::string caption = l.Caption();
        if (caption != caption_) {
            caption_ = caption;
            // The label is in rich text mode, so a data value has to be escaped first. Without
            // that a value such as "a<b" would be read as markup and shown cut or formatted.
            label_->setText(data_ ? Q(caption).toHtmlEscaped() : AcceleratorRichText(caption));
        }
        Qt::Alignment a = l.Alignment == TAlignment::taCenter        ? Qt::AlignHCenter
                          : l.Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
        a |= l.Layout == TTextLayout::tlTop ? Qt::AlignTop : l.Layout == TTextLayout::tlBottom ? Qt::AlignBottom : Qt::AlignVCenter;
        // Properties are compared before they are set, here and in the other views, so that a Sync
        // that changes nothing causes no new layout or repaint.
        if (label_->alignment() != a) label_->setAlignment(a);
        if (label_->wordWrap() != l.WordWrap) label_->setWordWrap(l.WordWrap);
    }
    bool MousePress(QMouseEvent& e, QWidget*) override {
        // A label without an OnClick handler reports the press as not handled, as it does for the
        // other mouse buttons.
        if (e.button() != Qt::LeftButton || !control_.OnClick) return false;
        TControl* c = &control_;
        // The gesture captures the control and not this view, so the code it runs does not depend
        // on the view object.
        form_.Gesture([c] { GestureClick(*c); });
        return true;
    }

private:
    QLabel* label_;
    bool data_ = false;
    // The start value is one that no ordinary caption has, so the first Sync writes the text even
    // when the caption is empty. The other views' remembered texts start the same way.
    std::string caption_ = "\x01";
};

// ---------------------------------------------------------------- edits

// The line an edit shows: the password character for each character, a mask's literals.
std::string ShownText(const TEditControl& e) {
    // The password character wins over a mask. With '*' a text of three characters is shown as
    // "***", so the real text does not reach the widget or Shown.
    if (e.PasswordChar) return std::string(static_cast<size_t>(Length(e.Text())), e.PasswordChar);
    if (auto* m = dynamic_cast<const TCustomMaskEdit*>(&e); m && !m->EditMask.empty()) return m->EditText();
    return e.Text();
}

// The line edit and its button sit in a box, which is the view's widget; focus goes to the line
// inside it. The line is a display: clicks and buttons change the model, and Sync copies text,
// caret and selection back.
class EditView : public ControlView {
public:
    // MakeInputView chooses the part from the control's class. It is fixed for the life of the
    // view, as the buttons are made in the constructor.
    enum Part { None, Calendar, Ellipsis, Spin };

    EditView(FormView& f, TEditControl& e, QWidget* parent, Part part) : ControlView(f, e), part_(part) {
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        line_ = new QLineEdit(box);
        Tame(line_);
        // Dragging selected text would be handled by Qt itself, outside the model.
        line_->setDragEnabled(false);
        // The stretch of 1 gives the spare width to the line; the buttons added later keep their
        // own size.
        row->addWidget(line_, 1);
        widget_ = box;
        if (part == Calendar || part == Ellipsis) {
            auto* b = new QToolButton(box);
            b->setText(part == Calendar ? "\u25BE" : "...");
            // The button must not take the focus from the line. ButtonPressed moves the focus
            // through the model instead.
            b->setFocusPolicy(Qt::NoFocus);
            row->addWidget(b);
            // guard_ is the connection's context object: once it is destroyed Qt drops the
            // connection, so the lambda cannot be called with a dead view.
            QObject::connect(b, &QToolButton::clicked, guard_.get(), [this, b] { ButtonPressed(b); });
        }
        if (part == Spin) {
            auto* arrows = new QWidget(box);
            auto* col = new QVBoxLayout(arrows);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(0);
            // The arrows hold no step or range of their own. Each sends its key through Step, so
            // the control's own key handling decides the new value. The up key comes first and so
            // gets the upper button.
            for (unsigned short key : {VK_UP, VK_DOWN}) {
                auto* b = new QToolButton(arrows);
                b->setText(key == VK_UP ? "\u25B4" : "\u25BE");
                b->setFocusPolicy(Qt::NoFocus);
                b->setFixedSize(16, 11);
                col->addWidget(b);
                QObject::connect(b, &QToolButton::clicked, guard_.get(), [this, key] { Step(key); });
            }
            row->addWidget(arrows);
        }
    }
    QWidget* FocusWidget() const override { return line_; }
    bool InputFace() const override { return true; }
    std::string Shown() const override { return ShownText(static_cast<TEditControl&>(control_)); }
    int PreferredWidth() const override {
        auto& e = static_cast<TEditControl&>(control_);
        // The first test that fits wins, so the order matters: a time edit gets 60 even when it
        // has spin arrows, which would otherwise give it 80.
        if (part_ == Calendar) return 100;
        if (dynamic_cast<TcxCustomTimeEdit*>(&e)) return 60;
        if (part_ == Spin) return 80;
        if (dynamic_cast<TCustomNumEdit*>(&e) || dynamic_cast<TcxCustomNumberEdit*>(&e)) return 110;
        // About 7 pixels a character plus 14 for the frame, kept within 40 and 300. A MaxLength of
        // 10 gives 84, one of 3 gives 35 and is raised to 40, and one of 50 gives 364 and is cut
        // to 300.
        if (e.MaxLength > 0) return std::clamp(e.MaxLength * 7 + 14, 40, 300);
        return 160;
    }
    void Sync() override {
        SyncCommon();
        auto& e = static_cast<TEditControl&>(control_);
        const std::string shown = ShownText(e);
        // setText moves the caret and drops the selection, so it runs only when the shown text has
        // changed, and before the block below that puts caret and selection in place.
        if (shown != shown_) {
            shown_ = shown;
            line_->setText(Q(shown));
        }
        const Qt::Alignment a = e.Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                : e.Alignment == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
        if (line_->alignment() != (a | Qt::AlignVCenter)) line_->setAlignment(a | Qt::AlignVCenter);
        if (line_->isReadOnly() != e.ReadOnly()) line_->setReadOnly(e.ReadOnly());
        if (e.Focused()) {
            // The shown text can be shorter than the model's position suggests, so the start is
            // held to the line's length: position 8 in a line of 5 characters becomes 5.
            const int start = std::min(e.SelStart(), static_cast<int>(line_->text().size()));
            if (e.SelLength() > 0) line_->setSelection(start, e.SelLength());
            else line_->setCursorPosition(start);
        } else if (line_->hasSelectedText()) {
            // Only the focused edit shows a selection; one left over from when this edit had the
            // focus is cleared.
            line_->deselect();
        }
    }
    bool MousePress(QMouseEvent& e, QWidget* receiver) override {
        // A press on one of the buttons returns false, which leaves it to the button. A press on
        // the line with another mouse button returns true, so it is taken and nothing happens.
        if (receiver != line_ || e.button() != Qt::LeftButton) return receiver == line_;
        // The caret goes where the person clicked.
        auto& edit = static_cast<TEditControl&>(control_);
        const int at = line_->cursorPositionAt(e.position().toPoint());
        // Only the model's caret is set here. The line's own caret follows in Sync, which reads
        // SelStart back while the edit is focused.
        form_.Gesture([&edit, at] { edit.SetSelStart(at); });
        return true;
    }

private:
    void ButtonPressed(QToolButton* b) {
        TControl* c = &control_;
        // The focus moves in a gesture of its own, before the button's action, so the action
        // starts with this control asked to be the focused one.
        form_.Gesture([c] { GestureFocus(*c); });
        if (part_ == Ellipsis) {
            // Only a TCustomComboEdit has a ButtonClick to run; for another control the press ends
            // with the focus change.
            if (auto* ce = dynamic_cast<TCustomComboEdit*>(c)) form_.Gesture([ce] { ce->ButtonClick(); });
            return;
        }
        // Zero stands for no date: PickDate then selects nothing and the calendar opens on its own
        // default day.
        TDateTime current = 0;
        TryStrToDate(Trim(c->Text()), current);
        FormView* fv = &form_;
        // PickDate returns as soon as the calendar is on the screen and the choice comes later.
        // The callback therefore captures copies of the two pointers, not the locals by reference.
        // A value of zero would clear the text.
        PickDate(b, current, [fv, c](double d) { fv->Gesture([c, d] { GestureSetText(*c, d == 0 ? "" : DateToStr(d)); }); });
    }
    // The key is given to the form, not to the control, so the control has to be focused first.
    // Both steps share one gesture, which keeps them together. A control with no parent form does
    // nothing.
    void Step(unsigned short key) {
        TControl* c = &control_;
        TCustomForm* f = c->ParentForm();
        if (!f) return;
        form_.Gesture([c, f, key] {
            GestureFocus(*c);
            GesturePressKey(*f, key, ssNone);
        });
    }
    Part part_;
    QLineEdit* line_;
    std::string shown_ = "\x01";
};

// Memos and rich edits: the lines, CR LF as line breaks.
class MemoView : public ControlView {
public:
    MemoView(FormView& f, TEditControl& e, QWidget* parent) : ControlView(f, e), text_(new QPlainTextEdit(parent)) {
        widget_ = text_;
        Tame(text_);
        text_->setMinimumHeight(60);
    }
    Place Placement() const override { return Place::Stretch; }
    bool InputFace() const override { return true; }
    std::string Shown() const override { return control_.Text(); }
    void Sync() override {
        SyncCommon();
        const std::string t = control_.Text();
        if (t != shown_) {
            shown_ = t;
            // Line breaks become single characters here, which is what the caret arithmetic below
            // counts on.
            text_->setPlainText(Q(StringReplace(t, "\r\n", "\n")));
        }
        auto& e = static_cast<TEditControl&>(control_);
        if (text_->isReadOnly() != e.ReadOnly()) text_->setReadOnly(e.ReadOnly());
        // Only a TCustomMemo has its wrapping and bars followed; the other memo class that
        // MakeInputView sends here keeps Qt's defaults.
        if (auto* m = dynamic_cast<TCustomMemo*>(&e)) Bars(*m);
        if (e.Focused()) {
            // Model positions count CR LF as two characters, the widget's as one.
            const auto before = [&](int n) { return static_cast<int>(Q(StringReplace(Copy(t, 1, n), "\r\n", "\n")).size()); };
            // Each position is found by converting the text before it and taking the length. In
            // "ab", CR LF, "cd" the model position 4 is the start of "cd"; the first four
            // characters become "ab" and one break, so the widget's position is 3.
            QTextCursor cur = text_->textCursor();
            cur.setPosition(before(e.SelStart()));
            // The plain setPosition above moves anchor and caret together. KeepAnchor then moves
            // the caret alone, which selects the text between them; a SelLength of 0 leaves just a
            // caret.
            cur.setPosition(before(e.SelStart() + e.SelLength()), QTextCursor::KeepAnchor);
            // textCursor gives a copy, so the changes take effect only when the cursor is set
            // back.
            text_->setTextCursor(cur);
        }
    }

private:
    // The bars the memo asks for and no others; lines that wrap never need a horizontal one.
    void Bars(const TCustomMemo& m) {
        const auto wrap = m.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (text_->lineWrapMode() != wrap) text_->setLineWrapMode(wrap);
        const bool vert = m.ScrollBars == TScrollStyle::ssVertical || m.ScrollBars == TScrollStyle::ssBoth;
        // With WordWrap on, a memo that asks for both bars gets the vertical one alone.
        const bool horz = !m.WordWrap && (m.ScrollBars == TScrollStyle::ssHorizontal || m.ScrollBars == TScrollStyle::ssBoth);
        // The bars are fixed on or off, not shown as needed: a bar the memo asks for is there even
        // when the text fits, and one it does not ask for stays hidden however long the text is.
        const Qt::ScrollBarPolicy v = vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        const Qt::ScrollBarPolicy h = horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (text_->verticalScrollBarPolicy() != v) text_->setVerticalScrollBarPolicy(v);
        if (text_->horizontalScrollBarPolicy() != h) text_->setHorizontalScrollBarPolicy(h);
    }
    QPlainTextEdit* text_;
    std::string shown_ = "\x01";
};

// ---------------------------------------------------------------- buttons

const char* KindCaption(TBitBtnKind k) {
    switch (k) {
        case TBitBtnKind::bkOK: return "OK";
        case TBitBtnKind::bkCancel: return "Cancelar";
        case TBitBtnKind::bkHelp: return "&Ajuda";
        case TBitBtnKind::bkYes: return "&Sim";
        case TBitBtnKind::bkNo: return "&Não";
        case TBitBtnKind::bkClose: return "&Fechar";
        case TBitBtnKind::bkAbort: return "Abortar";
        case TBitBtnKind::bkRetry: return "&Repetir";
        case TBitBtnKind::bkIgnore: return "&Ignorar";
        case TBitBtnKind::bkAll: return "&Todos";
        // A custom kind has no caption of its own. The empty string returned for it lets
        // ButtonCaption go on to the hint.
        case TBitBtnKind::bkCustom: break;
    }
    return "";
}

// A button's caption as drawn: a bit button of a kind without a caption shows the kind's; a
// button with neither caption nor glyph to draw shows its hint, so that it says what it does.
std::string ButtonCaption(const TControl& c) {
    // The sources are tried in order and the first that is not empty wins: a bkCancel button
    // without a caption gives "Cancelar" even when it has a hint, and a custom one without a
    // caption gives its hint.
    std::string caption = c.Caption();
    if (caption.empty())
        if (auto* b = dynamic_cast<const TBitBtn*>(&c)) caption = KindCaption(b->Kind);
    if (caption.empty()) caption = c.Hint;
    return caption;
}

// The widget reports the click and shows caption and default state. What the button does is left
// to the gesture on the model.
class ButtonView : public ControlView {
public:
    ButtonView(FormView& f, TButton& b, QWidget* parent) : ControlView(f, b), button_(new QPushButton(parent)) {
        widget_ = button_;
        Tame(button_);
        // In a dialog Qt makes push buttons auto-default, so the Enter key could press whichever
        // has the focus. Turning it off leaves the choice of default button to the model's
        // Default, which Sync copies.
        button_->setAutoDefault(false);
        QObject::connect(button_, &QPushButton::clicked, guard_.get(), [this] {
            TControl* c = &control_;
            form_.Gesture([c] { GestureClick(*c); });
        });
    }
    Place Placement() const override { return Place::Button; }
    std::string Shown() const override { return StripAccelerators(ButtonCaption(control_)); }
    void Sync() override {
        SyncCommon();
        const std::string caption = ButtonCaption(control_);
        if (caption != caption_) {
            caption_ = caption;
            button_->setText(ButtonText(caption));
        }
        const bool def = static_cast<TButton&>(control_).Default;
        if (button_->isDefault() != def) button_->setDefault(def);
    }

private:
    QPushButton* button_;
    std::string caption_ = "\x01";
};

// A speed button that says nothing at all is a field's look-up button, drawn as one.
std::string SpeedCaption(const TControl& c) {
    const std::string caption = ButtonCaption(c);
    // The ellipsis is for speed buttons alone; a tool button with no caption and no hint stays
    // without text.
    return caption.empty() && dynamic_cast<const TSpeedButton*>(&c) ? "\u2026" : caption;
}

// Speed and tool buttons: flat when asked, down while pressed in a group.
class SpeedButtonView : public ControlView {
public:
    SpeedButtonView(FormView& f, TControl& b, QWidget* parent) : ControlView(f, b), button_(new QToolButton(parent)) {
        widget_ = button_;
        Tame(button_);
        // This has to follow Tame, which sets click focus. A press on one of these buttons leaves
        // the keyboard focus where it was.
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (auto* s = dynamic_cast<TSpeedButton*>(&b)) button_->setAutoRaise(s->Flat);
        // Tool buttons are flat in every case; the cast to void only marks the variable as used.
        if (auto* t = dynamic_cast<TToolButton*>(&b)) button_->setAutoRaise(true), (void)t;
        QObject::connect(button_, &QToolButton::clicked, guard_.get(), [this] {
            TControl* c = &control_;
            form_.Gesture([c] { GestureClick(*c); });
        });
    }
    Place Placement() const override { return Place::Button; }
    std::string Shown() const override { return StripAccelerators(SpeedCaption(control_)); }
    void Sync() override {
        SyncCommon();
        const std::string caption = SpeedCaption(control_);
        if (caption != caption_) {
            caption_ = caption;
            button_->setText(ButtonText(caption));
        }
        bool down = false, checkable = false;
        // A speed button can stay down only as a member of a group: with GroupIndex 0 it is a
        // plain push button and its Down is not shown.
        if (auto* s = dynamic_cast<TSpeedButton*>(&control_)) down = s->Down, checkable = s->GroupIndex != 0;
        if (auto* t = dynamic_cast<TToolButton*>(&control_)) down = t->Down, checkable = t->Style == TToolButtonStyle::tbsCheck;
        // Checkable is set before checked, because Qt ignores setChecked on a button that is not
        // checkable.
        if (button_->isCheckable() != checkable) button_->setCheckable(checkable);
        // A click on a checkable button has already flipped Qt's own state. The comparison is with
        // the widget's present state, so a click that the model did not accept is undone here.
        if (checkable && button_->isChecked() != down) button_->setChecked(down);
    }

private:
    QToolButton* button_;
    std::string caption_ = "\x01";
};

// ---------------------------------------------------------------- check marks

// The platform's switch: a track with a knob, the caption beside it.
class SwitchButton : public QAbstractButton {
public:
    // Being checkable lets the base class keep the on or off state that paintEvent reads;
    // CheckView's Sync then brings it in line with the model.
    explicit SwitchButton(QWidget* parent) : QAbstractButton(parent) { setCheckable(true); }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        // The track ends at 29 and the caption starts at 34, so 36 leaves 2 pixels spare after the
        // text. The height is at least 18, which holds the track of 14 with 2 pixels above and
        // below.
        return {36 + fm.horizontalAdvance(text()), std::max(18, fm.height() + 4)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF track(1, (height() - 14) / 2.0, 28, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(isChecked() ? QColor(0x2E, 0x7D, 0x32) : QColor(0xB0, 0xB0, 0xB0));
        // The half opacity covers track and knob. It is put back before the caption, which shows
        // the disabled state by its colour instead.
        if (!isEnabled()) p.setOpacity(0.5);
        p.drawRoundedRect(track, 7, 7);
        p.setBrush(Qt::white);
        // The knob is 12 wide and keeps 1 pixel from the track's end on either side. The track
        // runs from 1 to 29, so the knob starts at 29 - 13 = 16 when on and at 1 + 1 = 2 when off.
        p.drawEllipse(QRectF(isChecked() ? track.right() - 13 : track.left() + 1, track.top() + 1, 12, 12));
        p.setOpacity(1);
        p.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::PlaceholderText));
        p.drawText(QRect(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// One view serves three kinds of control through their common button base. The constructor picks
// the widget by the control's class, and Sync has to make the same distinction to read the state.
class CheckView : public ControlView {
public:
    CheckView(FormView& f, TControl& c, QWidget* parent) : ControlView(f, c) {
        if (dynamic_cast<TdxToggleSwitch*>(&c)) button_ = new SwitchButton(parent);
        else if (dynamic_cast<TRadioButton*>(&c)) {
            auto* r = new QRadioButton(parent);
            // Qt would otherwise uncheck the other radio buttons under the same parent by itself.
            // Which one is checked is the model's decision, and each view copies its own control's
            // state.
            r->setAutoExclusive(false);
            button_ = r;
        } else {
            button_ = new QCheckBox(parent);
        }
        widget_ = button_;
        Tame(button_);
        // The clicked signal comes from a user's click and not from setChecked or setCheckState,
        // so the changes Sync makes do not start another gesture.
        QObject::connect(button_, &QAbstractButton::clicked, guard_.get(), [this] {
            TControl* ctl = &control_;
            form_.Gesture([ctl] { GestureClick(*ctl); });
        });
    }
    Place Placement() const override { return Place::Choice; }
    std::string Shown() const override { return StripAccelerators(control_.Caption()); }
    void Sync() override {
        SyncCommon();
        const std::string caption = control_.Caption();
        if (caption != caption_) {
            caption_ = caption;
            button_->setText(ButtonText(caption));
            // The caption's width is part of the size hint, so the layout has to measure the
            // button again.
            button_->updateGeometry();
        }
        if (auto* cb = dynamic_cast<TCustomCheckBox*>(&control_)) {
            // The cast relies on the constructor, which makes a QCheckBox for every control that
            // is neither a switch nor a radio button.
            auto* q = static_cast<QCheckBox*>(button_);
            const Qt::CheckState s = cb->State() == TCheckBoxState::cbChecked  ? Qt::Checked
                                     : cb->State() == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                               : Qt::Unchecked;
            // The third state is turned on once the model allows it or is already in it. A grayed
            // box shows as partially checked even when AllowGrayed is off.
            if (!q->isTristate() && (cb->AllowGrayed || s == Qt::PartiallyChecked)) q->setTristate(true);
            // Qt has moved to its own next state on the click; this puts back the state the model
            // arrived at, which may be a different one.
            if (q->checkState() != s) q->setCheckState(s);
            // The alignment tells where the caption goes. Left justified puts the caption on the
            // left and the box on the right, which Qt does in a right-to-left layout.
            const Qt::LayoutDirection dir = cb->Alignment == TAlignment::taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight;
            if (q->layoutDirection() != dir) q->setLayoutDirection(dir);
        } else if (auto* r = dynamic_cast<TRadioButton*>(&control_)) {
            if (button_->isChecked() != r->Checked()) button_->setChecked(r->Checked());
        } else if (auto* t = dynamic_cast<TdxToggleSwitch*>(&control_)) {
            if (button_->isChecked() != t->Checked()) button_->setChecked(t->Checked());
        }
    }

private:
    QAbstractButton* button_;
    std::string caption_ = "\x01";
};

// A radio group: its items as radio buttons in its columns, a disabled item greyed.
class RadioGroupView : public ControlView {
public:
    RadioGroupView(FormView& f, TCustomRadioGroup& g, QWidget* parent) : ControlView(f, g), box_(new QGroupBox(parent)) {
        widget_ = box_;
        Tame(box_);
        auto* grid = new QGridLayout(box_);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setSpacing(2);
        // At least one column, so that the division below is never by zero.
        const int columns = std::max(g.Columns, 1);
        // The division rounds up: 5 items in 2 columns make (5 + 2 - 1) / 2 = 3 rows.
        const int rows = (g.Items.Count() + columns - 1) / columns;
        for (int i = 0; i < g.Items.Count(); ++i) {
            auto* r = new QRadioButton(box_);
            r->setAutoExclusive(false);
            Tame(r);
            // The items run down each column before the next one starts. With 3 rows, item 2 is at
            // row 2 of column 0 and item 3 at row 0 of column 1.
            grid->addWidget(r, rows ? i % rows : 0, rows ? i / rows : 0);
            buttons_.push_back(r);
            QObject::connect(r, &QRadioButton::clicked, guard_.get(), [this, i] {
                TControl* c = &control_;
                form_.Gesture([c, i] { GestureSelectItem(*c, i); });
            });
        }
    }
    Place Placement() const override { return Place::Input; }
    std::string Shown() const override { return StripAccelerators(control_.Caption()); }
    // The buttons are made and placed once, in the constructor, and Sync only updates those that
    // exist. This text, "5x2" for 5 items in 2 columns, changes when they no longer match the
    // group.
    std::string Shape() const override {
        auto& g = static_cast<TCustomRadioGroup&>(control_);
        return std::to_string(g.Items.Count()) + "x" + std::to_string(g.Columns);
    }
    QWidget* FocusWidget() const override {
        // The focus belongs on the chosen item's button; with no item chosen, or an index beyond
        // the buttons made, the box takes it.
        const int i = static_cast<TCustomRadioGroup&>(control_).ItemIndex();
        return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(i)] : widget_;
    }
    void Sync() override {
        SyncCommon();
        auto& g = static_cast<TCustomRadioGroup&>(control_);
        const QString title = Q(StripAccelerators(g.Caption()));
        if (box_->title() != title) box_->setTitle(title);
        // The loop stops at the shorter of the two lists, as the items may have changed in number
        // since the buttons were made.
        for (int i = 0; i < static_cast<int>(buttons_.size()) && i < g.Items.Count(); ++i) {
            QRadioButton* r = buttons_[static_cast<size_t>(i)];
            const QString text = ButtonText(g.Items[i]);
            if (r->text() != text) r->setText(text);
            // With Qt's exclusiveness off, a click checks the new button and leaves the old one
            // checked too. Setting every button from ItemIndex leaves one checked, or none at -1.
            if (r->isChecked() != (i == g.ItemIndex())) r->setChecked(i == g.ItemIndex());
            if (r->isEnabled() != g.ItemEnabled(i)) r->setEnabled(g.ItemEnabled(i));
        }
    }

private:
    QGroupBox* box_;
    std::vector<QRadioButton*> buttons_;
};

// ---------------------------------------------------------------- combos and lists

void SyncItems(QComboBox* combo, const std::vector<std::string>& items, std::vector<std::string>& shown) {
    // Filling the list again upsets Qt's current item, so an unchanged list is left alone, and
    // callers set the index after this call and not before.
    if (items == shown) return;
    shown = items;
    combo->clear();
    for (const std::string& i : items) combo->addItem(Q(i));
}

// The list, the index and an editable combo's text are copied from the model in that order, as
// each step can disturb the next one's result in Qt.
class ComboView : public ControlView {
public:
    ComboView(FormView& f, TCustomComboBox& c, QWidget* parent) : ControlView(f, c), combo_(new QComboBox(parent)) {
        widget_ = combo_;
        Tame(combo_);
        combo_->setEditable(c.Style != TComboBoxStyle::csDropDownList);
        // The inner line edit exists only in an editable combo, and only after setEditable, so it
        // is tamed here. It is a widget of its own and needs the same restrictions as the combo.
        if (combo_->lineEdit()) Tame(combo_->lineEdit());
        combo_->setMaxVisibleItems(std::max(c.DropDownCount, 8));
        // Qt sends activated for a user's choice and not for setCurrentIndex, so Sync can set the
        // index without choosing an item in the model.
        QObject::connect(combo_, &QComboBox::activated, guard_.get(), [this](int i) {
            TControl* ctl = &control_;
            form_.Gesture([ctl, i] { GestureSelectItem(*ctl, i); });
        });
    }
    // Whether the combo is editable is settled in the constructor, so the style is what tells that
    // the widget no longer fits the control.
    std::string Shape() const override { return std::to_string(static_cast<int>(static_cast<TCustomComboBox&>(control_).Style)); }
    bool InputFace() const override { return true; }
    std::string Shown() const override { return control_.Text(); }
    int PreferredWidth() const override {
        auto& c = static_cast<TCustomComboBox&>(control_);
        const QFontMetrics fm(combo_->font());
        int w = 60;
        for (const std::string& i : c.Items.Items()) w = std::max(w, fm.horizontalAdvance(Q(i)));
        // The widest item plus 40, kept within 90 and 280. A list with no items gives 60 + 40 =
        // 100, and an item 300 wide gives 340, cut to 280.
        return std::clamp(w + 40, 90, 280);
    }
    void Sync() override {
        SyncCommon();
        auto& c = static_cast<TCustomComboBox&>(control_);
        SyncItems(combo_, c.Items.Items(), items_);
        // A combo whose text stands for an item (an image combo's description) shows that item.
        const int index = c.ItemIndex() >= 0 ? c.ItemIndex() : c.Items.IndexOf(c.Text());
        // An index of -1, for a text that is not in the list, leaves no item chosen.
        if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
        if (combo_->isEditable()) {
            const QString t = Q(c.Text());
            // This comes after the index, because choosing an item makes Qt write that item's text
            // into the line. A typed text that matches no item is restored here.
            if (combo_->lineEdit()->text() != t) combo_->lineEdit()->setText(t);
        }
    }

private:
    QComboBox* combo_;
    std::vector<std::string> items_;
};

// A look-up combo: the rows of its list data set (read again when that data set changes), the
// current key's row chosen.
class LookupView : public ControlView {
public:
    LookupView(FormView& f, TDBLookupControl& c, QWidget* parent) : ControlView(f, c), combo_(new QComboBox(parent)) {
        widget_ = combo_;
        Tame(combo_);
        QObject::connect(combo_, &QComboBox::activated, guard_.get(), [this](int i) {
            TControl* ctl = &control_;
            form_.Gesture([ctl, i] { GestureSelectItem(*ctl, i); });
        });
    }
    bool InputFace() const override { return true; }
    std::string Shown() const override { return control_.Text(); }
    int PreferredWidth() const override { return 200; }
    void Sync() override {
        SyncCommon();
        auto& c = static_cast<TDBLookupControl&>(control_);
        const Muted muted(link_);
        if (link_.DataSource() != c.ListSource()) {
            link_.SetDataSource(c.ListSource());
            // A new list source counts as changed rows, so the block below reads its items.
            link_.rows = true;
        }
        // Pending rows are read when there is no open data set or when it is in a state that
        // Browsing accepts. Otherwise the flag stays set and a later Sync reads them.
        if (link_.rows && (!link_.DataSet() || !link_.DataSet()->Active() || Browsing(link_.DataSet()))) {
            link_.rows = false;
            items_ = c.Items();
            std::vector<std::string> texts;
            for (const TLookupItem& i : items_) {
                std::string t;
                // The columns are joined with three spaces, and empty ones at the start add no
                // gap: "10" and "Red" give "10   Red". A row whose columns are all empty shows its
                // display text.
                for (const std::string& col : i.columns) t += (t.empty() ? "" : "   ") + col;
                texts.push_back(t.empty() ? i.display : t);
            }
            SyncItems(combo_, texts, shown_);
        }
        // The combo's entries are in the order of items_, so a position found there is the index
        // to choose. The first row with the key wins; a null or empty key matches no row and
        // leaves the combo without a choice.
        const Variant key = c.KeyValue();
        int index = -1;
        for (size_t i = 0; i < items_.size() && index < 0; ++i)
            if (!key.IsNull() && !key.IsEmpty() && items_[i].key == key) index = static_cast<int>(i);
        if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
    }

private:
    QComboBox* combo_;
    WatchLink link_;   // the list's data set
    std::vector<TLookupItem> items_;
    std::vector<std::string> shown_;
};

class ListBoxView : public ControlView {
public:
    ListBoxView(FormView& f, TCustomListBox& l, QWidget* parent) : ControlView(f, l), list_(new QListWidget(parent)) {
        widget_ = list_;
        Tame(list_);
        // Qt's own selection is off. Sync paints the chosen rows instead, so the highlight shows
        // the model's choice and not where the mouse was pressed.
        list_->setSelectionMode(QAbstractItemView::NoSelection);
        list_->setMinimumHeight(60);
    }
    Place Placement() const override { return Place::Stretch; }
    std::string Shown() const override { return control_.Text(); }
    void Sync() override {
        SyncCommon();
        auto& l = static_cast<TCustomListBox&>(control_);
        // The rows are made again only when the items differ, so the list keeps its scroll
        // position through the other Syncs.
        if (l.Items.Items() != items_) {
            items_ = l.Items.Items();
            list_->clear();
            for (const std::string& i : items_) list_->addItem(Q(i));
        }
        const QPalette pal = list_->palette();
        for (int i = 0; i < list_->count(); ++i) {
            // A row is highlighted when it is selected or when it is the current item, so in a
            // list with several rows selected the current one is marked as well.
            const bool on = l.Selected(i) || i == l.ItemIndex();
            QListWidgetItem* it = list_->item(i);
            // An empty brush takes a row back to the default colours; without it a row would stay
            // highlighted after the choice moved on.
            it->setBackground(on ? pal.brush(QPalette::Highlight) : QBrush());
            it->setForeground(on ? pal.brush(QPalette::HighlightedText) : QBrush());
        }
        if (l.ItemIndex() >= 0 && l.ItemIndex() < list_->count()) list_->scrollToItem(list_->item(l.ItemIndex()));
    }
    bool MousePress(QMouseEvent& e, QWidget* receiver) override {
        // An item view gets its mouse events on its viewport, and indexAt expects viewport
        // coordinates. Presses elsewhere, such as on a scroll bar, are left to Qt.
        if (receiver != list_->viewport() || e.button() != Qt::LeftButton) return false;
        const int row = list_->indexAt(e.position().toPoint()).row();
        // Below the last row there is no index. The press is taken and the choice stays as it is.
        if (row < 0) return true;
        TControl* c = &control_;
        form_.Gesture([c, row] { GestureSelectItem(*c, row); });
        return true;
    }

private:
    QListWidget* list_;
    std::vector<std::string> items_;
};

class ListViewView : public ControlView {
public:
    ListViewView(FormView& f, TListView& l, QWidget* parent) : ControlView(f, l), tree_(new QTreeWidget(parent)) {
        widget_ = tree_;
        Tame(tree_);
        tree_->setRootIsDecorated(false);
        tree_->setSelectionMode(QAbstractItemView::NoSelection);
        tree_->setMinimumHeight(60);
    }
    Place Placement() const override { return Place::Stretch; }
    std::vector<std::string> ColumnTitles() const override {
        std::vector<std::string> out;
        for (const TListColumn& c : static_cast<TListView&>(control_).Columns) out.push_back(c.Caption);
        return out;
    }
    std::string Shown() const override {
        const TListItem* s = static_cast<TListView&>(control_).Selected();
        return s ? s->Caption : "";
    }
    void Sync() override {
        SyncCommon();
        auto& l = static_cast<TListView&>(control_);
        // The whole content is put into one text, to be compared with the last one drawn: titles
        // with widths first, then a line for each item with its cells, as in "Name:80|" followed
        // by "Red|10". The tree is built again only when this text differs.
        std::string print;
        for (const TListColumn& c : l.Columns) print += c.Caption + ":" + std::to_string(c.Width) + "|";
        for (int i = 0; i < l.ItemCount(); ++i) {
            print += "\n" + l.Items(i).Caption;
            for (const std::string& s : l.Items(i).SubItems) print += "|" + s;
        }
        if (print != print_) {
            print_ = print;
            tree_->clear();
            QStringList titles;
            for (const TListColumn& c : l.Columns) titles << Q(c.Caption);
            // The tree keeps at least one column, so that the items' captions have a place when
            // the list view defines none.
            tree_->setColumnCount(std::max(1, static_cast<int>(l.Columns.size())));
            tree_->setHeaderLabels(titles);
            for (size_t c = 0; c < l.Columns.size(); ++c) tree_->setColumnWidth(static_cast<int>(c), l.Columns[c].Width);
            for (int i = 0; i < l.ItemCount(); ++i) {
                QStringList cells{Q(l.Items(i).Caption)};
                for (const std::string& s : l.Items(i).SubItems) cells << Q(s);
                // The tree owns the items added to it and frees them in clear.
                tree_->addTopLevelItem(new QTreeWidgetItem(cells));
            }
        }
        const QPalette pal = tree_->palette();
        for (int i = 0; i < tree_->topLevelItemCount(); ++i)
            for (int c = 0; c < tree_->columnCount(); ++c) {
                QTreeWidgetItem* it = tree_->topLevelItem(i);
                // A tree item has its colours per column, so each cell of the chosen row is
                // painted, and the cells of the other rows are set back.
                it->setBackground(c, i == l.ItemIndex() ? pal.brush(QPalette::Highlight) : QBrush());
                it->setForeground(c, i == l.ItemIndex() ? pal.brush(QPalette::HighlightedText) : QBrush());
            }
    }
    bool MousePress(QMouseEvent& e, QWidget* receiver) override {
        if (receiver != tree_->viewport() || e.button() != Qt::LeftButton) return false;
        const QModelIndex at = tree_->indexAt(e.position().toPoint());
        if (!at.isValid()) return true;
        // The items are all at the top level, so the row within the parent is also the item's
        // index in the model.
        const int row = at.row();
        TControl* c = &control_;
        form_.Gesture([c, row] { GestureSelectItem(*c, row); });
        return true;
    }

private:
    QTreeWidget* tree_;
    std::string print_ = "\x01";
};

bool IsDateEdit(const TControl& c) {
    // The date edits come from two class families, so both are tested.
    return dynamic_cast<const TCustomDateEdit*>(&c) || dynamic_cast<const TcxCustomDateEdit*>(&c);
}

}  // namespace

// Shows a calendar below the anchor and returns at once. `chosen` runs later, when a day is
// clicked; a calendar dismissed without a click does not call it.
void PickDate(QWidget* anchor, double current, const std::function<void(double)>& chosen) {
    auto* popup = new QCalendarWidget;
    popup->setWindowFlags(Qt::Popup);
    // The popup has no parent to free it, so it frees itself when closed, whether by a choice or
    // by a click outside.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // Zero or less means no date, and the calendar then stays on today, its default.
    if (current > 0) {
        int y, m, d;
        DecodeDate(current, y, m, d);
        popup->setSelectedDate(QDate(y, m, d));
    }
    // The lambda holds its own copy of `chosen`, as the caller's function may be gone by the time
    // of the click. The popup closes first, so the calendar is off the screen before the choice
    // has its effects.
    QObject::connect(popup, &QCalendarWidget::clicked, popup, [popup, chosen](const QDate& d) {
        popup->close();
        chosen(EncodeDate(d.year(), d.month(), d.day()));
    });
    // A popup is a window of its own, so the anchor's lower left corner is converted to screen
    // coordinates.
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->show();
}

// The first class that fits decides the view, so the order of the tests is part of the result. The
// view gets the already cast control, which its own static casts rely on.
std::unique_ptr<ControlView> MakeInputView(FormView& form, TControl& c, QWidget* parent) {
    if (auto* l = dynamic_cast<TCustomLabel*>(&c)) return std::make_unique<LabelView>(form, *l, parent);
    if (auto* e = dynamic_cast<TEditControl*>(&c)) {
        // Memos are edit controls too, so they have to be picked out before the single-line view
        // is chosen.
        if (dynamic_cast<TCustomMemo*>(e) || dynamic_cast<TcxCustomMemo*>(e)) return std::make_unique<MemoView>(form, *e, parent);
        // A date edit gets its calendar before the test for combo edits is reached. A numeric edit
        // that is also a combo edit gets no button at all.
        EditView::Part part = EditView::None;
        if (IsDateEdit(c)) part = EditView::Calendar;
        else if (dynamic_cast<TSpinEdit*>(e) || dynamic_cast<TcxCustomSpinEdit*>(e)) part = EditView::Spin;
        else if (dynamic_cast<TCustomComboEdit*>(e) && !dynamic_cast<TCustomNumEdit*>(e)) part = EditView::Ellipsis;
        return std::make_unique<EditView>(form, *e, parent, part);
    }
    if (auto* b = dynamic_cast<TButton*>(&c)) return std::make_unique<ButtonView>(form, *b, parent);
    if (dynamic_cast<TSpeedButton*>(&c)) return std::make_unique<SpeedButtonView>(form, c, parent);
    // Separators and dividers are tool buttons with nothing to press, so they get no button view
    // here.
    if (auto* t = dynamic_cast<TToolButton*>(&c); t && t->Style != TToolButtonStyle::tbsSeparator &&
                                                  t->Style != TToolButtonStyle::tbsDivider)
        return std::make_unique<SpeedButtonView>(form, c, parent);
    if (dynamic_cast<TCustomCheckBox*>(&c) || dynamic_cast<TRadioButton*>(&c) || dynamic_cast<TdxToggleSwitch*>(&c))
        return std::make_unique<CheckView>(form, c, parent);
    if (auto* g = dynamic_cast<TCustomRadioGroup*>(&c)) return std::make_unique<RadioGroupView>(form, *g, parent);
    if (auto* cb = dynamic_cast<TCustomComboBox*>(&c)) return std::make_unique<ComboView>(form, *cb, parent);
    if (auto* lk = dynamic_cast<TDBLookupControl*>(&c)) return std::make_unique<LookupView>(form, *lk, parent);
    if (auto* lb = dynamic_cast<TCustomListBox*>(&c)) return std::make_unique<ListBoxView>(form, *lb, parent);
    if (auto* lv = dynamic_cast<TListView*>(&c)) return std::make_unique<ListViewView>(form, *lv, parent);
    // Null tells the caller that this is not one of the input controls, so it must test the result
    // before using it.
    return nullptr;
}

}  // namespace vorna::qtview
