/*
 * Gives an occupant's models the look of their lot: night textures when lit, a condition texture
 * when the lot is run down, or the plain single texture. Messages about lots and lit states end in
 * ApplyLotStateEffect, which tries these looks in that order and then tells the renderer through
 * ChangeModels. All looks work on the second texture stage of the materials, so each has to
 * overwrite or drop what an earlier one left there. The condition textures are shared by all
 * occupants and made on first use. Props whose state changes either have their models refreshed or
 * are built anew.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>
#include <functional>

namespace
{
// Bool: the occupant keeps the look it was made with.
constexpr uint32 kKeepsLookProperty = 0x09F00E59;
// Bool: a prop lit with the building of its lot.
constexpr uint32 kLitWithBuildingProperty = 0x4A9F188B;
// Night textures lie this far above their day textures.
constexpr uint32 kNightTextureOffset = 0x8000;
constexpr int kLooksChangeKind = 2;
// Used by ChangeModels in place of a kind of 0; the look changes here pass kLooksChangeKind
// themselves.
constexpr int kDefaultChangeKind = 3;
constexpr int kNoConditionSlot = -1;
// Only foundations of this usage take the look of their lot.
constexpr int kLookFoundationUsage = 1;

// Materials' second stage as a night texture shows it.
constexpr uint8 kNightWrap = 2;
constexpr uint8 kNightFilter = 0;
constexpr uint8 kNightEnvMode = 2;
// Materials' second stage as a condition texture shows it.
constexpr uint8 kConditionWrap = 3;
constexpr uint8 kConditionFilter = 1;
constexpr uint8 kConditionEnvMode = 2;
constexpr uint8 kConditionTransform = 1;

// Visits every material of every model of the link.
void ForEachLinkMaterial(cIVQM3DPlaceableObject* link, const std::function<void(cQ3DMaterial&)>& visit)
{
    for (cIQ3DModelInstance* model : VQMOccupantModelHelp::LinkModels(link))
    {
        // Models that do not offer the mesh and material interface are passed over, and keep their
        // look.
        auto meshes = VQMOccupantModelHelp::As<cIQ3DMeshAndMaterial>(model);
        if (!meshes)
            continue;
        for (uint32 i = 0; i < meshes->MeshCount(); ++i)
            visit(meshes->Material(i));
    }
}

void DropSecondStage(cQ3DMaterial& material)
{
    // Count and binding go together: the count ends the use of the stage, and clearing the binding
    // lets go of the texture. The other fields of the stage keep their old values.
    material.mTextureCount = 1;
    material.mStages[1].mpBinding = nullptr;
}

// The texture's night variant, when the factory has one.
bool SetNightStage(cQ3DMaterial& material, cIQ3DTextureBindingFactory* factory)
{
    cQ3DTextureBindingInfo info;
    factory->GetBindingInfo(material.mStages[0].mpBinding, &info);
    // An instance of 0 counts as a texture without an ID, from which no night ID can be derived.
    if (info.mInstance == 0)
        return false;
    // A day texture 0x1234 looks for its night texture at 0x9234.
    const uint32 nightID = info.mInstance + kNightTextureOffset;
    cJXAutoRefCount<cQ3DTextureBinding> night;
    // The material is written only after the night texture is found, so a failure leaves it with
    // the one stage ApplyNightTextures reduced it to.
    if (!factory->GetBinding(nightID, reinterpret_cast<cQ3DTextureBinding**>(night.AsPPVoidParam())) ||
        !night)
        return false;
    material.mTextureCount = 2;
    cQ3DTextureStage& stage = material.mStages[1];
    stage.mTextureID = nightID;
    stage.mpBinding = night;
    stage.mWrapS = stage.mWrapT = kNightWrap;
    stage.mMagFilter = stage.mMinFilter = kNightFilter;
    stage.mEnvMode = kNightEnvMode;
    stage.mCoordSource = 0;
    stage.mTransform = 0;
    stage.mTextureScale = 1.0f;
    return true;
}

// Every textured material back to one texture, then its night variant where
// there is one. reset tells whether a second stage was dropped.
bool ApplyNightTextures(cIVQM3DPlaceableObject* link, bool& reset)
{
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    bool lit = false;
    ForEachLinkMaterial(link,
                        [&](cQ3DMaterial& material)
                        {
                            // A material without a texture has no day ID to start from, and
                            // dropping its second stage would raise its count from 0 to 1.
                            if (material.mTextureCount == 0 || !material.mStages[0].mpBinding)
                                return;
                            // Must be read before the drop, which sets the count to 1.
                            reset = reset || material.mTextureCount == 2;
                            DropSecondStage(material);
                            // One material with a night texture is enough for the link to count as
                            // lit; the others stay plain. Without a factory the second stages are
                            // still dropped, and the result is false.
                            if (factory && SetNightStage(material, factory))
                                lit = true;
                        });
    return lit;
}

// The plain look: no second stage; true when a material lost one.
bool ApplyPlainLook(cIVQM3DPlaceableObject* link)
{
    bool changed = false;
    ForEachLinkMaterial(link,
                        [&](cQ3DMaterial& material)
                        {
                            // Materials without a second stage are left alone, so that the result
                            // reports real changes and the renderer is not told of others.
                            if (material.mTextureCount != 2)
                                return;
                            DropSecondStage(material);
                            changed = true;
                        });
    return changed;
}

float ReadSplatTextureScale()
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    // Without render properties the ID is kNotFound as well, so one test covers both cases and the
    // null pointer is not used. The scale is then 1.
    const uint32 id = properties ? properties->FloatPropertyIDFromName("SplatTextureScale")
                                 : cIVQMRenderProperties::kNotFound;
    return id == cIVQMRenderProperties::kNotFound ? 1.0f : properties->FloatValue(id);
}

// The condition texture slot of a lot condition, or kNoConditionSlot.
int ConditionSlot(uint32 condition)
{
    // The result indexes mConditionTextures and the table of texture instances, so the numbers
    // here must keep the order of that table.
    switch (condition)
    {
    case cIVQMLot::kDistressed1:
        return 0;
    case cIVQMLot::kDistressed2:
        return 1;
    case cIVQMLot::kScorched1:
        return 2;
    case cIVQMLot::kScorched2:
        return 3;
    case cIVQMLot::kAbandoned:
        return 4;
    default:
        return kNoConditionSlot;
    }
}
} // namespace

cIVQMLot* cVQMModelMaker::FindLotUnderOccupant(cIVQMOccupant* occupant)
{
    if (!mpLotManager || !occupant)
        return nullptr;
    float position[3] = {};
    occupant->GetPosition(position);
    // Rounding down matters left of the origin: a quarter of a cell below zero gives cell -1,
    // where a plain cast would give cell 0.
    const int x = int(std::floor(position[0] / kCellSize)), z = int(std::floor(position[2] / kCellSize));
    // Both ends of the city rectangle belong to the city. An occupant outside it has no lot.
    if (x < mCityRect.x1 || x > mCityRect.x2 || z < mCityRect.z1 || z > mCityRect.z2)
        return nullptr;
    return mpLotManager->GetLot(x, z, false);
}

bool cVQMModelMaker::IsOccupantLit(cIVQMOccupant* occupant)
{
    // Buildings and network pieces know their own lit state. A prop is lit only if it carries the
    // property and the building on its lot is lit; any other occupant is unlit.
    if (auto building = VQMOccupantModelHelp::As<cIVQMBuildingOccupant>(occupant))
        return building->IsLit();
    if (auto piece = VQMOccupantModelHelp::As<cIVQMNetworkOccupant>(occupant))
        return piece->IsLit();
    if (!VQMOccupantModelHelp::As<cIVQMPropOccupant>(occupant) ||
        !VQMOccupantModelHelp::IsPropertyTrue(occupant->AsPropertyHolder(), kLitWithBuildingProperty) ||
        !mpLotManager)
        return false;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The lot is looked up at the middle cell of the prop, rounded by integer division: cells 10
    // to 13 give 11.
    cIVQMLot* lot = mpLotManager->GetLot((cells.x1 + cells.x2) / 2, (cells.z1 + cells.z2) / 2, false);
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    return building && building->IsLit();
}

bool cVQMModelMaker::ApplyConditionTexture(cIVQM3DPlaceableObject* link, int slot)
{
    // The slot must be from 0 to 4, since it is used as an index before RebuildDynamicTexture
    // checks it. That call can fail and leave the slot empty; the caller then falls back to the
    // plain look.
    if (!mConditionTextures[size_t(slot)])
        RebuildDynamicTexture(slot);
    cQ3DTextureBinding* texture = mConditionTextures[size_t(slot)];
    if (!texture)
        return false;
    const float scale = ReadSplatTextureScale();
    ForEachLinkMaterial(link,
                        [&](cQ3DMaterial& material)
                        {
                            material.mTextureCount = 2;
                            cQ3DTextureStage& stage = material.mStages[1];
                            stage.mpBinding = texture;
                            stage.mWrapS = stage.mWrapT = kConditionWrap;
                            stage.mMagFilter = stage.mMinFilter = kConditionFilter;
                            stage.mEnvMode = kConditionEnvMode;
                            stage.mTransform = kConditionTransform;
                            stage.mTextureScale = scale;
                        });
    return true;
}

void cVQMModelMaker::ApplyLotStateEffect(cIVQMOccupant* occupant, uint32 condition)
{
    cIVQM3DPlaceableObject* link = occupant ? occupant->GetPlaceableObject() : nullptr;
    // Occupants marked to keep their look are left out before any material is touched.
    if (!link || VQMOccupantModelHelp::IsPropertyTrue(occupant->AsPropertyHolder(), kKeepsLookProperty))
        return;
    // A material that loses a second stage on the way to the plain look is
    // a change the renderer must hear of, too.
    bool reset = false;
    // The tests run from left to right, and ApplyNightTextures alters materials, so it must come
    // last. When it finds no night texture it has still dropped second stages, which reset carries
    // down to the last step.
    if (condition == cIVQMLot::kNew && IsOccupantLit(occupant) && ApplyNightTextures(link, reset))
    {
        ChangeModels(occupant, cIVQMOccupant::kTypeBuilding, kLooksChangeKind);
        return;
    }
    const int slot = ConditionSlot(condition);
    if (slot != kNoConditionSlot && ApplyConditionTexture(link, slot))
    {
        ChangeModels(occupant, cIVQMOccupant::kTypeBuilding, kLooksChangeKind);
        return;
    }
    // ApplyPlainLook stands first so that a true reset cannot skip it. After a failed night look
    // it may find nothing left to drop, and reset is then what gets the renderer told.
    if (ApplyPlainLook(link) || reset)
        ChangeModels(occupant, cIVQMOccupant::kTypeBuilding, kLooksChangeKind);
}

void cVQMModelMaker::ApplyStateEffectToModels(cIVQMOccupant* occupant, uint32 type, uint32 condition)
{
    // Types not listed keep their look whatever the lot's condition.
    switch (type)
    {
    case cIVQMOccupant::kTypeBuilding:
    case cIVQMOccupant::kTypePipeToBuildingConnection:
    case cIVQMOccupant::kTypeSubwayToStationConnection:
    case cIVQMOccupant::kTypeProp:
    case cIVQMOccupant::kTypeNetwork:
        ApplyLotStateEffect(occupant, condition);
        break;
    case cIVQMOccupant::kTypeFoundation:
        if (auto foundation = VQMOccupantModelHelp::As<cIVQMFoundationOccupant>(occupant);
            foundation && foundation->GetUsage() == kLookFoundationUsage)
            ApplyLotStateEffect(occupant, condition);
        break;
    default:
        break;
    }
}

void cVQMModelMaker::DoLotStateChanged(cIVQMLot* lot, uint32, uint32 newCondition)
{
    if (!lot)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    // Occupants without a placeable object are skipped rather than given one, unlike in
    // HandleLitStateMessage.
    for (const auto& occupant : CollectOccupants(cells, nullptr))
        if (occupant->GetPlaceableObject())
            ApplyStateEffectToModels(occupant, occupant->GetType(), newCondition);
}

void cVQMModelMaker::DoPropStateChanged(cIVQMOccupant* prop)
{
    if (!prop)
        return;
    cIKZPropertyHolder* holder = prop->AsPropertyHolder();
    // An animated prop keeps its models and only has them refreshed. Any other prop loses its
    // models and gets new ones for the current zoom and rotation.
    if (holder && holder->HasProperty(cVQMModelMakerUtility::kAnimatedPropProperty))
    {
        ChangeModels(prop, 0, kLooksChangeKind);
        return;
    }
    const uint32 type = prop->GetType();
    RemoveModels(prop, type);
    AddModels(prop, mZoom, mRotation, type, true);
}

void cVQMModelMaker::ChangeModels(cIVQMOccupant* occupant, uint32, int kind)
{
    if (!occupant || !mpRenderer)
        return;
    if (kind == 0)
        kind = kDefaultChangeKind;
    // Only models that are in the renderer are reported to it.
    for (cIQ3DModelInstance* model : VQMOccupantModelHelp::LinkModels(occupant->GetPlaceableObject()))
        if (mpRenderer->IsModelInserted(model))
            mpRenderer->ChangeModel(model, kind);
}
