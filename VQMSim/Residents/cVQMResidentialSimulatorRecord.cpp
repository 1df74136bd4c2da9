// The residential simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

#include <algorithm>
#include <bit>

namespace
{
// Versions before these lacked the pass's position, the accumulator, the
// auto-budget flags; kept percents where fractions are now; kept the strike
// end ratio as a percent.
constexpr uint16 kFirstVersionWithScan = 3;
// Write stores only kRecordVersion, so these constants matter only when reading. A record of
// version 4 holds the scan position, the life expectancy sum and the accumulator, but its
// department ratios still need the conversion in ReadDepartmentData.
constexpr uint16 kFirstVersionWithAccumulator = 4;
constexpr uint16 kFirstVersionWithFractions = 5;
// The end ratio has its own threshold, one above that of the other four values. A record of
// version 5 therefore mixes both forms: 0.6 for the reserve ratio next to 90 for the end ratio.
constexpr uint16 kFirstVersionWithEndRatioFraction = 6;
constexpr uint16 kFirstVersionWithAutoBudget = 7;
// Tract sizes a record may give: powers of two up to the largest city. The
// city's own record is read after this one, so its size is not known yet:
// Init replaces the grids that do not fit it.
constexpr int32 kLargestTractSize = 256;

// The lower bound is tested before the cast because a negative size turns into a large unsigned
// number, and the lowest int32 would then have exactly one bit set. A size of 4 passes, 6 fails
// for its two bits, and 512 fails the upper bound.
bool TractSizeFits(int32 size)
{
    return size >= 1 && size <= kLargestTractSize && std::has_single_bit(uint32(size));
}

// A saved grid of T, or none. The grid objects are read after this record,
// so only their kind can be checked here.
template <class T>
bool ReadResidentialGrid(cIHBIStream& stream, int32, cJXAutoRefCount<cIVQMSimGrid<T>>& grid)
{
    return VQMReadSimGrid(stream, grid);
}

// The number of grids is the array's size and is not in the stream, so a change of kWealthCount
// shifts everything that follows in the record and needs a new version. Reading stops at the first
// grid that fails.
template <class T, size_t N>
bool ReadResidentialGrids(cIHBIStream& stream, int32 tractSize,
                          std::array<cJXAutoRefCount<cIVQMSimGrid<T>>, N>& grids)
{
    for (auto& grid : grids)
        if (!ReadResidentialGrid(stream, tractSize, grid))
            return false;
    return true;
}

// A count that must be the expected one, then that many grids.
bool ReadCoverageMaps(cIHBIStream& stream, int32 tractSize, size_t expected,
                      std::vector<cJXAutoRefCount<cIVQMSimGrid<uint8>>>& maps)
{
    uint32 count = 0;
    // Another count is refused, not padded or cut: only the position of a map tells which school
    // or hospital type it belongs to.
    if (!stream.GetUint32(count) || count != expected)
        return false;
    maps.resize(expected);
    for (auto& map : maps)
        if (!ReadResidentialGrid(stream, tractSize, map))
            return false;
    return true;
}

// The objects go out in the order of the list, which has to be the order the reading side takes
// them in.
bool WriteResidentialObjects(cIHBOStream& stream, std::initializer_list<const cIHBUnknown*> objects)
{
    for (const cIHBUnknown* object : objects)
        if (!VQMWriteHBSerializable(stream, object))
            return false;
    return true;
}

// No count is written, since ReadResidentialGrids takes the number from the array type as well.
template <class T, size_t N>
bool WriteResidentialGrids(cIHBOStream& stream, const std::array<cJXAutoRefCount<cIVQMSimGrid<T>>, N>& grids)
{
    for (const auto& grid : grids)
        if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<T>*>(grid)))
            return false;
    return true;
}

