// The pollution simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

#include <tuple>

namespace
{
// Versions before this one kept a text after the zoned-tract count and a
// word after the changed flags.
constexpr uint16 kFirstVersionWithoutExtras = 3;
// A version 3 record has neither the extras nor last month's abduction count, so both tests on the
// version skip their fields.
constexpr uint16 kFirstVersionWithAbduction = 4;

// The fields carry no tags, so ReadFigures must take them in this same order and width; recycled
// is the one floating-point value among the integers.
void WriteFigures(cIHBOStream& stream, const auto& figures)
{
    stream.SetSint64(figures.produced);
    stream.SetSint64(figures.imported);
    stream.SetSint64(figures.exported);
    stream.SetFloat64(figures.recycled);
    stream.SetSint64(figures.incinerated);
    stream.SetSint64(figures.converted);
    stream.SetSint64(figures.landfilled);
}

void ReadFigures(cIHBIStream& stream, auto& figures)
{
    stream.GetSint64(figures.produced);
    stream.GetSint64(figures.imported);
    stream.GetSint64(figures.exported);
    stream.GetFloat64(figures.recycled);
    stream.GetSint64(figures.incinerated);
    stream.GetSint64(figures.converted);
    stream.GetSint64(figures.landfilled);
}
} // namespace

// Holds everything read until the whole record has proved readable, so a failed read leaves the
// simulator as it was. The initial values stand in for fields that an older version does not have.
struct cVQMPollutionSimulator::tRecord
{
    uint16 version = 0;
    std::array<cJXAutoRefCount<cIVQMSimGrid<int16>>, kGridCount> grids;
    uint32 tractX = 0, tractZ = 0;
    std::array<OccupantList, kDisposalListCount> lists;
    uint32 recyclingCenterCount = 0, averageAir = 0, averageWater = 0;
    int32 airSum = 0, waterSumAfter = 0, waterSumBefore = 0, waterTreated = 0;
    int32 prevWaterSumBefore = 0, prevWaterTreated = 0;
    uint32 zonedTracts = 0;
    uint16 averageGarbage = 0;
    uint32 dailyIncineratorCapacity = 0, dailyWasteToEnergyCapacity = 0;
    float recyclingEffect = 0.0f;
    bool garbageUncollected = false;
    uint32 totalUncollected = 0;
    int64 reserved = 0, monthlyGarbageCost = 0;
    uint32 abductedLastMonth = 0;
    tGarbageFigures lastMonth, thisMonth;
    uint32 abductedThisMonth = 0;
    int32 exportAllowance = 0;
    uint32 activeLandfillCells = 0, tractsPerDay = 0;
    RandomIterator iterator;
    std::array<bool, 4> changed{};
    float fundingFactor = 1.0f;
    int32 garbageSupply = 0, garbageCapacity = 0;
    cJXAutoRefCount<cIVQMDepartmentBudget> department;

    // The grids and the department release themselves, but the occupant lists need an explicit
    // release, also when reading stops half-way through.
    ~tRecord()
    {
        for (OccupantList& list : lists)
            ReleaseOccupants(list);
    }
};

// The order of these calls is the file format, and ReadRecord must mirror it step by step. A field
// added or moved here needs a new version number and a matching test there.
bool cVQMPollutionSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    for (const cIVQMSimGrid<int16>* grid : mpGrids)
        if (!VQMWriteHBSerializable(stream, grid))
            return false;
    // Stored unsigned and cast back in TakeRecord, so -1 goes out as 4294967295 and returns as -1.
    stream.SetUint32(uint32(mnCurrentTractX));
    stream.SetUint32(uint32(mnCurrentTractZ));
    for (const OccupantList& list : mDisposalLists)
        stream << list;
    for (uint32 value : {mnRecyclingCenterCount, mnAverageAir, mnAverageWater})
        stream.SetUint32(value);
    for (int32 value : {mnAirSum, mnWaterSumAfterTreatment, mnWaterSumBeforeTreatment, mnWaterTreated,
                        mnPrevWaterSumBeforeTreatment, mnPrevWaterTreated})
        stream.SetSint32(value);
    stream.SetUint32(mnZonedTracts);
    stream.SetUint16(mnAverageGarbage);
    stream.SetUint32(mnDailyIncineratorCapacity);
    stream.SetUint32(mnDailyWasteToEnergyCapacity);
    // Saved as a plain fraction, from which TakeRecord builds the percentage again.
    stream.SetFloat32(mRecyclingEffect.GetFraction());
    stream << mbGarbageUncollected;
    stream.SetUint32(mnTotalGarbageUncollected);
    stream.SetSint64(mnReserved);
    stream.SetSint64(mnMonthlyGarbageCost);
    stream.SetUint32(mnAbductedLastMonth);
    WriteFigures(stream, mLastMonth);
    WriteFigures(stream, mThisMonth);
    stream.SetUint32(mnAbductedThisMonth);
    stream.SetSint32(mnExportAllowance);
    stream.SetUint32(mnActiveLandfillCells);
    stream.SetUint32(mnTractsPerDay);
    stream << mTractIterator;
    // This order fixes the meaning of the indices in the record's changed array: 0 radiation, 1
    // air, 2 water, 3 garbage.
    stream << mbRadiationChanged << mbAirChanged << mbWaterChanged << mbGarbageChanged;
    stream.SetFloat32(mfFundingFactor);
    stream.SetSint32(mnGarbageSupply);
    stream.SetSint32(mnGarbageCapacity);
    // The results of the single writes above are not looked at; the stream's error state is tested
    // once here for all of them.
    return VQMWriteHBSerializable(stream, mpDepartment) && !stream.GetError();
}

