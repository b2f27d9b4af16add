// Laying out and resizing a table of 40 x 40 cells, the largest the table properties allow. Every
// layout lays every cell out three times and asks its column's settings each time.
#include <benchmark/benchmark.h>

#include "model/so_cell.h"
#include "model/so_table.h"
#include "settings/app_data.h"

namespace {

void Settings()
{
    AppData.SetInt(AppKey::TableMargin, 15);
    AppData.SetInt(AppKey::MinimumTableCellWidth, 25);
}

void LayOutTable(benchmark::State& state)
{
    Settings();
    const int n = int(state.range(0));
    TSOTable table(nullptr, nullptr);
    table.SetTableType(TableType::FreeForm);
    table.CreateGrid(n, n);
    for (auto _ : state) {
        table.Format(0, 800);
        benchmark::DoNotOptimize(table.GetBottom());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(LayOutTable)->Arg(10)->Arg(40);

void ResizeTable(benchmark::State& state)
{
    Settings();
    TSOTable table(nullptr, nullptr);
    table.CreateGrid(40, 40);
    for (auto _ : state) {
        table.Resize(20, 20);
        table.Resize(40, 40);
    }
}
BENCHMARK(ResizeTable);

} // namespace

BENCHMARK_MAIN();