bool WriteCoverageMaps(cIHBOStream& stream, const std::vector<cJXAutoRefCount<cIVQMSimGrid<uint8>>>& maps)
{
    // ReadCoverageMaps compares this count with kSchoolTypeCount or kHospitalTypeCount, so a
    // vector of another size would give a record that cannot be read back.
    stream.SetUint32(uint32(maps.size()));
    for (const auto& map : maps)
        if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(map)))
            return false;
    return true;
}

// An occupant list as saved; entries that are not occupants are dropped.
bool ReadResidentialList(cIHBIStream& stream, std::list<cIVQMOccupant*>& list)
{
    stream >> list;
    // Null entries go even when the stream has failed: the record's destructor calls Release on
    // each entry it finds, also in a list that was read only in part.
    list.remove(nullptr);
    return !stream.GetError();
}

bool ReadResidentialLists(cIHBIStream& stream, size_t expected, std::vector<std::list<cIVQMOccupant*>>& lists)
{
    uint32 count = 0;
    // As with the coverage maps, the position of a list tells its type, so the count must match
    // exactly.
    if (!stream.GetUint32(count) || count != expected)
        return false;
    // Lists that a failed read never reaches stay empty, and the record's destructor can still
    // walk them all.
    lists.resize(expected);
    for (auto& list : lists)
        if (!ReadResidentialList(stream, list))
            return false;
    return true;
}

// Returns nothing: Write asks the stream for errors once, after its last field.
void WriteResidentialLists(cIHBOStream& stream, const std::vector<std::list<cIVQMOccupant*>>& lists)
{
    stream.SetUint32(uint32(lists.size()));
    for (const auto& list : lists)
        stream << list;
}

// Each entry owns one reference, which is given up here. The list must not hold null, and clearing
// it keeps a second call from releasing the same occupants twice.
void ReleaseResidentialList(std::list<cIVQMOccupant*>& list)
{
    for (cIVQMOccupant* occupant : list)
        occupant->Release();
    list.clear();
}

// The grid in use is shut down before its reference is replaced, unless the record holds the very
// same object, which must stay usable. If the record has no grid, the simulator ends up with none
// as well.
template <class T>
void AdoptResidentialGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& mine, cJXAutoRefCount<cIVQMSimGrid<T>>& read)
{
    if (mine && mine != read)
        mine->Shutdown();
    mine = std::move(read);
}
} // namespace

// Everything the record carries, so that a read fills a copy and the
// simulator adopts it only when whole.
struct cVQMResidentialSimulator::tRecord
{
    int32 proximityTractSize = 1;
    std::array<tGrid<uint8>, kWealthCount> proximityMaps;
    int32 populationTractSize = 4;
    std::array<tGrid<uint16>, kWealthCount> populationGrids;
    tGrid<uint8> averageAgeMap;
    std::vector<tGrid<uint8>> schoolCoverageMaps;
    std::vector<tGrid<uint8>> hospitalCoverageMaps;
    tGrid<float> schoolGradeMap;
    tGrid<float> hospitalGradeMap;
    int32 quotientTractSize = 4;
    std::array<tGrid<float>, kWealthCount> eqGrids;
    std::array<tGrid<float>, kWealthCount> hqGrids;
    float reserved1 = 0.0f;
    float reserved2 = 0.0f;
    uint32 dailyState = kStateBeginCycle;
    uint8 dirty = 1;
    int32 population = 0;
    tDepartmentData health;
    tDepartmentData school;
    OccupantList newSchools, newHospitals, newHealthAffecting;
    tOccupantLists schoolLists, hospitalLists;
    OccupantList healthAffecting;
    // From here on, fields that an older version lacks keep their initial values, and AdoptRecord
    // copies those like any others. A record of version 3 gives an accumulator of 0 and both
    // auto-budget flags false.
    ScanningIterator scan;
    uint64 lifeExpectancySum = 0;
    int32 accumulator = 0;
    bool autoBudgetSchools = false;
    bool autoBudgetHospitals = false;

