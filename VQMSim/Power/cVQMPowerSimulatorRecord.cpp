// The power simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// Saved object references take at least this many bytes; a plant entry adds
// its visit state.
constexpr uint64 kSmallestPowerReference = 4;
// Makes 8 bytes in all. ReadPlants divides the bytes left by this, so with 80 bytes left a count
// above 10 is refused.
constexpr uint64 kSmallestPlantEntry = 4 + kSmallestPowerReference;
// Records before this version hold the ratio as a whole percent.
constexpr uint16 kFirstFloatRatioVersion = 6;
constexpr uint32 kDepartmentRecordIID = 0x223E2B67;

// Writes the values without a count, so the reader has to know how many there are. A stream error
// shows only in the GetError check that ends Write.
template <class T> void WritePowerInts(cIHBOStream& stream, const T& values)
{
    for (int32 value : values)
        stream.SetSint32(value);
}

template <class T> bool ReadPowerInts(cIHBIStream& stream, T& values)
{
    for (int32& value : values)
        if (!stream.GetSint32(value))
            return false;
    return true;
}

// The order in the braces is the order in the stream, so it has to match the writing calls in
// Write.
bool ReadPowerFields(cIHBIStream& stream, std::initializer_list<int32*> fields)
{
    for (int32* field : fields)
        if (!stream.GetSint32(*field))
            return false;
    return true;
}
} // namespace

// Lays the fields down in a fixed order without tags, so a change here needs the same change in
// ReadRecord. Failed references end the write at once; failures of the plain setters come out in
// GetError at the end.
bool cVQMPowerSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!VQMWriteHBSerializable(stream, static_cast<cIVQMDepartmentBudget*>(mpDepartment)))
        return false;
    WritePowerInts(stream, std::array{mnMonthIndex, mTotals.production, mTotals.consumption});
    stream.SetFloat32(mfRatio);
    WritePowerInts(stream, std::array{mnConsumerCount, mnPoweredConsumerCount, mnUnpoweredConsumerCount,
                                      mnTotalRequirement});
    stream.SetSint64(mnPoleUpkeep);
    WritePowerInts(stream, std::array{mReported.production, mReported.consumption, mReported.imported,
                                      mReported.exported, mReported.demand});
    if (!VQMWriteHBSerializable(stream, mpSupplyGrid))
        return false;
    // Rows are taken from the first column alone, so the columns have to be equally long; the
    // empty test keeps front() off an empty grid.
    stream.SetUint32(uint32(mConsumption.size()));
    stream.SetUint32(mConsumption.empty() ? 0 : uint32(mConsumption.front().size()));
    for (const std::vector<int16>& column : mConsumption)
        for (int16 value : column)
            stream.SetSint16(value);
    for (const auto& month : mMonthlyProduction)
        WritePowerInts(stream, month);
    WritePowerInts(stream, mAnnualProduction);
    // ReadPlants loops by this number over entries that WriteReferences puts down later without a
    // count, so it has to equal mPlants.size() or the rest of the record is read out of step.
    stream.SetSint32(mnPlantCount);
    WritePowerInts(stream, mPlantCountByType);
    return WriteReferences(stream) && !stream.GetError();
}

bool cVQMPowerSimulator::WriteReferences(cIHBOStream& stream) const
{
    for (const PowerPlantNode& node : mPlants)
    {
        stream.SetUint32(node.state);
        if (!VQMWriteHBSerializable(stream, static_cast<cIVQMOccupant*>(node.plant)))
            return false;
    }
    stream.SetUint32(mnPoleCount);
    stream.SetUint32(mnDistressedPoleCount);
    for (cIVQMPowerPoleOccupant* pole : mPoles)
        if (!VQMWriteHBSerializable(stream, pole))
            return false;
    // One length serves the four maps, so each has to hold exactly this many words. Their order is
    // the index order of record.maps in AdoptRecord.
    stream.SetUint32(mnBitmapWords);
    for (const tBitmap* map : {&mFloodMap, &mWireMap, &mPoweredMap, &mNextPoweredMap})
        for (uint32 word : *map)
            stream.SetUint32(word);
    stream.SetUint8(mbReserved);
    stream.SetUint8(mbOnStrike);
    stream.SetSint32(int32(mnStrikeStartDay));
    stream.SetUint8(mbDirty);
    stream.SetUint8(mbAgePlants);
    stream.SetUint32(mnCycleState);
    return true;
}

