#pragma once
#include "HBFrame/Persist/cHBDBRecordPackedFile.h"

#include <memory>
#include <vector>

// A record read from memory: small records read whole at open, and
// decompressed ones. Readers of one key share the block.
class cHBDBReadRecordRAM : public cHBDBRecordPackedFile
{
public:
    using SharedMemoryPointer = std::shared_ptr<std::vector<uint8>>;

    // A null block is replaced by a new, empty one.
    cHBDBReadRecordRAM(const cHBPersistResourceKey& key, cHBDBSegmentPackedFile* segment,
                       SharedMemoryPointer memory);

    bool GetFieldVoid(void* bytes, uint32 size) override;
    // Changes the shared bytes only, never the package.
    bool SetFieldVoid(const void* bytes, uint32 size) override;
    uint32 GetSize() override { return uint32(mSize); }
    bool SetSize(uint32) override { return false; }
    uint32 GetPosition() override { return uint32(mPosition); }
    bool SeekAbsolute(uint32 position) override;
    bool SeekRelative(int32 offset) override;
    void DoPostClose() override;

    const SharedMemoryPointer& GetMemory() const { return mMemory; }

private:
    bool Fits(uint32 size) const { return !IsClosed() && int64(mPosition) + size <= mSize; }

    SharedMemoryPointer mMemory;
    int32 mPosition = 0;
    int32 mSize;
};
