/*
 * Creates props and files them with the occupant manager, and finds or removes them by city, lot
 * or street usage. Creation goes from a prop type or an exemplar through a class lookup to a
 * loaded prop; placing then positions, initialises and inserts it and marks its usage. Queries put
 * that usage on the shared mpPropFilter, ask the occupant manager for a region and, for a lot or a
 * single street cell, drop the props standing outside. Query lists hold one reference per entry,
 * which whoever asked must release.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <cfloat>

namespace
{
constexpr uint32 kVisualEffectPropClass = 0x2977AA49;
constexpr uint32 kTerrainDecalPropClass = 0x2977AA48;
constexpr uint32 kNoCountLimit = 0xFFFFFFFF;

// Null when there is no registry or it can't make the class; otherwise the caller owns the
// reference returned.
cIVQMPropOccupant* CreatePropFromRegistry(uint32 classID)
{
    cIHBCOM* registry = ZADID();
    cIVQMPropOccupant* prop = nullptr;
    if (!registry ||
        !registry->GetClassObject(classID, cIVQMPropOccupant::kIID, reinterpret_cast<void**>(&prop)))
        return nullptr;
    return prop;
}

// Bounds are x then z, inclusive at both ends; the height in position[1] plays no part.
bool IsPositionInRect(cIVQMOccupant* occupant, const float* min, const float* max)
{
    float position[3];
    occupant->GetPosition(position);
    return position[0] >= min[0] && position[0] <= max[0] && position[2] >= min[1] && position[2] <= max[1];
}

struct cStreetCell
{
    int x;
    int z;
};

// Compares whole cells, so it doesn't matter where in the cell the prop stands. Needs WL::spCity,
// which GetStreetProps tests before it passes this function on.
bool IsPositionInStreetCell(cIVQMOccupant* occupant, const void* data)
{
    const auto* cell = static_cast<const cStreetCell*>(data);
    float position[3];
    occupant->GetPosition(position);
    int x = 0;
    int z = 0;
    WL::spCity->PositionToCell(position[0], position[2], x, z);
    return x == cell->x && z == cell->z;
}

bool IsPositionInLotArea(cIVQMOccupant* occupant, const void* data)
{
    const auto* area = static_cast<const float*>(data);
    return IsPositionInRect(occupant, area, area + 2);
}
} // namespace

// Class 0 means the general prop class. A class the registry can't make falls back to the general
// one, except for the two special classes above, which give null rather than an ordinary prop in
// their place.
cIVQMPropOccupant* cVQMPropManager::CreatePropOfClass(uint32 classID)
{
    if (classID == 0)
        classID = cIVQMPropOccupant::kClassID;
    if (cIVQMPropOccupant* prop = CreatePropFromRegistry(classID))
        return prop;
    // The three built-in classes stand in for a class the registry lacks.
    if (classID != kVisualEffectPropClass && classID != kTerrainDecalPropClass)
        return CreatePropFromRegistry(cIVQMPropOccupant::kClassID);
    return nullptr;
}

// Gives a borrowed pointer, or null for an occupant that isn't a prop; callers must not release
// it.
cIVQMPropOccupant* cVQMPropManager::AsProp(cIVQMOccupant* occupant)
{
    cIVQMPropOccupant* prop = nullptr;
    if (!occupant || !occupant->QueryInterface(cIVQMPropOccupant::kIID, reinterpret_cast<void**>(&prop)))
        return nullptr;
    // The occupant is the prop: the caller's hold on it keeps both alive.
    prop->Release();
    return prop;
}

bool cVQMPropManager::CreateProp(uint32 type, cIVQMPropOccupant*& out)
{
    out = nullptr;
    if (!IsPropTypeValid(type))
        return false;
    out = CreatePropOfClass(GetPropProfile(type).mClassID);
    if (!out)
        return false;
    out->SetPropType(type);
    LoadPropProperties(out, type);
    return true;
}

// Builds a prop straight from an exemplar, with no prop type: unlike CreateProp it doesn't call
// SetPropType. On success the caller owns the reference in out; on failure out is null.
bool cVQMPropManager::CreateGenericProp(cHBPersistResourceKey& key, cIVQMPropOccupant*& out)
{
    out = nullptr;
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return false;
    // The general class holds unless the exemplar's property overwrites it.
    uint32 classID = cIVQMPropOccupant::kClassID;
    cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropertyClassID, classID);
    out = CreatePropOfClass(classID);
    if (!out)
        return false;
    LoadPropProperties(out, exemplar);
    return true;
}

// The pointer returned carries no reference for the caller: the creation reference is dropped
// here, which leaves the occupant manager's hold. Callers must not release it.
cIVQMOccupant* cVQMPropManager::AddPropWithUsage(uint32 type, const float* position, int orientation,
                                                 uint8 usage)
{
    cIVQMPropOccupant* prop = nullptr;
    if (!CreateProp(type, prop))
        return nullptr;
    cIVQMOccupant* occupant = prop->AsOccupant();
    occupant->SetPosition(position);
    prop->SetOrientation(orientation);
    // Short-circuiting keeps the order: without a manager the prop isn't initialised, and a failed
    // Init keeps it from being inserted. Position and orientation are set by then, so the prop is
    // filed where it belongs.
    const bool filed =
        mpOccupantManager && occupant->Init() && mpOccupantManager->InsertOccupant(occupant, 0);
    if (filed)
        prop->SetPropUsage(usage);
    // The occupant manager holds a filed prop; an unfiled one goes now.
    prop->Release();
    return filed ? occupant : nullptr;
}

bool cVQMPropManager::AddCityProp(uint32 type, const float* position, int orientation)
{
    return AddPropWithUsage(type, position, orientation, kUsageCity) != nullptr;
}

cIVQMOccupant* cVQMPropManager::AddLotProp(uint32 type, const float* position, int orientation)
{
    return AddPropWithUsage(type, position, orientation, kUsageLot);
}

cIVQMOccupant* cVQMPropManager::AddStreetProp(uint32 type, const float* position, int orientation)
{
    return AddPropWithUsage(type, position, orientation, kUsageStreet);
}

// An occupant already filed counts as success but keeps the usage it has. The caller's own
// reference isn't touched.
bool cVQMPropManager::FileExistingProp(cIVQMOccupant* occupant, uint8 usage)
{
    if (!mpOccupantManager || !occupant)
        return false;
    if (occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return true;
    if (!occupant->Init() || !mpOccupantManager->InsertOccupant(occupant, 0))
        return false;
    SetPropUsage(occupant, usage);
    return true;
}

void cVQMPropManager::SetPropUsage(cIVQMOccupant* occupant, uint8 usage)
{
    if (cIVQMPropOccupant* prop = AsProp(occupant))
        prop->SetPropUsage(usage);
}

bool cVQMPropManager::AddCityProp(cIVQMOccupant* occupant)
{
    return FileExistingProp(occupant, kUsageCity);
}

bool cVQMPropManager::AddLotProp(cIVQMLot*, cIVQMOccupant* occupant)
{
    return FileExistingProp(occupant, kUsageLot);
}

void cVQMPropManager::TakeOutOfOccupantManager(cIVQMOccupant* prop)
{
    if (mpOccupantManager && prop->IsFlagSet(cIVQMOccupant::kFlagFiled))
        mpOccupantManager->RemoveOccupant(prop, false, 0);
}

// Takes the prop out of the view, then out of the occupant manager, then shuts it down. It
// releases nothing itself, so the caller needs a reference that lasts until Shutdown returns, as
// the manager may drop its own on the way.
void cVQMPropManager::RemoveOccupant(cIVQMOccupant* occupant)
{
    if (!occupant)
        return;
    if (occupant->IsFlagSet(cIVQMOccupant::kFlagShown))
    {
        if (cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject())
            link->RemoveAll();
        occupant->ClearFlag(cIVQMOccupant::kFlagShown);
    }
    TakeOutOfOccupantManager(occupant);
    occupant->Shutdown();
}

// Each entry's reference keeps its occupant alive through RemoveOccupant, so Release comes after
// it. Clearing the list then discards pointers that may no longer be valid.
void cVQMPropManager::RemoveAndReleaseOccupants(ilist<cIVQMOccupant*>& list)
{
    for (cIVQMOccupant* occupant : list)
    {
        RemoveOccupant(occupant);
        occupant->Release();
    }
    list.clear();
}

bool cVQMPropManager::RemovePropA(cIVQMOccupant* occupant)
{
    // Keeps the occupant alive through Shutdown, even when the occupant manager lets go of it.
    cJXAutoRefCount<cIVQMOccupant> held(occupant);
    RemoveOccupant(occupant);
    return true;
}

bool cVQMPropManager::QueryByCityCells(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells, uint32 usage)
{
    if (!mpOccupantManager || !mpPropFilter)
        return false;
    // The filter is shared between queries, so the usage has to be set anew before the manager is
    // asked.
    mpPropFilter->SetUsage(usage);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    return mpOccupantManager->GetOccupantsByStandardCityCells(list, min, max, mpPropFilter, kNoCountLimit);
}

void cVQMPropManager::DropAndRelease(ilist<cIVQMOccupant*>& list, bool (*keep)(cIVQMOccupant*, const void*),
                                     const void* data)
{
    for (auto entry = list.begin(); entry != list.end();)
    {
        if (keep(*entry, data))
        {
            ++entry;
            continue;
        }
        (*entry)->Release();
        // erase gives the following entry, so the loop steps on by itself only past kept ones. The
        // reference goes first, while the entry can still be read.
        entry = list.erase(entry);
    }
}

bool cVQMPropManager::GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells)
{
    return QueryByCityCells(list, cells, kUsageCity);
}

bool cVQMPropManager::GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<float>& area)
{
    if (!mpOccupantManager || !mpPropFilter)
        return false;
    mpPropFilter->SetUsage(kUsageCity);
    // The box spans all heights, so only x and z limit the result.
    const float min[3] = {area.x1, -FLT_MAX, area.z1};
    const float max[3] = {area.x2, FLT_MAX, area.z2};
    return mpOccupantManager->GetOccupantsByBBox(list, min, max, mpPropFilter, kNoCountLimit);
}

bool cVQMPropManager::RemoveCityProps(const VQMRect<int>& cells)
{
    ilist<cIVQMOccupant*> list;
    GetCityProps(list, cells);
    RemoveAndReleaseOccupants(list);
    return true;
}

bool cVQMPropManager::RemoveCityProps(const VQMRect<float>& area)
{
    ilist<cIVQMOccupant*> list;
    GetCityProps(list, area);
    RemoveAndReleaseOccupants(list);
    return true;
}

bool cVQMPropManager::GetLotProps(ilist<cIVQMOccupant*>& list, cIVQMLot* lot)
{
    if (!lot || !WL::spCity)
        return false;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    if (!QueryByCityCells(list, cells, kUsageLot))
        return false;
    // The cells' occupants reach past the lot; only props standing on it count.
    float area[4];
    // The far corner is that of the cell after the last: a lot over x cells 3 to 4 runs from the
    // corner of cell 3 to the corner of cell 5, two whole cells.
    WL::spCity->CellCornerToPosition(cells.x1, cells.z1, area[0], area[1]);
    WL::spCity->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, area[2], area[3]);
    DropAndRelease(list, &IsPositionInLotArea, area);
    return true;
}

bool cVQMPropManager::GetLotProps(ilist<cIVQMOccupant*>& list, int x, int z)
{
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(x, z, false) : nullptr;
    return lot && GetLotProps(list, lot);
}

bool cVQMPropManager::RemoveLotProps(cIVQMLot* lot)
{
    ilist<cIVQMOccupant*> list;
    GetLotProps(list, lot);
    RemoveAndReleaseOccupants(list);
    return true;
}

bool cVQMPropManager::RemoveLotProps(int x, int z)
{
    ilist<cIVQMOccupant*> list;
    GetLotProps(list, x, z);
    RemoveAndReleaseOccupants(list);
    return true;
}

bool cVQMPropManager::GetStreetProps(ilist<cIVQMOccupant*>& list, int x, int z)
{
    if (!WL::spCity || !QueryByCityCells(list, {x, z, x, z}, kUsageStreet))
        return false;
    const cStreetCell cell{x, z};
    // The query may also bring in props whose position falls in a neighbouring cell; those are
    // released and dropped.
    DropAndRelease(list, &IsPositionInStreetCell, &cell);
    return false;
}

bool cVQMPropManager::GetStreetProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells)
{
    return QueryByCityCells(list, cells, kUsageStreet);
}

void cVQMPropManager::RemoveStreetPropsFromTile(int x, int z)
{
    ilist<cIVQMOccupant*> list;
    GetStreetProps(list, x, z);
    RemoveAndReleaseOccupants(list);
}
