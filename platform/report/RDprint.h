// The dot-matrix text printer: pages of lines and columns, text placed at a line and a column,
// compressed pitches as font attributes. A column is one character at the page's base pitch
// (FonteTamanhoPadrao). A job becomes a text file (pages one after another, a form feed between
// them, accents transliterated) handed to the print destination, plus a record of every call so
// tests compare text at exact lines and columns.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Classes.h"

namespace vorna {

enum class TLinhasPorPolegada { Seis, Oito };
enum class TFonteTamanho { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp };

// Font attributes of ImpF, combined with |.
enum TRDFonte : unsigned { normal = 0, negrito = 1, italico = 2, sublinhado = 4, comp12 = 8, comp17 = 16, comp20 = 32 };

struct TRDCall {
    std::string method;   // "Abrir", "Imp", "ImpF", "Novapagina", "Setup", "Fechar", "Descartar"
    int page = 0;
    int line = 0, column = 0;
    std::string text;     // as given (before transliteration)
    unsigned fonts = 0;
};

class TRDprint : public TComponent {
    VORNA_CLASS(TRDprint, TComponent)
public:
    explicit TRDprint(TComponent* owner = nullptr) : TComponent(owner) {}

    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 96;
    TLinhasPorPolegada TamanhoQteLPP = TLinhasPorPolegada::Seis;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    std::string Titulo;          // the job's name at the destination
    int PrinterIndex = -1;       // of the library's printer list; -1 the default

    // Starts a job of one empty page; the page size and the base pitch are fixed for the job from here.
    void Abrir();
    // Text at a line and a column (both from 1) at the normal pitch. Text that would end past the
    // last column at its pitch, or a line outside the page, raises EReportError (nothing printed).
    void Imp(int line, int column, const std::string& text);
    void ImpF(int line, int column, const std::string& text, unsigned fonts);
    void Novapagina();
    // The printer set-up dialog, through the screen driver; true when confirmed. A job whose last
    // Setup was answered Cancel is not sent by Fechar.
    bool Setup();
    // Ends the job and sends its text to the print destination, unless its Setup was cancelled.
    void Fechar();
    // Ends an open job without sending it; nothing when no job is open.
    void Descartar();

    bool Aberto() const { return open_; }
    bool Cancelado() const { return cancelled_; }
    int PaginaAtual() const { return static_cast<int>(pages_.size()); }
    const std::vector<TRDCall>& Calls() const { return calls_; }
    // The text of the job so far (or of the last closed job), and where Fechar sent it.
    std::string JobText() const;
    const std::string& LastOutput() const { return output_; }

    // Characters per inch of a base pitch.
    static int Cpi(TFonteTamanho pitch);
    // How many columns a character takes at the pitch of these fonts on a page of that base
    // pitch: one at the base pitch, base/12, base/17 or base/20 in the compressed ones.
    static double CharWidth(unsigned fonts, TFonteTamanho base = TFonteTamanho::S10cpp);

private:
    void CheckOpen(const char* method) const;
    void Put(int line, int column, const std::string& text, unsigned fonts);
    bool open_ = false;
    bool cancelled_ = false;
    int lines_ = 0, columns_ = 0;
    TFonteTamanho pitch_ = TFonteTamanho::S10cpp;
    std::vector<std::vector<std::u32string>> pages_;
    std::vector<TRDCall> calls_;
    std::string output_;
};

// Text with accented letters replaced by their plain letters (ç -> c, Ã -> A, º -> o ...), as the
// printer's transliteration prints them.
std::string TransliterateAccents(const std::string& text);

}  // namespace vorna
