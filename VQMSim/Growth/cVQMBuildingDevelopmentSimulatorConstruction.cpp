// New building and foundation occupants, the construction check and the
// "PlaceBuilding" command.
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMLotRetainingWallOccupant.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"
#include "VQMLib/Properties/cIKZExemplarPropertyHolder.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;

// The scale below is the reciprocal of this width (1 / 16 = 0.0625), so the two must change
// together.
constexpr float kStandardCellWidth = 16.0f;
constexpr float kStandardCellScale = 0.0625f;
// Footprints stop short of the cells they merely touch.
constexpr float kFootprintInset = 0.5f;
// Gives a foundation some thickness where the ground under it is level and its top would equal its
// bottom.
constexpr float kLeastFoundationHeight = 0.5f;
// "PlaceBuilding" puts the building on the highest ground of its footprint,
// facing this way.
constexpr int kPlacedBuildingOrientation = 2;
// Any negative height makes AddNewBuildingOccupant look up the ground itself; the exact value does
// not matter.
constexpr float kGroundBelowFootprint = -1.0f;

// Makes the exemplar the occupant's default; false when the occupant does
// not take one.
bool SetDefaultExemplar(cIHBUnknown* occupant, cIKZResExemplar* exemplar)
{
    cJXAutoRefCount<cIKZExemplarPropertyHolder> holder;
    if (!occupant->QueryInterface(cIKZExemplarPropertyHolder::kIID, holder.AsPPVoidParam()) || !holder)
        return false;
    holder->SetDefaultExemplar(exemplar);
    return true;
}

// The exemplar of a type in one of the catalogue's key tables, or null.
cJXAutoRefCount<cIKZResExemplar> TypeExemplar(const Simulator::tKeyMap& keys, uint32 type)
{
    // A type without an entry gives a null reference, which the loaders below treat as having no
    // exemplar.
    const auto found = keys.find(type);
    return found == keys.end() ? cJXAutoRefCount<cIKZResExemplar>() : Simulator::LoadExemplar(found->second);
}

// The width x depth rectangle centred on (x, z), shrunk on every side.
VQMRect<float> InsetFootprint(float x, float z, float width, float depth)
{
    // A footprint 32 wide centred on 32 spans 16.5 to 47.5, which is cells 1 and 2. Without the
    // inset its far edge, 48, would count as cell 3.
    return {x - width / 2.0f + kFootprintInset, z - depth / 2.0f + kFootprintInset,
            x + width / 2.0f - kFootprintInset, z + depth / 2.0f - kFootprintInset};
}

// Tested before coordinates are turned into cells, because converting NaN or infinity to int is
// undefined.
bool IsFinite(float x, float z)
{
    return std::isfinite(x) && std::isfinite(z);
}

// A parameter read as the type, or false when it is missing or not one.
template <class T> bool ReadParameter(cIHBCommandParameterSet& parameters, uint32 id, T& value)
{
    const cIHBVariant* parameter = parameters.GetParameter(id);
    if (!parameter)
        return false;
    // Every type but float takes the uint32 branch, so T has to be one of these two.
    if constexpr (std::is_same_v<T, float>)
        return parameter->GetValFloat32(value);
    else
        return parameter->GetValUint32(value);
}
} // namespace

// Both ends of the resulting range are inclusive. The low end is clamped only at 0 and the high
// end only at the last cell, so a rectangle wholly off the map gives an empty range with x1 above
// x2, or z1 above z2.
void Simulator::GetStandardCityCellArea(const VQMRect<float>& metres, VQMRect<int>& cells) const
{
    cells.x1 = std::max(int(metres.x1 * kStandardCellScale), 0);
    cells.z1 = std::max(int(metres.z1 * kStandardCellScale), 0);
    cells.x2 = std::min(int(metres.x2 * kStandardCellScale), CityCellCountX() - 1);
    cells.z2 = std::min(int(metres.z2 * kStandardCellScale), CityCellCountZ() - 1);
}

// The stored count stands in while there is no city. The cell clamping and IsInsideCity both rely
// on this, so they agree on the size of the map.
int32 Simulator::CityCellCountX() const
{
    return mpCity ? mpCity->CellCountX() : mCellCountX;
}

int32 Simulator::CityCellCountZ() const
{
    return mpCity ? mpCity->CellCountZ() : mCellCountZ;
}

