/*
 * Pauses and resumes scripts through the service's pause count, which TogglePause reads afresh on
 * each call.
 */
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptPausing.h"

#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"

namespace nHBLuaScriptPausing
{
int PauseCount(cIHBLuaScriptServer& service, int id)
{
    int count = 0;
    if (!service.GetScriptInfo(id, nullptr, nullptr, nullptr, &count, nullptr, nullptr))
        return 0;
    return count;
}

void ResumeFully(cIHBLuaScriptServer& service, int id, int count)
{
    for (int left = count; left > 0; --left)
    {
        // From a count of 3, results of 2, 1 and 0 take three passes, while a first result of 3
        // stops the loop at once.
        const int lowered = service.ResumeScript(uint32(id));
        if (lowered <= 0 || lowered >= count)
            return;
        count = lowered;
    }
}

void TogglePause(cIHBLuaScriptServer& service, int id)
{
    const int count = PauseCount(service, id);
    if (count == 0)
        service.PauseScript(uint32(id));
    else
        ResumeFully(service, id, count);
}
} // namespace nHBLuaScriptPausing
