#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBBitmapHeader.h"
#include "HBFrame/Persist/cHBDither4444.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistBufferResource.h"

#include <array>
#include <vector>

class cJXFile;
struct cHBTargaHeader;
class cIHBBuffer;
class cIHBPersistDBSerialRecord;
class cIHBString;

// An image resource (type 0x856DDBAC): one memory pixel buffer, which also
// answers every interface the resource does not. It decodes Windows bitmaps
// and Targa images into the buffer with the colour type it was made with.
class cHBPersistBufferResource : public cHBPersistResource, public cIHBPersistBufferResource
{
public:
    static constexpr uint32 kResourceType = 0x856DDBAC;

    explicit cHBPersistBufferResource(cHBBufferColorType colorType);
    ~cHBPersistBufferResource() override;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }
    uint32 GetType() const override { return kResourceType; }

    bool GetBuffer(uint32 iid, void** out) override;
    cIHBBuffer* GetBuffer() override;
    bool SetBuffer(cIHBBuffer* buffer) override;

    bool DebugClassTag(cIHBString& tag) const;
    cHBBufferColorType GetColorType() const { return mColorType; }

    // A bitmap, or failing that a Targa image, stored whole in the record.
    bool LoadFromRecord(cIHBPersistDBSerialRecord& record, bool unused);
    bool LoadBMPFromRecord(cIHBPersistDBSerialRecord& record, bool unused);
    bool LoadTGAFromRecord(cIHBPersistDBSerialRecord& record, bool unused);
    // A bitmap file, decoded with the colour type given.
    bool LoadFromFile(const char* path, bool unused, cHBBufferColorType colorType, bool unusedToo);

private:
    using tPalette = std::array<uint8, cHBBitmapHeader::kPaletteBytes>;

    // Reads the palette of paletteSize bytes; false when it is too long.
    static bool ReadPalette(cIHBPersistDBSerialRecord& record, uint64 paletteSize, tPalette& palette);
    bool ReadBMPPixels(cIHBPersistDBSerialRecord& record, const cHBBitmapHeader& header);
    // The rows from the pixel-data offset of a bitmap file.
    bool ReadFilePixels(cJXFile& file, const cHBBitmapHeader& header);
    // Whether run-length data of this length can describe the image's rows.
    static bool FitsRunLengthData(const cHBBitmapHeader& header, uint64 length);
    // Initialises, locks and fills the buffer from the padded rows in
    // mPixels.
    bool DecodeBitmap(const cHBBitmapHeader& header, const tPalette& palette, cHBBufferColorType colorType);
    bool bmp_translate(const cHBBitmapHeader& header, const tPalette& palette, const uint8* pixels);
    bool ReadTGAPixels(cIHBPersistDBSerialRecord& record, const cHBTargaHeader& header);
    bool ConvertTGAPixels(const cHBTargaHeader& header);
    bool DitherWanted() const;

    cHBBufferColorType mColorType;
    cJXAutoRefCount<cIHBBuffer> mpBuffer;
    cHBDither4444 mDither;
    // The decoded rows between reading and translating.
    std::vector<uint8> mPixels;
};
