/*
 * Builds a layer image and a module bank image in memory, loads both into a sound system running
 * on its own pool, starts 64 instances of the one module, and times timer updates while a global
 * changes. The constructor of sEngine does the setup in the order the calls need, and enters a
 * critical section that its destructor leaves, so the timed loop runs inside it. The mixer hook
 * and the sndlyra tables are process-wide state, which is why the fixture puts the hook back to
 * null at the end.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"
#include "HBFrame/Package/VEVaz/tests/cLyraDataBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"
#include "Platform/Emulation/AudioQueue.h"
#include "Platform/Sound/cSndAudioMixer.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>
#include <vector>

namespace bench_sndlyra
{
// One 100 Hz tick of the audio-event engine with 64 live instances of a
// 20-component engine-sound module: a player, an envelope, an oscillator
// and a ramp fed from the globals through arithmetic. The tick has 10 ms;
// the engine should take under 1 % of it.
namespace
{
// Used for the module's record, for the number of events begun and for the check on the live
// count, so the three stay in step.
constexpr int32 kInstances = 64;

std::vector<uint8> Layer()
{
    cLyraLayerBuilder layer;
    // The last arguments, 2 and 3, are the numbers ModuleBank gives its two LYRAKIND_INPUT
    // components.
    layer.InputParam(0, 127, 1, 1, 2);
    layer.InputParam(0, 127, 1, 1, 3);
    layer.Event({}, {layer.Trigger(1, 1, 1)}, {});
    layer.Global({0});
    layer.Global({1});
    return layer.Build();
}

std::vector<uint8> ModuleBank()
{
    // Component returns a handle that Link takes as source or target, so a component must exist
    // before it is linked. Its third argument is the input count: the ramp has 3 and is linked at
    // inputs 0, 1 and 2.
    cLyraBankBuilder bank(1);
    bank.Module(1, kInstances, 0, 0);
    const int32 begin = bank.Component(1, LYRAKIND_TRIGGER, 0);
    const int32 speed = bank.Component(2, LYRAKIND_INPUT, 0);
    const int32 throttle = bank.Component(3, LYRAKIND_INPUT, 0);
    const int32 one = bank.Component(4, LYRAKIND_STATIC, 0, {{1}});
    const int32 base = bank.Component(5, LYRAKIND_STATIC, 0, {{4096}});
    const int32 period = bank.Component(6, LYRAKIND_STATIC, 0, {{250}});
    const int32 rampTime = bank.Component(7, LYRAKIND_STATIC, 0, {{200}});
    const int32 nominal = bank.Component(8, LYRAKIND_STATIC, 0, {{4096}});
    const int32 points = bank.Values<int32>({100, 127, 100000, 127});
    const int32 envelope = bank.Component(9, LYRAKIND_ENVELOPE, 1, {{0, points}, {2}, {0}});
    const int32 oscillator = bank.Component(10, LYRAKIND_OSCILLATOR, 2, {{0}});
    const int32 sum = bank.Component(11, LYRAKIND_ADD, 2, {{2}, {100000}});
    const int32 scale = bank.Component(12, LYRAKIND_SCALE, 2, {{64}, {2}});
    const int32 ramp = bank.Component(13, LYRAKIND_RAMP, 3);
    const int32 volume = bank.Component(14, LYRAKIND_MULTIPLY, 2, {{0x7FFF}});
    const int32 maximum = bank.Component(15, LYRAKIND_MAXIMUM, 2, {{2}});
    const int32 warp = bank.Component(16, LYRAKIND_WARP, 1);
    const int32 minimum = bank.Component(17, LYRAKIND_MINIMUM, 2, {{2}});
    // Of the eleven inputs, 0, 1, 2 and 7 are linked below.
    const int32 player = bank.Component(18, LYRAKIND_PLAYER, 11, {{0, bank.PlayerTable({0x4000})}});
    const int32 merge = bank.Component(19, LYRAKIND_MERGE, 1);
    // The handle is dropped and no Link reaches this component, so nothing in the graph drives it
    // while the instances are being timed.
    bank.Component(20, LYRAKIND_DESTROY, 1);
    bank.Link(one, 0, envelope, 0);
    bank.Link(period, 0, oscillator, 0);
    bank.Link(throttle, 0, oscillator, 1);
    bank.Link(oscillator, 0, sum, 0);
    bank.Link(speed, 0, sum, 1);
    bank.Link(base, 0, scale, 0);
    bank.Link(sum, 0, scale, 1);
    bank.Link(rampTime, 0, ramp, 0);
    bank.Link(nominal, 0, ramp, 1);
    bank.Link(scale, 0, ramp, 2);
    bank.Link(envelope, 0, volume, 0);
    bank.Link(one, 0, volume, 1);
    bank.Link(volume, 0, maximum, 0);
    bank.Link(throttle, 0, maximum, 1);
    bank.Link(maximum, 0, warp, 0);
    bank.Link(warp, 0, minimum, 0);
    bank.Link(volume, 0, minimum, 1);
    bank.Link(ramp, 0, player, 0);
    bank.Link(nominal, 0, player, 1);
    bank.Link(minimum, 0, player, 2);
    bank.Link(one, 0, player, 7);
    bank.Link(begin, 0, merge, 0);
    bank.SoundBank(cSndBankBuilder().Patch().Mono16(std::vector<int16>(2205, 3000), true).Build());
    return bank.Build();
}

struct sEngine
{
    cSndAudioMixer mixer;
    std::vector<uint8> pool = std::vector<uint8>(400000);
    std::vector<uint8> layer = Layer();
    std::vector<uint8> modules = ModuleBank();

    sEngine()
    {
        MacAudioQueueUseMixer(&mixer);
        SNDOPTIONS options{};
        SNDSYS_getopts(&options);
        SNDSYS_setopts(&options);
        // These checks abort instead of asserting, so they also hold in builds with NDEBUG.
        if (SNDSYSI_init(pool.data(), static_cast<int32>(pool.size()), 0) != 0)
            std::abort();
        SNDSYS_entercritical();
        SNDLYRA_addsystem(layer.data(), static_cast<int32>(layer.size()));
        SNDLYRA_addmodulebank(modules.data(), static_cast<int32>(modules.size()), "", 0, nullptr);
        const int32 values[] = {0};
        for (int32 instance = 0; instance < kInstances; ++instance)
            SNDLYRA_beginevent(values, 1);
        SNDLYRA_setglobal(0, 60);
        SNDLYRA_setglobal(1, 90);
        // Fewer live instances would make the tick look cheaper than it is. The bank pointer is
        // tested first because the second operand reads through it.
        if (sndlyra.banks[0] == nullptr || sndlyra.banks[0]->modules[0].live != kInstances)
            std::abort();
    }

    ~sEngine()
    {
        // The members are destroyed after this body, so the pool and both images still exist
        // during the restore, and the mixer is unhooked before it goes away.
        SNDSYS_restore();
        SNDSYS_leavecritical();
        MacAudioQueueUseMixer(nullptr);
    }
};

void BM_EngineTick64Instances(benchmark::State& state)
{
    sEngine engine;
    int32 speed = 0;
    for (auto _ : state)
    {
        // The mask keeps the value in the 0 to 127 range given to InputParam: the 128th tick
        // writes 127 and the 129th writes 0 again.
        SNDLYRA_setglobal(0, speed++ & 127);
        LYRAI_timerupdate();
    }
    // Ticks per 10 ms of work: 100 and above is at most 1 % of the tick.
    state.counters["ticks_per_10ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 100.0, benchmark::Counter::kIsRate);
}
} // namespace

QM_BENCHMARK(BM_EngineTick64Instances)->Unit(benchmark::kMicrosecond);
} // namespace bench_sndlyra
