/*
 * Parses a line-based text record into a cVQMPathInfo. Read checks the magic line, takes version,
 * counts and elevation flag, then hands each entry to ReadPath or ReadStopPoint. These draw their
 * fields through ReadUint32, ReadEdge and ReadVector3, which rest on ReadString, ReadLine and
 * ReadByte and share one forward-moving position, so fields must be read in the order of the text.
 * The first failure ends the reading, and entries already added stay in the path info.
 */
#include "VQMAutomata/Paths/cVQMPathSetTextReader.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"

using namespace VQMPathKey;

namespace
{
constexpr char kPathSetMagic[] = "VQMPATHS";
constexpr float kVersionWithStopPoints = 1.1f;
constexpr float kVersionWithPathFlags = 1.2f;
// Points closer than this to the one before them are dropped.
constexpr float kSamePointDistance = 0.00001f;
constexpr uint32 kRightHandStopKind = 1;
constexpr uint32 kLeftHandStopKind = 2;

bool PathSetValidType(uint32 type)
{
    return type >= 1 && type <= 7;
}

float PathSetNumber(const std::string& text, size_t from, size_t to)
{
    // Narrowing to float makes the text 1.2 equal to 1.2f; as a double it would lie just below and
    // fail the version test.
    return float(JXAtofEnglishA(text.substr(from, to - from).c_str()));
}
} // namespace

cVQMPathSetTextReader::cVQMPathSetTextReader(cIHBPersistDBSerialRecord& record, bool leftHandTraffic)
    : mRecord(record), mbLeftHandTraffic(leftHandTraffic)
{
    const uint32 size = record.GetSize();
    const uint32 position = record.GetPosition();
    // The values are unsigned, so a position past the end has to give 0 here instead of wrapping
    // to a huge count.
    mRemaining = size > position ? size - position : 0;
}

bool cVQMPathSetTextReader::ReadByte(uint8& byte)
{
    if (mPending)
    {
        // This byte was already counted when it was first read, so mRemaining stays as it is.
        byte = *mPending;
        mPending.reset();
        return true;
    }
    if (mRemaining == 0 || !mRecord.GetFieldUint8(&byte, 1))
        return false;
    --mRemaining;
    return true;
}

// Fails only when no byte is left at the start; a last line without a line end still counts. Both
// "a\r\nb" and "a\rb" give a, then b.
bool cVQMPathSetTextReader::ReadLine(std::string& line)
{
    line.clear();
    uint8 byte = 0;
    if (!ReadByte(byte))
        return false;
    do
    {
        if (byte == '\n')
            return true;
        if (byte == '\r')
        {
            // Only an LF belongs to the CR; anything else starts the next line.
            if (ReadByte(byte) && byte != '\n')
                mPending = byte;
            return true;
        }
        line.push_back(char(byte));
    } while (ReadByte(byte));
    return true;
}

// Skips lines that begin with two hyphens. An empty line is a failure, so blank lines cannot
// separate entries.
bool cVQMPathSetTextReader::ReadString(std::string& line)
{
    do
    {
        if (!ReadLine(line))
            return false;
    } while (line.compare(0, 2, "--") == 0);
    return !line.empty();
}

bool cVQMPathSetTextReader::ReadUint32(uint32& value)
{
    std::string line;
    value = 0;
    if (!ReadString(line))
        return false;
    value = uint32(JXConvertToUintPtrA(line.c_str()));
    return true;
}

bool cVQMPathSetTextReader::ReadVector3(cQ3DVector3& point)
{
    point = {};
    std::string line;
    if (!ReadString(line))
        return false;
    float numbers[3] = {};
    size_t from = 0;
    for (float& number : numbers)
    {
        // After the last number, from lies one past the end, where substr would throw. Missing
        // numbers stay 0.
        if (from > line.size())
            break;
        const size_t comma = std::min(line.find(',', from), line.size());
        number = PathSetNumber(line, from, comma);
        from = comma + 1;
    }
    // The second number becomes negated z and the third the height: "1,2,3" gives (1, 3, -2).
    point = {numbers[0], numbers[2], -numbers[1]};
    return true;
}

