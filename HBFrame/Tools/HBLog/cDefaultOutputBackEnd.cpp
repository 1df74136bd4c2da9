/*
 * Writes log lines to a stream, each as an optional time, the group and the text. Output is the
 * way in: it refreshes the time prefix, joins the parts in a stack buffer when they fit and
 * flushes by line count. The prefix stays an empty string without timestamps, so one path serves
 * both kinds.
 */
#include "HBFrame/Tools/HBLog/cDefaultOutputBackEnd.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

#include <cstring>
#include <ctime>

namespace nHBLog
{
std::atomic<int32> cDefaultOutputBackEnd::sInstantiationCount{0};

cDefaultOutputBackEnd::cDefaultOutputBackEnd()
{
    // Without a framework the stream stays null and Output drops its lines.
    if (cIHBFrameWork* framework = JXGetFramework())
        mpStream = framework->StdOut();
    mName.Sprintf("BackEnd%d", int(sInstantiationCount++));
}

cDefaultOutputBackEnd::cDefaultOutputBackEnd(const char* name, cIHBOStream* stream, bool timestamps)
    : mbTimestamps(timestamps)
{
    mpStream = stream;
    SetName(name);
    // Nine characters and the terminator fill the ten bytes of the prefix exactly.
    if (mbTimestamps)
        std::strcpy(mTimePrefix, "00:00:00 ");
}

void cDefaultOutputBackEnd::UpdateTimePrefix()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int parts[] = {local.tm_hour, local.tm_min, local.tm_sec};
    char* out = mTimePrefix;
    for (int part : parts)
    {
        *out++ = char('0' + part / 10 % 10);
        *out++ = char('0' + part % 10);
        *out++ = ':';
    }
    // The loop leaves a colon after the seconds; it becomes the blank, so 9:05:07 gives "09:05:07
    // ".
    out[-1] = ' ';
    *out = '\0';
}

void cDefaultOutputBackEnd::Output(const char* group, int, const char* text)
{
    if (!mpStream)
        return;
    if (mbTimestamps)
        UpdateTimePrefix();

    const size_t prefixLength = std::strlen(mTimePrefix);
    const size_t groupLength = std::strlen(group);
    const size_t textLength = std::strlen(text);
    const size_t total = prefixLength + groupLength + kSeparatorLen + textLength;
    if (total <= kJoinedLineLimit)
    {
        // The limit leaves out the terminator, hence the extra byte.
        char line[kJoinedLineLimit + 1];
        char* end = line;
        end = static_cast<char*>(std::memcpy(end, mTimePrefix, prefixLength)) + prefixLength;
        end = static_cast<char*>(std::memcpy(end, group, groupLength)) + groupLength;
        end = static_cast<char*>(std::memcpy(end, ": ", kSeparatorLen)) + kSeparatorLen;
        end = static_cast<char*>(std::memcpy(end, text, textLength)) + textLength;
        *end = '\0';
        mpStream->SetJXCharStr(line);
    }
    else
    {
        mpStream->SetJXCharStr(mTimePrefix);
        mpStream->SetJXCharStr(group);
        mpStream->SetJXCharStr(": ");
        mpStream->SetJXCharStr(text);
    }
    // The count is tested before it grows, so the first line is flushed at once; the interval must
    // not be zero.
    if (mLinesWritten++ % mFlushInterval == 0)
        mpStream->Flush();
}
} // namespace nHBLog
