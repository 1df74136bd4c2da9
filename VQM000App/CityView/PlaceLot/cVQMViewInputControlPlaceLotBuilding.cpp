/*
 * Builds the preview of a lot the player is about to place and shows, moves and hides it on the
 * map. GetBuildingPreviewModel drives the setup: it creates the building as a prop occupant, reads
 * coverage, data view and placement limit from the building's exemplar, then creates the lot's
 * props. ShowPreviewBuilding then puts those occupants in the city around one position, turned by
 * mFacingInUse, or takes them out again. ReleaseLotConfigurationEffects undoes the setup and has
 * to hide the occupants while mPreviewBuilding and mPreviewProps still hold them.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <vector>

namespace
{
using tPlaceLotCoverage = cVQMCoverageRadiusEffectHelper;

// Exemplar property that BuildingHasGroup reads as a list of group ids.
constexpr uint32 kPlaceLotOccupantGroups = 0xAA1DD396;
// Preview occupants draw but take no part in the simulation.
constexpr uint32 kPlaceLotPreviewProperties[] = {0x029244DB, 0x29F013E6};
// A lot prop with this property shows in the preview.
constexpr uint32 kPlaceLotPreviewPropProperty = 0x4A89FCF3;
// Lot objects with this flag are not drawn in the preview.
constexpr uint8 kPlaceLotHiddenPropFlag = 0x1;

// A null exemplar, a property that can't be read and a property set to false all give false. The
// read has to stay left of the test of set, because it fills the variable.
bool PlaceLotFlagSet(const cIKZPropertyHolder* exemplar, uint32 property)
{
    bool set = false;
    return exemplar && cKZPropertyHelp::GetPropertyValue(exemplar, property, set) && set;
}

void PlaceLotMarkPreview(cIVQMOccupant* occupant)
{
    // An occupant without a property holder is left unmarked.
    if (cIKZPropertyHolder* properties = occupant->AsPropertyHolder())
        for (uint32 property : kPlaceLotPreviewProperties)
            cKZPropertyHelp::SetPropertyValue(properties, property, true);
}

// Previews are drawn faded; on the map they are also tinted with the draw
// context's highlight for a spot that takes the lot, or one that does not.
constexpr uint8 kPlaceLotPlaceableHighlight = 3;
constexpr uint8 kPlaceLotRefusedHighlight = 4;
// Used once the preview is on the map; until then kPlaceLotCreatedAttributes keeps the models at
// 1.0.
constexpr float kPlaceLotOnMapAlpha = 0.4f;

VQMDrawAttributes PlaceLotPreviewAttributes(uint8 flags, uint8 highlight, float alpha)
{
    VQMDrawAttributes attributes;
    attributes.mFlags = flags;
    attributes.mHighlightType = highlight;
    attributes.mColor = cQ3DVector3{1, 1, 1};
    attributes.mValue = alpha;
    return attributes;
}

// Given to models right after creation: the fade flag is already on, but with full alpha and
// highlight type 0. ShowPreviewBuilding replaces these values when the occupant is first shown.
const VQMDrawAttributes kPlaceLotCreatedAttributes =
    PlaceLotPreviewAttributes(VQMDrawAttributes::kFade, 0, 1.0f);

// An object's turn and its place relative to the lot centre.
cVQMViewInputControlPlaceLot::cPreviewProp PlaceLotPreviewPlace(const cVQMLotConfigurationObject& object,
                                                                uint32 width, uint32 depth)
{
    cVQMViewInputControlPlaceLot::cPreviewProp place;
    place.rotation = object.mOrientation;
    // Half the lot's width is taken off, so the offset counts from the centre. With 16 m cells, an
    // object at x = 8 on a lot 3 cells wide gets 8 - 24 = -16. Width and depth are the unturned
    // sizes; the turn is applied later, in SetPropOccupantDrawAttributes.
    place.offset[0] = object.mPosition[0] + cVQMViewInputControlPlaceLot::kCellWidth * float(width) * -0.5f;
    place.offset[1] = object.mPosition[1];
    place.offset[2] = object.mPosition[2] + cVQMViewInputControlPlaceLot::kCellWidth * float(depth) * -0.5f;
    return place;
}

// The outer radius of a service building at a funding level; the default
// when the simulator gives none.
template <class tSimulator>
float PlaceLotCoverageRadius(tSimulator* simulator, cIVQMOccupant* building, float level, float& inner)
{
    float outer = 0;
    // A null simulator or building skips the query, which leaves inner as the caller passed it.
    if (!simulator || !building || !simulator->GetOccupantCoverage(building, level, inner, outer))
        return tPlaceLotCoverage::kDefaultRadius;
    return outer;
}
} // namespace

// A null exemplar or an unreadable property leaves the list empty, so the answer is false.
bool cVQMViewInputControlPlaceLot::BuildingHasGroup(const cIKZPropertyHolder* exemplar, uint32 group)
{
    std::vector<uint32> groups;
    if (exemplar)
        cKZPropertyHelp::GetPropertyValue(exemplar, kPlaceLotOccupantGroups, groups);
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Returns 0 when no type can be found, and callers test for that. A type set in mBuildingType
// wins; otherwise the first id of the configuration's primary building object is used. That lookup
// is not stored, so it runs again on each call.
uint32 cVQMViewInputControlPlaceLot::GetBuildingType()
{
    if (mBuildingType != 0)
        return mBuildingType;
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    cVQMLotConfigurationObject* object =
        configuration ? configuration->GetPrimaryBuildingConfigurationObject() : nullptr;
    if (!object || !mpLotConfigurations)
        return 0;
    std::vector<uint32> types;
    mpLotConfigurations->GetObjectIDArray(*object, types);
    return types.empty() ? 0 : types.front();
}

// Finds the building's exemplar in steps that depend on each other: type, then resource key, then
// resource. The chain stops at the first failure, so GetResource is not reached with an unfilled
// key. True also guarantees a non-null exemplar, which GetBuildingPreviewModel relies on when it
// dereferences the result.
bool cVQMViewInputControlPlaceLot::GetBuildingExemplar(cJXAutoRefCount<cIKZResExemplar>& exemplar)
{
    cHBPersistResourceKey key;
    const uint32 type = GetBuildingType();
    return type != 0 && mpBuildings && mpBuildings->GetBuildingKeyFromType(type, key) && WL::spRM &&
           WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
           exemplar;
}

void cVQMViewInputControlPlaceLot::ReadBuildingProfile()
{
    const uint32 type = GetBuildingType();
    const auto* profile = mpBuildings && type != 0 ? mpBuildings->GetBuildingProfilePtr(type) : nullptr;
    // Without a profile mPlopCost keeps its earlier value. CanPlaceLot counts kNoCost as a price
    // of zero.
    if (profile)
        mPlopCost = int64(profile->mExemplarValue64);
}

// Does nothing without a lot configuration. The order of the steps matters, since later ones read
// what earlier ones store in mPreviewBuilding.
void cVQMViewInputControlPlaceLot::GetBuildingPreviewModel()
{
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    if (!configuration)
        return;
    uint32 width = 0;
    uint32 depth = 0;
    configuration->GetSize(width, depth);
    // This assigns the whole struct, occupant included, so it has to come before
    // CreatePreviewBuilding, which fills in the occupant only.
    if (const cVQMLotConfigurationObject* object = configuration->GetPrimaryBuildingConfigurationObject())
        mPreviewBuilding = PlaceLotPreviewPlace(*object, width, depth);
    CreatePreviewBuilding();
    // Holds the reference that keeps the raw properties pointer usable until the end of the
    // method.
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cIKZPropertyHolder* properties =
        GetBuildingExemplar(exemplar) ? exemplar->AsIKZPropertyHolder() : nullptr;
    // Needs the preview building to exist, because the police and fire simulators are asked about
    // that occupant.
    ReadServiceCoverage(properties);
    // A building in both groups gets the landmark view. The choice reaches beyond display:
    // CanDemolishLot picks its site test flags by whether mDataView is the utility view.
    if (BuildingHasGroup(properties, kLandmarkGroup))
        mDataView = kLandmarkDataView;
    else if (BuildingHasGroup(properties, kUtilityGroup))
        mDataView = kUtilityDataView;
    ReadRemainingPlacements(properties);
    CreatePreviewProps(width, depth);
}

// Creates one occupant for each lot prop that qualifies and appends it to mPreviewProps. The list
// is not cleared here; ReleaseLotConfigurationEffects does that, so a second run without a release
// would double the props.
void cVQMViewInputControlPlaceLot::CreatePreviewProps(uint32 width, uint32 depth)
{
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    cIVQMPropManager* props = WL::spPropManager;
    if (!configuration || !props)
        return;
    for (const cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
    {
        cIVQMPropOccupant* created = nullptr;
        // Objects with no id or more than one are skipped, and the size test also guards the reads
        // of mIDs[0] that follow it. The prop has to be created before it can be judged, since the
        // preview property is read from the occupant itself.
        if (object.mKind != cVQMLotConfigurationObject::kProp || (object.mFlags & kPlaceLotHiddenPropFlag) ||
            object.mIDs.size() != 1 || !props->IsPropTypeValid(object.mIDs[0]) ||
            !props->CreateProp(object.mIDs[0], created) || !created)
            continue;
        cPreviewProp preview = PlaceLotPreviewPlace(object, width, depth);
        // The preview takes its own reference first, and only then is the one from CreateProp
        // given back. In the reverse order the count could reach zero while the occupant is still
        // needed. A prop that is not kept is let go when preview leaves scope.
        preview.occupant = created;
        created->Release();
        cIVQMOccupant* occupant = created->AsOccupant();
        occupant->SetFlag(cIVQMOccupant::kFlagAuxiliary);
        // Only props meant for previews are kept.
        if (PlaceLotFlagSet(occupant->AsPropertyHolder(), kPlaceLotPreviewPropProperty))
        {
            PlaceLotMarkPreview(occupant);
            SetPreviewModelsDrawAttributes(preview, kPlaceLotCreatedAttributes);
            mPreviewProps.push_back(preview);
        }
    }
}

// Creates the building through the prop manager, so that it can be added to and removed from the
// city in the same way as the lot's props. If a step fails, mPreviewBuilding.occupant stays as it
// was and the later steps cope with a null one.
void cVQMViewInputControlPlaceLot::CreatePreviewBuilding()
{
    cHBPersistResourceKey key;
    const uint32 type = GetBuildingType();
    cIVQMPropManager* props = WL::spPropManager;
    cIVQMPropOccupant* created = nullptr;
    if (type == 0 || !mpBuildings || !props || !mpBuildings->GetBuildingKeyFromType(type, key) ||
        !props->CreateGenericProp(key, created) || !created)
        return;
    // Only the occupant is set; the offset and rotation stored by GetBuildingPreviewModel stay. As
    // with the props, the reference is taken before the creator's one is released.
    mPreviewBuilding.occupant = created;
    created->Release();
    cIVQMOccupant* occupant = created->AsOccupant();
    occupant->SetFlag(cIVQMOccupant::kFlagAuxiliary);
    PlaceLotMarkPreview(occupant);
    SetPreviewModelsDrawAttributes(mPreviewBuilding, kPlaceLotCreatedAttributes);
}

// Works out which services the building offers and stores their categories, radii and effect
// names. Police and fire stations are recognised by their simulators and need the preview
// occupant. Health and education are recognised by an exemplar property, so they can match without
// an occupant, and the outer radius is then the default.
void cVQMViewInputControlPlaceLot::ReadServiceCoverage(const cIKZPropertyHolder* properties)
{
    cIVQMOccupant* building = mPreviewBuilding.occupant ? mPreviewBuilding.occupant->AsOccupant() : nullptr;
    struct tService
    {
        bool matches;
        uint32 category;
        float outer;
        const char* plopEffect;
        const char* inactiveEffect;
    };
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    const bool health = properties && properties->HasProperty(tPlaceLotCoverage::kHealthCoverageProperty);
    const bool education =
        properties && properties->HasProperty(tPlaceLotCoverage::kEducationCoverageProperty);
    float inner = 0;
    // A service that does not match gives 0 without a query, so it leaves inner alone.
    const auto radius = [&](auto* simulator, bool matches, float level)
    { return matches ? PlaceLotCoverageRadius(simulator, building, level, inner) : 0.0f; };
    const bool isPolice = building && police && police->IsPoliceStation(building);
    const bool isFire = building && fire && fire->IsFireStation(building);
    const tService services[] = {
        {isPolice, tPlaceLotCoverage::kCategoryPolice,
         radius(police, isPolice, tPlaceLotCoverage::kSafetyCoverageLevel), "PlopMode_Police_Plop",
         "PlopMode_Police_Inactive"},
        {isFire, tPlaceLotCoverage::kCategoryFire,
         radius(fire, isFire, tPlaceLotCoverage::kSafetyCoverageLevel), "PlopMode_Fire_Plop",
         "PlopMode_Fire_Inactive"},
        {health, tPlaceLotCoverage::kCategoryHealth,
         radius(residents, health, tPlaceLotCoverage::kServiceCoverageLevel), "PlopMode_Health_Plop",
         "PlopMode_Health_Inactive"},
        {education, tPlaceLotCoverage::kCategoryEducation,
         radius(residents, education, tPlaceLotCoverage::kServiceCoverageLevel), "PlopMode_Education_Plop",
         "PlopMode_Education_Inactive"},
    };
    for (const tService& service : services)
        if (service.matches)
        {
            // Categories add up over all matching services, while the outer radius and both effect
            // names are overwritten. A building that matches both police and health therefore
            // keeps both categories but ends with the health effects, health being the later row.
            mCoverageCategories |= service.category;
            mInnerRadius = inner;
            mOuterRadius = service.outer;
            mPlacementCoverageEffectName = service.plopEffect;
            mPreviewCoverageEffectName = service.inactiveEffect;
        }
    ShowServiceCoverage();
}

// Does nothing for a building without a service. Otherwise it passes the categories to the view's
// coverage helper before the recalculation that depends on them, and makes sure the preview effect
// exists.
void cVQMViewInputControlPlaceLot::ShowServiceCoverage()
{
    if (mCoverageCategories == 0)
        return;
    cIVQMView3DWin* view = GetView();
    if (cVQMCoverageRadiusEffectHelper* coverage = view ? view->GetCoverageHelper() : nullptr)
    {
        coverage->SetCategories(mCoverageCategories);
        coverage->RecalcCoverage();
    }
    // An effect already held is kept, so repeated calls do not create another. It is created here
    // but not started, which is why the release code asks IsStarted before stopping it.
    if (cIVQMEffectsManager* effects = WL::spEffectsManager; effects && !mpPreviewCoverageEffect)
        effects->CreateVisualEffect(
            mPreviewCoverageEffectName.ToChar(),
            reinterpret_cast<cIVQMVisualEffect**>(mpPreviewCoverageEffect.AsPPVoidParam()));
}

// Sets how many more copies may be placed. The checks run from general to specific and a later one
// overwrites an earlier one, so a ferry terminal's limit replaces a single placement limit.
void cVQMViewInputControlPlaceLot::ReadRemainingPlacements(const cIKZPropertyHolder* properties)
{
    mRemainingPlacements = kDefaultRemainingPlacements;
    if (!properties)
        return;
    // For the first property its presence is enough, whatever its value; the second one has to be
    // present and true.
    if (properties->HasProperty(kPropSinglePlacement) ||
        PlaceLotFlagSet(properties, kPropSinglePlacementFlag))
        mRemainingPlacements = 1;
    uint8 ferryType = 0;
    if (cKZPropertyHelp::GetPropertyValue(properties, kPropFerryTerminalType, ferryType))
    {
        cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
        // Without a traffic simulator no terminals are counted, which leaves the full cap.
        const int standing =
            traffic ? int(traffic->GetFerryTerminalCount(cIVQMTrafficSimulator::FerryType(ferryType))) : 0;
        // Never below zero: a cap already reached lets no further terminal in.
        mRemainingPlacements = std::max(0, kFerryTerminalCap - standing);
    }
}

void cVQMViewInputControlPlaceLot::ReleaseLotConfigurationEffects()
{
    if (mpPreviewCoverageEffect && mpPreviewCoverageEffect->IsStarted())
        mpPreviewCoverageEffect->Stop(cIVQMVisualEffect::kTransitionHard);
    mpPreviewCoverageEffect = nullptr;
    StopDirectionEffects();
    StopConstraintFeedback();
    ReleaseFootprintTexture();
    // Has to run before the references below are dropped, or the occupants would stay in the city
    // with nothing here left to remove them. The position is only a filler, as hiding returns
    // before it is read.
    ShowPreviewBuilding(mFeedbackPosition, false, false);
    mPreviewBuilding = cPreviewProp();
    mPreviewProps.clear();
}

void cVQMViewInputControlPlaceLot::ShowPreviewBuilding(const cQ3DVector3& position, bool placeable, bool show)
{
    const VQMDrawAttributes attributes = PlaceLotPreviewAttributes(
        VQMDrawAttributes::kHighlighted | VQMDrawAttributes::kFade,
        placeable ? kPlaceLotPlaceableHighlight : kPlaceLotRefusedHighlight, kPlaceLotOnMapAlpha);
    // Building and props share one position, the lot centre, and one set of attributes, so the
    // whole preview changes tint together.
    SetPropOccupantDrawAttributes(mPreviewBuilding, position, attributes, show);
    for (const cPreviewProp& prop : mPreviewProps)
        SetPropOccupantDrawAttributes(prop, position, attributes, show);
}

void cVQMViewInputControlPlaceLot::SetPropOccupantDrawAttributes(const cPreviewProp& preview,
                                                                 const cQ3DVector3& position,
                                                                 const VQMDrawAttributes& attributes,
                                                                 bool show)
{
    cIVQMPropManager* props = WL::spPropManager;
    cIVQMOccupant* occupant = preview.occupant ? preview.occupant->AsOccupant() : nullptr;
    if (!occupant || !props)
        return;
    // The filed flag of the occupant is the record of whether it is in the city. That makes hiding
    // twice harmless and lets a show call choose between adding and moving.
    const bool inCity = (occupant->GetFlags() & cIVQMOccupant::kFlagFiled) != 0;
    if (!show)
    {
        if (inCity)
            props->RemovePropA(occupant);
        return;
    }
    // Facing 2 uses the stored offset as it is, and facing 0 is its half turn. An offset of (8,
    // -4) lands at (+8, -4) for facing 2, (-8, +4) for facing 0, (-4, -8) for facing 1 and (+4,
    // +8) for facing 3. mFacingInUse has to be 0 to 3, as it indexes the table.
    const float ox = preview.offset[0];
    const float oz = preview.offset[2];
    // The offset from the lot centre turns with the lot.
    const float turned[4][2] = {{-ox, -oz}, {oz, -ox}, {ox, oz}, {-oz, ox}};
    const float at[3] = {position.x + turned[mFacingInUse][0], position.y,
                         position.z + turned[mFacingInUse][1]};
    // The object's own turn is added to the lot's and wrapped: facing 3 with rotation 2 gives 5 %
    // 4 = 1.
    const int orientation = (mFacingInUse + preview.rotation) % 4;
    // Set before the occupant is added or moved, so that both calls find it at its new place.
    occupant->SetPosition(at);
    if (!inCity)
    {
        preview.occupant->SetOrientation(orientation);
        props->AddCityProp(occupant);
    }
    else
    {
        // The model follows a turn of an occupant in the city only when told.
        if (preview.occupant->GetOrientation() != orientation)
        {
            preview.occupant->SetOrientation(orientation);
            occupant->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
        }
        if (cIVQMOccupantManager* occupants = WL::OccupantManager())
            occupants->MoveOccupant(occupant, true);
    }
    // Runs for added and moved occupants alike, since the tint may change with the position even
    // when the turn does not.
    SetPreviewModelsDrawAttributes(preview, attributes);
}

// Applies the attributes to each model of the occupant. An empty preview, or an occupant that is
// not a placeable object, is passed over.
void cVQMViewInputControlPlaceLot::SetPreviewModelsDrawAttributes(const cPreviewProp& preview,
                                                                  const VQMDrawAttributes& attributes)
{
    cIVQMOccupant* occupant = preview.occupant ? preview.occupant->AsOccupant() : nullptr;
    cIVQM3DPlaceableObject* placeable = occupant ? occupant->GetPlaceableObject() : nullptr;
    if (!placeable)
        return;
    uint32 count = placeable->GetModelCount();
    std::vector<cIQ3DModelInstance*> models(count, nullptr);
    placeable->GetModels(models.data(), count);
    // GetModels receives count as well and may change it, so the loop is bounded by both count and
    // the size of the vector. Slots left null are skipped.
    for (uint32 i = 0; i < count && i < models.size(); ++i)
        if (models[i])
            models[i]->SetDrawAttributes(attributes);
}
