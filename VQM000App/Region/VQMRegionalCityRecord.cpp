/*
 * Turns a regional city's record into bytes and back, with one shared list of rows that fixes the
 * order for both directions. The write side stamps the current version and puts down every row;
 * the read side passes over rows newer than the version in the stream, so those fields keep what
 * the record held before. Each direction sends a small visitor over the rows, whose overloads
 * choose the stored form by the field's type. Reading ends with two steps that need the whole
 * record: settling the difficulty and joining the two deal lists.
 */
#include "VQM000App/Region/VQMRegionalCityRecord.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"

namespace
{
using tRecord = VQMRegionalCityRecord;
using tChange = VQMRegionalCityRecord::ConnectionChange;
using tPoint = cIVQMRegionalCity::PointOfInterest;

// The largest counts a record may give, whatever bytes follow.
constexpr uint32 kMaxPopulationEntries = 0x20000000;
constexpr uint32 kMaxListEntries = 0x100000;
// The fewest bytes an entry of each kind takes in the record.
constexpr uint64 kPopulationEntryBytes = 8;
// Type, x and z take 4 bytes each and the add flag 1: 4 + 4 + 4 + 1 = 13.
constexpr uint64 kChangeBytes = 13;
// A 4-byte type and five 8-byte doubles: 4 + 5 * 8 = 44.
constexpr uint64 kCommodityBytes = 44;
constexpr uint64 kPointBytes = 12;
// The type and its point count, 4 bytes each. A type may have no points, so none are counted in.
constexpr uint64 kPointTypeBytes = 8;
// A serialized object's own version.
constexpr uint64 kObjectBytes = 2;

// Fields whose stored form differs from the one in memory, or whose old
// versions stored something else.
template <class T> struct tWorkforce
{
    T& value;
};
template <class T> struct tDifficulty
{
    T& value;
};
// The wrapper refers to the field, so a value read through it lands in the record. T is const when
// the record is, which matches the writer's overload; the reader's takes the non-const form.
template <class T> tWorkforce<T> Workforce(T& value)
{
    return {value};
}
template <class T> tDifficulty<T> Difficulty(T& value)
{
    return {value};
}

// Each row of the record once, in the order of the record, with the first
// version that holds it. Reading and writing both walk this list.
template <class R, class Row> void ForEachRow(R& r, Row&& row)
{
    // The order of these calls is the stored layout: moving, dropping or inserting a row shifts
    // every byte after it. A new field needs a first version above the current kVersion, and
    // kVersion raised to match, or existing records would be read as if they held it.
    row(1, r.mX);
    row(1, r.mY);
    row(1, r.mWidth);
    row(1, r.mHeight);
    row(1, r.mPopulation);
    row(1, r.mCommercialJobs);
    row(1, r.mIndustrialJobs);
    row(10, Workforce(r.mWorkforce));
    row(1, r.mMayorRating);
    row(13, Difficulty(r.mDifficultyLevel));
    row(1, r.mbMoved);
    row(1, r.mSerialNumber);
    row(1, r.mOriginalLanguage);
    row(1, r.mOriginalCountry);
    row(1, r.mLastLanguage);
    row(1, r.mLastCountry);
    row(1, r.mBirthDate);
    row(1, r.mbEstablished);
    row(1, r.mCityName);
    row(1, r.mReservedText1);
    row(1, r.mMayorName);
    row(1, r.mReservedText2);
    row(1, r.mUtilityAdvisorName);
    row(1, r.mCityDescription);
    row(1, r.mReservedText3);
    row(1, r.mWorldX);
    row(1, r.mWorldZ);
    row(1, r.mWorldBaseElevation);
    row(1, r.mTutorial);
    row(1, r.mPopulations);
    row(1, r.mExtrapolatedPopulations);
    row(1, r.mPotentialPopulations);
    row(1, r.mTaxRates);
    row(1, r.mConnections);
    row(1, r.mConnectionChanges);
    row(1, r.mBudget);
    row(1, r.mIncome);
    row(1, r.mCommodities);
    row(1, r.mDeals);
    row(1, r.mLocalDeals);
    row(12, r.mPointsOfInterest);
}

// Writing.

class cRowWriter
{
public:
    explicit cRowWriter(cIHBOStream& stream) : s(stream) {}

