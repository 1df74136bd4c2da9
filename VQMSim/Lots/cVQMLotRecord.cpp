// The lot's save record. Layouts from version 5 on are read; before 6 the
// cell fields were 32-bit and four flag bits had bytes of their own.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Lots/cVQMLot.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace
{
// Older layouts are not known, so their records are refused.
constexpr uint16 kOldestRecordVersion = 5;
constexpr uint16 kFirstByteCellsVersion = 6;
constexpr uint16 kFirstTripsVersion = 7;
constexpr uint16 kFirstRandomNumberVersion = 8;
constexpr uint64 kPopulationEntryBytes = 6;
// Two empty routes and the fixed fields.
constexpr uint64 kSmallestTripBytes = 32;
constexpr size_t kLargestByteCount = std::numeric_limits<uint8>::max();

bool FitsByte(size_t count)
{
    return count <= kLargestByteCount;
}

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
    if (!stream.GetUint8(count) || count * kPopulationEntryBytes > VQMStreamBytesLeft(stream))
        return false;
    for (uint8 i = 0; i < count; ++i)
    {
        uint32 type = 0;
        uint16 population = 0;
        if (!stream.GetUint32(type) || !stream.GetUint16(population))
            return false;
        entries[type] = population;
    }
    return true;
}

// Writes the head's fields in the current layout; the fields that only older
// layouts had are left out.
class cLotHeadWriter
{
public:
    explicit cLotHeadWriter(cIHBOStream& stream) : mStream(stream) {}
    void Byte(uint8 value) { mStream.SetUint8(value); }
    void Cell(uint8 value) { mStream.SetUint8(value); }
    void Float(float value) { mStream.SetFloat32(value); }
    void Word(uint32 value) { mStream.SetUint32(value); }
    void OldFlag(uint8, int) {}

private:
    cIHBOStream& mStream;
};

// Reads the head's fields in the layout of the record's version: before 6
// cells were 32-bit and four flag bits had bytes of their own.
class cLotHeadReader
{
public:
    cLotHeadReader(cIHBIStream& stream, uint16 version)
        : mStream(stream), mbOld(version < kFirstByteCellsVersion)
    {
    }
    void Byte(uint8& value) { mbRead = mbRead && mStream.GetUint8(value); }
    void Cell(uint8& value)
    {
        if (!mbOld)
            return Byte(value);
        int32 wide = 0;
        mbRead = mbRead && mStream.GetSint32(wide) && wide >= 0 && wide <= int32(kLargestByteCount);
        value = uint8(wide);
    }
    void Float(float& value) { mbRead = mbRead && mStream.GetFloat32(value); }
    void Word(uint32& value) { mbRead = mbRead && mStream.GetUint32(value); }
    void OldFlag(uint8& flags, int bit)
    {
        uint8 on = 0;
        if (!mbOld)
            return;
        Byte(on);
        flags = uint8(on != 0 ? (flags | bit) : (flags & ~bit));
    }
    bool Read() const { return mbRead; }

private:
    cIHBIStream& mStream;
    bool mbOld;
    bool mbRead = true;
};

// Carries the head's fields from a lot read whole to the lot that takes the
// record: a walk over the one notes each field, a walk over the other, once
// delivering, takes them in the same order.
class cLotHeadCarrier
{
public:
    void Byte(uint8& value) { Carry(mBytes, mNextByte, value); }
    void Cell(uint8& value) { Carry(mBytes, mNextByte, value); }
    void Float(float& value) { Carry(mFloats, mNextFloat, value); }
    void Word(uint32& value) { Carry(mWords, mNextWord, value); }
    // The old layouts' flag bytes are bits of the flags, carried with them.
    void OldFlag(uint8&, int) {}
    void Deliver() { mbDelivering = true; }

private:
    template <class T> void Carry(std::vector<T>& values, size_t& next, T& value)
    {
        if (mbDelivering)
            value = values.at(next++);
        else
            values.push_back(value);
    }

    std::vector<uint8> mBytes;
    std::vector<float> mFloats;
    std::vector<uint32> mWords;
    size_t mNextByte = 0, mNextFloat = 0, mNextWord = 0;
    bool mbDelivering = false;
};
} // namespace

