/*
 * Takes the application apart in two stages. PreFrameWorkShutdown closes the city, saves the
 * preferences and stops the command handling; Shutdown then ends the remaining parts, from the
 * tool tips and windows to the resource segments and render properties. Most owned parts are shut
 * down first and their pointer cleared afterwards, and parts that were never made are passed over.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIVQMFeatureManager.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cVQMMissingPluginDataReporter.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/CityView/Panel/cVQMToolTipManager.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

bool cVQMApp::PreFrameWorkShutdown()
{
    StopPluginFolderWatchers();
    CloseCity();
    ShutdownWinCtrlMgr();
    // The player's settings are written before anything else goes.
    SavePreferences();
    // Clearing the pointer after the shutdown means a second call would find nothing to shut down.
    // Shutdown uses the same pattern for its own members.
    if (mpNetCommandGenerator)
    {
        mpNetCommandGenerator->Shutdown();
        mpNetCommandGenerator = nullptr;
    }
    StopCommandSets();
    return true;
}

bool cVQMApp::Shutdown()
{
    PostVQMAppMessage(kMsgAppShuttingDown, false);
    if (mpToolTipManager)
    {
        mpToolTipManager->Shutdown();
        mpToolTipManager = nullptr;
    }
    // The framework holds this object in its idle list, so it is taken out before the members that
    // idle work might use are released.
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->RemoveFromOnIdle(this);
    EndQuietPass();
    if (mpMissingPluginDataReporter)
    {
        mpMissingPluginDataReporter->Shutdown();
        mpMissingPluginDataReporter = nullptr;
    }
    WindowShutdown();
    if (mpNation)
    {
        mpNation->Shutdown();
        mpNation = nullptr;
    }
    mpRegionalCity = nullptr;
    mTutorialRegistry.Shutdown();
    if (mpGlyphTextureManager)
        mpGlyphTextureManager->Shutdown();
    mpGlyphTextureManager = nullptr;
    ReleaseCheatCodeManager();
    RunShutdownCallbacks();
    mpDebugConsole = nullptr;
    mpPictavoFactory = nullptr;
    mpStringDetokenizer = nullptr;
    if (mpLua)
    {
        mpLua->Close();
        mpLua = nullptr;
    }
    if (mpWinLocationSaver)
    {
        mpWinLocationSaver->Shutdown();
        mpWinLocationSaver = nullptr;
    }
    Subscribe(false);
    // Comes after the nation, the windows and Lua have been ended, so that segments are not closed
    // while those are still up.
    CloseResourceSegments();
    if (mpFeatureManager)
    {
        mpFeatureManager->Shutdown();
        mpFeatureManager = nullptr;
    }
    PostVQMAppMessage(kMsgAppShutDown, false);
    // The global is cleared only when it refers to this application's object, and before the
    // member lets go of it; otherwise it could be left pointing at a released object.
    if (WL::spRenderProperties == mpRenderProperties)
        WL::spRenderProperties = nullptr;
    mpRenderProperties = nullptr;
    mpConfigRuleManager = nullptr;
    return true;
}

// Closes each segment the manager still lists, whichever part of the start-up registered it. The
// manager is not asked to drop them, and an index that yields null is passed over. Without a
// manager there is nothing to do.
void cVQMApp::CloseResourceSegments()
{
    if (!WL::spRM)
        return;
    for (uint32 i = 0; i < WL::spRM->GetSegmentCount(); ++i)
    {
        if (cIHBPersistDBSegment* segment = WL::spRM->GetSegmentByIndex(i))
        {
            segment->Close();
            segment->Shutdown();
        }
    }
}
