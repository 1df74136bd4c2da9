#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlTollBooth.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

namespace
{
using eTollNetwork = cIVQMNetworkManager::eNetworkType;

// In the order a piece's kind is looked for.
constexpr eTollNetwork kTollNetworks[] = {
    cIVQMNetworkManager::kRoad,   cIVQMNetworkManager::kHighway,    cIVQMNetworkManager::kStreet,
    cIVQMNetworkManager::kAvenue, cIVQMNetworkManager::kOneWayRoad, cIVQMNetworkManager::kGroundHighway};

constexpr uint32 kTollDiagonalBit = 0x01;
constexpr uint32 kTollHalfBit = 0x04;

uint32 TollEdgeCode(uint32 edges, int side)
{
    return (edges >> (8 * side)) & 0xFF;
}

bool IsTollEdgeStraight(uint32 edges, int side)
{
    return (TollEdgeCode(edges, side) & 0x03) == 0x02;
}

bool IsTollEdgeHalf(uint32 edges, int side)
{
    return (TollEdgeCode(edges, side) & kTollHalfBit) != 0;
}

bool IsTollHighwayLike(int32 type)
{
    return type == cIVQMNetworkManager::kHighway || type == cIVQMNetworkManager::kAvenue ||
           type == cIVQMNetworkManager::kGroundHighway;
}
} // namespace

cVQMViewInputControlTollBooth::cVQMViewInputControlTollBooth() = default;

cVQMViewInputControlTollBooth::~cVQMViewInputControlTollBooth() = default;

bool cVQMViewInputControlTollBooth::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    cVQMViewInputControl::Init();
    mLastState = kRoadTollBooth;
    return true;
}

bool cVQMViewInputControlTollBooth::Shutdown()
{
    if (IsInitialized())
        StopFootprint();
    return cVQMViewInputControl::Shutdown();
}

int32 cVQMViewInputControlTollBooth::TollNetworkType(cIVQMNetworkOccupant& piece)
{
    for (const eTollNetwork type : kTollNetworks)
        if (piece.IsOfType(type))
            return int32(type);
    return -1;
}

bool cVQMViewInputControlTollBooth::PickOrientation(uint32 edges, bool highwayLike, tPick& pick)
{
    const bool alongZ = IsTollEdgeStraight(edges, 0) && IsTollEdgeStraight(edges, 2);
    const bool alongX = IsTollEdgeStraight(edges, 1) && IsTollEdgeStraight(edges, 3);
    if (!alongZ && !alongX)
        return false;
    pick.orientation = alongZ ? 2 : 1;
    pick.state = highwayLike ? kHighwayTollBooth : kRoadTollBooth;
    if (!highwayLike)
        return true;
    // A divided road's booth stands on the half the piece carries.
    if (alongZ)
        pick.position[2] += IsTollEdgeHalf(edges, 1) ? -kHalfOffset : kHalfOffset;
    else
        pick.position[0] += IsTollEdgeHalf(edges, 0) ? -kHalfOffset : kHalfOffset;
    return true;
}

cVQMViewInputControlTollBooth::tPick cVQMViewInputControlTollBooth::PickLotAndState(int32 cellX, int32 cellZ)
{
    tPick pick;
    if (cIVQMCity* city = WL::City())
        city->CellCenterToPosition(cellX, cellZ, pick.position[0], pick.position[2]);
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* piece = map ? map->FindNetworkOccupant(cellX, cellZ, kNetworkMask, true) : nullptr;
    const int32 type = piece ? TollNetworkType(*piece) : -1;
    // A piece that carries a second network as well is no place for a booth.
    if (type < 0 || (piece->GetNetworkFlag() & kCarriedNetworksMask) != (1u << type))
        return pick;
    const uint32 edges = piece->GetEdgeTypesFlag(eTollNetwork(type));
    int straightSides = 0;
    for (int side = 0; side < 4; ++side)
    {
        if (TollEdgeCode(edges, side) & kTollDiagonalBit)
            return pick;
        straightSides += IsTollEdgeStraight(edges, side) ? 1 : 0;
    }
    if (straightSides != 2)
        return pick;
    tPick placed = pick;
    if (!PickOrientation(edges, IsTollHighwayLike(type), placed))
        return pick;
    placed.lot = kLotConfigForNetworkType[size_t(type)];
    return placed;
}

