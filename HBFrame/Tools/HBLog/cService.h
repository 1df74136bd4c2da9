#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/cIOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "HBFrame/Tools/HBLog/cLessJXString.h"

#include <cstdarg>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

class cIHBCmdLine;

namespace nHBLog
{
// The log service. Back ends are called on the main thread only, one line at
// a time and with the lock released, so a back end may log in turn: such
// lines wait until the current one has reached every back end. Lines from
// other threads wait for the service's tick.
class cService : public cJXAddedFaces<cService, cJXSystemService, cIService>
{
public:
    static constexpr int32 kPriority = 8999999;
    // Dispatches nest at most this deep; deeper lines are dropped.
    static constexpr uint32 kMaxNesting = 3;

    struct DeferredOutputData
    {
        std::string group;
        int32 level;
        std::string text;
    };

    cService();
    ~cService() override;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

    bool AddOutputBackEnd(const char* name, cIOutputBackEnd* backEnd) override;
    bool RemoveOutputBackEnd(const char* name) override;
    void RemoveAllOutputBackEnds() override;
    NameSet OutputBackEndList() const override;
    bool AddOutputStream(const char* name, cIHBOStream* stream, bool timestamps,
                         cIOutputBackEnd** out) override;
    bool GetOutputBackEnd(const char* name, cIOutputBackEnd** out) const override;
    void SetOutputLevel(const char* backEndName, const char* group, int threshold) override;
    int FilterLevelFromString(const char* text) const override;
    const char* StringFromFilterLevel(int threshold) const override;
    int LogLevelFromString(const char* text) const override;
    const char* StringFromLogLevel(int threshold) const override;
    void DumpOutputLevels(cIHBOStream& stream) const override;
    NameSet GroupList() const override;
    void Output(const char* group, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    void OutputLevel(const char* group, int level, const char* format, ...) override
        __attribute__((format(printf, 4, 5)));

    // Reads the "filterLevel" and "logLevel" switches: colon-separated
    // levels, each for all groups or, written group=level, for one group.
    void ApplyLevelSwitches(const cIHBCmdLine& commandLine);

private:
    using BackEndRef = cJXAutoRefCount<cIOutputBackEnd>;

    void OutputFormatted(const char* group, int32 level, const char* format, va_list args);
    // The lowest level that no back end writes for group: lines from there
    // on skip formatting. Only the main thread asks, as back ends are called
    // from there alone.
    int32 FilterCeiling(const char* group) const;
    void OutputLowLevel(const char* group, int32 level, const char* text);
    void DispatchToBackEnds(const char* group, int32 level, const char* text);
    void DrainQueue(std::deque<DeferredOutputData>& queue);
    bool IsMainThread() const;
    // The first back end whose name equals name without regard to case;
    // none when name is not registered.
    std::vector<BackEndRef>::const_iterator FindBackEnd(const char* name) const;

    std::deque<DeferredOutputData> mReentrantQueue;
    std::deque<DeferredOutputData> mCrossThreadQueue;
    std::vector<BackEndRef> mBackEnds;
    std::map<cJXString, int32, cLessJXString> mGroupThresholds;
    int32 mDefaultThreshold = 0x7FFFFFFF;
    bool mbShutDown = false;
    NameSet mGroupNames;
    NameSet mBackEndNames;
    mutable cJXCriticalSection mLock;
    bool mbDispatching = false;
    uint32 mNestingDepth = 0;
    std::thread::id mMainThread;
};
} // namespace nHBLog
