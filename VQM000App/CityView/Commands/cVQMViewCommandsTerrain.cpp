/*
 * Carries out the operations that affect the whole map: changing the terrain, obliterating the
 * city and showing height contours. RunGlobalTerrainTool plays a sound, then opens a dialog, edits
 * the terrain directly, posts a message for erosion or installs the levelling tool. ObliterateCity
 * asks for confirmation, shuts the residents' parts of the interface and leaves the work to a tool
 * on the stack. ToggleContourDisplay keeps its state in two members, the flag and the overlay's
 * ID, which it must update together.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cVQMObliterateCity.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlLevelTerrain.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Terrain/cTRNChangeTerrainUI.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <iterator>

namespace
{
// One sound per zoom level, nearest last.
constexpr uint32 kGlobalTerrainSounds[] = {0xEA8B965C, 0x0A8B96A0, 0x4A8B96D4, 0x0A8B96F1, 0xCA8B9720};
constexpr uint32 kPlaySoundEvent = 1;

// The values arrive as catalog items through StartCatalogItem, so renumbering them would make menu
// entries run other operations.
enum : int32
{
    kChangeTerrainType = 0,
    kCreateFlatAreas = 1,
    kCreateShoreCliffs = 2,
    kRaiseTerrain = 3,
    kLowerTerrain = 4,
    kErodeFirstKind = 5,
    kErodeSecondKind = 6,
    kLevelTerrain = 7,
};

constexpr uint32 kObliterateDialogLayout = 0x2A41436C;
constexpr uint32 kObliterateDialogWindow = 0x27DF05BE;
// The one dialog answer that lets ObliterateCity go on; any other leaves the city untouched.
constexpr uint32 kObliterateConfirm = 0x6A41BBB5;
// The residents' panel tab, which has nothing to show once the city goes.
constexpr uint32 kResidentsPanelTab = 0x4988BC6A;
// The height map drawn as contours.
constexpr uint32 kContourHeightMap = 0x07F94205;

void ChangeWholeTerrain(int32 operation)
{
    cITRNTerrain* terrain = WL::Terrain();
    if (!terrain)
        return;
    switch (operation)
    {
    case kCreateFlatAreas:
        terrain->CreateFlatAreas(true);
        break;
    case kCreateShoreCliffs:
        terrain->CreateShoreCliffs(true);
        break;
    // Raising and lowering both land here, told apart by the first argument: 3 gives true and
    // raises, 4 gives false and lowers, by the terrain's default amount. A new operation needs a
    // case of its own or it would lower the terrain.
    default:
        terrain->ChangeTerrainLevel(operation == kRaiseTerrain, terrain->GetDefaultTerrainRaiseLowerAmount());
        break;
    }
}
} // namespace

void cVQMViewCommands::RunGlobalTerrainTool(int32 operation)
{
    // Played before the operation is examined, so the sound comes even for a number the switch
    // ignores.
    PlayGlobalTerrainSound();
    switch (operation)
    {
    case kChangeTerrainType:
        ChangeTerrainType();
        break;
    case kCreateFlatAreas:
    case kCreateShoreCliffs:
    case kRaiseTerrain:
    case kLowerTerrain:
        ChangeWholeTerrain(operation);
        break;
    case kErodeFirstKind:
    case kErodeSecondKind:
        // Erosion is not run here but posted as a message whose first value is the kind: operation
        // 5 sends 0 and operation 6 sends 1.
        VQMPostMessage2(kErosionRequestMessage, operation == kErodeSecondKind ? 1 : 0, 0, 0, 0, nullptr);
        break;
    case kLevelTerrain:
        mHost.ToolStack().Install(new cVQMViewInputControlLevelTerrain, cIVQMView3DWin::kReplaceAllControls);
        break;
    default:
        break;
    }
}

void cVQMViewCommands::PlayGlobalTerrainSound()
{
    cIHBSndSys* sounds = WL::spSS;
    cVQMCameraControl* control = mHost.City().CameraControl();
    // The zoom level indexes the sound table directly. Without a camera control the first sound is
    // used, and a level outside 0 to 4 plays nothing instead of reading past the table.
    const int zoom = control ? control->GetZoom() : 0;
    if (!sounds || zoom < 0 || zoom >= int(std::size(kGlobalTerrainSounds)))
        return;
    cJXAutoRefCount<cIHBSndEventStd> event;
    // DoEvent is reached only when the event was created, so it is not handed an empty reference.
    if (sounds->EventCreate(kPlaySoundEvent, cIHBSndEventStd::kIID, event.AsPPVoidParam(),
                            kGlobalTerrainSounds[zoom], cVQMAutomaton::NewSoundInstanceID(), 0, 0))
        sounds->DoEvent(event);
}

void cVQMViewCommands::ChangeTerrainType()
{
    cITRNTerrain* terrain = WL::Terrain();
    if (!terrain)
        return;
    // The dialog starts from the terrain's present type, and the same variable is written back
    // afterwards. If the dialog leaves it alone, the old type is simply set again.
    int type = terrain->TerrainType();
    cJXAutoRefCount<cTRNChangeTerrainUI> dialog(new cTRNChangeTerrainUI);
    dialog->DoDialog(type);
    terrain->SetTerrainType(type);
}

void cVQMViewCommands::ObliterateCity()
{
    if (nVQMUI::DoScriptedModalDialog(kObliterateDialogLayout, kObliterateDialogWindow) != kObliterateConfirm)
        return;
    cIHBWin* main = mHost.Window().GetParentWin();
    // The tab is looked up under the parent of the view's window, and a missing tab does not hold
    // up the rest.
    if (cIHBWin* tab = VQMChildWindow(main, kResidentsPanelTab))
        tab->SetFlag(cIHBWin::Enabled, false);
    mHost.Panel().HideEstablishedGodPanel();
    // Comes last, once the residents' tab and the established city's panel are out of use. The
    // tool replaces all others, so none is left working on the city.
    mHost.ToolStack().Install(new cVQMObliterateCity, cIVQMView3DWin::kReplaceAllControls);
}

bool cVQMViewCommands::ToggleContourDisplay()
{
    // The flag flips before the overlay manager is looked up, so the answer changes even when
    // there is no terrain view to draw in.
    mbContourDisplay = !mbContourDisplay;
    cITRNTerrainView* terrainView = WL::TerrainView();
    cITRNOverlayManager* overlays =
        terrainView ? terrainView->GetOverlayManager(cITRNTerrainView::kStaticLand) : nullptr;
    if (!overlays)
        return mbContourDisplay;
    // Both members are tested so that an overlay is added only when none is held. The ID must be
    // kept, as it is the one handle for removing the overlay later.
    if (mbContourDisplay && mContourOverlay == kNoContourOverlay)
        mContourOverlay = overlays->AddHeightMap(kContourHeightMap);
    else if (!mbContourDisplay && mContourOverlay != kNoContourOverlay)
    {
        overlays->RemoveOverlay(mContourOverlay);
        // Resetting the ID lets the next switch to on add a fresh overlay and stops a second
        // removal of this one.
        mContourOverlay = kNoContourOverlay;
    }
    return mbContourDisplay;
}
