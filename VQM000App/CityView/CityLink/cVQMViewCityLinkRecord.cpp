#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMAutoSaveStream.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace
{
constexpr uint32 kViewRecordType = 0xA9C8647C;
constexpr uint32 kViewRecordGroup = 0xE9C8647E;
constexpr uint32 kViewRecordInstance = 1;
constexpr uint16 kViewRecordVersion = 4;
// A trigger pair: its ID and its assertion count.
constexpr uint64 kViewTriggerPairBytes = 8;
} // namespace

// Everything a view record holds, read whole before the window takes it.
struct cVQMViewCityLink::tViewRecord
{
    cJXAutoRefCount<cVQMCameraControl> cameraControl;
    cJXAutoRefCount<cIVQM3DRender> renderer;
    cJXAutoRefCount<cVQMModelMaker> modelMaker;
    cJXAutoRefCount<cIVQMSimulator> simulator;
    std::map<uint32, uint32> triggers;
};

bool cVQMViewCityLink::DoSave(cIHBPersistDBSegment* segment)
{
    cVQMAutoSaveStream save(segment, kViewRecordType, kViewRecordGroup, kViewRecordInstance,
                            kViewRecordVersion);
    if (!save.IsOpen())
        return false;
    cIVQMDBSegmentOStream& stream = *save.mpStream;
    VQMWriteHBSerializable(stream, static_cast<cVQMCameraControl*>(mpCameraControl));
    VQMWriteHBSerializable(stream, mpRenderer);
    VQMWriteHBSerializable(stream,
                           static_cast<cIHBSerializable*>(static_cast<cVQMModelMaker*>(mpModelMaker)));
    VQMWriteHBSerializable(stream, mpSimulator);
    stream.SetUint32(uint32(mGlobalEffectTriggers.size()));
    for (const auto& [trigger, count] : mGlobalEffectTriggers)
    {
        stream.SetUint32(trigger);
        stream.SetUint32(count);
    }
    return !stream.GetError() && save.Close();
}

// A record is taken whole or not at all: a missing one, a newer version or
// one that fails part-way leaves the window as it was.
bool cVQMViewCityLink::DoLoad(cIHBPersistDBSegment* segment, const cJXVariant* variant)
{
    cVQMAutoLoadStream load(segment, kViewRecordType, kViewRecordGroup, kViewRecordInstance);
    if (!load.IsOpen() || load.mVersion > kViewRecordVersion)
        return false;
    cIVQMDBSegmentIStream& stream = *load.mpStream;
    // The stream keeps a reference to its user data; the message's variant
    // may live on its sender's stack, so the stream gets a copy.
    if (variant)
        stream.SetUserData(cJXAutoRefCount<cIHBVariant>(new cJXVariant(*variant)));
    tViewRecord record;
    const bool read = ReadViewRecord(stream, record);
    if (!read)
        return false;
    mpCameraControl = record.cameraControl;
    mpRenderer = record.renderer;
    if (record.modelMaker)
        mpModelMaker = record.modelMaker;
    mpSimulator = record.simulator;
    mGlobalEffectTriggers.swap(record.triggers);
    mbNewCity = false;
    return true;
}

bool cVQMViewCityLink::ReadViewRecord(cIVQMDBSegmentIStream& stream, tViewRecord& record)
{
    VQMReadHBSerializable(stream, cVQMCameraControl::kIID, record.cameraControl.AsPPVoidParam());
    VQMReadHBSerializable(stream, cIVQM3DRender::kIID, record.renderer.AsPPVoidParam());
    VQMReadHBSerializable(stream, cVQMModelMaker::kIID, record.modelMaker.AsPPVoidParam());
    VQMReadHBSerializable(stream, cIVQMSimulator::kIID, record.simulator.AsPPVoidParam());
    uint32 count = 0;
    if (stream.GetError() || !VQMReadBoundedCount(stream, kViewTriggerPairBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 trigger = 0, assertions = 0;
        stream.GetUint32(trigger);
        if (!stream.GetUint32(assertions))
            return false;
        // A later pair of the same trigger overwrites; a trigger asserted
        // no times is not on.
        if (assertions > 0)
            record.triggers[trigger] = assertions;
        else
            record.triggers.erase(trigger);
    }
    return !stream.GetError();
}