    // Releases whatever the lists hold when the record goes. After a failed read these are the
    // occupants read so far; after AdoptRecord they are whatever the simulator's lists still held
    // at the swap. Grids and departments need nothing here, as their smart pointers let go of
    // them.
    ~tRecord()
    {
        for (OccupantList* list : {&newSchools, &newHospitals, &newHealthAffecting, &healthAffecting})
            ReleaseResidentialList(*list);
        for (tOccupantLists* lists : {&schoolLists, &hospitalLists})
            for (OccupantList& list : *lists)
                ReleaseResidentialList(list);
    }
};

// The record has no tags or field sizes, so ReadRecord must take the fields in exactly this order.
// A field added, removed or moved here needs the same change there and a new kRecordVersion.
bool cVQMResidentialSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!WriteGrids(stream))
        return false;
    stream.SetFloat32(mfReserved1);
    stream.SetFloat32(mfReserved2);
    stream.SetUint32(meDailyState);
    // A save taken in any state but kStateWaiting is marked dirty even when mbCycleDirty is false.
    // Only a waiting simulator with the flag unset writes 0.
    stream.SetUint8(mbCycleDirty || meDailyState != kStateWaiting ? 1 : 0);
    stream.SetSint32(mnPopulation);
    if (!WriteDepartmentData(stream, mHealthDepartment) || !WriteDepartmentData(stream, mSchoolDepartment))
        return false;
    stream << mNewSchools << mNewHospitals << mNewHealthAffectingBuildings;
    WriteResidentialLists(stream, mSchoolLists);
    WriteResidentialLists(stream, mHospitalLists);
    stream << mHealthAffectingBuildings << mScanIterator;
    stream.SetUint64(mnLifeExpectancySum);
    stream.SetSint32(mnPopulationAccumulator);
    stream << mbGlobalAutoBudgetSchools << mbGlobalAutoBudgetHospitals;
    // The plain setters above are not checked one by one, so this is where their failure is
    // noticed.
    return !stream.GetError();
}

// Each tract size goes out before the grids that depend on it. The average age, coverage and grade
// maps have no size of their own: they stand under the population tract size, and ReadGrids relies
// on that grouping.
bool cVQMResidentialSimulator::WriteGrids(cIHBOStream& stream) const
{
    stream.SetSint32(mnProximityTractSize);
    if (!WriteResidentialGrids(stream, mpProximityMaps))
        return false;
    stream.SetSint32(mnPopulationTractSize);
    if (!WriteResidentialGrids(stream, mpPopulationGrids) ||
        !WriteResidentialObjects(stream, {static_cast<const cIVQMSimGrid<uint8>*>(mpAverageAgeMap)}) ||
        !WriteCoverageMaps(stream, mSchoolCoverageMaps) ||
        !WriteCoverageMaps(stream, mHospitalCoverageMaps) ||
        !WriteResidentialObjects(stream, {static_cast<const cIVQMSimGrid<float>*>(mpSchoolGradeMap),
                                          static_cast<const cIVQMSimGrid<float>*>(mpHospitalGradeMap)}))
        return false;
    stream.SetSint32(mnQuotientTractSize);
    return WriteResidentialGrids(stream, mpEQGrids) && WriteResidentialGrids(stream, mpHQGrids);
}

// The response curves are not written, so a loaded department depends on
// ReadSimulatorTunableValues for them. Ratios go out as fractions, 0.6 for 60 %, which is the form
// ReadDepartmentData expects at the current version.
bool cVQMResidentialSimulator::WriteDepartmentData(cIHBOStream& stream, const tDepartmentData& data)
{
    stream.SetFloat32(data.mfReserveRatio);
    stream.SetFloat32(data.mfMaxFunding);
    stream.SetFloat32(data.mfStrikeEfficiency);
    stream.SetSint32(data.mnMaxStrikeDays);
    stream.SetFloat32(data.mfStrikeEndRatio.GetFraction());
    stream.SetUint8(data.mbOnStrike ? 1 : 0);
    // The unsigned day travels through a signed field. ReadDepartmentData casts it back, so the
    // value survives the round trip over its whole range.
    stream.SetSint32(int32(data.mnStrikeStartDay));
    if (!WriteResidentialObjects(stream,
                                 {static_cast<const cIVQMDepartmentBudget*>(data.mpDepartment),
                                  static_cast<const cIVQMDepartmentBudget*>(data.mpSecondaryDepartment)}))
        return false;
    stream.SetFloat32(data.mfInitialFunding);
    stream.SetFloat32(data.mfInitialFundingReserve);
    stream.SetUint32(data.mnStrikeMessageType);
    return true;
}

