// The fire service's daily step, its coverage history and its save record.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMProtectionSimulatorRecord.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

namespace
{
// Older records carry no fire planes.
constexpr uint16 kFirstFireVersionWithPlanes = 3;

// The fire-plane source the save names, only when it is one.
cJXAutoRefCount<cVQMFirePlaneDispatchSource> AsFirePlaneSource(cIVQMDispatchSource* source)
{
    const auto record = VQMSimNumbers::Face<cIHBSerializable>(source);
    if (!record || record->GetHBCLSID() != cVQMFirePlaneDispatchSource::kCLSID)
        return {};
    return static_cast<cVQMFirePlaneDispatchSource*>(source);
}

// The police share of covered tracts, as a fraction; 0 without police.
float PolicePercentCoverage()
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    return police ? police->GetPercentCoverage().GetFraction() : 0.0f;
}
} // namespace

void cVQMFireProtectionSimulator::DoDailySimulation(uint32 day)
{
    mfGridScale = 1.0f;
    cVQMProtectionSimulator::DoDailySimulation(day);
}

void cVQMFireProtectionSimulator::ProtectionEndOfCycle()
{
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
    {
        const float percent = mPercentCoverage.GetFraction() * 100.0f;
        history->RecordHistoryData(kHistoryPercentCoverage, VQMSimNumbers::Truncate<int32>(percent));
        history->RecordHistoryData(kHistoryAverageCoverage,
                                   VQMSimNumbers::Truncate<int32>(mfAverageCoverage));
        const float combined = (PolicePercentCoverage() * 100.0f + percent) * 0.5f;
        history->RecordHistoryData(kHistorySafetyCoverage, VQMSimNumbers::Truncate<int32>(combined));
    }
    auto* service = static_cast<cIVQMFireProtectionSimulator*>(this);
    PostToCity(kMsgCycleEnded, service, service);
}

bool cVQMFireProtectionSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kFireRecordVersion);
    if (!cVQMProtectionSimulator::Write(stream))
        return false;
    const cIVQMDispatchSource* planes = mpFirePlaneSource;
    return VQMWriteHBSerializable(stream, planes) && !stream.GetError();
}

// Read whole before anything is taken in: a record cut short or naming no
// fire planes leaves the service as it was.
bool cVQMFireProtectionSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kFireRecordVersion)
        return false;
    tRecord base;
    if (!ReadProtectionRecord(stream, base))
        return false;
    cJXAutoRefCount<cVQMFirePlaneDispatchSource> planes;
    if (version >= kFirstFireVersionWithPlanes)
    {
        cIVQMDispatchSource* read = nullptr;
        if (!VQMReadHBSerializable(stream, cIVQMDispatchSource::kIID, reinterpret_cast<void**>(&read)))
            return false;
        planes = AsFirePlaneSource(read);
        if (read)
            read->Release();
    }
    if (stream.GetError())
        return false;
    AdoptRecord(base);
    mbLoaded = true;
    if (version >= kFirstFireVersionWithPlanes)
        mpFirePlaneSource = planes;
    return true;
}
