/*
 * Turns level texts into thresholds and back, and prints thresholds for a levels dump. Both scales
 * share one parser, FromString, and differ in what they pass it: the meaning of "none" and "all"
 * is swapped and a level name is shifted by one. The thresholds that come out have one meaning on
 * either scale: a line is written when its level is below the threshold.
 */
#include "HBFrame/Tools/HBLog/HBLogLevels.h"

#include "HBFrame/Jaxell/Files/cIHBOStream.h"

#include <iterator>
#include <strings.h>

namespace nHBLog
{
namespace
{
constexpr const char* kLevelNames[] = {"errors", "errorsPlus", "warnings", "warningsPlus",
                                       "info",   "infoPlus",   "debug"};
constexpr int32 kLevelCount = int32(std::size(kLevelNames));
constexpr const char* kInvalid = "invalid filter level";

// The index of a level name (1 to 7), or 0.
int32 LevelIndex(const char* text)
{
    for (int32 i = 0; i < kLevelCount; ++i)
    {
        if (strcasecmp(text, kLevelNames[i]) == 0)
            return i + 1;
    }
    return 0;
}

// The decimal number at the start plus 1, held below the "all" threshold so
// the addition cannot overflow.
int32 LeadingNumberPlusOne(const char* text)
{
    // The 64-bit value is checked after each digit, so the loop stops long before it could
    // overflow; "12abc" gives 13, and 2147483646 or more gives kThresholdAll.
    int64 value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10 + (*p - '0');
        if (value >= kThresholdAll - 1)
            return kThresholdAll;
    }
    return int32(value + 1);
}

int32 FromString(const char* text, int32 none, int32 all, int32 nameOffset)
{
    if (!text || !*text)
        return kThresholdInvalid;
    if (strcasecmp(text, "none") == 0)
        return none;
    if (strcasecmp(text, "all") == 0)
        return all;
    if (const int32 index = LevelIndex(text))
        return index + nameOffset;
    if (*text >= '0' && *text <= '9')
        return LeadingNumberPlusOne(text);
    return kThresholdInvalid;
}
} // namespace

int32 LogLevelFromString(const char* text)
{
    // "warnings" is index 3 and becomes 4, so a line of level 3 is still written and one of level
    // 4 is not.
    return FromString(text, kThresholdNone, kThresholdAll, 1);
}

int32 FilterLevelFromString(const char* text)
{
    // Here "warnings" stays 3: level 2 is written, level 3 is filtered.
    return FromString(text, kThresholdAll, kThresholdNone, 0);
}

const char* StringFromLogLevel(int32 threshold)
{
    if (threshold == kThresholdNone)
        return "none";
    if (threshold == kThresholdAll)
        return "all";
    // Undoes the shift by one: threshold 4 picks array index 2, "warnings".
    if (threshold >= 2 && threshold <= kLevelCount + 1)
        return kLevelNames[threshold - 2];
    return kInvalid;
}

const char* StringFromFilterLevel(int32 threshold)
{
    if (threshold == kThresholdAll)
        return "none";
    if (threshold == kThresholdNone)
        return "all";
    if (threshold >= 1 && threshold <= kLevelCount)
        return kLevelNames[threshold - 1];
    return kInvalid;
}

void WriteThresholdLine(cIHBOStream& stream, const char* lead, const char* group, int32 threshold)
{
    stream.SetJXCharStr(lead);
    if (group)
    {
        stream.SetJXCharStr(group);
        stream.SetJXCharStr("'");
    }
    stream.SetJXCharStr(" showing ");
    // The two extremes are no bound, so they go without the sign; threshold 4 reads ">= warnings".
    if (threshold != kThresholdNone && threshold != kThresholdAll)
        stream.SetJXCharStr(">= ");
    stream.SetJXCharStr(StringFromLogLevel(threshold));
    stream.SetJXCharStr("\n");
}

void WriteThresholdTable(cIHBOStream& stream, int32 defaultThreshold,
                         const std::map<cJXString, int32, cLessJXString>& groupThresholds)
{
    WriteThresholdLine(stream, "All unspecified groups", nullptr, defaultThreshold);
    for (const auto& [group, threshold] : groupThresholds)
        WriteThresholdLine(stream, "Group '", group.ToChar(), threshold);
    stream.SetJXCharStr("-------------\n");
    stream.Flush();
}
} // namespace nHBLog
