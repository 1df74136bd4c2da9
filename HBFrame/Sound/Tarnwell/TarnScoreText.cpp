/*
 * Turns the lines of a score's text into header settings and cells. ReadVersion has to run first:
 * it cuts the version line off the text, and its result decides how many numbers ReadCell takes
 * from a line. ReadHeader and ReadCell each walk one line with a cFieldReader and store what they
 * find through a table whose order is the order of the fields in the text. A line that ends early
 * is no error: the fields read so far are stored and the rest of the target stays as it was.
 */
#include "HBFrame/Sound/Tarnwell/TarnScoreText.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr char kVersionWord[] = "version";
// sizeof counts the closing zero, so one is taken off: the length is 7.
constexpr uint64 kVersionWordLength = sizeof(kVersionWord) - 1;
constexpr uint32 kStereoVersion = 7;
constexpr size_t kMaxNameBytes = 255;

// Reads the text's fields the way a scanf of tab-led conversions does:
// blanks are skipped, and the first field that is not there ends the line.
class cFieldReader
{
public:
    // Only the pointer is kept, so the text must be zero-terminated and outlive the reader.
    explicit cFieldReader(const char* text) : mCursor(text) {}

    bool ReadInteger(int32& value)
    {
        SkipBlanks();
        char* end = nullptr;
        const long read = std::strtol(mCursor, &end, 10);
        // strtol leaves end at the start when it finds no digits, which tells a missing field from
        // a real 0.
        if (end == mCursor)
            return false;
        mCursor = end;
        // Where long has 64 bits, 3000000000 becomes 2147483647 here instead of wrapping to a
        // negative number.
        value = static_cast<int32>(read < INT32_MIN ? INT32_MIN : read > INT32_MAX ? INT32_MAX : read);
        return true;
    }
    // Skips no blanks before the character, unlike the other two reads: "3, 4" passes as a pair,
    // "3 ,4" fails at the comma.
    bool ReadChar(char expected)
    {
        if (*mCursor != expected)
            return false;
        ++mCursor;
        return true;
    }
    // One blank-free word, cut to maxBytes; the rest of the word is passed.
    bool ReadWord(cJXString& word, size_t maxBytes)
    {
        SkipBlanks();
        const char* start = mCursor;
        // isspace is undefined for negative values, so bytes above 127 have to be made unsigned
        // first.
        while (*mCursor != '\0' && !std::isspace(static_cast<unsigned char>(*mCursor)))
            ++mCursor;
        const size_t length = static_cast<size_t>(mCursor - start);
        if (length == 0)
            return false;
        word.FromChar(start, static_cast<uint32>(length < maxBytes ? length : maxBytes));
        return true;
    }

private:
    void SkipBlanks()
    {
        while (std::isspace(static_cast<unsigned char>(*mCursor)))
            ++mCursor;
    }

    const char* mCursor;
};

using tHeaderField = int32 tTarnScoreSettings::*;
// The position in this table is the file format: moving an entry sends the numbers to other
// settings.
constexpr tHeaderField kHeaderFields[] = {
    &tTarnScoreSettings::volume,
    &tTarnScoreSettings::blockMode,
    &tTarnScoreSettings::minCellsPlaying,
    &tTarnScoreSettings::maxCellsPlaying,
    &tTarnScoreSettings::rows,
    &tTarnScoreSettings::columns,
    &tTarnScoreSettings::tempo,
    &tTarnScoreSettings::beatsPerBar,
    &tTarnScoreSettings::columnMaxDistance,
    &tTarnScoreSettings::rowMaxDistance,
    &tTarnScoreSettings::reservedA,
    &tTarnScoreSettings::reservedB,
    &tTarnScoreSettings::columnGradient,
    &tTarnScoreSettings::rowGradient,
};

