// The flora simulator's save record and the obliterated-flora records that
// carry a city's plants into the city built in its place.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMAutoSaveStream.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Saves and restores the simulator's state, and carries plants from one city to the next in
// records of their own. Write and Read go through one shared field list, so both directions keep
// the same order. Read fills a temporary record, checks it and only then swaps it into mState, so
// a bad save leaves the running state as it was. The obliterated records consist of one count and
// one numbered record per plant; loading them inserts the plants straight into the occupant
// manager and does not touch mState.
constexpr uint16 kObliteratedFloraVersion = 0;
constexpr uint32 kObliteratedFloraCountInstance = 1;
constexpr uint32 kEveryObliteratedPlant = 0xFFFFFFFF;
// No city is wider than this many cells; its 2 x 2 blocks number half.
constexpr int32 kLargestFloraCityCells = 256;
// With 256 cells there are 128 blocks, numbered 0 to 127.
constexpr int32 kLastFloraBlock = kLargestFloraCityCells / 2 - 1;

// These plain overloads win over the templates below when both match equally well, so they decide
// how each basic type is written. A field of a type without an overload falls through to the
// stream operators.
void FloraField(cIHBOStream& stream, const bool& value)
{
    stream << value;
}
void FloraField(cIHBIStream& stream, bool& value)
{
    stream >> value;
}
void FloraField(cIHBOStream& stream, const float& value)
{
    stream.SetFloat32(value);
}
void FloraField(cIHBIStream& stream, float& value)
{
    stream.GetFloat32(value);
}
void FloraField(cIHBOStream& stream, const int32& value)
{
    stream.SetSint32(value);
}
void FloraField(cIHBIStream& stream, int32& value)
{
    stream.GetSint32(value);
}
void FloraField(cIHBOStream& stream, const uint32& value)
{
    stream.SetUint32(value);
}
void FloraField(cIHBIStream& stream, uint32& value)
{
    stream.GetUint32(value);
}
void FloraField(cIHBOStream& stream, const uint8& value)
{
    stream.SetUint8(value);
}
void FloraField(cIHBIStream& stream, uint8& value)
{
    stream.GetUint8(value);
}
// The iterator, the generator and the occupant list have wire forms of
// their own.
template <class T> void FloraField(cIHBOStream& stream, const T& value)
{
    stream << value;
}
template <class T> void FloraField(cIHBIStream& stream, T& value)
{
    stream >> value;
}

// Every field after the version, in order, for either direction.
template <class tStream, class tRecord> void StreamFloraFields(tStream& stream, tRecord& record)
{
    // The order of these lines is the save layout. Adding, removing or moving one calls for a new
    // kRecordVersion, since Read tells layouts apart by the version alone; tRecord::Swap lists the
    // same fields and must be kept in step.
    FloraField(stream, record.mbFloraEnabled);
    FloraField(stream, record.mbPropagationActive);
    FloraField(stream, record.mbPropagationInEstablishedCities);
    FloraField(stream, record.mbPreserveOnTerrainChange);
    FloraField(stream, record.mfCityWidth);
    FloraField(stream, record.mfCityDepth);
    FloraField(stream, record.mnCellCountX);
    FloraField(stream, record.mnCellCountZ);
    FloraField(stream, record.mnMonthDayNumber);
    FloraField(stream, record.mnBlockDivisor);
    FloraField(stream, record.mnBlocksPerMonth);
    FloraField(stream, record.mnSeedsPerMonth);
    FloraField(stream, record.mbBlockIteratorSet);
    // The iterator is streamed whether or not the flag before it is set, so the layout does not
    // depend on the state.
    FloraField(stream, record.mBlockIterator);
    FloraField(stream, record.mRandom);
    FloraField(stream, record.mBurntFlora);
    FloraField(stream, record.mfDayAccumulator);
    FloraField(stream, record.mfRemovalBudget);
}

bool IsFloraCitySize(float metres)
{
    // Infinity passes the comparison with zero, so it needs the separate finite test; NaN fails
    // both.
    return std::isfinite(metres) && metres > 0.0f;
}

