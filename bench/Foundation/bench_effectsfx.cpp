// A 5,000-line effects file (ID tables, bindings, effect blocks with select
// groups, placed components, events and anonymous components) read by the
// effects parser, against the command language's own pass over the same
// lines: the file driver cutting each line into arguments.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/VQMShakeDescriptionTypes.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMParticlesDescription.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/tests/EffectsParserBed.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cFileParser.h"
#include "bench/cBenchRatio.h"
#include "bench/cBenchTextFile.h"

#include "bench/QMBenchmark.h"

#include <fstream>
#include <string>

namespace bench_effectsfx
{
namespace
{
// Total lines of the file and the items reported per pass, so WriteEffectsFile must hit it
// exactly.
constexpr int kLines = 5000;

// One effect block of twelve lines.
void WriteEffect(std::ofstream& out, int i)
{
    // The index varies the numbers from block to block: i = 9 gives priority 5 and a middle offset
    // of 2. A line added or removed here must be matched in kEffectLines.
    out << "effect fx" << i << " -noAutoStop -priority " << 1 + i % 5 << "\n"
        << "  particleEffect smoke -offset (0 " << i % 7 << " 0) -rotateY 0.25 -lodRange 1 3\n"
        << "  decalEffect scorch -scale 2 -emitScale 1 3\n"
        << "  select\n"
        << "    visualEffect base -prob 0.25\n"
        << "    visualEffect base\n"
        << "    visualEffect base\n"
        << "  end\n"
        << "  shakeEffect rumble -noEpicentre\n"
        << "  flashEffect glare -epicentre 200\n"
        << "  chainEffect base\n"
        << "end\n";
}

constexpr int kEffectLines = 12;

void WriteEffectsFile(std::ofstream& out)
{
    // These nine lines define what the later ones refer to: every block from WriteEffect uses the
    // effect base, and the effect once uses boom and hill.
    out << "soundID boom 1\nbrushID hill 2\neffect base\nend\n"
           "effect once\n  soundEffect -name boom\n  brushEffect -name hill -rate 2\n"
           "  demolishEffect -demolish 2 -explode\nend\n";
    int written = 9;
    for (int i = 0; written + kEffectLines <= kLines; ++i, written += kEffectLines)
        WriteEffect(out, i);
    // Single-line bindings fill the remaining 11 lines, alternating between the two kinds: i = 0
    // writes "effectID 7 0 base" and i = 1 writes "textureID tex1 5".
    for (int i = 0; written < kLines; ++i, ++written)
        out << (i % 2 ? "textureID tex" : "effectID 7 ") << i << (i % 2 ? " 5" : " base") << "  # a note\n";
}

// Written once per process, removed at exit.
const cBenchTextFile& EffectsFile()
{
    static const cBenchTextFile sFile("effectsfx", "main.fx", &WriteEffectsFile);
    return sFile;
}

// The descriptions the file's components name.
void Describe(cTestCollection& collection)
{
    // The names must match those written by WriteEffect: smoke, scorch, rumble and glare. The
    // descriptions themselves are default ones, since only the parsing is of interest.
    collection.AddParticleDescription("smoke", cVQMParticlesDescription());
    collection.AddDecalDescription("scorch", cVQMDecalDescription());
    collection.AddShakeDescription("rumble", cVQMShakeDescription());
    collection.AddLightDescription("glare", cVQMLightDescription());
}

void BM_ParseEffectsFile(benchmark::State& state)
{
    // Declared before the parser, which is given its address, so that it is destroyed after the
    // parser and the file driver.
    cParserManager manager;
    Describe(manager.mCollection);
    cJXAutoRefCount<cVQMEffectsParser> parser(new cVQMEffectsParser);
    parser->SetManager(&manager);
    // The driver, the parser and the manager serve all passes, so each pass parses the same file
    // again into the same collection.
    cJXAutoRefCount<nKZRes::cFileParser> files(new nKZRes::cFileParser);
    files->SetParser(parser->AsCommandParser());
    files->AddInputFilePath(EffectsFile().Path().c_str(), nKZRes::cIFileParser::kRequired);
    for (auto _ : state)
    {
        if (!files->ParseFiles())
            state.SkipWithError(files->ErrorString().ToChar());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
QM_BENCHMARK(BM_ParseEffectsFile)->Unit(benchmark::kMillisecond);

// Cuts every line into its arguments and does nothing with them.
class cSplittingParser : public nKZRes::cCommandParser
{
public:
    // Overrides the command parser's handling of a line, so that the driver's reading and the
    // cutting are all that is left to time.
    void ParseCommand(const cJXString& line) override
    {
        nKZRes::SplitIntoArguments(mArguments, line);
        benchmark::DoNotOptimize(mArguments.data());
    }

private:
    // A member, not a local, so that one list serves all lines.
    nKZRes::tArgumentList mArguments;
};

void BM_SplitEffectsFileLines(benchmark::State& state)
{
    cJXAutoRefCount<nKZRes::cFileParser> files(new nKZRes::cFileParser);
    // No manager or descriptions are needed here, because the lines are cut but not interpreted.
    files->SetParser(cJXAutoRefCount<cSplittingParser>(new cSplittingParser));
    files->AddInputFilePath(EffectsFile().Path().c_str(), nKZRes::cIFileParser::kRequired);
    for (auto _ : state)
    {
        if (!files->ParseFiles())
            state.SkipWithError(files->ErrorString().ToChar());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
QM_BENCHMARK(BM_SplitEffectsFileLines)->Unit(benchmark::kMillisecond);

// Shows what interpreting the effects costs on top of reading and cutting the same lines.
QM_BENCH_RATIO("BM_ParseEffectsFile", "BM_SplitEffectsFileLines");
} // namespace
} // namespace bench_effectsfx
