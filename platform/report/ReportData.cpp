// Reports over the database layer's data sets: a closed data set is opened at the first record;
// a field that is not there is an error that names the printable, the field and the data set.
#include "platform/report/ReportData.h"

#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/report/Render.h"

namespace vorna::reportdata {

namespace {

TField& FieldOf(const TDataSet& ds, const std::string& field, const std::string& who) {
    TField* f = ds.FindField(field);
    if (!f) throw EReportError(who + ": field \"" + field + "\" not found in " + Name(ds));
    return *f;
}

bool IsDateField(const TField& f) { return f.Is<TDateTimeField>(); }
bool IsNumberField(const TField& f) { return f.Is<TNumericField>(); }

}  // namespace

void First(TDataSet& ds) {
    if (!ds.Active()) ds.Open();
    ds.First();
}

bool Eof(const TDataSet& ds) { return ds.Eof(); }
void Next(TDataSet& ds) { ds.Next(); }
void Prior(TDataSet& ds) { ds.Prior(); }
bool IsEmpty(const TDataSet& ds) { return ds.IsEmpty(); }
int RecordCount(TDataSet& ds) { return ds.RecordCount(); }
std::string Name(const TDataSet& ds) { return ds.Name().empty() ? std::string(ds.ClassName()) : ds.Name(); }
bool HasField(const TDataSet& ds, const std::string& field) { return ds.FindField(field) != nullptr; }

std::string FieldText(const TDataSet& ds, const std::string& field, const std::string& mask, const std::string& who) {
    TField& f = FieldOf(ds, field, who);
    if (mask.empty() || f.IsNull()) return f.DisplayText();
    if (IsDateField(f)) return FormatDateTime(mask, f.AsDateTime());
    if (IsNumberField(f)) return FormatFloat(mask, f.AsFloat());
    return f.DisplayText();
}

std::string FieldBytes(const TDataSet& ds, const std::string& field, const std::string& who) {
    TField& f = FieldOf(ds, field, who);
    return f.IsNull() ? std::string() : f.Data().s;
}

Variant FieldValue(const TDataSet& ds, const std::string& field, const std::string& who) {
    return FieldOf(ds, field, who).AsVariant();
}

}  // namespace vorna::reportdata
