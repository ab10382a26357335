// Pictures of forms and message boxes, drawn by a window that is never shown: the same build,
// layout and Sync a person's window has, at the size the form would be shown with.
#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMessageBox>

#include <functional>

#include "platform/base/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/qt/Dialogs.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtBase.h"
#include "platform/ui/qt/QtView.h"

namespace vorna {

namespace {

// Lays the widget out at its size without mapping it anywhere.
void LayOut(QWidget& w, const QSize& size) {
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(size);
    w.show();
    w.ensurePolished();
    if (w.layout()) w.layout()->activate();
    w.resize(size);
    if (w.layout()) w.layout()->activate();
    // What the widgets asked of their layouts while being filled (a text that widens one) is
    // done now, and only that: no other event of the loop runs under a picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (w.layout()) w.layout()->activate();
}

// The window's drawing under a title bar with its caption, as a window manager would frame it
// (the offscreen platform draws no frame).
QPixmap Titled(const QPixmap& body, const QString& caption) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = QFontMetrics(bold).height() + 10;
    QPixmap out(body.width(), body.height() + bar);
    out.fill(QApplication::palette().color(QPalette::Window));
    QPainter p(&out);
    p.fillRect(QRect(0, 0, out.width(), bar), QApplication::palette().color(QPalette::Dark));
    p.setPen(QApplication::palette().color(QPalette::BrightText));
    p.setFont(bold);
    p.drawText(QRect(8, 0, out.width() - 16, bar), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.drawPixmap(0, bar, body);
    return out;
}

void Save(const QPixmap& pm, const std::string& pngFile) {
    if (pm.isNull() || !pm.save(qtview::Q(pngFile), "PNG"))
        throw Exception("Não foi possível gravar a imagem \"" + pngFile + "\"");
}

template <class F> auto WithPicture(TCustomForm& form, F&& draw) {
    qtview::EnsureApplication();
    qtview::FormView view(form, nullptr);
    view.Sync();
    LayOut(*view.Window(), view.WantedSize());
    view.Sync();
    return draw(view);
}

void Collect(const qtview::FormView& view, const TWinControl& parent, DrawnForm& out) {
    QWidget* window = view.Window();
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        qtview::ControlView* v = view.ViewOf(c);
        if (!v) continue;
        DrawnControl d;
        d.control = c;
        d.parent = &parent;
        d.name = c->Name();
        d.className = c->ClassName();
        QWidget* w = v->Widget();
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        d.left = at.x();
        d.top = at.y();
        d.width = w->width();
        d.height = w->height();
        d.visible = w->isVisibleTo(window);
        d.input = v->TakesInput();
        d.caption = v->Shown();
        if (const TControl* l = view.LabelOf(c)) d.label = qtview::StripAccelerators(l->Caption());
        d.columnTitles = v->ColumnTitles();
        out.controls.push_back(std::move(d));
        if (auto* w2 = dynamic_cast<const TWinControl*>(c)) Collect(view, *w2, out);
    }
}

}  // namespace

DrawnForm DrawForm(TCustomForm& form) {
    return WithPicture(form, [&](qtview::FormView& view) {
        DrawnForm out;
        out.width = view.Window()->width();
        out.height = view.Window()->height();
        out.caption = form.Caption();
        Collect(view, form, out);
        return out;
    });
}

void SaveFormPicture(TCustomForm& form, const std::string& pngFile) {
    WithPicture(form, [&](qtview::FormView& view) {
        Save(Titled(view.Window()->grab(), view.Window()->windowTitle()), pngFile);
        return 0;
    });
}

void SaveMessagePicture(const MessageRecord& message, const std::string& pngFile) {
    std::unique_ptr<QMessageBox> box = qtview::MakeMessageBox(message);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    box->adjustSize();
    Save(Titled(box->grab(), box->windowTitle()), pngFile);
    box->hide();
}

}  // namespace vorna
