#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"

#include "HBFrame/Jaxell/JXStringConversion.h"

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
    out.Resize(0);
    if (!IsOpen() && !Open(kAccessRead, kOpenExisting, 1))
        return false;
    const uint32 length = Length();
    if (length == kFailure || Position() >= length)
        return false;

    mLineBytes.clear();
    mLineUnits.clear();
    const uint32 unitBytes = UnitBytes();
    uint8 chunk[kChunkBytes];
    bool readAny = false;
    while (true)
    {
        const uint32 start = Position();
        uint32 count = sizeof chunk;
        if (!ReadWithCount(chunk, count))
            break;
        count -= count % unitBytes;
        if (count == 0)
            break;
        readAny = true;
        uint32 used = 0;
        while (used < count && !IsLineBreak(UnitAt(chunk + used)))
            used += unitBytes;
        AppendUnits(chunk, used);
        if (used < count)
        {
            SeekToPosition(start + used + unitBytes);
            FinishLineBreak(UnitAt(chunk + used));
            break;
        }
    }
    if (!readAny)
        return false;
    DeliverLine(out);
    return true;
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

void cJXTextFile::AppendUnits(const uint8* bytes, uint32 count)
{
    if (mCharacterWidth == 0)
    {
        mLineBytes.append(reinterpret_cast<const char*>(bytes), count);
        return;
    }
    for (uint32 i = 0; i < count; i += 2)
        mLineUnits.push_back(UnitAt(bytes + i));
}

// CR LF and LF CR are one break; anything else after the break starts the next line.
void cJXTextFile::FinishLineBreak(uint16 breakUnit)
{
    const uint16 partner = breakUnit == kCR ? kLF : kCR;
    uint16 next;
    if (ReadUnit(next) && next != partner)
        SeekToRelativePosition(-int32(UnitBytes()));
}

void cJXTextFile::DeliverLine(cIHBString& out) const
{
    cJXString line;
    if (mCharacterWidth == 0)
        CharStringToJXString(mLineBytes, line);
    else
        WideStringToJXString(mLineUnits, line);
    out.Copy(line);
}
