#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Sound/cHBSndXAFrameDecoder.h"

#include <array>

class cIHBPersistDBSerialRecord;

// The frames of an XA record decoded as they are read: the record is read a
// block at a time and one frame's output waits for the next read. Past the
// last whole frame, or once the record fails a read, the PCM is silence.
class cHBSndXAStream
{
public:
    static constexpr uint32 kBlockBytes = 3840;

    // Starts at the record's current position, with the frames running to
    // recordSize. The predictors carry on from what was decoded before.
    void Start(uint32 channels, uint32 position, uint32 recordSize);
    // Fills count bytes of PCM from the record's frames.
    void Read(cIHBPersistDBSerialRecord& record, uint8* destination, uint32 count);

private:
    // Decodes the next frame into the output; false when none is left whole.
    bool DecodeFrame(cIHBPersistDBSerialRecord& record);
    bool RefillBlock(cIHBPersistDBSerialRecord& record);

    cHBSndXAFrameDecoder mDecoder;
    uint32 mChannels = 1;
    uint32 mRecordSize = 0;
    uint32 mConsumed = 0;
    std::array<uint8, kBlockBytes> mBlock{};
    uint32 mBlockLength = 0;
    uint32 mFrameOffset = 0;
    std::array<uint8, cHBSndXAFrameDecoder::kStereoOutputBytes> mOutput{};
    uint32 mOutputIndex = 0;
    uint32 mOutputLength = 0;
    bool mEnded = false;
};