// Without a lot developer the cells and the lowest flag are ignored and the altitude at (x, z) is
// returned, so the highest and the lowest ground come out equal. Without terrain as well, the
// ground is at 0.
float Simulator::HighestOrLowestGround(const VQMRect<int>& cells, bool lowest, float x, float z)
{
    if (mpLotDeveloper)
        return mpLotDeveloper->GetLowestOrHighestAreaAltitude(cells, lowest, true);
    return mpTerrain ? mpTerrain->GetAltitude(x, z) : 0.0f;
}

// Only the one cell under the given point is searched for a standing building, not the whole
// footprint. Without an occupant manager the location passes, but the insertion that follows then
// fails.
bool Simulator::LocationIsOKForNewBuilding(uint32 buildingType, float x, float z)
{
    if (!IsBuildingTypeValid(buildingType) || !IsFinite(x, z))
        return false;
    // Rounding down keeps a point just off the map out of cell 0: x = -1 gives cell -1, where a
    // plain cast would give 0. The city's own conversion replaces this result when there is a
    // city.
    int cellX = int(std::floor(x / kStandardCellWidth));
    int cellZ = int(std::floor(z / kStandardCellWidth));
    if (mpCity)
        mpCity->PositionToCell(x, z, cellX, cellZ);
    cIVQMOccupant* standing = nullptr;
    return !mpOccupantManager || !mpOccupantManager->GetFirstOccupantByStandardCityCell(
                                     standing, cellX, cellZ, cIVQMOccupant::kTypeBuilding);
}

// False covers a null building, no occupant manager and a refused insertion alike; the caller
// cannot tell them apart.
bool Simulator::AddNewBuildingOccupant(cIVQMBuildingOccupant* building)
{
    return building && mpOccupantManager && mpOccupantManager->InsertOccupant(building->AsOccupant(), 0);
}

// Turns the cell into its centre, so x = 3 becomes 3 * 16 + 8 = 56 unless the city supplies the
// centre. The height is the terrain at that point; if it is negative, the overload below replaces
// it with the highest ground of the footprint.
cIVQMBuildingOccupant* Simulator::AddNewBuildingOccupant(uint32 buildingType, int x, int z, int orientation)
{
    float position[3] = {float(x) * kStandardCellWidth + kStandardCellWidth / 2.0f, 0.0f,
                         float(z) * kStandardCellWidth + kStandardCellWidth / 2.0f};
    if (mpCity)
        mpCity->CellCenterToPosition(x, z, position[0], position[2]);
    position[1] = mpTerrain ? mpTerrain->GetAltitude(position[0], position[2]) : 0.0f;
    return AddNewBuildingOccupant(buildingType, position, orientation);
}

// The result is a plain pointer that carries no reference of its own, and it is non-null only for
// a building the occupant manager took in.
cIVQMBuildingOccupant* Simulator::AddNewBuildingOccupant(uint32 buildingType, float* position,
                                                         int orientation)
{
    if (!position || !LocationIsOKForNewBuilding(buildingType, position[0], position[2]))
        return nullptr;
    cJXAutoRefCount<cIVQMBuildingOccupant> building = CreateBuildingOccupant(buildingType);
    if (!building)
        return nullptr;
    // Stays zero when the exemplar or its size is missing, which gives the building an empty box.
    float max[3] = {};
    LoadBuildingOccupantProperties(building, buildingType, max);
    // These orientations lie across the default one, so a 32 x 48 building covers 48 x 32. The
    // swap has to come before both the bounding box and the footprint are worked out.
    if (orientation == 1 || orientation == 3)
        std::swap(max[0], max[2]);
    const float min[3] = {};
    building->SetBoundingBox(min, max);
    // A copy, so that a height looked up here does not show in the caller's array.
    float placed[3] = {position[0], position[1], position[2]};
    if (placed[1] < 0.0f)
    {
        VQMRect<int> cells;
        GetStandardCityCellArea(InsetFootprint(placed[0], placed[2], max[0], max[2]), cells);
        placed[1] = HighestOrLowestGround(cells, false, placed[0], placed[2]);
    }
    // Box, position and orientation are all set before Init, and insertion comes last, so the
    // manager receives a fully placed building.
    building->AsOccupant()->SetPosition(placed);
    building->SetOrientation(orientation);
    building->AsOccupant()->Init();
    return AddNewBuildingOccupant(building) ? static_cast<cIVQMBuildingOccupant*>(building) : nullptr;
}

