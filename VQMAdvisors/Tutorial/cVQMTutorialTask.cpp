/*
 * Carries out one step of a tutorial: it shows the player where to act, prepares the city for the
 * step and judges whether the step's cells are done. ExecuteTask moves the camera, may pause the
 * simulator or start a fire, draws the area marker and sets the visibility of the city situations;
 * EndTask takes back the pause, the marker and the visibility. mbExecuted pairs the two, so
 * repeated calls change nothing. What a step does depends on mFunction, its kind. The other
 * methods answer questions about the step's texts, buttons, camera and grid cells.
 */
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

namespace
{
// The panel that stands for the city view's tabs before the city is
// established, the window that holds them meanwhile, and the tabs found
// there instead.
constexpr uint32 kUnestablishedPanel = 0x0A78827A;
constexpr uint32 kUnestablishedHolder = 0xC991EDA8;
constexpr uint32 kUnestablishedTargets[] = {0xA9ED5617, 0x69B9324A, 0x4A551A6B};
// The effect parameter that takes the marked rectangle.
constexpr uint32 kDecalRectParam = 12;

cIVQMCitySituationManager* TaskSituationManager()
{
    const cIVQMCity* city = WL::spCity;
    return city ? city->GetCitySituationManager() : nullptr;
}

bool TaskCityEstablished()
{
    const cIVQMCity* city = WL::spCity;
    return city && city->GetEstablished();
}

// The reference from QueryInterface is given back at once, so the pointer is borrowed from the
// disaster layer and callers must not release it. Null when the layer, the manager or the
// interface is not there.
cIVQMDisasterManagerFire* TutorialFireManager()
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    cIVQMDisasterManager* manager =
        disasters ? disasters->GetDisasterManager(cIVQMDisasterManagerFire::kDisasterID) : nullptr;
    cIVQMDisasterManagerFire* fire = nullptr;
    if (manager && manager->QueryInterface(cIVQMDisasterManagerFire::kIID, reinterpret_cast<void**>(&fire)))
        fire->Release();
    return fire;
}

bool IsReplacedTarget(uint32 id)
{
    return std::find(std::begin(kUnestablishedTargets), std::end(kUnestablishedTargets), id) !=
           std::end(kUnestablishedTargets);
}

// The window as the player sees it, or null when it or a parent up to the
// city view is hidden. Before the city is established the panel of its tabs
// is out of sight: the tabs show in another window, and some are other
// windows there.
cIHBWin* ShownTarget(cIHBWin* window, cIHBWin* view)
{
    cIHBWin* target = window;
    // Allows the detour only once. If the holder itself lay under the panel, the walk would
    // otherwise return to it without end.
    bool moved = false;
    for (cIHBWin* at = window; at != view;)
    {
        // Also catches a detour that found no holder or no replacement window, since both leave a
        // null for the next round.
        if (!at || !target || !at->GetFlag(cIHBWin::Visible))
            return nullptr;
        cIHBWin* parent = at->GetParentWin();
        // The walk goes from the panel's child straight to the holder, so the panel's own hidden
        // state is never tested.
        if (!moved && parent && parent->GetID() == kUnestablishedPanel && !TaskCityEstablished())
        {
            moved = true;
            parent = view->GetChildWindowFromIDRecursive(kUnestablishedHolder);
            if (parent && IsReplacedTarget(target->GetID()))
                target = parent->GetChildWindowFromID(target->GetID());
        }
        at = parent;
    }
    return target;
}
} // namespace

cVQMTutorialTask::~cVQMTutorialTask() = default;