template <class tLot, class tField> void cVQMLot::ForEachHeadField(tLot& lot, tField& field)
{
    field.Byte(lot.mFlags);
    for (auto& cell : lot.mCells)
        field.Cell(cell);
    field.Cell(lot.mLocation[0]);
    field.Cell(lot.mLocation[1]);
    field.Float(lot.mfAltitude);
    field.Float(lot.mfSlopeAtConstruction);
    field.Float(lot.mfSlope);
    field.Cell(lot.mSize[0]);
    field.Cell(lot.mSize[1]);
    for (auto* byte : {&lot.mFacing, &lot.mState, &lot.mCondition, &lot.mZoneType, &lot.mOccupantWealth})
        field.Byte(*byte);
    field.OldFlag(lot.mFlags, kFlagVerticesLocked);
    field.Word(lot.mnLastStateChangeDay);
    field.Word(lot.mnBuildingType);
    for (int bit : {kFlagNeedsPower, kFlagHasPower, kFlagHistorical})
        field.OldFlag(lot.mFlags, bit);
    field.Byte(lot.mVacateReason);
}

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

bool cVQMLot::Write(cIHBOStream& stream) const
{
    // Checked before anything is written, so that a lot that cannot be
    // saved leaves no half record.
    if (!CountsFitBytes())
        return false;
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(mpConfiguration ? mpConfiguration->GetID() : 0);
    cLotHeadWriter head(stream);
    ForEachHeadField(*this, head);
    VQMWriteHBSerializable(stream, static_cast<cIVQMBusinessUnit*>(mpUnit));
    VQMWriteHBSerializable(stream, static_cast<cIVQMLot*>(mpTravelDesignate));
    WritePopulations(stream);
    for (float jobs : mTravelJobs)
        stream.SetFloat32(jobs);
    cKZPropertyHolder::Write(stream);
    stream.SetUint32(uint32(mTrips.size()));
    for (const cVQMTripData& trip : mTrips)
    {
        if (!trip.Write(stream))
            return false;
    }
    stream.SetUint8(mRandomNumber);
    return !stream.GetError();
}

bool cVQMLot::ReadPopulations(cIHBIStream& stream)
{
    uint8 groups = 0;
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
    mPopulations.swap(populations);
    mTravelPopulations.swap(travel);
    return true;
}

bool cVQMLot::ReadTrips(cIHBIStream& stream)
{
    uint32 count = 0;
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
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    // Read whole into a copy, so that a record that fails part-way leaves
    // the lot as it was.
    cJXAutoRefCount<cVQMLot> read(new cVQMLot(*this));
    if (!read->ReadFields(stream, version))
        return false;
    TakeRecord(*read, version);
    return true;
}

void cVQMLot::TakeRecord(cVQMLot& read, uint16 version)
{
    mbInitialized = true;
    mnSavedConfigurationID = read.mnSavedConfigurationID;
    cLotHeadCarrier head;
    ForEachHeadField(read, head);
    head.Deliver();
    ForEachHeadField(*this, head);
    mpUnit = read.mpUnit;
    mpTravelDesignate = read.mpTravelDesignate;
    mPopulations.swap(read.mPopulations);
    mTravelPopulations.swap(read.mTravelPopulations);
    std::copy(std::begin(read.mTravelJobs), std::end(read.mTravelJobs), mTravelJobs);
    mProperties.swap(read.mProperties);
    if (version >= kFirstTripsVersion)
        mTrips.swap(read.mTrips);
    mRandomNumber = read.mRandomNumber;
}

bool cVQMLot::ReadFields(cIHBIStream& stream, uint16 version)
{
    stream.GetUint32(mnSavedConfigurationID);
    cLotHeadReader head(stream, version);
    ForEachHeadField(*this, head);
    // A record whose cells leave the city would have the lot reach past the
    // city's grids.
    if (!head.Read() || !IsInsideCity())
        return false;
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
    if (version >= kFirstTripsVersion && !ReadTrips(stream))
        return false;
    if (version >= kFirstRandomNumberVersion)
        stream.GetUint8(mRandomNumber);
    return !stream.GetError();
}
