#pragma once
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/tHBSndWaveFormat.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

// A data source over a square tone of 16-bit PCM made in memory, counting
// how often it is opened. Its count is atomic: a sound's fade timer may drop
// the sound's reference, and with it the source's, on its own thread.
class cToneDataSource : public cIHBSndDataSource
{
public:
    cToneDataSource(uint16 channels, uint32 rate, uint32 frames, int16 amplitude = 8000)
    {
        mFormat.formatTag = 1;
        mFormat.channels = channels;
        mFormat.samplesPerSecond = rate;
        mFormat.bitsPerSample = 16;
        mFormat.blockAlign = static_cast<uint16>(channels * 2);
        mFormat.averageBytesPerSecond = rate * mFormat.blockAlign;
        for (uint32 frame = 0; frame < frames * channels; ++frame)
        {
            const int16 sample = (frame / channels / 50) % 2 ? amplitude : static_cast<int16>(-amplitude);
            mBytes.push_back(static_cast<uint8>(sample & 0xFF));
            mBytes.push_back(static_cast<uint8>((sample >> 8) & 0xFF));
        }
    }

    int OpenCount() const { return mOpens; }
    // The references held, this test's included.
    uint32 References() const { return mRefCount.load(); }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID && iid != cIHBSndDataSource::kIID)
            return false;
        *out = static_cast<cIHBSndDataSource*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        const uint32 left = --mRefCount;
        if (left == 0)
            delete this;
        return left;
    }

    bool SetPath(const char*) override { return false; }
    bool GetPath(cIHBString&) override { return false; }
    bool SetKey(const cHBPersistResourceKey&) override { return false; }
    bool GetKey(cHBPersistResourceKey&) override { return false; }
    bool Open() override
    {
        ++mOpens;
        mOpen = true;
        mPosition = 0;
        return true;
    }
    bool Close() override
    {
        mOpen = false;
        return true;
    }
    bool IsOpen() override { return mOpen; }
    uint32 GetDataSize() override { return static_cast<uint32>(mBytes.size()); }
    bool Lock(uint8**, uint32*) override { return false; }
    bool Unlock() override { return false; }
    bool IsLocked() override { return false; }
    uint32 ReadPart(uint8* destination, int32 length) override
    {
        const uint32 count = std::min<uint32>(static_cast<uint32>(std::max(length, 0)),
                                              static_cast<uint32>(mBytes.size()) - mPosition);
        std::memcpy(destination, mBytes.data() + mPosition, count);
        mPosition += count;
        return count;
    }
    bool ReadReset() override
    {
        mPosition = 0;
        return true;
    }
    const tHBSndWaveFormat* GetWaveFormat() override { return &mFormat; }
    bool DataIsValid() override { return true; }
    bool SetDataIsValid(bool) override { return true; }
    uint32 GetPosition() override { return mPosition; }
    bool SetPosition(uint32 position) override
    {
        mPosition = std::min<uint32>(position, static_cast<uint32>(mBytes.size()));
        return true;
    }

private:
    std::atomic<uint32> mRefCount{0};
    tHBSndWaveFormat mFormat;
    std::vector<uint8> mBytes;
    uint32 mPosition = 0;
    bool mOpen = false;
    int mOpens = 0;
};
