/*
 * Keeps a breakpoint list for each script and decides whether a script must be held where it
 * stands. Most methods look the script up by ID and then search its list by file and line; an
 * unknown ID gives false and changes nothing. New entries come only from FindOrAddBreakpoint,
 * which searches before it appends, so a file and line pair has one entry at most. Additions and
 * removals post kMsgBreakpointsChanged. ShouldBreak reads the same list and, for a thread the line
 * hook stopped, the line the hook left in the script's data.
 */
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"

#include <iterator>

namespace
{
// The line is compared first, so names are compared only for entries on that line. The false
// passed to IsEqual makes file names match whatever their case.
bool BreakpointMatches(const cIHBLuaScriptServer::BreakpointEntry& entry, const cIHBString& file, int line)
{
    return entry.mLine == line && entry.mFileName.IsEqual(file, false);
}

// The script file and line the thread stands on: its innermost call level
// that runs a script, past the host function it may have yielded from.
bool StandingScriptLine(cIHBLua5Thread* thread, cJXString& name, int& line)
{
    for (int level = 0; cHBLua5DebugInfo::GetCurrentScriptNameAndLine(thread, level, name, line); ++level)
        if (cHBLua5DebugInfo::IsScriptNameLocal(name))
            return true;
    return false;
}
} // namespace

cHBLuaScriptServer::BreakpointList::iterator
cHBLuaScriptServer::FindBreakpoint(LuaThreadData& script, const cIHBString& file, int line)
{
    auto& list = script.mBreakpoints;
    for (auto entry = list.begin(); entry != list.end(); ++entry)
        if (BreakpointMatches(*entry, file, line))
            return entry;
    return list.end();
}

// The added flag lets callers post a message for a new entry even when the value they set equals
// the entry's default.
cHBLuaScriptServer::BreakpointList::iterator
cHBLuaScriptServer::FindOrAddBreakpoint(LuaThreadData& script, const cIHBString& file, int line, bool& added)
{
    auto entry = FindBreakpoint(script, file, line);
    added = entry == script.mBreakpoints.end();
    if (!added)
        return entry;
    BreakpointEntry made;
    // Without a thread there is no ID to record, so the entry keeps -1.
    made.mScriptID = script.mpThread ? script.mpThread->GetID() : -1;
    made.mFileName = cJXString(file);
    made.mLine = line;
    script.mBreakpoints.push_back(made);
    // The entry was appended last, so the one before the end is the new one. List iterators stay
    // valid when other entries come or go.
    return std::prev(script.mBreakpoints.end());
}

bool cHBLuaScriptServer::ShouldBreak(LuaThreadData& script)
{
    // Scripts without breakpoints skip the walk through the call levels.
    if (script.mBreakpoints.empty())
        return false;
    cJXString name;
    int line = 0;
    if (!StandingScriptLine(script.mpThread, name, line))
        return false;
    // A thread the line hook stopped reports the instruction before the
    // line's first; the hook saw the line it stands on.
    if (script.mbStoppedByHook)
        line = script.mLastYieldLine;
    // Enabled flags and conditions are for the debugger's display: every
    // entry on that line holds the script.
    return FindBreakpoint(script, name, line) != script.mBreakpoints.end();
}

bool cHBLuaScriptServer::GetBreakpointExists(uint32 id, const cIHBString& file, int line)
{
    LuaThreadData* script = Find(id);
    return script && FindBreakpoint(*script, file, line) != script->mBreakpoints.end();
}

bool cHBLuaScriptServer::SetBreakpointExists(uint32 id, const cIHBString& file, int line, bool exists)
{
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    // True removes and false adds: the debugger windows call it that way.
    if (exists)
    {
        // The result is not needed: removing a breakpoint that is not there also counts as
        // success, and RemoveBreakpoint posts only when it erased something.
        RemoveBreakpoint(int32(id), *script, file, line);
        return true;
    }
    bool added = false;
    FindOrAddBreakpoint(*script, file, line, added)->mbEnabled = true;
    if (added)
        Post(kMsgBreakpointsChanged, int32(id), nullptr);
    return true;
}

// False means that no entry matched, which ToggleBreakpointExists takes as the sign to add one.
// The message is posted here, so callers post only for additions.
bool cHBLuaScriptServer::RemoveBreakpoint(int32 id, LuaThreadData& script, const cIHBString& file, int line)
{
    auto entry = FindBreakpoint(script, file, line);
    if (entry == script.mBreakpoints.end())
        return false;
    script.mBreakpoints.erase(entry);
    Post(kMsgBreakpointsChanged, id, nullptr);
    return true;
}

bool cHBLuaScriptServer::ToggleBreakpointExists(uint32 id, const cIHBString& file, int line)
{
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    if (!RemoveBreakpoint(int32(id), *script, file, line))
    {
        bool added = false;
        FindOrAddBreakpoint(*script, file, line, added);
        Post(kMsgBreakpointsChanged, int32(id), nullptr);
    }
    return true;
}

// An unknown script, a missing breakpoint and a disabled one all give false.
bool cHBLuaScriptServer::GetBreakpointEnabled(uint32 id, const cIHBString& file, int line)
{
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    auto entry = FindBreakpoint(*script, file, line);
    return entry != script->mBreakpoints.end() && entry->mbEnabled;
}

bool cHBLuaScriptServer::SetBreakpointEnabled(uint32 id, const cIHBString& file, int line, bool enabled)
{
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    bool added = false;
    // Disabling a breakpoint that does not exist creates it in the disabled state.
    auto entry = FindOrAddBreakpoint(*script, file, line, added);
    // Compared before the assignment. A new entry starts enabled, so adding it with true changes
    // nothing here and is posted because of added alone.
    const bool changed = entry->mbEnabled != enabled;
    entry->mbEnabled = enabled;
    if (added || changed)
        Post(kMsgBreakpointsChanged, int32(id), nullptr);
    return true;
}

bool cHBLuaScriptServer::GetBreakpointCondition(uint32 id, const cIHBString& file, int line, cIHBString& out)
{
    // Emptied first, so a failure leaves no old text behind. True with an empty result means that
    // the breakpoint exists without a condition.
    out.Resize(0);
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    auto entry = FindBreakpoint(*script, file, line);
    if (entry == script->mBreakpoints.end())
        return false;
    out.Copy(entry->mCondition);
    return true;
}

bool cHBLuaScriptServer::SetBreakpointCondition(uint32 id, const cIHBString& file, int line,
                                                const cIHBString& condition)
{
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    bool added = false;
    auto entry = FindOrAddBreakpoint(*script, file, line, added);
    // Conditions are compared with case, unlike file names, so changing only a letter's case is
    // posted too.
    const bool changed = !entry->mCondition.IsEqual(condition, true);
    entry->mCondition = cJXString(condition);
    if (added || changed)
        Post(kMsgBreakpointsChanged, int32(id), nullptr);
    return true;
}

bool cHBLuaScriptServer::GetBreakpointEntryList(uint32 id, const cIHBString& file, BreakpointList& out)
{
    // The list is replaced, not extended. A known script with no breakpoints in the file gives
    // true and an empty list.
    out.clear();
    LuaThreadData* script = Find(id);
    if (!script)
        return false;
    for (const BreakpointEntry& entry : script->mBreakpoints)
        if (entry.mFileName.IsEqual(file, false))
            out.push_back(entry);
    return true;
}
