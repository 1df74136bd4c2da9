/*
 * Puts the application's window into the main window and takes it out again, along with the hooks
 * that let lower layers open the game's panels and dialogs. InstallPanelMakers registers the
 * creators and belongs before WindowSetup, because adding the window already starts the splash
 * screen. WindowShutdown withdraws the hooks before it removes the window.
 */
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Renderer/VQMDisplayLink.h"
#include "VQMUI/Budget/cVQMTimeDisplayMiniWindowWinProc.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cVQMWinCalloutBox.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cVQMCheatCodeEntryDialog.h"
#include "VQMUI/Screens/cVQMVideoPreferencesWinProc.h"
#include "VQMUI/Screens/cVQMWinSplashScreen.h"

// Can be called again after a failure: an existing window object is reused, and the ChildExists
// test prevents adding it twice. Without a main window it returns false but keeps the object it
// made.
bool cVQMApp::WindowSetup()
{
    if (!mpWinVQMApp)
    {
        mpWinVQMApp = new cWinVQMApp(this);
        // The application's own reference, given back by the Release in WindowShutdown.
        mpWinVQMApp->AddRef();
    }
    if (!mpMainWindow)
        return false;
    // Its start opens the clock when the player left it on.
    cWinVQMApp::SetTimeDisplayOpener(&cVQMTimeDisplayMiniWindowWinProc::DoModelessWin);
    // Adding the window starts it, and with it the splash screen.
    if (!mpMainWindow->ChildExists(mpWinVQMApp) && !mpMainWindow->ChildAdd(mpWinVQMApp))
        return false;
    mpMainWindow->ShowWindow();
    // The game's dialogs show from now on.
    nVQMUI::SetDialogProvider(&mDialogs);
    return true;
}

// The provider and the makers are withdrawn even when there is no window, so a start-up that
// stopped early is still undone.
bool cVQMApp::WindowShutdown()
{
    nVQMUI::SetDialogProvider(nullptr);
    RemovePanelMakers();
    if (!mpWinVQMApp)
        return true;
    // Deleting the child shuts it down; a window that never joined the
    // tree is shut down here.
    if (!mpMainWindow || !mpMainWindow->ChildDelete(mpWinVQMApp))
        mpWinVQMApp->Shutdown();
    mpWinVQMApp->Release();
    mpWinVQMApp = nullptr;
    return true;
}

void cVQMApp::InstallPanelMakers()
{
    cWinVQMApp::SetWindowCreator(cWinVQMApp::kSplashScreen, &cVQMWinSplashScreen::Make);
    cWinVQMApp::SetWindowCreator(cWinVQMApp::kRegionScreen, &cVQMWinRegionScreen::Make);
    cWinVQMApp::SetWindowCreator(cWinVQMApp::kCheatCodeDialog, &cVQMCheatCodeEntryDialog::Make);
    cVQMVideoPreferencesWinProc::SetResolutionSource(MacDisplay::GetNthNativeResolution);
    // The flag records that this application set the callout maker. If one is already in place it
    // is left alone, and RemovePanelMakers then leaves it alone too.
    if (mbInstalledCalloutBoxes || VQMWinCalloutBoxes::IsSet())
        return;
    VQMWinCalloutBoxes::Set(cVQMWinCalloutBox::Make);
    mbInstalledCalloutBoxes = true;
}

void cVQMApp::RemovePanelMakers()
{
    cWinVQMApp::SetWindowCreator(cWinVQMApp::kSplashScreen, nullptr);
    cWinVQMApp::SetWindowCreator(cWinVQMApp::kRegionScreen, nullptr);
    cWinVQMApp::SetWindowCreator(cWinVQMApp::kCheatCodeDialog, nullptr);
    // Set in WindowSetup rather than in InstallPanelMakers, but cleared here with the others.
    cWinVQMApp::SetTimeDisplayOpener(nullptr);
    cVQMVideoPreferencesWinProc::SetResolutionSource(nullptr);
    if (!mbInstalledCalloutBoxes)
        return;
    VQMWinCalloutBoxes::Set(nullptr);
    mbInstalledCalloutBoxes = false;
}