cJXAutoRefCount<cIVQMBuildingOccupant> Simulator::CreateBuildingOccupant(uint32 buildingType)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(kBuildingOccupantCLSID, cIVQMBuildingOccupant::kIID,
                                               building.AsPPVoidParam()))
        return {};
    // The registry may report success and still leave the pointer null; callers test the result
    // for both cases.
    if (building)
        building->SetBuildingType(buildingType);
    return building;
}

// Fills size in place. Without an exemplar or a size property it is left as the caller set it, and
// a property with only two values leaves size[2] alone.
void Simulator::LoadBuildingOccupantProperties(cIVQMBuildingOccupant* building, uint32 buildingType,
                                               float size[3])
{
    const auto exemplar = TypeExemplar(mBuildingExemplarKeyMap, buildingType);
    if (!exemplar)
        return;
    SetDefaultExemplar(building, exemplar);
    std::vector<float> values;
    if (cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropSize, values))
        std::copy_n(values.begin(), std::min<size_t>(values.size(), 3), size);
}

// A building without the property costs nothing, since the lookup then leaves the 0 in place.
int64 Simulator::GetCostOfOccupantDemolition(cIVQMBuildingOccupant* building, uint32)
{
    int64 cost = 0;
    if (building && building->AsOccupant())
        cKZPropertyHelp::GetPropertyValue(building->AsOccupant()->AsPropertyHolder(), kPropDemolitionCost,
                                          cost);
    return cost;
}

// Removing a foundation is free, whichever one is passed, null included.
int64 Simulator::GetCostOfOccupantDemolition(cIVQMFoundationOccupant*, uint32)
{
    return 0;
}

bool Simulator::AddNewFoundationOccupant(cIVQMFoundationOccupant* foundation)
{
    return foundation && mpOccupantManager && mpOccupantManager->InsertOccupant(foundation->AsOccupant(), 0);
}

// The height in position is the top of the foundation. A negative top is replaced by the highest
// ground of the footprint and a negative bottom by the lowest. Width and depth are not swapped for
// the orientation, so they must be given as they lie on the map.
bool Simulator::AddNewFoundationOccupant(uint32 foundationType, int usage, float* position, float width,
                                         float depth, int orientation, float bottom)
{
    cJXAutoRefCount<cIVQMFoundationOccupant> foundation(new cVQMFoundationOccupant());
    // Set before the properties are loaded, because a type of 0 makes the loader ask the
    // foundation for its own.
    foundation->SetFoundationType(foundationType);
    if (!position || !LoadFoundationProperties(foundation, foundationType))
        return false;
    VQMRect<int> cells;
    GetStandardCityCellArea(InsetFootprint(position[0], position[2], width, depth), cells);
    float placed[3] = {position[0], position[1], position[2]};
    if (placed[1] < 0.0f)
        placed[1] = HighestOrLowestGround(cells, false, placed[0], placed[2]);
    if (bottom < 0.0f)
        bottom = HighestOrLowestGround(cells, true, placed[0], placed[2]);
    foundation->AsOccupant()->SetPosition(placed);
    // A top of 12 over a bottom of 9 gives a height of 3; a top at or below the bottom gives 0.5.
    const float size[3] = {width, std::max(placed[1] - bottom, kLeastFoundationHeight), depth};
    foundation->SetSize(size);
    foundation->SetUsage(usage);
    foundation->SetOrientation(orientation);
    foundation->AsOccupant()->Init();
    return AddNewFoundationOccupant(foundation);
}

bool Simulator::DemolishFoundationOccupant(cIVQMFoundationOccupant* foundation, uint32)
{
    return foundation && mpOccupantManager &&
           mpOccupantManager->RemoveOccupant(foundation->AsOccupant(), true, 0);
}

// Type 0 stands for the type the foundation already has. Only a null foundation or a missing
// exemplar is a failure; without a maximum height in the exemplar the foundation keeps its own.
bool Simulator::LoadFoundationProperties(cIVQMFoundationOccupant* foundation, uint32 foundationType)
{
    if (!foundation)
        return false;
    const auto exemplar = TypeExemplar(
        mFoundationKeyMap, foundationType == 0 ? foundation->GetFoundationType() : foundationType);
    if (!exemplar)
        return false;
    SetDefaultExemplar(foundation, exemplar);
    float maxHeight = 0.0f;
    if (cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropFoundationMaxHeight,
                                          maxHeight))
        foundation->SetMaxHeight(maxHeight);
    return true;
}

