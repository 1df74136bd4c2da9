// Arbitrary text read as a score: versions, header counts, long names and
// exclusion groups. The grid stays within its 64 x 64 cells, names within
// 255 bytes; then a score player over the score plays 20 beats against a
// sound manager of fake sounds, on a clock the target moves.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"
#include "HBFrame/Sound/Tarnwell/cTarnPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"
#include "HBFrame/Sound/Tarnwell/tests/cFakeTarnSnd.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>

namespace fuzz_scores
{
namespace
{
constexpr int kBeats = 20;

// Every ask gets a new fake sound.
class cFakeSoundManager : public cNeutralSndMgr
{
public:
    bool GetSound(uint32, uint32, cIHBVariant*, uint32 iid, void** out) override { return Give(iid, out); }
    bool GetSound(cIHBString&, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        return Give(iid, out);
    }

private:
    static bool Give(uint32 iid, void** out)
    {
        // The local reference keeps the new sound alive across the query; the caller's own
        // reference comes from QueryInterface, so a refused iid leaves nothing behind once this
        // one is dropped.
        cJXAutoRefCount<cFakeTarnSnd> sound(new cFakeTarnSnd);
        return sound->QueryInterface(iid, out);
    }
};

// Milliseconds, carried over from one input to the next and never set back, so the timers see time
// only move forward.
uint64 sNow = 1000;
uint64 Now()
{
    return sNow;
}

void SetUpOnce()
{
    // The static's initializer runs on the first input only; later inputs share the same
    // framework, services and tick source.
    static const bool sDone = []
    {
        auto* framework = new cHBFramework();
        cHBFramework::sSetFrameWork(framework);
        auto* sounds = new cNeutralSndSys;
        auto* manager = new cFakeSoundManager;
        framework->AddSystemService(sounds);
        framework->AddSystemService(manager);
        sounds->Init();
        manager->Init();
        cJXTimer::SetTickSource(&Now);
        return true;
    }();
    (void)sDone;
}

void CheckGrid(cTarnScore& score)
{
    const tTarnScoreSettings& settings = score.Settings();
    FuzzRequire(settings.HasValidGrid());
    // All 64 x 64 cells are asked for, even when the settings state fewer, so a cell kept outside
    // the stated grid is caught: with 8 rows, row 8 must give null.
    for (uint32 row = 0; row < 64; ++row)
    {
        for (uint32 column = 0; column < 64; ++column)
        {
            cITarnCell* cell = score.GetCell(row, column, 0);
            if (int32(row) >= settings.rows || int32(column) >= settings.columns)
                FuzzRequire(cell == nullptr);
            if (cell)
                FuzzRequire(cell->GetFilename().Strlen() <= 255);
        }
    }
}

void PlayBeats(cTarnScore& score)
{
    cJXAutoRefCount<cTarnPlayer> player(new cTarnPlayer);
    player->Init(&score, cJXString());
    // A fixed seed makes the player's random picks repeat for the same input.
    player->CellRandom().Seed(1);
    player->Play();
    const int32 tempo = score.Settings().tempo;
    // Tempo 120 gives 500 ms. Tempo 70000 would divide to 0 and stop the clock, so it is raised to
    // 1; zero or negative tempos take 500, avoiding a division by zero or a huge unsigned value.
    const uint64 beatMs = tempo > 0 ? std::max<uint64>(60000 / uint64(tempo), 1) : 500;
    for (int beat = 0; beat < kBeats; ++beat)
    {
        sNow += beatMs;
        player->Update(0);
    }
    // The clock stands still here, so this last update differs by the new position alone.
    player->SetXPos(score.Settings().columnGradient);
    player->SetYPos(score.Settings().rowGradient);
    player->Update(0);
    player->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    SetUpOnce();
    cJXString text;
    text.FromChar(reinterpret_cast<const char*>(data), uint32(size));
    cJXAutoRefCount<cTarnScore> score(new cTarnScore);
    // The checks below run whatever the text held, so even text that is no score must leave a
    // valid grid.
    score->ParseScore(text);
    CheckGrid(*score);
    PlayBeats(*score);
    return 0;
}
} // namespace fuzz_scores

QM_FUZZ_ENTRY(scores)
