// Unit flags, call-number blocks and the nearest station of the dispatch
// sources.
#include "VQMSim/Protection/VQMDispatchUnits.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Protection/cIVQMDispatchSource.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <set>

namespace VQMDispatchUnits
{
// Cutting the count to 31 keeps each shift by a unit index, and the shift by the count itself,
// below the 32 bits of the flags.
uint32 UnitCount(uint32 count)
{
    return std::min(count, kMaxUnitsPerStation);
}

// The count is read even when the caller doesn't ask for it, because it marks the holder as a
// station and limits the flags. The flags and base are looked up only for non-null pointers, so a
// missing one fails the call only if it was wanted.
bool GetStationUnits(cIVQMOccupant* station, const tUnitProperties& properties, uint32* flags, uint32* base,
                     uint32* count)
{
    const cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr;
    uint32 units = 0;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, properties.count, units))
        return false;
    units = UnitCount(units);
    if (count)
        *count = units;
    uint32 home = 0;
    if (flags)
    {
        if (!cKZPropertyHelp::GetPropertyValue(holder, properties.flags, home))
            return false;
        *flags = home & AllHomeFlags(units);
    }
    return !base || cKZPropertyHelp::GetPropertyValue(holder, properties.base, *base);
}

uint32 AllHomeFlags(uint32 count)
{
    // Three units give (1 << 3) - 1 = 7, bits 0 to 2; a count of 0 gives no bits.
    return (1u << UnitCount(count)) - 1u;
}

bool UnitIndex(uint32 callNumber, uint32 base, uint32 count, uint32& index)
{
    // The lower bound has to be tested first, since the unsigned subtraction would wrap for a
    // smaller number. With base 10 and count 4, call number 13 gives index 3 and 14 is refused.
    if (callNumber < base || callNumber - base >= UnitCount(count))
        return false;
    index = callNumber - base;
    return true;
}

bool TakeUnit(uint32& flags, uint32 base, uint32 count, uint32& callNumber)
{
    uint32 index = 0;
    if (callNumber != 0)
    {
        if (!UnitIndex(callNumber, base, count, index))
            return false;
    }
    else
    {
        // Bits past the unit count are masked off so they can't be picked. Zero has to be refused
        // before the search, as countr_zero would answer 32 and the shift below would be
        // undefined. With flags 12, base 10 and count 4, the lowest set bit is 2: the call number
        // becomes 12 and the flags 8.
        const uint32 home = flags & AllHomeFlags(count);
        if (home == 0)
            return false;
        index = uint32(std::countr_zero(home));
    }
    flags &= ~(1u << index);
    callNumber = base + index;
    return true;
}

bool ReturnUnit(uint32& flags, uint32 base, uint32 count, uint32 callNumber)
{
    uint32 index = 0;
    // UnitIndex has to succeed before the flag test, which shifts by the index it writes.
    if (uint32(std::popcount(flags)) >= UnitCount(count) || !UnitIndex(callNumber, base, count, index) ||
        (flags & (1u << index)) != 0)
        return false;
    flags |= 1u << index;
    return true;
}

uint32 TotalUnits(cIVQMDispatchSource& source, const tStations& stations)
{
    uint32 total = 0;
    for (cIVQMOccupant* station : stations)
    {
        uint32 count = 0;
        if (source.GetDispatchesAtStation(station, nullptr, nullptr, &count))
            total += UnitCount(count);
    }
    return total;
}

uint32 CopyStations(ilist<cIVQMOccupant*>& to, const tStations& from)
{
    for (cIVQMOccupant* station : from)
    {
        station->AddRef();
        to.push_back(station);
    }
    return uint32(from.size());
}

std::vector<tBlock> OtherBlocks(cIVQMDispatchSource& source, const tStations& stations,
                                const cIVQMOccupant* leftOut)
{
    std::vector<tBlock> blocks;
    for (cIVQMOccupant* station : stations)
    {
        tBlock block;
        // The units clamp applies to reported blocks too, so a block never reserves more numbers
        // than a station can use.
        if (station != leftOut && source.GetDispatchesAtStation(station, nullptr, &block.base, &block.count))
            blocks.push_back({block.base, UnitCount(block.count)});
    }
    return blocks;
}

