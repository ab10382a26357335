// The layout rules. The model gives no pixel positions (a form may give a few); a container's
// children are placed from the tree: Align top, bottom, left, right and client as docks, in
// creation order from the outside in; the other children in creation order, each label beside
// the control it labels (its FocusControl, else the next input), an input's look-up buttons and
// the description of what they find (a name, a CNPJ) kept on its line, runs of buttons and of
// check boxes kept together, all flowing left to right and wrapping at the container's width
// before such a group, never inside it, with the labelled inputs of one container in cells of one
// width so that they line up in columns; boxes, bars and grids each on a line of their own,
// grids, memos, lists and pages taking the height left. Children with an explicit Left or Top
// stand where the form puts them, except on a tool bar, which lines its buttons up in the order
// of their Left as a tool bar does. Hidden controls take no space.
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/qt/FlowLayout.h"
#include "platform/ui/qt/FormView.h"

namespace vorna::qtview {

namespace {

constexpr int kSpacing = 4;
constexpr int kMaxLabelWidth = 220;
constexpr int kMaxInputWidth = 320;

struct Unit {
    enum Kind { Pair, Run, Single, Line, Stretching } kind;
    std::vector<ControlView*> views;   // Pair: label, input
};

bool Flows(const Unit& u) { return u.kind == Unit::Pair || u.kind == Unit::Run || u.kind == Unit::Single; }

int InputWidth(ControlView& v) {
    const TControl& c = v.Control();
    if (c.Width > 0) return c.Width;
    if (int w = v.PreferredWidth(); w > 0) return w;
    return v.Widget()->sizeHint().width();
}

// The explicit size a form gave a control that the layout places: inputs keep their width,
// buttons and boxes grow to what they show.
void ApplyExplicitSize(ControlView& v) {
    const TControl& c = v.Control();
    QWidget* w = v.Widget();
    if (c.Width > 0) {
        if (v.Placement() == Place::Input) w->setFixedWidth(c.Width);
        else w->setMinimumWidth(c.Width);
    }
    if (c.Height > 0 && v.Placement() != Place::Input && v.Placement() != Place::Label) w->setMinimumHeight(c.Height);
}

bool PlainLabel(const ControlView& v) {
    auto* l = dynamic_cast<const TCustomLabel*>(&v.Control());
    return v.Placement() == Place::Label && !(l && l->FocusControl);
}

bool LookUpButton(const ControlView& v) { return dynamic_cast<const TSpeedButton*>(&v.Control()) != nullptr; }

// What may read beside a code as the description of what its look-up found: a data label, a
// read-only edit, or a label that names no input after it (the next pair's label does).
bool Describes(const std::vector<ControlView*>& flow, size_t i) {
    const ControlView& v = *flow[i];
    if (v.Placement() == Place::Label) {
        const Place next = i + 1 < flow.size() ? flow[i + 1]->Placement() : Place::Row;
        return PlainLabel(v) && next != Place::Input && next != Place::Choice;
    }
    if (v.Placement() != Place::Input) return false;
    auto* e = dynamic_cast<const TEditControl*>(&v.Control());
    return !v.TakesInput() || (e && e->ReadOnly());
}

// The controls that describe the code of the input before them: those that may (Describes) right
// after an input's look-up buttons (a client's code, its button, its name and its CNPJ). They
// stay on the input's line, as one group with it.
std::vector<bool> Descriptions(const std::vector<ControlView*>& flow) {
    std::vector<bool> out(flow.size(), false);
    for (size_t i = 0; i < flow.size(); ++i) {
        if (flow[i]->Placement() != Place::Input || !flow[i]->TakesInput()) continue;
        size_t j = i + 1;
        while (j < flow.size() && LookUpButton(*flow[j])) ++j;
        if (j == i + 1) continue;
        for (; j < flow.size() && Describes(flow, j); ++j) out[j] = true;
        i = j - 1;
    }
    return out;
}

// Labels that a form makes after the inputs they name: a run of two or more labels right after
// as many inputs (their look-up buttons and descriptions aside) names those inputs in order.
// Input index to label index.
std::map<size_t, size_t> TrailingLabels(const std::vector<ControlView*>& flow, const std::vector<bool>& described) {
    std::map<size_t, size_t> out;
    for (size_t i = 0; i < flow.size();) {
        if (!PlainLabel(*flow[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < flow.size() && PlainLabel(*flow[end])) ++end;
        const size_t run = end - i;
        std::vector<size_t> inputs;   // the inputs before the run, nearest first
        for (size_t j = i; j-- > 0 && inputs.size() < run;) {
            if (LookUpButton(*flow[j]) || (described[j] && flow[j]->Placement() == Place::Input)) continue;
            if (flow[j]->Placement() != Place::Input || out.count(j)) break;
            inputs.push_back(j);
        }
        if (run >= 2 && inputs.size() == run)
            for (size_t k = 0; k < run; ++k) out[inputs[run - 1 - k]] = i + k;
        i = end;
    }
    return out;
}

// The labelled inputs of a container in order, with the rest between them.
std::vector<Unit> Units(FormView& form, const std::vector<ControlView*>& flow) {
    std::vector<Unit> units;
    std::vector<bool> used(flow.size(), false);
    auto indexOf = [&](const TControl* c) {
        for (size_t i = 0; i < flow.size(); ++i)
            if (&flow[i]->Control() == c) return static_cast<int>(i);
        return -1;
    };
    const std::vector<bool> described = Descriptions(flow);
    const std::map<size_t, size_t> trailing = TrailingLabels(flow, described);
    // An input's look-up buttons and description join its pair.
    auto companions = [&](size_t input, Unit& pair) {
        size_t b = input + 1;
        for (; b < flow.size() && !used[b] && LookUpButton(*flow[b]); ++b) {
            used[b] = true;
            pair.views.push_back(flow[b]);
        }
        for (; b < flow.size() && !used[b] && described[b]; ++b) {
            used[b] = true;
            pair.views.push_back(flow[b]);
        }
    };
    for (size_t i = 0; i < flow.size(); ++i) {
        if (used[i]) continue;
        ControlView* v = flow[i];
        used[i] = true;
        const Place p = v->Placement();
        if (auto t = trailing.find(i); t != trailing.end()) {
            // An input named by a label that comes after it: the pair stands where the input is.
            used[t->second] = true;
            Unit pair{Unit::Pair, {flow[t->second], v}};
            companions(i, pair);
            units.push_back(std::move(pair));
            form.SetLabel(&v->Control(), &flow[t->second]->Control());
            continue;
        }
        if (p == Place::Label) {
            int target = -1;
            if (auto* l = dynamic_cast<const TCustomLabel*>(&v->Control()); l && l->FocusControl)
                target = indexOf(l->FocusControl);
            if (target < 0 && i + 1 < flow.size() && flow[i + 1]->Placement() == Place::Input) target = static_cast<int>(i + 1);
            if (target >= 0 && !used[static_cast<size_t>(target)] && flow[static_cast<size_t>(target)]->Placement() == Place::Input) {
                const auto t = static_cast<size_t>(target);
                used[t] = true;
                Unit pair{Unit::Pair, {v, flow[t]}};
                companions(t, pair);
                units.push_back(std::move(pair));
                form.SetLabel(&flow[t]->Control(), &v->Control());
                continue;
            }
            // A label over a grid or a box names it from the line above.
            if (i + 1 < flow.size() && (flow[i + 1]->Placement() == Place::Stretch || flow[i + 1]->Placement() == Place::Row)) {
                form.SetLabel(&flow[i + 1]->Control(), &v->Control());
                units.push_back({Unit::Line, {v}});
                continue;
            }
            units.push_back({Unit::Single, {v}});
            continue;
        }
        if (p == Place::Button || p == Place::Choice) {
            Unit run{Unit::Run, {v}};
            while (i + 1 < flow.size() && !used[i + 1] && flow[i + 1]->Placement() == p) {
                run.views.push_back(flow[++i]);
                used[i] = true;
            }
            units.push_back(std::move(run));
            continue;
        }
        if (p == Place::Row) units.push_back({Unit::Line, {v}});
        else if (p == Place::Stretch) units.push_back({Unit::Stretching, {v}});
        else units.push_back({Unit::Single, {v}});
    }
    return units;
}

QWidget* PairWidget(QWidget* host, const Unit& u, int labelWidth, int inputWidth, std::vector<PairBox>& pairs) {
    ControlView& label = *u.views[0];
    ControlView& input = *u.views[1];
    auto* box = new QWidget(host);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    // The labels of a container as wide as the widest (up to a limit), so that the inputs line up;
    // a caption a handler lengthens later widens its own.
    label.Widget()->setMinimumWidth(labelWidth);
    int width = labelWidth + kSpacing + inputWidth;
    for (ControlView* v : u.views) {
        v->Widget()->setParent(box);
        row->addWidget(v->Widget(), v == &input ? 1 : 0, Qt::AlignVCenter);
        if (v != &label && v != &input) width += kSpacing + v->Widget()->sizeHint().width();
    }
    // An input the form gave a width narrower than the cell stays right after its label: the
    // rest of the cell goes after it (and after what describes it), not into the label.
    if (input.Control().Width > 0) row->addStretch(1);
    box->setMinimumWidth(width);
    pairs.push_back({box, &label, &input});
    return box;
}

QWidget* RunWidget(QWidget* host, const Unit& u) {
    if (u.views.size() == 1) return u.views.front()->Widget();
    auto* box = new QWidget(host);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    for (ControlView* v : u.views) {
        v->Widget()->setParent(box);
        row->addWidget(v->Widget());
    }
    return box;
}

// The flowing units of one stretch of the container, in one wrapping flow.
QWidget* FlowWidget(QWidget* host, const std::vector<const Unit*>& units, int labelWidth, int inputWidth,
                    std::vector<PairBox>& pairs) {
    auto* box = new QWidget(host);
    auto* flow = new FlowLayout(3 * kSpacing, kSpacing);
    box->setLayout(flow);
    for (const Unit* u : units) {
        QWidget* w = u->kind == Unit::Pair ? PairWidget(box, *u, labelWidth, inputWidth, pairs)
                                           : RunWidget(box, *u);
        w->setParent(box);
        flow->addWidget(w);
    }
    return box;
}

QWidget* Canvas(QWidget* host, const std::vector<ControlView*>& placed) {
    auto* canvas = new QWidget(host);
    int right = 0, bottom = 0;
    for (ControlView* v : placed) {
        const TControl& c = v->Control();
        QWidget* w = v->Widget();
        w->setParent(canvas);
        const QSize hint = w->sizeHint();
        const QRect r(c.Left, c.Top, c.Width > 0 ? c.Width : hint.width(), c.Height > 0 ? c.Height : hint.height());
        w->setGeometry(r);
        right = std::max(right, r.right() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    canvas->setMinimumSize(right + kSpacing, bottom + kSpacing);
    return canvas;
}

}  // namespace

void LayOutChildren(FormView& form, TWinControl& container, QWidget* host, int margin) {
    std::vector<ControlView*> tops, bottoms, lefts, rights, clients, flow, placed;
    const bool barra = dynamic_cast<const TToolBar*>(&container) != nullptr;
    for (int i = 0; i < container.ControlCount(); ++i) {
        ControlView* v = form.ViewOf(container.Controls(i));
        if (!v) continue;
        const TControl& c = v->Control();
        switch (c.Align) {
            case TAlign::alTop: tops.push_back(v); break;
            case TAlign::alBottom: bottoms.push_back(v); break;
            case TAlign::alLeft: lefts.push_back(v); break;
            case TAlign::alRight: rights.push_back(v); break;
            case TAlign::alClient: clients.push_back(v); break;
            case TAlign::alNone: (!barra && (c.Left != 0 || c.Top != 0) ? placed : flow).push_back(v); break;
        }
    }
    // A form moves a tool bar's button by giving it a Left: the bar keeps them on one line, in
    // that order, never one over another. Buttons that still share Left 0 were never placed by
    // the form: they follow the placed ones in creation order.
    if (barra) {
        const auto naOrigem = std::count_if(flow.begin(), flow.end(), [](const ControlView* v) { return v->Control().Left == 0; });
        const auto posicao = [naOrigem](const ControlView* v) {
            const int left = v->Control().Left;
            return left == 0 && naOrigem > 1 ? std::numeric_limits<int>::max() : left;
        };
        std::stable_sort(flow.begin(), flow.end(),
                         [&](const ControlView* a, const ControlView* b) { return posicao(a) < posicao(b); });
    }
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setSpacing(margin > 0 ? kSpacing : 0);
    for (ControlView* v : tops) {
        if (v->Control().Height > 0) v->Widget()->setMinimumHeight(v->Control().Height);
        outer->addWidget(v->Widget());
    }
    auto* middle = new QHBoxLayout;
    middle->setSpacing(kSpacing);
    for (ControlView* v : lefts) {
        if (v->Control().Width > 0) v->Widget()->setMinimumWidth(v->Control().Width);
        middle->addWidget(v->Widget());
    }
    auto* center = new QVBoxLayout;
    center->setSpacing(kSpacing);
    bool stretched = !clients.empty();
    if (!placed.empty()) center->addWidget(Canvas(host, placed));

    std::vector<Unit> units = Units(form, flow);
    int labelWidth = 0, inputWidth = 0;
    for (const Unit& u : units)
        if (u.kind == Unit::Pair) {
            labelWidth = std::max(labelWidth, u.views[0]->Widget()->sizeHint().width());
            inputWidth = std::max(inputWidth, InputWidth(*u.views[1]));
        }
    labelWidth = std::min(labelWidth, kMaxLabelWidth);
    inputWidth = std::min(inputWidth, kMaxInputWidth);
    for (ControlView* v : flow) ApplyExplicitSize(*v);
    std::vector<const Unit*> pending;
    auto flush = [&] {
        if (pending.empty()) return;
        center->addWidget(FlowWidget(host, pending, labelWidth, inputWidth, form.Pairs()));
        pending.clear();
    };
    for (const Unit& u : units) {
        if (Flows(u)) {
            pending.push_back(&u);
            continue;
        }
        flush();
        const bool stretch = u.kind == Unit::Stretching;
        center->addWidget(u.views.front()->Widget(), stretch ? 1 : 0);
        stretched = stretched || stretch;
    }
    flush();
    for (ControlView* v : clients) center->addWidget(v->Widget(), 1);
    if (!stretched) center->addStretch(1);
    middle->addLayout(center, 1);
    for (auto it = rights.rbegin(); it != rights.rend(); ++it) {
        if ((*it)->Control().Width > 0) (*it)->Widget()->setMinimumWidth((*it)->Control().Width);
        middle->addWidget((*it)->Widget());
    }
    outer->addLayout(middle, 1);
    for (auto it = bottoms.rbegin(); it != bottoms.rend(); ++it) {
        if ((*it)->Control().Height > 0) (*it)->Widget()->setMinimumHeight((*it)->Control().Height);
        outer->addWidget((*it)->Widget());
    }
}

}  // namespace vorna::qtview
