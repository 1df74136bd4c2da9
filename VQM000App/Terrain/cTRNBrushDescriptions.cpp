/*
 * Turns brush exemplars into tBrushDescription entries of one static map keyed by brush ID.
 * ReadBrushDescriptions empties the map and walks the exemplar keys; ReadBrushDescription then
 * fills one entry in place: whole-brush values first, then the components, then the UI elements. A
 * rejected component, or a brush with no component type at all, takes the entry out again, so Find
 * sees no half-read brush once reading is done. Optional properties that are missing leave the
 * defaults of the description standing.
 */
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/KZResExemplarKeys.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace
{
constexpr uint32 kCostProperty = 0x8A020101;
constexpr uint32 kRotationStepProperty = 0x8A020102;
constexpr uint32 kScrubStartSoundProperty = 0x8A020103;
constexpr uint32 kScrubEndSoundProperty = 0x8A020104;
constexpr uint32 kActiveEchoProperty = 0xAA2ED800;
constexpr uint32 kIdleEchoProperty = 0xAA2ED801;
constexpr uint32 kActiveMarkerProperty = 0xAA2ED802;
constexpr uint32 kIdleMarkerProperty = 0xAA2ED803;
constexpr uint32 kActiveCursorProperty = 0xAA2ED804;
constexpr uint32 kIdleCursorProperty = 0xAA2ED805;

// Component i's properties are kFirstComponentProperty + 0x100 i + k.
constexpr uint32 kFirstComponentProperty = 0x8A020200;
enum eComponentProperty : uint32
{
    kFootprintID = 0,
    kFollowsStroke = 1,
    kSize = 2,
    kStrength = 3,
    kNeutralTexel = 4,
    kType = 5,
    kDecalTexture = 6,
    kMaxDecalRotation = 7,
    kDecalLimit = 8,
    kEffect = 9,
};

constexpr float kDegreesPerTurn = 360.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A per-zoom list: a short one is padded with its last value; false for
// none at all.
bool ReadPerZoom(const cIKZPropertyHolder* holder, uint32 id, float (&out)[tBrushComponent::kZoomLevels])
{
    std::vector<float> values;
    if (!cKZPropertyHelp::GetPropertyValue(holder, id, values) || values.empty())
        return false;
    for (uint32 zoom = 0; zoom < tBrushComponent::kZoomLevels; ++zoom)
        out[zoom] = values[std::min<size_t>(zoom, values.size() - 1)];
    return true;
}
} // namespace

std::map<uint32, tBrushDescription> cTRNBrushDescriptions::sBrushDescriptionMap;

// Without resources the old map stays as it is, since the check comes before the release.
void cTRNBrushDescriptions::ReadBrushDescriptions(cIHBPersistResourceManager* resources)
{
    if (!resources)
        return;
    ReleaseBrushDescriptions();
    for (const cHBPersistResourceKey& key : KZResListExemplarKeys(resources, kExemplarGroup))
    {
        // Tested before loading, so a repeated ID costs no exemplar load. A brush that failed was
        // erased, so a later exemplar with the same ID still gets its turn.
        if (sBrushDescriptionMap.count(key.instance))
            continue;
        cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(resources, key);
        if (exemplar)
            ReadBrushDescription(key.instance, exemplar->AsIKZPropertyHolder());
    }
}

bool cTRNBrushDescriptions::ReadBrushDescription(uint32 brushID, const cIKZPropertyHolder* holder)
{
    if (!holder || sBrushDescriptionMap.count(brushID))
        return false;
    // The entry is created before anything is known to be valid; each failure below has to erase
    // it, or Find would return a partial brush.
    tBrushDescription& brush = sBrushDescriptionMap[brushID];
    brush.mBrushID = brushID;
    ReadBrushWholeProperties(brush, holder);
    bool anyType = false;
    bool rejected = false;
    // An absent component does not end the loop, so gaps in the numbering are allowed; only a
    // rejected one stops it.
    for (uint32 index = 0; index < tBrushDescription::kMaxComponents && !rejected; ++index)
    {
        const eComponentRead read = ReadBrushComponentProperties(brush, index, holder);
        // A skipped component counts here too, though it adds nothing to mComponents.
        anyType |= read != eComponentRead::kAbsent;
        rejected = read == eComponentRead::kRejected;
    }
    if (!anyType || rejected)
    {
        sBrushDescriptionMap.erase(brushID);
        return false;
    }
    ReadBrushUIProperties(brush, holder);
    return true;
}

void cTRNBrushDescriptions::ReleaseBrushDescriptions()
{
    sBrushDescriptionMap.clear();
}

// The pointer leads into the map itself. Entering other brushes does not move it, but
// ReleaseBrushDescriptions, and with it a new ReadBrushDescriptions, leaves it dangling.
tBrushDescription* cTRNBrushDescriptions::Find(uint32 brushID)
{
    const auto found = sBrushDescriptionMap.find(brushID);
    return found == sBrushDescriptionMap.end() ? nullptr : &found->second;
}

void cTRNBrushDescriptions::ReadBrushWholeProperties(tBrushDescription& brush,
                                                     const cIKZPropertyHolder* holder)
{
    ReadPerZoom(holder, kCostProperty, brush.mCost);
    float stepDegrees = 0.0f;
    if (cKZPropertyHelp::GetPropertyValue(holder, kRotationStepProperty, stepDegrees))
    {
        // A step of 0 degrees means a brush that does not turn. The step is kept in radians: 90
        // degrees become 90 * 2 pi / 360, about 1.571.
        brush.mbRotates = stepDegrees != 0.0f;
        brush.mRotationStep = stepDegrees * kTwoPi / kDegreesPerTurn;
    }
    // A turning brush starts at a random angle, others at 0. This must follow the reading of the
    // step, which decides mbRotates.
    brush.mRotation =
        brush.mbRotates ? float(cTRNTerrain::Random().RandomDoubleRangeUniform(0.0, double(kTwoPi))) : 0.0f;
    // Rounding may reach 2 pi itself.
    if (brush.mRotation >= kTwoPi)
        brush.mRotation = 0.0f;
    brush.mStrokeDirection = 0.0f;
    cKZPropertyHelp::GetPropertyValue(holder, kScrubStartSoundProperty, brush.mScrubStartSound);
    cKZPropertyHelp::GetPropertyValue(holder, kScrubEndSoundProperty, brush.mScrubEndSound);
}

