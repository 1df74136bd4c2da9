/*
 * Chooses and starts the visual effects and sounds of a demolition. An occupant's bounding box
 * gives its size, which decides whether it is worth showing and, with the occupant's type and the
 * call's flags, forms the key of the effect to create. A group effect is keyed by a count instead
 * and placed on the ground in the middle of the area. Without an effects manager or a matching
 * effect the visual part is simply left out, and the demolition does not depend on it.
 */
#include "VQM000App/City/cVQMDemolition.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

namespace
{
constexpr uint32 kDemolitionEffectGroup = 0x6A3589A0;
// A key's low byte holds the kind in its high four bits and the size class, 0 to 2, in its low
// four, so adding them never carries: a large building ends in 0x10 + 2 = 0x12.
constexpr uint32 kDemolitionEffectKindBuilding = 0x10;
constexpr uint32 kDemolitionEffectKindPlant = 0x20;
constexpr uint32 kDemolitionEffectKindProp = 0x30;
constexpr uint32 kDemolitionEffectKindNetwork = 0x40;
constexpr uint32 kDemolitionEffectKindRail = 0x50;
constexpr uint32 kDemolitionPropEffectProperty = 0x8A5E5DB8;
constexpr uint32 kDemolitionSoundProperty = 0x0A93036F;
// Props of this occupant group take the plant effects instead of the prop ones.
constexpr uint32 kDemolitionPlantLikePropGroup = 0x5004;
constexpr uint32 kDemolitionSoundPlay = 1;
constexpr uint32 kDemolitionRayParam = 9;
constexpr uint32 kDemolitionTintParam = 4;

// Both limits are exclusive. With limits of 16 and 48, a size of 16 gives 0, 17 gives 1, 48 still
// gives 1 and 49 gives 2.
uint32 SizeClass(float size, uint32 smallMedium, uint32 mediumLarge)
{
    if (size > float(mediumLarge))
        return 2;
    return size > float(smallMedium) ? 1 : 0;
}

// The shift leaves the low byte zero, free for the kind and the size class that callers add.
uint32 EffectKeyBase(uint32 flags)
{
    return (flags & cIVQMDemolition::kFlagEffectKindMask) << 8;
}

// A prop must ask for its effect: no property holder, no such property or a false value all mean
// that none is shown.
bool IsPropEffectShown(cIVQMOccupant* prop)
{
    const cIKZPropertyHolder* holder = prop->AsPropertyHolder();
    bool shown = false;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, kDemolitionPropEffectProperty, shown) && shown;
}

// Only a piece that is rail and not also highway counts as rail. Anything else, including an
// occupant without the network interface, gets the general network kind.
uint32 NetworkEffectKind(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) &&
        piece->IsOfType(cIVQMNetworkManager::kRail) && !piece->IsOfType(cIVQMNetworkManager::kHighway))
        return kDemolitionEffectKindRail;
    return kDemolitionEffectKindNetwork;
}

// Takes the longest side of the box: one of 10 by 4 by 25 gives 25.
float LargestExtent(cIVQMOccupant* occupant)
{
    float min[3] = {};
    float max[3] = {};
    occupant->GetBoundingBox(min, max);
    return std::max({max[0] - min[0], max[1] - min[1], max[2] - min[2]});
}
} // namespace

// The size and visibility tests come before the sound, so an occupant that is too small or hidden
// also goes silently. The sound does not wait for the effect: it plays even if no effect can be
// created. The occupant must still be intact here, since its box, properties and model are read.
void cVQMDemolition::DoDemolishOccupantEffect(cIVQMOccupant* occupant, uint32 flags, cIVQMLot* lot,
                                              bool fromPointer, int x, int z)
{
    const float size = LargestExtent(occupant);
    if (IsTooSmallOnScreen(size))
        return;
    bool shown = true;
    const uint32 kind = EffectKindOf(occupant, shown);
    if (!shown)
        return;
    PostDemolitionSound(occupant);
    const uint32 key =
        EffectKeyBase(flags) + kind + SizeClass(size, kSmallMediumModelThreshold, kMediumLargeModelThreshold);
    StartOccupantEffect(occupant, key, lot, fromPointer, x, z);
}

// Without render properties or view utilities nothing counts as too small, so the effect is not
// held back.
bool cVQMDemolition::IsTooSmallOnScreen(float size)
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    const auto* view = static_cast<const VQMViewUtilities*>(WL::spViewUtilities);
    if (!properties || !view)
        return false;
    const float threshold =
        properties->FloatValue(properties->FloatPropertyIDFromName("DemolishModelThreshold"));
    // Compares pixels with pixels: with a threshold of 10, an occupant 4 units long at 2 pixels
    // per unit covers 8 and is skipped, while at 3 pixels per unit it covers 12 and is shown.
    return threshold > size * view->GetPixelsPerWorldUnit();
}

