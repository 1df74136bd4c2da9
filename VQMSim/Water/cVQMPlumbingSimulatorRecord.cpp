// The plumbing simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>

namespace
{
// Saved object references take at least this many bytes; a producer adds
// its six cells and two amounts.
constexpr uint64 kSmallestWaterReference = 4;
// Comes to 24 + 8 + 4 = 36 bytes, a lower bound used only to judge whether a stored count is
// plausible.
constexpr uint64 kSmallestProducerEntry = 6 * 4 + 2 * 4 + kSmallestWaterReference;
constexpr uint32 kDepartmentRecordIID = 0x223E2B67;
constexpr uint32 kOccupantRecordIID = 0x26BB767E;
} // namespace

// The order of the fields is the format: ReadRecord and its helpers take them back in exactly this
// sequence, so a field added, moved or resized here needs the same change there and a new
// kRecordVersion.
bool cVQMPlumbingSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!VQMWriteHBSerializable(stream, mpBackGrid) || !VQMWriteHBSerializable(stream, mpFrontGrid))
        return false;
    stream.SetUint32(mnCellCountX);
    stream.SetUint32(mnCellCountZ);
    for (uint8 state : mCellState)
        stream.SetUint8(state);
    stream.SetSint32(mnCycleCount);
    stream.SetUint32(mnAverageSourcePollution);
    stream.SetSint64(mnProductionCost);
    stream.SetUint32(uint32(mProducers.size()));
    stream.SetUint32(mnPollutedSourceCount);
    for (const WaterProducer& producer : mProducers)
        if (!WriteProducer(stream, producer))
            return false;
    // The current producer is stored as a complete entry, and a default one stands in when there
    // is none, so the reader finds an entry at this place in either case.
    if (!WriteProducer(stream, mpCurrentProducer ? *mpCurrentProducer : WaterProducer()))
        return false;
    stream << mScan;
    stream.SetSint64(mnWaterDemand);
    // ReadPipes takes as many references as this count says, so it has to equal the number of
    // pipes the loop below writes; otherwise the fields after them are read from the wrong place.
    stream.SetUint32(mnPipeCount);
    stream.SetUint32(mnDistressedPipeCount);
    stream.SetUint32(mnBurstPipeCount);
    for (cIVQMPipeOccupant* pipe : mPipes)
        if (!VQMWriteHBSerializable(stream, pipe))
            return false;
    if (!VQMWriteHBSerializable(stream, static_cast<cIVQMDepartmentBudget*>(mpDepartment)))
        return false;
    for (int64 total : {mReported.production, mReported.consumption, mReported.imported, mReported.exported})
        stream.SetSint64(total);
    return !stream.GetError();
}

bool cVQMPlumbingSimulator::WriteProducer(cIHBOStream& stream, const WaterProducer& producer)
{
    for (int32 value : {producer.x, producer.z, producer.x1, producer.z1, producer.x2, producer.z2})
        stream.SetSint32(value);
    stream.SetUint32(producer.capacity);
    stream.SetUint32(producer.production);
    return VQMWriteHBSerializable(stream, static_cast<cIVQMOccupant*>(producer.occupant));
}

// Everything is read into a local record first and adopted only when the whole of it was accepted.
// A failure part way through therefore leaves the simulator's own state as it was.
bool cVQMPlumbingSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // The city being loaded is made after its simulators are read, so the
    // record is checked against it only in Init.
    tRecord record;
    if (!ReadRecord(stream, record) || stream.GetError())
        return false;
    AdoptRecord(record);
    return true;
}

