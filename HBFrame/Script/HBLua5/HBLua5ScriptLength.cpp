/*
 * Compares a length with the limit, which is itself still allowed, and warns about a longer
 * script; without a log service the script is refused all the same, just silently.
 */
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"

bool HBLua5ScriptLengthAllowed(uint64 length, const char* name)
{
    if (length <= kHBLua5MaxScriptBytes)
        return true;
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID> log;
    if (log)
        log->OutputLevel("HBLua5", nHBLog::kLevelWarnings,
                         "The script \"%s\" is larger than 1,000,000 bytes and does not run.",
                         name ? name : "");
    return false;
}
