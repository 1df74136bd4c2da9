/*
 * Turns records into a pixel buffer and back. Loading takes eight bytes, picks the bitmap,
 * pixel-values or pixel-block reader by them and hands them on, as the record is read forward and
 * does not give them again. A bitmap is gathered whole in memory before the buffer is made anew
 * and translated into under a lock. Saving locks the buffer first, then writes the form that the
 * caller's version names. All of this works on the one held buffer; without it, loads and saves
 * return false.
 */
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResource.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/HBPersistUnix/HBPixelBlockRecord.h"
#include "HBFrame/Persist/HBRecordBytes.h"
#include "HBFrame/Persist/cHBBitmapTranslator.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <cstring>
#include <vector>

namespace
{
// The names follow the record: kReadLock is held while a record's pixels are being put into the
// buffer.
constexpr auto kReadLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockFontRenderer;
constexpr auto kWriteLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter;
constexpr uint32 kDispatchSize = 8;
// Pixel-values records open with the resource type itself as their first word.
constexpr uint32 kPixelValuesVersion = cHBBufferResource::kResourceType;

uint32 WordAt(const uint8* bytes)
{
    // Lowest byte first, whatever the host's order: bytes 24 DA B9 62 give 0x62B9DA24. Each byte
    // is widened before its shift, so the top one cannot run into a sign bit.
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
}

// The palette bytes that follow the info header.
uint64 VersionedPaletteSize(const cHBBitmapHeader& header)
{
    switch (header.bitCount)
    {
    case 8:
        return header.PaletteSize(256);
    case 4:
        return header.PaletteSize(16);
    default:
        return 0;
    }
}

// The buffer's rows as bottom-up 24-bit bitmap rows.
std::vector<uint8> BitmapRows(const cIHBBuffer& buffer, const cHBBitmapHeader& header)
{
    const uint32 rowLength = header.RowLength();
    // Zero-filled, so the bytes of a row past its last pixel are written as zeros.
    std::vector<uint8> rows(size_t(header.PixelAreaSize()), 0);
    for (uint32 y = 0; y < buffer.Height(); ++y)
    {
        // In a buffer 3 rows high, y = 0 goes to row 2 and y = 2 to row 0.
        uint8* row = rows.data() + size_t(buffer.Height() - 1 - y) * rowLength;
        for (uint32 x = 0; x < buffer.Width(); ++x)
        {
            uint8 red = 0;
            uint8 green = 0;
            uint8 blue = 0;
            buffer.ConvertNativeValueToRGB(buffer.GetPixel(x, y), red, green, blue);
            row[x * 3] = blue;
            row[x * 3 + 1] = green;
            row[x * 3 + 2] = red;
        }
    }
    return rows;
}
} // namespace

cHBBufferResource::cHBBufferResource() : mpBuffer(CreateMemoryBuffer())
{
    mKey.type = kResourceType;
}

bool cHBBufferResource::QueryInterface(uint32 iid, void** out)
{
    if (out == nullptr)
        return false;
    // The buffer goes first, so an interface that both have is answered with the buffer's object,
    // not the resource.
    if (mpBuffer && mpBuffer->QueryInterface(iid, out))
        return true;
    if (iid == cIHBBufferResource::kIID)
    {
        *out = static_cast<cIHBBufferResource*>(this);
        AddRef();
        return true;
    }
    return cHBPersistResource::QueryInterface(iid, out);
}

bool cHBBufferResource::SetBuffer(cIHBBuffer* buffer)
{
    // A null buffer is taken too; loads, saves and gets then return false until another is set.
    mpBuffer = buffer;
    return true;
}

bool cHBBufferResource::GetBuffer(cIHBBuffer** out)
{
    return GetBufferAs(cIHBBuffer::kIID, reinterpret_cast<void**>(out));
}

bool cHBBufferResource::GetBufferAs(uint32 iid, void** out)
{
    return mpBuffer && out != nullptr && mpBuffer->QueryInterface(iid, out);
}

