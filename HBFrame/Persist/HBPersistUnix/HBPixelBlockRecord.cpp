/*
 * Moves pixels between a graphics buffer and a serial record. Both directions go through a tightly
 * packed copy of the rows, because the buffer's stride may be larger than a row; that copy is
 * stored as it is or ref-pack compressed. Reading collects and checks all the data before it shuts
 * the buffer down, so a bad record leaves the old image in place. A separate path reads 32-bit
 * values and stores them pixel by pixel.
 */
#include "HBFrame/Persist/HBPersistUnix/HBPixelBlockRecord.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/ScreenColorType.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Persist/HBRecordBytes.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <cstring>
#include <vector>

namespace
{
constexpr auto kBlockLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter;
constexpr auto kValuesLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockFontRenderer;
// A compressed block starts with its own length.
constexpr uint32 kBlockLengthSize = 4;
constexpr int kRefPackOptions = 1;

cHBBufferColorType ColorTypeOfCode(int32 code)
{
    return ColorTypeWithDepth(cHBBufferColorType::eColorType(uint32(code)));
}

// The buffer the record's rows are copied into. Code 3 holds 16-bit pixels,
// while a buffer of code 3 takes the screen's format: on a deeper screen
// they are read in the layout they have on a 16-bit screen and converted
// after.
cHBBufferColorType RowsColorType(int32 code)
{
    // Compares bytes per pixel, so any screen whose pixels are not two bytes wide selects the
    // stored layout.
    if (code == cHBBufferColorType::kColorTypeScreen16 &&
        ScreenColorType().BytesPerPixel() != BitDepthOfColorType(cHBBufferColorType::kColorTypeScreen16) / 8)
        return kScreen16StoredColorType;
    return ColorTypeOfCode(code);
}

// The rows of the block, width × bytes per pixel each, gathered in rows.
bool ReadRows(cIHBPersistDBSerialRecord& record, uint32 version, uint32 blockSize, uint64 rowsSize,
              std::vector<uint8>& rows)
{
    // Raw rows have no length prefix, so the block must be exactly as large as the image.
    if (version == nHBPixelBlock::kRaw)
        return blockSize == rowsSize && ReadRecordBytes(record, blockSize, rows);
    std::vector<uint8> block;
    // Makes sure the subtraction of the prefix below cannot wrap around.
    if (blockSize < kBlockLengthSize || !ReadRecordBytes(record, blockSize, block))
        return false;
    rows.resize(size_t(rowsSize));
    // Decoding starts behind the four-byte prefix; the amount of input comes from blockSize and
    // not from the prefix.
    const long expanded = decoderef(reinterpret_cast<const char*>(block.data()) + kBlockLengthSize,
                                    long(blockSize - kBlockLengthSize), nullptr,
                                    reinterpret_cast<char*>(rows.data()), long(rowsSize));
    // A block that expands to fewer bytes than the image needs is refused, so no row is left
    // partly filled.
    return expanded > 0 && uint64(expanded) == rowsSize;
}

void CopyRowsToBuffer(const std::vector<uint8>& rows, uint32 rowLength, cIHBBuffer& buffer)
{
    uint8* destination = buffer.GetColorSurfaceBits();
    const uint32 stride = buffer.GetColorSurfaceStride();
    // Each side advances by its own row size: with three 16-bit pixels per row, row 2 starts at
    // byte 12 in rows but at twice the stride in the surface.
    for (uint32 row = 0; row < buffer.Height(); ++row)
        std::memcpy(destination + size_t(row) * stride, rows.data() + size_t(row) * rowLength, rowLength);
}

std::vector<uint8> PackRows(cIHBBuffer& buffer, uint32 rowLength)
{
    std::vector<uint8> rows(size_t(rowLength) * buffer.Height());
    const uint8* source = buffer.GetColorSurfaceBits();
    const uint32 stride = buffer.GetColorSurfaceStride();
    for (uint32 row = 0; row < buffer.Height(); ++row)
        std::memcpy(rows.data() + size_t(row) * rowLength, source + size_t(row) * stride, rowLength);
    return rows;
}

// The rows ref-pack encoded after a uint32 holding the block's length.
bool CompressRows(const std::vector<uint8>& rows, std::vector<uint8>& block)
{
    // encoderef is given no output limit, so space is set aside beforehand for data that grows:
    // 1000 bytes of rows get 2524 bytes plus the prefix.
    const uint64 capacity = uint64(rows.size()) * 3 / 2 + 1024;
    block.resize(size_t(kBlockLengthSize + capacity));
    const long encoded =
        encoderef(reinterpret_cast<const char*>(rows.data()), long(rows.size()),
                  reinterpret_cast<char*>(block.data()) + kBlockLengthSize, &kRefPackOptions);
    if (encoded <= 0)
        return false;
    // The stored length counts its own four bytes. 300 encoded bytes give 304, written lowest byte
    // first as 30 01 00 00 in hexadecimal.
    const uint32 length = uint32(encoded) + kBlockLengthSize;
    block.resize(length);
    for (uint32 i = 0; i < kBlockLengthSize; ++i)
        block[i] = uint8(length >> (8 * i));
    return true;
}

bool WriteBlock(cIHBBuffer& buffer, cIHBPersistDBSerialRecord& record, uint32 version,
                const std::vector<uint8>& block)
{
    // This order is the record format. Read starts at the width, so its caller must already have
    // taken the version and block size.
    return record.SetFieldUint32(version) && record.SetFieldUint32(uint32(block.size())) &&
           record.SetFieldUint32(buffer.Width()) && record.SetFieldUint32(buffer.Height()) &&
           record.SetFieldSint32(int32(buffer.GetColorType().type)) &&
           record.SetFieldVoid(block.data(), uint32(block.size()));
}
} // namespace

