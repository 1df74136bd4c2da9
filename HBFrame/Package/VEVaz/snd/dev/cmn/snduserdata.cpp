/*
 * Passes a timbre's tags to the registered callbacks in table order, each callback getting the
 * whole list before the next one runs.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/snduserdata.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"

#include <algorithm>

void SNDI_reportuserdata(int32 event, const SNDTIMBRE& timbre)
{
    const int32 callbacks = std::min<int32>(sndgs.numusercallbacks, SND_MAXUSERCALLBACKS);
    for (int32 index = 0; index < callbacks; ++index)
    {
        // A null entry is an empty slot and does not end the walk.
        const auto callback = reinterpret_cast<SNDUSERDATAFN>(sndgs.usercallbacks[index]);
        if (callback == nullptr)
            continue;
        for (int32 tag = timbre.numuserdata - 1; tag >= 0; --tag)
            callback({event, timbre.userdata[tag].payload, timbre.userdata[tag].length});
    }
}
