/*
 * Decodes bitmap and Targa images into one pixel buffer. A load parses the header, gathers the
 * source rows in mPixels, then initialises and locks the buffer and converts the rows into it.
 * Bitmaps come from a record or a file and meet in DecodeBitmap; Targa images come from records
 * and finish in ConvertTGAPixels. The loads share mPixels, mDither and the buffer, so two loads on
 * one object must not overlap. A load that fails late can leave the buffer already initialised for
 * the new image.
 */
#include "HBFrame/Persist/cHBPersistBufferResource.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cJXRGBColorConverter.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Persist/HBBitmapRLE.h"
#include "HBFrame/Persist/HBRecordBytes.h"
#include "HBFrame/Persist/cHBBitmapTranslator.h"
#include "HBFrame/Persist/cHBTargaHeader.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr auto kBitmapLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter;
constexpr auto kTargaLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockFontRenderer;
// A bitmap file's info header and a full palette, read in one go.
constexpr uint32 kFileInfoAndPaletteSize = cHBBitmapHeader::kInfoHeaderSize + cHBBitmapHeader::kPaletteBytes;

// The 4- and 8-bit images index a palette; run-length data is 8-bit.
bool UsesPalette(const cHBBitmapHeader& header)
{
    return header.bitCount != 24 || header.compression == cHBBitmapHeader::kCompressionRLE8;
}

// The source layout of Targa pixels of the given size.
cJXRGBColorConverter::Format TargaFormat(const cHBTargaHeader& header)
{
    switch (header.PixelBytes())
    {
    case 4:
        return {32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF};
    case 3:
        return {24, 0, 0xFF0000, 0xFF00, 0xFF};
    default:
        // The top bit is alpha only when the image says it has alpha bits.
        const uint32 alpha = (header.descriptor & cHBTargaHeader::kDescriptorAlphaBits) != 0 ? 0x8000 : 0;
        // Red, green and blue take five bits each: bits 10 to 14, 5 to 9 and 0 to 4.
        return {16, alpha, 0x7C00, 0x03E0, 0x001F};
    }
}

// The caller sizes pixels to the whole image, and that size ends the loop: packets are consumed
// until it is full and bytes left over are ignored. Input that runs out early gives false.
bool ExpandTargaPackets(const std::vector<uint8>& packets, uint32 pixelBytes, std::vector<uint8>& pixels)
{
    size_t at = 0;
    size_t written = 0;
    while (written < pixels.size())
    {
        if (at >= packets.size())
            return false;
        const uint8 packet = packets[at++];
        // The low seven bits hold the count less one and the top bit marks a repeat. With 3-byte
        // pixels, 0x82 reads 3 bytes and writes 9, while 0x02 reads 9 and writes 9.
        const size_t count = size_t(packet & 0x7F) + 1;
        const bool repeated = (packet & 0x80) != 0;
        const size_t sourceBytes = repeated ? pixelBytes : count * pixelBytes;
        // Both ends are checked before the packet is copied, so the loop below needs no checks.
        // Neither position ever passes the end of its vector, so the subtractions cannot wrap.
        if (count * pixelBytes > pixels.size() - written || sourceBytes > packets.size() - at)
            return false;
        for (size_t i = 0; i < count; ++i)
        {
            const size_t from = at + (repeated ? 0 : i * pixelBytes);
            std::memcpy(pixels.data() + written, packets.data() + from, pixelBytes);
            written += pixelBytes;
        }
        at += sourceBytes;
    }
    return true;
}
} // namespace

cHBPersistBufferResource::cHBPersistBufferResource(cHBBufferColorType colorType)
    : mColorType(colorType), mpBuffer(CreateMemoryBuffer())
{
    mKey.type = kResourceType;
}

cHBPersistBufferResource::~cHBPersistBufferResource() = default;

bool cHBPersistBufferResource::QueryInterface(uint32 iid, void** out)
{
    if (out == nullptr)
        return false;
    // The order decides who answers: this interface, then the base, and the buffer last, so the
    // resource keeps its own identity when both know an interface.
    if (iid == cIHBPersistBufferResource::kIID)
    {
        *out = static_cast<cIHBPersistBufferResource*>(this);
        AddRef();
        return true;
    }
    if (cHBPersistResource::QueryInterface(iid, out))
        return true;
    return mpBuffer && mpBuffer->QueryInterface(iid, out);
}

