#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"

namespace
{
// The fewest bytes each counted entry takes, for checking a count against
// what the record holds: a key and the smallest object reference; a key and
// a value.
constexpr uint64 kDemandEntryBytes = 4 + 4;
constexpr uint64 kCensusEntryBytes = 4 + 4;
// Records before version 2 hold this many unused words before the offsets.
constexpr int kOldPaddingWords = 4;
} // namespace

bool cVQMDemandSimulator::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    for (const float value :
         {mOfficeOffset, mIndustryOffset, mOfficeConnectionValue, mFreightConnectionValue})
        stream.SetFloat32(value);
    stream.SetUint32(uint32(mDemands.size()));
    for (const auto& [id, demand] : mDemands)
    {
        stream.SetUint32(id);
        VQMWriteHBSerializable(stream, demand);
    }
    stream.SetUint32(uint32(mOldCensus.size()));
    for (const auto& [key, value] : mOldCensus)
    {
        stream.SetUint32(key);
        stream.SetFloat32(value);
    }
    return !stream.GetError();
}

bool cVQMDemandSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (stream.GetError() || !stream.GetUint16(version) || version > kRecordVersion)
        return false;
    // Read whole into a copy, so that a record that fails part-way leaves
    // the simulator as it was.
    tSavedState state;
    if (!ReadState(stream, version, state))
    {
        ShutdownDemands(state.demands);
        return false;
    }
    TakeState(state);
    mbLoaded = true;
    return true;
}

bool cVQMDemandSimulator::ReadState(cIHBIStream& stream, uint16 version, tSavedState& state)
{
    if (version < kFirstVersionWithoutPadding)
    {
        for (int i = 0; i < kOldPaddingWords; ++i)
        {
            uint32 unused = 0;
            stream.GetUint32(unused);
        }
    }
    for (float* value : {&state.officeOffset, &state.industryOffset, &state.officeConnectionValue,
                         &state.freightConnectionValue})
        stream.GetFloat32(*value);
    return ReadDemands(stream, state.demands) && ReadCensus(stream, state.oldCensus) && !stream.GetError();
}

bool cVQMDemandSimulator::ReadDemands(cIHBIStream& stream, tDemands& demands)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kDemandEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 id = 0;
        cJXAutoRefCount<cIVQMDemand> demand;
        if (!stream.GetUint32(id))
            return false;
        const bool read = VQMReadHBSerializable(stream, cIVQMDemand::kIID, demand.AsPPVoidParam());
        if (stream.GetError())
            return false;
        // A demand that did not come back is left out; the demand exemplars
        // make it again at Init.
        if (read && demand)
            demands[id] = demand;
    }
    return true;
}

bool cVQMDemandSimulator::ReadCensus(cIHBIStream& stream, tCensus& census)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kCensusEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        uint32 key = 0;
        float value = 0.0f;
        stream.GetUint32(key);
        if (stream.GetFloat32(value))
            census[key] = value;
    }
    return !stream.GetError();
}

void cVQMDemandSimulator::TakeState(tSavedState& state)
{
    ShutdownDemands(mDemands);
    mOfficeOffset = state.officeOffset;
    mIndustryOffset = state.industryOffset;
    mOfficeConnectionValue = state.officeConnectionValue;
    mFreightConnectionValue = state.freightConnectionValue;
    mDemands.swap(state.demands);
    mOldCensus.swap(state.oldCensus);
}
