#include "VQMAudio/VQMAudioClassTable.h"

#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/Ambience/VQMAmbienceFilterClassTable.h"
#include "VQMAudio/cVQMAudioEventHandler.h"
#include "VQMAudio/cVQMAudioEventHandlerDisasterFire.h"
#include "VQMAudio/cVQMAudioSoundManager.h"

#include <iterator>
#include <vector>

namespace
{
const VQMClassTableEntry kAudioClasses[] = {
    {0xAA355871, "cVQMAudioSemManager", 37, nullptr},
    {0x29E2797F, "cVQMAudioScapeManager", 37, nullptr},
    {cVQMAudioEventHandler::kClassID, "cVQMAudioEventHandler", 37,
     &VQMMakeClass<cVQMAudioEventHandler, cIHBSndEventHandler>},
    {cVQMAudioEventHandlerDisasterFire::kClassID, "cVQMAudioEventHandlerDisasterFire", 37,
     &VQMMakeClass<cVQMAudioEventHandlerDisasterFire, cIHBSndEventHandler>},
    {0x6A12F51C, "cVQMAudioAmbienceManager", 37, nullptr},
    {cVQMAudioSoundManager::kClassID, "cVQMAudioSoundManager", 37,
     &VQMMakeClass<cVQMAudioSoundManager, cIHBSndEventHandler>},
    {0xCA4A66B9, "cVQMAudioListener", 37, nullptr},
    {cJXRadio::kCLSID, "cJXRadio", 36, &ZADID_CreatecJXRadio},
    {cJXDiskRadioStation::kCLSID, "cJXDiskRadioStation", 36,
     &VQMMakeClass<cJXDiskRadioStation, cIHBRadioStation>},
};
} // namespace

std::span<const VQMClassTableEntry> VQMAudioClassTable()
{
    // The ambience filters follow the director's own classes.
    static const std::vector<VQMClassTableEntry> table = []
    {
        std::vector<VQMClassTableEntry> rows(std::begin(kAudioClasses), std::end(kAudioClasses));
        const std::span<const VQMClassTableEntry> filters = VQMAmbienceFilterClassTable();
        rows.insert(rows.end(), filters.begin(), filters.end());
        return rows;
    }();
    return table;
}
