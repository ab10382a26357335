// The person's dialogs, with the platform's Portuguese captions.
#include "platform/ui/qt/Dialogs.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/Printers.h"
#include "platform/shell/Shell.h"
#include "platform/ui/qt/QtBase.h"

namespace vorna::qtview {

namespace {

// Turns records from the rest of the program into modal Qt dialogs and hands back what the person
// chose. The file, print, input and setup dialogs return false on cancel and write to their output
// argument only after acceptance, so the caller's value survives a cancel. A message box is built
// apart from being run, and its answer travels as a property on the pressed button. The preview
// reuses the print dialog, which stores the chosen printer in the shared Printer() object before
// the preview sends its jobs there.
struct ButtonInfo {
    TMsgDlgBtn button;
    const char* caption;
    QMessageBox::ButtonRole role;
};
// The order here matters: MakeMessageBox adds buttons in table order and makes the first one
// present the default. A record with mbNo and mbYes therefore defaults to Sim. Several answers
// share a role, so the role alone cannot identify the answer.
constexpr ButtonInfo kButtons[] = {
    {mbYes, "&Sim", QMessageBox::YesRole},          {mbNo, "&Não", QMessageBox::NoRole},
    {mbOK, "OK", QMessageBox::AcceptRole},          {mbCancel, "Cancelar", QMessageBox::RejectRole},
    {mbAbort, "&Abortar", QMessageBox::RejectRole}, {mbRetry, "&Repetir", QMessageBox::AcceptRole},
    {mbIgnore, "&Ignorar", QMessageBox::AcceptRole}, {mbAll, "&Todos", QMessageBox::YesRole},
    {mbNoToAll, "N&ão para todos", QMessageBox::NoRole}, {mbYesToAll, "Sim para t&odos", QMessageBox::YesRole},
    {mbHelp, "A&juda", QMessageBox::HelpRole},      {mbClose, "&Fechar", QMessageBox::RejectRole},
};

QMessageBox::Icon IconOf(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return QMessageBox::Warning;
        case mtError: return QMessageBox::Critical;
        case mtInformation: return QMessageBox::Information;
        case mtConfirmation: return QMessageBox::Question;
        case mtCustom: break;
    }
    // Reached for mtCustom, and for any value outside the cases above.
    return QMessageBox::NoIcon;
}

// "Textos (*.txt)|*.txt|Todos|*.*" as Qt writes it: "Textos (*.txt);;Todos (*.*)".
QString QtFilter(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1) parts.push_back(filter.substr(start, bar - start));
    // The text after the last bar is added even when empty, so an empty filter gives one part,
    // forms no pair and yields an empty result.
    parts.push_back(filter.substr(start));
    QStringList out;
    // Parts are taken as name and pattern pairs; an odd one left over, as after a trailing bar, is
    // dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string name = parts[i];
        // Qt separates the patterns inside the parentheses with spaces: "Imagens|*.bmp;*.jpg"
        // becomes "Imagens (*.bmp *.jpg)".
        const std::string patterns = StringReplace(parts[i + 1], ";", " ");
        // A name that already has a parenthesis is taken to carry its own patterns, and the second
        // half of the pair is then not used.
        if (name.find('(') == std::string::npos) name += " (" + patterns + ")";
        out << Q(name);
    }
    return out.join(";;");
}

