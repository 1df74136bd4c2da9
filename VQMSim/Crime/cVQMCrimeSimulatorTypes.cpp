// The crime types every city shares: read from their exemplars, and which
// of them may happen on a lot.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include <algorithm>
#include <array>

namespace
{
constexpr uint32 kMaskBits = 32;
// Lot conditions 0 to 6 as classes of the condition mask.
constexpr std::array<uint32, 7> kConditionClasses = {0x1, 0x1, 0x2, 0x2, 0x4, 0x2, 0x2};
// Zone types 1 to 3 make the first class, 4 to 6 the second and 7 to 9 the third.
constexpr int32 kZoneTypesPerClass = 3;
constexpr int32 kLastClassedZoneType = 9;

bool CrimeStaticShutdownCallback(void*)
{
    cVQMCrimeSimulator::StaticShutdown();
    return true;
}

// Bit n - 1 for a class n of 1 to 32; none for any other.
uint32 ClassBit(int64 value)
{
    // The range test also keeps the shift defined, since a value of 33 would shift a 32-bit word
    // by 32. Class 3 gives 0x4.
    return value >= 1 && value <= kMaskBits ? uint32(1) << (value - 1) : cVQMCrimeSimulator::kNoClass;
}
} // namespace

// Adding a type can move the entries, so a pointer into this vector must not be kept across a
// load.
std::vector<cVQMCrimeSimulator::tCrimeType> cVQMCrimeSimulator::sCrimeTypes;
cVQMStaticShutdown cVQMCrimeSimulator::sStatics(&CrimeStaticShutdownCallback);

void cVQMCrimeSimulator::StaticInit()
{
    // The exemplars are read only when Start answers true; StaticShutdown empties the table before
    // it calls Finish.
    if (!sStatics.Start())
        return;
    LoadAllCrimeTypesFromExemplars();
}

void cVQMCrimeSimulator::StaticShutdown()
{
    sCrimeTypes.clear();
    sStatics.Finish();
}

void cVQMCrimeSimulator::LoadAllCrimeTypesFromExemplars()
{
    // Emptied first, so that a type whose exemplar is gone does not linger after a reload.
    sCrimeTypes.clear();
    VQMForEachExemplarInGroup(kExemplarType, kCrimeTypeGroup,
                              [](const cHBPersistResourceKey& key, cIKZPropertyHolder* holder)
                              { LoadCrimeTypeFromExemplar(key.instance, holder); });
}

void cVQMCrimeSimulator::LoadCrimeTypeFromExemplar(uint32 id, cIKZPropertyHolder* holder)
{
    // An ID that is already in the table has its entry refilled in place, so no ID appears twice.
    auto found = std::find_if(sCrimeTypes.begin(), sCrimeTypes.end(),
                              [id](const tCrimeType& type) { return type.id == id; });
    tCrimeType& type = found != sCrimeTypes.end() ? *found : sCrimeTypes.emplace_back();
    // The resource key is the one field carried over the reset below; the others return to their
    // defaults, so nothing else of an earlier exemplar remains.
    const cHBPersistResourceKey previousKey = type.resourceKey;
    type = tCrimeType{};
    type.id = id;
    type.resourceKey = previousKey;
    cJXString name;
    // The plain name property is tried only when the string key yields nothing. If both fail, the
    // name keeps its default.
    if (VQMLoadExemplarString(name, holder, kPropNameKey, nullptr) ||
        cKZPropertyHelp::GetPropertyValue(holder, kPropName, name))
        type.name = name.ToChar();
    const std::pair<uint32, uint32*> masks[] = {{kPropZoneMask, &type.zoneMask},
                                                {kPropWealthMask, &type.wealthMask},
                                                {kPropPurposeMask, &type.purposeMask},
                                                {kPropConditionMask, &type.conditionMask}};
    // A mask whose property cannot be read keeps its tCrimeType default; it does not pass through
    // MaskFromValues.
    for (const auto& [property, mask] : masks)
        if (std::vector<uint8> values; cKZPropertyHelp::GetPropertyValue(holder, property, values))
            *mask = MaskFromValues(values);
    cKZPropertyHelp::GetPropertyValue(holder, kPropResourceKey, type.resourceKey);
    cKZPropertyHelp::GetPropertyValue(holder, kPropCrimeAmount, type.crimeAmount);
    cKZPropertyHelp::GetPropertyValue(holder, kPropArson, type.arson);
    cKZPropertyHelp::GetPropertyValue(holder, kPropWeight, type.weight);
}

// An empty list, or a 0 anywhere in it, means every class. The list {1, 3} gives 0x5, while {40}
// gives 0, which matches no lot.
uint32 cVQMCrimeSimulator::MaskFromValues(const std::vector<uint8>& values)
{
    if (values.empty())
        return kAllClasses;
    uint32 mask = 0;
    for (uint8 value : values)
    {
        if (value == 0)
            return kAllClasses;
        // A value past the word names no class.
        if (value <= kMaskBits)
            mask |= uint32(1) << (value - 1);
    }
    return mask;
}

cVQMCrimeSimulator::tLotBits cVQMCrimeSimulator::GetLotBits(cIVQMLot* lot)
{
    tLotBits bits;
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    // Zone type 5 gives (5 - 1) / 3 = 1 and so bit 0x2. A type outside 1 to 9, or a missing zone
    // manager, leaves the default bits.
    if (cIVQMZoneManager* zones = WL::spZoneManager)
        if (const int32 zone = zones->GetZoneType(x, z); zone >= 1 && zone <= kLastClassedZoneType)
            bits.zone = uint32(1) << ((zone - 1) / kZoneTypesPerClass);
    const cIVQMBuildingOccupant* building = lot->GetBuilding();
    // A lot without a building counts as purpose 0.
    const int64 purpose = building ? int64(building->GetBuildingProfile().mPurpose) : 0;
    if (building)
        bits.wealth = ClassBit(building->GetBuildingProfile().mWealth);
    // Purpose 0 has no class of its own and takes 0x100, the same bit that ClassBit gives purpose
    // 9. A purpose list that holds 9 therefore also admits lots without a building.
    bits.purpose = purpose != 0 ? ClassBit(purpose) : 0x100;
    // The bounds test guards the array index; a condition outside 0 to 6 leaves the default bits.
    if (const int32 condition = lot->GetCondition();
        condition >= 0 && condition < int32(kConditionClasses.size()))
        bits.condition = kConditionClasses[size_t(condition)];
    return bits;
}

// All four pairs must share a bit, so a zero on either side of one pair is enough to rule the type
// out.
bool cVQMCrimeSimulator::Matches(const tCrimeType& type, const tLotBits& bits)
{
    return (type.zoneMask & bits.zone) && (type.wealthMask & bits.wealth) &&
           (type.purposeMask & bits.purpose) && (type.conditionMask & bits.condition);
}

// Walks the weights until the draw is used up: with weights 2, 3 and 5, a draw of 4 falls to 2,
// then to -1, and picks the second. A draw at or above the total picks the last candidate, and an
// empty list gives null.
const cVQMCrimeSimulator::tCrimeType*
cVQMCrimeSimulator::ChooseCrimeType(const std::vector<const tCrimeType*>& candidates, double draw)
{
    for (const tCrimeType* candidate : candidates)
    {
        draw -= candidate->weight;
        if (draw < 0.0)
            return candidate;
    }
    return candidates.empty() ? nullptr : candidates.back();
}
