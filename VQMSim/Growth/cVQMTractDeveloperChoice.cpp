/*
 * Chooses a building for a candidate site and puts it up. Build is the centre: PickBuilding
 * settles style, lot configuration, wanted capacity and building type in that order, then
 * resources are claimed, the site is cleared, merged or split, and StartConstruction begins the
 * work. The choices pass from step to step in members such as mpChosenConfiguration and
 * mChosenBuildingType, so the order matters, and mBuiltCapacity follows what is torn down and
 * started. BuildFarm wraps Build: it first gathers enough field lots around the site and plants
 * them once the farm building is under way.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <cmath>

namespace
{
// The occupant group of anchor buildings.
constexpr uint32 kAnchorStyle = 0x3000;
constexpr uint32 kPropMonopolyPiece = 0x2781283F;
constexpr uint32 kPropFarmFields = 0x29B55F73;
constexpr uint32 kAgricultureDeveloperType = 0x4100;
constexpr uint32 kDemolishForGrowth = 0x800;
constexpr int32 kMonopolyUseOnlyMonopolies = 2;
constexpr int32 kMonopolyUseAllowed = 1;
// A farm needs more field lots than this.
constexpr size_t kFarmMinFields = 14;
// Held back while a farm's fields are counted, so the farm building fits.
constexpr uint16 kFarmReserve = 30;
constexpr int kAllSides[4] = {1, 2, 4, 8};
// Industry takes any site without asking for roads.
constexpr uint32 kRoadlessCategory = 3;
// Farms and industry leave a square lot's facing to the lot manager.
constexpr int32 kFirstFacingFreePurpose = 5;
constexpr int32 kLastFacingFreePurpose = 8;

cJXAutoRefCount<cIKZResExemplar> BuildingExemplar(uint32 buildingType)
{
    cHBPersistResourceKey key{};
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    if (simulator && WL::spRM && simulator->GetBuildingKeyFromType(buildingType, key))
        return VQMLoadExemplar(key);
    return {};
}

bool IsInStyle(uint32 buildingType, uint32 style)
{
    cHBPersistResourceKey key{};
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    return simulator && simulator->GetBuildingKeyFromType(buildingType, key) &&
           cVQMOccupant::IsOccupantGroup(key, style);
}

void DemolishForGrowth(cIVQMLot* lot)
{
    if (cIVQMDemolition* demolition = WL::spDemolition)
    {
        const cIVQMDemolition::tLotList lots{cJXAutoRefCount<cIVQMLot>(lot)};
        demolition->DemolishLots(true, lots, cIVQMDemolition::kPrivilegeSystem, kDemolishForGrowth, false,
                                 nullptr, nullptr, nullptr);
    }
}
} // namespace

uint32 cVQMTractDeveloper::StyleForDraw(const std::map<uint32, float>& percentages, uint32 draw)
{
    for (const auto& [style, fraction] : percentages)
    {
        // Shares are whole percents. With 0.25 for one style and 0.5 for the next, a draw of 30
        // passes the first share of 25, leaves 5 and takes the second; a draw of 80 still has 5
        // left after both and gives 0. A fraction below 0.005 rounds to a share of 0 and is never
        // drawn.
        const uint32 share = uint32(std::nearbyintf(fraction * 100.0f));
        if (draw < share)
            return style;
        draw -= share;
    }
    return 0;
}

uint32 cVQMTractDeveloper::ChooseStyle(CandidateLot& candidate)
{
    GetBoundingRect(candidate);
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    // The rectangle must be filled before this question. The anchor style overrides the
    // percentages and uses up no random number.
    if (developer && developer->NeedsAnchorBuilding(candidate.mRect, mPurpose))
        return kAnchorStyle;
    const std::map<uint32, float>& percentages = mpDeveloper->GetStylePercentages();
    return percentages.empty() ? 0 : StyleForDraw(percentages, mRandom.RandomUint32Uniform(100));
}

// One configuration is drawn from those that pass, then one building from that configuration; if
// none of its buildings fits, the pick fails and no other configuration is tried. The draws come
// in a fixed order (style, configuration, building), and changing it would change how a given seed
// grows a city.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::PickBuilding(CandidateLot& candidate)
{
    FindExistingCapacity(candidate);
    const uint32 style = ChooseStyle(candidate);
    std::vector<cIVQMLotConfiguration*> compatible;
    for (cIVQMLotConfiguration* configuration : mPossibleConfigurations)
    {
        if (style != 0 && !configuration->IsCompatibleWithStyle(style))
        {
            Count(kRowPickBuilding, Outcome::kWrongStyle);
            continue;
        }
        if (IsLotConfigurationCompatible(configuration, candidate, candidate.mbCorner) == Outcome::kSuccess)
            compatible.push_back(configuration);
    }
    if (compatible.empty())
        return Count(kRowPickBuilding, Outcome::kUnknownFailure);
    mpChosenConfiguration = compatible[mRandom.RandomUint32Uniform(uint32(compatible.size()))];
    SetWantedCapacity(candidate);
    return Count(kRowPickBuilding, PickBuildingType(candidate, style));
}

// The range is what demand leaves open plus the site's existing capacity, which is counted in
// mBuiltCapacity and goes with the old building. With demand 100, maximum demand 150, 40 built and
// 10 existing, it is 70 to 120; when not fussy, 11 to 120.
void cVQMTractDeveloper::SetWantedCapacity(const CandidateLot& candidate)
{
    const int32 existing = candidate.mExistingCapacity;
    int32 low = existing + 1;
    if (!mbNotFussy)
    {
        low = mDemand - mBuiltCapacity + existing;
        // Pieces of a split already started are in mBuiltCapacity; adding them back keeps each
        // piece's share steady. With demand 90, nothing built or existing and three pieces, the
        // minimum is 90 / 3 = 30, and after a first piece of 30 it is (90 - 30 + 30) / 3 = 30
        // again.
        if (candidate.mKind == kKindSubdivide)
            low += mSubdivisionCapacity;
    }
    low = std::max(low, existing);
    if (candidate.mKind == kKindSubdivide && candidate.mPieceCount != 0)
        low /= candidate.mPieceCount;
    const int32 high = mMaxDemand - mBuiltCapacity + existing;
    mWantedCapacityMin = low;
    mWantedCapacityMax = high > low ? high : low + 1;
}

// The IDs of the primary building object name families, and each is expanded into building types.
// A type found through two families is listed twice and so is twice as likely to be drawn. When
// nothing fits, the result is the refusal of the last type that reached IsBuildingCompatible, or
// the unknown failure if none did.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::PickBuildingType(CandidateLot& candidate, uint32 style)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    cVQMLotConfigurationObject* object = mpChosenConfiguration->GetPrimaryBuildingConfigurationObject();
    if (!simulator || !object)
        return Outcome::kUnknownFailure;
    std::vector<uint32> fitting;
    std::vector<uint32> monopolies;
    Outcome last = Outcome::kUnknownFailure;
    for (uint32 id : object->mIDs)
    {
        std::set<uint32> types;
        simulator->GetBuildingTypesByFamily(types, id);
        for (uint32 type : types)
        {
            if (style != 0 && !IsInStyle(type, style))
            {
                Count(kRowPickBuilding, Outcome::kWrongStyle);
                continue;
            }
            last = IsBuildingCompatible(type, candidate);
            if (last == Outcome::kSuccess)
                fitting.push_back(type);
            else if (last == Outcome::kMonopolyPiece && mpDeveloper->GetMonopolyUse() == kMonopolyUseAllowed)
                monopolies.push_back(type);
        }
    }
    // Monopoly pieces are only a fallback: a single ordinary building that fits keeps them all out
    // of the draw.
    if (fitting.empty())
        fitting.swap(monopolies);
    if (fitting.empty())
        return last;
    mChosenBuildingType = fitting[mRandom.RandomUint32Uniform(uint32(fitting.size()))];
    return Outcome::kSuccess;
}

// The checks form a chain and the first refusal is the one returned and counted, so their order
// shapes the statistics.
cIVQMTractDeveloper::Outcome
cVQMTractDeveloper::IsLotConfigurationCompatible(cIVQMLotConfiguration* configuration,
                                                 CandidateLot& candidate, bool cornerRequired)
{
    FindExistingCapacity(candidate);
    GetBoundingRect(candidate);
    uint32 cw = 0, cd = 0;
    configuration->GetSize(cw, cd);
    cIVQMZoneManager* zones = WL::spZoneManager;
    const uint8 stage = configuration->GetGrowthStage();
    // Matching wealth demands a higher stage than the present one, other wealth allows an equal
    // one: with mMaxStage 3, a configuration of matching wealth needs at least stage 4, any other
    // at least 3.
    const bool sameWealth = configuration->IsCompatibleWithWealthType(candidate.mMaxWealth);
    // A candidate without a lot of its own has the area under its rectangle measured instead, so
    // GetBoundingRect must run before this.
    float slope = candidate.mpLot ? candidate.mpLot->GetSlope() : 0.0f;
    if (!candidate.mpLot && WL::spLotDeveloper)
        slope = WL::spLotDeveloper->GetAreaSlope(candidate.mRect, false);
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    Outcome result = Outcome::kSuccess;
    if (cw != candidate.mSizeX || cd != candidate.mSizeZ)
        result = Outcome::kNoLotConfiguration;
    else if (!configuration->IsCompatibleWithZoneType(zones ? zones->GetZoneType(candidate.mX, candidate.mZ)
                                                            : 0))
        result = Outcome::kWrongZone;
    else if (sameWealth ? int32(stage) <= candidate.mMaxStage : int32(stage) < candidate.mMaxStage)
        result = Outcome::kStageTooSmall;
    else if (slope < configuration->GetMinimumSlope() || slope > configuration->GetMaximumSlope())
        result = Outcome::kTooSteep;
    else if (!(simulator && simulator->CheatIgnoreCaps()))
        result = TestServiceCaps(mpDeveloper, candidate.mX, candidate.mZ, stage);
    if (result == Outcome::kSuccess && mpDeveloper->GetType() != kRoadlessCategory)
    {
        std::vector<bool> required;
        configuration->GetRequiredRoads(required);
        if (std::find(required.begin(), required.end(), true) != required.end())
        {
            result = TestForCornerLot(configuration, candidate) ? Outcome::kSuccess : Outcome::kPoorRoads;
            candidate.mbCorner = candidate.mbCorner || result == Outcome::kSuccess;
        }
        else if (cornerRequired)
            result = Outcome::kPoorRoads;
    }
    return Count(kRowIsLotConfigurationCompatible, result);
}

bool cVQMTractDeveloper::TestForCornerLot(cIVQMLotConfiguration* configuration, const CandidateLot& candidate)
{
    std::vector<bool> required;
    configuration->GetRequiredRoads(required);
    for (size_t side = 0; side < required.size() && side < 4; ++side)
    {
        if (!required[side])
            continue;
        // Turns a side of the configuration into an index of the network counts: with facing 2,
        // side 0 becomes 3 and side 3 becomes (3 + 2 + 1) & 3 = 2. One avenue, road or street
        // piece there is enough; rails don't count. The counts must have been gathered before,
        // because a candidate with its default zeros fails every requirement.
        const int j = (int(side) + candidate.mFacing + 1) & 3;
        if (candidate.mAvenues[j] == 0 && candidate.mRoads[j] == 0 && candidate.mStreets[j] == 0)
            return false;
    }
    return true;
}

bool cVQMTractDeveloper::IsMonopolyPiece(uint32 buildingType)
{
    bool monopoly = false;
    if (cJXAutoRefCount<cIKZResExemplar> exemplar = BuildingExemplar(buildingType))
        cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropMonopolyPiece, monopoly);
    return monopoly;
}

// Both ends of the wanted range are allowed, and SetWantedCapacity must have set it. A type
// without a profile is refused as wrong purpose. The monopoly test stands last, so an exemplar is
// loaded only for buildings that pass all the rest.
cIVQMTractDeveloper::Outcome cVQMTractDeveloper::IsBuildingCompatible(uint32 buildingType, CandidateLot&)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    const auto* building = simulator ? simulator->GetBuildingProfilePtr(buildingType) : nullptr;
    Outcome result = Outcome::kSuccess;
    // Use 0 refuses monopoly pieces; use 1 refuses them here too, but PickBuildingType keeps them
    // in reserve; use 2 refuses everything else instead; a higher value lets both kinds through.
    const int32 use = mpDeveloper->GetMonopolyUse();
    if (!building || building->mPurpose != mPurpose)
        result = Outcome::kWrongPurpose;
    else if (building->mWealth != mpDeveloper->GetWealth())
        result = Outcome::kWrongWealth;
    else if (IsStyled(building->mPurpose) && !IsInStyle(buildingType, GetCurrentStyle()))
        result = Outcome::kWrongStyle;
    else if (int32(building->mCapacity) < mWantedCapacityMin)
        result = Outcome::kNoBuildingBigEnough;
    else if (int32(building->mCapacity) > mWantedCapacityMax)
        result = Outcome::kAllBuildingsTooBig;
    else if (IsMonopolyPiece(buildingType) ? use <= kMonopolyUseAllowed : use == kMonopolyUseOnlyMonopolies)
        result = Outcome::kMonopolyPiece;
    return Count(kRowIsBuildingCompatible, result);
}

uint16 cVQMTractDeveloper::GetBuildingCapacity(uint32 buildingType)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    const auto* building = simulator ? simulator->GetBuildingProfilePtr(buildingType) : nullptr;
    return building ? building->mCapacity : 0;
}

void cVQMTractDeveloper::DemolishLot(cIVQMLot* lot)
{
    // The cached outcome no longer holds once the building goes. The map finds its entry by the
    // lot's location, so this must happen while the lot still exists.
    mSuitability.erase(lot);
    DemolishForGrowth(lot);
}

// The caller must have claimed the capacity beforehand. On success the claim stays and
// mBuiltCapacity grows; on failure the claim is released here, so the caller must not release it
// again.
bool cVQMTractDeveloper::StartConstruction(cIVQMLot* lot, uint16 capacity)
{
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    if (developer && developer->StartConstruction(lot, mpChosenConfiguration, mChosenBuildingType, true))
    {
        mBuiltCapacity += capacity;
        return true;
    }
    // A building that could not be made leaves a lot under construction that
    // nothing will finish: it is cleared back to an empty lot and its claim
    // on the construction resources goes.
    if (developer)
    {
        developer->StartDemolishLot(lot);
        developer->EndDemolishLot(lot);
    }
    if (cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim)
        simulator->ReleaseConstructionResources(capacity);
    return false;
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::Build(CandidateLot& candidate)
{
    const Outcome picked = PickBuilding(candidate);
    if (picked != Outcome::kSuccess)
        return Count(kRowBuild, picked);
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    // Without a lot developer nothing can be built: the choice is all.
    if (!WL::spLotDeveloper || !simulator)
        return Count(kRowBuild, picked);
    const uint16 capacity = GetBuildingCapacity(mChosenBuildingType);
    // Claimed before anything is torn down, so that a shortage leaves the site as it is.
    if (!simulator->ClaimConstructionResources(capacity))
        return Count(kRowBuild, Outcome::kNotEnoughConstructionResources);
    if (candidate.mKind == kKindSubdivide)
    {
        // PerformSubdivision claims for each piece itself, so keeping this claim would count the
        // first piece twice.
        simulator->ReleaseConstructionResources(capacity);
        PerformSubdivision(candidate);
        return Count(kRowBuild, Outcome::kSuccess);
    }
    cIVQMLot* lot = nullptr;
    if (candidate.mKind == kKindAggregate)
        PerformAggregation(candidate, lot);
    else if (candidate.mKind == kKindBuildNew && candidate.mpLot)
    {
        lot = candidate.mpLot;
        DemolishLot(lot);
        mBuiltCapacity -= candidate.mExistingCapacity;
    }
    // A failed merge ends here, as does a kind Build doesn't handle, such as kKindRefurbish.
    // StartConstruction isn't reached, so the claim has to be given back here.
    if (!lot)
    {
        simulator->ReleaseConstructionResources(capacity);
        return Count(kRowBuild, Outcome::kUnknownFailure);
    }
    const bool started = StartConstruction(lot, capacity);
    // The merged lot came with a reference of ours; the lot manager keeps its own.
    if (candidate.mKind == kKindAggregate)
        lot->Release();
    return Count(kRowBuild, started ? Outcome::kSuccess : Outcome::kUnknownFailure);
}

// On success the caller owns a reference to the merged lot and must release it. On failure the
// result is null, but the old lots are already deleted and their capacity subtracted.
bool cVQMTractDeveloper::PerformAggregation(CandidateLot& candidate, cIVQMLot*& result)
{
    result = nullptr;
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return false;
    for (cIVQMLot* lot : candidate.mLots)
    {
        DemolishLot(lot);
        lots->DeleteLot(lot);
    }
    candidate.mLots.clear();
    mBuiltCapacity -= candidate.mExistingCapacity;
    GetBoundingRect(candidate);
    const VQMRect<int>& r = candidate.mRect;
    uint32 cw = 0, cd = 0;
    mpChosenConfiguration->GetSize(cw, cd);
    const bool leaveFacing =
        mPurpose >= kFirstFacingFreePurpose && mPurpose <= kLastFacingFreePurpose && cw == cd;
    // Rectangle corners are inclusive, hence the added 1: x1 = 4 and x2 = 6 make a lot 3 wide.
    lots->CreateLotIfPossible(r.x1, r.z1, r.x2 - r.x1 + 1, r.z2 - r.z1 + 1,
                              leaveFacing ? -1 : candidate.mFacing, result, false, false, nullptr);
    if (cITRNTerrain* terrain = WL::Terrain())
        terrain->RedisplayTerrain(false, false, r, 0);
    return result != nullptr;
}

// Expects Build's choice in mpChosenConfiguration and mChosenBuildingType, and its claim already
// released. The old lot gives way to a row of mPieceCount lots, each built on if demand, a fitting
// building and resources allow.
void cVQMTractDeveloper::PerformSubdivision(CandidateLot& candidate)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    if (!lots || !candidate.mpLot)
        return;
    DemolishLot(candidate.mpLot);
    mBuiltCapacity -= candidate.mExistingCapacity;
    lots->DeleteLot(candidate.mpLot);
    // PickBuilding runs again for later pieces and would otherwise ask the deleted lot for its
    // slope.
    candidate.mpLot = nullptr;
    const int32 target = std::max(mMaxDemand - mBuiltCapacity + candidate.mExistingCapacity, 1);
    mSubdivisionCapacity = 0;
    const int sx = candidate.mSizeX, sz = candidate.mSizeZ, x0 = candidate.mX, z0 = candidate.mZ;
    // Lower corner, extent and step of the pieces, by facing.
    const int layout[4][6] = {{x0 - sx + 1, z0, sx, sz, -sx, 0},
                              {x0 - sz + 1, z0 - sx + 1, sz, sx, 0, -sx},
                              {x0, z0 - sz + 1, sx, sz, sx, 0},
                              {x0, z0, sz, sx, 0, sx}};
    // With x0 = 10, z0 = 20 and pieces of 2 by 3, facing 2 gives corner (10, 18) and a step of +2
    // in x, so pieces start at x 10, 12 and on; facing 0 gives corner (9, 20) and a step of -2.
    // Facings 1 and 3 swap the extents and step along z.
    const int* piece = layout[candidate.mFacing & 3];
    int x = piece[0], z = piece[1];
    for (int i = 0; i < candidate.mPieceCount; ++i, x += piece[4], z += piece[5])
    {
        cIVQMLot* made = nullptr;
        if (!lots->CreateLotIfPossible(x, z, piece[2], piece[3], candidate.mFacing, made, false, false,
                                       nullptr) ||
            !made)
            continue;
        // The lot manager keeps the piece; the reference handed over is ours.
        const cJXAutoRefCount<cIVQMLot> held = made;
        made->Release();
        // The first piece takes the building Build has picked; later ones pick anew. A piece past
        // the target, or one for which nothing fits, stays an empty lot, and the loop goes on
        // because the remaining pieces still have to be created.
        if (mBuiltCapacity >= target || (i > 0 && PickBuilding(candidate) != Outcome::kSuccess))
            continue;
        const uint16 capacity = GetBuildingCapacity(mChosenBuildingType);
        if (!simulator->ClaimConstructionResources(capacity))
            continue;
        if (StartConstruction(held, capacity))
            mSubdivisionCapacity += capacity;
    }
}

void cVQMTractDeveloper::ListFarmFields(const CandidateLot& candidate, LotSet& fields)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return;
    cIVQMLotManager::LotList work;
    for (int side : kAllSides)
        lots->GetLotsSurroundingRect(candidate.mRect, work, side);
    // A flood fill: the list grows while it is walked, as each accepted lot adds its neighbours,
    // so its iterators must survive insertion. The check against the fields already found keeps
    // the walk from circling. Refused lots add nothing, so the farm spreads only through connected
    // suitable lots.
    for (auto it = work.begin(); it != work.end(); ++it)
    {
        cIVQMLot* lot = it->operator->();
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        if (VQMRect<int>().IntersectRect(cells, candidate.mRect) || fields.count(lot))
            continue;
        // Fields need no road access, so poor roads is the one refusal let through.
        const Outcome suitable = IsLotSuitable(lot, true);
        if (suitable != Outcome::kSuccess && suitable != Outcome::kPoorRoads)
            continue;
        fields.insert(lot);
        HoldLot(lot);
        for (int side : kAllSides)
            lots->GetLotsSurroundingLot(lot, work, side);
    }
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::BuildFarm(CandidateLot& candidate)
{
    GetBoundingRect(candidate);
    LotSet fields;
    ListFarmFields(candidate, fields);
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    const uint16 n = uint16(fields.size());
    // At least 15 fields are needed. With 20, a claim for 50 tests whether the resources are
    // there, then 30 are handed back, and 20 stay claimed for the fields while Build makes its own
    // claim for the farm building.
    if (!simulator || fields.size() <= kFarmMinFields ||
        !simulator->ClaimConstructionResources(n + kFarmReserve))
        return Outcome::kUnknownFailure;
    simulator->ReleaseConstructionResources(kFarmReserve);
    const Outcome built = Build(candidate);
    if (built != Outcome::kSuccess)
    {
        // Build has settled its own claim by now; only the fields' share is left to return.
        simulator->ReleaseConstructionResources(n);
        return built;
    }
    PlantFields(candidate, fields);
    return Outcome::kSuccess;
}

// Runs after Build, because mChosenBuildingType must name the farm building whose exemplar lists
// the fields. One entry is drawn for the whole farm and serves both as building type and as lot
// configuration ID.
void cVQMTractDeveloper::PlantFields(const CandidateLot& candidate, const LotSet& fields)
{
    uint32 field = 0;
    if (cJXAutoRefCount<cIKZResExemplar> exemplar = BuildingExemplar(mChosenBuildingType))
    {
        std::vector<uint32> ids;
        cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropFarmFields, ids);
        if (!ids.empty())
            field = ids[mRandom.RandomUint32Uniform(uint32(ids.size()))];
    }
    const uint16 fieldCapacity = GetBuildingCapacity(field);
    cIVQMLotConfigurationManager* manager = WL::spLotConfigurationManager;
    cIVQMLotConfiguration* configuration = manager ? manager->GetLotConfiguration(field) : nullptr;
    if (!configuration)
    {
        // BuildFarm has already checked the simulator. The farm building stays; only the fields'
        // claim goes back.
        WL::spBuildingDevelopmentSim->ReleaseConstructionResources(uint16(fields.size()));
        return;
    }
    for (cIVQMLot* lot : fields)
    {
        lot->SetFacing(candidate.mFacing);
        if (WL::spLotDeveloper)
            WL::spLotDeveloper->StartConstruction(lot, configuration, field, false);
        mSuitability.erase(lot);
        // Set after StartConstruction, so that the field ends up occupied, and then filled to its
        // capacity, straight away.
        lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
        lot->SetPopulation(kAgricultureDeveloperType, fieldCapacity);
    }
}