// Writes shown only for props, so the caller must set it to true beforehand.
uint32 cVQMDemolition::EffectKindOf(cIVQMOccupant* occupant, bool& shown)
{
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
    case cIVQMOccupant::kTypePowerPole:
        return kDemolitionEffectKindBuilding;
    case cIVQMOccupant::kTypeFlora:
        return kDemolitionEffectKindPlant;
    case cIVQMOccupant::kTypeProp:
        shown = IsPropEffectShown(occupant);
        return occupant->IsOccupantGroup(kDemolitionPlantLikePropGroup) ? kDemolitionEffectKindPlant
                                                                        : kDemolitionEffectKindProp;
    case cIVQMOccupant::kTypeNetwork:
        return NetworkEffectKind(occupant);
    // Construction sites and foundations end up here. Their key consists of the flag bits and the
    // size class alone.
    default:
        return 0;
    }
}

void cVQMDemolition::PostDemolitionSound(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    uint32 sound = 0;
    // The sound is optional: without a sound system, a property holder or the property, nothing is
    // played.
    if (WL::spSS && holder && cKZPropertyHelp::GetPropertyValue(holder, kDemolitionSoundProperty, sound))
        WL::spSS->PostEvent(kDemolitionSoundPlay, sound, 0, 0, 0);
}

void cVQMDemolition::StartOccupantEffect(cIVQMOccupant* occupant, uint32 key, cIVQMLot* lot, bool fromPointer,
                                         int x, int z)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects)
        return;
    // A missing large effect falls back to the medium one, then the small.
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    while (!effects->CreateVisualEffect(kDemolitionEffectGroup, key,
                                        reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())))
    {
        // At class 0 there is nothing smaller to try. One more step down would run into the kind,
        // turning 0x20 into 0x1F.
        if ((key & 0xF) == 0)
            return;
        --key;
    }
    // An effect that cannot take over the occupant's model is dropped before it starts.
    if (!effect->SetModelFromOccupant(occupant))
        return;
    const auto* utilities = static_cast<const VQMViewUtilities*>(WL::spViewUtilities);
    // Only the occupant that was pointed at gets a ray. If the viewport position yields none, the
    // effect still starts, without the parameter.
    if (fromPointer && utilities)
    {
        float origin[3] = {};
        float direction[3] = {};
        if (utilities->ViewportPositionToRay(x, z, origin, direction))
        {
            // Origin first, then direction: the two vectors go to the effect together as one
            // parameter.
            cQ3DVector3 ray[2];
            ray[0].SetValues(origin[0], origin[1], origin[2]);
            ray[1].SetValues(direction[0], direction[1], direction[2]);
            effect->SetVectorParams(kDemolitionRayParam, ray, 2);
        }
    }
    // Occupants on a lot in any condition other than new or unpowered get the grey tint. Off any
    // lot, or on a new or unpowered one, the parameter is left unset.
    if (lot && lot->GetCondition() != cIVQMLot::kNew && lot->GetCondition() != cIVQMLot::kUnpowered)
    {
        const float grey[3] = {0.5f, 0.5f, 0.5f};
        effect->SetFloatParams(kDemolitionTintParam, grey, 3);
    }
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMDemolition::DoDemolishGroupEffect(uint32 flags, int count, int, const VQMRect<int>& bounds)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects || !mpOccupantManager || !mpTerrain)
        return;
    // No kind is added, so the low byte is just the size class, here taken from the number of
    // occupants.
    const uint32 key = EffectKeyBase(flags) +
                       SizeClass(float(count), kSmallMediumGroupThreshold, kMediumLargeGroupThreshold);
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    // There is no step down to a smaller class as there is for a single occupant: if this key has
    // no effect, none is shown.
    if (!effects->CreateVisualEffect(kDemolitionEffectGroup, key,
                                     reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())))
        return;
    float placeX = 0;
    float placeZ = 0;
    // The bounds are inclusive cells and the halving is in whole numbers, so cells 10 to 13 give
    // cell 11.
    mpOccupantManager->StandardCityCellToPosition((bounds.x1 + bounds.x2) / 2, (bounds.z1 + bounds.z2) / 2,
                                                  placeX, placeZ);
    cQ3DTransform transform;
    // The altitude is read at the same point, which puts the effect on the ground there.
    transform.translation.SetValues(placeX, mpTerrain->GetAltitude(placeX, placeZ), placeZ);
    // Only the translation has been filled in, so only that part is marked as present.
    transform.partMask = cQ3DTransform::kTranslation;
    effect->SetEffectTransform(transform);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}
