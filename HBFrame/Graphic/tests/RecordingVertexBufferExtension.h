/*
 * Simulates a driver's vertex buffer in ordinary memory, so a test can see what was written and
 * drawn. GetVertices starts the buffer over, ContinueVertices takes the next piece behind it, and
 * an indexed draw copies everything taken so far into a batch. GetVertices has to come first,
 * because it alone sizes the memory.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGDriverVertexBufferExtension.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include <cstring>
#include <vector>

// A driver's vertex-buffer extension that keeps the vertices written into it
// and every batch drawn, for one buffer of a chosen format and capacity.
class cRecordingVertexBufferExtension : public cIHBGDriverVertexBufferExtension, public cJXUnknown
{
public:
    static constexpr uint32 kName = 7;
    // Used whatever mFormat says, so the chosen format must be one of 32-byte vertices.
    static constexpr uint32 kVertexBytes = 32;

    struct cBatch
    {
        std::vector<uint8> vertices;
        std::vector<uint16> indices;
        uint32 byteSize = 0;
    };

    // Holds a reference of its own, so paired AddRef and Release calls by users do not bring the
    // count to zero.
    cRecordingVertexBufferExtension() { AddRef(); }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBGDriverVertexBufferExtension::kIID)
            return cJXUnknown::QueryInterface(iid, out);
        *out = static_cast<cIHBGDriverVertexBufferExtension*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    uint32 GetVertexBufferName(eGDVertexFormat) override { return kName; }
    eGDVertexFormat VertexBufferType(uint32) override { return mFormat; }
    uint32 MaxVertices(uint32) override { return mCapacity; }
    void* GetVertices(uint32, uint32 count) override
    {
        mGetCounts.push_back(count);
        // Clears the whole buffer, by default 4096 x 32 = 131072 bytes; batches already recorded
        // are copies and keep their vertices.
        mMemory.assign(size_t(mCapacity) * kVertexBytes, 0);
        mUsed = 0;
        return Take(count);
    }
    void* ContinueVertices(uint32, uint32 count) override
    {
        mContinueCounts.push_back(count);
        return mbCanContinue ? Take(count) : nullptr;
    }
    void ReleaseVertices(uint32) override { ++mReleases; }
    void DrawPrims(uint32, eGDPrimType, void*, uint32) override {}
    void DrawPrimsIndexed(uint32, eGDPrimType, uint32 indexCount, uint16* indices, void*,
                          uint32 byteSize) override
    {
        // Copies from the buffer's start, not from the latest piece: after GetVertices with 4 and
        // ContinueVertices with 2, the batch holds six vertices, 192 bytes.
        mBatches.push_back({std::vector<uint8>(mMemory.begin(), mMemory.begin() + mUsed * kVertexBytes),
                            std::vector<uint16>(indices, indices + indexCount), byteSize});
    }
    void Reset() override {}

    // Forgets what was recorded.
    void ClearRecords()
    {
        // The memory, mUsed and the test's settings stay, so pieces can still be continued
        // afterwards.
        mGetCounts.clear();
        mContinueCounts.clear();
        mReleases = 0;
        mBatches.clear();
    }

    eGDVertexFormat mFormat = kGDVertexFormatV3F_C4UB_2T2F;
    uint32 mCapacity = 4096;
    bool mbCanContinue = true;
    std::vector<uint32> mGetCounts;
    std::vector<uint32> mContinueCounts;
    int mReleases = 0;
    std::vector<cBatch> mBatches;

private:
    void* Take(uint32 count)
    {
        // A piece fits whole or not at all: with 4000 of 4096 used, 96 more succeed, while 97 give
        // null and leave mUsed at 4000.
        if (mUsed + count > mCapacity)
            return nullptr;
        void* memory = mMemory.data() + size_t(mUsed) * kVertexBytes;
        mUsed += count;
        return memory;
    }

    std::vector<uint8> mMemory;
    uint32 mUsed = 0;
};
