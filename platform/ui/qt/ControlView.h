// The view of one control: the widget that draws it, kept up to date with the control by Sync
// (the view never keeps a model value it did not read in the last Sync), and the way the layout
// places it. A person's input on the widget goes to the control as a gesture, through the form's
// view, which brings every window up to date afterwards.
#pragma once
#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

class QMouseEvent;

namespace vorna::qtview {

class FormView;

// How the container's layout places a control that has no Align of its own.
enum class Place {
    Label,    // a caption beside the control it labels
    Input,    // a single-line input: in the flow, beside its label
    Button,   // in a run of buttons on one line
    Choice,   // a check box or radio button: in the flow, in runs
    Row,      // a line of its own across the container (panels, group boxes, bars)
    Stretch,  // a line of its own that takes the height left (grids, memos, lists, pages)
};

class ControlView {
public:
    ControlView(FormView& form, TControl& control) : form_(form), control_(control) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    TControl& Control() const { return control_; }
    // The widget placed in the parent's layout.
    QWidget* Widget() const { return widget_; }
    // Where the control's children go (containers); nullptr for a control without children.
    virtual QWidget* ChildHost() const { return nullptr; }
    // For a container that places its children itself (pages, notebooks, the control grid):
    // nothing for the generic layout to do.
    virtual bool PlacesChildren() const { return false; }
    virtual Place Placement() const { return Place::Input; }
    // What is drawn (for checks): the text shown, whether it takes input, grid column titles.
    virtual std::string Shown() const;
    virtual bool TakesInput() const { return true; }
    virtual std::vector<std::string> ColumnTitles() const { return {}; }
    // The layout's own hint of the width an input wants (0: the widget's size hint).
    virtual int PreferredWidth() const { return 0; }
    // True for an input whose face is drawn in the window colour unless the control says
    // otherwise (edits, memos, combos); other controls draw only a colour a form chose.
    virtual bool InputFace() const { return false; }
    // Visibility, enabled state, hint, font and colours, then the control's own state.
    virtual void Sync();
    // A fingerprint of what the layout depends on beyond the tree (item counts, pages...).
    virtual std::string Shape() const { return {}; }
    // The widget that shows the keyboard focus when the control has it.
    virtual QWidget* FocusWidget() const { return widget_; }
    // A container that places its children itself: where a child's widget goes, and the child's
    // view once built.
    virtual QWidget* HostFor(TControl& child) const { return ChildHost(); }
    virtual void Adopt(ControlView& child) {}
    // The margin of the container's own layout.
    virtual int Margin() const { return 2; }
    // A person's mouse on the widget (receiver: the part hit), before Qt handles it; true when the
    // view took it (the press of a grid's cell, say).
    virtual bool MousePress(QMouseEvent& e, QWidget* receiver) { return false; }
    virtual bool DoubleClick(QMouseEvent& e, QWidget* receiver);

protected:
    // Applies the common properties; a view whose widget has parts calls it for the outer one.
    void SyncCommon();
    // The colour the control's face is drawn in; false for the widget's own.
    bool FaceColor(QColor& out) const;
    FormView& form_;
    TControl& control_;
    QWidget* widget_ = nullptr;
    // The context of the widget's signal connections: they end with the view.
    std::unique_ptr<QObject> guard_ = std::make_unique<QObject>();
    // What Sync last applied, so that an unchanged property touches nothing.
    int lastFlags_ = -1;
    std::string lastHint_;
    TFont lastFont_{"", -1, 0, 0};
    TColor lastColor_ = clNone;
    bool filled_ = false;   // the background was filled with the control's colour
};

// The view of any control the platform defines; a container's children get theirs from the form
// view as the tree is built.
std::unique_ptr<ControlView> MakeControlView(FormView& form, TControl& control, QWidget* parent);

}  // namespace vorna::qtview
