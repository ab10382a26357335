// Merging PDF files into one, pages in list order (libqpdf). Used to put several boletos into one
// file for printing or mailing.
#pragma once
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"

namespace vorna {

VORNA_EXCEPTION_CLASS(EPdfError, Exception)

// Writes one PDF holding every page of the inputs, in order, to output (through a temporary name
// and a rename). A missing, unreadable or damaged input, or an empty list, raises EPdfError naming
// the file, and no output file is written (an existing one is left as it was). A title, when
// given, goes into the merged document's information.
void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output, const std::string& title = "");

// Page count of a PDF file; EPdfError when it cannot be read.
int PdfPageCount(const std::string& fileName);

}  // namespace vorna
