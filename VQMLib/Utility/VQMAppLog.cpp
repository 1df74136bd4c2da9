/*
 * Sends application notes and errors to the log service, or holds them in memory while it is not
 * running. VQMAppLogFlushPending empties that queue into the log, or to stderr if there is still
 * no running service. Absent parts are gathered separately under a lock, and VQMAppLogFlushAbsent
 * turns them into one note per kind. Those notes can land in the queue themselves, so while the
 * service is down a pending flush must follow to bring them out.
 */
#include "VQMLib/Utility/VQMAppLog.h"

#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kLogGroup = "Application";
// Start-up notes a few dozen lines; beyond this something loops.
constexpr size_t kMaxPendingLines = 256;

using LogServicePtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

struct cPendingLine
{
    int level;
    std::string text;
};

// The kinds in the order first noted, each with its parts in that order.
std::vector<std::pair<std::string, std::vector<std::string>>>& AbsentNoted()
{
    static std::vector<std::pair<std::string, std::vector<std::string>>> sNoted;
    return sNoted;
}

std::vector<cPendingLine>& PendingLines()
{
    static std::vector<cPendingLine> sLines;
    return sLines;
}

// A service that exists but has not started counts as not running, and so does a null one.
bool IsRunning(nHBLog::cIService* log)
{
    cJXAutoRefCount<cIHBSystemService> service;
    return log && log->QueryInterface(cIHBSystemService::kIID, service.AsPPVoidParam()) &&
           service->IsServiceRunning();
}

void Write(int level, const char* note, const cIHBString& path)
{
    std::string text = std::string(note) + ": " + path.ToChar() + "\n";
    LogServicePtr log;
    // The text is passed as an argument to %s, so a percent sign in a path is not read as a
    // format. While the service is down, lines beyond the first 256 held are dropped.
    if (IsRunning(log))
        log->OutputLevel(kLogGroup, level, "%s", text.c_str());
    else if (PendingLines().size() < kMaxPendingLines)
        PendingLines().push_back({level, std::move(text)});
}
} // namespace

void VQMAppLogNote(const char* note, const cIHBString& path)
{
    // Level 0: every back end that writes anything of the group writes it.
    Write(0, note, path);
}

void VQMAppLogError(const char* note, const cIHBString& path)
{
    Write(nHBLog::kLevelErrors, note, path);
}

void VQMAppLogFlushPending()
{
    LogServicePtr log;
    const bool running = IsRunning(log);
    // Taken out before any output, so a line queued meanwhile goes to the emptied list and not
    // into the one being walked.
    const std::vector<cPendingLine> lines = std::move(PendingLines());
    PendingLines().clear();
    for (const cPendingLine& line : lines)
    {
        if (running)
            log->OutputLevel(kLogGroup, line.level, "%s", line.text.c_str());
        else
            std::fprintf(stderr, "%s: %s", kLogGroup, line.text.c_str());
    }
}

// Classes are asked for on any thread.
std::mutex& AbsentLock()
{
    static std::mutex sLock;
    return sLock;
}

void VQMAppLogAbsent(const char* kind, const char* what)
{
    std::lock_guard guard(AbsentLock());
    auto& noted = AbsentNoted();
    auto entry =
        std::find_if(noted.begin(), noted.end(), [&](const auto& each) { return each.first == kind; });
    if (entry == noted.end())
        entry = noted.insert(noted.end(), {kind, {}});
    // Noting A, B and then A again under one kind keeps A and B, which the flush joins as "A, B"
    // after the kind.
    if (std::find(entry->second.begin(), entry->second.end(), what) == entry->second.end())
        entry->second.emplace_back(what);
}

void VQMAppLogFlushAbsent()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> noted;
    {
        // The lock covers only the swap: logging under it would deadlock if the log call came back
        // to VQMAppLogAbsent on this thread.
        std::lock_guard guard(AbsentLock());
        noted = std::exchange(AbsentNoted(), {});
    }
    for (const auto& [kind, parts] : noted)
    {
        std::string joined;
        for (const std::string& part : parts)
            joined += (joined.empty() ? "" : ", ") + part;
        VQMAppLogNote(kind.c_str(), cJXString(joined.c_str()));
    }
}
