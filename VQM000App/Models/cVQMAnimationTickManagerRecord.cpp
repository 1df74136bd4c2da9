#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"

namespace
{
// The smallest saved object reference.
constexpr uint64 kSmallestTickTargetBytes = 4;
} // namespace

// Targets that are not serializable are saved as no object.
bool cVQMAnimationTickManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    for (const Band& targets : mBands)
    {
        stream.SetUint32(uint32(targets.size()));
        for (const auto& target : targets)
            VQMWriteHBSerializable(stream, target);
    }
    return !stream.GetError();
}

// Read targets join the bands they were saved in, beside those already
// there. Reading stops at the first error.
bool cVQMAnimationTickManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Targets are object references, which only a game stream carries.
    cJXAutoRefCount<cIVQMDBSegmentIStream> game;
    if (!stream.GetUint16(version) || version != kRecordVersion ||
        !stream.QueryInterface(cIVQMDBSegmentIStream::kIID, game.AsPPVoidParam()))
        return false;
    for (int band = 0; band < kBandCount; ++band)
        if (!ReadBand(stream, band))
            return false;
    return true;
}

bool cVQMAnimationTickManager::ReadBand(cIHBIStream& stream, int band)
{
    uint32 count = 0;
    if (!stream.GetUint32(count) || count * kSmallestTickTargetBytes > VQMStreamBytesLeft(stream))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        // An object that is no message target is passed over.
        cJXAutoRefCount<cIHBMessageTarget2> target;
        VQMReadHBSerializable(stream, cIHBMessageTarget2::kIID, target.AsPPVoidParam());
        if (stream.GetError())
            return false;
        if (target && !IsInBand(target, band))
            mBands[size_t(band)].push_back(target);
    }
    return true;
}