bool IsFloraCellCount(int32 cells)
{
    return cells >= 1 && cells <= kLargestFloraCityCells;
}

bool IsFloraBlockRect(const cJXRect& rect)
{
    // All four edges are inclusive block numbers, so 127 is still allowed on the right and at the
    // bottom.
    return rect.left >= 0 && rect.top >= 0 && rect.right <= kLastFloraBlock && rect.bottom <= kLastFloraBlock;
}
} // namespace

cVQMFloraSimulator::tRecord::~tRecord()
{
    // The list owns one reference per plant. A null entry can still be present when ReadRecord
    // gave up on a stream error before removing those.
    for (cIVQMOccupant* plant : mBurntFlora)
        if (plant)
            plant->Release();
}

void cVQMFloraSimulator::tRecord::Swap(tRecord& other)
{
    // Swapping exchanges the burnt list whole, so its references change owner without being
    // counted up or down. A plain copy of the list would have both records release the same
    // plants.
    std::swap(mbFloraEnabled, other.mbFloraEnabled);
    std::swap(mbPropagationActive, other.mbPropagationActive);
    std::swap(mbPropagationInEstablishedCities, other.mbPropagationInEstablishedCities);
    std::swap(mbPreserveOnTerrainChange, other.mbPreserveOnTerrainChange);
    std::swap(mfCityWidth, other.mfCityWidth);
    std::swap(mfCityDepth, other.mfCityDepth);
    std::swap(mnCellCountX, other.mnCellCountX);
    std::swap(mnCellCountZ, other.mnCellCountZ);
    std::swap(mnMonthDayNumber, other.mnMonthDayNumber);
    std::swap(mnBlockDivisor, other.mnBlockDivisor);
    std::swap(mnBlocksPerMonth, other.mnBlocksPerMonth);
    std::swap(mnSeedsPerMonth, other.mnSeedsPerMonth);
    std::swap(mbBlockIteratorSet, other.mbBlockIteratorSet);
    std::swap(mBlockIterator, other.mBlockIterator);
    std::swap(mRandom, other.mRandom);
    std::swap(mBurntFlora, other.mBurntFlora);
    std::swap(mfDayAccumulator, other.mfDayAccumulator);
    std::swap(mfRemovalBudget, other.mfRemovalBudget);
}

bool cVQMFloraSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    StreamFloraFields(stream, mState);
    return !stream.GetError();
}

bool cVQMFloraSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Any other version is refused before a single field is read, because the fields carry no
    // marks of their own.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    tRecord record;
    if (!ReadRecord(stream, record))
        return false;
    // The temporary now holds the former state, and its destructor releases the burnt plants that
    // state had kept.
    mState.Swap(record);
    return true;
}

bool cVQMFloraSimulator::ReadRecord(cIHBIStream& stream, tRecord& record) const
{
    StreamFloraFields(stream, record);
    // Errors are tested once, after all the fields; until then the record may hold half-read
    // values, which is why it is not yet mState.
    if (stream.GetError())
        return false;
    // A reference the save cannot resolve names no plant.
    record.mBurntFlora.remove(nullptr);
    // The city's own record is read after this one: the sizes are checked
    // against it in Init, here only against any city's.
    return IsFloraCitySize(record.mfCityWidth) && IsFloraCitySize(record.mfCityDepth) &&
           IsFloraCellCount(record.mnCellCountX) && IsFloraCellCount(record.mnCellCountZ) &&
           IsFloraBlockRect(record.mBlockIterator.mRect);
}

