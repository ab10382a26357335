// The spreadsheet writer component a form carries: a file name and its worksheets by name; a data
// set goes to the first worksheet when written, the others stay empty.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Classes.h"

namespace vorna {

class TDataSet;

class TXLSReadWriteII : public TComponent {
    VORNA_CLASS(TXLSReadWriteII, TComponent)
public:
    using TComponent::TComponent;
    std::string Filename;

    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    const std::string& SheetName(int i) const { return sheets_.at(i); }
    void SetSheetName(int i, const std::string& name) { sheets_.at(i) = name; }
    // Back to one worksheet with its default name.
    void Clear() { sheets_ = {"Sheet1"}; }
    void AddSheet() { sheets_.push_back("Sheet" + std::to_string(sheets_.size() + 1)); }
    // Writes the data set's rows (header in row 0) into the first worksheet and saves Filename
    // through a temporary file; ESpreadsheetError on failure, with no file left at the target.
    void WriteDataSet(TDataSet& ds);

private:
    std::vector<std::string> sheets_{"Sheet1"};
};

}  // namespace vorna
