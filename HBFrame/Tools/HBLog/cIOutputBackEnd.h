#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBOStream;

namespace nHBLog
{
// One destination of log lines with its own per-group thresholds: a line of
// level L in a group with threshold T is written when T > L. The log service
// caches that decision: an implementation whose thresholds change calls
// cGroupFilterCache::NoteChange.
class cIOutputBackEnd : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49B84AFB;

    virtual bool ShouldOutputLevel(const char* group, int level) const = 0;
    // A null group sets the default threshold and forgets every group's own.
    virtual void SetOutputLevel(const char* group, int threshold) = 0;
    virtual int GetOutputLevel(const char* group) const = 0;
    virtual void DumpOutputLevels(cIHBOStream& stream) const = 0;
    virtual void Output(const char* group, int level, const char* text) = 0;
    virtual void SetName(const char* name) = 0;
    virtual const char* Name() const = 0;

    ~cIOutputBackEnd() override = default;
};
} // namespace nHBLog