// Follows the same rule as the foundations: type 0 means the wall's own type, and a missing
// exemplar is a failure.
bool Simulator::LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant* wall, uint32 wallType)
{
    if (!wall)
        return false;
    const auto exemplar =
        TypeExemplar(mLotRetainingWallKeyMap, wallType == 0 ? wall->GetRetainingWallType() : wallType);
    if (!exemplar)
        return false;
    SetDefaultExemplar(wall, exemplar);
    return true;
}

// The tests run in a fixed order and the first to fail sets the reason, so a cell with several
// faults reports only one. On success the reason is left untouched. A missing zone manager or land
// value simulator reads as 0.
bool Simulator::IsSuitableForConstruction(const ConstructionProfile& profile, ReasonForFailure& reason)
{
    const int x = profile.mCellX;
    const int z = profile.mCellZ;
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(x, z, true) : nullptr;
    // Both limits at 0 mean that the profile has no range, and the land value type is compared
    // with its wealth instead. With limits 0 and 40 the range applies and a value of 41 fails.
    const bool landValueRange = profile.mLandValueMin != 0 || profile.mLandValueMax != 0;
    const uint8 landValue = mpLandValueSim ? mpLandValueSim->GetLandValue(x, z) : 0;
    if (!BuildingFitsInZone(profile.mZoneType, mpZoneManager ? mpZoneManager->GetZoneType(x, z) : 0))
        reason = kWrongZone;
    else if (!lot)
        reason = kNoLot;
    // Without a power simulator no cell is served.
    else if (!mbCheatIgnorePower && (!mpPowerSim || mpPowerSim->GetSupplyValue(x, z) == 0))
        reason = kNoPower;
    else if (landValueRange && (landValue < profile.mLandValueMin || landValue > profile.mLandValueMax))
        reason = kLandValueOutOfRange;
    else if (!landValueRange && !ZoneIgnoresLandValueType(profile.mZoneType) &&
             (mpLandValueSim ? mpLandValueSim->GetLandValueType(x, z) : 0) != profile.mWealth)
        reason = kWrongLandValueType;
    else if (lot->GetState() != cIVQMLot::kEmpty)
        reason = kLotNotEmpty;
    else
        return true;
    return false;
}

// These zones skip only the comparison with the wealth; a land value range in the profile still
// binds them.
bool Simulator::ZoneIgnoresLandValueType(ZoneType zone)
{
    return zone == 7 || zone == 8 || zone == 9;
}

// Does not call IsSuitableForConstruction, so a caller that wants the zone, power and land value
// rules has to check them first.
cIVQMBuildingOccupant* Simulator::PlopBuilding(const ConstructionProfile& profile)
{
    return AddNewBuildingOccupant(profile.mBuildingType, profile.mCellX, profile.mCellZ,
                                  profile.mOrientation);
}

// Parameter 0 is the building type, 1 is x and 2 is z. The map test comes after the reads because
// it needs both coordinates.
cIVQMBuildingOccupant* Simulator::PlaceBuilding(cIHBCommandParameterSet* parameters)
{
    uint32 buildingType = 0;
    float x = 0.0f;
    float z = 0.0f;
    // A command typed by hand may lack a coordinate or give one off the map.
    if (!parameters || !ReadParameter(*parameters, 0, buildingType) || !ReadParameter(*parameters, 1, x) ||
        !ReadParameter(*parameters, 2, z) || !IsFinite(x, z) || !IsInsideCity(x, z))
        return nullptr;
    float position[3] = {x, kGroundBelowFootprint, z};
    return AddNewBuildingOccupant(buildingType, position, kPlacedBuildingOrientation);
}

// The far edges are outside: with 64 cells of width 16, 1023.9 is inside and 1024 is not, as it
// would fall in cell 64.
bool Simulator::IsInsideCity(float x, float z) const
{
    const float widthX = mpCity ? mpCity->CellWidthX() : kStandardCellWidth;
    const float widthZ = mpCity ? mpCity->CellWidthZ() : kStandardCellWidth;
    return x >= 0.0f && z >= 0.0f && x < float(CityCellCountX()) * widthX &&
           z < float(CityCellCountZ()) * widthZ;
}
