/*
 * Passes the shell's requests on to the game's global objects, which are looked up again on every
 * call. Calls that come before the application or its preferences exist therefore get false or
 * change nothing.
 */
#include "Platform/Main/cVQMShellHooks.h"

#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Tools/MacDebug.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMShellHooks::RequestGameQuit()
{
    if (!WL::spVQM || WL::spVQM->GetAppState() == cIVQMApp::kStateNone)
        return false;
    cIHBCommandServer* server = WL::spCommandServer;
    cJXString name;
    // The name itself is not used; the lookup only tells whether the command is known.
    if (!server || !server->GetCommandInfo(kQuitGameCommand, name, nullptr))
    {
        MacDebug::MessageToConsole("No quit command to ask the game first; quitting at once.");
        return false;
    }
    // Any result but kCommandNotRun counts as the game having taken the request.
    return server->ExecuteCommand(kQuitGameCommand, nullptr, nullptr) != cIHBCommandServer::kCommandNotRun;
}

bool cVQMShellHooks::GetEdgeScrolling()
{
    const VQMPreferences* preferences = WL::spVQM ? WL::spVQM->GetPreferences() : nullptr;
    return preferences && preferences->mbEdgeScrolling != 0;
}

void cVQMShellHooks::SetEdgeScrolling(bool enabled)
{
    if (VQMPreferences* preferences = WL::spVQM ? WL::spVQM->GetPreferences() : nullptr)
        preferences->mbEdgeScrolling = enabled ? 1 : 0;
}