bool cHBBufferResource::LoadFromSerialRecord(cIHBPersistDBSerialRecord* record, cHBBufferColorType colorType)
{
    uint8 first[kDispatchSize];
    if (record == nullptr || !mpBuffer || !record->GetFieldVoid(first, sizeof first))
        return false;
    // 'B' is 0x42, while the version words begin with 0x24, 1 or 2 in low-first order, so the two
    // tests cannot both match.
    if (first[0] == 'B' && first[1] == 'M')
        return LoadBitmap(*record, first, colorType);
    const uint32 version = WordAt(first);
    if (version == kPixelValuesVersion)
    {
        uint32 height = 0;
        return record->GetFieldUint32(height) &&
               nHBPixelBlock::ReadPixelValues(*record, WordAt(first + 4), height, int32(colorType.type),
                                              *mpBuffer);
    }
    if (version == nHBPixelBlock::kRaw || version == nHBPixelBlock::kCompressed)
        return nHBPixelBlock::Read(*record, version, WordAt(first + 4), *mpBuffer);
    return false;
}

bool cHBBufferResource::LoadBitmap(cIHBPersistDBSerialRecord& record, const uint8* firstBytes,
                                   cHBBufferColorType colorType)
{
    uint8 headerBytes[cHBBitmapHeader::kSize];
    std::memcpy(headerBytes, firstBytes, kDispatchSize);
    if (!record.GetFieldVoid(headerBytes + kDispatchSize, cHBBitmapHeader::kSize - kDispatchSize))
        return false;
    const cHBBitmapHeader header = cHBBitmapHeader::Parse(headerBytes);
    if (!header.IsReadable() || header.compression != cHBBitmapHeader::kCompressionNone)
        return false;
    tPalette palette{};
    const uint64 paletteSize = VersionedPaletteSize(header);
    std::vector<uint8> pixels;
    // The size is checked against the array before the palette is read into it, and the palette
    // has to be taken before the pixels that follow it.
    if (paletteSize > palette.size() ||
        (paletteSize != 0 && !record.GetFieldVoid(palette.data(), uint32(paletteSize))) ||
        !ReadRecordBytes(record, header.PixelAreaSize(), pixels))
        return false;
    // Up to here a failed load leaves the old buffer alone; from here on its contents are given
    // up, even if Init or the translation fails.
    mpBuffer->Shutdown();
    if (!mpBuffer->Init(uint32(header.width), uint32(header.height), colorType) || !mpBuffer->Lock(kReadLock))
        return false;
    const bool translated = translate_bmp(header, palette, pixels.data());
    mpBuffer->Unlock(kReadLock);
    return translated;
}

bool cHBBufferResource::translate_bmp(const cHBBitmapHeader& header, const tPalette& palette,
                                      const uint8* pixels)
{
    return cHBBitmapTranslator(*mpBuffer, {}).Translate({header, palette, pixels});
}

bool cHBBufferResource::SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 writeVersion)
{
    if (record == nullptr || !mpBuffer || !mpBuffer->Lock(kWriteLock))
        return false;
    // Stays false for a version that names neither form; the buffer is still unlocked below.
    bool saved = false;
    if (writeVersion == kWriteVersionBlock)
        saved = nHBPixelBlock::Write(*mpBuffer, *record, true);
    else if (writeVersion == kWriteVersionBitmap)
        saved = save_bitmap_24(*record);
    mpBuffer->Unlock(kWriteLock);
    return saved;
}

bool cHBBufferResource::save_bitmap_24(cIHBPersistDBSerialRecord& record)
{
    if (mpBuffer->GetBitsPerPixel() != 16 || !mpBuffer->IsReady())
        return false;
    const cHBBitmapHeader header = cHBBitmapHeader::For24Bits(mpBuffer->Width(), mpBuffer->Height());
    uint8 headerBytes[cHBBitmapHeader::kSize];
    header.Write(headerBytes);
    const std::vector<uint8> rows = BitmapRows(*mpBuffer, header);
    // A failure can come after earlier fields were written, so false does not mean an untouched
    // record.
    return record.SetFieldVoid(headerBytes, cHBBitmapHeader::kFileHeaderSize) &&
           record.SetFieldVoid(headerBytes + cHBBitmapHeader::kFileHeaderSize,
                               cHBBitmapHeader::kInfoHeaderSize) &&
           record.SetFieldVoid(rows.data(), uint32(rows.size()));
}
