// The families of control views, each made by its own source; MakeControlView asks them in turn.
#pragma once
#include <memory>

#include "platform/ui/qt/ControlView.h"

namespace vorna::qtview {

// Labels, edits, memos, buttons, check marks, lists and combos; nullptr for another control.
std::unique_ptr<ControlView> MakeInputView(FormView& form, TControl& control, QWidget* parent);
// Panels, boxes, pages, bars and the passive controls.
std::unique_ptr<ControlView> MakeContainerView(FormView& form, TControl& control, QWidget* parent);
// The grids.
std::unique_ptr<ControlView> MakeGridView(FormView& form, TControl& control, QWidget* parent);

// A small calendar below `anchor`; the date chosen (0 for none) goes to `chosen`.
void PickDate(QWidget* anchor, double current, const std::function<void(double)>& chosen);

}  // namespace vorna::qtview
