/*
 * Holds the tuning values, lookup tables and prop list that construction sites share, and fills
 * them from game data. StaticInit works once: it seeds the random generator, lays exemplar values
 * over the defaults, measures the crane models and lists the props that have a profile.
 * StaticShutdown restores the defaults and clears the guard, so that StaticInit can run again.
 * Geometry and schedule code reads these statics directly, so values loaded after a site is built
 * do not reach what was already computed.
 */
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/Time/cJXTime.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

// The initial values of the tuning statics are repeated as defaults in kConstructionTuningFields,
// and StaticShutdown restores those, so the two places must be changed together.
float cVQMConstructionOccupant::sfSegmentHeight = 3.0f;
float cVQMConstructionOccupant::sfPostWidth = 1.0f;
float cVQMConstructionOccupant::sfScaffoldGap = 1.0f;
float cVQMConstructionOccupant::sfPlankWidth = 2.0f;
// With a scale of 0 the plank vertices all share texture coordinate (0, 0) until tuning supplies a
// value.
float cVQMConstructionOccupant::sfPlankTextureScale = 0.0f;
float cVQMConstructionOccupant::sfScaffoldTextureScale = 0.0f;
float cVQMConstructionOccupant::sfGirderTextureScale = 0.0f;
// Days per unit of height: a 3-unit segment comes to 3 days at this rate, before CappedPhaseDays
// cuts it to 1.
float cVQMConstructionOccupant::sfScaffoldGrowthRate = 1.0f;
float cVQMConstructionOccupant::sfScaffoldRemovalRate = 2.0f;
float cVQMConstructionOccupant::sfCranePostWidth = 1.5f;
float cVQMConstructionOccupant::sfCranePostToBuildingGap = 0.5f;
float cVQMConstructionOccupant::sfCraneHeightAboveScaffold = 1.0f;
// Milliseconds for a whole turn; a shorter swing takes its share of them.
float cVQMConstructionOccupant::sfCraneTimeOfFullRotation = 6000.0f;
float cVQMConstructionOccupant::sfCraneLength[kCraneModelCount] = {};
float cVQMConstructionOccupant::sfCraneFrontArmLength[kCraneModelCount] = {};
float cVQMConstructionOccupant::sfCraneBackArmLength[kCraneModelCount] = {};
// Universal entries come first and ground-only ones after them, so snUniversalPropCount is also
// the index of the first ground-only entry.
std::vector<cVQMConstructionOccupant::ConstructionPropEntry> cVQMConstructionOccupant::sPropList;
uint32 cVQMConstructionOccupant::snUniversalPropCount = 0;
uint32 cVQMConstructionOccupant::snTotalPropCount = 0;
bool cVQMConstructionOccupant::sbStaticInitialized = false;
cJXRandom cVQMConstructionOccupant::sRandom{0};
namespace
{
// The seed is made from the day number and the class id, and replaces the clock-based one that
// StaticInit sets.
const cVQMDailyReseed sConstructionDailyReseed(
    [](uint32 day) {
        cVQMConstructionOccupant::SeedRandom(cVQMDailyReseed::SeedFor(day, cVQMConstructionOccupant::kCLSID));
    });
}

// The index is the modelIndex given to CreateCrane and also selects the crane's entry in the three
// length arrays.
const uint32 cVQMConstructionOccupant::kCraneModelId[kCraneModelCount] = {0x1C210000, 0x1C220000, 0x282A0000};
const uint32 cVQMConstructionOccupant::kScaffoldTextureResId[kTextureRows] = {
    0x696F3000, 0x696F2000, 0x696F1000, 0x696F2000, 0x696F4000, 0x696F5000};
const uint32 cVQMConstructionOccupant::kUniversalProps[5] = {0x02000000, 0x02010000, 0x02050000, 0x03040000,
                                                             0x03050000};
// 0x02050000 is in the universal list too. BuildPropList does not merge duplicates, so when that
// type is known it gets two entries.
const uint32 cVQMConstructionOccupant::kGroundOnlyProps[3] = {0x03030000, 0x02050000, 0x02060000};
const uint32 cVQMConstructionOccupant::kGroundAutomata[3] = {0x0210B000, 0x0210C000, 0x0210A000};
const uint32 cVQMConstructionOccupant::kRoofAutomata[2] = {0x02109000, 0x0210D000};
// Rows follow kFaceNormals: minimum z, maximum z, maximum x, minimum x. Columns 0 and 1 share a
// corner, as do 2 and 3, so each pair forms a vertical edge once IsTopVertex has chosen the
// heights.
const int cVQMConstructionOccupant::kVertexToCorner[kSideCount][4] = {
    {0, 0, 1, 1}, {2, 2, 3, 3}, {3, 3, 1, 1}, {0, 0, 2, 2}};