uint32 nHBPixelBlock::BytesPerPixelOfCode(int32 code)
{
    // Whole-number division turns a depth below 8 into 0, which Read and Write both refuse.
    return BitDepthOfColorType(cHBBufferColorType::eColorType(uint32(code))) / 8;
}

bool nHBPixelBlock::Read(cIHBPersistDBSerialRecord& record, uint32 version, uint32 blockSize,
                         cIHBBuffer& buffer)
{
    uint32 width = 0;
    uint32 height = 0;
    int32 code = 0;
    if (!record.GetFieldUint32(width) || !record.GetFieldUint32(height) || !record.GetFieldSint32(code))
        return false;
    const uint32 bytesPerPixel = BytesPerPixelOfCode(code);
    // Runs before anything is allocated from the record's own numbers.
    if (bytesPerPixel == 0 || width == 0 || height == 0 || !IsImageSizeAllowed(width, height))
        return false;
    const uint32 rowLength = width * bytesPerPixel;
    std::vector<uint8> rows;
    if (!ReadRows(record, version, blockSize, uint64(rowLength) * height, rows))
        return false;
    // From here on the old image is gone, and a later failure does not bring it back.
    buffer.Shutdown();
    if (!buffer.Init(width, height, RowsColorType(code)) || !buffer.Lock(kBlockLock))
        return false;
    // The buffer may have chosen a wider pixel than the record's.
    const bool fits = buffer.GetBytesPerPixel() == bytesPerPixel;
    if (fits)
        CopyRowsToBuffer(rows, rowLength, buffer);
    // Unlocked whether or not the rows fitted, and before the conversion, which takes the buffer
    // itself.
    buffer.Unlock(kBlockLock);
    // Matters when the rows went in with a layout other than the record's code, as for code 3 on a
    // deeper screen.
    return fits && ConvertBufferFromFormatToFormat(&buffer, cHBBufferColorType::eColorType(uint32(code)));
}

bool nHBPixelBlock::Write(cIHBBuffer& buffer, cIHBPersistDBSerialRecord& record, bool compress)
{
    const uint32 bytesPerPixel = BytesPerPixelOfCode(int32(buffer.GetColorType().type));
    // Lock comes last in the condition, so a refused format returns without a lock to release.
    if (bytesPerPixel == 0 || bytesPerPixel != buffer.GetBytesPerPixel() || !buffer.Lock(kBlockLock))
        return false;
    std::vector<uint8> rows = PackRows(buffer, buffer.Width() * bytesPerPixel);
    std::vector<uint8> block;
    // Without compression block stays empty and the packed rows are written directly.
    const bool packed = !compress || CompressRows(rows, block);
    const bool written =
        packed && WriteBlock(buffer, record, compress ? kCompressed : kRaw, compress ? block : rows);
    buffer.Unlock(kBlockLock);
    return written;
}

bool nHBPixelBlock::ReadPixelValues(cIHBPersistDBSerialRecord& record, uint32 width, uint32 height,
                                    int32 code, cIHBBuffer& buffer)
{
    if (width == 0 || height == 0 || !IsImageSizeAllowed(width, height))
        return false;
    const uint64 count = uint64(width) * height;
    // Checked in 64 bits before the vector is allocated: 100 × 50 values need 20000 bytes left in
    // the record.
    if (count * sizeof(uint32) > RecordBytesLeft(record))
        return false;
    std::vector<uint32> values(static_cast<size_t>(count));
    if (!record.GetFieldUint32(values.data(), uint32(count)))
        return false;
    buffer.Shutdown();
    if (!buffer.Init(width, height, ColorTypeOfCode(code)) || !buffer.Lock(kValuesLock))
        return false;
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            buffer.SetPixel(x, y, values[size_t(y) * width + x]);
    buffer.Unlock(kValuesLock);
    return true;
}
