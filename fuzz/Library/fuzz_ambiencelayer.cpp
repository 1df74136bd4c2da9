// Arbitrary bytes, by their first byte, as ambience layers and their
// sampling or as alarms. As layers, the first bytes give up to three layer
// exemplars (filter lists with unknown IDs, odd score key lists, curves of
// any points, radii of 0, negative or NaN, any group mode, input source and
// ease speeds), the rest a sequence over an 8 x 8-cell fake city of sampling
// ticks with any block cost, pauses, master volumes, zoom levels, sound
// details and listener moves in between. As alarms, up to three time lists
// (NaN, past 24, one value, any number) run over two game days a minute at a
// time. Nothing crashes, no float reaches an event word by an undefined
// conversion, every layer's average stays a number and every loop alarm
// that starts stops before it starts again.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceAlarms.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayer.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceSampler.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"
#include "VQMAudio/tests/Ambience/cFakeAmbienceContext.h"
#include "VQMAudio/tests/Ambience/cFakeAmbienceFilters.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fuzz_ambiencelayer
{
namespace
{
using tTuning = cVQMAudioAmbienceLayerTuning;
constexpr int32 kCityCells = 8;
constexpr uint32 kMaxLayers = 3;
constexpr uint32 kMaxListLength = 7;
constexpr uint32 kMaxSteps = 200;
constexpr uint32 kMaxAlarms = 3;
constexpr int kMinutesInTwoDays = 2 * 24 * 60;
// State filters that hold and that fail, cells of a pattern, and an ID no
// class answers.
constexpr uint32 kFilterIDs[] = {0x100, 0x101, 0x200, 0x201, 0x999};

bool sHolds = true;
bool sFails = false;

void AddFilterClasses(cFakeAmbienceContext& context)
{
    context.mFilters[0x100] = []
    { return cJXAutoRefCount<cIVQMAmbienceFilter>(new cFakeStateFilter(sHolds)); };
    context.mFilters[0x101] = []
    { return cJXAutoRefCount<cIVQMAmbienceFilter>(new cFakeStateFilter(sFails)); };
    context.mFilters[0x200] = []
    {
        return cJXAutoRefCount<cIVQMAmbienceFilter>(
            new cFakeCellFilter([](int x, int z) { return (x + z) % 2 == 0; }));
    };
    context.mFilters[0x201] = []
    { return cJXAutoRefCount<cIVQMAmbienceFilter>(new cFakeCellFilter([](int x, int) { return x < 4; })); };
}

std::vector<uint32> IdList(cFuzzByteReader& bytes, bool filters)
{
    std::vector<uint32> ids(bytes.Next<uint8_t>() % (kMaxListLength + 1));
    for (uint32& id : ids)
        id = filters ? kFilterIDs[bytes.Next<uint8_t>() % std::size(kFilterIDs)] : bytes.Next<uint8_t>();
    return ids;
}

std::vector<float> Floats(cFuzzByteReader& bytes)
{
    std::vector<float> values(bytes.Next<uint8_t>() % (kMaxListLength + 1));
    for (float& value : values)
        value = bytes.Next<float>();
    return values;
}

// Each property is there or not by one bit of a mask.
void FillExemplar(cFuzzByteReader& bytes, cIKZPropertyHolder* exemplar)
{
    const uint32 present = bytes.Next<uint32_t>();
    const auto has = [present](int bit) { return (present >> bit) & 1; };
    if (has(0))
        cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropScoreKeys, IdList(bytes, false));
    for (uint32 list = 0; list < tTuning::kFilterLists; ++list)
        if (has(1 + int(list)))
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropFilterLists[list], IdList(bytes, true));
    const uint32 words[] = {tTuning::kPropLoopSound,          tTuning::kPropScoreMasterVolume,
                            tTuning::kPropMinDistancePercent, tTuning::kPropGroupMode,
                            tTuning::kPropInputSource,        tTuning::kPropEasePositionSpeed,
                            tTuning::kPropEaseVolumeSpeed};
    for (size_t i = 0; i < std::size(words); ++i)
        if (has(4 + int(i)))
            cKZPropertyHelp::SetPropertyValue(
                exemplar, words[i],
                uint32(bytes.Next<uint32_t>() % 9 == 0 ? bytes.Next<uint32_t>() : bytes.Next<uint8_t>() % 8));
    const uint32 floats[] = {tTuning::kPropDistanceWeighting, tTuning::kPropOccupantRadius,
                             tTuning::kPropCellRadius};
    for (size_t i = 0; i < std::size(floats); ++i)
        if (has(11 + int(i)))
            cKZPropertyHelp::SetPropertyValue(exemplar, floats[i], bytes.Next<float>());
    const uint32 curves[] = {tTuning::kPropPlayPercentCurve, tTuning::kPropScoreVolumeCurve,
                             tTuning::kPropLoopVolumeCurve};
    for (size_t i = 0; i < std::size(curves); ++i)
        if (has(14 + int(i)))
            cKZPropertyHelp::SetPropertyValue(exemplar, curves[i], Floats(bytes));
}

void RequireFinite(const cVQMAudioAmbienceLayer& layer)
{
    cQ3DVector3 average;
    layer.GetAveragePosition(average);
    FuzzRequire(std::isfinite(average.x) && std::isfinite(average.y) && std::isfinite(average.z));
}