// The cell state comes before the producers both in the stream and by need: ProducerFits compares
// each lot with the cell counts that ReadCellState has just filled in.
bool cVQMPlumbingSimulator::ReadRecord(cIHBIStream& stream, tRecord& record) const
{
    if (!VQMReadSimGrid(stream, record.backGrid) || !VQMReadSimGrid(stream, record.frontGrid) ||
        !ReadCellState(stream, record) || !stream.GetSint32(record.cycleCount) ||
        !stream.GetUint32(record.averageSourcePollution) || !stream.GetSint64(record.productionCost) ||
        !ReadProducers(stream, record))
        return false;
    stream >> record.scan;
    // The scan's corners are inclusive and must span the whole city: for 64 by 64 cells only 0, 0,
    // 63, 63 is accepted. The stream's error flag is tested first because the >> above reports
    // failure only through it.
    const cJXRect city{0, 0, int32(record.cellCountX) - 1, int32(record.cellCountZ) - 1};
    const cJXRect& scanned = record.scan.mRect;
    if (stream.GetError() || scanned.left != city.left || scanned.top != city.top ||
        scanned.right != city.right || scanned.bottom != city.bottom ||
        !stream.GetSint64(record.waterDemand) || !ReadPipes(stream, record) ||
        !VQMReadHBSerializable(stream, kDepartmentRecordIID, record.department.AsPPVoidParam()))
        return false;
    tWaterTotals& totals = record.reported;
    return stream.GetSint64(totals.production) && stream.GetSint64(totals.consumption) &&
           stream.GetSint64(totals.imported) && stream.GetSint64(totals.exported);
}

bool cVQMPlumbingSimulator::ReadCellState(cIHBIStream& stream, tRecord& record) const
{
    if (!stream.GetUint32(record.cellCountX) || !stream.GetUint32(record.cellCountZ))
        return false;
    // The cells are a city's, and every one of them is there.
    if (record.cellCountX == 0 || record.cellCountZ == 0 || record.cellCountX > kMaxCityCells ||
        record.cellCountZ > kMaxCityCells ||
        VQMStreamBytesLeft(stream) < uint64(record.cellCountX) * record.cellCountZ)
        return false;
    record.cellState.assign(size_t(record.cellCountX) * record.cellCountZ, 0);
    for (uint8& state : record.cellState)
        if (!stream.GetUint8(state))
            return false;
    return true;
}

bool cVQMPlumbingSimulator::ReadProducers(cIHBIStream& stream, tRecord& record) const
{
    uint32 count = 0;
    // Dividing the bytes left avoids a product that might overflow. With 100 bytes left, 100 / 36
    // gives 2, so a count of 3 is refused before the loop starts.
    if (!stream.GetUint32(count) || !stream.GetUint32(record.pollutedSourceCount) ||
        VQMStreamBytesLeft(stream) / kSmallestProducerEntry < count)
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        WaterProducer producer;
        // The bounds are checked before the building is looked at, so an entry outside the city
        // refuses the whole record even if its building is gone and it would have been dropped.
        if (!ReadProducer(stream, producer) || !ProducerFits(producer, record))
            return false;
        // A producer whose building could not be restored is left out.
        if (producer.occupant)
            record.producers.push_back(std::move(producer));
    }
    // The current producer is found again by its building alone.
    WaterProducer current;
    // The cells and amounts of this entry are read to move the stream on and then discarded, which
    // is why they are not checked with ProducerFits.
    if (!ReadProducer(stream, current))
        return false;
    record.currentProducer = current.occupant;
    return true;
}

bool cVQMPlumbingSimulator::ReadProducer(cIHBIStream& stream, WaterProducer& producer)
{
    for (int32* value : {&producer.x, &producer.z, &producer.x1, &producer.z1, &producer.x2, &producer.z2})
        if (!stream.GetSint32(*value))
            return false;
    if (!stream.GetUint32(producer.capacity) || !stream.GetUint32(producer.production) ||
        !VQMReadHBSerializable(stream, kOccupantRecordIID, producer.occupant.AsPPVoidParam()))
        return false;
    return true;
}

