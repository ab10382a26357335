// Update statements a live query builds from its fields' provider flags: fields in update are
// written, key fields (or, with none, fields in where) find the row by their old values.
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLexer.h"

namespace vorna {

static std::string TableOfSelect(const std::string& text) {
    std::vector<sql::Token> toks;
    for (sql::Token& t : sql::Tokenize(text))
        if (!t.Blank()) toks.push_back(std::move(t));
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        if (!toks[i].Is("FROM")) continue;
        std::string name = toks[i + 1].text;
        for (size_t j = i + 2; j + 1 < toks.size() && toks[j].IsOp("."); j += 2) name += "." + toks[j + 1].text;
        return name;
    }
    return {};
}

void TQuery::WriteGenerated(TUpdateKind kind) {
    std::string table = UpdateTableName.empty() ? TableOfSelect(SQL.Text()) : UpdateTableName;
    if (!RequestLive || table.empty()) DatabaseError("Cannot modify a read-only dataset", this);
    bool anyKey = false;
    for (TField* f : Fields()) anyKey = anyKey || (!f->Calculated() && (f->ProviderFlags & pfInKey));
    unsigned whereFlag = anyKey ? pfInKey : pfInWhere;

    std::string text;
    std::vector<DbValue> values;
    auto mark = [&](DbValue v) {
        values.push_back(std::move(v));
        return ":V" + std::to_string(values.size());
    };
    std::string where;
    auto addWhere = [&] {
        for (TField* f : Fields()) {
            if (f->Calculated() || !(f->ProviderFlags & whereFlag)) continue;
            DbValue old = OldFieldData(f);
            where += where.empty() ? " WHERE " : " AND ";
            if (old.IsNull()) where += f->FieldName() + " IS NULL";
            else where += f->FieldName() + " = " + mark(std::move(old));
        }
    };
    if (kind == TUpdateKind::ukInsert) {
        std::string cols, marks;
        for (TField* f : Fields()) {
            if (f->Calculated() || !(f->ProviderFlags & pfInUpdate)) continue;
            cols += (cols.empty() ? "" : ", ") + f->FieldName();
            marks += (marks.empty() ? "" : ", ") + mark(f->Data());
        }
        text = "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    } else if (kind == TUpdateKind::ukModify) {
        std::string sets;
        for (TField* f : Fields()) {
            if (f->Calculated() || !(f->ProviderFlags & pfInUpdate)) continue;
            if (f->Data() == OldFieldData(f)) continue;
            sets += (sets.empty() ? "" : ", ") + f->FieldName() + " = " + mark(f->Data());
        }
        if (sets.empty()) return;
        text = "UPDATE " + table + " SET " + sets;
        addWhere();
        text += where;
    } else {
        text = "DELETE FROM " + table;
        addWhere();
        text += where;
    }
    std::unique_ptr<TDbStatement> st = Database().Connection().Prepare(text);
    for (size_t i = 0; i < values.size(); ++i) st->Bind(static_cast<int>(i) + 1, values[i]);
    st->Step();
    if (st->RowsAffected() != 1) DatabaseError("Update failed", this);
}

}  // namespace vorna
