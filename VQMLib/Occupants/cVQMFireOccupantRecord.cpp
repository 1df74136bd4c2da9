/*
 * Saves and loads a fire as one versioned record. Reading gathers the fire's fields and flames in
 * locals and takes them over only after the last flame has read. The flame counts, hose count,
 * deadline and family are not among the fields written here, and read flames have no effect until
 * they are updated, as Init does.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <algorithm>

namespace
{
// The least a flame's record takes: version, side, orientation, position
// and a transform of no parts.
constexpr uint64 kLeastFlameBytes = 2 + 1 + 4 + 3 * 4 + 1;
} // namespace

bool cVQMFireOccupant::Write(cIHBOStream& stream) const
{
    bool written = true;
    const bool record = WriteFamilyRecord(stream, kRecordVersion,
                                          [&]
                                          {
                                              // Read takes the fields back in this order, so a
                                              // change here needs the same change there.
                                              stream.SetUint32(mCounter);
                                              stream.SetUint32(mStage);
                                              stream.SetUint32(mMaxStage);
                                              // The lambda answers nothing, so failures are
                                              // carried out in this flag; once it is false, no
                                              // further flame is written.
                                              written = VQMWriteHBSerializable(stream, mpTarget.operator->());
                                              stream.SetUint32(uint32(mFlames.size()));
                                              for (const auto& flame : mFlames)
                                                  written = written && flame->Write(stream);
                                          });
    return record && written;
}

bool cVQMFireOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    uint32 counter = 0;
    uint32 stage = kNoStage;
    uint32 maxStage = kDefaultMaxStage;
    cJXAutoRefCount<cIVQMOccupant> target;
    uint32 count = 0;
    // The count is bounded before memory is reserved for it. A flame takes at least 2 + 1 + 4 + 12
    // + 1 = 20 bytes, so five need at least 100.
    if (!stream.GetUint32(counter) || !stream.GetUint32(stage) || !stream.GetUint32(maxStage) ||
        !VQMReadHBSerializable(stream, cIVQMOccupant::kIID, target.AsPPVoidParam()) ||
        !VQMReadBoundedCount(stream, count, kVQMMaxStreamedVectorSize, kLeastFlameBytes))
        return false;
    std::vector<std::unique_ptr<cVQMFlame>> flames;
    flames.reserve(count);
    for (uint32 i = 0; i < count; ++i)
        if (!flames.emplace_back(std::make_unique<cVQMFlame>())->Read(stream))
            return false;
    if (stream.GetError())
        return false;
    mCounter = counter;
    // The stage effects end at the last; "no stage" stays as it is.
    mStage = stage == kNoStage ? stage : std::min(stage, cVQMFlame::kLastStageWithEffect);
    mMaxStage = maxStage;
    mpTarget = target;
    ShutdownFlames();
    mFlames = std::move(flames);
    // The record does not say how the flames were placed, so they keep their stored places and
    // ViewUpdate leaves them alone.
    mbPlacedOnModel = false;
    return true;
}
