// The person's dialogs, answered with Qt's input events: an input box, the print dialog's
// copies, a save dialog's file, a report preview's pages; and the picture of a message box.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <QtCore/QBuffer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtView.h"
#include "tests/support/processo.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

class ViewDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseOffscreen(); }
    QtPerson person;
};

// Once a dialog is up (looked for every 20 ms, for 5 s at most), runs the steps on it.
void OnDialog(std::function<void(QWidget&)> steps, int triesLeft = 250) {
    QTimer::singleShot(20, [=] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) {
            if (triesLeft > 0) OnDialog(steps, triesLeft - 1);
            else ADD_FAILURE() << "no dialog came up";
            return;
        }
        steps(*d);
    });
}

QAbstractButton* ButtonCaptioned(QWidget& d, const QString& text) {
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (QString(b->text()).remove('&') == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

void Press(QWidget& d, const QString& text) {
    if (QAbstractButton* b = ButtonCaptioned(d, text)) QTest::mouseClick(b, Qt::LeftButton);
}

TEST_F(ViewDialogs, AnInputBoxTakesWhatIsTypedOrKeepsTheValueWhenCancelled) {
    OnDialog([](QWidget& d) {
        auto* line = d.findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), "10");
        line->clear();
        TypeInto(line, QString::fromUtf8("Conciliação 25"));
        Press(d, "OK");
    });
    EXPECT_EQ(InputBox("Lote", "Número do lote:", "10"), "Conciliação 25");

    std::string value = "7";
    OnDialog([](QWidget& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(), "99");
        Press(d, "Cancelar");
    });
    EXPECT_FALSE(InputQuery("Lote", "Número do lote:", value));
    EXPECT_EQ(value, "7");
}

TEST_F(ViewDialogs, ThePrintDialogGivesTheCopiesChosenBack) {
    TPrintDialog print;
    print.Copies = 2;
    OnDialog([](QWidget& d) {
        auto* copies = d.findChild<QSpinBox*>();
        ASSERT_NE(copies, nullptr);
        EXPECT_EQ(copies->value(), 2);
        copies->selectAll();
        QTest::keyClicks(copies, "3");
        Press(d, "Imprimir");
    });
    EXPECT_TRUE(print.Execute());
    EXPECT_EQ(print.Copies, 3);
}