// A false return leaves the simulator as it was, though the stream has moved on and the occupants
// read so far are released with the local record. A version above kRecordVersion is refused
// because its layout is unknown here.
bool cVQMResidentialSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    tRecord record;
    if (!ReadRecord(stream, version, record) || stream.GetError())
        return false;
    // Has to run before the adoption, since it corrects the daily state that AdoptRecord copies.
    AdaptOlderRecord(version, record);
    AdoptRecord(record);
    return true;
}

// The order of the conditions is the layout of the record: they are evaluated from left to right
// and the first failure ends the reading. The daily state is checked against kStateCount as soon
// as it is read, so no value outside the known states gets into the simulator.
bool cVQMResidentialSimulator::ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record) const
{
    if (!ReadGrids(stream, record) || !stream.GetFloat32(record.reserved1) ||
        !stream.GetFloat32(record.reserved2) || !stream.GetUint32(record.dailyState) ||
        record.dailyState >= kStateCount || !stream.GetUint8(record.dirty) ||
        !stream.GetSint32(record.population) || !ReadDepartmentData(stream, version, record.health) ||
        !ReadDepartmentData(stream, version, record.school) || !ReadLists(stream, record))
        return false;
    if (version >= kFirstVersionWithScan)
    {
        // The reads in the version branches are not tested singly; the GetError call at the end
        // covers them. The branches must stay in ascending order of version, because newer fields
        // follow older ones in the stream.
        stream >> record.scan;
        stream.GetUint64(record.lifeExpectancySum);
    }
    if (version >= kFirstVersionWithAccumulator)
        stream.GetSint32(record.accumulator);
    if (version >= kFirstVersionWithAutoBudget)
        stream >> record.autoBudgetSchools >> record.autoBudgetHospitals;
    return !stream.GetError();
}

// A tract size is tested before the grids under it are read, so a refused size ends the reading at
// that point. The sequence mirrors WriteGrids, with the sizes for proximity, population and
// quotients each opening a group.
bool cVQMResidentialSimulator::ReadGrids(cIHBIStream& stream, tRecord& record) const
{
    return stream.GetSint32(record.proximityTractSize) && TractSizeFits(record.proximityTractSize) &&
           ReadResidentialGrids(stream, record.proximityTractSize, record.proximityMaps) &&
           stream.GetSint32(record.populationTractSize) && TractSizeFits(record.populationTractSize) &&
           ReadResidentialGrids(stream, record.populationTractSize, record.populationGrids) &&
           ReadResidentialGrid(stream, record.populationTractSize, record.averageAgeMap) &&
           ReadCoverageMaps(stream, record.populationTractSize, kSchoolTypeCount,
                            record.schoolCoverageMaps) &&
           ReadCoverageMaps(stream, record.populationTractSize, kHospitalTypeCount,
                            record.hospitalCoverageMaps) &&
           ReadResidentialGrid(stream, record.populationTractSize, record.schoolGradeMap) &&
           ReadResidentialGrid(stream, record.populationTractSize, record.hospitalGradeMap) &&
           stream.GetSint32(record.quotientTractSize) && TractSizeFits(record.quotientTractSize) &&
           ReadResidentialGrids(stream, record.quotientTractSize, record.eqGrids) &&
           ReadResidentialGrids(stream, record.quotientTractSize, record.hqGrids);
}