// Scans upward from 1, so 0 is never handed out and stays free to mean "any unit" in TakeUnit.
// With blocks 1-2 and 4-5 taken and limit 6, a count of 1 gets base 3, while a count of 2 gets
// base 6.
uint32 FreeBaseCallNumber(const std::vector<tBlock>& taken, uint32 limit, uint32 count)
{
    if (limit < 2)
        return 1;
    // Bounds the size of the table below when the limit is damaged.
    limit = std::min(limit, kMaxCallNumberLimit + kMaxUnitsPerStation);
    std::vector<bool> marked(limit, false);
    // The 64-bit sum keeps a block near the top of the 32-bit range from wrapping round to low
    // numbers.
    for (const tBlock& block : taken)
        for (uint64 number = block.base; number < uint64(block.base) + block.count && number < limit;
             ++number)
            marked[number] = true;
    uint32 base = 1;
    for (uint32 i = 0; i < count && base + i < limit;)
    {
        if (!marked[base + i])
        {
            ++i;
            continue;
        }
        // No run can include the taken number at base + i, so the search restarts just past it.
        base += i + 1;
        i = 0;
    }
    return base;
}

bool ReadStations(cIHBIStream& stream, tStations& stations)
{
    stream >> stations;
    std::set<cIVQMOccupant*> seen;
    for (auto station = stations.begin(); station != stations.end();)
    {
        // Each kept station holds one reference, which ReleaseStations gives back. A repeated
        // entry gives up its own reference before it is erased; a null entry has none.
        if (*station && seen.insert(*station).second)
        {
            ++station;
            continue;
        }
        if (*station)
            (*station)->Release();
        station = stations.erase(station);
    }
    return !stream.GetError();
}

void ReleaseStations(tStations& stations)
{
    for (cIVQMOccupant* station : stations)
        if (station)
            station->Release();
    stations.clear();
}

uint32 GiveBlock(cIVQMDispatchSource& source, const tStations& stations, const cIVQMOccupant* station,
                 uint32 count, uint32& limit)
{
    // The station's own block is left out, so its present numbers count as free and it may get
    // them again. A block of 4 at base 3 raises the limit to at least 7, one past its last number.
    const uint32 base = FreeBaseCallNumber(OtherBlocks(source, stations, station), limit, count);
    limit = std::max(limit, base + count);
    return base;
}

bool IsIgnoredOccupant(cIVQMOccupant* occupant)
{
    constexpr uint32 kPropPreview = 0x029244DB;
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // Null counts as ignored, while an occupant without a property holder does not.
    return !occupant || (holder && holder->HasProperty(kPropPreview));
}

cIVQMOccupant* NearestStation(const tStations& stations, float x, float z,
                              const std::function<bool(cIVQMOccupant*)>& eligible)
{
    cIVQMOccupant* nearest = nullptr;
    float nearestDistance = FLT_MAX;
    for (cIVQMOccupant* station : stations)
    {
        if (!eligible(station))
            continue;
        float position[3] = {};
        station->GetPosition(position);
        const float distance = std::hypot(position[0] - x, position[2] - z);
        // On a tie the station earlier in the list wins. The height, position[1], plays no part.
        if (distance < nearestDistance)
        {
            nearest = station;
            nearestDistance = distance;
        }
    }
    return nearest;
}
bool SendUnit(cIVQMDispatchSource& source, cIVQMOccupant* station, uint32* callNumber,
              const tSetFlags& setFlags)
{
    uint32 flags = 0, base = 0, count = 0;
    uint32 unit = callNumber ? *callNumber : 0;
    // TakeUnit changes only local copies, so a failure leaves both the stored flags and the
    // caller's call number untouched. A null callNumber acts like 0 and sends the lowest unit at
    // home.
    if (!station || !source.GetDispatchesAtStation(station, &flags, &base, &count) ||
        !TakeUnit(flags, base, count, unit))
        return false;
    setFlags(station, flags);
    if (callNumber)
        *callNumber = unit;
    return true;
}

bool ReturnUnit(cIVQMDispatchSource& source, cIVQMOccupant* station, uint32 callNumber,
                const tSetFlags& setFlags)
{
    uint32 flags = 0, base = 0, count = 0;
    // The stored flags are written only after the unit was accepted as one of this station's that
    // is out.
    if (!station || !source.GetDispatchesAtStation(station, &flags, &base, &count) ||
        !ReturnUnit(flags, base, count, callNumber))
        return false;
    setFlags(station, flags);
    return true;
}

cIVQMOccupant* SendFromNearest(cIVQMDispatchSource& source, const tStations& stations, float x, float z,
                               uint32* callNumber, const std::function<bool(cIVQMOccupant*)>& eligible)
{
    cIVQMOccupant* station = NearestStation(stations, x, z, eligible);
    uint32 sent = 0;
    // Only the nearest station is tried: if it refuses, the answer is null rather than the next
    // nearest, so eligible should already turn down stations that cannot send.
    if (station && !source.DispatchFromStation(station, &sent))
        station = nullptr;
    if (callNumber)
        *callNumber = station ? sent : 0;
    return station;
}
} // namespace VQMDispatchUnits
