/*
 * Gives the radio two functions to call, one from the audio preferences window class and one
 * reading the application's static flag.
 */
#include "VQM000App/App/VQMRadioHost.h"

#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/KorRadioD/tJXRadioHost.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"

void VQMInstallRadioHost()
{
    tJXRadioHost host;
    host.usingMusicApplication = &cVQMAudioPreferencesWinProc::UsingITunes;
    // The flag is read at each call, so later changes to it are seen.
    host.readyToHearMusic = [] { return cWinVQMApp::sReadyToHearMusic; };
    cJXRadio::SetHost(host);
}