using tCellField = void (*)(cTarnCell&, int32);
// The numbers of a cell line in their order; the last is only in files of
// the stereo version.
constexpr tCellField kCellFields[] = {
    [](cTarnCell& c, int32 v) { c.SetVolume(v); },
    [](cTarnCell& c, int32 v) { c.SetVolIsRandom(v != 0); },
    [](cTarnCell& c, int32 v) { c.SetPanX(v); },
    [](cTarnCell& c, int32 v) { c.SetPanZ(v); },
    [](cTarnCell& c, int32 v) { c.SetPanIsRandom(v != 0); },
    [](cTarnCell& c, int32 v) { c.SetFadeInTime(v); },
    [](cTarnCell& c, int32 v) { c.SetFadeOutTime(v); },
    [](cTarnCell& c, int32 v) { c.SetStartDelay(v); },
    [](cTarnCell& c, int32 v) { c.SetDelayIsRandom(v != 0); },
    [](cTarnCell& c, int32 v) { c.SetLoopLength(v); },
    [](cTarnCell& c, int32 v) { c.SetSampleLooped(v != 0); },
    [](cTarnCell& c, int32 v) { c.SetQuantize(v); },
    [](cTarnCell& c, int32 v) { c.SetProbability(v); },
    [](cTarnCell& c, int32 v) { c.SetRandPitchShiftLow(v); },
    [](cTarnCell& c, int32 v) { c.SetRandPitchShiftHigh(v); },
    [](cTarnCell& c, int32 v) { c.SetUseFastTimer(v != 0); },
    [](cTarnCell& c, int32 v) { c.SetGroupId(static_cast<uint32>(v)); },
    [](cTarnCell& c, int32 v) { c.SetStereoSample(v != 0); },
};
constexpr size_t kCellFieldCount = std::size(kCellFields);

void ReadCellFields(cFieldReader& reader, uint32 version, cTarnCell& cell)
{
    // Versions 5 and 6 carry 17 numbers, version 7 carries 18. One number too many would swallow
    // the start of the file name; one too few would take the last number for the name.
    const size_t count = version >= kStereoVersion ? kCellFieldCount : kCellFieldCount - 1;
    for (size_t field = 0; field < count; ++field)
    {
        int32 value = 0;
        // A short line ends here, before the file name is looked for, so the cell keeps its old
        // name.
        if (!reader.ReadInteger(value))
            return;
        kCellFields[field](cell, value);
    }
    cJXString name;
    if (reader.ReadWord(name, kMaxNameBytes))
        cell.SetFilename(name);
}

// "(x,y)" groups after the fields. A group is only looked for after some
// text that follows the previous one, so groups written back to back end
// the list.
void ReadExclusions(const cJXString& line, cTarnCell& cell)
{
    // Works on a copy of the whole line, not from where the field reader stopped, so exclusions
    // are found even when the numbers ended early.
    cJXString rest(line);
    for (cJXString before = rest.SplitToken("("); before.Strlen() != 0; before = rest.SplitToken("("))
    {
        const cJXString pair = rest.SplitToken(")");
        cFieldReader reader(pair.ToChar());
        cJXPoint point;
        // The point counts only when both numbers are there. Text after the second is ignored:
        // "(1,2 7)" gives column 1, row 2.
        if (reader.ReadInteger(point.x) && reader.ReadChar(',') && reader.ReadInteger(point.y))
            cell.Exclusions().push_back(point);
    }
}
} // namespace

namespace nTarnScoreText
{
uint32 ReadVersion(cJXString& text)
{
    if (!text.BeginsWith(kVersionWord, kVersionWordLength))
        return 0;
    const cJXString line = text.SplitToken("\n");
    // The number is read seven bytes into the line, so a shorter line must not get that far.
    if (line.Strlen() < kVersionWordLength)
        return 0;
    const uintptr_t version = JXConvertToUintPtrA(line.ToChar() + kVersionWordLength);
    // Cutting to 32 bits would turn 4294967301 into 5, which IsReadableVersion accepts; 0 is
    // refused.
    return version > UINT32_MAX ? 0 : static_cast<uint32>(version);
}

bool IsReadableVersion(uint32 version)
{
    return version >= 5 && version <= 7;
}

void ReadHeader(const cJXString& line, tTarnScoreSettings& settings)
{
    cFieldReader reader(line.ToChar());
    for (const tHeaderField field : kHeaderFields)
    {
        int32 value = 0;
        if (!reader.ReadInteger(value))
            return;
        settings.*field = value;
    }
}

void ReadCell(const cJXString& line, uint32 version, cTarnCell& cell)
{
    cFieldReader reader(line.ToChar());
    ReadCellFields(reader, version, cell);
    ReadExclusions(line, cell);
}

bool NamesNoCell(const cJXString& name)
{
    // MakeUpper changes the string in place, hence the copy; "none" and "None" match as well.
    cJXString upper(name);
    upper.MakeUpper();
    return upper.IsEqual("NONE", 4, true);
}
} // namespace nTarnScoreText
