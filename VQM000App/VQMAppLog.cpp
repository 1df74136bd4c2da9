/*
 * Fetches the log service anew for each note and holds it only for that call, so a note without
 * the service is simply dropped.
 */
#include "VQM000App/VQMAppLog.h"

#include "HBFrame/Jaxell/cIHBString.h"
#include "HBFrame/Jaxell/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"

namespace
{
constexpr const char* kLogGroup = "Application";

using LogServicePtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;
} // namespace

void VQMAppLogNote(const char* note, const cIHBString& path)
{
    LogServicePtr log;
    if (log)
        log->Output(kLogGroup, "%s: %s\n", note, path.ToChar());
}