// The box is a child of the dialog, which deletes it, but the caller must still put it in a
// layout. Its two buttons end exec() with Accepted or Rejected, the result the callers test.
QDialogButtonBox* OkCancel(QDialog& d, const QString& ok = "OK") {
    auto* buttons = new QDialogButtonBox(&d);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    return buttons;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRecord& rec) {
    // Qt needs the application object before any widget is constructed.
    EnsureApplication();
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(Q(rec.caption));
    // The pair "\r\n" must go first; replacing a lone "\r" first would turn each pair into two
    // line breaks.
    box->setText(Q(StringReplace(StringReplace(rec.text, "\r\n", "\n"), "\r", "\n")));
    box->setIcon(IconOf(rec.icon));
    QPushButton* first = nullptr;
    for (const ButtonInfo& b : kButtons) {
        if (!rec.buttons.Has(b.button)) continue;
        QPushButton* q = box->addButton(Q(b.caption), b.role);
        // RunMessageBox reads the answer back from this property, so both places must use the same
        // name.
        q->setProperty("vorna.button", static_cast<int>(b.button));
        if (!first) first = q;
        // Escape means Cancelar when it is offered and Não only when it is not: Yes/No/Cancel
        // escapes to Cancel, Yes/No to No. With neither, the choice is left to Qt.
        if (b.button == mbCancel || (b.button == mbNo && !rec.buttons.Has(mbCancel))) box->setEscapeButton(q);
    }
    if (first) box->setDefaultButton(first);
    return box;
}

TMsgDlgBtn RunMessageBox(const MessageRecord& rec) {
    std::unique_ptr<QMessageBox> box = MakeMessageBox(rec);
    box->exec();
    QAbstractButton* pressed = box->clickedButton();
    if (pressed && pressed->property("vorna.button").isValid())
        return static_cast<TMsgDlgBtn>(pressed->property("vorna.button").toInt());
    // Closed without a button: the escape button's answer, else the only one there is.
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbClose, mbOK})
        if (rec.buttons.Has(b)) return b;
    // With an empty button set Qt shows an OK button of its own, which lacks the property, so that
    // answer ends up here.
    return mbOK;
}

bool RunFileDialog(const DialogRecord& rec, std::string& path) {
    const bool save = rec.kind == "Save";
    QFileDialog d(nullptr, Q(rec.caption.empty() ? (save ? "Salvar como" : "Abrir") : rec.caption));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!rec.prompt.empty()) d.setNameFilter(QtFilter(rec.prompt));
    if (!rec.initial.empty()) {
        const std::filesystem::path initial(rec.initial);
        // The initial path is split: "/tmp/a.txt" opens /tmp with a.txt selected, while a bare
        // "a.txt" leaves the directory as it is.
        if (initial.has_parent_path()) d.setDirectory(Q(initial.parent_path().string()));
        d.selectFile(Q(initial.filename().string()));
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    path = S(d.selectedFiles().front());
    return true;
}

// The printers of the library's printer object, the chosen one becoming the printer's index, and
// the number of copies.
bool RunPrintDialog(const DialogRecord& rec, int& copies) {
    EnsureApplication();
    QDialog d;
    d.setWindowTitle("Imprimir");
    auto* form = new QFormLayout;
    if (!rec.caption.empty()) form->addRow("Documento:", new QLabel(Q(rec.caption)));
    auto* printers = new QComboBox;
    TPrinter& printer = Printer();
    for (const std::string& p : printer.Printers()) printers->addItem(Q(p));
    // The combo is filled in the order of Printers(), so its row numbers serve as printer indexes.
    // A negative index means none is chosen yet, and the default is shown.
    printers->setCurrentIndex(printer.PrinterIndex() >= 0 ? printer.PrinterIndex() : printer.DefaultIndex());
    form->addRow("&Impressora:", printers);
    const int copiesAsked = copies;
    auto* count = new QSpinBox;
    // The range must be set before the value: a spin box starts with a maximum of 99 and would cut
    // 150 down to it.
    count->setRange(1, 999);
    // A count of zero or less is raised to 1.
    count->setValue(std::max(1, copiesAsked));
    form->addRow("&Cópias:", count);
    auto* col = new QVBoxLayout(&d);
    col->addLayout(form);
    col->addWidget(OkCancel(d, "Imprimir"));
    if (d.exec() != QDialog::Accepted) return false;
    // The index is -1 when the list has no printers; the printer's own index is then left alone.
    if (printers->currentIndex() >= 0) printer.SetPrinterIndex(printers->currentIndex());
    copies = count->value();
    return true;
}