    // The first version is ignored because the record is stamped with the current one, so every
    // row belongs in it. Only a failed object stops later rows here; stream errors are looked at
    // once, in Ok().
    template <class T> void operator()(uint16, const T& field)
    {
        if (mbOk)
            Put(field);
    }
    bool Ok() const { return mbOk && !s.GetError(); }

private:
    // The overload is picked by the member's exact type, so that type sets the width in the
    // stream. Changing a member from int32 to int8 would still compile but store 1 byte instead of
    // 4.
    void Put(int32 value) { s.SetSint32(value); }
    void Put(uint32 value) { s.SetUint32(value); }
    void Put(int8 value) { s.SetSint8(value); }
    void Put(bool value) { s.SetUint8(value ? 1 : 0); }
    void Put(float value) { s.SetFloat32(value); }
    void Put(double value) { s.SetFloat64(value); }
    void Put(const cJXString& text) { s.SetHBStr(text); }
    void Put(tWorkforce<const VQMPercentage> workforce) { s.SetFloat32(workforce.value.GetFraction()); }
    // Only the low 8 bits are kept, so the level must lie in 0 to 255; 256 would be stored as 0.
    void Put(tDifficulty<const int32> level) { s.SetUint8(uint8(level.value)); }
    void Put(const tRecord::tPopulations& populations)
    {
        s.SetUint32(uint32(populations.size()));
        for (const auto& [type, value] : populations)
        {
            s.SetUint32(type);
            s.SetSint32(value);
        }
    }
    void Put(const std::array<float, tRecord::kTaxRateCount>& rates)
    {
        s.SetUint32(uint32(rates.size()));
        for (float rate : rates)
            s.SetFloat32(rate);
    }
    // A connection or deal through its own record.
    template <class T> void PutObject(T* object)
    {
        cJXAutoRefCount<cIHBSerializable> serializable;
        // A null entry fails the write instead of being left out: the count is already in the
        // stream, and the reader would take the bytes that follow for the absent entry.
        if (!object || !object->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()) ||
            !serializable->Write(s))
            mbOk = false;
    }
    void Put(const cIVQMRegionalCity::tConnectionList& connections)
    {
        s.SetUint32(uint32(connections.size()));
        for (cIVQMNeighborConnection* connection : connections)
            PutObject(connection);
    }
    void Put(const std::vector<tChange>& changes)
    {
        s.SetUint32(uint32(changes.size()));
        for (const tChange& change : changes)
        {
            s.SetUint32(change.mType);
            s.SetSint32(change.mX);
            s.SetSint32(change.mZ);
            Put(change.mbAdd);
        }
    }
    void Put(const std::map<int32, tRecord::CommodityStats>& commodities)
    {
        s.SetSint32(int32(commodities.size()));
        for (const auto& [type, stats] : commodities)
        {
            s.SetSint32(type);
            // Imported before exported, unlike the order in memory.
            for (double value :
                 {stats.mProduced, stats.mDemanded, stats.mImported, stats.mExported, stats.mCostPerUnit})
                s.SetFloat64(value);
        }
    }
    void Put(const cIVQMRegionalCity::tDealList& deals)
    {
        s.SetSint32(int32(deals.size()));
        for (cIVQMNeighborDeal* deal : deals)
            PutObject(deal);
    }
    void Put(const tRecord::tPoints& points)
    {
        s.SetUint32(uint32(points.size()));
        for (const auto& [type, list] : points)
        {
            s.SetUint32(type);
            s.SetUint32(uint32(list.size()));
            for (const tPoint& point : list)
                for (float value : {point.x, point.y, point.z})
                    s.SetFloat32(value);
        }
    }

    cIHBOStream& s;
    bool mbOk = true;
};

// Reading. Each answers false at the first failure.

class cRowReader
{
public:
    cRowReader(cIHBIStream& stream, uint16 version) : s(stream), mVersion(version) {}

