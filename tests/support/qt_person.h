// The view's tests: a person at the screen under Qt's offscreen platform, and the person's hand:
// steps that run once the loop of what is shown next has started (a modal form's, a message
// box's), and typing of any Latin-1 text.
#pragma once
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/ui/Forms.h"
#include "platform/ui/qt/QtView.h"
#include "platform/ui/qt/ViewAccess.h"
#include "tests/support/paths.h"

namespace vorna::test {

// The tests draw nowhere: Qt's offscreen platform, whatever display the machine has.
inline void UseOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

// Runs the steps once the next loop runs; an error in them fails the test instead of escaping
// through Qt.
inline void Later(std::function<void()> steps, int delayMs = 0) {
    QTimer::singleShot(delayMs, [steps] {
        try {
            steps();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "steps raised: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "steps raised";
        }
    });
}

// Once a message box is up (looked for every 20 ms, for 5 s at most), clicks its button captioned
// `button` ("&" aside); what the box said goes to `shown` as "caption: text".
inline void AnswerMessageBox(const QString& button, std::string* shown = nullptr, int triesLeft = 250) {
    QTimer::singleShot(20, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0) AnswerMessageBox(button, shown, triesLeft - 1);
            else ADD_FAILURE() << "no message box came up to answer " << button.toStdString();
            return;
        }
        if (shown) *shown = box->windowTitle().toStdString() + ": " + box->text().toStdString();
        for (QAbstractButton* b : box->buttons())
            if (QString(b->text()).remove('&') == button) return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << "the message box has no button " << button.toStdString();
    });
}

// Types the text key by key into the widget. QTest's own keyClicks takes ASCII only; a letter
// such as "ã" goes as the key Qt names after its upper case, with the letter as the event's text.
inline void TypeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

// Shows the form modally under the person, running the steps once it is on screen; a form the
// steps leave open is closed with mrAbort, and the test fails.
inline TModalResult ShowModalWith(TCustomForm& form, std::function<void()> steps) {
    Later(std::move(steps));
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&form] {
        ADD_FAILURE() << "the form " << form.Name() << " was left open";
        form.ModalResult = mrAbort;
    });
    watchdog.start(20000);
    return form.ShowModal();
}

// Where the tests' pictures go: build/.../telas-qt/.
inline std::filesystem::path PictureFolder() {
    const std::filesystem::path dir = std::filesystem::path(kBinDir).parent_path() / "telas-qt";
    std::filesystem::create_directories(dir);
    return dir;
}

// The colours a picture holds, counted up to `enough`.
inline int DistinctColours(const QImage& image, int enough = 64) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            seen.insert(image.pixel(x, y));
            if (static_cast<int>(seen.size()) >= enough) return enough;
        }
    return static_cast<int>(seen.size());
}

}  // namespace vorna::test