// Fills a local record first and moves it into the members only once it has been read whole. A
// newer version, a short stream or a bad value returns false with the members untouched.
bool cVQMPowerSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    // The city being loaded is made after its simulators are read, so the
    // record is checked against it only in Init.
    tRecord record;
    if (!ReadRecord(stream, version, record) || stream.GetError())
        return false;
    AdoptRecord(record);
    // Only now, so that a refused record leaves Init to set the city up.
    mbHaveCityData = true;
    return true;
}

bool cVQMPowerSimulator::ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record)
{
    // The month index picks one of the twelve month slots.
    if (!VQMReadHBSerializable(stream, kDepartmentRecordIID, record.department.AsPPVoidParam()) ||
        !ReadPowerFields(stream, {&record.monthIndex, &record.production, &record.consumption}) ||
        record.monthIndex < 0 || record.monthIndex >= int32(record.monthlyProduction.size()))
        return false;
    int32 percent = 0;
    // Both forms take the same place in the record, so exactly one of them is read. In a version 5
    // record a stored 85 becomes a ratio of 0.85.
    if (version >= kFirstFloatRatioVersion ? !stream.GetFloat32(record.ratio) : !stream.GetSint32(percent))
        return false;
    if (version < kFirstFloatRatioVersion)
        record.ratio = float(percent) * 0.01f;
    tCycleTotals& reported = record.reported;
    // The chain follows the order of Write and stops at the first failure. ReadConsumption has to
    // come before ReadMaps, which takes the city's side from the consumption map, and plantCount
    // before ReadPlants, which loops by it.
    return ReadPowerFields(stream, {&record.consumerCount, &record.poweredConsumerCount,
                                    &record.unpoweredConsumerCount, &record.totalRequirement}) &&
           stream.GetSint64(record.poleUpkeep) &&
           ReadPowerFields(stream, {&reported.production, &reported.consumption, &reported.imported,
                                    &reported.exported, &reported.demand}) &&
           VQMReadSimGrid(stream, record.supplyGrid) && ReadConsumption(stream, record) &&
           std::all_of(record.monthlyProduction.begin(), record.monthlyProduction.end(),
                       [&](auto& month) { return ReadPowerInts(stream, month); }) &&
           ReadPowerInts(stream, record.annualProduction) && stream.GetSint32(record.plantCount) &&
           ReadPowerInts(stream, record.plantCountByType) && ReadPlants(stream, record) &&
           ReadPoles(stream, record) && ReadMaps(stream, record) && ReadTail(stream, record);
}

// The side is capped before any memory is set aside, and the stream must still hold 2 bytes a
// cell: a 64 by 64 map needs 8192.
bool cVQMPowerSimulator::ReadConsumption(cIHBIStream& stream, tRecord& record)
{
    uint32 columns = 0, rows = 0;
    if (!stream.GetUint32(columns) || !stream.GetUint32(rows))
        return false;
    // The map covers a city, which is square and at most 256 cells.
    if (columns == 0 || columns > kMaxCityCells || rows != columns ||
        VQMStreamBytesLeft(stream) < uint64(columns) * uint64(rows) * 2)
        return false;
    record.consumptionMap.assign(columns, std::vector<int16>(rows));
    for (std::vector<int16>& column : record.consumptionMap)
        for (int16& value : column)
            if (!stream.GetSint16(value))
                return false;
    return true;
}

bool cVQMPowerSimulator::ReadPlants(cIHBIStream& stream, tRecord& record)
{
    if (record.plantCount < 0 || VQMStreamBytesLeft(stream) / kSmallestPlantEntry < uint64(record.plantCount))
        return false;
    for (int32 i = 0; i < record.plantCount; ++i)
    {
        PowerPlantNode node;
        if (!stream.GetUint32(node.state) ||
            !VQMReadHBSerializable(stream, cIVQMOccupant::kIID, node.plant.AsPPVoidParam()))
            return false;
        // A plant that could not be restored is left out of the list.
        if (node.plant)
            record.plants.push_back(std::move(node));
    }
    // Brings the count in line with the list, as the next Write needs: three entries of which one
    // came back null leave 2. The loop runs by the stored count, so this waits until it ends.
    record.plantCount = int32(record.plants.size());
    return true;
}

bool cVQMPowerSimulator::ReadPoles(cIHBIStream& stream, tRecord& record)
{
    if (!stream.GetUint32(record.poleCount) || !stream.GetUint32(record.distressedPoleCount) ||
        VQMStreamBytesLeft(stream) / kSmallestPowerReference < uint64(record.poleCount))
        return false;
    for (uint32 i = 0; i < record.poleCount; ++i)
    {
        cJXAutoRefCount<cIVQMPowerPoleOccupant> pole;
        if (!VQMReadHBSerializable(stream, cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam()))
            return false;
        if (pole)
            record.poles.push_back(pole);
    }
    record.poleCount = uint32(record.poles.size());
    return true;
}