// The lot's corners are inclusive, so x1 equal to x2 is a lot one cell wide. In a city 64 cells
// wide, x2 may be 63 but not 64. The sign is tested before the cast to unsigned for the comparison
// with the counts.
bool cVQMPlumbingSimulator::ProducerFits(const WaterProducer& producer, const tRecord& record)
{
    // The anchor and the lot lie in the city.
    const auto inCity = [&record](int32 x, int32 z)
    { return x >= 0 && z >= 0 && uint32(x) < record.cellCountX && uint32(z) < record.cellCountZ; };
    return inCity(producer.x, producer.z) && inCity(producer.x1, producer.z1) &&
           inCity(producer.x2, producer.z2) && producer.x1 <= producer.x2 && producer.z1 <= producer.z2;
}

bool cVQMPlumbingSimulator::ReadPipes(cIHBIStream& stream, tRecord& record)
{
    // Each reference takes at least 4 bytes, so a count above a quarter of the bytes left is
    // refused before any pipe is read.
    if (!stream.GetUint32(record.pipeCount) || !stream.GetUint32(record.distressedPipeCount) ||
        !stream.GetUint32(record.burstPipeCount) ||
        VQMStreamBytesLeft(stream) / kSmallestWaterReference < record.pipeCount)
        return false;
    for (uint32 i = 0; i < record.pipeCount; ++i)
    {
        cJXAutoRefCount<cIVQMPipeOccupant> pipe;
        if (!VQMReadHBSerializable(stream, cIVQMPipeOccupant::kIID, pipe.AsPPVoidParam()))
            return false;
        // A pipe that could not be restored, or that answers no network, is
        // left out.
        if (pipe && pipe->AsNetworkOccupant())
            record.pipes.push_back(pipe);
    }
    // The loop needed the stored count to walk the stream; from here on the count is that of the
    // pipes kept. The other two are capped to it: with 10 pipes stored, 2 dropped and 9
    // distressed, the result is 8 pipes and 8 distressed.
    record.pipeCount = uint32(record.pipes.size());
    record.distressedPipeCount = std::min(record.distressedPipeCount, record.pipeCount);
    record.burstPipeCount = std::min(record.burstPipeCount, record.pipeCount);
    return true;
}

// Has no failure path, since Read has already accepted the record. The cell state and the
// producers are swapped rather than copied, so the record must not be used for them afterwards.
void cVQMPlumbingSimulator::AdoptRecord(tRecord& record)
{
    mpBackGrid = record.backGrid;
    mpFrontGrid = record.frontGrid;
    mnCellCountX = record.cellCountX;
    mnCellCountZ = record.cellCountZ;
    mCellState.swap(record.cellState);
    AllocateVisited();
    mnCycleCount = record.cycleCount;
    mnAverageSourcePollution = record.averageSourcePollution;
    mnProductionCost = record.productionCost;
    mnPollutedSourceCount = record.pollutedSourceCount;
    mProducers.swap(record.producers);
    // The pointer refers to an element inside mProducers, so it can be found only after the swap.
    // The first entry with the recorded building wins; when there was no current producer, or its
    // building was dropped, it stays null.
    mpCurrentProducer = nullptr;
    for (WaterProducer& producer : mProducers)
        if (record.currentProducer && producer.occupant == record.currentProducer && !mpCurrentProducer)
            mpCurrentProducer = &producer;
    mScan = record.scan;
    mnWaterDemand = record.waterDemand;
    ReleasePipes();
    for (cIVQMPipeOccupant* pipe : record.pipes)
    {
        // mPipes holds plain pointers, so each pipe needs a reference of its own here; the ones
        // held by the record end with the record.
        pipe->AddRef();
        mPipes.push_back(pipe);
    }
    mnPipeCount = record.pipeCount;
    mnDistressedPipeCount = record.distressedPipeCount;
    mnBurstPipeCount = record.burstPipeCount;
    mpDepartment = record.department;
    mReported = record.reported;
    // Neither the queues nor the cycle's state is in the record, so a loaded city starts its cycle
    // from the beginning with nothing left over from a search.
    mSearchQueue.clear();
    mReachedQueue.clear();
    mnCycleState = kStateBegin;
    // Only now, so that a refused record leaves Init to set the city up.
    mbHaveCityData = true;
}