    template <class T> void operator()(uint16 since, T&& field)
    {
        // A row the version lacks touches neither the stream nor the field. In a version 11 record
        // the points of interest (12) and the difficulty (13) are passed over, while the workforce
        // (10) is read.
        if (mbOk && mVersion >= since)
            mbOk = Get(field) && !s.GetError();
    }
    bool Ok() const { return mbOk; }
    int32 StoredDifficulty() const { return mStoredDifficulty; }

private:
    bool Get(int32& value) { return s.GetSint32(value); }
    bool Get(uint32& value) { return s.GetUint32(value); }
    bool Get(int8& value) { return s.GetSint8(value); }
    bool Get(float& value) { return s.GetFloat32(value); }
    bool Get(double& value) { return s.GetFloat64(value); }
    bool Get(cJXString& text) { return s.GetHBStr(text); }
    bool Get(bool& value)
    {
        uint8 byte = 0;
        const bool read = s.GetUint8(byte);
        value = byte != 0;
        return read;
    }
    bool Get(tWorkforce<VQMPercentage> workforce)
    {
        // A stored 45 in version 10 and a stored 0.45 from version 11 on mean the same share.
        // Records before version 10 never get here and keep the default of 0.5.
        float value = 0.0f;
        if (!s.GetFloat32(value))
            return false;
        // The first version with the field held it in percent.
        workforce.value = mVersion == 10 ? VQMPercentage::FromPercent(value) : VQMPercentage(value);
        return true;
    }
    bool Get(tDifficulty<int32>)
    {
        uint8 level = 0;
        if (!s.GetUint8(level))
            return false;
        // The record's own field is left alone, because mbEstablished comes later in the rows and
        // decides whether this level counts. It waits here until the whole record is read.
        mStoredDifficulty = level;
        return true;
    }
    bool Get(tRecord::tPopulations& populations)
    {
        uint32 count = 0;
        if (!VQMReadBoundedCount(s, count, kMaxPopulationEntries, kPopulationEntryBytes))
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            uint32 type = 0;
            int32 value = 0;
            if (!s.GetUint32(type) || !s.GetSint32(value))
                return false;
            // A type given twice keeps the later value.
            populations[type] = value;
        }
        return true;
    }
    bool Get(std::array<float, tRecord::kTaxRateCount>& rates)
    {
        uint32 count = 0;
        // The bound is the size of the array, so the loop cannot run past it. Fewer rates are
        // accepted: with a count of 10 the first ten are read and the last two keep their default
        // of 7.
        if (!VQMReadBoundedCount(s, count, tRecord::kTaxRateCount, 4))
            return false;
        for (uint32 i = 0; i < count; ++i)
            if (!s.GetFloat32(rates[i]))
                return false;
        return true;
    }
    bool Get(cIVQMRegionalCity::tConnectionList& connections)
    {
        uint32 count = 0;
        if (!VQMReadBoundedCount(s, count, kMaxListEntries, kObjectBytes))
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            cJXAutoRefCount<cVQMNeighborConnection> connection(new cVQMNeighborConnection());
            if (!connection->Read(s))
                return false;
            connections.emplace_back(static_cast<cIVQMNeighborConnection*>(connection));
        }
        return true;
    }
    bool Get(std::vector<tChange>& changes)
    {
        uint32 count = 0;
        if (!VQMReadBoundedCount(s, count, kMaxListEntries, kChangeBytes))
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            tChange change;
            if (!s.GetUint32(change.mType) || !s.GetSint32(change.mX) || !s.GetSint32(change.mZ) ||
                !Get(change.mbAdd))
                return false;
            changes.push_back(change);
        }
        return true;
    }
    // A signed count: refused when negative, above bound or beyond the bytes
    // left.
    bool GetSignedCount(uint32& count, uint32 bound, uint64 bytesEach)
    {
        // Three commodities of 44 bytes need 132 bytes in the stream; with 131 left the count is
        // refused before any entry is read.
        int32 stored = 0;
        if (!s.GetSint32(stored) || stored < 0 || uint32(stored) > bound ||
            uint64(stored) * bytesEach > VQMStreamBytesLeft(s))
            return false;
        count = uint32(stored);
        return true;
    }
    bool Get(std::map<int32, tRecord::CommodityStats>& commodities)
    {
        uint32 count = 0;
        if (!GetSignedCount(count, kMaxListEntries, kCommodityBytes))
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            int32 type = 0;
            tRecord::CommodityStats stats;
            if (!s.GetSint32(type) || !s.GetFloat64(stats.mProduced) || !s.GetFloat64(stats.mDemanded) ||
                !s.GetFloat64(stats.mImported) || !s.GetFloat64(stats.mExported) ||
                !s.GetFloat64(stats.mCostPerUnit))
                return false;
            // In a newly constructed record types 1, 2 and 3 are already in the map, so one that
            // the stream leaves out still ends up there with zeros.
            commodities[type] = stats;
        }
        return true;
    }
    // Both deal rows go to the deals; every deal read is a copy that sends
    // nothing until its city takes it in.
    bool Get(cIVQMRegionalCity::tDealList& deals)
    {
        uint32 count = 0;
        if (!GetSignedCount(count, kMaxListEntries, kObjectBytes))
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            cJXAutoRefCount<cVQMNeighborDeal> deal(new cVQMNeighborDeal());
            const bool read = deal->Read(s);
            // Marked before the result is looked at, so that a deal whose read failed is not live
            // either when it is released on the way out.
            deal->SetFlags(cIVQMNeighborDeal::kNotLive, true);
            if (!read)
                return false;
            deals.emplace_back(static_cast<cIVQMNeighborDeal*>(deal));
        }
        return true;
    }
    bool Get(tRecord::tPoints& points)
    {
        uint32 types = 0;
        if (!VQMReadBoundedCount(s, types, kMaxListEntries, kPointTypeBytes))
            return false;
        for (uint32 t = 0; t < types; ++t)
        {
            uint32 type = 0;
            uint32 count = 0;
            if (!s.GetUint32(type) || !VQMReadBoundedCount(s, count, kMaxListEntries, kPointBytes))
                return false;
            // Makes the type's entry even when its count is 0. A type given twice adds its points
            // to the same list.
            std::vector<tPoint>& list = points[type];
            for (uint32 i = 0; i < count; ++i)
            {
                tPoint point;
                if (!s.GetFloat32(point.x) || !s.GetFloat32(point.y) || !s.GetFloat32(point.z))
                    return false;
                list.push_back(point);
            }
        }
        return true;
    }

    cIHBIStream& s;
    const uint16 mVersion;
    bool mbOk = true;
    // Stays at this value when the record is older than version 13, since the row that would
    // overwrite it is skipped.
    int32 mStoredDifficulty = tRecord::kOldRecordDifficulty;
};
} // namespace