bool cVQMPathSetTextReader::ReadEdge(uint8& edge)
{
    uint32 value = 0;
    // Checked before narrowing to uint8, otherwise 256 would pass as edge 0.
    if (!ReadUint32(value) || (value > 3 && value != kNoEdge))
        return false;
    edge = uint8(value);
    return true;
}

bool cVQMPathSetTextReader::ReadPath(cVQMPathInfo& paths, bool withFlags)
{
    uint32 type = 0, lane = 0, flags = 0, pointCount = 0;
    uint8 entry = 0, exit = 0;
    if (!ReadUint32(type) || !PathSetValidType(type) || !ReadUint32(lane) || !ReadEdge(entry) ||
        !ReadEdge(exit))
        return false;
    if (withFlags && !ReadUint32(flags))
        return false;
    if (!ReadUint32(pointCount) || pointCount == 0)
        return false;
    cIVQMPathInfo::tPath* path = paths.NewPath(Make(kKindPath, type, lane, entry, exit));
    if (!path)
        return false;
    path->mFlags = uint8(flags);
    cQ3DVector3 previous;
    for (uint32 k = 0; k < pointCount; ++k)
    {
        cQ3DVector3 point;
        if (!ReadVector3(point))
            return false;
        const float distance = (point - previous).GetLength();
        // The first point is kept even at the origin. Later ones are compared with the preceding
        // point in the text, whether or not that one was kept.
        if (k == 0 || distance > kSamePointDistance)
        {
            path->mPoints.push_back(point);
            path->mLength += k == 0 ? 0.0f : distance;
        }
        previous = point;
    }
    return true;
}

bool cVQMPathSetTextReader::ReadStopPoint(cVQMPathInfo& paths)
{
    uint32 kind = 0, type = 0, lane = 0;
    uint8 entry = 0, exit = 0;
    cQ3DVector3 position;
    if (!ReadUint32(kind) || (kind != kRightHandStopKind && kind != kLeftHandStopKind) || !ReadUint32(type) ||
        !PathSetValidType(type) || !ReadUint32(lane) || !ReadEdge(entry) || !ReadEdge(exit) ||
        !ReadVector3(position))
        return false;
    // With left-hand traffic, kind 2 becomes kKindStopPoint and kind 1 kKindOtherSideStopPoint;
    // CreateTransformedCopy places only the former.
    const uint32 ownSide = mbLeftHandTraffic ? kLeftHandStopKind : kRightHandStopKind;
    const uint32 recordKind = kind == ownSide ? kKindStopPoint : kKindOtherSideStopPoint;
    // A repeated stop point is dropped and the text read on.
    paths.NewStopPoint(position, Make(recordKind, type, lane, entry, exit));
    return true;
}

bool cVQMPathSetTextReader::Read(cVQMPathInfo& paths)
{
    std::string line;
    if (!ReadString(line) || line != kPathSetMagic || !ReadString(line))
        return false;
    const float version = PathSetNumber(line, 0, line.size());
    uint32 pathCount = 0, stopCount = 0, elevation = 0;
    if (!ReadUint32(pathCount) || pathCount > kMaxCount)
        return false;
    // Older texts have no such line; reading one anyway would swallow the elevation flag.
    if (version >= kVersionWithStopPoints && (!ReadUint32(stopCount) || stopCount > kMaxCount))
        return false;
    if (!ReadUint32(elevation))
        return false;
    paths.SetUseElevationFlag(elevation != 0);
    for (uint32 k = 0; k < pathCount; ++k)
        if (!ReadPath(paths, version >= kVersionWithPathFlags))
            return false;
    for (uint32 k = 0; k < stopCount; ++k)
        if (!ReadStopPoint(paths))
            return false;
    // Waits until all entries are read, so it works on the complete set.
    paths.MakeBidirectionalPaths();
    return true;
}
