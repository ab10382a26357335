// Rendering speed of boleto-like pages: 1,000 pages of about 60 texts (fixed captions and data
// fields), 6 rulings and one bar picture each, laid out and written to one PDF. The floor is the
// cost of drawing the same laid-out pages into a PDF without laying them out again. The goal: the
// whole job at most 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_metas.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Fields.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/Render.h"

using namespace vorna;

namespace {

constexpr int kPages = 1000;

std::unique_ptr<TClientDataSet> Titles() {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs.Add("NOSSO_NUMERO", ftString, 20);
    ds->FieldDefs.Add("SACADO", ftString, 60);
    ds->FieldDefs.Add("VALOR", ftFloat);
    ds->FieldDefs.Add("LINHA", ftString, 60);
    ds->CreateDataSet();
    for (int i = 0; i < kPages; ++i) {
        ds->Append();
        ds->FieldByName("NOSSO_NUMERO")->SetAsString("109/" + std::to_string(10000000 + i) + "-5");
        ds->FieldByName("SACADO")->SetAsString("Cliente Exemplo de Numero " + std::to_string(i) + " Ltda");
        ds->FieldByName("VALOR")->SetAsFloat(100 + i * 1.25);
        ds->FieldByName("LINHA")->SetAsString("34191.09008 00000.000000 00000.000000 1 " + std::to_string(90000000000000 + i));
        ds->Post();
    }
    return ds;
}

// A 405 x 50 bar picture whose pattern depends on the record, as a bar code does.
void DrawBars(TBitmap& b, int seed) {
    b.SetPixelFormat(TPixelFormat::pf1bit);
    b.SetSize(405, 50);
    b.Clear(0xFFFFFF);
    int x = 0;
    for (int i = 0; x < 405; ++i) {
        const int w = ((seed >> (i % 16)) & 1) ? 3 : 1;
        if (i % 2 == 0) b.FillRect(x, 0, w, 50, 0x000000);
        x += w;
    }
}

struct BoletoReport {
    std::unique_ptr<TClientDataSet> ds = Titles();
    TQuickRep rep;
    BoletoReport() {
        rep.Page.TopMargin = 5;
        rep.Page.BottomMargin = 0;
        auto* band = new TQRBand(&rep, TQRBandType::rbDetail);
        band->Height = 1090;
        const char* fields[] = {"NOSSO_NUMERO", "SACADO", "VALOR", "LINHA"};
        for (int i = 0; i < 30; ++i) {
            auto* cap = new TQRLabel(band);
            cap->Caption = "Campo do boleto " + std::to_string(i);
            cap->Font.Size = 6;
            cap->SetBounds(2 + (i % 3) * 240, 20 + (i / 3) * 100, 230, 10);
            auto* val = new TQRDBText(band);
            val->DataSet = ds.get();
            val->DataField = fields[i % 4];
            if (i % 4 == 2) {
                val->Mask = "#,##0.00";
                val->Alignment = TTextAlign::Right;
            }
            val->Font.Size = 8;
            val->SetBounds(8 + (i % 3) * 240, 31 + (i / 3) * 100, 220, 14);
        }
        for (int i = 0; i < 6; ++i) {
            auto* line = new TQRShape(band);
            line->Shape = TQRShapeType::qrsHorLine;
            line->SetBounds(0, 18 + i * 170, 718, 1);
        }
        auto* bars = new TQRImage(band);
        bars->Stretch = true;
        bars->SetBounds(0, 1030, 415, 49);
        band->BeforePrint = [this, bars](TQRBand*, bool&) { DrawBars(bars->Picture.Bitmap(), rep.RecordNumber() * 7919); };
        rep.DataSet = ds.get();
    }
};

std::string OutPath() {
    return (std::filesystem::temp_directory_path() / ("vorna-bench-" + std::to_string(getpid()) + ".pdf")).string();
}

void BM_BoletoPagesToPdf(benchmark::State& state) {
    BoletoReport r;
    const std::string out = OutPath();
    {
        // Font discovery happens once per process; keep it out of the timing.
        TTextMeasurer warm;
        warm.TextWidth("x", TReportFont{});
    }
    for (auto _ : state) {
        r.rep.Prepare();
        r.rep.ExportToPDF(out);
    }
    state.SetItemsProcessed(state.iterations() * r.rep.PageCount());
    state.counters["pages"] = r.rep.PageCount();
    std::remove(out.c_str());
}
BENCHMARK(BM_BoletoPagesToPdf)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BoletoLayoutOnly(benchmark::State& state) {
    BoletoReport r;
    for (auto _ : state) r.rep.Prepare();
    state.SetItemsProcessed(state.iterations() * r.rep.PageCount());
}
BENCHMARK(BM_BoletoLayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(2);

// The floor: the same page objects drawn into a PDF, no layout.
void BM_SamePdfObjectsWithoutLayout(benchmark::State& state) {
    BoletoReport r;
    r.rep.Prepare();
    const std::string out = OutPath();
    for (auto _ : state) RenderPdf(r.rep.PreparedPages(), out);
    state.SetItemsProcessed(state.iterations() * r.rep.PageCount());
    std::remove(out.c_str());
}
BENCHMARK(BM_SamePdfObjectsWithoutLayout)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(argc, argv, {Meta::RazaoCpu("1,000 boleto pages laid out and written / the same pages written", "BM_BoletoPagesToPdf/min_time:3.000",
                                        "BM_SamePdfObjectsWithoutLayout/min_time:3.000", 1.5)});
}