bool RunInputDialog(const DialogRecord& rec, std::string& value) {
    EnsureApplication();
    QDialog d;
    d.setWindowTitle(Q(rec.caption));
    auto* col = new QVBoxLayout(&d);
    col->addWidget(new QLabel(Q(rec.prompt)));
    auto* line = new QLineEdit(Q(rec.initial));
    // Typing replaces the initial text at once.
    line->selectAll();
    col->addWidget(line);
    col->addWidget(OkCancel(d));
    if (d.exec() != QDialog::Accepted) return false;
    value = S(line->text());
    return true;
}

// A device's settings ("Name=value;..."), one line each; the answer holds those changed.
bool RunSetupDialog(const DialogRecord& rec, std::string& settings) {
    EnsureApplication();
    QDialog d;
    d.setWindowTitle(Q(rec.caption));
    auto* form = new QFormLayout;
    std::vector<std::pair<std::string, QLineEdit*>> fields;
    // Runs parallel to fields: values[i] is the starting text of fields[i], kept to detect a
    // change.
    std::vector<std::string> values;
    size_t start = 0;
    // For "A=1;B=2" (length 7) the items start at 0 and 4; start then becomes 8 and the loop ends.
    // Empty items and those without "=" get no line.
    while (start <= rec.initial.size()) {
        size_t end = rec.initial.find(';', start);
        if (end == std::string::npos) end = rec.initial.size();
        const std::string item = rec.initial.substr(start, end - start);
        // Only the first "=" divides name from value, so a value may itself contain one.
        const size_t eq = item.find('=');
        if (eq != std::string::npos) {
            auto* line = new QLineEdit(Q(item.substr(eq + 1)));
            form->addRow(Q(item.substr(0, eq)) + ":", line);
            fields.emplace_back(item.substr(0, eq), line);
            values.push_back(item.substr(eq + 1));
        }
        start = end + 1;
    }
    auto* col = new QVBoxLayout(&d);
    col->addLayout(form);
    col->addWidget(OkCancel(d));
    if (d.exec() != QDialog::Accepted) return false;
    settings.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string now = S(fields[i].second->text());
        // With "A=1;B=2" and B edited to 3 the answer is "B=3". Accepting with nothing changed
        // returns true and an empty string.
        if (now != values[i]) settings += (settings.empty() ? "" : ";") + fields[i].first + "=" + now;
    }
    return true;
}

