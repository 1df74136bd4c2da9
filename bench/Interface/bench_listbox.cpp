// Filling a list box with 10,000 entries and sorting it, against std::sort
// of the same strings.
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace bench_listbox
{
namespace
{
constexpr int kListBenchEntries = 10000;

std::vector<std::string> MakeNames()
{
    // The fixed seed makes a rerun sort the same strings.
    std::mt19937 random(7);
    // Both ends are included, so in ASCII this draws from the 58 codes 65 to 122, among them the
    // six punctuation marks between Z and a.
    std::uniform_int_distribution<int> letter('A', 'z');
    std::vector<std::string> names(kListBenchEntries);
    for (std::string& name : names)
        for (int i = 0; i < 12; ++i)
            name.push_back(char(letter(random)));
    return names;
}

// Built on the first call and then shared, so the three benchmarks work on the same strings in the
// same starting order.
const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = MakeNames();
    return names;
}

void BM_ListBoxInsertAndSort(benchmark::State& state)
{
    for (auto _ : state)
    {
        cJXAutoRefCount<cHBWinListBox> list(new cHBWinListBox(false));
        for (const std::string& name : Names())
            list->InsertString(cJXString(name.c_str()), cIHBWinListBox::kLastIndex, 0);
        list->Sort();
        benchmark::DoNotOptimize(list->GetLineCount());
    }
}
QM_BENCHMARK(BM_ListBoxInsertAndSort)->Unit(benchmark::kMillisecond);

void BM_ListBoxSortOnly(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The list is refilled for every pass with the clock stopped, since a second Sort of the
        // same list would start from entries already in order.
        state.PauseTiming();
        cJXAutoRefCount<cHBWinListBox> list(new cHBWinListBox(false));
        for (const std::string& name : Names())
            list->InsertString(cJXString(name.c_str()), cIHBWinListBox::kLastIndex, 0);
        state.ResumeTiming();
        list->Sort();
        benchmark::DoNotOptimize(list->GetLineCount());
    }
}
QM_BENCHMARK(BM_ListBoxSortOnly)->Unit(benchmark::kMillisecond);

void BM_StdSortOfTheSameStrings(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Sorts a copy, as the shared names must stay unsorted for the next pass; the copying is
        // part of the measured time.
        std::vector<std::string> names = Names();
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}
QM_BENCHMARK(BM_StdSortOfTheSameStrings)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_listbox
