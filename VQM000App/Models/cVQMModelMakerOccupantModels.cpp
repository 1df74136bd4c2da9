/*
 * Builds and removes the models of a single occupant for one zoom and rotation. AddModels checks
 * the load rectangle and the view, lets MakeModelsOfType choose a loader by occupant type, then
 * applies visibility, animation and highlight. Models hang on the occupant's placeable object, so
 * AddModels obtains that object before a loader runs. Most loading goes through LoadModelsCommon,
 * while network pieces and their like supply their own models and some foundations get a generated
 * one. The loaders report through allViews whether the result serves all zooms and rotations, and
 * AddModels records that on the placeable object.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMFoundationModel.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>
#include <vector>

namespace
{
using Help = VQMOccupantModelHelp;
using Utility = cVQMModelMakerUtility;

constexpr uint32 kFoundationFirstTexturesProperty = 0x68FCFF37;
constexpr uint32 kFoundationSecondTexturesProperty = 0x68FCFF38;
constexpr uint32 kFoundationTextureSizeXProperty = 0xC911EDA0;
constexpr uint32 kFoundationTextureSizeZProperty = 0xC911EDA1;
constexpr uint32 kExtraDrawFlagProperty = 0xE9F0FA86;
constexpr float kFoundationTextureSizeDefault = 16.0f;
// Foundation models stand a little above the ground they level.
constexpr float kFoundationLift = 0.2f;
constexpr uint8 kExtraDrawFlag = 0x04;
// Props whose models only change frame keep an ordinary draw class and are
// marked dynamic.
constexpr int kAnimatedPropClearedBits = 0x23;
// These bits lie within the cleared ones, so the net effect is to switch 0x01 off and 0x22 on. For
// example, 0x43 becomes 0x40 after clearing and 0x62 after setting.
constexpr int kAnimatedPropSetBits = 0x22;
constexpr int kPropFoundationUsage = 2;
constexpr int kLotTexturedFoundationUsage = 1;

// Keep this list in step with the branches of GetOccupantOwnModels: a type listed here without a
// branch there gets no models.
bool IsOwnModelType(uint32 type)
{
    return type == cIVQMOccupant::kTypePowerPole || type == cIVQMOccupant::kTypeNetwork ||
           type == cIVQMOccupant::kTypePipeToBuildingConnection ||
           type == cIVQMOccupant::kTypeSubwayToStationConnection;
}

// A view value of -1 stands for a view not yet set and fails here, which also keeps the shifts in
// AddModels within range.
bool IsValidView(int zoom, int rotation)
{
    return zoom >= 0 && zoom < cVQMModelMaker::kZoomCount && rotation >= 0 && rotation < 4;
}

// A texture ID list of one per zoom; missing entries are 0.
std::vector<uint32> FoundationTextureIDs(const cIKZPropertyHolder* holder, uint32 property)
{
    std::vector<uint32> ids;
    if (holder)
        cKZPropertyHelp::GetPropertyValue(holder, property, ids);
    // The resize also cuts a longer list. SetTextureIDs receives bare pointers without a length,
    // so both lists need exactly this many entries.
    ids.resize(cVQMFoundationModel::kZoomLevels, 0);
    return ids;
}

float FoundationTextureSize(const cIKZPropertyHolder* holder, uint32 property)
{
    // The default of 16 is what an occupant without a property holder gets.
    float size = kFoundationTextureSizeDefault;
    if (holder)
        cKZPropertyHelp::GetPropertyValue(holder, property, size);
    return size;
}
} // namespace

void cVQMModelMaker::AddModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type, bool showNow)
{
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // Both rectangles include their end cells, so touching at one cell is enough: an occupant on
    // cells 3 to 5 is inside a load rectangle running from 5 to 10.
    const bool inLoadRect = cells.x1 <= mLoadRect.x2 && cells.x2 >= mLoadRect.x1 &&
                            cells.z1 <= mLoadRect.z2 && cells.z2 >= mLoadRect.z1;
    // Before the view is known there is no zoom or rotation to make models for.
    if (!inLoadRect || !IsValidView(zoom, rotation))
        return;
    cIVQM3DPlaceableObject* link = occupant->GetOrCreatePlaceableObject();
    if (!link)
        return;
    bool allViews = false;
    // The result is not consulted: visibility, highlight and the view masks below are set even
    // when the loader made nothing.
    MakeModelsOfType(occupant, zoom, rotation, type, allViews);
    // The caller's wish alone does not show the occupant; its visible flag and the view filter
    // must agree. During a bulk update the terrain hiding per occupant is skipped.
    if (showNow && occupant->IsFlagSet(cIVQMOccupant::kFlagVisible) && IsAcceptedByViewFilter(occupant))
    {
        if (!mbBulkUpdate && mpTerrainHidingFilter && mpTerrainHidingFilter->IsOccupantTypeIncluded(type))
            DoTerrainHidingForOccupantCells(occupant, type, true);
        link->SetVisibility(true);
        SetOccupantAnimation(occupant, true);
    }
    // Fresh models carry no highlight, so the occupant's present one is applied as a change from
    // 0. Passing the same value twice would make the handler return without doing anything.
    if (const int highlight = occupant->GetHighlight())
        DoOccupantHilighted(occupant, 0, uint8(highlight));
    // The masks have one bit per zoom and per rotation. Models made for zoom 2 and rotation 1
    // alone are recorded as 4 and 2; models that suit all views get the full masks.
    link->SetZoomLevelsCreatedFor(allViews ? mAllZoomsMask : 1u << zoom);
    link->SetRotationsCreatedFor(allViews ? mAllRotationsMask : 1u << rotation);
}

bool cVQMModelMaker::MakeModelsOfType(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type,
                                      bool& allViews)
{
    uint32 condition = 0;
    if (IsOwnModelType(type))
    {
        const bool made = AddOwnModels(occupant, type, zoom, rotation);
        // A piece whose model does not depend on the view needs no new one when zoom or rotation
        // changes. If the interface is not available, allViews stays false and the models count
        // for this view only.
        if (type == cIVQMOccupant::kTypeNetwork)
            if (auto piece = Help::As<cIVQMNetworkOccupant>(occupant))
                allViews = !piece->HasViewDependentModel();
        return made;
    }
    switch (type)
    {
    case cIVQMOccupant::kTypeBuilding:
        // Shadow, completion state and lot effect work on loaded models, so they are skipped when
        // LoadModelsCommon reports failure.
        if (!LoadModelsCommon(occupant, zoom, rotation, type))
            return false;
        CreateOccupantShadow(occupant, zoom, rotation);
        DoBuildingCompletionChanged(occupant);
        if (FindLotCondition(occupant, condition))
            ApplyLotStateEffect(occupant, condition);
        return true;
    case cIVQMOccupant::kTypeLotBaseTexture:
        if (auto texture = Help::As<cIVQMLotBaseTextureOccupant>(occupant))
            texture->LoadModels(false);
        allViews = true;
        return true;
    case cIVQMOccupant::kTypeLotRetainingWall:
        cVQMLotRetainingWallOccupant::AddRetainingWallModels(occupant, true, false);
        allViews = true;
        return true;
    case cIVQMOccupant::kTypeFoundation:
        // A generated foundation model carries its textures for all zooms at once and so serves
        // every view; building style models are picked for one zoom and rotation.
        allViews = !Utility::FoundationOccupantUsesBuildingStyleModels(occupant);
        return LoadFoundationModels(occupant, zoom, rotation, type);
    case cIVQMOccupant::kTypeProp:
        // A prop without building style models gets none from LoadPropModels, so there is nothing
        // to remake for another view.
        allViews = !Utility::OccupantUsesBuildingStyleModels(occupant);
        return LoadPropModels(occupant, zoom, rotation, type);
    case cIVQMOccupant::kTypeFlora:
        if (!LoadModelsCommon(occupant, zoom, rotation, type))
            return false;
        CreateOccupantShadow(occupant, zoom, rotation);
        return true;
    case cIVQMOccupant::kTypeLandfill:
        return LoadModelsCommon(occupant, zoom, rotation, type);
    default:
        return false;
    }
}

bool cVQMModelMaker::AddOwnModels(cIVQMOccupant* occupant, uint32 type, int zoom, int rotation)
{
    std::vector<cJXAutoRefCount<cIQ3DModelInstance>> models;
    // The list is cleared by the callee first, so a refusal leaves it empty and the loop below
    // adds nothing.
    GetOccupantOwnModels(occupant, type, zoom, rotation, models);
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    for (const auto& model : models)
        if (model && link)
            link->AddModel(model);
    if (type == cIVQMOccupant::kTypePowerPole)
        CreateOccupantShadow(occupant, zoom, rotation);
    // These types get the effect for condition 0 directly, without looking up the lot beneath
    // them.
    ApplyLotStateEffect(occupant, 0);
    return !models.empty();
}

// Makes one model for each nonzero instance ID that fits the occupant's state, orientation and
// view. The result tells only whether the model at index 0 was made; later models stay in place
// whatever it says.
bool cVQMModelMaker::LoadModelsCommon(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    const bool worldModel = Help::HasProperty(holder, cVQMModelMakerUtility::kWorldModelProperty);
    float where[3] = {};
    occupant->GetPosition(where);
    cQ3DVector3 position{where[0], where[1], where[2]};
    // Raises building style foundations by the same amount as generated ones: ground at 100 puts
    // the model at 100.2.
    if (type == cIVQMOccupant::kTypeFoundation)
        position.y += kFoundationLift;
    uint32 state = 0;
    int32 orientation = 0;
    Utility::GetOccupantOrientationAndState(occupant, state, orientation);
    std::vector<uint32> ids;
    std::vector<float> offsets;
    uint32 keyType = 0, keyGroup = 0;
    Utility::GetAllModelInstanceIDs(ids, &offsets, occupant, zoom, rotation, orientation, worldModel, state,
                                    &keyType, &keyGroup);
    bool firstMade = false;
    bool anyMade = false;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        // An ID of 0 marks an empty place in the list. It is skipped without being removed,
        // because the index also addresses the offsets.
        if (ids[i] == 0)
            continue;
        // The offsets hold three floats per ID in the same order, so the ID at index 2 uses
        // entries 6, 7 and 8. An offset of all zeros is passed on as null.
        const cQ3DVector3 offset{offsets[3 * i], offsets[3 * i + 1], offsets[3 * i + 2]};
        const bool hasOffset = offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f;
        cIQ3DModelInstance* model =
            AddModel(occupant, cHBPersistResourceKey{keyType, keyGroup, ids[i]}, orientation, worldModel,
                     position, hasOffset ? &offset : nullptr);
        if (!model)
            continue;
        // First here means the first model actually made, not index 0. With the IDs 0, 7 and 8,
        // the model for 7 is marked as first while the function still returns false.
        MarkCommonModel(occupant, type, model, !anyMade);
        anyMade = true;
        firstMade = firstMade || i == 0;
    }
    return firstMade;
}

void cVQMModelMaker::MarkCommonModel(cIVQMOccupant* occupant, uint32 type, cIQ3DModelInstance* model,
                                     bool first)
{
    int properties = model->GetProperties();
    // Tying this to the first model makes the foundation check run once per load, however many
    // models the building has.
    if (type == cIVQMOccupant::kTypeBuilding && first)
    {
        AddFoundationUnderBuilding(occupant);
        properties |= cIQ3DModelInstance::kPropertyBuildingFirst;
    }
    else if (type == cIVQMOccupant::kTypeProp)
    {
        properties |= cIQ3DModelInstance::kPropertyProp;
        // Starts from the properties that already include the prop bit, and replaces the draw bits
        // instead of adding to them.
        if (Help::HasProperty(occupant->AsPropertyHolder(), Utility::kAnimatedPropProperty))
            properties = (properties & ~kAnimatedPropClearedBits) | kAnimatedPropSetBits;
    }
    else if (type == cIVQMOccupant::kTypeFlora)
        properties |= cIQ3DModelInstance::kPropertyFlora;
    model->SetProperties(properties);
    if (Help::IsPropertyTrue(occupant->AsPropertyHolder(), kExtraDrawFlagProperty))
    {
        VQMDrawAttributes attributes = model->GetDrawAttributes();
        attributes.mFlags |= kExtraDrawFlag;
        model->SetDrawAttributes(attributes);
    }
}

// A building on sloping ground without a foundation of either kind under it
// gets one, when its lot object asks for it.
void cVQMModelMaker::AddFoundationUnderBuilding(cIVQMOccupant* building)
{
    if (!mpLotDeveloper)
        return;
    float position[3] = {};
    building->GetPosition(position);
    // Looking at the building's position keeps a rebuild from adding a second foundation, since
    // DoOccupantChanged loads the models again and comes through here each time.
    if (mpLotDeveloper->GetFoundationByPosition(2, position[0], position[2]) ||
        mpLotDeveloper->GetFoundationByPosition(1, position[0], position[2]))
        return;
    if (!mpLotDeveloper->IsLotObjectFoundationRequired(building))
        return;
    if (auto family = Help::As<cIVQMBuildingOccupant>(building))
        mpLotDeveloper->AddBuildingFoundation(family, uint32(0));
}

bool cVQMModelMaker::LoadFoundationModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // Stays true for the generated model, so only a failed load of building style models
    // suppresses the lot effect below.
    bool made = true;
    if (Utility::FoundationOccupantUsesBuildingStyleModels(occupant))
        made = LoadModelsCommon(occupant, zoom, rotation, type);
    else
    {
        cJXAutoRefCount<cVQMFoundationModel> model(new cVQMFoundationModel);
        const std::vector<uint32> first = FoundationTextureIDs(holder, kFoundationFirstTexturesProperty);
        const std::vector<uint32> second = FoundationTextureIDs(holder, kFoundationSecondTexturesProperty);
        model->SetTextureIDs(first.data(), second.data());
        model->SetTextureWorldSize(FoundationTextureSize(holder, kFoundationTextureSizeXProperty),
                                   FoundationTextureSize(holder, kFoundationTextureSizeZProperty));
        float min[3] = {}, max[3] = {};
        occupant->GetBoundingBox(min, max);
        // The top is raised by the lift and the bottom is kept, so the body grows instead of
        // moving: a box from 10 to 12 becomes 10 to 12.2.
        model->SetWorldBounds({{min[0], min[1], min[2]}, {max[0], max[1] + kFoundationLift, max[2]}});
        model->AdjustHeightToTerrain(true);
        model->SetOwner(occupant);
        if (cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject())
            link->AddModel(model);
    }
    uint32 condition = 0;
    // The lot effect is limited to foundations of one usage that also stand on a lot. The function
    // reports success either way.
    if (made && FindLotCondition(occupant, condition))
        if (auto foundation = Help::As<cIVQMFoundationOccupant>(occupant);
            foundation && foundation->GetUsage() == kLotTexturedFoundationUsage)
            ApplyLotStateEffect(occupant, condition);
    return true;
}

bool cVQMModelMaker::LoadPropModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type)
{
    // The shadow needs a loaded model, but the lot effect below does not wait for one: it depends
    // on the prop's usage and on a lot being found.
    if (Utility::OccupantUsesBuildingStyleModels(occupant) &&
        LoadModelsCommon(occupant, zoom, rotation, type))
        CreateOccupantShadow(occupant, zoom, rotation);
    uint32 condition = 0;
    if (auto prop = Help::As<cIVQMPropOccupant>(occupant))
        if (prop->GetPropUsage() == kPropFoundationUsage && FindLotCondition(occupant, condition))
            ApplyLotStateEffect(occupant, condition);
    return true;
}

// The condition of the lot under the occupant's position; false outside the
// city or off any lot.
bool cVQMModelMaker::FindLotCondition(cIVQMOccupant* occupant, uint32& condition)
{
    // On failure the output is left untouched, so callers must use the condition only after a true
    // result.
    cIVQMLot* lot = FindLotUnderOccupant(occupant);
    if (!lot)
        return false;
    condition = uint32(lot->GetCondition());
    return true;
}

// Counterpart of AddModels: terrain hidden for the occupant is released under the same conditions
// that hid it, except that neither the visible flag nor the view filter is asked.
void cVQMModelMaker::RemoveModels(cIVQMOccupant* occupant, uint32 type)
{
    if (!mbBulkUpdate && mpTerrainHidingFilter && mpTerrainHidingFilter->IsOccupantTypeIncluded(type))
        DoTerrainHidingForOccupantCells(occupant, type, false);
    if (cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject())
        link->RemoveAll();
}