namespace {

// The preview: a page at a time at a zoom, turned with the arrows; saved as PDF or printed
// through the saver, closed with Fechar.
class PreviewDialog : public QDialog {
public:
    PreviewDialog(const PreviewRecord& rec, const PreviewSaver& saver) : rec_(rec), saver_(saver) {
        setWindowTitle(Q(rec.caption.empty() ? "Visualização" : rec.caption));
        auto* col = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        // Creates a button, appends it to the bar and connects it, so the order of the calls is
        // the order on screen.
        auto button = [&](const char* text, auto action) {
            auto* b = new QToolButton(this);
            b->setText(QString::fromUtf8(text));
            bar->addWidget(b);
            QObject::connect(b, &QToolButton::clicked, this, action);
            return b;
        };
        button("|\u25C0", [this] { Go(0); });
        button("\u25C0", [this] { Go(page_ - 1); });
        pageLabel_ = new QLabel(this);
        bar->addWidget(pageLabel_);
        button("\u25B6", [this] { Go(page_ + 1); });
        button("\u25B6|", [this] { Go(static_cast<int>(rec_.pages.size()) - 1); });
        zoom_ = new QComboBox(this);
        for (int z : {50, 75, 100, 125, 150, 200}) zoom_->addItem(QString::number(z) + "%", z);
        zoom_->setCurrentIndex(2);
        bar->addWidget(zoom_);
        // Connected only after the list is filled and 100% chosen; a signal before that would run
        // Show while image_ is still unset.
        QObject::connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { Show(); });
        save_ = button("Salvar PDF...", [this] { Save(); });
        print_ = button("Imprimir...", [this] { Print(); });
        // Without a saver both buttons stay disabled, so Save and Print cannot call an empty one.
        save_->setEnabled(static_cast<bool>(saver_));
        print_->setEnabled(static_cast<bool>(saver_));
        bar->addStretch(1);
        button("&Fechar", [this] { accept(); });
        col->addLayout(bar);
        auto* scroll = new QScrollArea(this);
        image_ = new QLabel;
        image_->setAlignment(Qt::AlignCenter);
        scroll->setWidget(image_);
        // The label grows to fill the view, which keeps a small page centred; a larger page gets
        // scroll bars.
        scroll->setWidgetResizable(true);
        scroll->setBackgroundRole(QPalette::Dark);
        col->addWidget(scroll, 1);
        resize(900, 700);
        Show();
    }

private:
    void Go(int page) {
        // The arrows pass page numbers unchecked and rely on this clamp: with 3 pages, 3 becomes 2
        // and -1 becomes 0. The inner max keeps the upper bound at 0 when there are no pages.
        page_ = std::clamp(page, 0, std::max(0, static_cast<int>(rec_.pages.size()) - 1));
        Show();
    }
    void Show() {
        pageLabel_->setText(rec_.pages.empty() ? "sem páginas"
                                               : "Página " + QString::number(page_ + 1) + " de " + QString::number(rec_.pages.size()));
        // With no pages page_ is still 0, so indexing must be avoided.
        if (rec_.pages.empty()) return;
        const PreviewPage& p = rec_.pages[static_cast<size_t>(page_)];
        QPixmap pm;
        pm.loadFromData(p.png.data(), static_cast<uint>(p.png.size()), "PNG");
        const int zoom = zoom_->currentData().toInt();
        // Scaling starts from the freshly decoded page each time, so repeated zooming does not add
        // up blur. A page 800 pixels wide is shown at 600 for 75%.
        if (!pm.isNull() && zoom != 100) pm = pm.scaledToWidth(pm.width() * zoom / 100, Qt::SmoothTransformation);
        image_->setPixmap(pm);
    }
    void Save() {
        const QString file = QFileDialog::getSaveFileName(this, "Salvar como PDF", Q(rec_.caption + ".pdf"), "PDF (*.pdf)", nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        // An empty name means the person cancelled.
        if (!file.isEmpty()) Guarded([&] { saver_(S(file)); });
    }
    // An error of the report's (a file that cannot be written) is told here, not thrown through Qt.
    template <class F> void Guarded(F f) {
        try {
            f();
        } catch (const std::exception& e) {
            QMessageBox::critical(this, "Erro", Q(e.what()));
        }
    }
    // The printers take one copy per job: each copy asked for is a job of the same PDF.
    void Print() {
        DialogRecord rec;
        rec.kind = "Print";
        rec.caption = rec_.caption;
        rec.initial = "1";
        // RunPrintDialog takes its starting count from this variable, not from the record's
        // initial text.
        int copies = 1;
        if (!RunPrintDialog(rec, copies)) return;
        Guarded([&] {
            // The PDF is written once and the object for its temporary file stays in scope for all
            // the jobs. An exception from one job ends the loop, so later copies are not sent.
            const PrivateTempFile pdf("preview-", ".pdf");
            saver_(pdf.path);
            for (int i = 0; i < copies; ++i) Printer().PrintFile(pdf.path, rec_.caption);
        });
    }
    // Both members are references: the caller's record and saver must outlive the dialog, which
    // holds because RunPreview blocks in exec().
    const PreviewRecord& rec_;
    const PreviewSaver& saver_;
    int page_ = 0;
    QLabel* pageLabel_;
    QLabel* image_;
    QComboBox* zoom_;
    QToolButton* save_;
    QToolButton* print_;
};

}  // namespace

void RunPreview(const PreviewRecord& rec, const PreviewSaver& saver) {
    EnsureApplication();
    PreviewDialog d(rec, saver);
    d.exec();
}

}  // namespace vorna::qtview
