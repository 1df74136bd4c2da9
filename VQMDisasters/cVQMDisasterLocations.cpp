/*
 * Keeps the disaster places in the order they were registered, with a cursor that decides which
 * one the camera visits next. Registering a place puts the cursor on it, and GetNext then walks
 * back through older ones. Cells are refreshed only when GetNext or GetMostRecent reads them, so
 * At can return an older cell.
 */
#include "VQMDisasters/cVQMDisasterLocations.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
void Output(int32* out, int32 value)
{
    if (out)
        *out = value;
}
} // namespace

void cVQMDisasterLocations::Register(cIVQMDisasterInstance* instance, int32 x, int32 z,
                                     cIVQMOccupant* occupant, int32 zoom)
{
    mLocations.push_back({instance, x, z, zoom, occupant});
    // The newest place becomes the next stop, even when the camera was partway through the older
    // ones.
    mCurrent = Count() - 1;
}

bool cVQMDisasterLocations::Unregister(cIVQMDisasterInstance* instance)
{
    const auto removed = std::erase_if(mLocations, [instance](const tDisasterLocation& location)
                                       { return !instance || location.instance == instance; });
    return removed > 0;
}

bool cVQMDisasterLocations::UnregisterByOccupant(cIVQMDisasterInstance* instance, cIVQMOccupant* occupant)
{
    // A null instance is no wildcard here, unlike in Unregister: it matches only places stored
    // without an instance.
    const auto removed =
        std::erase_if(mLocations, [instance, occupant](const tDisasterLocation& location)
                      { return location.instance == instance && location.occupant == occupant; });
    return removed > 0;
}

bool cVQMDisasterLocations::GetNext(int32* x, int32* z, int32* zoom)
{
    if (mLocations.empty())
        return false;
    // Removals leave the cursor alone, so it may lie past the end. With the cursor at 4 and two
    // places left, the clamp gives 1, the newest. The empty check must come first, since a clamp
    // to an upper bound of -1 is undefined.
    mCurrent = std::clamp(mCurrent, 0, Count() - 1);
    tDisasterLocation& location = mLocations[size_t(mCurrent)];
    Resolve(location);
    Output(x, location.x);
    Output(z, location.z);
    Output(zoom, location.zoom);
    // With three places the cursor runs 2, 1, 0 and then 2 again.
    mCurrent = mCurrent == 0 ? Count() - 1 : mCurrent - 1;
    return true;
}

bool cVQMDisasterLocations::GetMostRecent(cIVQMDisasterInstance* instance, int32* x, int32* z)
{
    const auto found = std::find_if(mLocations.rbegin(), mLocations.rend(),
                                    [instance](const tDisasterLocation& location)
                                    { return !instance || location.instance == instance; });
    if (found == mLocations.rend())
        return false;
    Resolve(*found);
    Output(x, found->x);
    Output(z, found->z);
    return true;
}

const cVQMDisasterLocations::tDisasterLocation* cVQMDisasterLocations::At(int32 index) const
{
    return index >= 0 && index < Count() ? &mLocations[size_t(index)] : nullptr;
}

void cVQMDisasterLocations::Resolve(tDisasterLocation& location)
{
    if (location.occupant)
    {
        cIVQMOccupantManager* occupants = WL::OccupantManager();
        cIVQMCity* city = WL::City();
        // An occupant that has left the city keeps its last stored cell, and the instance is not
        // asked instead.
        if (!occupants || !city || !occupants->FindOccupant(location.occupant, false, nullptr, nullptr))
            return;
        float position[3] = {};
        location.occupant->GetPosition(position);
        city->PositionToCell(position[0], position[2], location.x, location.z);
        return;
    }
    // The answer goes through temporaries so that a failed lookup leaves the stored cell as it
    // was.
    int32 x = 0;
    int32 z = 0;
    if (location.instance && location.instance->GetLocation(x, z))
    {
        location.x = x;
        location.z = z;
    }
}
