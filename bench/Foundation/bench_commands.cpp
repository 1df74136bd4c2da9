// A 10,000-line command file (variables, expressions, comments and a macro
// created 1,000 times) parsed by the file parser and read line by line with
// the text-file reader, both against the C library's fgets on the same file.
#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cFileParser.h"
#include "bench/cBenchRatio.h"
#include "bench/cBenchTextFile.h"

#include "bench/QMBenchmark.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace bench_commands
{
namespace
{
// Counts every line of the file, the six header lines included. The benchmarks report it as items
// per pass, so the writer must produce exactly this many.
constexpr int kLines = 10000;
constexpr int kCreates = 1000;

void WriteCommandFile(std::ofstream& out)
{
    // The macro has to be defined before the create lines below that use it, so these lines come
    // first.
    const char* header[] = {"version 2",
                            "set base 0.5",
                            "define m (i n)",
                            "seti count%i %i * 2 + 1",
                            "setf share%i ($base + %i / %n)",
                            "enddef"};
    int written = 0;
    for (const char* line : header)
    {
        out << line << '\n';
        ++written;
    }
    for (int i = 0; written < kLines; ++i, ++written)
    {
        // Multiples of 9 are also multiples of 3, so this test must precede the next one. With
        // 9994 lines left after the header, i reaches 9993 and the last create falls at i = 8991,
        // which gives all 1,000 of them; from i = 9000 on, multiples of 9 become setf lines.
        if (i % 9 == 0 && i / 9 < kCreates)
            out << "create m (" << i << ' ' << kCreates << ")\n";
        else if (i % 3 == 0)
            out << "setf f" << i << " (sqrt(" << i << ") * $base + 2^3 - 7 % 3)  # a note\n";
        else if (i % 3 == 1)
            out << "setc c" << i << " (0.5 0.25 1) -scale 2 -alpha 0.5\n";
        else
            out << "set s" << i << " '$base and more text'\n";
    }
}

// Written once per process, removed at exit.
const cBenchTextFile& CommandFile()
{
    static const cBenchTextFile sFile("commands", "commands.txt", &WriteCommandFile);
    return sFile;
}

void BM_ParseCommandFile(benchmark::State& state)
{
    // Both parsers are built once and serve every pass, so the time holds ParseFiles but not their
    // construction.
    cJXAutoRefCount<nKZRes::cFileParser> files(new nKZRes::cFileParser);
    files->SetParser(cJXAutoRefCount<nKZRes::cCommandParser>(new nKZRes::cCommandParser));
    files->AddInputFilePath(CommandFile().Path().c_str(), nKZRes::cIFileParser::kRequired);
    for (auto _ : state)
    {
        if (!files->ParseFiles())
            state.SkipWithError(files->ErrorString().ToChar());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
QM_BENCHMARK(BM_ParseCommandFile)->Unit(benchmark::kMillisecond);

void BM_ReadCommandFileLines(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Opened anew in each pass, as the fgets loop does with fopen, so that both start at the
        // first line and both pay for opening.
        cJXTextFile file(CommandFile().Path().c_str());
        cJXString line;
        int lines = 0;
        while (file.ReadLine(line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
QM_BENCHMARK(BM_ReadCommandFileLines)->Unit(benchmark::kMillisecond);

void BM_FgetsCommandFileLines(benchmark::State& state)
{
    // Far longer than any line WriteCommandFile produces, so one fgets call reads one whole line.
    // A line that did not fit would be counted in pieces.
    char line[4096];
    for (auto _ : state)
    {
        FILE* file = std::fopen(CommandFile().Path().c_str(), "r");
        int lines = 0;
        while (std::fgets(line, sizeof line, file))
            ++lines;
        std::fclose(file);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
QM_BENCHMARK(BM_FgetsCommandFileLines)->Unit(benchmark::kMillisecond);

// The benchmarks are named by strings, so renaming a function means changing these as well; the
// compiler will not notice.
QM_BENCH_RATIO("BM_ReadCommandFileLines", "BM_FgetsCommandFileLines");
QM_BENCH_RATIO("BM_ParseCommandFile", "BM_FgetsCommandFileLines");
} // namespace
} // namespace bench_commands
