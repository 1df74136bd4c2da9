// The lot's save record. Layouts from version 5 on are read; before 6 the
// cell fields were 32-bit and four flag bits had bytes of their own.
#include "HBFrame/Jaxell/cIHBIStream.h"
#include "HBFrame/Jaxell/cIHBOStream.h"
#include "VQMLib/VQMSerializableReferences.h"
#include "VQMLib/VQMStreamOperators.h"
#include "VQMSim/cVQMLot.h"

#include <limits>

namespace
{
constexpr uint16 kFirstByteCellsVersion = 6;
constexpr uint16 kFirstTripsVersion = 7;
constexpr uint16 kFirstRandomNumberVersion = 8;
// Four bytes of type and two of population, as WriteEntries lays them out.
constexpr uint64 kPopulationEntryBytes = 6;
// Two empty routes and the fixed fields.
constexpr uint64 kSmallestTripBytes = 32;
constexpr size_t kLargestByteCount = std::numeric_limits<uint8>::max();

// Counts are saved in one byte, so 255 is the most that fits; 256 would be written as 0 and the
// reader would lose its place.
bool FitsByte(size_t count)
{
    return count <= kLargestByteCount;
}

// The caller must have checked the size with CountsFitBytes, because the cast cuts it to a byte
// without notice.
void WriteEntries(cIHBOStream& stream, const std::map<uint32, uint16>& entries)
{
    stream.SetUint8(uint8(entries.size()));
    for (const auto& [type, population] : entries)
    {
        stream.SetUint32(type);
        stream.SetUint16(population);
    }
}

// A byte count of entries, each bounded by the bytes left.
bool ReadEntries(cIHBIStream& stream, std::map<uint32, uint16>& entries)
{
    uint8 count = 0;
    // A count of 10 needs 60 bytes, so with 59 left the record is refused before any entry is
    // read.
    if (!stream.GetUint8(count) || count * kPopulationEntryBytes > VQMStreamBytesLeft(stream))
        return false;
    for (uint8 i = 0; i < count; ++i)
    {
        uint32 type = 0;
        uint16 population = 0;
        if (!stream.GetUint32(type) || !stream.GetUint16(population))
            return false;
        // If a type occurs twice, the later population replaces the earlier one.
        entries[type] = population;
    }
    return true;
}

// A cell coordinate: one byte, or a 32-bit number in the older layout.
bool ReadCell(cIHBIStream& stream, uint16 version, uint8& cell)
{
    if (version >= kFirstByteCellsVersion)
        return stream.GetUint8(cell);
    int32 wide = 0;
    // Values outside 0 to 255 are refused rather than cut down, since 256 would otherwise turn
    // into cell 0.
    if (!stream.GetSint32(wide) || wide < 0 || wide > int32(kLargestByteCount))
        return false;
    cell = uint8(wide);
    return true;
}

bool ReadCellBytes(cIHBIStream& stream, uint16 version, uint8* cells, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!ReadCell(stream, version, cells[i]))
            return false;
    }
    return true;
}

// Any nonzero byte counts as on; the return value tells only whether the byte could be read.
bool ReadFlagByte(cIHBIStream& stream, bool& on)
{
    uint8 byte = 0;
    const bool read = stream.GetUint8(byte);
    on = byte != 0;
    return read;
}
} // namespace

// Covers each count that WritePopulations stores in a byte: the number of groups, the entries of
// each group and the travel entries.
bool cVQMLot::CountsFitBytes() const
{
    if (!FitsByte(mPopulations.size()) || !FitsByte(mTravelPopulations.size()))
        return false;
    for (const PopulationGroup& group : mPopulations)
    {
        if (!FitsByte(group.size()))
            return false;
    }
    return true;
}

void cVQMLot::WritePopulations(cIHBOStream& stream) const
{
    stream.SetUint8(uint8(mPopulations.size()));
    for (const PopulationGroup& group : mPopulations)
        WriteEntries(stream, group);
    WriteEntries(stream, mTravelPopulations);
}

// The order of fields is the file format. Read takes them in the same order, so a change here
// needs a higher kRecordVersion and a matching version test there.
bool cVQMLot::Write(cIHBOStream& stream) const
{
    // Checked before anything is written, so that a lot that cannot be
    // saved leaves no half record.
    if (!CountsFitBytes())
        return false;
    stream.SetUint16(kRecordVersion);
    // An ID of 0 stands for a lot without a configuration.
    stream.SetUint32(mpConfiguration ? mpConfiguration->GetID() : 0);
    stream.SetUint8(mFlags);
    for (uint8 cell : mCells)
        stream.SetUint8(cell);
    stream.SetUint8(mLocation[0]);
    stream.SetUint8(mLocation[1]);
    stream.SetFloat32(mfAltitude);
    stream.SetFloat32(mfSlopeAtConstruction);
    stream.SetFloat32(mfSlope);
    stream.SetUint8(mSize[0]);
    stream.SetUint8(mSize[1]);
    for (uint8 byte : {mFacing, mState, mCondition, mZoneType, mOccupantWealth})
        stream.SetUint8(byte);
    stream.SetUint32(mnLastStateChangeDay);
    stream.SetUint32(mnBuildingType);
    stream.SetUint8(mVacateReason);
    VQMWriteHBSerializable(stream, static_cast<cIVQMBusinessUnit*>(mpUnit));
    VQMWriteHBSerializable(stream, static_cast<cIVQMLot*>(mpTravelDesignate));
    WritePopulations(stream);
    for (float jobs : mTravelJobs)
        stream.SetFloat32(jobs);
    cKZPropertyHolder::Write(stream);
    // The trip count has 32 bits, so CountsFitBytes need not look at it.
    stream.SetUint32(uint32(mTrips.size()));
    for (const cVQMTripData& trip : mTrips)
    {
        if (!trip.Write(stream))
            return false;
    }
    stream.SetUint8(mRandomNumber);
    // The results of the single writes are not tested; the stream's error state is asked once for
    // them here.
    return !stream.GetError();
}

