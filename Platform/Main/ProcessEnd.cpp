/*
 * Carries out by hand the work that must not be lost when the process ends through _exit, which
 * runs no destructors or exit handlers. EndProcess saves the game's state if it ran, closes the
 * logs, then releases cursors, sound, preferences and the instance lock.
 */
#include "Platform/Main/ProcessEnd.h"

#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBApp.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "Platform/Sound/cSndAudioOutput.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "VQM000App/App/cIVQMApp.h"

#include <cstdio>
#include <unistd.h>

namespace
{
void SaveApplicationPreferences(cHBFramework& framework)
{
    cIHBApp* app = framework.Application();
    cJXAutoRefCount<cIVQMApp> game;
    // An application without this interface is passed over quietly; the message appears only when
    // the saving itself fails.
    if (app && app->QueryInterface(cIVQMApp::kIID, game.AsPPVoidParam()) && !game->SavePreferences())
        MacDebug::MessageToConsole("The application preferences could not be saved.");
}

// The process ends without stopping the services; the web system keeps the
// player's cookies and cache index only when it is stopped.
void ShutDownWebSystem(cHBFramework& framework)
{
    cJXAutoRefCount<cIHBWWWSystem> web;
    if (framework.GetSystemService(cIHBWWWSystem::kServiceID, cIHBWWWSystem::kIID, web.AsPPVoidParam()))
        web->Shutdown();
}

void CloseLogs(cHBFramework& framework)
{
    cJXAutoRefCount<nHBLog::cIService> log;
    if (framework.GetSystemService(nHBLog::cIService::kServiceID, nHBLog::cIService::kIID,
                                   log.AsPPVoidParam()))
        log->RemoveAllOutputBackEnds();
    framework.StdOut()->Flush();
    framework.StdErr()->Flush();
}
} // namespace

void EndProcess(bool gameRan, int status)
{
    // There may be no framework if start-up failed early; the steps after this block run all the
    // same.
    if (cHBFramework* framework = cHBFramework::FrameWork())
    {
        if (gameRan)
        {
            SaveApplicationPreferences(*framework);
            ShutDownWebSystem(*framework);
        }
        // Comes after the saving steps, so that anything they log can still be written.
        CloseLogs(*framework);
    }
    MacFreeCursors();
    cSndAudioOutput::Instance().Close();
    if (!MacPreferences::Synchronize())
        MacDebug::MessageToConsole("The per-user preferences could not be written.");
    cSingleInstanceLock::UnlockAll();
    MacDebug::MessageToConsole("Quellmark 4 ends with status %d.", status);
    // _exit does not flush the C streams, so buffered output would be lost without this.
    std::fflush(nullptr);
    _exit(status);
}
