// The printer list and the two kinds of destination. Spooled jobs get names that sort in the
// order they were printed: "<sequence>-<title>.<ext>".
#include "platform/report/Printers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Render.h"
#include "platform/shell/Shell.h"

namespace vorna {

namespace {

// Separators and control characters become "-", so a title can't lead out of the spool folder:
// "Nota 12/3" gives "Nota 12-3". A title of spaces alone trims to nothing and becomes "job".
std::string SafeFilePart(const std::string& title) {
    std::string out;
    for (char c : title) out += (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                                 c == '>' || c == '|' || static_cast<unsigned char>(c) < 32)
                                    ? '-'
                                    : c;
    out = Trim(out);
    if (out.empty()) out = "job";
    return Copy(out, 1, 80);
}

// Shared by the whole process; atomic, so two threads printing at once draw different numbers.
std::atomic<unsigned> g_jobSeq{0};

}  // namespace

TPrinter::TPrinter() { Reset(); }

void TPrinter::Reset() {
    printers_ = {{kDefaultPrinterName, ""}};
    index_ = -1;
    default_ = 0;
    spool_.clear();
}

std::vector<std::string> TPrinter::Printers() const {
    std::vector<std::string> out;
    for (const TPrinterInfo& p : printers_) out.push_back(p.name);
    return out;
}

void TPrinter::AddPrinter(const std::string& name, const std::string& cupsDestination) {
    printers_.push_back({name, cupsDestination});
}

// Leaves the list empty, so Resolve raises until a printer is added; that one becomes the default,
// as default_ is 0 again. The spool folder is kept.
void TPrinter::ClearPrinters() {
    printers_.clear();
    index_ = -1;
    default_ = 0;
}

void TPrinter::SetPrinterIndex(int index) {
    // The size is cast to int because against an unsigned size -1 would turn into a huge number
    // and be refused.
    if (index < -1 || index >= static_cast<int>(printers_.size()))
        throw EReportError("Printer index out of range: " + IntToStr(index));
    index_ = index;
}

void TPrinter::SetDefaultIndex(int index) {
    if (index < 0 || index >= static_cast<int>(printers_.size()))
        throw EReportError("Printer index out of range: " + IntToStr(index));
    default_ = index;
}

// A given index wins, then the chosen printer, then the default: with index_ 1, Resolve(-1) gives
// entry 1 and Resolve(0) entry 0. The reference points into printers_, so it must not be used
// after the list changes.
const TPrinterInfo& TPrinter::Resolve(int index) const {
    if (printers_.empty()) throw EReportError("Nenhuma impressora está instalada");
    int i = index >= 0 ? index : (index_ >= 0 ? index_ : default_);
    if (i >= static_cast<int>(printers_.size())) throw EReportError("Printer index out of range: " + IntToStr(i));
    return printers_[i];
}

std::string TPrinter::SpoolFolder() const {
    std::string dir = spool_.empty() ? TempFolder() + "spool" : spool_;
    std::error_code ec;
    // The error code is not read; the test below decides, so a folder that already exists passes.
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) throw EReportError("Não foi possível criar a pasta de impressão \"" + dir + "\"");
    // Only the default folder is closed to other users; one set through SetSpoolFolder keeps its
    // own mode.
    if (spool_.empty()) chmod(dir.c_str(), 0700);
    return dir;
}

// The next free name of the spool folder, claimed by creating it exclusively: another process
// printing into the same folder (its own counter starts at 1 too) takes the next number instead
// of writing over this job's file.
std::string TPrinter::SpoolName(const std::string& title, const std::string& ext) const {
    const std::filesystem::path dir = SpoolFolder();
    const std::string tail = "-" + SafeFilePart(title) + ext;
    for (;;) {
        char seq[16];
        // The zero padding makes names sort as numbers: job 7 is "000007-..." and comes before
        // "000010-...".
        std::snprintf(seq, sizeof seq, "%06u", ++g_jobSeq);
        const std::string name = (dir / (std::string(seq) + tail)).string();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The empty file stays behind as the claim on the name; the caller then writes the job
            // to that path.
            close(fd);
            return name;
        }
        // Only a taken name is worth another try; any other error would repeat for every number
        // and the loop would not end.
        if (errno != EEXIST)
            throw EReportError("Não foi possível criar o arquivo de impressão \"" + name + "\": " + SysErrorMessage(errno));
    }
}

std::string TPrinter::PrintFile(const std::string& fileName, const std::string& title, int index, bool raw) {
    const TPrinterInfo& p = Resolve(index);
    if (p.cupsDestination.empty()) {
        const std::string ext = std::filesystem::path(fileName).extension().string();
        const std::string target = SpoolName(title, ext);
        WriteFileAtomically(target, ReadWholeFile(fileName));
        return target;
    }
    std::vector<std::string> argv{"lp", "-d", p.cupsDestination, "-t", title.empty() ? "job" : title};
    if (raw) argv.insert(argv.end(), {"-o", "raw"});
    // "--" ends lp's options, so a file name that begins with "-" is still read as a file.
    argv.push_back("--");
    argv.push_back(fileName);
    const TProcessResult r = RunProcess(argv, true);
    if (!r.started) throw EReportError("Não foi possível iniciar o lp para a impressora \"" + p.name + "\"");
    if (r.exitCode != 0)
        throw EReportError("A impressora \"" + p.name + "\" recusou o trabalho (o lp terminou com " + IntToStr(r.exitCode) + ")");
    return p.cupsDestination;
}

std::string TPrinter::PrintPages(const std::vector<TReportPage>& pages, const std::string& title, int index) {
    const TPrinterInfo& p = Resolve(index);
    if (p.cupsDestination.empty()) {
        const std::string target = SpoolName(title, ".pdf");
        RenderPdf(pages, target, title);
        return target;
    }
    // The job is rendered to a temporary file because lp takes a path; tmp has to stay in scope
    // until PrintFile returns.
    const PrivateTempFile tmp("print-", ".pdf");
    RenderPdf(pages, tmp.path, title);
    return PrintFile(tmp.path, title, index);
}

std::string TPrinter::PrintText(const std::string& text, const std::string& title, int index) {
    const TPrinterInfo& p = Resolve(index);
    if (p.cupsDestination.empty()) {
        const std::string target = SpoolName(title, ".txt");
        WriteFileAtomically(target, text);
        return target;
    }
    const PrivateTempFile tmp("print-", ".txt");
    WriteFileAtomically(tmp.path, text);
    return PrintFile(tmp.path, title, index, true);
}

// Built on the first call, so code that runs during static initialisation can use it too.
TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}

}  // namespace vorna
