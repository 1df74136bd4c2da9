#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"

#include "HBFrame/Jaxell/Text/JXStringConversion.h"

#include <cstring>

namespace
{
constexpr uint16 kCR = 13;
constexpr uint16 kLF = 10;
constexpr uint16 kMarkLittleEndian = 0xFEFF; // bytes FF FE
constexpr uint16 kMarkBigEndian = 0xFFFE;    // bytes FE FF

bool IsLineBreak(uint16 unit)
{
    return unit == kCR || unit == kLF;
}

// The first CR or LF of the bytes, or their end: a line feed is looked for
// first, then a carriage return before it, both at memchr's speed.
const uint8* FindLineBreak(const uint8* data, const uint8* end)
{
    const void* feed = std::memchr(data, kLF, size_t(end - data));
    const uint8* stop = feed ? static_cast<const uint8*>(feed) : end;
    const void* carriage = std::memchr(data, kCR, size_t(stop - data));
    return carriage ? static_cast<const uint8*>(carriage) : stop;
}
} // namespace

bool cJXTextFile::Open(int access, int creation, int share)
{
    if (!cJXFile::Open(access, creation, share))
        return false;
    mCharacterWidth = 0;
    mHasByteOrderMark = false;
    mBigEndian = false;
    uint8 mark[2];
    if (Length() > 1 && Read(mark, 2))
    {
        const uint16 value = uint16(mark[0] | mark[1] << 8);
        mHasByteOrderMark = value == kMarkLittleEndian || value == kMarkBigEndian;
        mBigEndian = value == kMarkBigEndian;
    }
    if (mHasByteOrderMark)
        mCharacterWidth = 2;
    else
        SeekToPosition(0);
    return true;
}

bool cJXTextFile::ReadLine(cIHBString& out)
{
    if (mCharacterWidth == 0 && IsOpen() && ReadBufferedLine(out))
        return true;
    uint16 breakUnit = 0;
    const bool readAny = (IsOpen() || Open(kAccessRead, kOpenExisting, 1)) &&
                         (mCharacterWidth == 0 ? ReadNarrowLine(breakUnit) : ReadWideLine(breakUnit));
    if (!readAny)
    {
        out.Resize(0);
        return false;
    }
    if (breakUnit != 0)
        FinishLineBreak(breakUnit);
    DeliverLine(out);
    return true;
}

// Most lines lie whole in the read buffer with the byte after their break:
// they go from the buffer to out in one copy. False, with nothing consumed,
// for a line that does not.
bool cJXTextFile::ReadBufferedLine(cIHBString& out)
{
    const uint8* data;
    uint32 count;
    if (!PeekBuffered(data, count) || count < 2)
        return false;
    const uint8* end = data + count;
    const uint8* found = FindLineBreak(data, end);
    if (end - found < 2)
        return false;
    const uint8 partner = *found == kCR ? kLF : kCR;
    const uint32 length = uint32(found - data);
    out.FromChar(reinterpret_cast<const char*>(data), length);
    SkipBuffered(length + (found[1] == partner ? 2 : 1));
    return true;
}

// Scans the file's read buffer in place: lines cost no system call of their own.
bool cJXTextFile::ReadNarrowLine(uint16& breakUnit)
{
    mLineBytes.clear();
    bool readAny = false;
    const uint8* data;
    uint32 count;
    while (PeekBuffered(data, count) && count != 0)
    {
        readAny = true;
        const uint8* end = data + count;
        const uint8* found = FindLineBreak(data, end);
        mLineBytes.append(reinterpret_cast<const char*>(data), size_t(found - data));
        if (found != end)
        {
            breakUnit = *found;
            SkipBuffered(uint32(found - data) + 1);
            break;
        }
        SkipBuffered(count);
    }
    return readAny;
}

bool cJXTextFile::ReadWideLine(uint16& breakUnit)
{
    mLineUnits.clear();
    bool readAny = false;
    uint16 unit;
    while (ReadUnit(unit))
    {
        readAny = true;
        if (IsLineBreak(unit))
        {
            breakUnit = unit;
            break;
        }
        mLineUnits.push_back(unit);
    }
    return readAny;
}

bool cJXTextFile::WriteLine(const void* bytes, uint32 count)
{
    static constexpr uint8 kBreak8[] = {0x0A};
    static constexpr uint8 kBreakLittleEndian[] = {0x0A, 0x00};
    static constexpr uint8 kBreakBigEndian[] = {0x00, 0x0A};
    const uint8* lineBreak = mCharacterWidth == 0 ? kBreak8
                             : mBigEndian         ? kBreakBigEndian
                                                  : kBreakLittleEndian;
    return Write(bytes, count) && Write(lineBreak, UnitBytes());
}

uint16 cJXTextFile::UnitAt(const uint8* bytes) const
{
    if (mCharacterWidth == 0)
        return bytes[0];
    return mBigEndian ? uint16(bytes[0] << 8 | bytes[1]) : uint16(bytes[0] | bytes[1] << 8);
}

bool cJXTextFile::ReadUnit(uint16& unit)
{
    uint8 bytes[2];
    if (!Read(bytes, UnitBytes()))
        return false;
    unit = UnitAt(bytes);
    return true;
}

// CR LF and LF CR are one break; anything else after the break starts the next line.
void cJXTextFile::FinishLineBreak(uint16 breakUnit)
{
    const uint16 partner = breakUnit == kCR ? kLF : kCR;
    const uint8* data;
    uint32 count;
    // In the read buffer, the next byte is looked at where it lies.
    if (mCharacterWidth == 0 && PeekBuffered(data, count))
    {
        if (count != 0 && *data == partner)
            SkipBuffered(1);
        return;
    }
    uint16 next;
    if (ReadUnit(next) && next != partner)
        SeekToRelativePosition(-int32(UnitBytes()));
}

void cJXTextFile::DeliverLine(cIHBString& out) const
{
    if (mCharacterWidth == 0)
    {
        out.FromChar(mLineBytes.data(), uint32(mLineBytes.size()));
        return;
    }
    cJXString line;
    WideStringToJXString(mLineUnits, line);
    out.Copy(line);
}