// Goes round the rectangle, where the plain order 0, 1, 2, 3 would cut across it. The rows of
// kInsetValue are written for this order.
const int cVQMConstructionOccupant::kGirderVertexToCorner[4] = {2, 0, 1, 3};
const int cVQMConstructionOccupant::kDrawOrderByRotation[4][kSideCount] = {
    {0, 3, 1, 2}, {2, 0, 3, 1}, {1, 2, 0, 3}, {3, 1, 2, 0}};
const int cVQMConstructionOccupant::kSideDepthOffset[kSideCount] = {1, 1, -1, -1};
// Swapping 1 and 2 is its own inverse, so the table converts between the order round the crane
// tower and that of kFaceNormals either way.
const int cVQMConstructionOccupant::kPropOrientationTable[4] = {0, 2, 1, 3};

namespace
{
// What a tuning value may hold. Values the site divides by, or inverts,
// must be positive; a time must not be negative; every value is finite.
enum class eConstructionTuningRule
{
    kAny,
    kPositive,
    kNotNegative,
};

// One tuning static: its default, its property and whether the property
// holds the inverse (metres per day for days per metre).
struct ConstructionTuningField
{
    float* value;
    float defaultValue;
    uint32 property;
    bool inverted;
    eConstructionTuningRule rule;
};

using Site = cVQMConstructionOccupant;
using Rule = eConstructionTuningRule;
// ReadTuning and StaticShutdown both walk this table, so one row gets a static loaded and reset.
// Segment height must be positive because RebuildModel divides by it, and the rotation time must
// not be negative because it ends up in an unsigned duration.
const ConstructionTuningField kConstructionTuningFields[] = {
    {&Site::sfSegmentHeight, 3.0f, Site::kSegmentHeightProperty, false, Rule::kPositive},
    {&Site::sfPostWidth, 1.0f, Site::kPostWidthProperty, false, Rule::kAny},
    {&Site::sfScaffoldGap, 1.0f, Site::kScaffoldGapProperty, false, Rule::kAny},
    {&Site::sfPlankWidth, 2.0f, Site::kPlankWidthProperty, false, Rule::kAny},
    {&Site::sfPlankTextureScale, 0.0f, Site::kPlankTextureScaleProperty, true, Rule::kPositive},
    {&Site::sfScaffoldTextureScale, 0.0f, Site::kScaffoldTextureScaleProperty, true, Rule::kPositive},
    {&Site::sfGirderTextureScale, 0.0f, Site::kGirderTextureScaleProperty, true, Rule::kPositive},
    {&Site::sfScaffoldGrowthRate, 1.0f, Site::kScaffoldGrowthRateProperty, true, Rule::kPositive},
    {&Site::sfScaffoldRemovalRate, 2.0f, Site::kScaffoldRemovalRateProperty, true, Rule::kPositive},
    {&Site::sfCranePostWidth, 1.5f, Site::kCranePostWidthProperty, false, Rule::kAny},
    {&Site::sfCranePostToBuildingGap, 0.5f, Site::kCranePostToBuildingGapProperty, false, Rule::kAny},
    {&Site::sfCraneHeightAboveScaffold, 1.0f, Site::kCraneHeightAboveScaffoldProperty, false, Rule::kAny},
    {&Site::sfCraneTimeOfFullRotation, 6000.0f, Site::kCraneTimeOfFullRotationProperty, false,
     Rule::kNotNegative},
};

bool ConstructionTuningAccepts(float value, eConstructionTuningRule rule)
{
    // NaN and infinity are refused before the rule is looked at, so kAny still means any finite
    // value.
    if (!std::isfinite(value))
        return false;
    switch (rule)
    {
    case Rule::kPositive:
        return value > 0.0f;
    case Rule::kNotNegative:
        return value >= 0.0f;
    default:
        return true;
    }
}

// Local seconds since the time library's reference date; 0 when the date
// is unknown.
uint32 ConstructionRandomSeed()
{
    const std::time_t now = JXSeedTime();
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    // The tm structure counts months from 0 and years from 1900.
    const cJXDate today(uint32(local.tm_mon + 1), uint32(local.tm_mday), uint32(local.tm_year + 1900));
    if (today.DayNumber() == 0)
        return 0;
    const uint32 days = today.DayNumber() - cJXTime::mRefDate.DayNumber();
    // Two days and 03:04:05 give 172800 + 10800 + 240 + 5 = 183845. The unsigned sum wraps after
    // about 49710 days, which still yields a seed.
    return days * 86400u + uint32(local.tm_hour) * 3600u + uint32(local.tm_min) * 60u + uint32(local.tm_sec);
}

// The box of a crane model's first frame at unit scale; empty when the
// model or its instance is missing.
cQ3DBoundingBox CraneModelBounds(uint32 instance)
{
    const cHBPersistResourceKey key{Site::kCraneModelType, Site::kCraneModelGroup, instance};
    cJXAutoRefCount<cIQ3DResModel> model;
    cJXAutoRefCount<cIQ3DModelInstance> modelInstance;
    // Stays empty if a link in the chain below fails, since each step runs only when the one
    // before it succeeded. MeasureCraneModels tests for the empty box.
    cQ3DBoundingBox bounds = cQ3DBoundingBox::Empty();
    if (WL::spRM && WL::spRM->GetResource(key, Site::kCraneModelIID, model.AsPPVoidParam(), 0, nullptr) &&
        model &&
        model->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(modelInstance.AsPPVoidParam())) &&
        modelInstance)
        modelInstance->GetBounds(bounds);
    return bounds;
}
} // namespace

