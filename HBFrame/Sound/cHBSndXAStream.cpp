/*
 * Serves PCM reads of any size from fixed-size frames. Read drains mOutput and calls DecodeFrame
 * when it is empty, which in turn calls RefillBlock when mBlock has no whole frame left. Once
 * mEnded is set it holds until the next Start, and reads past the decoded output give zeros.
 */
#include "HBFrame/Sound/cHBSndXAStream.h"

#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <algorithm>
#include <cstring>

void cHBSndXAStream::Start(uint32 channels, uint32 position, uint32 recordSize)
{
    mChannels = channels;
    mRecordSize = recordSize;
    // Keeps mConsumed at or below mRecordSize, so the unsigned subtraction in RefillBlock can't
    // wrap.
    mConsumed = std::min(position, recordSize);
    mBlockLength = 0;
    mFrameOffset = 0;
    mOutputIndex = 0;
    mOutputLength = 0;
    mEnded = false;
}

void cHBSndXAStream::Read(cIHBPersistDBSerialRecord& record, uint8* destination, uint32 count)
{
    while (count > 0)
    {
        if (mOutputIndex == mOutputLength && !DecodeFrame(record))
        {
            std::memset(destination, 0, count);
            return;
        }
        // From an empty output, a mono read of 100 bytes takes 56 from one frame and 44 from the
        // next, whose last 12 wait.
        const uint32 taken = std::min(count, mOutputLength - mOutputIndex);
        std::memcpy(destination, mOutput.data() + mOutputIndex, taken);
        mOutputIndex += taken;
        destination += taken;
        count -= taken;
    }
}

bool cHBSndXAStream::DecodeFrame(cIHBPersistDBSerialRecord& record)
{
    const uint32 frameBytes = cHBSndXAFrameDecoder::FrameBytes(mChannels);
    // A full block of 3840 bytes is 256 mono or 128 stereo frames, so it ends on a frame boundary
    // and a refill cuts no frame in two.
    if (mFrameOffset + frameBytes > mBlockLength && !RefillBlock(record))
        return false;
    // A last block too short for its final frame ends the stream there.
    if (mFrameOffset + frameBytes > mBlockLength)
    {
        mEnded = true;
        return false;
    }
    const uint8* frame = mBlock.data() + mFrameOffset;
    if (mChannels == 2)
        mDecoder.DecodeStereo(frame, mOutput.data());
    else
        mDecoder.DecodeMono(frame, mOutput.data());
    mFrameOffset += frameBytes;
    mOutputIndex = 0;
    mOutputLength = cHBSndXAFrameDecoder::FrameOutputBytes(mChannels);
    return true;
}

bool cHBSndXAStream::RefillBlock(cIHBPersistDBSerialRecord& record)
{
    const uint32 length = std::min(kBlockBytes, mRecordSize - mConsumed);
    // Each block is read from where the last ended, wherever the record was
    // moved in between.
    if (mEnded || length == 0 || !record.SeekAbsolute(mConsumed) ||
        !record.GetFieldVoid(mBlock.data(), length))
    {
        mEnded = true;
        return false;
    }
    mConsumed += length;
    mBlockLength = length;
    mFrameOffset = 0;
    return true;
}
