#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Tools/HBLog/cLessJXString.h"

#include <map>

class cIHBOStream;

// Log levels and the two textual scales of thresholds. A smaller level is
// more severe; a back end writes a line when its threshold is above the
// line's level.
namespace nHBLog
{
enum eLevel : int32
{
    kLevelErrors = 1,
    kLevelErrorsPlus,
    kLevelWarnings,
    kLevelWarningsPlus,
    kLevelInfo,
    kLevelInfoPlus,
    kLevelDebug,
};

inline constexpr int32 kThresholdAll = 0x7FFFFFFF;
inline constexpr int32 kThresholdNone = 0;
// What an unreadable level text gives: no line has a level below 0.
inline constexpr int32 kThresholdInvalid = -1;

// "none" writes nothing, "all" everything, a level name n writes n and more
// severe ones (threshold n + 1).
int32 LogLevelFromString(const char* text);
// The opposite scale: "none" filters nothing, "all" everything, a level name
// n filters n and less severe ones (threshold n).
int32 FilterLevelFromString(const char* text);
const char* StringFromLogLevel(int32 threshold);
const char* StringFromFilterLevel(int32 threshold);

// Writes "<lead> showing <description>\n" for one threshold.
void WriteThresholdLine(cIHBOStream& stream, const char* lead, const char* group, int32 threshold);
// Writes the default threshold, one line per group and the closing rule, and
// flushes: the body of a levels dump under the caller's heading.
void WriteThresholdTable(cIHBOStream& stream, int32 defaultThreshold,
                         const std::map<cJXString, int32, cLessJXString>& groupThresholds);
} // namespace nHBLog