// The three lists of new buildings come first, then the lists by type, then the health-affecting
// buildings, as Write puts them down. Whatever was read before a failure stays in the record and
// is released by its destructor.
bool cVQMResidentialSimulator::ReadLists(cIHBIStream& stream, tRecord& record) const
{
    return ReadResidentialList(stream, record.newSchools) &&
           ReadResidentialList(stream, record.newHospitals) &&
           ReadResidentialList(stream, record.newHealthAffecting) &&
           ReadResidentialLists(stream, kSchoolTypeCount, record.schoolLists) &&
           ReadResidentialLists(stream, kHospitalTypeCount, record.hospitalLists) &&
           ReadResidentialList(stream, record.healthAffecting);
}

// Fills data piece by piece, so after a false return it is only half read. ReadRecord passes
// members of a tRecord, which is then dropped, never the simulator's own departments.
bool cVQMResidentialSimulator::ReadDepartmentData(cIHBIStream& stream, uint16 version, tDepartmentData& data)
{
    float endRatio = 0.0f;
    uint8 onStrike = 0;
    int32 startDay = 0;
    if (!stream.GetFloat32(data.mfReserveRatio) || !stream.GetFloat32(data.mfMaxFunding) ||
        !stream.GetFloat32(data.mfStrikeEfficiency) || !stream.GetSint32(data.mnMaxStrikeDays) ||
        !stream.GetFloat32(endRatio) || !stream.GetUint8(onStrike) || !stream.GetSint32(startDay) ||
        !VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID, data.mpDepartment.AsPPVoidParam()) ||
        !VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID,
                               data.mpSecondaryDepartment.AsPPVoidParam()) ||
        !stream.GetFloat32(data.mfInitialFunding) || !stream.GetFloat32(data.mfInitialFundingReserve) ||
        !stream.GetUint32(data.mnStrikeMessageType))
        return false;
    // Before version 5 these four are percents: a reserve ratio of 60 becomes 0.6 and a maximum
    // funding of 120 becomes 1.2. Without this step an old save would carry values a hundred times
    // too large.
    if (version < kFirstVersionWithFractions)
        for (float* percent :
             {&data.mfReserveRatio, &data.mfMaxFunding, &data.mfStrikeEfficiency, &data.mfInitialFunding})
            *percent *= 0.01f;
    // A version 5 record with 90 gives 0.9, while a version 6 record already holds 0.9 and is
    // taken as it is.
    data.mfStrikeEndRatio =
        VQMPercentage(version < kFirstVersionWithEndRatioFraction ? endRatio * 0.01f : endRatio);
    data.mbOnStrike = onStrike != 0;
    data.mnStrikeStartDay = uint32(startDay);
    return true;
}

// Despite its name this matters for records of the current version too. The first test concerns
// old records only; the second applies to a save of whatever version taken while a distance map
// was being expanded. The shift keeps the step's place in its group: kStateExpandLow + 1 becomes
// kStatePrepareLow + 1.
void cVQMResidentialSimulator::AdaptOlderRecord(uint16 version, tRecord& record)
{
    if (version < kFirstVersionWithScan && record.dailyState == kStatePopulationPass)
        // The pass's position was not kept: it starts again.
        record.dailyState = kStateBeginPopulation;
    // The distance maps' work grid is not saved: the map is prepared again.
    if (record.dailyState >= kStateExpandLow && record.dailyState <= kStateExpandHigh)
        record.dailyState += kStatePrepareLow - kStateExpandLow;
}

