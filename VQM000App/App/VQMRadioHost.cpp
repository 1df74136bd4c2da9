#include "VQM000App/App/VQMRadioHost.h"

#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/KorRadioD/tJXRadioHost.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

bool UsingITunes()
{
    const VQMPreferences* preferences = WL::spVQM ? WL::spVQM->GetPreferences() : nullptr;
    return preferences && preferences->mAudio.mbSystemMusicPlayer != 0;
}

void VQMInstallRadioHost()
{
    tJXRadioHost host;
    host.usingMusicApplication = &UsingITunes;
    host.readyToHearMusic = [] { return cWinVQMApp::sReadyToHearMusic; };
    cJXRadio::SetHost(host);
}
