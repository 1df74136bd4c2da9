/*
 * Ties the ID of each listed audio class to a name, a number and a creator function in one
 * constant table. VQMAudioClassTable hands the table out as a span, without copying it; the span
 * stays valid because the table has static storage.
 */
#include "VQMAudio/VQMAudioClassTable.h"

#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/cVQMAudioEventHandler.h"
#include "VQMAudio/cVQMAudioEventHandlerDisasterFire.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/cVQMAudioScapeManager.h"
#include "VQMAudio/cVQMAudioSemManager.h"
#include "VQMAudio/cVQMAudioSoundManager.h"

namespace
{
// The creator may be null, as it is for cVQMAudioAmbienceManager, so code that walks the table
// must test it before calling.
const VQMClassTableEntry kAudioClasses[] = {
    {cVQMAudioSemManager::kClassID, "cVQMAudioSemManager", 37,
     &VQMMakeClass<cVQMAudioSemManager, cIHBMessageTarget2>},
    {cVQMAudioScapeManager::kClassID, "cVQMAudioScapeManager", 37,
     &VQMMakeClass<cVQMAudioScapeManager, cIVQMAudioScapeManager>},
    {cVQMAudioEventHandler::kClassID, "cVQMAudioEventHandler", 37,
     &VQMMakeClass<cVQMAudioEventHandler, cIHBSndEventHandler>},
    {cVQMAudioEventHandlerDisasterFire::kClassID, "cVQMAudioEventHandlerDisasterFire", 37,
     &VQMMakeClass<cVQMAudioEventHandlerDisasterFire, cIHBSndEventHandler>},
    {0x6A12F51C, "cVQMAudioAmbienceManager", 37, nullptr},
    {cVQMAudioSoundManager::kClassID, "cVQMAudioSoundManager", 37,
     &VQMMakeClass<cVQMAudioSoundManager, cIHBSndEventHandler>},
    {cVQMAudioListener::kClassID, "cVQMAudioListener", 37,
     &VQMMakeClass<cVQMAudioListener, cIVQMAudioListener>},
    {cJXRadio::kCLSID, "cJXRadio", 36, &ZADID_CreatecJXRadio},
    {cJXDiskRadioStation::kCLSID, "cJXDiskRadioStation", 36,
     &VQMMakeClass<cJXDiskRadioStation, cIHBRadioStation>},
};
} // namespace

std::span<const VQMClassTableEntry> VQMAudioClassTable()
{
    // The span takes its length from the array, so a new entry needs no count changed here.
    return kAudioClasses;
}