bool cVQMFloraSimulator::SaveObliterated(cIHBPersistDBSegment* segment)
{
    if (!mpOccupantManager)
        return false;
    ilist<cIVQMOccupant*> plants;
    const int min[2] = {0, 0};
    // Cell bounds are inclusive, so the last cell is the count minus one.
    const int max[2] = {mState.mnCellCountX - 1, mState.mnCellCountZ - 1};
    mpOccupantManager->GetOccupantsByStandardCityCells(plants, min, max, cIVQMOccupant::kTypeFlora,
                                                       kEveryObliteratedPlant);
    // This stays false if the count record cannot be opened or closed. Later plant records cannot
    // turn it true again, since each result is combined with it.
    bool saved = false;
    {
        // The inner scope ends the count's stream before the first plant record is opened.
        cVQMAutoSaveStream count(segment, kObliteratedType, kObliteratedCountGroup,
                                 kObliteratedFloraCountInstance, kObliteratedFloraVersion);
        if (count.IsOpen())
        {
            count.mpStream->SetUint32(uint32(plants.size()));
            saved = count.Close();
        }
    }
    uint32 index = 0;
    // Each plant is attempted even after a failure. The index moves on regardless, so a failed
    // plant leaves a gap that the loader steps over.
    for (cIVQMOccupant* plant : plants)
        saved = WriteObliteratedPlant(segment, index++, plant) && saved;
    mpOccupantManager->ReleaseOccupantList(plants);
    return saved;
}

bool cVQMFloraSimulator::WriteObliteratedPlant(cIHBPersistDBSegment* segment, uint32 index,
                                               cIVQMOccupant* plant)
{
    const auto serializable = VQMSimNumbers::Face<cIHBSerializable>(plant);
    cVQMAutoSaveStream record(segment, kObliteratedType, kObliteratedPlantGroup, index,
                              kObliteratedFloraVersion);
    if (!serializable || !record.IsOpen())
        return false;
    // The plant is saved as not filed: the new city files it afresh.
    const bool filed = plant->IsFlagSet(cIVQMOccupant::kFlagFiled);
    // The flag is cleared on the live plant only for the length of the write and put back whether
    // or not the write succeeded, because the plant is still filed in the present city.
    plant->ClearFlag(cIVQMOccupant::kFlagFiled);
    const bool written = serializable->Write(*record.mpStream);
    if (filed)
        plant->SetFlag(cIVQMOccupant::kFlagFiled);
    // Close comes first in the condition so that the record is closed even when writing the plant
    // failed.
    return record.Close() && written;
}

bool cVQMFloraSimulator::LoadObliterated(cIHBPersistDBSegment* segment)
{
    uint32 count = 0;
    {
        cVQMAutoLoadStream record(segment, kObliteratedType, kObliteratedCountGroup,
                                  kObliteratedFloraCountInstance);
        // A count that cannot be read is treated as 0, as is a missing record, so nothing is
        // loaded and the call can still succeed.
        if (record.IsOpen() && !record.mpStream->GetUint32(count))
            count = 0;
    }
    if (!mpOccupantManager)
        return false;
    // Every plant has a record of its own, so no more plants than records.
    count = std::min(count, segment ? segment->GetRecordCount(nullptr) : 0u);
    // A plant that cannot be loaded is skipped and the rest go on, so the result does not tell how
    // many arrived.
    for (uint32 index = 0; index < count; ++index)
        LoadObliteratedPlant(segment, index);
    return true;
}

bool cVQMFloraSimulator::LoadObliteratedPlant(cIHBPersistDBSegment* segment, uint32 index)
{
    cVQMAutoLoadStream record(segment, kObliteratedType, kObliteratedPlantGroup, index);
    if (!record.IsOpen())
        return false;
    cJXAutoRefCount<cVQMFloraOccupant> plant(new cVQMFloraOccupant());
    // The version was read with the record's head; the plant reads its own.
    float position[3];
    // On this and later failures the counted pointer lets go of the half-built plant.
    if (!plant->Read(*record.mpStream))
        return false;
    // The occupant manager files plants by their place, which must be one.
    plant->GetPosition(position);
    if (!std::isfinite(position[0]) || !std::isfinite(position[1]) || !std::isfinite(position[2]))
        return false;
    // The type's data is looked up in the tables loaded now; a type they do not know gives null.
    plant->SetStaticFloraData(GetStaticFloraData(plant->GetFloraType()));
    plant->AsOccupant()->Init();
    return mpOccupantManager->InsertOccupant(plant->AsOccupant(), 0);
}
