#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistBinaryResource.h"

#include <memory>

// Owns a copy of the bytes; a shorter SetData keeps the larger buffer.
class cHBPersistBinaryResource : public cHBPersistResource, public cIHBPersistBinaryResource
{
public:
    static constexpr uint32 kType = 0xCA63E2A3;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Null data or a zero length frees the buffer.
    bool SetData(void* data, uint32 length) override;
    void* GetData() const override;
    uint32 GetDataLength() const override;

    ~cHBPersistBinaryResource() override = default;

private:
    std::unique_ptr<uint8[]> mpData;
    uint32 mCapacity = 0;
    uint32 mLength = 0;
};