// A task is no advice: it answers only as the unknown.
bool cVQMTutorialTask::QueryInterface(uint32 iid, void** out)
{
    // A refusal leaves the output pointer untouched, so the caller must go by the result.
    if (iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQMTutorialTask*>(this);
    AddRef();
    return true;
}

uint32 cVQMTutorialTask::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMTutorialTask::Release()
{
    return cJXUnknown::Release();
}

bool cVQMTutorialTask::Shutdown()
{
    return true;
}

// Answers mArea, which is also where the fire is set. The camera, the marker and the grid check
// use mRect, a separate field.
VQMRect<int> cVQMTutorialTask::GetRegion()
{
    return mArea;
}

int32 cVQMTutorialTask::GetGUID()
{
    return mGUID;
}

bool cVQMTutorialTask::HasButtonGUID(uint32 id)
{
    return std::find(mButtons.begin(), mButtons.end(), id) != mButtons.end();
}

const cIHBString& cVQMTutorialTask::GetInstructionMsg()
{
    return mInstruction;
}

const cIHBString& cVQMTutorialTask::GetTryAgainMsg()
{
    return mTryAgain;
}

const cIHBString& cVQMTutorialTask::GetCongratulationMsg()
{
    return mCongratulation;
}

uint32 cVQMTutorialTask::GetTargetGUID()
{
    return mTargetID;
}

// Every listed window found under the city view is enabled; the first that
// the player can see is the answer.
cIHBWin* cVQMTutorialTask::GetTargetWindow()
{
    cIHBWin* view = WL::spView3DWin;
    if (!view)
        return nullptr;
    cIHBWin* target = nullptr;
    for (const uint32 id : mButtons)
    {
        // An id of 0 is an empty entry and finds no window.
        cIHBWin* window = id ? view->GetChildWindowFromIDRecursive(id) : nullptr;
        if (!window)
            continue;
        window->SetFlag(cIHBWin::Enabled, true);
        // The answer can be another window than the one just enabled: before the city is
        // established, a replaced tab is answered by its counterpart in the holder.
        if (!target)
            target = ShownTarget(window, view);
    }
    return target;
}

bool cVQMTutorialTask::DoLink(const cIHBString&)
{
    return true;
}

bool cVQMTutorialTask::ExecuteTask()
{
    // A second run would pause the simulator again and save the task's own situation setting as
    // the player's.
    if (mbExecuted)
        return true;
    if (mFunction == kKindNone)
        return false;
    move_camera();
    if (mFunction == kKindLotState)
        if (cIVQMSimulator* simulator = WL::spSimulator)
            simulator->HiddenPause();
    // Uses mArea, not the marked rectangle. The result is ignored: a step that finds no building
    // to burn still goes on.
    if (mFunction == kKindFire)
        TriggerFire(mArea);
    if (HasAreaMarker())
        drawDecals(mRect.x1, mRect.z1, mRect.x2, mRect.z2);
    if (cIVQMCitySituationManager* situations = TaskSituationManager())
    {
        // The player's setting must be read before it is overwritten; EndTask restores it from
        // here.
        mbSavedCsi = situations->GetCSIVisible();
        situations->SetCSIVisible(mbCsi);
    }
    mbExecuted = true;
    return true;
}

// A task without a camera cell looks at the centre of its rectangle; one
// that names only one coordinate keeps the camera where it is.
void cVQMTutorialTask::move_camera()
{
    // The centre is stored in the members, so later runs reuse it. For x from 10 to 21 it is 31 /
    // 2 = 15. The sum is taken in 64 bits so that large coordinates cannot overflow.
    if (mCameraX == 0 && mCameraZ == 0)
    {
        mCameraX = int32((int64(mRect.x1) + mRect.x2) / 2);
        mCameraZ = int32((int64(mRect.z1) + mRect.z2) / 2);
    }
    // A computed centre can be 0 as well: a rectangle from x 0 to 1 gives 1 / 2 = 0, and the
    // camera stays put.
    if (mCameraX != 0 && mCameraZ != 0)
        JumpToLocation(mCameraX, mCameraZ);
}

// These kinds get a marker when the task starts. ShowHintsForUsers redraws it for only three of
// them, so a new kind may need adding in both places.
bool cVQMTutorialTask::HasAreaMarker() const
{
    switch (mFunction)
    {
    case kKindZone:
    case kKindNetwork:
    case kKindBuilding:
    case kKindLotState:
    case kKindKeepTool:
    case kKindFire:
    case kKindPowerLine:
        return true;
    default:
        return false;
    }
}

bool cVQMTutorialTask::ShowHintsForUsers()
{
    if (mFunction == kKindZone || mFunction == kKindNetwork || mFunction == kKindPowerLine)
        drawDecals(mRect.x1, mRect.z1, mRect.x2, mRect.z2);
    return true;
}

bool cVQMTutorialTask::EndTask()
{
    // Without a matching ExecuteTask there is nothing to restore, and HiddenResume must not run
    // without its HiddenPause.
    if (!mbExecuted)
        return true;
    cIVQMCitySituationManager* situations = TaskSituationManager();
    // Written back only when the task's setting differed from the saved one.
    if (situations && mbSavedCsi != mbCsi)
        situations->SetCSIVisible(mbSavedCsi);
    stop_decal(cIVQMVisualEffect::kTransitionHard);
    if (mFunction == kKindNone)
        return false;
    if (mFunction == kKindLotState)
        if (cIVQMSimulator* simulator = WL::spSimulator)
            simulator->HiddenResume();
    // Lets the same task be executed again later.
    mbExecuted = false;
    return true;
}

void cVQMTutorialTask::stop_decal(cIVQMVisualEffect::tTransitionType transition)
{
    if (mpDecal)
        mpDecal->Stop(transition);
    mpDecal = nullptr;
}

// The far edges are exclusive for the effect: it takes the rectangle in
// cell units.
bool cVQMTutorialTask::drawDecals(int32 x1, int32 z1, int32 x2, int32 z2)
{
    // The old marker goes first, so there is never more than one per task and repeated hints do
    // not pile up.
    stop_decal(cIVQMVisualEffect::kTransitionSoft);
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    const char* name = mDecalColor.ToChar();
    // A task without a marker name, or with one the effects manager does not know, simply shows no
    // marker; that is no failure.
    if (!effects || mDecalColor.Strlen() == 0 || !effects->HasVisualEffect(name))
        return true;
    cIVQMVisualEffect* effect = nullptr;
    if (!effects->CreateVisualEffect(name, &effect) || !effect)
        return true;
    mpDecal = effect;
    // mpDecal holds its own reference by now, so the one received at creation is given back.
    effect->Release();
    // Cells 4 to 6 become the edges 4.0 and 7.0, three cells wide. The order is x1, z1, x2, z2.
    const float corners[4] = {float(x1), float(z1), float(x2) + 1.0f, float(z2) + 1.0f};
    mpDecal->SetFloatParams(kDecalRectParam, corners, 4);
    mpDecal->Start(cIVQMVisualEffect::kTransitionSoft);
    return true;
}

int32 cVQMTutorialTask::GetExtraData()
{
    return mExtraData;
}

// Only the first listed button counts here, whereas HasButtonGUID accepts each of them. 0 stands
// for an empty list.
uint32 cVQMTutorialTask::GetCatalogButtonItemID()
{
    return mButtons.empty() ? 0 : mButtons.front();
}

int32 cVQMTutorialTask::GetWhichFunction()
{
    return mFunction;
}

bool cVQMTutorialTask::handleButtons(uint32 id)
{
    // Compares with mTargetID alone, not with the button list. The test for 0 keeps a task without
    // a target from matching an empty id.
    return id != 0 && id == mTargetID;
}

int32 cVQMTutorialTask::GetZoomLevel()
{
    return mZoomLevel;
}

int32 cVQMTutorialTask::GetWindowOffsetX()
{
    return mWindowOffsetX;
}

int32 cVQMTutorialTask::GetWindowOffsetY()
{
    return mWindowOffsetY;
}

bool cVQMTutorialTask::IsEdgeScrollingAllowed()
{
    return !mbNoEdgeScroll;
}

void cVQMTutorialTask::JumpToLocation(int32 x, int32 z)
{
    const cIVQMCity* city = WL::spCity;
    cIVQM3DRender* renderer = WL::spRenderer;
    cITRNTerrain* terrain = WL::spTerrain;
    // A cell outside the city leaves the camera where it is.
    if (!city || !renderer || !terrain || !city->CellIsInBounds(x, z))
        return;
    cIVQMCameraControl* camera = renderer->GetCameraControl();
    if (!camera)
        return;
    const float width = terrain->CellWidth();
    cQ3DVector3 target;
    // Cell numbers become world positions at the cell's low corner: with cells 16 wide, cell 3
    // gives 48. The height is looked up last because it depends on both.
    target.x = float(x) * width;
    target.z = float(z) * width;
    target.y = terrain->GetAltitude(target.x, target.z);
    camera->SetViewTargetPosition(target);
}

// Sets alight the building nearest the rectangle's centre, as a fire the
// tutorial caused.
bool cVQMTutorialTask::TriggerFire(const VQMRect<int>& cells)
{
    // The building comes first: with none in the area the fire manager is not asked for, and the
    // result is false.
    cIVQMOccupant* building = FindNearestBuilding(cells);
    cIVQMDisasterManagerFire* fire = building ? TutorialFireManager() : nullptr;
    if (!fire)
        return false;
    fire->IgniteOccupant(building);
    fire->SetCause(kFireCause);
    return true;
}

cIVQMOccupant* cVQMTutorialTask::FindNearestBuilding(const VQMRect<int>& cells)
{
    cIVQMLotManager* lots = WL::spLotManager;
    const cIVQMCity* city = WL::spCity;
    VQMRect<int> inCity;
    // Clips the cells to the city, whose last cell is the count minus one. In a city 64 cells
    // wide, 60 to 70 becomes 60 to 63. A rectangle outside the city, or one with swapped edges,
    // gives null.
    if (!lots || !city ||
        !inCity.IntersectRect(cells, {0, 0, city->CellCountX() - 1, city->CellCountZ() - 1}) ||
        cells.x2 < cells.x1 || cells.z2 < cells.z1)
        return nullptr;
    // Starts from the centre of the clipped part, 61 in that example, and stays within it. The
    // first lot with a building wins; empty cells and lots without one are passed over.
    SpiralIterator spiral((inCity.x1 + inCity.x2) / 2, (inCity.z1 + inCity.z2) / 2, inCity.x1, inCity.z1,
                          inCity.x2, inCity.z2);
    int x = 0, z = 0;
    while (spiral.GetNext(x, z))
    {
        cIVQMLot* lot = lots->GetLot(x, z, false);
        cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
        if (building)
            return building->AsOccupant();
    }
    return nullptr;
}

// Marks one cell as done and tells whether that completes the whole job. Kinds without a grid are
// finished at once. Marking a cell twice does no harm, and EndTask does not clear the marks.
bool cVQMTutorialTask::checkGridDataJobFinished(int32 x, int32 z)
{
    if (mFunction != kKindNetwork && mFunction != kKindPowerLine)
        return true;
    if (x < mRect.x1 || x > mRect.x2 || z < mRect.z1 || z > mRect.z2 || mGridJob.empty())
        return false;
    // Rows follow z and columns x, both counted from mGridOrigin. With the origin at x 10, z 20,
    // the cell x 12, z 21 is row 1, column 2. Rows may differ in length, so the column is checked
    // against its own row. The 64-bit subtraction cannot overflow.
    const int64 row = int64(z) - mGridOrigin.z;
    const int64 column = int64(x) - mGridOrigin.x;
    if (row < 0 || row >= int64(mGridJob.size()) || column < 0 ||
        column >= int64(mGridJob[size_t(row)].size()))
        return false;
    mGridJob[size_t(row)][size_t(column)].done = true;
    // Each call scans the grid again, so no separate count of open cells has to be kept in step.
    for (const std::vector<cGridData>& cells : mGridJob)
        for (const cGridData& cell : cells)
            if (!cell.done)
                return false;
    return true;
}
