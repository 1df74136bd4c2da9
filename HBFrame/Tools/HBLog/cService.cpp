/*
 * Takes log lines from any thread, formats them and hands them to the back ends on one thread, the
 * one that called Init. A line goes from Output or OutputLevel through the filter cache to
 * OutputFormatted, then to OutputLowLevel, which either dispatches it or queues it: lines of other
 * threads wait for OnTick, lines logged by a back end while it writes wait for the current line to
 * finish. mLock guards the lists, thresholds and queues, and is given up around the calls that
 * test and write a line. Lines are dropped before Init and after Shutdown.
 */
#include "HBFrame/Tools/HBLog/cService.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/Text/JXFormat.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Jaxell/Time/cJXAutoUnlock.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cDefaultOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cGroupFilterCache.h"

#include <algorithm>
#include <limits>
#include <strings.h>

namespace nHBLog
{
cService::cService() : cJXAddedFaces(kServiceID, kPriority) {}

cService::~cService() = default;

bool cService::Init()
{
    {
        cJXAutoLock lock(mLock);
        // A second call answers true and does nothing; after Shutdown the answer is false for
        // good.
        if (mbRunning || mbShutDown)
            return mbRunning;
        mMainThread = std::this_thread::get_id();
        // The console back end has no registered name, so it cannot be found
        // or removed by name.
        if (mBackEnds.empty())
            mBackEnds.emplace_back(new cDefaultOutputBackEnd());
    }
    // The back ends are in place by now, so the switches reach them as well as the service's own
    // defaults.
    cIHBFrameWork* framework = JXGetFramework();
    if (framework)
    {
        if (const cIHBCmdLine* commandLine = framework->CommandLine())
            ApplyLevelSwitches(*commandLine);
        framework->AddToTick(this);
    }
    cJXAutoLock lock(mLock);
    mbRunning = true;
    cGroupFilterCache::NoteChange();
    return true;
}

bool cService::Shutdown()
{
    cJXAutoLock lock(mLock);
    if (!mbRunning)
        return true;
    // mbRunning stops lines, mbShutDown bars Init and AddOutputBackEnd from then on.
    mbRunning = false;
    mbShutDown = true;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->RemoveFromTick(this);
    mBackEnds.clear();
    mGroupNames.clear();
    mBackEndNames.clear();
    cGroupFilterCache::NoteChange();
    return true;
}

bool cService::OnTick(uint32)
{
    cJXAutoLock lock(mLock);
    // Has to run on the thread that called Init: on another, OutputLowLevel would put each line
    // back in this queue and the loop would not end.
    DrainQueue(mCrossThreadQueue);
    return true;
}

void cService::ApplyLevelSwitches(const cIHBCmdLine& commandLine)
{
    // Applied in this order, so with both switches given, a default from logLevel wins.
    const struct
    {
        const char* name;
        int32 (*convert)(const char*);
    } switches[] = {{"filterLevel", &nHBLog::FilterLevelFromString},
                    {"logLevel", &nHBLog::LogLevelFromString}};

    for (const auto& levelSwitch : switches)
    {
        cJXString value;
        if (!commandLine.IsSwitchPresent(cJXString(levelSwitch.name), value, true))
            continue;
        cJXString token;
        // For logLevel, "errors:net=info" sets the default to 2 and net to 6. The default belongs
        // first, since setting it forgets the groups set before.
        while (value.SplitTokenSeparated(':', token))
        {
            const uint64 equals = token.Find("=", 0, true);
            if (equals == cIHBString::kNotFound)
                SetOutputLevel(nullptr, nullptr, levelSwitch.convert(token.ToChar()));
            else
                SetOutputLevel(nullptr, token.Left(equals).ToChar(),
                               levelSwitch.convert(token.ToChar() + equals + 1));
        }
    }
}

bool cService::AddOutputBackEnd(const char* name, cIOutputBackEnd* backEnd)
{
    if (!name || !backEnd)
        return false;
    cJXAutoLock lock(mLock);
    if (mbShutDown || !mBackEndNames.insert(name).second)
        return false;
    backEnd->SetName(name);
    // The default goes first, because a null group clears the back end's own thresholds; the
    // groups are then replayed on top.
    backEnd->SetOutputLevel(nullptr, mDefaultThreshold);
    for (const auto& [group, threshold] : mGroupThresholds)
        backEnd->SetOutputLevel(group.ToChar(), threshold);
    mBackEnds.emplace_back(backEnd);
    cGroupFilterCache::NoteChange();
    return true;
}

bool cService::AddOutputStream(const char* name, cIHBOStream* stream, bool timestamps, cIOutputBackEnd** out)
{
    BackEndRef backEnd = new cDefaultOutputBackEnd(name, stream, timestamps);
    const bool added = AddOutputBackEnd(name, backEnd);
    // The back end is handed out even when the name was refused, and its reference is the caller's
    // to release.
    if (out)
    {
        *out = backEnd;
        backEnd->AddRef();
    }
    return added;
}

// Call with mLock held; the iterator is good only while the list stays as it is.
std::vector<cService::BackEndRef>::const_iterator cService::FindBackEnd(const char* name) const
{
    if (!name || !mBackEndNames.contains(std::string_view(name)))
        return mBackEnds.end();
    return std::find_if(mBackEnds.begin(), mBackEnds.end(),
                        [name](const BackEndRef& backEnd) { return strcasecmp(backEnd->Name(), name) == 0; });
}

bool cService::GetOutputBackEnd(const char* name, cIOutputBackEnd** out) const
{
    cJXAutoLock lock(mLock);
    auto found = FindBackEnd(name);
    return found != mBackEnds.end() &&
           (*found)->QueryInterface(cIOutputBackEnd::kIID, reinterpret_cast<void**>(out));
}

bool cService::RemoveOutputBackEnd(const char* name)
{
    // Released once the lock is given up: a back end's destructor may log.
    BackEndRef removed;
    cJXAutoLock lock(mLock);
    auto found = FindBackEnd(name);
    if (found == mBackEnds.end())
        return false;
    removed = *found;
    mBackEnds.erase(found);
    mBackEndNames.erase(mBackEndNames.find(std::string_view(name)));
    cGroupFilterCache::NoteChange();
    return true;
}

void cService::RemoveAllOutputBackEnds()
{
    // Declared before the lock and so destroyed after it, which lets the back ends go without
    // mLock held.
    std::vector<BackEndRef> removed;
    cJXAutoLock lock(mLock);
    removed.swap(mBackEnds);
    mBackEndNames.clear();
    cGroupFilterCache::NoteChange();
}

cIService::NameSet cService::OutputBackEndList() const
{
    cJXAutoLock lock(mLock);
    return mBackEndNames;
}

cIService::NameSet cService::GroupList() const
{
    cJXAutoLock lock(mLock);
    return mGroupNames;
}

void cService::SetOutputLevel(const char* backEndName, const char* group, int threshold)
{
    // Any thread may set levels; the lock also guards the back ends' counts.
    cJXAutoLock lock(mLock);
    if (backEndName)
    {
        // A threshold for one back end is not kept by the service; an unknown name changes
        // nothing.
        auto found = FindBackEnd(backEndName);
        if (found != mBackEnds.end())
            (*found)->SetOutputLevel(group, threshold);
        return;
    }
    if (group)
        mGroupThresholds.insert_or_assign(cJXString(group), threshold);
    else
    {
        mGroupThresholds.clear();
        mDefaultThreshold = threshold;
    }
    // No NoteChange here: each back end makes that call when its thresholds change.
    for (const BackEndRef& backEnd : mBackEnds)
        backEnd->SetOutputLevel(group, threshold);
}

int cService::FilterLevelFromString(const char* text) const
{
    return nHBLog::FilterLevelFromString(text);
}

const char* cService::StringFromFilterLevel(int threshold) const
{
    return nHBLog::StringFromFilterLevel(threshold);
}

int cService::LogLevelFromString(const char* text) const
{
    return nHBLog::LogLevelFromString(text);
}

const char* cService::StringFromLogLevel(int threshold) const
{
    return nHBLog::StringFromLogLevel(threshold);
}

void cService::DumpOutputLevels(cIHBOStream& stream) const
{
    cJXAutoLock lock(mLock);
    stream.SetJXCharStr("All Backends:\n-------------\n");
    WriteThresholdTable(stream, mDefaultThreshold, mGroupThresholds);
    for (const BackEndRef& backEnd : mBackEnds)
        backEnd->DumpOutputLevels(stream);
}

void cService::Output(const char* group, const char* format, ...)
{
    // A plain line has level 0, so a threshold of 1 or more lets it through.
    if (cGroupFilterCache::IsFiltered(this, group, 0))
        return;
    va_list args;
    va_start(args, format);
    OutputFormatted(group, 0, format, args);
    va_end(args);
}

void cService::OutputLevel(const char* group, int level, const char* format, ...)
{
    if (cGroupFilterCache::IsFiltered(this, group, level))
        return;
    va_list args;
    va_start(args, format);
    OutputFormatted(group, level, format, args);
    va_end(args);
}

bool cService::IsMainThread() const
{
    return std::this_thread::get_id() == mMainThread;
}

int32 cService::FilterCeiling(const char* group) const
{
    // The highest threshold decides: with 4 and 6, a line of level 5 still has a taker and level 6
    // has none. Without back ends the lowest number stays, and so every level is filtered.
    int32 ceiling = std::numeric_limits<int32>::min();
    for (const BackEndRef& backEnd : mBackEnds)
        ceiling = std::max(ceiling, int32(backEnd->GetOutputLevel(group)));
    return ceiling;
}

void cService::OutputFormatted(const char* group, int32 level, const char* format, va_list args)
{
    if (!group || !format)
        return;
    {
        cJXAutoLock lock(mLock);
        if (!mbRunning)
            return;
        if (!mGroupNames.contains(std::string_view(group)))
            mGroupNames.emplace(group);
        // A line that no back end writes costs no formatting, and the next
        // one of its group not even the lock.
        if (IsMainThread())
        {
            // Read first: if a threshold changes while the ceiling is worked out, the entry is
            // stored with the old version and does not match.
            const uint64 version = cGroupFilterCache::Version();
            const int32 ceiling = FilterCeiling(group);
            cGroupFilterCache::Remember(this, group, ceiling, version);
            if (level >= ceiling)
                return;
        }
    }
    // Formatted before any queueing, as the arguments live only as long as the caller's call, and
    // without the lock, which OutputLowLevel takes again.
    cJXString text;
    JXVFormat(text, format, args);
    OutputLowLevel(group, level, text.ToChar());
}

void cService::OutputLowLevel(const char* group, int32 level, const char* text)
{
    cJXAutoLock lock(mLock);
    if (!IsMainThread())
    {
        // Not filtered here; the thresholds are asked when OnTick dispatches it.
        mCrossThreadQueue.push_back({group, level, text});
        return;
    }
    if (mbDispatching)
    {
        mReentrantQueue.push_back({group, level, text});
        return;
    }
    // Draining below calls this method again, so a back end that logs on every line would recurse
    // without end; past the limit its lines are dropped.
    if (mNestingDepth >= kMaxNesting)
        return;
    ++mNestingDepth;
    DispatchToBackEnds(group, level, text);
    DrainQueue(mReentrantQueue);
    --mNestingDepth;
}

void cService::DispatchToBackEnds(const char* group, int32 level, const char* text)
{
    // By index, with a reference held across the call: a back end may add or
    // remove back ends while the lock is released.
    for (size_t i = 0; i < mBackEnds.size(); ++i)
    {
        BackEndRef backEnd = mBackEnds[i];
        mbDispatching = true;
        {
            cJXAutoUnlock unlocked(mLock);
            if (backEnd->ShouldOutputLevel(group, level))
                backEnd->Output(group, level, text);
        }
        mbDispatching = false;
    }
}

void cService::DrainQueue(std::deque<DeferredOutputData>& queue)
{
    while (!queue.empty())
    {
        // Taken out before the lock is given up, since others may add to the queue while the line
        // is written.
        const DeferredOutputData line = std::move(queue.front());
        queue.pop_front();
        cJXAutoUnlock unlocked(mLock);
        OutputLowLevel(line.group.c_str(), line.level, line.text.c_str());
    }
}
} // namespace nHBLog
