#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBPersistDBSerialRecord;

// Reads a shape file ("SHPI"): a directory of named entries, each a block of
// texels with optional attached blocks such as a palette. Holds its own copy
// of the file and answers for one current entry at a time. Every offset, chain
// link and size in the file is checked against the bytes held before use, so
// the pointers it hands out never reach past the copy.
class cQ3DShapeFile
{
public:
    struct cFrameInfo
    {
        uint32 mCode = 0;
        int32 mWidth = 0;
        int32 mHeight = 0;
        uint32 mName = 0;
        uint32 mReserved = 0;
        const uint8* mpTexels = nullptr;
        int32 mPosition = 0;
        uint32 mMipmapCount = 0;
        // Bytes held from mpTexels to the end of the copy.
        uint64 mTexelBytes = 0;
    };

    struct cPaletteInfo
    {
        uint32 mCode = 0;
        uint32 mWidth = 0;
        uint32 mHeight = 0;
        uint32 mField10 = 0;
        const uint8* mpData = nullptr;
        // Bytes held from mpData to the end of the copy; at least the
        // palette's colours.
        uint64 mDataBytes = 0;
    };

    // Where the current entry lies in the file: its block's offset and the
    // bytes up to the next entry's block, or to the end of the bytes held.
    struct cFrameExtent
    {
        uint32 mOffset = 0;
        uint64 mSize = 0;
    };

    static constexpr uint32 kHeaderSize = 16;
    static constexpr uint32 kBlockHeaderSize = 16;

    cQ3DShapeFile() = default;
    ~cQ3DShapeFile() { Close(); }
    cQ3DShapeFile(const cQ3DShapeFile&) = delete;
    cQ3DShapeFile& operator=(const cQ3DShapeFile&) = delete;

    // Reads the whole file from the record's position and selects entry 0.
    bool Open(cIHBPersistDBSerialRecord* record);
    // Copies a file held in memory, whose length field must equal length, and
    // selects entry 0.
    bool Open(const void* bytes, uint32 length);
    // Reads the header, the directory and what follows it up to a multiple of
    // 16 bytes; enough for the first entry's block header. Selects nothing.
    bool OpenInfoOnly(cIHBPersistDBSerialRecord* record);
    bool Close();
    bool IsOpen() const { return !mBytes.empty(); }

    uint32 GetNumFrames() const { return mNumFrames; }
    int32 GetCurrentFrameIndex() const { return mCurrentFrame; }
    bool SetCurrentFrameByIndex(int32 index);
    bool GetCurrentFrameInfo(cFrameInfo& info) const;
    bool GetCurrentFramePaletteInfo(cPaletteInfo& info) const;
    bool GetCurrentFrameExtent(cFrameExtent& extent) const;

    // Twice the bytes per texel of a texel code; 0 for codes that are no texture.
    static uint32 PixelWidthMul2(uint32 code);
    // Bytes per colour of a palette code; 0 for codes that are no palette.
    static uint32 PaletteColorBytes(uint32 code);
    void DumpShapeFile(const char*) const {}

private:
    struct cBlockHeader
    {
        uint32 mCode = 0;
        uint32 mNextOffset = 0;
        int16 mWidth = 0;
        int16 mHeight = 0;
        uint16 mField10 = 0;
        uint32 mPositionWord = 0;
    };

    // Checks the header and the directory of the bytes held; false drops them.
    bool AdoptHeader(uint64 requiredLength);
    // Selects entry 0 after an open; without it the copy is dropped.
    bool SelectFirstFrame();
    bool ReadBlockHeader(uint64 offset, cBlockHeader& header) const;
    uint32 EntryOffset(uint32 index) const;
    uint32 EntryName(uint32 index) const;
    // The little-endian value at a position of the copy; 0 outside it.
    uint32 ReadUint32At(uint64 position) const;
    // The first palette block attached to the block at offset, or -1.
    int64 FindPalette(uint64 offset, uint32 nextOffset) const;
    bool PaletteFits(uint64 offset, const cBlockHeader& header) const;
    void Forget();

    std::vector<uint8> mBytes;
    uint32 mNumFrames = 0;
    int32 mCurrentFrame = -1;
    int64 mPaletteOffset = -1;
};
