#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/ilist.h"

#include <functional>
#include <list>
#include <vector>

class cIHBIStream;
class cIVQMDispatchSource;
class cIVQMOccupant;

// The units of dispatch stations, shared by every dispatch source: a station
// owns the call numbers base .. base + count - 1, and bit i of its
// availability flags is set while unit i is at home.
namespace VQMDispatchUnits
{
// The flags keep one bit per unit in 32 bits: a larger count counts as this.
inline constexpr uint32 kMaxUnitsPerStation = 31;
// Call numbers are 16 bits: a limit above this comes from damaged bytes.
inline constexpr uint32 kMaxCallNumberLimit = 0x10000;

using tStations = std::list<cIVQMOccupant*>;

struct tBlock
{
    uint32 base = 0;
    uint32 count = 0;
};

uint32 UnitCount(uint32 count);
// Every unit at home.
uint32 AllHomeFlags(uint32 count);
// The unit the call number names; false outside the station's block.
bool UnitIndex(uint32 callNumber, uint32 base, uint32 count, uint32& index);
// Marks out the unit with the call number, or with 0 the lowest at home,
// and gives its call number; false with nothing changed when there is none.
bool TakeUnit(uint32& flags, uint32 base, uint32 count, uint32& callNumber);
// Marks the unit home again; false with nothing changed when every unit is
// home already, the unit is, or the call number is not the station's.
bool ReturnUnit(uint32& flags, uint32 base, uint32 count, uint32 callNumber);

// Where a source keeps a station's unit count, availability flags and base
// call number.
struct tUnitProperties
{
    uint32 count = 0;
    uint32 flags = 0;
    uint32 base = 0;
};
// The station's units as its properties hold them, the flags masked to the
// units; false without a count, or when a value asked for is missing.
bool GetStationUnits(cIVQMOccupant* station, const tUnitProperties& properties, uint32* flags, uint32* base,
                     uint32* count);

// The units over all stations, as the source reports them.
uint32 TotalUnits(cIVQMDispatchSource& source, const tStations& stations);
// The stations appended with a reference each; how many.
uint32 CopyStations(ilist<cIVQMOccupant*>& to, const tStations& from);

// The blocks of every station but the one left out, as the source reports
// them.
std::vector<tBlock> OtherBlocks(cIVQMDispatchSource& source, const tStations& stations,
                                const cIVQMOccupant* leftOut);
// The lowest base of count free numbers among the taken blocks; numbers at
// or above the limit are free.
uint32 FreeBaseCallNumber(const std::vector<tBlock>& taken, uint32 limit, uint32 count);

// Reads a saved station list into an empty one, dropping entries that are
// no occupant and stations listed again; false when the stream failed, a
// list longer than the bytes left among them.
bool ReadStations(cIHBIStream& stream, tStations& stations);
// Lets go of every station's reference and empties the list.
void ReleaseStations(tStations& stations);

// Occupants carrying the preview property are no stations of any source.
bool IsIgnoredOccupant(cIVQMOccupant* occupant);

// The station's block: the lowest free base among the other stations'
// blocks, raising the limit past the block.
uint32 GiveBlock(cIVQMDispatchSource& source, const tStations& stations, const cIVQMOccupant* station,
                 uint32 count, uint32& limit);

// The first eligible station at the strictly smallest ground distance from
// (x, z), or null.
cIVQMOccupant* NearestStation(const tStations& stations, float x, float z,
                              const std::function<bool(cIVQMOccupant*)>& eligible);

// Where a source keeps a station's flags.
using tSetFlags = std::function<void(cIVQMOccupant*, uint32)>;
// A unit of the station marked out, as the source reports the station's
// units; the call number as DispatchFromStation takes and gives it.
bool SendUnit(cIVQMDispatchSource& source, cIVQMOccupant* station, uint32* callNumber,
              const tSetFlags& setFlags);
bool ReturnUnit(cIVQMDispatchSource& source, cIVQMOccupant* station, uint32 callNumber,
                const tSetFlags& setFlags);
// The nearest eligible station sends a unit; the station (no reference
// added) and the unit's call number, or null and 0.
cIVQMOccupant* SendFromNearest(cIVQMDispatchSource& source, const tStations& stations, float x, float z,
                               uint32* callNumber, const std::function<bool(cIVQMOccupant*)>& eligible);
} // namespace VQMDispatchUnits