bool cVQMPowerSimulator::ReadMaps(cIHBIStream& stream, tRecord& record)
{
    uint32 words = 0;
    if (!stream.GetUint32(words))
        return false;
    // No maps at all, or maps of the consumption map's cells.
    const uint64 side = record.consumptionMap.size();
    // One bit a cell, 32 cells a word: a 64 by 64 city has 4096 / 32 = 128 words. Four maps of
    // 4-byte words take 16 bytes for each word of length, here 2048, hence the division below.
    const uint64 cityWords = side * side / 32;
    if ((words != 0 && words != cityWords) || VQMStreamBytesLeft(stream) / 16 < words)
        return false;
    for (tBitmap& map : record.maps)
    {
        map.assign(words, 0);
        for (uint32& word : map)
            if (!stream.GetUint32(word))
                return false;
    }
    return true;
}

bool cVQMPowerSimulator::ReadTail(cIHBIStream& stream, tRecord& record)
{
    uint8 reserved = 0, onStrike = 0, dirty = 0, agePlants = 0;
    int32 strikeStartDay = 0;
    // A cycle state above kCycleRest refuses the whole record. The strike byte is read to reach
    // the fields behind it, but its value is not passed on; AdoptRecord clears mbOnStrike.
    if (!stream.GetUint8(reserved) || !stream.GetUint8(onStrike) || !stream.GetSint32(strikeStartDay) ||
        !stream.GetUint8(dirty) || !stream.GetUint8(agePlants) || !stream.GetUint32(record.cycleState) ||
        record.cycleState > kCycleRest)
        return false;
    record.reserved = reserved != 0;
    record.strikeStartDay = uint32(strikeStartDay);
    record.dirty = dirty != 0;
    record.agePlants = agePlants != 0;
    return true;
}

// Resets by the same path a load takes, so a field added to AdoptRecord is reset here as well. The
// department is carried over, since adopting the fresh record would otherwise replace it.
void cVQMPowerSimulator::DropCityData()
{
    mbHaveCityData = false;
    // The poles stay in the city: their connections are not ours to break.
    tRecord fresh;
    fresh.department = mpDepartment;
    AdoptRecord(fresh);
}

// Takes over a record that was read or freshly made. Consumption, plants and maps are swapped, so
// the caller's record ends up with the former ones and should not be used again.
void cVQMPowerSimulator::AdoptRecord(tRecord& record)
{
    mpDepartment = record.department;
    mnMonthIndex = record.monthIndex;
    // The record keeps only production and consumption of the running totals; the other three
    // start again at 0.
    mTotals = {record.production, record.consumption, 0, 0, 0};
    mfRatio = record.ratio;
    mnConsumerCount = record.consumerCount;
    mnPoweredConsumerCount = record.poweredConsumerCount;
    mnUnpoweredConsumerCount = record.unpoweredConsumerCount;
    mnTotalRequirement = record.totalRequirement;
    mnPoleUpkeep = record.poleUpkeep;
    mReported = record.reported;
    // The supply grid is counted by hand: the former one's reference is given back and the new one
    // gets its own. Either may be null.
    if (mpSupplyGrid)
        mpSupplyGrid->Release();
    mpSupplyGrid = record.supplyGrid;
    if (mpSupplyGrid)
        mpSupplyGrid->AddRef();
    mConsumption.swap(record.consumptionMap);
    mMonthlyProduction = record.monthlyProduction;
    mAnnualProduction = record.annualProduction;
    mnPlantCount = record.plantCount;
    mPlantCountByType = record.plantCountByType;
    mPlants.swap(record.plants);
    // The former poles have to go first, because the loop only appends. Each new pole gets a
    // reference for its place in mPoles.
    ReleasePoles();
    for (cIVQMPowerPoleOccupant* pole : record.poles)
    {
        pole->AddRef();
        mPoles.push_back(pole);
    }
    mnPoleCount = record.poleCount;
    mnDistressedPoleCount = record.distressedPoleCount;
    // Has to be taken before the swaps, after which record.maps[0] is the former flood map. One
    // length stands for all four, which ReadMaps made equal.
    mnBitmapWords = uint32(record.maps[0].size());
    mFloodMap.swap(record.maps[0]);
    mWireMap.swap(record.maps[1]);
    mPoweredMap.swap(record.maps[2]);
    mNextPoweredMap.swap(record.maps[3]);
    mbReserved = record.reserved;
    mbOnStrike = false;
    mnStrikeStartDay = record.strikeStartDay;
    mbDirty = record.dirty;
    mbAgePlants = record.agePlants;
    mnCycleState = record.cycleState;
}
