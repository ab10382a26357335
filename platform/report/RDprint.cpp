// Pages are grids of characters; compressed text advances by its pitch, so a compressed line holds
// more characters in the same columns. In the text file a compressed character takes one
// position, the positions of a line counting at the normal pitch from the text's start.
#include "platform/report/RDprint.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

namespace {

struct Translit {
    char32_t from;
    const char* to;
};

// Each replacement here is a single character, so transliteration keeps the length of the text,
// and Put can count columns from the transliterated form. Characters not listed pass through
// unchanged.
constexpr Translit kTranslit[] = {
    {U'á', "a"}, {U'à', "a"}, {U'â', "a"}, {U'ã', "a"}, {U'ä', "a"}, {U'Á', "A"}, {U'À', "A"}, {U'Â', "A"},
    {U'Ã', "A"}, {U'Ä', "A"}, {U'é', "e"}, {U'è', "e"}, {U'ê', "e"}, {U'ë', "e"}, {U'É', "E"}, {U'È', "E"},
    {U'Ê', "E"}, {U'Ë', "E"}, {U'í', "i"}, {U'ì', "i"}, {U'î', "i"}, {U'ï', "i"}, {U'Í', "I"}, {U'Ì', "I"},
    {U'Î', "I"}, {U'Ï', "I"}, {U'ó', "o"}, {U'ò', "o"}, {U'ô', "o"}, {U'õ', "o"}, {U'ö', "o"}, {U'Ó', "O"},
    {U'Ò', "O"}, {U'Ô', "O"}, {U'Õ', "O"}, {U'Ö', "O"}, {U'ú', "u"}, {U'ù', "u"}, {U'û', "u"}, {U'ü', "u"},
    {U'Ú', "U"}, {U'Ù', "U"}, {U'Û', "U"}, {U'Ü', "U"}, {U'ç', "c"}, {U'Ç', "C"}, {U'ñ', "n"}, {U'Ñ', "N"},
    {U'º', "o"}, {U'ª', "a"}, {U'°', "o"}, {U'ý', "y"}, {U'ÿ', "y"}, {U'Ý', "Y"},
};

// Control characters become spaces, so a newline or form feed inside a text cannot add rows or
// pages to the grid that JobText writes out.
std::u32string Transliterated(const std::string& text) {
    std::u32string out;
    for (char32_t c : Utf8Decode(text)) {
        bool done = false;
        for (const Translit& t : kTranslit)
            if (t.from == c) {
                for (const char* p = t.to; *p; ++p) out += static_cast<char32_t>(*p);
                done = true;
                break;
            }
        if (done) continue;
        out += c < 32 ? U' ' : c;
    }
    return out;
}

std::string RDError(const std::string& what) { return "Impressão matricial: " + what; }

}  // namespace

std::string TransliterateAccents(const std::string& text) { return Utf8Encode(Transliterated(text)); }

int TRDprint::Cpi(TFonteTamanho pitch) {
    switch (pitch) {
        case TFonteTamanho::S05cpp: return 5;
        case TFonteTamanho::S10cpp: return 10;
        case TFonteTamanho::S12cpp: return 12;
        case TFonteTamanho::S17cpp: return 17;
        case TFonteTamanho::S20cpp: return 20;
    }
    return 10;
}

// The densest pitch is tested first, so comp20 wins when several bits are set. On a 10 cpi base
// comp17 gives 10/17, about 0.59 of a column; bold, italic and underline leave the width at 1.
double TRDprint::CharWidth(unsigned fonts, TFonteTamanho base) {
    const double cpi = Cpi(base);
    if (fonts & comp20) return cpi / 20;
    if (fonts & comp17) return cpi / 17;
    if (fonts & comp12) return cpi / 12;
    return 1;
}

void TRDprint::CheckOpen(const char* method) const {
    if (!open_) throw EReportError(RDError(std::string(method) + " sem Abrir"));
}

void TRDprint::Abrir() {
    if (TamanhoQteLinhas <= 0 || TamanhoQteColunas <= 0)
        throw EReportError(RDError("tamanho de página inválido (" + IntToStr(TamanhoQteLinhas) + " x " +
                                   IntToStr(TamanhoQteColunas) + ")"));
    // The size and pitch are copied, so changing the properties during a job has no effect until
    // the next Abrir. Opening again while a job is open replaces its pages and its call record.
    lines_ = TamanhoQteLinhas;
    columns_ = TamanhoQteColunas;
    pitch_ = FonteTamanhoPadrao;
    cancelled_ = false;
    pages_.assign(1, std::vector<std::u32string>(lines_));
    calls_.clear();
    calls_.push_back({"Abrir", 1, 0, 0, "", 0});
    output_.clear();
    open_ = true;
}