// Moves the contents of a fully read record into the simulator. The grids and occupant lists
// change owner here, so the record is of no further use to the caller.
void cVQMResidentialSimulator::AdoptRecord(tRecord& record)
{
    mnProximityTractSize = record.proximityTractSize;
    mnPopulationTractSize = record.populationTractSize;
    mnQuotientTractSize = record.quotientTractSize;
    for (size_t w = 0; w < kWealthCount; ++w)
    {
        AdoptResidentialGrid(mpProximityMaps[w], record.proximityMaps[w]);
        AdoptResidentialGrid(mpPopulationGrids[w], record.populationGrids[w]);
        AdoptResidentialGrid(mpEQGrids[w], record.eqGrids[w]);
        AdoptResidentialGrid(mpHQGrids[w], record.hqGrids[w]);
    }
    AdoptResidentialGrid(mpAverageAgeMap, record.averageAgeMap);
    // The maps are indexed without a check. ReadCoverageMaps guarantees the size on the record's
    // side; the simulator's own vectors must already have an entry for each type.
    for (size_t type = 0; type < kSchoolTypeCount; ++type)
        AdoptResidentialGrid(mSchoolCoverageMaps[type], record.schoolCoverageMaps[type]);
    for (size_t type = 0; type < kHospitalTypeCount; ++type)
        AdoptResidentialGrid(mHospitalCoverageMaps[type], record.hospitalCoverageMaps[type]);
    AdoptResidentialGrid(mpSchoolGradeMap, record.schoolGradeMap);
    AdoptResidentialGrid(mpHospitalGradeMap, record.hospitalGradeMap);
    mfReserved1 = record.reserved1;
    mfReserved2 = record.reserved2;
    meDailyState = record.dailyState;
    mbCycleDirty = record.dirty != 0;
    mnPopulation = record.population;
    AdoptDepartmentData(mHealthDepartment, record.health);
    AdoptDepartmentData(mSchoolDepartment, record.school);
    // The simulator gives up its own occupants before the read ones come in. The swaps carry the
    // references along with the entries, so no AddRef is needed and the record's destructor does
    // not release the adopted occupants.
    ReleaseAllOccupantLists();
    mNewSchools.swap(record.newSchools);
    mNewHospitals.swap(record.newHospitals);
    mNewHealthAffectingBuildings.swap(record.newHealthAffecting);
    mSchoolLists.swap(record.schoolLists);
    mHospitalLists.swap(record.hospitalLists);
    mHealthAffectingBuildings.swap(record.healthAffecting);
    // The saved position is put in place first, so that ResetScanIteratorToGrid does not work on
    // the one from before the load.
    mScanIterator = record.scan;
    // Without a population grid Init fits the pass to the one it makes.
    if (mpPopulationGrids[0])
        ResetScanIteratorToGrid();
    mnLifeExpectancySum = record.lifeExpectancySum;
    mnPopulationAccumulator = record.accumulator;
    mbGlobalAutoBudgetSchools = record.autoBudgetSchools;
    mbGlobalAutoBudgetHospitals = record.autoBudgetHospitals;
    // Clears the flag that ReadTunablePopulationValues sets, so the population values count as
    // unread after a load.
    mbPopulationTunablesRead = false;
    // The three tract sizes now come from the record and count as given.
    mbTractSizesSet = true;
}

// Copies field by field because assigning the whole struct would also replace the curves with
// those of the record, which were never read. A new saved field has to be added here too, or it
// would be read and then lost.
void cVQMResidentialSimulator::AdoptDepartmentData(tDepartmentData& mine, tDepartmentData& read)
{
    // The curves stay: they come from the tuning.
    mine.mfReserveRatio = read.mfReserveRatio;
    mine.mfMaxFunding = read.mfMaxFunding;
    mine.mfStrikeEfficiency = read.mfStrikeEfficiency;
    mine.mnMaxStrikeDays = read.mnMaxStrikeDays;
    mine.mfStrikeEndRatio = read.mfStrikeEndRatio;
    mine.mbOnStrike = read.mbOnStrike;
    mine.mnStrikeStartDay = read.mnStrikeStartDay;
    mine.mpDepartment = std::move(read.mpDepartment);
    mine.mpSecondaryDepartment = std::move(read.mpSecondaryDepartment);
    mine.mfInitialFunding = read.mfInitialFunding;
    mine.mfInitialFundingReserve = read.mfInitialFundingReserve;
    mine.mnStrikeMessageType = read.mnStrikeMessageType;
}