// Accepts any version up to the current one and refuses newer ones, whose layout is unknown here.
// Members change only after ReadRecord has succeeded, and mbLoaded is set last.
bool cVQMPollutionSimulator::Read(cIHBIStream& stream)
{
    tRecord record;
    if (!stream.GetUint16(record.version) || record.version > kRecordVersion || !ReadRecord(stream, record))
        return false;
    TakeRecord(record);
    mbLoaded = true;
    return true;
}

bool cVQMPollutionSimulator::ReadRecord(cIHBIStream& stream, tRecord& record)
{
    for (auto& grid : record.grids)
        if (!VQMReadSimGrid(stream, grid))
            return false;
    stream.GetUint32(record.tractX);
    stream.GetUint32(record.tractZ);
    for (OccupantList& list : record.lists)
    {
        stream >> list;
        // A reference the save cannot resolve names no building.
        list.remove(nullptr);
    }
    for (uint32* value : {&record.recyclingCenterCount, &record.averageAir, &record.averageWater})
        stream.GetUint32(*value);
    for (int32* value : {&record.airSum, &record.waterSumAfter, &record.waterSumBefore, &record.waterTreated,
                         &record.prevWaterSumBefore, &record.prevWaterTreated})
        stream.GetSint32(*value);
    stream.GetUint32(record.zonedTracts);
    // The text is read and thrown away only to move the stream on to the average garbage that
    // follows it.
    if (record.version < kFirstVersionWithoutExtras)
    {
        cJXString dropped;
        stream.GetHBStr(dropped);
    }
    stream.GetUint16(record.averageGarbage);
    stream.GetUint32(record.dailyIncineratorCapacity);
    stream.GetUint32(record.dailyWasteToEnergyCapacity);
    stream.GetFloat32(record.recyclingEffect);
    stream >> record.garbageUncollected;
    stream.GetUint32(record.totalUncollected);
    stream.GetSint64(record.reserved);
    stream.GetSint64(record.monthlyGarbageCost);
    // Reading this from a version 3 record would swallow the first four bytes of last month's
    // figures and shift every later field; the count stays 0 instead.
    if (record.version >= kFirstVersionWithAbduction)
        stream.GetUint32(record.abductedLastMonth);
    ReadFigures(stream, record.lastMonth);
    ReadFigures(stream, record.thisMonth);
    stream.GetUint32(record.abductedThisMonth);
    stream.GetSint32(record.exportAllowance);
    stream.GetUint32(record.activeLandfillCells);
    // Read to keep the stream in step, but not taken over: FitTractIteratorToGrid works the number
    // out afresh.
    stream.GetUint32(record.tractsPerDay);
    stream >> record.iterator;
    for (bool& changed : record.changed)
        stream >> changed;
    if (record.version < kFirstVersionWithoutExtras)
    {
        uint32 dropped = 0;
        stream.GetUint32(dropped);
    }
    stream.GetFloat32(record.fundingFactor);
    stream.GetSint32(record.garbageSupply);
    stream.GetSint32(record.garbageCapacity);
    // Tested before the department is read, so that no object is built from a stream that has
    // already failed.
    if (stream.GetError())
        return false;
    return VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID, record.department.AsPPVoidParam()) &&
           !stream.GetError();
}