void Run(cFuzzByteReader& bytes, cFakeAmbienceContext& context, cVQMAudioAmbienceSampler& sampler,
         uint64& now, std::vector<cJXAutoRefCount<cVQMAudioAmbienceLayer>>& layers)
{
    uint64 blockCost = 0;
    for (uint32 step = 0; step < kMaxSteps && bytes.Left() > 0; ++step)
    {
        const uint8_t kind = bytes.Next<uint8_t>();
        switch (kind % 8)
        {
        case 0:
            blockCost = bytes.Next<uint16_t>();
            break;
        case 1:
            sampler.SetFocus(kind & 0x10);
            break;
        case 2:
            sampler.PostMasterVolume(bytes.Next<uint32_t>());
            break;
        case 3:
            context.mZoom = bytes.Next<int8_t>();
            break;
        case 4:
            context.mSoundDetail = bytes.Next<int8_t>();
            break;
        case 5:
        {
            const float x = bytes.Next<float>();
            const float z = bytes.Next<float>();
            sampler.SetListener({x, 0.0f, z}, {x, bytes.Next<float>(), z});
            break;
        }
        case 6:
            sHolds = kind & 0x10;
            context.mbSoundEnabled = kind & 0x20;
            break;
        default:
            sampler.Tick(bytes.Next<uint16_t>(),
                         [&now, blockCost](const VQMRect<int32>&) { now += blockCost; });
            break;
        }
        for (const auto& layer : layers)
            RequireFinite(*layer);
    }
}

// Each loop instance alternates: started, stopped, started again.
void RequireLoopsAlternate(const cPostingGameSndSys& sounds)
{
    std::vector<uint32> playing;
    for (const cPostingGameSndSys::tPosted& event : sounds.mPosted)
    {
        const uint32 instance = event.data[event.id == nVQMSoundEvent::kStartSound ? 1 : 0];
        const auto found = std::find(playing.begin(), playing.end(), instance);
        if (event.id == nVQMSoundEvent::kStopSound)
        {
            FuzzRequire(found != playing.end());
            playing.erase(found);
        }
        else if (event.id == nVQMSoundEvent::kStartSound && instance < 0x80000000)
        {
            FuzzRequire(found == playing.end());
            playing.push_back(instance);
        }
    }
}

void RunAlarms(cFuzzByteReader& bytes)
{
    cFilterTestOccupant occupant;
    occupant.SetAllFlags(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible);
    cVQMAudioObjectInstanceIds identities;
    // One-shots take instance IDs from the top half, apart from the loops.
    uint32 next = 0x80000000;
    cVQMAudioAmbienceAlarms alarms(identities, [&next] { return ++next; });
    cPostingGameSndSys sounds;
    const float start = float(bytes.Next<uint8_t>() % 24);
    const uint32 count = bytes.Next<uint8_t>() % (kMaxAlarms + 1);
    for (uint32 i = 0; i < count; ++i)
    {
        const bool loop = bytes.Next<uint8_t>() & 1;
        alarms.Add(&occupant, 0x100 * (i + 1), Floats(bytes), loop, start);
    }
    for (int minute = int(start) * 60; minute < int(start) * 60 + kMinutesInTwoDays; ++minute)
    {
        const int ofDay = minute % (24 * 60);
        alarms.Update(float(ofDay / 60) + float(ofDay % 60) / 60.0f, &sounds);
    }
    RequireLoopsAlternate(sounds);
    alarms.Clear(&sounds);
}

void RunLayers(cFuzzByteReader& bytes)
{
    cFakeAmbienceContext context;
    AddFilterClasses(context);
    sHolds = true;
    uint64 now = 0;
    cVQMAudioAmbienceSampler sampler([&now] { return now; });
    std::vector<cJXAutoRefCount<cKZPropertyHolder>> exemplars;
    std::vector<cJXAutoRefCount<cVQMAudioAmbienceLayer>> layers;
    const uint32 count = 1 + bytes.Next<uint8_t>() % kMaxLayers;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cKZPropertyHolder> exemplar(new cKZPropertyHolder);
        FillExemplar(bytes, exemplar);
        exemplars.push_back(exemplar);
        context.mExemplars[i + 1] = exemplar;
        cJXAutoRefCount<cVQMAudioAmbienceLayer> layer(new cVQMAudioAmbienceLayer(i + 1, context));
        if (layer->Init())
        {
            sampler.AddLayer(layer);
            layers.push_back(layer);
        }
    }
    const float cell = cFakeAmbienceContext::kCellSize;
    sampler.SetAttention({0.0f, 0.0f, kCityCells * cell, kCityCells * cell},
                         {0, 0, kCityCells - 1, kCityCells - 1});
    sampler.SetListener({64.0f, 0.0f, 64.0f}, {64.0f, 100.0f, 64.0f});
    sampler.Restart();
    Run(bytes, context, sampler, now, layers);
    sampler.RemoveAllLayers();
}

// The first byte picks the layers or the alarms.
int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    if (bytes.Next<uint8_t>() & 1)
        RunAlarms(bytes);
    else
        RunLayers(bytes);
    return 0;
}
} // namespace
} // namespace fuzz_ambiencelayer

QM_FUZZ_ENTRY(ambiencelayer)