TEST_F(ViewDialogs, ASaveDialogReturnsTheFileNameGiven) {
    const std::filesystem::path folder = PictureFolder();
    TSaveDialog save;
    save.Filter = "Planilhas (*.csv)|*.csv";
    save.FileName = (folder / "titulos.csv").string();
    OnDialog([&](QWidget& d) {
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Pasted rather than typed: typing opens the name's completion list, which takes the click.
        name->setText("lista.csv");
        auto* buttons = d.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* accept = buttons->button(QDialogButtonBox::Save);
        ASSERT_NE(accept, nullptr);
        QTest::mouseClick(accept, Qt::LeftButton);
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(std::filesystem::path(save.FileName), folder / "lista.csv");
}

// A page of the given colour as the report layer hands it over.
PreviewPage Page(Qt::GlobalColor colour) {
    QImage image(200, 280, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PreviewPage p;
    p.width = image.width();
    p.height = image.height();
    p.png.assign(bytes.begin(), bytes.end());
    return p;
}

TEST_F(ViewDialogs, ThePreviewTurnsItsPagesAndClosesWithoutSaving) {
    PreviewRecord rec;
    rec.caption = "Listagem";
    rec.pages = {Page(Qt::white), Page(Qt::yellow)};
    std::string saved, pageShown;
    OnDialog([&](QWidget& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Listagem");
        Press(d, QString::fromUtf8("\u25B6"));
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text().startsWith(QString::fromUtf8("Página"))) pageShown = l->text().toStdString();
        Press(d, "Fechar");
    });
    UiPreview(rec, [&](const std::string& pdf) { saved = pdf; });
    EXPECT_EQ(pageShown, "Página 2 de 2");
    EXPECT_TRUE(saved.empty());   // closed without saving
}

// The preview's print: the copies chosen in the print dialog, each a job of the PDF the saver
// wrote, on a spooling printer; the PDF written to a file of the user's private temporary folder
// made for this print alone (a regular file of mode 0600 before the saver writes it), removed after.
class PreviewPrint : public ViewDialogs {
protected:
    PreviewPrint() {
        Printer().Reset();
        Printer().SetSpoolFolder(spool.Path("spool"));
        rec.caption = "Listagem";
        rec.pages = {Page(Qt::white)};
    }
    ~PreviewPrint() override { Printer().Reset(); }

    // Prints from the preview with `copies` typed in the print dialog; gives the files the saver
    // was handed.
    std::vector<std::string> PrintCopies(const std::string& copies) {
        std::vector<std::string> handed;
        OnDialog([=](QWidget& preview) {
            OnDialog([=](QWidget& print) {
                auto* count = print.findChild<QSpinBox*>();
                ASSERT_NE(count, nullptr);
                count->selectAll();
                QTest::keyClicks(count, QString::fromStdString(copies));
                Press(print, "Imprimir");
            });
            Press(preview, "Imprimir...");
            Press(preview, "Fechar");
        });
        UiPreview(rec, [&](const std::string& pdf) {
            struct stat st {};
            EXPECT_EQ(lstat(pdf.c_str(), &st), 0) << pdf << " was not made before the saver wrote it";
            EXPECT_TRUE(S_ISREG(st.st_mode)) << pdf;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << pdf;
            EXPECT_EQ(st.st_uid, getuid()) << pdf;
            WriteFileAtomically(pdf, "%PDF-1.4 listagem " + std::to_string(handed.size()));
            handed.push_back(pdf);
        });
        return handed;
    }
    std::vector<std::string> Spooled() const {
        std::vector<std::string> out;
        if (std::filesystem::exists(spool.Path("spool")))
            for (const auto& e : std::filesystem::directory_iterator(spool.Path("spool"))) out.push_back(ReadWholeFile(e.path().string()));
        std::sort(out.begin(), out.end());
        return out;
    }

    PastaTemporaria tmp;   // TempFolder() inside a folder of this test
    TempDir spool{"vorna-spool"};
    PreviewRecord rec;
};

TEST_F(PreviewPrint, EachCopyAskedForIsAJobOfThePdfWrittenToAFreshPrivateFile) {
    const std::vector<std::string> first = PrintCopies("3");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(std::filesystem::path(first[0]).parent_path().string() + "/", tmp.PastaDoUsuario());
    EXPECT_FALSE(std::filesystem::exists(first[0])) << "the print's PDF is left behind";
    EXPECT_EQ(Spooled(), std::vector<std::string>(3, "%PDF-1.4 listagem 0"));

    // Another print of the same preview writes another file.
    const std::vector<std::string> second = PrintCopies("1");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(Spooled().size(), 4u);
}

TEST_F(PreviewPrint, APlantedLinkInPlaceOfThePrivateFolderIsNeverWrittenThrough) {
    // Another user's link where the private folder goes, pointing at a folder of the victim's.
    TempDir victim{"vorna-victim"};
    std::filesystem::create_directory_symlink(victim.path, tmp.Caminho() + "/vorna-" + std::to_string(getuid()));
    std::string shown;
    OnDialog([&](QWidget& preview) {
        AnswerMessageBox("OK", &shown);
        OnDialog([](QWidget& print) { Press(print, "Imprimir"); });
        Press(preview, "Imprimir...");
        Press(preview, "Fechar");
    });
    bool saved = false;
    UiPreview(rec, [&](const std::string&) { saved = true; });
    EXPECT_FALSE(saved);
    EXPECT_NE(shown.find("não é uma pasta deste usuário"), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::is_empty(victim.path));
    EXPECT_TRUE(Spooled().empty());
}

TEST_F(ViewDialogs, AMessageBoxPictureShowsItsButtons) {
    MessageRecord rec;
    rec.kind = "MessageDlg";
    rec.caption = "Confirmação";
    rec.text = "Gravar as alterações do título T1?";
    rec.icon = mtConfirmation;
    rec.buttons = {mbYes, mbNo, mbCancel};
    const std::string file = (PictureFolder() / "mensagem-confirmacao.png").string();
    SaveMessagePicture(rec, file);
    QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 200);
    EXPECT_GT(image.height(), 60);
    EXPECT_GE(DistinctColours(image), 16);
    EXPECT_THROW(SaveMessagePicture(rec, "/no/such/folder/x.png"), Exception);
}

}  // namespace
}  // namespace vorna::test
