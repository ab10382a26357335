/*
 * Tests text-mode printing: TRDprint places strings on a grid of lines and columns and hands the
 * finished job to the shared Printer object, which writes a spool file or runs lp. A job is opened
 * with Abrir, filled with Imp and ImpF, and ended by Fechar, which sends it, or by Descartar,
 * which drops it. The Printer is global state, so each test holds a Spool that resets it and
 * points it at a temporary folder. Results are read back from the spool files, the job text and
 * the list of recorded calls.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/report/AtomicFile.h"
#include "platform/report/Printers.h"
#include "platform/report/RDprint.h"
#include "platform/report/Render.h"
#include "platform/ui/UiDriver.h"
#include "report_test_util.h"

using namespace vorna;

namespace {

// The library's printer spooling into a private folder for the test.
struct Spool {
    TempDir dir;
    Spool() {
        // Printers or settings left by an earlier test in the same process would change indexes
        // and destinations, so the shared object is cleared before the folder is set.
        Printer().Reset();
        Printer().SetSpoolFolder(dir.Path("spool"));
    }
    // The destructor's body runs before the members are destroyed, so the Printer stops pointing
    // at the folder while the folder still exists.
    ~Spool() { Printer().Reset(); }
};

// Splits at CR LF pairs. A closing pair adds no empty entry: "a\r\n" gives one line, and
// "a\r\n\r\nb" gives "a", "" and "b". Text after the last pair is kept as a line too.
std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < page.size()) {
        size_t end = page.find("\r\n", start);
        if (end == std::string::npos) end = page.size();
        out.push_back(page.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

}  // namespace

TEST(RDprint, TextAtLinesAndColumnsWithFormFeedBetweenPages) {
    Spool spool;
    TRDprint rd;
    rd.Titulo = "Boletos BB";
    rd.Abrir();
    // Lines and columns count from 1, so this lands in the third line behind nine blanks.
    rd.Imp(3, 10, "ABC");
    rd.Novapagina();
    rd.Imp(1, 1, "X");
    rd.Fechar();
    ASSERT_TRUE(std::filesystem::exists(rd.LastOutput()));
    EXPECT_NE(rd.LastOutput().find("Boletos BB.txt"), std::string::npos);
    const std::string text = ReadWholeFile(rd.LastOutput());
    const size_t ff = text.find('\f');
    ASSERT_NE(ff, std::string::npos);
    // The form feed belongs to neither page; skipping it keeps it from becoming the first
    // character of page 2.
    const std::vector<std::string> p1 = Lines(text.substr(0, ff)), p2 = Lines(text.substr(ff + 1));
    ASSERT_EQ(p1.size(), 66u);   // no page size set: 66 lines of 96 columns
    EXPECT_EQ(p1[2], std::string(9, ' ') + "ABC");
    EXPECT_EQ(p1[0], "");
    EXPECT_EQ(p2[0], "X");
    // The form feed separates pages and does not end them: a job of two pages has exactly one.
    EXPECT_EQ(text.find('\f', ff + 1), std::string::npos);
}

TEST(RDprint, CompressedPitchesAndTheLastColumn) {
    Spool spool;
    TRDprint rd;
    rd.TamanhoQteColunas = 80;
    rd.TamanhoQteLinhas = 24;
    rd.TamanhoQteLPP = TLinhasPorPolegada::Oito;
    rd.Abrir();
    struct Case { int column; int chars; unsigned fonts; bool fits; };
    // Widths are counted in columns of the 10 cpi base pitch. In comp17, 136 characters take 136 *
    // 10 / 17 = 80 columns and just fit, while 137 do not. From column 41 there are 40 columns
    // left, room for 80 characters in comp20; from column 42 there is room for 78. Bold text is as
    // wide as normal text, and column 0 does not exist.
    const Case cases[] = {
        {1, 80, normal, true},   {1, 81, normal, false},  {80, 1, negrito, true}, {80, 2, negrito, false},
        {1, 111, comp17, true},  {1, 136, comp17, true},  {1, 137, comp17, false}, {1, 96, comp12, true},
        {1, 97, comp12, false},  {41, 80, comp20, true},  {42, 80, comp20, false}, {0, 1, normal, false},
    };
    // All cases share one open job, so a rejected text must leave the job usable for the next one.
    for (const Case& c : cases) {
        const std::string text(c.chars, 'x');
        if (c.fits)
            EXPECT_NO_THROW(rd.ImpF(5, c.column, text, c.fonts)) << c.column << " " << c.chars;
        else
            EXPECT_THROW(rd.ImpF(5, c.column, text, c.fonts), EReportError) << c.column << " " << c.chars;
    }
    EXPECT_THROW(rd.Imp(25, 1, "x"), EReportError);   // past the last line
    try {
        // Four characters from column 78 would end in column 81 of 80. The error has to quote the
        // text so that the wrong field can be recognised.
        rd.Imp(2, 78, "ABCD");
        FAIL();
    } catch (const EReportError& e) {
        EXPECT_NE(std::string(e.what()).find("ABCD"), std::string::npos);
    }
    rd.Fechar();
}

TEST(RDprint, TheBasePitchSetsTheWidthOfCompressedText) {
    Spool spool;
    struct Case { TFonteTamanho base; int chars; unsigned fonts; bool fits; };
    // An 82-column page: at 12 cpi a comp20 character takes 12/20 of a column, at 10 cpi 10/20.
    const Case cases[] = {
        {TFonteTamanho::S12cpp, 82, normal, true},  {TFonteTamanho::S12cpp, 83, negrito, false},
        {TFonteTamanho::S12cpp, 82, comp12, true},  {TFonteTamanho::S12cpp, 83, comp12, false},
        {TFonteTamanho::S12cpp, 111, comp20, true}, {TFonteTamanho::S12cpp, 136, comp20, true},
        {TFonteTamanho::S12cpp, 140, comp20, false}, {TFonteTamanho::S12cpp, 116, comp17, true},
        {TFonteTamanho::S12cpp, 117, comp17, false}, {TFonteTamanho::S10cpp, 140, comp20, true},
        {TFonteTamanho::S10cpp, 98, comp12, true},  {TFonteTamanho::S10cpp, 99, comp12, false},
    };
    for (const Case& c : cases) {
        TRDprint rd;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLinhas = 32;
        rd.FonteTamanhoPadrao = c.base;
        rd.Abrir();
        rd.FonteTamanhoPadrao = TFonteTamanho::S20cpp;   // fixed for the open job
        const std::string text(c.chars, 'x');
        if (c.fits)
            EXPECT_NO_THROW(rd.ImpF(15, 1, text, c.fonts)) << c.chars << " " << c.fonts;
        else
            EXPECT_THROW(rd.ImpF(15, 1, text, c.fonts), EReportError) << c.chars << " " << c.fonts;
        // The job was opened only to test the limits; discarding it keeps the spool folder empty.
        rd.Descartar();
    }
    EXPECT_DOUBLE_EQ(TRDprint::CharWidth(comp17, TFonteTamanho::S12cpp), 12.0 / 17);
    // Bold alone does not change the pitch, so a character fills one whole column whatever the
    // base is.
    EXPECT_DOUBLE_EQ(TRDprint::CharWidth(negrito, TFonteTamanho::S20cpp), 1);
}

TEST(RDprint, ACancelledSetupOrADiscardedJobSendsNothing) {
    Spool spool;
    UiDriver driver;
    // Answers are used up in order: the first Setup is refused and the second accepted.
    driver.AnswerPrintDialog(false).AnswerPrintDialog(true);
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, "cancelado");
    EXPECT_FALSE(rd.Setup());
    // After a refused Setup, closing still ends the job but sends nothing, so there is no output
    // name.
    rd.Fechar();
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(rd.LastOutput(), "");
    // The composed text outlives the cancelled job and can still be read.
    EXPECT_EQ(rd.JobText().substr(0, 9), "cancelado");
    // A new job starts answered; an open job discarded is never sent, whatever Setup said.
    rd.Abrir();
    EXPECT_FALSE(rd.Cancelado());
    rd.Imp(1, 1, "descartado");
    EXPECT_TRUE(rd.Setup());
    rd.Descartar();
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(rd.Calls().back().method, "Descartar");
    rd.Descartar();   // no job: nothing
    // Closing needs an open job and raises an error without one, in contrast to Descartar just
    // above.
    EXPECT_THROW(rd.Fechar(), EReportError);
    EXPECT_EQ(rd.LastOutput(), "");
    // Both states count as nothing sent: the spool folder was never created, or it exists and is
    // empty.
    EXPECT_FALSE(std::filesystem::exists(spool.dir.Path("spool")) &&
                 !std::filesystem::is_empty(spool.dir.Path("spool")));
}

TEST(RDprint, RecordsCallsWithFontsAndTransliterates) {
    Spool spool;
    TRDprint rd;
    rd.Abrir();
    rd.ImpF(2, 67, "15/03/2024", negrito | comp12);
    rd.Imp(4, 1, "AÇÃO São João nº 5");
    rd.Fechar();
    // Opening and closing are recorded along with the two prints, so the ImpF call is entry 1 and
    // the Imp call entry 2.
    ASSERT_EQ(rd.Calls().size(), 4u);
    const TRDCall& c = rd.Calls()[1];
    EXPECT_EQ(c.method, "ImpF");
    EXPECT_EQ(c.line, 2);
    EXPECT_EQ(c.column, 67);
    EXPECT_EQ(c.fonts, negrito | comp12);
    // The record keeps the text as the caller gave it; accents are removed only in the job text
    // sent to the printer, checked below.
    EXPECT_EQ(rd.Calls()[2].text, "AÇÃO São João nº 5");
    const std::vector<std::string> lines = Lines(rd.JobText());
    EXPECT_EQ(lines[3], "ACAO Sao Joao no 5");
    // Column 67 is offset 66: the start column is counted in base-pitch columns even when the text
    // itself is compressed.
    EXPECT_EQ(lines[1].substr(66), "15/03/2024");
    EXPECT_THROW(rd.Imp(1, 1, "closed"), EReportError);
}

TEST(RDprint, SetupAsksThroughTheDriver) {
    Spool spool;
    UiDriver driver;
    driver.AnswerPrintDialog(true).AnswerPrintDialog(false);
    TRDprint rd;
    rd.Abrir();
    EXPECT_TRUE(rd.Setup());
    // Each Setup call asks again and returns that answer, so an earlier acceptance is not
    // remembered.
    EXPECT_FALSE(rd.Setup());
    EXPECT_EQ(driver.Dialogs().size(), 2u);
    rd.Fechar();
}

TEST(Printers, ListIndexAndDestinations) {
    Spool spool;
    TPrinter& p = Printer();
    p.AddPrinter("Laser PDF");
    p.AddPrinter("Matricial", "epson_lx");
    // The default printer always holds index 0 here, and added ones follow in order, so index 3 is
    // the first invalid one.
    EXPECT_EQ(p.Printers(), (std::vector<std::string>{kDefaultPrinterName, "Laser PDF", "Matricial"}));
    EXPECT_EQ(p.Resolve().name, kDefaultPrinterName);
    p.SetPrinterIndex(1);
    EXPECT_EQ(p.Resolve().name, "Laser PDF");
    EXPECT_EQ(p.Resolve(2).cupsDestination, "epson_lx");
    EXPECT_THROW(p.SetPrinterIndex(3), EReportError);
    // Spooled jobs keep their order and a safe name.
    const std::string a = p.PrintText("one", "a/b:c");
    const std::string b = p.PrintText("two", "a/b:c");
    // The paths compare as plain strings, so the job number in the name has to make a later job
    // sort after an earlier one.
    EXPECT_LT(a, b);
    EXPECT_EQ(std::filesystem::path(a).parent_path(), spool.dir.Path("spool"));
    // A slash would be taken as a folder separator; it and the colon are each replaced by a dash.
    EXPECT_NE(a.find("a-b-c.txt"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(b), "two");
}

// A second process printing into the same spool folder starts from the same job number: it
// takes the next free name instead of writing over the first one's job.
TEST(Printers, TwoProcessesSpoolingTogetherKeepBothJobs) {
    Spool spool;
    // The child inherits a copy of the Printer, including its folder and job numbering, so both
    // processes would choose the same first file name.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child can report to the parent only through its exit code: 0 when its file reads
        // back correctly, 1 for wrong content or an exception.
        int code = 1;
        try {
            code = ReadWholeFile(Printer().PrintText("filho", "Recibo")) == "filho" ? 0 : 1;
        } catch (...) {
        }
        // Leaves at once without running destructors, so the child neither cleans up the folder
        // the parent still uses nor goes on with the remaining tests.
        _exit(code);
    }
    int status = 0;
    // Waiting here puts the child's job in the folder before the parent prints, so the name clash
    // happens on every run.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string mine = Printer().PrintText("pai", "Recibo");
    std::vector<std::string> contents;
    for (const auto& e : std::filesystem::directory_iterator(spool.dir.Path("spool")))
        contents.push_back(ReadWholeFile(e.path().string()));
    // A folder is listed in no particular order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"filho", "pai"}));
    EXPECT_EQ(ReadWholeFile(mine), "pai");
}

TEST(Printers, CupsDestinationRunsLpWithAnArgumentArray) {
    Spool spool;
    // A stand-in lp first on PATH that records its arguments, one a line.
    const std::string bin = spool.dir.Path("bin");
    std::filesystem::create_directory(bin);
    const std::string log = spool.dir.Path("lp.log");
    {
        // The unnamed stream is destroyed at the end of the statement, which closes the script
        // before it is run; Linux refuses to execute a file that is still open for writing.
        std::ofstream(bin + "/lp") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log << "'\n";
    }
    std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
    const std::string oldPath = getenv("PATH");
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    // The destination and the title contain blanks and shell characters. Each must reach lp as one
    // unchanged argument; a command line put through a shell would split or expand them.
    Printer().AddPrinter("Matricial", "epson lx; rm -rf /");
    TRDprint rd;
    rd.PrinterIndex = 1;
    rd.Titulo = "Cheque $(id)";
    rd.Abrir();
    rd.Imp(1, 1, "X");
    rd.Fechar();
    setenv("PATH", oldPath.c_str(), 1);
    // For a job sent to lp there is no spool path to report, so the output names the destination.
    EXPECT_EQ(rd.LastOutput(), "epson lx; rm -rf /");
    const std::string args = ReadWholeFile(log);
    // Compares up to and including the "--" that ends the options. What follows it is left out of
    // the comparison.
    EXPECT_EQ(args.substr(0, args.find("--\n") + 3), "-d\nepson lx; rm -rf /\n-t\nCheque $(id)\n-o\nraw\n--\n");
}
