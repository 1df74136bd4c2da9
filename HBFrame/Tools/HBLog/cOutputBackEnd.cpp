/*
 * Keeps a back end's thresholds and answers from them whether a line is written. A group without a
 * threshold of its own falls back to the default. Setting one retires the decisions in
 * cGroupFilterCache, since those were drawn from the old thresholds.
 */
#include "HBFrame/Tools/HBLog/cOutputBackEnd.h"

#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cGroupFilterCache.h"

namespace nHBLog
{
bool cOutputBackEnd::ShouldOutputLevel(const char* group, int level) const
{
    return GetOutputLevel(group) > level;
}

void cOutputBackEnd::SetOutputLevel(const char* group, int threshold)
{
    {
        cJXAutoLock lock(mThresholdLock);
        if (!group)
        {
            mGroupThresholds.clear();
            mDefaultThreshold = threshold;
        }
        else
        {
            // The lookup compares without case and takes the C text as it is; a cJXString is built
            // only for a group that is new.
            auto found = mGroupThresholds.find(group);
            if (found != mGroupThresholds.end())
                found->second = threshold;
            else
                mGroupThresholds.emplace(cJXString(group), threshold);
        }
    }
    // Comes after the change: bumped earlier, the new version could be noted with the old
    // threshold and a stale entry would pass as current.
    cGroupFilterCache::NoteChange();
}

int cOutputBackEnd::GetOutputLevel(const char* group) const
{
    cJXAutoLock lock(mThresholdLock);
    // Most back ends have no group of their own: skip the lookup then.
    if (!group || mGroupThresholds.empty())
        return mDefaultThreshold;
    auto found = mGroupThresholds.find(group);
    return found != mGroupThresholds.end() ? found->second : mDefaultThreshold;
}

void cOutputBackEnd::DumpOutputLevels(cIHBOStream& stream) const
{
    // Copied, so that the stream is written without the lock.
    int32 defaultThreshold;
    ThresholdMap groupThresholds;
    {
        cJXAutoLock lock(mThresholdLock);
        defaultThreshold = mDefaultThreshold;
        groupThresholds = mGroupThresholds;
    }
    stream.SetJXCharStr("Backend ");
    stream.SetHBStr(mName);
    stream.SetJXCharStr(":\n-------------\n");
    WriteThresholdTable(stream, defaultThreshold, groupThresholds);
}

void cOutputBackEnd::SetName(const char* name)
{
    // Null becomes an empty name.
    mName.FromChar(name ? name : "");
}

const char* cOutputBackEnd::Name() const
{
    return mName.ToChar();
}
} // namespace nHBLog
