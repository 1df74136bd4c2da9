#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBBufferResource.h"
#include "HBFrame/Persist/cHBBitmapHeader.h"
#include "HBFrame/Persist/cHBPersistResource.h"

#include <array>

class cIHBString;

// The versioned buffer resource (type 0x62B9DA24). Records are told apart by
// their first eight bytes: a 4-, 8- or 24-bit bitmap ("BM"), pixel values
// (version 0), or a raw (1) or compressed (2) pixel block. Buffers are
// written as compressed blocks (write version 2) or as 24-bit bitmaps
// (kWriteVersionBitmap).
class cHBBufferResource : public cHBPersistResource, public cIHBBufferResource
{
public:
    static constexpr uint32 kResourceType = 0x62B9DA24;
    static constexpr uint32 kWriteVersionBlock = 2;
    static constexpr uint32 kWriteVersionBitmap = 0x55D4FB53;

    cHBBufferResource();
    ~cHBBufferResource() override = default;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    // Every interface the buffer has is answered by the buffer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }

    bool DebugClassTag(cIHBString&) const { return false; }
    bool DebugTypeTag(cIHBString&) const { return false; }

    bool SetBuffer(cIHBBuffer* buffer) override;
    bool GetBuffer(cIHBBuffer** out) override;
    bool GetBufferAs(uint32 iid, void** out) override;
    bool LoadFromSerialRecord(cIHBPersistDBSerialRecord* record, cHBBufferColorType colorType) override;
    bool SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 writeVersion) override;

private:
    using tPalette = std::array<uint8, cHBBitmapHeader::kPaletteBytes>;

    bool LoadBitmap(cIHBPersistDBSerialRecord& record, const uint8* firstBytes, cHBBufferColorType colorType);
    bool translate_bmp(const cHBBitmapHeader& header, const tPalette& palette, const uint8* pixels);
    bool save_bitmap_24(cIHBPersistDBSerialRecord& record);

    cJXAutoRefCount<cIHBBuffer> mpBuffer;
};