// Nothing here can report failure, so it must be called only with a completely read record. It
// empties the record as it goes.
void cVQMPollutionSimulator::TakeRecord(tRecord& record)
{
    // The old grids must be released before their pointers are overwritten, or their references
    // would be lost.
    ReleaseGrids();
    // The record's own references end with it when Read returns, so each grid kept here needs one
    // more. An empty slot stays null.
    for (size_t index = 0; index < kGridCount; ++index)
        if ((mpGrids[index] = record.grids[index]))
            mpGrids[index]->AddRef();
    for (size_t list = 0; list < kDisposalListCount; ++list)
    {
        // The simulator's former occupants are released first; the swap then hands over the read
        // list together with its references, so none are added.
        ReleaseOccupants(mDisposalLists[list]);
        mDisposalLists[list].swap(record.lists[list]);
    }
    mnCurrentTractX = int32(record.tractX);
    mnCurrentTractZ = int32(record.tractZ);
    mnRecyclingCenterCount = record.recyclingCenterCount;
    mnAverageAir = record.averageAir;
    mnAverageWater = record.averageWater;
    mnAirSum = record.airSum;
    mnWaterSumAfterTreatment = record.waterSumAfter;
    mnWaterSumBeforeTreatment = record.waterSumBefore;
    mnWaterTreated = record.waterTreated;
    mnPrevWaterSumBeforeTreatment = record.prevWaterSumBefore;
    mnPrevWaterTreated = record.prevWaterTreated;
    mnZonedTracts = record.zonedTracts;
    mnAverageGarbage = record.averageGarbage;
    mnDailyIncineratorCapacity = record.dailyIncineratorCapacity;
    mnDailyWasteToEnergyCapacity = record.dailyWasteToEnergyCapacity;
    mRecyclingEffect = VQMPercentage(record.recyclingEffect);
    mbGarbageUncollected = record.garbageUncollected;
    mnTotalGarbageUncollected = record.totalUncollected;
    mnReserved = record.reserved;
    mnMonthlyGarbageCost = record.monthlyGarbageCost;
    mnAbductedLastMonth = record.abductedLastMonth;
    mLastMonth = record.lastMonth;
    mThisMonth = record.thisMonth;
    mnAbductedThisMonth = record.abductedThisMonth;
    mnExportAllowance = record.exportAllowance;
    mnActiveLandfillCells = record.activeLandfillCells;
    mTractIterator = std::move(record.iterator);
    std::tie(mbRadiationChanged, mbAirChanged, mbWaterChanged, mbGarbageChanged) =
        std::tuple(record.changed[0], record.changed[1], record.changed[2], record.changed[3]);
    mfFundingFactor = record.fundingFactor;
    mnGarbageSupply = record.garbageSupply;
    mnGarbageCapacity = record.garbageCapacity;
    mpDepartment = record.department;
    // Has to come last, since it compares the grids, the iterator and the current tract set above.
    FitTractIteratorToGrid();
}

// Keeps the saved place in the round over the tracts if it suits the loaded grid, and otherwise
// starts the round again.
void cVQMPollutionSimulator::FitTractIteratorToGrid()
{
    // Tracts per day follow from the grid, never from the record, so that a
    // day cannot visit more tracts than there are.
    const cIVQMSimGrid<int16>* air = Grid(kAirSource);
    // Without an air grid both counts are 0, so no tract is due per day and the position test
    // below fails, which leads to a restart.
    const int32 countX = air ? air->GetTractCountX() : 0, countZ = air ? air->GetTractCountZ() : 0;
    // The division rounds down: if kUpdatePeriod were 60, a grid of 64 by 64 would give 4096 / 30
    // = 136 tracts a day.
    mnTractsPerDay = uint32(countX * countZ) / (kUpdatePeriod / 2);
    // The edges are inclusive, so 64 tracts run from 0 to 63.
    const cJXRect tracts{0, 0, countX - 1, countZ - 1};
    const cJXRect& saved = mTractIterator.mRect;
    const bool fits = !mTractIterator.mbStrideMode && saved.left == tracts.left && saved.top == tracts.top &&
                      saved.right == tracts.right && saved.bottom == tracts.bottom;
    // The current position counts in steps of two per tract. With 64 tracts across, 126 is tract
    // 63 and passes, 127 fails as odd, and 128 lies beyond the grid.
    const bool tractInGrid = mnCurrentTractX >= 0 && mnCurrentTractZ >= 0 && mnCurrentTractX % 2 == 0 &&
                             mnCurrentTractZ % 2 == 0 && mnCurrentTractX / 2 < countX &&
                             mnCurrentTractZ / 2 < countZ;
    if (!fits || !tractInGrid)
        StartTractIterator();
}
