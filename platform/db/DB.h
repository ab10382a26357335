// Shared names of the database layer: field types, data-set states, provider flags, update kinds,
// and the error helper every class of the layer raises through.
#pragma once
#include <string>
#include <string_view>

namespace vorna {

class TDataSet;
class TField;
class TFields;
class TParam;
class TParams;
class TDatabase;
class TDataSource;
class TDataLink;
class TQuery;
class TUpdateSQL;
class TClientDataSet;
class TDbConnection;
class Exception;

enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftFixedChar, ftWideString, ftLargeint, ftFMTBcd, ftOraBlob, ftOraClob
};

enum class TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
    dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = unsigned;

enum class TUpdateKind { ukModify, ukInsert, ukDelete };
enum class TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TDataAction { daFail, daAbort, daRetry };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// What a write says when the row it meant no longer holds what the record read: another session
// changed or deleted it since.
inline constexpr const char* kRecordChanged = "O registro foi alterado por outro usuário";

// Raises EDatabaseError with the message, naming the component when one is given.
[[noreturn]] void DatabaseError(const std::string& message, const class TComponent* component = nullptr);

const char* FieldTypeName(TFieldType t);

}  // namespace vorna
