/*
 * Lists the classes the audio director can make, each row tying a class ID to a name, a number and
 * a maker function, and joins them with the ambience filters' rows. The joined table is built on
 * the first call to VQMAudioClassTable and kept until the program ends, so a span from an earlier
 * call stays valid.
 */
#include "VQMAudio/Director/VQMAudioClassTable.h"

#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/Ambience/VQMAmbienceFilterClassTable.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManager.h"
#include "VQMAudio/Handlers/cVQMAudioEventHandler.h"
#include "VQMAudio/Handlers/cVQMAudioEventHandlerDisasterFire.h"
#include "VQMAudio/Listener/cVQMAudioListener.h"
#include "VQMAudio/Listener/cVQMAudioSemManager.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAudio/Scape/cVQMAudioScapeManager.h"

#include <iterator>
#include <vector>

namespace
{
// cJXRadio is the one row with a maker function of its own; the others use the VQMMakeClass
// template with the class and one interface.
const VQMClassTableEntry kAudioClasses[] = {
    {cVQMAudioSemManager::kClassID, "cVQMAudioSemManager", 37,
     &VQMMakeClass<cVQMAudioSemManager, cIHBMessageTarget2>},
    {cVQMAudioScapeManager::kClassID, "cVQMAudioScapeManager", 37,
     &VQMMakeClass<cVQMAudioScapeManager, cIVQMAudioScapeManager>},
    {cVQMAudioEventHandler::kClassID, "cVQMAudioEventHandler", 37,
     &VQMMakeClass<cVQMAudioEventHandler, cIHBSndEventHandler>},
    {cVQMAudioEventHandlerDisasterFire::kClassID, "cVQMAudioEventHandlerDisasterFire", 37,
     &VQMMakeClass<cVQMAudioEventHandlerDisasterFire, cIHBSndEventHandler>},
    {cVQMAudioAmbienceManager::kClassID, "cVQMAudioAmbienceManager", 37,
     &VQMMakeClass<cVQMAudioAmbienceManager, cIVQMAudioAmbienceManager>},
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
    // The ambience filters follow the director's own classes.
    static const std::vector<VQMClassTableEntry> table = []
    {
        // The lambda runs once, even if several threads make the first call together, because the
        // language guards a local static's initialisation.
        std::vector<VQMClassTableEntry> rows(std::begin(kAudioClasses), std::end(kAudioClasses));
        const std::span<const VQMClassTableEntry> filters = VQMAmbienceFilterClassTable();
        rows.insert(rows.end(), filters.begin(), filters.end());
        return rows;
    }();
    // The span views the vector's own storage, which is why the vector is const: growing it could
    // leave earlier spans dangling.
    return table;
}
