// The read through the data set that the database benchmarks measure: every row of a statement
// through TQuery on "Data_Base", each cell of each row looked at as a screen would, in every
// iteration; items are the rows read.
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

namespace vorna::bench {

inline void LeTudoPorTQuery(benchmark::State& state, const std::string& sql, int colunas, int linhas) {
    for (auto _ : state) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.Add(sql);
        q.Open();
        double sum = 0;
        size_t chars = 0;
        auto& f = q.Fields();
        while (!q.Eof()) {
            for (int c = 0; c < colunas; ++c) {
                const DbValue& v = f[c]->Data();
                if (v.kind == DbValue::Text) chars += v.s.size();
                else sum += v.AsDouble();
            }
            q.Next();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * linhas);
}

}  // namespace vorna::bench
