// Placeholder until the database layer lands: reports without data sets work; a report bound to
// a data set raises.
#include "platform/report/ReportData.h"

#include "platform/report/Render.h"

namespace vorna::reportdata {

namespace {
[[noreturn]] void NoDb() { throw EReportError("Data sets are not available"); }
}  // namespace

void First(TDataSet&) { NoDb(); }
bool Eof(const TDataSet&) { NoDb(); }
void Next(TDataSet&) { NoDb(); }
void Prior(TDataSet&) { NoDb(); }
bool IsEmpty(const TDataSet&) { NoDb(); }
int RecordCount(TDataSet&) { NoDb(); }
std::string Name(const TDataSet&) { NoDb(); }
bool HasField(const TDataSet&, const std::string&) { NoDb(); }
std::string FieldText(const TDataSet&, const std::string&, const std::string&, const std::string&) { NoDb(); }
std::string FieldBytes(const TDataSet&, const std::string&, const std::string&) { NoDb(); }
Variant FieldValue(const TDataSet&, const std::string&, const std::string&) { NoDb(); }

}  // namespace vorna::reportdata