bool cVQMLot::ReadCells(cIHBIStream& stream, uint16 version)
{
    // Read into a local array first, so that a short record leaves mCells as it was; mLocation is
    // filled directly.
    uint8 cells[4] = {0, 0, 0, 0};
    if (!ReadCellBytes(stream, version, cells, 4) || !ReadCellBytes(stream, version, mLocation, 2))
        return false;
    std::copy(std::begin(cells), std::end(cells), mCells);
    // A record whose cells leave the city would have the lot reach past
    // the city's grids.
    return IsInsideCity();
}

bool cVQMLot::ReadPopulations(cIHBIStream& stream)
{
    uint8 groups = 0;
    // Each group takes at least its own count byte, so more groups than bytes left cannot be
    // genuine, and the vector is not allocated for them.
    if (!stream.GetUint8(groups) || groups > VQMStreamBytesLeft(stream))
        return false;
    PopulationGroups populations(groups);
    for (PopulationGroup& group : populations)
    {
        if (!ReadEntries(stream, group))
            return false;
    }
    TravelPopulations travel;
    if (!ReadEntries(stream, travel))
        return false;
    // Swapped in only after both parts were read in full, so a failure leaves the lot's earlier
    // populations untouched.
    mPopulations.swap(populations);
    mTravelPopulations.swap(travel);
    return true;
}

bool cVQMLot::ReadTrips(cIHBIStream& stream)
{
    uint32 count = 0;
    // The product is 64-bit. In 32 bits a count of 134217728 times 32 would wrap to 0 and pass the
    // test.
    if (!stream.GetUint32(count) || count * kSmallestTripBytes > VQMStreamBytesLeft(stream))
        return false;
    std::list<cVQMTripData> trips;
    for (uint32 i = 0; i < count; ++i)
    {
        if (!trips.emplace_back().Read(stream))
            return false;
    }
    mTrips.swap(trips);
    return true;
}

bool cVQMLot::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // A record with a version above kRecordVersion has a layout this code does not know, so it is
    // refused.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    mbInitialized = true;
    // Only the ID is kept here; mpConfiguration is not set by this method.
    stream.GetUint32(mnSavedConfigurationID);
    stream.GetUint8(mFlags);
    if (!ReadCells(stream, version))
        return false;
    stream.GetFloat32(mfAltitude);
    stream.GetFloat32(mfSlopeAtConstruction);
    stream.GetFloat32(mfSlope);
    if (!ReadCellBytes(stream, version, mSize, 2))
        return false;
    for (uint8* byte : {&mFacing, &mState, &mCondition, &mZoneType, &mOccupantWealth})
        stream.GetUint8(*byte);
    bool locked = false;
    // In the older layout this byte sits between the occupant wealth and the state change day, so
    // it has to be consumed at this point to keep later fields aligned.
    if (version < kFirstByteCellsVersion && ReadFlagByte(stream, locked))
        SetVerticesAreLocked(locked);
    stream.GetUint32(mnLastStateChangeDay);
    stream.GetUint32(mnBuildingType);
    if (version < kFirstByteCellsVersion)
    {
        bool needsPower = false, hasPower = false, historical = false;
        // The chain stops at the first failed read, and the flags not reached stay false.
        ReadFlagByte(stream, needsPower) && ReadFlagByte(stream, hasPower) &&
            ReadFlagByte(stream, historical);
        // These setters have to run after mFlags was read above, or that read would overwrite
        // their bits. From version 6 on the bits arrive in mFlags itself.
        SetFlagBit(kFlagNeedsPower, needsPower);
        SetHasPower(hasPower);
        SetHistorical(historical);
    }
    stream.GetUint8(mVacateReason);
    // Cleared before the read, so that a unit held earlier does not linger when the record yields
    // none; the travel designate is treated alike.
    mpUnit = nullptr;
    VQMReadHBSerializable(stream, cIVQMBusinessUnit::kIID, mpUnit.AsPPVoidParam());
    mpTravelDesignate = nullptr;
    VQMReadHBSerializable(stream, cIVQMLot::kIID, mpTravelDesignate.AsPPVoidParam());
    if (!ReadPopulations(stream))
        return false;
    for (float& jobs : mTravelJobs)
        stream.GetFloat32(jobs);
    if (!cKZPropertyHolder::Read(stream))
        return false;
    // Records before version 7 hold no trips, and mTrips then keeps what it had.
    if (version >= kFirstTripsVersion && !ReadTrips(stream))
        return false;
    // Versions below 8 end before this byte, so mRandomNumber keeps its present value for them.
    if (version >= kFirstRandomNumberVersion)
        stream.GetUint8(mRandomNumber);
    // Catches failures of the many reads above whose results were not tested one by one.
    return !stream.GetError();
}
