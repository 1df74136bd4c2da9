#include "Q3DLib/cQ3DFSHTexture.h"

#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"

#include <algorithm>
#include <bit>

namespace
{
struct cCodeFormat
{
    uint32 mCode;
    uint32 mFormat;
    uint32 mType;
    uint32 mMinimumSize;
};

constexpr uint32 kPalettised = 0x7B;
constexpr uint32 kDXT1 = 0x60;

// The 16-bit codes carry the driver's packed data types (4444, 565 and
// 1555, highest bits first), so that the driver can load them.
constexpr cCodeFormat kCodeFormats[] = {
    {kDXT1, 7, 0, 4},
    {0x61, 9, 0, 4},
    {0x62, 10, 0, 4},
    {0x64, 4, 0, 1},
    {0x65, 6, 0, 1},
    {0x6D, 3, nJXKorGL::kGDTypeUnsignedShort4444Rev, 1},
    {0x78, 2, nJXKorGL::kGDTypeUnsignedShort565Rev, 1},
    {kPalettised, 5, 0, 1},
    {0x7D, 3, 1, 1},
    {0x7E, 3, nJXKorGL::kGDTypeUnsignedShort1555Rev, 1},
    {0x7F, 2, 1, 1},
};

uint32 Raised(int32 size, uint32 minimumSize)
{
    return std::max(uint32(size), minimumSize);
}

// The bytes a load or a decoder reads from a level: compressed levels in
// whole blocks, which a level no multiple of 4 wide fills only in part.
uint64 ReadLevelBytes(uint32 format, uint64 width, uint64 height, uint64 texelBytes)
{
    return std::max(texelBytes,
                    nJXKorGL::CompressedLevelBytes(eGDTextureFormat(format), uint32(width), uint32(height)));
}
} // namespace

bool cQ3DFSHTexture::MapCode(uint32 code, int32 position, uint32& format, uint32& type, uint32& minimumSize)
{
    for (const cCodeFormat& entry : kCodeFormats)
        if (entry.mCode == code)
        {
            // A DXT1 entry with a position value carries one-bit alpha.
            format = code == kDXT1 && position != 0 ? 8 : entry.mFormat;
            type = entry.mType;
            minimumSize = entry.mMinimumSize;
            return true;
        }
    return false;
}

bool cQ3DFSHTexture::Read(uint32 type, cIHBPersistDBSerialRecord& record)
{
    mLevels.clear();
    mLevelBytes.clear();
    mImageWidths.clear();
    mBufInfo = {};
    if ((type != kType && type != kAlternateType) || !Open(record))
        return false;
    cQ3DShapeFile::cFrameInfo first;
    uint32 minimumSize = 1;
    if (mShapeFile.GetNumFrames() == 0 || !mShapeFile.SetCurrentFrameByIndex(0) ||
        !mShapeFile.GetCurrentFrameInfo(first) ||
        !MapCode(first.mCode, first.mPosition, mBufInfo.mTextureFormat, mBufInfo.mDataType, minimumSize) ||
        !HasWantedPalette(first.mCode) || (first.mHeight != 0 && !std::has_single_bit(uint32(first.mHeight))))
        return false;
    mBufInfo.mImageCount = mShapeFile.GetNumFrames();
    mBufInfo.mLevelCount = first.mMipmapCount + 1;
    mBufInfo.mWidth = Raised(first.mWidth, minimumSize);
    mBufInfo.mHeight = Raised(first.mHeight, minimumSize);
    mBufInfo.mRowPitch = mBufInfo.mWidth;
    return mbInformationOnly || FindLevels(first, minimumSize);
}

bool cQ3DFSHTexture::Open(cIHBPersistDBSerialRecord& record)
{
    mShapeFile.Close();
    if (mbInformationOnly ? mShapeFile.OpenInfoOnly(&record) : mShapeFile.Open(&record))
        return true;
    mShapeFile.Close();
    return false;
}

bool cQ3DFSHTexture::HasWantedPalette(uint32 code) const
{
    // Information only holds too few bytes to reach the palette; the full
    // read checks it.
    if (code != kPalettised || mbInformationOnly)
        return true;
    cQ3DShapeFile::cPaletteInfo palette;
    return mShapeFile.GetCurrentFramePaletteInfo(palette) && palette.mWidth == 256 && palette.mHeight == 1;
}

bool cQ3DFSHTexture::FindLevels(const cQ3DShapeFile::cFrameInfo& first, uint32 minimumSize)
{
    const uint32 levels = mBufInfo.mLevelCount;
    const uint32 bytesPerTexelTimes2 = cQ3DShapeFile::PixelWidthMul2(first.mCode);
    mLevels.resize(size_t(mBufInfo.mImageCount) * levels);
    mLevelBytes.resize(mLevels.size());
    mImageWidths.resize(mBufInfo.mImageCount);
    for (uint32 i = 0; i < mBufInfo.mImageCount; ++i)
    {
        cQ3DShapeFile::cFrameInfo entry;
        if (!mShapeFile.SetCurrentFrameByIndex(int32(i)) || !mShapeFile.GetCurrentFrameInfo(entry) ||
            entry.mHeight != first.mHeight || entry.mCode != first.mCode ||
            entry.mMipmapCount != first.mMipmapCount)
            return false;
        // Each entry at its own width: another width is another level size.
        uint64 width = Raised(entry.mWidth, minimumSize);
        uint64 height = mBufInfo.mHeight;
        uint64 start = 0;
        for (uint32 j = 0; j < levels; ++j)
        {
            const uint64 size = width * height * bytesPerTexelTimes2 / 2;
            if (start + ReadLevelBytes(mBufInfo.mTextureFormat, width, height, size) > entry.mTexelBytes)
                return false;
            mLevels[size_t(i) * levels + j] = entry.mpTexels + start;
            mLevelBytes[size_t(i) * levels + j] = entry.mTexelBytes - start;
            start += (size + 15) & ~uint64(15);
            width = width > minimumSize ? width / 2 : width;
            height = height > minimumSize ? height / 2 : height;
        }
        // The texture's width stays entry 0's, the one the information-only
        // read can also see; wider entries are known by their own widths.
        mImageWidths[i] = uint32(Raised(entry.mWidth, minimumSize));
    }
    mBufInfo.mpLevels = mLevels.data();
    mBufInfo.mpLevelBytes = mLevelBytes.data();
    const bool sameWidths = std::all_of(mImageWidths.begin(), mImageWidths.end(),
                                        [&](uint32 width) { return width == mImageWidths[0]; });
    mBufInfo.mpImageWidths = sameWidths ? nullptr : mImageWidths.data();
    mShapeFile.SetCurrentFrameByIndex(0);
    return true;
}
