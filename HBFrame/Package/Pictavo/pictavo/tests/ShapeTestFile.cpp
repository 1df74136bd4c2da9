/*
 * Builds frames from a pixel function, runs them through the shape list and file writer, and
 * parses the resulting bytes into entries and records that tests can inspect. The parser reads the
 * layout itself and doesn't call the library's own reader, so a writer error can't be hidden by a
 * matching reader error. Record payloads are pointers into the parsed file's own byte vector.
 */
#include "HBFrame/Package/Pictavo/pictavo/tests/ShapeTestFile.h"

#include "HBFrame/Package/Pictavo/pictavo/ShapeList.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <cstring>

namespace
{
uint32 BE(const std::vector<uint8>& b, size_t at)
{
    return uint32(b[at]) << 24 | uint32(b[at + 1]) << 16 | uint32(b[at + 2]) << 8 | b[at + 3];
}

// Reads n bytes, low byte first. Neither this nor BE checks bounds, so callers make sure the bytes
// exist.
uint32 LE(const std::vector<uint8>& b, size_t at, int n = 4)
{
    uint32 v = 0;
    for (int i = 0; i < n; ++i)
        v |= uint32(b[at + i]) << (8 * i);
    return v;
}

// Needs 32 readable bytes at the offset. The flags share the first word with the code, which
// leaves them 24 bits. The payload pointer is taken from the header size without a check against
// the end of the file.
sShapeTestRecord RecordAt(const std::vector<uint8>& b, size_t at)
{
    sShapeTestRecord r;
    r.offset = at;
    r.code = b[at];
    r.flags = LE(b, at + 1, 3);
    r.next = LE(b, at + 4);
    r.headerBytes = LE(b, at + 8);
    r.payloadBytes = LE(b, at + 12);
    r.x = int32(LE(b, at + 16));
    r.y = int32(LE(b, at + 20));
    r.width = LE(b, at + 24);
    r.height = LE(b, at + 28);
    r.payload = b.data() + at + r.headerBytes;
    return r;
}
} // namespace

sShapeTestFile ParseShapeFile(std::vector<uint8> bytes)
{
    sShapeTestFile file;
    // Moved in before parsing so that payload pointers refer to storage the result owns. Moving
    // the result keeps them valid, but a copy's pointers would still refer to the original's
    // bytes.
    file.bytes = std::move(bytes);
    const std::vector<uint8>& b = file.bytes;
    if (b.size() < 16)
        return file;
    // Byte order is mixed: the magic, count and directory fields are high byte first, while the
    // length and the record fields are low byte first.
    file.magic = BE(b, 0);
    file.length = LE(b, 4);
    file.count = BE(b, 8);
    file.directoryField = BE(b, 12);
    size_t at = 16;
    for (uint32 i = 0; i < file.count && at + 9 <= b.size(); ++i)
    {
        sShapeTestEntry e;
        e.offset = BE(b, at);
        e.size = BE(b, at + 4);
        e.name = reinterpret_cast<const char*>(&b[at + 8]);
        // An entry is two 4-byte fields, the name and its terminating zero, so "abc" takes 12
        // bytes.
        at += 9 + e.name.size();
        for (size_t r = e.offset; r + 32 <= b.size();)
        {
            e.records.push_back(RecordAt(b, r));
            if (e.records.back().next == 0)
                break;
            // The link is relative to the current record, and zero ends the chain. Any other value
            // moves forward, so the walk also stops at the end of the file.
            r += e.records.back().next;
        }
        file.entries.push_back(e);
    }
    return file;
}

sShapeTestFrame MakeShapeFrame(int width, int height, const char* name, int alpha, int fileBits,
                               uint32 (*pixel)(int x, int y))
{
    sShapeTestFrame frame;
    GINFO& info = frame.info;
    info.code = kShapeFileMagic;
    info.size = kGInfoSize;
    info.width = width;
    info.height = height;
    info.bitsPerPixel = 32;
    info.fileBitsPerPixel = fileBits;
    info.alphaBits = alpha;
    info.redBits = info.greenBits = info.blueBits = 8;
    info.quality = 100;
    // The record starts out zeroed and the last byte is never written, so a name that is too long
    // is cut but still terminated.
    std::strncpy(info.name, name, sizeof(info.name) - 1);
    frame.pitch = width * 4;
    // The function is called once for each byte, four times a pixel, so a function with state
    // gives each byte from a different call.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int i = 0; i < 4; ++i)
                frame.pixels.push_back(uint8(pixel(x, y) >> (8 * i)));
    return frame;
}

std::vector<uint8> WriteShapeFrames(const std::vector<sShapeTestFrame>& frames, bool* ok)
{
    ShapeList* list = SHPWNewShapes(int(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i)
        SHPWAddShape(list, &frames[i].info, reinterpret_cast<const char*>(frames[i].pixels.data()),
                     frames[i].pitch, int(i), kShapeVariant, 0);
    cPictavoTestStream file;
    const int result =
        SHPWWriteShapeFile(file.OpenToWrite(), list, kShapeVariant, 0, 1, kShapeFileMagic, 15, 15, 15, 0, 15);
    // The list is freed only after the file is written. Bytes then closes the stream before
    // reading, so the result holds the complete file.
    SHPWFreeShapes(list);
    if (ok != nullptr)
        *ok = result == 1;
    return file.Bytes();
}
