#pragma once
#include "HBFrame/Tools/HBLog/cOutputBackEnd.h"

#include <atomic>

namespace nHBLog
{
// Writes each line to a stream as "[HH:MM:SS ]group: text"; texts carry
// their own line ends. The stream is flushed after every line.
class cDefaultOutputBackEnd : public cOutputBackEnd
{
public:
    static constexpr uint32 kSeparatorLen = 2;
    // Longest line joined before writing; longer ones go out in pieces.
    static constexpr uint32 kJoinedLineLimit = 3967;

    // The framework's standard output, no timestamps, named "BackEnd<n>".
    cDefaultOutputBackEnd();
    cDefaultOutputBackEnd(const char* name, cIHBOStream* stream, bool timestamps);

    void Output(const char* group, int level, const char* text) override;

private:
    void UpdateTimePrefix();

    static std::atomic<int32> sInstantiationCount;

    bool mbTimestamps = false;
    char mTimePrefix[10] = {};
    uint32 mFlushInterval = 1;
    uint32 mLinesWritten = 0;
};
} // namespace nHBLog