bool cHBPersistBufferResource::GetBuffer(uint32 iid, void** out)
{
    return mpBuffer && out != nullptr && mpBuffer->QueryInterface(iid, out);
}

cIHBBuffer* cHBPersistBufferResource::GetBuffer()
{
    // The added reference belongs to the caller, who must release it.
    if (mpBuffer)
        mpBuffer->AddRef();
    return mpBuffer;
}

bool cHBPersistBufferResource::SetBuffer(cIHBBuffer* buffer)
{
    // Null is accepted; later loads then fail when they reach the missing buffer.
    mpBuffer = buffer;
    return true;
}

bool cHBPersistBufferResource::DebugClassTag(cIHBString& tag) const
{
    tag.FromChar("cVQRBuffer : ");
    return true;
}

bool cHBPersistBufferResource::LoadFromRecord(cIHBPersistDBSerialRecord& record, bool unused)
{
    // The bitmap attempt moves the record's position even when it fails, so the Targa attempt must
    // start by seeking back to 0.
    if (LoadBMPFromRecord(record, unused))
        return true;
    return record.SeekAbsolute(0) && LoadTGAFromRecord(record, unused);
}

bool cHBPersistBufferResource::LoadBMPFromRecord(cIHBPersistDBSerialRecord& record, bool)
{
    uint8 headerBytes[cHBBitmapHeader::kSize];
    if (!record.GetFieldVoid(headerBytes, sizeof headerBytes))
        return false;
    const cHBBitmapHeader header = cHBBitmapHeader::Parse(headerBytes);
    if (!header.IsReadable() || header.compression > cHBBitmapHeader::kCompressionRLE8)
        return false;
    tPalette palette{};
    const uint32 fullPalette = header.bitCount == 4 && header.compression == 0 ? 16 : 256;
    // A 24-bit image may list colours it does not index. They still lie before the pixels in the
    // record and have to be read to get past them.
    const bool hasPalette = header.colorsUsed != 0 || UsesPalette(header);
    if (hasPalette && !ReadPalette(record, header.PaletteSize(fullPalette), palette))
        return false;
    if (header.pixelOffset < cHBBitmapHeader::kInfoHeaderSize || !ReadBMPPixels(record, header))
        return false;
    return DecodeBitmap(header, palette, mColorType);
}

bool cHBPersistBufferResource::ReadPalette(cIHBPersistDBSerialRecord& record, uint64 paletteSize,
                                           tPalette& palette)
{
    // The size comes from the header, and a longer one would overrun the fixed array. Zero skips
    // the read and leaves the palette as it was.
    if (paletteSize > palette.size())
        return false;
    return paletteSize == 0 || record.GetFieldVoid(palette.data(), uint32(paletteSize));
}

bool cHBPersistBufferResource::ReadBMPPixels(cIHBPersistDBSerialRecord& record, const cHBBitmapHeader& header)
{
    if (header.compression == cHBBitmapHeader::kCompressionNone)
        return ReadRecordBytes(record, header.PixelAreaSize(), mPixels);
    // Without an image size, the length is what follows the pixel offset. An offset of 500 in a
    // 400-byte file gives -100, which the signed test below rejects.
    const uint64 length =
        header.imageSize != 0 ? header.imageSize : int64(header.fileSize) - int64(header.pixelOffset);
    std::vector<uint8> packed;
    if (int64(length) <= 0 || length >= header.fileSize || !ReadRecordBytes(record, length, packed) ||
        !FitsRunLengthData(header, length))
        return false;
    // Run-length data may skip pixels, so the area is cleared first to give those a defined index
    // of 0.
    mPixels.assign(size_t(header.PixelAreaSize()), 0);
    return ExpandBitmapRLE8(packed.data(), packed.size(), mPixels.data(), header.RowLength(),
                            uint32(header.height));
}

bool cHBPersistBufferResource::FitsRunLengthData(const cHBBitmapHeader& header, uint64 length)
{
    // Comparing the claimed pixels with the most this length can expand to stops a short stream
    // with huge dimensions before its pixel area is allocated. The product is taken in 64 bits
    // because it can exceed 32.
    return uint64(header.RowPixelBytes()) * uint32(header.height) <= MostBitmapRLE8Bytes(length);
}