// Both range checks come before the row is touched, so a rejected text leaves the page as it was.
// With 96 columns at 10 cpi, 100 characters in comp17 take about 58.8 columns and fit from column
// 1, though they fill 100 positions of the row. The 1e-9 absorbs rounding in the fractional
// widths.
void TRDprint::Put(int line, int column, const std::string& text, unsigned fonts) {
    const std::u32string t = Transliterated(text);
    const double width = CharWidth(fonts, pitch_) * static_cast<double>(t.size());
    if (line < 1 || line > lines_)
        throw EReportError(RDError("linha " + IntToStr(line) + " fora da página de " + IntToStr(lines_) + " linhas"));
    if (column < 1 || column - 1 + width > columns_ + 1e-9)
        throw EReportError(RDError("texto \"" + text + "\" na linha " + IntToStr(line) + ", coluna " + IntToStr(column) +
                                   " passa da coluna " + IntToStr(columns_)));
    std::u32string& row = pages_.back()[line - 1];
    const size_t start = static_cast<size_t>(column - 1);
    // Rows start empty and grow with spaces just as far as the text needs. The replace overwrites
    // what was there, so the later text wins where two overlap, and characters further right stay
    // in place.
    if (row.size() < start + t.size()) row.resize(start + t.size(), U' ');
    row.replace(start, t.size(), t);
}

void TRDprint::Imp(int line, int column, const std::string& text) {
    CheckOpen("Imp");
    Put(line, column, text, 0);
    // Recorded after Put, so a text that raised an error leaves no call behind.
    calls_.push_back({"Imp", PaginaAtual(), line, column, text, 0});
}

void TRDprint::ImpF(int line, int column, const std::string& text, unsigned fonts) {
    CheckOpen("ImpF");
    Put(line, column, text, fonts);
    calls_.push_back({"ImpF", PaginaAtual(), line, column, text, fonts});
}

void TRDprint::Novapagina() {
    CheckOpen("Novapagina");
    pages_.emplace_back(lines_);
    calls_.push_back({"Novapagina", PaginaAtual(), 0, 0, "", 0});
}

bool TRDprint::Setup() {
    calls_.push_back({"Setup", PaginaAtual(), 0, 0, "", 0});
    DialogRecord rec;
    rec.kind = "Print";
    rec.caption = "Setup";
    rec.initial = "1";
    int copies = 1;
    // Each answer overwrites the previous one, so a confirmed second dialog lets a job cancelled
    // earlier be sent after all.
    cancelled_ = !RequireScreenUser("a configuração da impressora").PrintDialog(std::move(rec), copies);
    return !cancelled_;
}

// Every row of a page is written, blank ones as a bare CR LF, so a 66-line page gives 66 line
// ends. Trailing spaces are dropped, and the form feed stands between pages, not after the last.
std::string TRDprint::JobText() const {
    std::string out;
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (p) out += '\f';
        for (const std::u32string& row : pages_[p]) {
            size_t end = row.find_last_not_of(U' ');
            out += Utf8Encode(end == std::u32string::npos ? std::u32string() : row.substr(0, end + 1));
            out += "\r\n";
        }
    }
    return out;
}

void TRDprint::Fechar() {
    CheckOpen("Fechar");
    calls_.push_back({"Fechar", PaginaAtual(), 0, 0, "", 0});
    // The job is closed before it is sent, so an exception from PrintText still leaves it closed.
    // The pages stay in memory for JobText until the next Abrir.
    open_ = false;
    if (cancelled_) return;
    output_ = Printer().PrintText(JobText(), Titulo.empty() ? "RDprint" : Titulo, PrinterIndex);
}

void TRDprint::Descartar() {
    // Unlike Fechar this returns quietly with no job open, which lets cleanup code call it
    // unconditionally.
    if (!open_) return;
    calls_.push_back({"Descartar", PaginaAtual(), 0, 0, "", 0});
    open_ = false;
}

}  // namespace vorna
