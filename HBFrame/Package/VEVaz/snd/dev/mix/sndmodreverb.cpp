/*
 * Builds a reverb out of filter stages described by a byte stream and mixes its output into the
 * speakers. SNDMIXI_initfx2 picks one configuration from the stream, reads its modules and
 * connections, creates a stage per module, links them and installs SNDMIXI_modlapifxadd as the
 * mixer's effects hook. That hook hands the effects send to the source stage and pulls the graph
 * from its output stages. The graph lives in sModFx, which holds one at a time, so building a new
 * one first tears down the old.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmodreverb.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndgraph.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr int32 kConfigurations = 6;
// Eight bytes that are skipped, then six module counts and six connection counts of four bytes
// each: 8 + 24 + 24 = 56.
constexpr uint32 kModularHeaderBytes = 56;
constexpr uint32 kConnectionBytes = 12;
constexpr int32 kKinds = 10;
// Record size by kind, counting the kind and channel bytes, so 4 bytes leave room for one 16-bit
// field and 8 bytes for three.
constexpr uint32 kKindBytes[kKinds] = {4, 8, 4, 4, 8, 8, 4, 8, 4, 4};
constexpr int32 kSlots = SND_MAXCHANNELS + 1;
// Graphs beyond this many stages are refused; descriptions hold a handful.
constexpr uint32 kMaxModules = 256;
// Stage runs per slice beyond which a graph (shared upstreams pulled along
// every path) is refused.
constexpr uint32 kMaxPulls = 4096;

enum eKind : uint8
{
    kSource = 0,
    kLowPassRC = 1,
    kLowPassFir = 2,
    kHighPassFir = 3,
    kBandPassFir = 4,
    kResonator = 5,
    kAmplifier = 6,
    kEcho = 7,
    kMixer = 8,
    kSplitter = 9
};

// [configuration - 1][outputs - 1][file channel - 1]
constexpr uint8 kMapChannel[4][4][4] = {
    {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},
    {{0, 0, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {1, 3, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 0}, {1, 0, 3, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}},
};

// Extra speakers that receive a speaker's finished block. Speakers count from 0 here and -1 marks
// an unused target: with configuration 1 on four outputs, speaker 0's block is also added to
// speakers 1 and 2.
struct sCopyTo
{
    int32 configuration;
    int32 outputs;
    int32 speaker;
    int32 targets[2];
};
constexpr sCopyTo kCopyTo[] = {
    {1, 2, 0, {1, -1}}, {1, 3, 0, {1, -1}}, {1, 4, 0, {1, 2}},
    {2, 3, 0, {1, -1}}, {2, 4, 1, {2, -1}}, {3, 4, 0, {1, -1}},
};

struct sModule
{
    uint8 kind;
    uint8 channel;
    uint16 p[3];
};

struct sConnection
{
    uint32 source;
    uint32 destination;
    uint8 output;
    uint8 input;
};

// The stages array owns every stage; source and slots only point into it and are not released
// separately.
struct SNDMODFXSTATE
{
    uint8 built;
    int32 configuration;
    int32 outputs;
    int32 count;
    SFILTER** stages;
    SFILTER* source;
    SFILTER* slots[kSlots];
};
SNDMODFXSTATE sModFx;

bool ReadModule(cJXMemIStream& in, sModule& module)
{
    // The kind must be in range before it indexes kKindBytes below.
    if (!in.GetUint8(module.kind) || !in.GetUint8(module.channel) || module.kind >= kKinds)
        return false;
    const uint32 fields = (kKindBytes[module.kind] - 2) / 2;
    for (uint32 index = 0; index < fields; ++index)
        if (!in.GetUint16(module.p[index]))
            return false;
    return true;
}

bool ReadConnection(cJXMemIStream& in, sConnection& connection)
{
    return in.GetUint32(connection.source) && in.GetUint32(connection.destination) &&
           in.GetUint8(connection.output) && in.GetUint8(connection.input) && in.Skip(2);
}

// Module records vary in size, so they have to be read one by one to find where they end;
// connections are fixed at 12 bytes and go in one skip.
bool SkipConfiguration(cJXMemIStream& in, uint32 modules, uint32 connections)
{
    sModule module{};
    for (uint32 index = 0; index < modules; ++index)
        if (!ReadModule(in, module))
            return false;
    // The product is taken in 64 bits because a large count times 12 would wrap in 32 and pass the
    // test.
    return in.Skip(0) && static_cast<uint64>(connections) * kConnectionBytes <= in.GetRemaining() &&
           in.Skip(connections * kConnectionBytes);
}

// The largest configuration that has modules and needs no more channels than there are outputs:
// four outputs with modules only in 1 and 2 gives 2. 0 means none fits.
int32 ChooseConfiguration(const uint32* modules, int32 outputs)
{
    for (int32 configuration = std::min(outputs, kConfigurations); configuration >= 1; --configuration)
        if (modules[configuration - 1] > 0)
            return configuration;
    return 0;
}

// Returns null when the stage can't be created. The rate and the fields paired with it are both
// shifted left by 8, which keeps their ratio: 1000 at 48000 becomes 256000 at 12288000.
SFILTER* BuildModularStage(const sModule& module, int32 rate)
{
    const int32 rate256 = rate << 8;
    SFILTER* stage = nullptr;
    switch (module.kind)
    {
    case kSource:
        return SFILTER_createSOURCE();
    case kLowPassRC:
        if ((stage = SFILTER_createLPFRC()) != nullptr)
            SFILTER_modifyLPFRC(stage, {module.p[1] << 8, rate256, module.p[2]});
        return stage;
    case kLowPassFir:
        if ((stage = SFILTER_createLPFFIR8()) != nullptr)
            SFILTER_modifyLPFFIR8(stage, {module.p[0] << 8, rate256});
        return stage;
    case kHighPassFir:
        if ((stage = SFILTER_createHPFFIR8()) != nullptr)
            SFILTER_modifyHPFFIR8(stage, {module.p[0] << 8, rate256});
        return stage;
    case kBandPassFir:
        if ((stage = SFILTER_createBPFFIR8()) != nullptr)
            SFILTER_modifyBPFFIR8(stage, {module.p[1] << 8, module.p[2] << 8, rate256});
        return stage;
    case kResonator:
        if ((stage = SFILTER_createRESON()) != nullptr)
            SFILTER_modifyRESON(stage, {module.p[0] << 8, rate256, module.p[1] << 8, module.p[2]});
        return stage;
    case kAmplifier:
        if ((stage = SFILTER_createAMPLF()) != nullptr)
            SFILTER_modifyAMPLF(stage, module.p[0]);
        return stage;
    case kEcho:
        if ((stage = SFILTER_createECHO()) != nullptr)
            SFILTER_modifyECHO(stage, {module.p[0], rate256, module.p[1] << 8});
        return stage;
    case kMixer:
        return SFILTER_createMIX();
    default:
        return SFILTER_createSPLIT();
    }
}

// A linear search, -1 for a stage outside the graph. Null also gives -1 once every entry is
// filled, which PullCost relies on for unconnected inputs.
int32 ModularIndexOf(const SFILTER* stage)
{
    for (int32 index = 0; index < sModFx.count; ++index)
        if (sModFx.stages[index] == stage)
            return index;
    return -1;
}

// Whether pulling from reaches target upstream: a link that closed such a
// loop would make a pull never return.
bool ModularReaches(const SFILTER* from, const SFILTER* target)
{
    std::vector<uint8> seen(static_cast<size_t>(sModFx.count), 0);
    std::vector<const SFILTER*> open{from};
    while (!open.empty())
    {
        const SFILTER* stage = open.back();
        open.pop_back();
        const int32 index = ModularIndexOf(stage);
        if (stage == nullptr || index < 0 || seen[static_cast<size_t>(index)])
            continue;
        if (stage == target)
            return true;
        // Marking visited stages keeps a shared upstream from being walked again for each path to
        // it.
        seen[static_cast<size_t>(index)] = 1;
        open.push_back(stage->in1);
        open.push_back(stage->in2);
    }
    return false;
}

// The stages one pull of stage runs, counting a shared upstream once for
// every path to it; saturates at the limit.
uint32 PullCost(const SFILTER* stage, std::vector<uint32>& memo)
{
    const int32 index = ModularIndexOf(stage);
    if (index < 0)
        return 0;
    uint32& cost = memo[static_cast<size_t>(index)];
    // 0 marks a cost not worked out yet, as a finished one is at least 1. The recursion ends only
    // because ConnectModules admits no loops.
    if (cost == 0)
    {
        // If each stage takes the one before it on both inputs, costs run 1, 3, 7 and so on: the
        // twelfth costs 4095 and the thirteenth saturates at 4096.
        const uint64 total = 1ull + PullCost(stage->in1, memo) + PullCost(stage->in2, memo);
        cost = static_cast<uint32>(std::min<uint64>(total, kMaxPulls));
    }
    return cost;
}

// Each output slot is pulled separately, so stages shared between slots count once per slot. A
// saturated cost equals the limit and therefore fails the test.
bool Affordable()
{
    std::vector<uint32> memo(static_cast<size_t>(sModFx.count), 0);
    uint64 total = 0;
    for (const SFILTER* output : sModFx.slots)
        total += PullCost(output, memo);
    return total < kMaxPulls;
}

void ConnectModules(const sConnection& connection)
{
    SFILTER* source = sModFx.stages[connection.source];
    SFILTER* destination = sModFx.stages[connection.destination];
    // The link would loop if the destination already lies upstream of the source, or is the source
    // itself. Such a link is dropped and the rest of the graph is still built.
    if (ModularReaches(source, destination))
        return;
    SFILTER_connect(source, destination, connection.output, connection.input);
}

// Uses the configuration and outputs already stored in sModFx. When two modules map to the same
// slot, the later one replaces the earlier.
void RegisterOutput(SFILTER* stage, uint8 channel)
{
    if (channel < 1 || channel > SND_MAXCHANNELS)
        return;
    const int32 slot = SNDMIXI_mapchannel(sModFx.configuration, sModFx.outputs, channel);
    if (slot > 0)
        sModFx.slots[slot] = stage;
}

// On failure the stages made so far stay in sModFx for the caller to release through
// SNDMIXI_restorefx2.
bool BuildGraph(const std::vector<sModule>& modules, const std::vector<sConnection>& connections, int32 rate)
{
    sModFx.count = static_cast<int32>(modules.size());
    sModFx.stages = static_cast<SFILTER**>(SFILTER_alloc(std::max<int32>(1, sModFx.count) * 8));
    if (sModFx.stages == nullptr)
        return false;
    for (size_t index = 0; index < modules.size(); ++index)
    {
        SFILTER* stage = BuildModularStage(modules[index], rate);
        if (stage == nullptr)
            return false;
        sModFx.stages[index] = stage;
        // Only the first source module is fed the effects send.
        if (modules[index].kind == kSource && sModFx.source == nullptr)
            sModFx.source = stage;
        RegisterOutput(stage, modules[index].channel);
    }
    // Links may name modules in any order, so all stages must exist before the first is connected.
    for (const sConnection& connection : connections)
        ConnectModules(connection);
    return Affordable();
}

// Marks each target as served so that the speaker loop in SNDMIXI_modlapifxadd passes over it. The
// block must still hold the speaker's output when this runs.
void CopyToOthers(int32 speaker, const float* block, int32 frames, bool* served)
{
    for (const sCopyTo& entry : kCopyTo)
        if (entry.configuration == sModFx.configuration && entry.outputs == sModFx.outputs &&
            entry.speaker == speaker)
            for (int32 target : entry.targets)
                if (target >= 0 && target < sndmix.speakers)
                {
                    sndmix.mixadd(sndmix.speakerbuf[target], block, 1.0f, frames);
                    served[target] = true;
                }
}
} // namespace

int32 SNDMIXI_mapchannel(int32 configuration, int32 outputs, int32 channel)
{
    if (configuration < 1 || configuration > 4 || outputs < 1 || outputs > 4 || channel < 1 || channel > 4)
        return 0;
    return kMapChannel[configuration - 1][outputs - 1][channel - 1];
}

int32 SNDMIXI_initfx2(int32 rate, const uint8* description, uint32 bytes)
{
    // The old graph goes first, so a description that is refused leaves no graph at all.
    SNDMIXI_restorefx2();
    cJXMemIStream in(description, bytes, false);
    uint32 modules[kConfigurations] = {};
    uint32 connections[kConfigurations] = {};
    in.Skip(8);
    for (uint32& count : modules)
        in.GetUint32(count);
    for (uint32& count : connections)
        in.GetUint32(count);
    const int32 configuration = ChooseConfiguration(modules, sndmix.speakers);
    // The header reads are not tested one by one; the error flag and the final position cover them
    // together.
    if (in.GetError() || in.GetPosition() != kModularHeaderBytes || configuration == 0)
        return SNDERR_BADHANDLE;
    for (int32 earlier = 1; earlier < configuration; ++earlier)
        if (!SkipConfiguration(in, modules[earlier - 1], connections[earlier - 1]))
            return SNDERR_BADHANDLE;
    const uint32 moduleCount = modules[configuration - 1];
    const uint32 connectionCount = connections[configuration - 1];
    // Both counts are bounded before they size a vector, the connections by the bytes that remain.
    if (moduleCount > kMaxModules ||
        static_cast<uint64>(connectionCount) * kConnectionBytes > in.GetRemaining())
        return SNDERR_BADHANDLE;
    std::vector<sModule> list(moduleCount);
    for (sModule& module : list)
        if (!ReadModule(in, module))
            return SNDERR_BADHANDLE;
    std::vector<sConnection> links(connectionCount);
    // ConnectModules indexes the stages with these values unchecked, so they are checked here.
    for (sConnection& link : links)
        if (!ReadConnection(in, link) || link.source >= moduleCount || link.destination >= moduleCount)
            return SNDERR_BADHANDLE;
    sModFx.configuration = configuration;
    sModFx.outputs = sndmix.speakers;
    // Set before building, because SNDMIXI_restorefx2 does nothing without it and could not clean
    // up a partly built graph.
    sModFx.built = 1;
    if (!BuildGraph(list, links, rate))
    {
        SNDMIXI_restorefx2();
        return SNDERR_BADHANDLE;
    }
    sndmix.fxmode[0] = 1;
    sndmix.fxhook = SNDMIXI_modlapifxadd;
    // Clears what was left in the send so it does not enter the new graph.
    std::fill(std::begin(sndfx.send), std::end(sndfx.send), 0.0f);
    sndfx.idle = SNDFX_IDLESTART;
    return 0;
}

void SNDMIXI_restorefx2()
{
    if (!sModFx.built)
        return;
    for (int32 index = 0; index < sModFx.count && sModFx.stages != nullptr; ++index)
    {
        SFILTER* stage = sModFx.stages[index];
        if (stage == nullptr)
            continue;
        // The stage's own release runs while its memory is still valid; the array is freed last
        // because the loop reads it.
        if (stage->release != nullptr)
            stage->release(stage);
        SNDMEMI_free(stage);
    }
    SNDMEMI_free(sModFx.stages);
    // Clearing the state makes a second call return at once and leaves no pointers to freed
    // stages.
    sModFx = SNDMODFXSTATE{};
}

// Source and slots are tested for null, so running on a cleared graph adds nothing.
void SNDMIXI_modlapifxadd(int32 frames)
{
    if (!SNDMIXI_fxawake())
        return;
    if (sModFx.source != nullptr)
        SFILTER_initSOURCE(sModFx.source, sndfx.send, frames);
    bool served[SND_MAXCHANNELS] = {};
    for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
    {
        SFILTER* output = sModFx.slots[speaker + 1];
        // A speaker already given another's block is skipped, otherwise it would get reverb twice.
        if (served[speaker] || output == nullptr)
            continue;
        float* block = sndmix.scratch[1];
        // 0 or a negative result means no output, and the speaker stays unserved.
        if (output->process(output, frames, sndmix.scratch[0], block, speaker + 1) <= 0)
            continue;
        sndmix.mixadd(sndmix.speakerbuf[speaker], block, 1.0f, frames);
        served[speaker] = true;
        CopyToOthers(speaker, block, frames, served);
    }
    // Cleared only after the last speaker, since every output pulls from the same send.
    std::fill(sndfx.send, sndfx.send + frames, 0.0f);
}