bool cHBPersistBufferResource::DecodeBitmap(const cHBBitmapHeader& header, const tPalette& palette,
                                            cHBBufferColorType colorType)
{
    if (!mpBuffer || !mpBuffer->Init(uint32(header.width), uint32(header.height), colorType) ||
        !mpBuffer->Lock(kBitmapLock))
        return false;
    // The result is held so that the buffer is unlocked, with the flags it was locked with,
    // whether or not the translation worked.
    const bool translated = bmp_translate(header, palette, mPixels.data());
    mpBuffer->Unlock(kBitmapLock);
    return translated;
}

bool cHBPersistBufferResource::bmp_translate(const cHBBitmapHeader& header, const tPalette& palette,
                                             const uint8* pixels)
{
    cHBBitmapTranslator::Options options;
    options.allow8To32 = true;
    // DitherWanted asks the buffer for its actual colour type, so this has to run after Init.
    options.dither = DitherWanted() ? &mDither : nullptr;
    return cHBBitmapTranslator(*mpBuffer, options).Translate({header, palette, pixels});
}

// Only a resource that left the format to the buffer dithers: a caller who
// asked for 4444 by name gets the exact conversion.
bool cHBPersistBufferResource::DitherWanted() const
{
    return mColorType.type == cHBBufferColorType::kColorTypeScreen &&
           mpBuffer->GetColorType().type == cHBBufferColorType::kColorType4444;
}

bool cHBPersistBufferResource::LoadFromFile(const char* path, bool, cHBBufferColorType colorType, bool)
{
    if (path == nullptr || *path == '\0')
        return false;
    cJXAutoRefCount<cJXFile> file(new cJXFile(path));
    uint8 headerBytes[cHBBitmapHeader::kSize] = {};
    uint8 infoAndPalette[kFileInfoAndPaletteSize] = {};
    // Goes in as the size wanted and comes back as the size read, which is checked below against
    // what the header needs.
    uint32 delivered = kFileInfoAndPaletteSize;
    if (!file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1) ||
        !file->Read(headerBytes, cHBBitmapHeader::kFileHeaderSize) ||
        !file->ReadWithCount(infoAndPalette, delivered))
        return false;
    // Joining the two reads gives Parse one contiguous header, as it gets from a record.
    std::memcpy(headerBytes + cHBBitmapHeader::kFileHeaderSize, infoAndPalette,
                cHBBitmapHeader::kInfoHeaderSize);
    const cHBBitmapHeader header = cHBBitmapHeader::Parse(headerBytes);
    // A palette is only as good as the bytes the file held for it.
    const uint64 paletteSize = UsesPalette(header) ? header.PaletteSize(header.bitCount == 4 ? 16 : 256) : 0;
    // At most a full palette was read after the info header, so this check also bounds the palette
    // copy below. The combined read may have run past the start of the pixels, hence the seek.
    if (delivered < cHBBitmapHeader::kInfoHeaderSize + paletteSize || !header.IsReadable() ||
        header.compression > cHBBitmapHeader::kCompressionRLE8 ||
        file->SeekToPosition(header.pixelOffset) != header.pixelOffset)
        return false;
    tPalette palette{};
    std::memcpy(palette.data(), infoAndPalette + cHBBitmapHeader::kInfoHeaderSize, size_t(paletteSize));
    if (!ReadFilePixels(*file, header))
        return false;
    return DecodeBitmap(header, palette, colorType);
}

