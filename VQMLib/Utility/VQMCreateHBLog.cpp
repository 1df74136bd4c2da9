/*
 * Opens a log file, hands it to the log service as an output, and then sets that output's
 * thresholds from a comma-separated list of groups. The thresholds come last because they are set
 * on the back end that the service returns for the new stream. A failure at any earlier step
 * returns false.
 */
#include "VQMLib/Utility/VQMCreateHBLog.h"

#include "HBFrame/Jaxell/Files/cJXOFStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <algorithm>
#include <cctype>

namespace
{
using LogServicePtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr uint32 kMaxGroupWords = 16;

// Takes a leading decimal threshold off the word; without one every line of
// the group passes.
int32 TakeThreshold(cJXString& word)
{
    uint32 digits = 0;
    int64 threshold = 0;
    while (digits < word.Strlen() && std::isdigit(static_cast<unsigned char>(word.Data()[digits])))
    {
        // Clamping at every digit, not once at the end, keeps the product far from overflow
        // however long the number is.
        threshold = std::min<int64>(threshold * 10 + (word.Data()[digits] - '0'), nHBLog::kThresholdAll);
        ++digits;
    }
    if (digits == 0)
        return nHBLog::kThresholdAll;
    // "5 name" loses its digit here and the trim removes the space, which leaves "name" and the
    // threshold 5.
    word.Erase(0, digits);
    word.Trim();
    return int32(threshold);
}

void StripQuotes(cJXString& word)
{
    // At least one character must stand between the quotes, so a bare pair is left alone.
    if (word.Strlen() > 2 && word.Data()[0] == '"' && word.Data()[word.Strlen() - 1] == '"')
        word = word.Mid(1, word.Strlen() - 2);
}

void SetGroupThresholds(nHBLog::cIOutputBackEnd& backEnd, const cJXString& groups)
{
    // Every group is shut first, so that only those listed below get through; null addresses all
    // groups at once.
    backEnd.SetOutputLevel(nullptr, nHBLog::kThresholdNone);
    cJXString words[kMaxGroupWords];
    // Goes in as the capacity of the array and comes back as the number of words to visit.
    uint32 count = kMaxGroupWords;
    JXParseDelimitedText(groups.Data(), groups.Strlen(), ',', words, count);
    for (uint32 i = 0; i < count; ++i)
    {
        cJXString& word = words[i];
        word.Trim();
        if (word.Strlen() == 0)
            continue;
        // The number is taken before the quotes, since it stands outside them, as in 5 "name".
        const int32 threshold = TakeThreshold(word);
        StripQuotes(word);
        if (word.IsEqual("all", 3, false))
            backEnd.SetOutputLevel(nullptr, threshold);
        else if (word.Strlen() != 0)
            backEnd.SetOutputLevel(word.ToChar(), threshold);
    }
}
} // namespace

bool VQMCreateHBLog(const cJXString& path, const cJXString& groups, bool noFlush, bool append)
{
    LogServicePtr log;
    if (!log)
        return false;
    // Done only once the log service is known to exist, so a call that cannot log leaves an
    // earlier file in place.
    if (!append)
        cJXFile::Remove(path);
    cJXAutoRefCount<cJXOFStream> stream(new cJXOFStream(path, true, false, !noFlush, append));
    if (stream->GetError())
        return false;
    cJXAutoRefCount<nHBLog::cIOutputBackEnd> backEnd;
    auto** backEndSlot = reinterpret_cast<nHBLog::cIOutputBackEnd**>(backEnd.AsPPVoidParam());
    // The whole groups text serves as the output's name. The slot must also be filled, because the
    // thresholds are set through it.
    if (!log->AddOutputStream(groups.ToChar(), stream, false, backEndSlot) || !backEnd)
        return false;
    SetGroupThresholds(*backEnd, groups);
    return true;
}