void cVQMConstructionOccupant::StaticInit()
{
    if (sbStaticInitialized)
        return;
    // Set before the work is done, so a resource or prop manager that is absent during this call
    // is not tried again until StaticShutdown clears the flag.
    sbStaticInitialized = true;
    sRandom.Seed(ConstructionRandomSeed());
    const cHBPersistResourceKey key{kTuningType, kTuningGroup, kTuningInstance};
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    // Without an exemplar the defaults stand.
    if (exemplar)
        ReadTuning(exemplar->AsIKZPropertyHolder());
    MeasureCraneModels();
    BuildPropList();
}

void cVQMConstructionOccupant::StaticShutdown()
{
    for (const ConstructionTuningField& field : kConstructionTuningFields)
        *field.value = field.defaultValue;
    std::fill(std::begin(sfCraneLength), std::end(sfCraneLength), 0.0f);
    std::fill(std::begin(sfCraneFrontArmLength), std::end(sfCraneFrontArmLength), 0.0f);
    std::fill(std::begin(sfCraneBackArmLength), std::end(sfCraneBackArmLength), 0.0f);
    sPropList.clear();
    snUniversalPropCount = 0;
    snTotalPropCount = 0;
    sbStaticInitialized = false;
}

void cVQMConstructionOccupant::SeedRandom(uint32 seed)
{
    sRandom.Seed(seed);
}

void cVQMConstructionOccupant::ReadTuning(cIKZPropertyHolder* exemplar)
{
    if (!exemplar)
        return;
    for (const ConstructionTuningField& field : kConstructionTuningFields)
    {
        // Read as a list, so that a property without values is seen as absent.
        std::vector<float> values;
        // An absent property leaves the static as it is, which on a first load means its default.
        if (!cKZPropertyHelp::GetPropertyValue(exemplar, field.property, values) || values.empty())
            continue;
        float value = values.front();
        // A zero inverts to infinity and is refused with the rest.
        if (field.inverted)
            value = value != 0.0f ? 1.0f / value : std::numeric_limits<float>::infinity();
        // Tested after the inversion, because the rule concerns the stored value: 0.5 becomes 2
        // and is kept, while -4 becomes -0.25 and fails kPositive.
        if (ConstructionTuningAccepts(value, field.rule))
            *field.value = value;
    }
}

void cVQMConstructionOccupant::MeasureCraneModels()
{
    for (int i = 0; i < kCraneModelCount; ++i)
    {
        const cQ3DBoundingBox bounds = CraneModelBounds(kCraneModelId[i]);
        // Only the x extent is used below, so y and z are not tested for being finite.
        const bool usable =
            !bounds.IsEmpty() && std::isfinite(bounds.minimum.x) && std::isfinite(bounds.maximum.x);
        // Distances from the model's origin to its two ends; the longer one counts as the front
        // arm, whichever side it is on. An x range of -4 to 10 gives length 14, front 10 and back
        // 4, and an unusable model gives three zeros.
        const float low = usable ? std::fabs(bounds.minimum.x) : 0.0f;
        const float high = usable ? std::fabs(bounds.maximum.x) : 0.0f;
        sfCraneLength[i] = usable ? bounds.maximum.x - bounds.minimum.x : 0.0f;
        sfCraneFrontArmLength[i] = std::max(low, high);
        sfCraneBackArmLength[i] = std::min(low, high);
    }
}

void cVQMConstructionOccupant::BuildPropList()
{
    sPropList.clear();
    // Room for the five universal and three ground-only types.
    sPropList.reserve(8);
    auto addKnown = [](uint32 type)
    {
        const cIVQMPropOccupant::PropProfile* profile =
            WL::spPropManager ? WL::spPropManager->GetPropProfilePtr(type) : nullptr;
        // Types without a profile are skipped, so the counts can be lower than the table lengths,
        // and without a prop manager the list stays empty.
        if (profile)
            sPropList.push_back({type, profile->mSize[0], profile->mSize[2]});
    };
    for (uint32 type : kUniversalProps)
        addKnown(type);
    // Must be taken between the two loops, since it marks where they meet: if one universal type
    // is unknown the count is 4, and ground-only entries begin at index 4.
    snUniversalPropCount = static_cast<uint32>(sPropList.size());
    for (uint32 type : kGroundOnlyProps)
        addKnown(type);
    snTotalPropCount = static_cast<uint32>(sPropList.size());
}