bool cHBPersistBufferResource::ReadFilePixels(cJXFile& file, const cHBBitmapHeader& header)
{
    const uint64 area = header.PixelAreaSize();
    // An offset at or past the end of the file gives zero instead of a wrapped difference.
    const uint64 available = file.Length() > header.pixelOffset ? file.Length() - header.pixelOffset : 0;
    if (header.compression == cHBBitmapHeader::kCompressionNone)
    {
        if (area > available)
            return false;
        mPixels.resize(size_t(area));
        return file.Read(mPixels.data(), uint32(area));
    }
    if (!FitsRunLengthData(header, available))
        return false;
    // Run-length data is read up to twice the size it expands to.
    uint32 length = uint32(std::min(available, 2 * area));
    // For an area of 1000 bytes, 5000 available gives a length of 2000, and 1200 available gives
    // 1200.
    std::vector<uint8> packed(length);
    mPixels.assign(size_t(area), 0);
    // length is updated to the bytes read, and only those are expanded even if packed is larger.
    return file.ReadWithCount(packed.data(), length) &&
           ExpandBitmapRLE8(packed.data(), length, mPixels.data(), header.RowLength(), uint32(header.height));
}

bool cHBPersistBufferResource::LoadTGAFromRecord(cIHBPersistDBSerialRecord& record, bool)
{
    uint8 headerBytes[cHBTargaHeader::kSize];
    if (!record.GetFieldVoid(headerBytes, sizeof headerBytes))
        return false;
    const cHBTargaHeader header = cHBTargaHeader::Parse(headerBytes);
    // The preamble sits between header and pixels, so it must be skipped before the pixels are
    // read.
    if (!header.IsReadable() || !SkipRecordBytes(record, header.PreambleSize()) ||
        !ReadTGAPixels(record, header))
        return false;
    if (!mpBuffer || !mpBuffer->Init(header.width, header.height, mColorType) || !mpBuffer->Lock(kTargaLock))
        return false;
    const bool converted = ConvertTGAPixels(header);
    mpBuffer->Unlock(kTargaLock);
    return converted;
}

bool cHBPersistBufferResource::ReadTGAPixels(cIHBPersistDBSerialRecord& record, const cHBTargaHeader& header)
{
    if (header.imageType == cHBTargaHeader::kTypeTrueColor)
        return ReadRecordBytes(record, header.ImageSize(), mPixels);
    // Each packet gives at most 128 pixels, so the record bounds the image
    // before any memory is set aside for it.
    const uint64 pixels = uint64(header.width) * header.height;
    // The division rounds up: 300 pixels of 3 bytes need 3 packets of at least 4 bytes, so 12
    // bytes.
    const uint64 fewestPacketBytes = (pixels + 127) / 128 * (1 + header.PixelBytes());
    std::vector<uint8> packets;
    // The header gives no packed length, so the rest of the record is taken and the expander stops
    // at the last pixel.
    if (RecordBytesLeft(record) < fewestPacketBytes ||
        !ReadRecordBytes(record, RecordBytesLeft(record), packets))
        return false;
    mPixels.resize(size_t(header.ImageSize()));
    return ExpandTargaPackets(packets, header.PixelBytes(), mPixels);
}

bool cHBPersistBufferResource::ConvertTGAPixels(const cHBTargaHeader& header)
{
    const std::ptrdiff_t rowLength = std::ptrdiff_t(header.width) * header.PixelBytes();
    const bool topDown = (header.descriptor & cHBTargaHeader::kDescriptorTopDown) != 0;
    // Rows are handed on from the top. A bottom-up image starts at its last stored row and steps
    // backwards: 10 rows of 30 bytes start at 270 with a step of -30.
    const uint8* topRow = mPixels.data() + (topDown ? 0 : (header.height - 1) * rowLength);
    const std::ptrdiff_t rowStep = topDown ? rowLength : -rowLength;
    uint8* destination = mpBuffer->GetColorSurfaceBits();
    const auto destinationStride = std::ptrdiff_t(mpBuffer->GetColorSurfaceStride());
    // Only 4-byte pixels are dithered here; smaller ones take the plain conversion even when
    // dithering is wanted.
    if (header.PixelBytes() == 4 && DitherWanted())
    {
        mDither.Dither(topRow, rowStep, 4, header.width, header.height, destination, destinationStride);
        return true;
    }
    const auto to = cJXRGBColorConverter::Format::FromColorType(mpBuffer->GetColorType().type);
    // Zero bits per pixel is treated as no usable target layout; the caller still unlocks the
    // buffer after this failure.
    if (to.bitsPerPixel == 0)
        return false;
    cJXRGBColorConverter(to, TargaFormat(header))
        .Convert(destination, int(destinationStride), topRow, int(rowStep), header.width, header.height);
    return true;
}
