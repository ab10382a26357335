// Anonymous PL/SQL blocks: prepared here, run by the block runner.
#include "platform/base/SysUtils.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace vorna::sqlite {

std::unique_ptr<TDbStatement> PrepareBlock(SqliteConnection& c, std::string_view text, std::vector<std::string> params,
                                           std::string shown) {
    EDatabaseError e("PL/SQL blocks are not supported yet");
    e.SetDetail(shown);
    throw e;
}

}  // namespace vorna::sqlite