// Builds the component in a local and appends it only when complete, so mComponents holds accepted
// components alone and their positions can differ from the property index.
cTRNBrushDescriptions::eComponentRead
cTRNBrushDescriptions::ReadBrushComponentProperties(tBrushDescription& brush, uint32 index,
                                                    const cIKZPropertyHolder* holder)
{
    const uint32 first = kFirstComponentProperty + 0x100 * index;
    tBrushComponent component;
    // The type marks a component as present, so it is read before anything else.
    if (!cKZPropertyHelp::GetPropertyValue(holder, first + kType, component.mType))
        return eComponentRead::kAbsent;
    // Types past kInert are unknown, and a component without a size cannot be laid out; either one
    // discards the whole brush.
    if (component.mType > tBrushComponent::kInert || !ReadPerZoom(holder, first + kSize, component.mSize))
        return eComponentRead::kRejected;
    // Done before the strength is looked at, so a skipped component still widens the brush's
    // largest size.
    for (uint32 zoom = 0; zoom < tBrushDescription::kZoomLevels; ++zoom)
        brush.mLargestSize[zoom] = std::max(brush.mLargestSize[zoom], component.mSize[zoom]);
    // No strength drops this component only; the brush and its other components go on.
    if (!ReadPerZoom(holder, first + kStrength, component.mStrength))
        return eComponentRead::kSkipped;
    cKZPropertyHelp::GetPropertyValue(holder, first + kFollowsStroke, component.mbFollowsStroke);
    if (!ReadComponentTypeSpecifics(component, first, holder))
        return eComponentRead::kRejected;
    brush.mComponents.push_back(std::move(component));
    return eComponentRead::kAccepted;
}

// Reads what the component's type requires; a missing property returns false, which the caller
// turns into a rejected brush. The checks overlap: a paint component needs footprint, neutral
// texel, decal texture, decal rotation and decal limit.
bool cTRNBrushDescriptions::ReadComponentTypeSpecifics(tBrushComponent& component, uint32 first,
                                                       const cIKZPropertyHolder* holder)
{
    const uint32 type = component.mType;
    // Water erosion and springs act on the centre alone.
    if (type != tBrushComponent::kWaterErosion && type != tBrushComponent::kSpring &&
        (!cKZPropertyHelp::GetPropertyValue(holder, first + kFootprintID, component.mFootprintTextureID) ||
         !cKZPropertyHelp::GetPropertyValue(holder, first + kNeutralTexel, component.mNeutralTexel)))
        return false;
    if (type == tBrushComponent::kPaint)
    {
        float degrees = 0.0f;
        if (!cKZPropertyHelp::GetPropertyValue(holder, first + kDecalTexture, component.mDecalTextureID) ||
            !cKZPropertyHelp::GetPropertyValue(holder, first + kMaxDecalRotation, degrees))
            return false;
        // Kept as a fraction of a full turn, not in radians like the brush's rotation step: 90
        // degrees become 0.25.
        component.mMaxDecalRotation = degrees / kDegreesPerTurn;
    }
    if ((type == tBrushComponent::kPaint || type == tBrushComponent::kPlaceEffect) &&
        !cKZPropertyHelp::GetPropertyValue(holder, first + kDecalLimit, component.mDecalLimit))
        return false;
    if (type != tBrushComponent::kPlaceEffect)
        return true;
    std::vector<uint32> effect;
    // The pair is group, then instance. Further values are ignored here, whereas
    // GetEffectIDProperty insists on exactly two.
    if (!cKZPropertyHelp::GetPropertyValue(holder, first + kEffect, effect) || effect.size() < 2)
        return false;
    component.mEffectGroup = effect[0];
    component.mEffectInstance = effect[1];
    return true;
}

// Runs only for a brush already accepted; nothing here can reject it, and each missing property
// leaves its default.
void cTRNBrushDescriptions::ReadBrushUIProperties(tBrushDescription& brush, const cIKZPropertyHolder* holder)
{
    cITRNTerrain::tUIElementsForBrush& ui = brush.mUIElements;
    GetEffectIDProperty(holder, kActiveEchoProperty, ui.activeEchoEffect);
    GetEffectIDProperty(holder, kIdleEchoProperty, ui.idleEchoEffect);
    GetEffectIDProperty(holder, kActiveMarkerProperty, ui.activeMarkerEffect);
    GetEffectIDProperty(holder, kIdleMarkerProperty, ui.idleMarkerEffect);
    cKZPropertyHelp::GetPropertyValue(holder, kActiveCursorProperty, ui.activeCursor);
    cKZPropertyHelp::GetPropertyValue(holder, kIdleCursorProperty, ui.idleCursor);
}

void cTRNBrushDescriptions::GetEffectIDProperty(const cIKZPropertyHolder* holder, uint32 id,
                                                uint32 (&effect)[2])
{
    std::vector<uint32> values;
    if (!cKZPropertyHelp::GetPropertyValue(holder, id, values) || values.size() != 2)
        return;
    effect[0] = values[0];
    effect[1] = values[1];
}
