#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/cIOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cLessJXString.h"

#include <map>

class cIHBOStream;

namespace nHBLog
{
// The thresholds, name and stream of a back end; derived classes write.
// Any thread may set thresholds while the main thread asks them, so the
// thresholds are read and written under their own lock, which is never held
// while anything else is called.
class cOutputBackEnd : public cJXCountedInterface<cIOutputBackEnd>
{
public:
    cOutputBackEnd() = default;
    cOutputBackEnd(const cOutputBackEnd&) = delete;
    cOutputBackEnd& operator=(const cOutputBackEnd&) = delete;

    bool ShouldOutputLevel(const char* group, int level) const override;
    void SetOutputLevel(const char* group, int threshold) override;
    int GetOutputLevel(const char* group) const override;
    void DumpOutputLevels(cIHBOStream& stream) const override;
    void SetName(const char* name) override;
    const char* Name() const override;

protected:
    ~cOutputBackEnd() override = default;

    using ThresholdMap = std::map<cJXString, int32, cLessJXString>;

    ThresholdMap mGroupThresholds;
    int32 mDefaultThreshold = 0x7FFFFFFF;
    mutable cJXCriticalSection mThresholdLock;
    cJXAutoRefCount<cIHBOStream> mpStream;
    cJXString mName;
};
} // namespace nHBLog
