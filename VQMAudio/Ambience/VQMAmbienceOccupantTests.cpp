/*
 * Answers yes-or-no questions about one occupant, from its interfaces, groups, type and properties
 * or from a lot related to it. Two routes lead to a lot: CornerLot goes by the occupant's
 * position, HoldingLot asks the lot manager which lot holds it. Distress and abandonment use the
 * first, power and wealth the second. The occupant pointer is used unchecked, so callers must pass
 * a valid one.
 */
#include "VQMAudio/Ambience/VQMAmbienceOccupantTests.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace nVQMAmbienceOccupant
{
namespace
{
constexpr uint32 kGroupVehicle = 0x4002;
constexpr uint32 kGroupTrain = 0x4005;

bool Answers(cIVQMOccupant* occupant, uint32 iid)
{
    // Receives the interface and gives its reference back on return, so probing leaves the
    // occupant's count as it was.
    cJXAutoRefCount<cIHBUnknown> face;
    return occupant->QueryInterface(iid, face.AsPPVoidParam()) && face;
}

bool IsOneOf(int32 value, std::initializer_list<int32> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The lot under the lower corner of the occupant's city cells.
cIVQMLot* CornerLot(cIVQMOccupant* occupant, bool insideCityOnly)
{
    if (!WL::spLotManager)
        return nullptr;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The smaller value is taken on each axis, so the order of the rectangle's corners does not
    // matter: x1 = 12 and x2 = 9 give 9.
    const int x = std::min(cells.x1, cells.x2);
    const int z = std::min(cells.z1, cells.z2);
    // The city is checked before its size is read. Cells run from 0 to the count minus one, so x
    // equal to CellCountX is already outside.
    if (insideCityOnly &&
        !(WL::spCity && x >= 0 && z >= 0 && x < WL::spCity->CellCountX() && z < WL::spCity->CellCountZ()))
        return nullptr;
    return WL::spLotManager->GetLot(x, z, false);
}

// The lot that holds the occupant, kept alive while it is asked.
cJXAutoRefCount<cIVQMLot> HoldingLot(cIVQMOccupant* occupant)
{
    return cJXAutoRefCount<cIVQMLot>(WL::spLotManager ? WL::spLotManager->GetOccupantLot(occupant) : nullptr);
}
} // namespace

bool IsBuilding(cIVQMOccupant* occupant)
{
    return Answers(occupant, cIVQMBuildingOccupant::kIID);
}

bool IsFlora(cIVQMOccupant* occupant)
{
    return Answers(occupant, cIVQMFloraOccupant::kIID);
}

bool IsTraffic(cIVQMOccupant* occupant)
{
    return occupant->IsOccupantGroup(kGroupVehicle) && !occupant->IsOccupantGroup(kGroupTrain);
}

bool IsOnFire(cIVQMOccupant* occupant)
{
    bool onFire = false;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // Both the read and the value must be true; a holder without the property counts as not
    // burning.
    return holder && cKZPropertyHelp::GetPropertyValue(holder, cVQMFireOccupant::kOnFireProperty, onFire) &&
           onFire;
}

bool IsPowered(cIVQMOccupant* occupant)
{
    const cJXAutoRefCount<cIVQMLot> lot = HoldingLot(occupant);
    // Any condition except kUnpowered passes, so a distressed or abandoned lot counts as powered.
    // Without a lot the answer is false.
    return lot && lot->GetCondition() != cIVQMLot::kUnpowered;
}

bool IsDistressed(cIVQMOccupant* occupant)
{
    const cIVQMLot* lot = CornerLot(occupant, true);
    return lot && IsOneOf(lot->GetCondition(), {cIVQMLot::kDistressed1, cIVQMLot::kDistressed2,
                                                cIVQMLot::kScorched1, cIVQMLot::kScorched2});
}

bool IsAbandoned(cIVQMOccupant* occupant)
{
    const cIVQMLot* lot = CornerLot(occupant, false);
    return lot && lot->GetCondition() == cIVQMLot::kAbandoned;
}

bool IsOfType(cIVQMOccupant* occupant, uint32 type)
{
    return occupant->GetType() == type;
}

bool IsInAnyGroup(cIVQMOccupant* occupant, std::initializer_list<uint32> groups)
{
    // Stops at the first group that matches; an empty list gives false.
    return std::any_of(groups.begin(), groups.end(),
                       [occupant](uint32 group) { return occupant->IsOccupantGroup(group); });
}

bool HasBuildingPurpose(cIVQMOccupant* occupant, std::initializer_list<int32> purposes)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    return occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) && building &&
           IsOneOf(building->GetBuildingProfile().mPurpose, purposes);
}

bool HasLotWealth(cIVQMOccupant* occupant, int32 wealth)
{
    const cJXAutoRefCount<cIVQMLot> lot = HoldingLot(occupant);
    return lot && lot->GetOccupantWealth() == wealth;
}
} // namespace nVQMAmbienceOccupant
