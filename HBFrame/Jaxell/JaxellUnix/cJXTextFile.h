#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"

#include <string>

// A file read and written line by line. A file that begins with a UTF-16
// byte-order mark is read as 16-bit units in the mark's byte order; lines
// are always handed out as 8-bit text. CR, LF, CR LF and LF CR each end one
// line.
class cJXTextFile : public cJXFile
{
public:
    cJXTextFile() { SetBuffering(kLineReadBytes, kDefaultBufferSize); }
    explicit cJXTextFile(const char* path) : cJXFile(path)
    {
        SetBuffering(kLineReadBytes, kDefaultBufferSize);
    }

    // Decides the width again on every open: a mark switches to 16-bit units
    // and is skipped, anything else leaves the position at 0.
    bool Open(int access, int creation, int share) override;
    // Opens for reading when closed. False at the end of the file.
    bool ReadLine(cIHBString& out);
    // The bytes as given, then a line break of the file's width.
    bool WriteLine(const void* bytes, uint32 count);

    uint32 CharacterWidth() const { return mCharacterWidth; }

private:
    // Lines are scanned in the read buffer: a page of them per system call.
    static constexpr uint32 kLineReadBytes = 4096;

    uint32 UnitBytes() const { return mCharacterWidth == 0 ? 1 : mCharacterWidth; }
    uint16 UnitAt(const uint8* bytes) const;
    // True when the unit was read.
    bool ReadUnit(uint16& unit);
    bool ReadBufferedLine(cIHBString& out);
    // Read one line's units up to and over its break; false when nothing
    // was left. breakUnit is the break that ended the line, 0 at the end.
    bool ReadNarrowLine(uint16& breakUnit);
    bool ReadWideLine(uint16& breakUnit);
    void FinishLineBreak(uint16 breakUnit);
    void DeliverLine(cIHBString& out) const;

    uint32 mCharacterWidth = 0; // 0: 8-bit text, 2: 16-bit units
    bool mHasByteOrderMark = false;
    bool mBigEndian = false;
    std::string mLineBytes;
    std::basic_string<uint16> mLineUnits;
};
