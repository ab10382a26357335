// The view's test hook for a whole program under a real X server (the host's screens run by
// xvfb-run in the end-to-end test): with VORNA_QTVIEW_SONDA naming a folder, once the first modal
// window is on screen the hook clicks, with Qt mouse events, the controls named (by their
// component names) in VORNA_QTVIEW_SONDA_CLIQUES, separated by commas; then writes a grab of the
// whole screen (sonda.png) and what the windows show (sonda.txt: each window's title, each grid's
// column titles and row count) into the folder, and presses Esc on the window. A window still open
// 20 s later is closed with mrAbort, so that a test never hangs. Nothing of it runs without the
// variable.
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>

#include "platform/ui/Forms.h"
#include "platform/ui/qt/Probe.h"
#include "platform/ui/qt/QtBase.h"
#include "platform/ui/qt/ViewAccess.h"

namespace vorna::qtview {

namespace {

std::string Variavel(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

void Clica(QWidget* w) {
    const QPointF meio(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(meio);
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

void Tecla(QWidget* w, int tecla) {
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

// What the window shows, for the test to read: its title, then each grid's columns and rows.
std::string Descreve(QWidget* janela) {
    std::string texto = "janela: " + janela->windowTitle().toStdString() + "\n";
    for (QAbstractItemView* grade : janela->findChildren<QAbstractItemView*>()) {
        if (!grade->isVisible() || !grade->model()) continue;
        auto* tabela = grade->model();
        texto += "grade: " + std::to_string(tabela->rowCount()) + " linhas;";
        for (int c = 0; c < tabela->columnCount(); ++c)
            texto += " " + tabela->headerData(c, Qt::Horizontal).toString().toStdString() + " |";
        texto += "\n";
    }
    return texto;
}

void Conclui(QtPerson& person, TCustomForm& form, const std::string& pasta) {
    QWidget* janela = WindowOf(person, form);
    if (!janela) return;
    SyncWindows(person);
    std::string cliques = Variavel("VORNA_QTVIEW_SONDA_CLIQUES");
    std::string registro;
    for (size_t at = 0; !cliques.empty() && at <= cliques.size();) {
        const size_t fim = std::min(cliques.find(',', at), cliques.size());
        const std::string nome = cliques.substr(at, fim - at);
        at = fim + 1;
        auto* c = dynamic_cast<TControl*>(form.FindComponent(nome));
        QWidget* w = c ? FocusWidgetOf(person, *c) : nullptr;
        if (!w) w = c ? WidgetOf(person, *c) : nullptr;
        if (!w) {
            registro += "sem controle: " + nome + "\n";
            continue;
        }
        Clica(w);
        SyncWindows(person);
        registro += "clique: " + nome + "\n";
    }
    QCoreApplication::processEvents();
    SyncWindows(person);
    QScreen* tela = QGuiApplication::primaryScreen();
    if (tela) tela->grabWindow(0).save(QString::fromStdString(pasta + "/sonda.png"), "PNG");
    std::ofstream(pasta + "/sonda.txt") << registro << Descreve(janela);
    QWidget* foco = QApplication::focusWidget();
    Tecla(foco && foco->window() == janela ? foco : janela, Qt::Key_Escape);
}

}  // namespace

void ArmProbe(QtPerson& person, QObject* context, std::function<TCustomForm*()> innermostModal) {
    const std::string pasta = Variavel("VORNA_QTVIEW_SONDA");
    if (pasta.empty()) return;
    // Polls for the first modal form whose window is on screen. The timers go with the context
    // (the person's), and a form is looked for among the person's windows before it is touched.
    auto* espera = new QTimer(context);
    espera->setInterval(100);
    QObject::connect(espera, &QTimer::timeout, context, [&person, context, espera, pasta, innermostModal] {
        TCustomForm* alvo = innermostModal();
        QWidget* janela = alvo ? WindowOf(person, *alvo) : nullptr;
        if (!janela || !janela->isVisible()) return;
        espera->stop();
        // Time for the server, which has no window manager, to map and draw the window.
        QTimer::singleShot(700, context, [&person, alvo, pasta, innermostModal] {
            if (innermostModal() == alvo) Conclui(person, *alvo, pasta);
        });
        QTimer::singleShot(20000, context, [alvo, innermostModal] {
            if (innermostModal() == alvo && alvo->ModalResult == mrNone) alvo->ModalResult = mrAbort;
        });
    });
    espera->start();
}

}  // namespace vorna::qtview