VQMRegionalCityRecord::VQMRegionalCityRecord()
{
    // The array has no initializer in the struct, so without this the rates would start out
    // indeterminate, and a record with fewer than twelve would leave some that way.
    mTaxRates.fill(kDefaultTaxRate);
    for (int32 commodity : {1, 2, 3})
        mCommodities[commodity] = CommodityStats();
}

bool VQMWriteRegionalCityRecord(cIHBOStream& stream, const VQMRegionalCityRecord& record)
{
    // Goes first because the reader needs it to know which rows follow. When a later step fails,
    // the bytes already written stay in the stream.
    stream.SetUint16(VQMRegionalCityRecord::kVersion);
    cRowWriter writer(stream);
    ForEachRow(record, writer);
    return writer.Ok();
}

bool VQMReadRegionalCityRecord(cIHBIStream& stream, VQMRegionalCityRecord& record)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > VQMRegionalCityRecord::kVersion)
        return false;
    cRowReader reader(stream, version);
    ForEachRow(record, reader);
    if (!reader.Ok() || stream.GetError())
        return false;
    // Only a founded city's difficulty is its own; a tile's follows the
    // player's preference.
    if (record.mbEstablished)
        record.mDifficultyLevel = reader.StoredDifficulty();
    // Splicing moves the entries over and leaves mLocalDeals empty. A record that is read and
    // written again therefore stores every deal in the first list and a count of 0 for the second.
    record.mDeals.splice(record.mDeals.end(), record.mLocalDeals);
    return true;
}
