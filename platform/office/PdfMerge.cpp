// PDF merge on libqpdf: each input is parsed strictly (no silent repair of a damaged file), its
// pages are copied into an empty document, and the result is written beside the target first.
#include "platform/office/PdfMerge.h"

// Use qpdf 11 as is: its pointer type is std::shared_ptr, no transition shims wanted.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <memory>

#include "platform/report/AtomicFile.h"

namespace vorna {

namespace {

std::unique_ptr<QPDF> OpenPdf(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) throw EPdfError("Arquivo PDF não encontrado: \"" + fileName + "\"");
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    try {
        pdf->processFile(fileName.c_str());
        // Touch every page so that a broken page tree shows here, not while writing.
        QPDFPageDocumentHelper(*pdf).getAllPages();
    } catch (const std::exception& e) {
        throw EPdfError("Arquivo PDF danificado ou ilegível \"" + fileName + "\": " + e.what());
    }
    return pdf;
}

}  // namespace

void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output, const std::string& title) {
    if (inputs.empty()) throw EPdfError("Nenhum arquivo PDF para juntar em \"" + output + "\"");
    std::vector<std::unique_ptr<QPDF>> sources;
    for (const std::string& f : inputs) sources.push_back(OpenPdf(f));
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    for (size_t i = 0; i < sources.size(); ++i) {
        try {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources[i]).getAllPages())
                target.addPage(page, false);
        } catch (const std::exception& e) {
            throw EPdfError("Arquivo PDF danificado ou ilegível \"" + inputs[i] + "\": " + e.what());
        }
    }
    if (!title.empty()) {
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
        merged.getTrailer().replaceKey("/Info", merged.makeIndirectObject(info));
    }
    WriteThroughTemp(output, [&](const std::string& tmp) {
        try {
            QPDFWriter writer(merged, tmp.c_str());
            writer.setStaticID(false);
            writer.write();
        } catch (const std::exception& e) {
            throw EPdfError("Não foi possível gravar o PDF juntado \"" + output + "\": " + e.what());
        }
    });
}

int PdfPageCount(const std::string& fileName) {
    auto pdf = OpenPdf(fileName);
    return static_cast<int>(QPDFPageDocumentHelper(*pdf).getAllPages().size());
}

}  // namespace vorna