bool cVQMViewInputControlTollBooth::OnMouseMove(int32 x, int32 y, uint32)
{
    cIVQMView3DWin* view = GetView();
    float point[3] = {};
    cIVQMCity* city = WL::City();
    if (!view || !city || !view->PickTerrain(x, y, point, false))
        return true;
    int cellX = 0;
    int cellZ = 0;
    city->PositionToCell(point[0], point[2], cellX, cellZ);
    tPick pick = PickLotAndState(cellX, cellZ);
    if (cITRNTerrain* terrain = WL::Terrain())
        pick.position[1] = terrain->GetAltitude(pick.position[0], pick.position[2]);
    if (pick.state != mLastState)
        ChangeFootprint(pick.state);
    MoveFootprint(pick);
    if (pick.lot != mLastLot)
        ChangePreview(pick.lot);
    MovePreview(pick);
    return true;
}

void cVQMViewInputControlTollBooth::StopFootprint()
{
    if (mpFootprint && mpFootprint->IsStarted())
        mpFootprint->Stop(cIVQMVisualEffect::kTransitionSoft);
    mpFootprint = nullptr;
}

void cVQMViewInputControlTollBooth::ChangeFootprint(int32 state)
{
    StopFootprint();
    mLastState = state;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* created = nullptr;
    if (effects && effects->CreateVisualEffect(
                       state == kNoTollBooth ? kFootprintNotOkEffect : kFootprintOkEffect, &created))
    {
        mpFootprint = created;
        created->Release();
    }
}

void cVQMViewInputControlTollBooth::MoveFootprint(const tPick& pick)
{
    if (!mpFootprint)
        return;
    if (!mpFootprint->IsStarted())
        mpFootprint->Start(cIVQMVisualEffect::kTransitionSoft);
    cQ3DTransform transform;
    transform.translation.SetValues(pick.position[0], pick.position[1], pick.position[2]);
    transform.partMask |= cQ3DTransform::kTranslation;
    mpFootprint->SetSourceTransform(transform);
}

void cVQMViewInputControlTollBooth::RemovePreview()
{
    if (!mpPreview)
        return;
    if (cIVQMPropManager* props = WL::spPropManager)
        props->RemovePropA(mpPreview->AsOccupant());
    mpPreview = nullptr;
}

void cVQMViewInputControlTollBooth::ChangePreview(uint32 lot)
{
    RemovePreview();
    mLastLot = lot;
    if (lot != 0)
        CreatePreview(lot);
}

void cVQMViewInputControlTollBooth::CreatePreview(uint32 lot)
{
    cIVQMLotConfigurationManager* lots = WL::spLotConfigurationManager;
    cIVQMLotConfiguration* configuration = lots ? lots->GetLotConfiguration(lot) : nullptr;
    cVQMLotConfigurationObject* building =
        configuration ? configuration->GetPrimaryBuildingConfigurationObject() : nullptr;
    cIVQMBuildingDevelopmentSimulator* developer = WL::spBuildingDevelopmentSim;
    cIVQMPropManager* props = WL::spPropManager;
    cHBPersistResourceKey key;
    if (!building || building->mIDs.empty() || !developer || !props ||
        !developer->GetBuildingKeyFromType(building->mIDs.front(), key))
        return;
    cIVQMPropOccupant* created = nullptr;
    if (!props->CreateGenericProp(key, created) || !created)
        return;
    mpPreview = created;
    created->Release();
    cIVQMOccupant* occupant = mpPreview->AsOccupant();
    occupant->SetFlag(kPreviewOccupantFlag);
    cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), kPreviewProperty, true);
    cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), kTerrainMayChangeBeneathProperty, true);
}

void cVQMViewInputControlTollBooth::MovePreview(const tPick& pick)
{
    if (!mpPreview)
        return;
    mpPreview->AsOccupant()->SetPosition(pick.position);
    mpPreview->SetOrientation(pick.orientation);
}
