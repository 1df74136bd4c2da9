/*
 * Runs the region screen: it builds four child windows, keeps the scroll position and turns
 * clicks, keys and messages into selections and commands. Init makes the services, children and
 * panels in a set order and subscribes to messages near its end; Shutdown unsubscribes first and
 * then takes them apart. Scroll messages add to a fractional position that HBPaint clamps, rounds
 * and hands to the region view and the clouds. Hovering selects a tile until a left click fixes
 * it, which mbSelectionMode records; a quick second click plays the city, and a click where there
 * is no tile ends the mode through RestoreSignposts.
 */
#include "VQM000App/Region/cVQMWinRegionScreen.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBCommandDispatcherObject.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Region/VQMMonotonicClock.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMRegionalTerrainMap.h"
#include "VQM000App/Region/cVQMWinRegion3DView.h"
#include "VQM000App/Region/cVQMWinRegionClouds.h"
#include "VQM000App/Region/cVQMWinRegionScroll.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// The screen's subscriptions on message server 2.
constexpr uint32 sMessageTypeArray[] = {0xC53D10AA, 0x231BBF91, 0x2B96B3EA, 0x6A935E3C, 0x6A9757C2,
                                        0x6A935CD8, 0x2A948275, 0x2A94826E, 0x6A935CE0, 0x6A935CDD,
                                        0x2A948272, 0x2A94826B, 0x6A935CE2, 0x6AA9FE51, 0x0BB3C277,
                                        0x0BB2747D, 0x6A935CF1};
const cHBPersistResourceKey kRegionAcceleratorsKey{0xA2E3D533, 0x6A231EAA, 0x6A9362F0};
constexpr uint32 kHiddenWhileLoading = 0x200000;
constexpr unsigned kDefaultDoubleClickMs = 500;
constexpr uint32 kPlaySoundEvent = 1;
constexpr uint32 kSelectCitySound = 0x2A5C322B;

unsigned DoubleClickMilliseconds()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->GetDoubleClickTimeMilliseconds() : kDefaultDoubleClickMs;
}
} // namespace

cVQMWinRegionScreen::cVQMWinRegionScreen() : mClickClock(VQMMonotonicMilliseconds) {}

cVQMWinRegionScreen::~cVQMWinRegionScreen()
{
    Shutdown();
}

cIHBWin* cVQMWinRegionScreen::Make()
{
    cVQMWinRegionScreen* screen = new cVQMWinRegionScreen;
    screen->AddRef();
    return screen;
}

// The cast moves the pointer to the base asked for, since the class has several. A caller that
// gets true owns a reference and must release it; on false *out is left as it was.
bool cVQMWinRegionScreen::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid == cIHBWin::kIID || iid == 1)
        *out = static_cast<cIHBWin*>(this);
    else if (iid == cIHBWinMessageFilter::kIID)
        *out = static_cast<cIHBWinMessageFilter*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMWinRegionScreen::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cVQMWinRegionScreen::Release()
{
    return cHBWin::Release();
}

cIVQMRegion* cVQMWinRegionScreen::ActiveRegion() const
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    return nation ? nation->GetRegion(mRegionIndex) : nullptr;
}

void cVQMWinRegionScreen::PostRegionScreenMessage(uint32 type)
{
    VQMPostMessage2(type, 0, 0, 0, 0, nullptr);
}

int32 cVQMWinRegionScreen::ShownWidth()
{
    return GetArea().Width();
}

int32 cVQMWinRegionScreen::ShownHeight()
{
    return GetArea().Height();
}

// The order matters. The region index and the area are set before CreateChildren, which passes
// both on to the children. Subscribe comes after the children are made, so no subscribed message
// finds the screen without them. A call while the window is already initialised returns at once.
bool cVQMWinRegionScreen::Init()
{
    if (GetFlag(Initialized))
        return true;
    PostRegionScreenMessage(kInitBeginMessage);
    cHBWin::Init();
    SetID(kWindowID);
    // A table given through SetKeyAccelerator before Init is kept. Shutdown drops it, so a later
    // Init loads the default one.
    if (!mpKeyAccelerator)
        mpKeyAccelerator = VQMLoadKeyAccelerator(kRegionAcceleratorsKey);
    RegisterCommands(true);
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    int32 preferred = -1;
    const bool named = nation && nation->GetIndexOfCurrentRegionSettingInPreferences(preferred);
    mRegionIndex = nation ? nation->GetActiveRegionIndex() : 0;
    VQMPostMessage2(kRadioMessage, 1, 0, 0, 0, nullptr);
    if (cIHBWin* main = GetMainWindow())
        SetArea(0, 0, main->GetW(), main->GetH());
    InitApplicationServices();
    CreateChildren();
    PutCitiesInView();
    LoadGUI();
    ReadTunableValues();
    // The saved position belongs to the region named in the preferences: if they name region 2
    // while region 3 is active, false is passed and it is not restored.
    SetInitialScrollPosition(named && preferred == mRegionIndex);
    Subscribe(true);
    mRevealCountdown = 2;
    StartRegionEffect();
    PostRegionScreenMessage(kInitEndMessage);
    return true;
}

void cVQMWinRegionScreen::CreateChildren()
{
    const cJXRect whole{0, 0, ShownWidth(), ShownHeight()};
    mp3DView = cJXAutoRefCount<cVQMWinRegion3DView>(new cVQMWinRegion3DView);
    mp3DView->SetArea(whole);
    mp3DView->SetFlag(PBuff, false);
    mp3DView->SetFlag(Raisable, false);
    mp3DView->SetFlag(tWinFlag(kHiddenWhileLoading), true);
    // Stays hidden until kSceneReadyMessage arrives in DoMessage, so the view is not seen before
    // the scene is ready.
    mp3DView->HideWindow();
    ChildAdd(mp3DView);

    mpRegionView = cJXAutoRefCount<cVQMWinRegionView>(new cVQMWinRegionView);
    mpRegionView->SetArea(whole);
    mpRegionView->SetRegionIndex(mRegionIndex);
    mpRegionView->SetFlag(Raisable, false);
    mpRegionView->SetFlag(tWinFlag(0x80000), true);
    ChildAdd(mpRegionView);
    mpRegionView->ShowWindow();
    LoadStockImages();

    mpScroll = cJXAutoRefCount<cVQMWinRegionScroll>(new cVQMWinRegionScroll);
    mpScroll->SetArea(whole);
    mpScroll->SetFlag(PBuff, false);
    mpScroll->SetFlag(Raisable, false);
    mpScroll->SetFlag(tWinFlag(kHiddenWhileLoading), true);
    ChildAdd(mpScroll);

    mpClouds = cJXAutoRefCount<cVQMWinRegionClouds>(new cVQMWinRegionClouds);
    // The clouds get no area here because their own Init covers the main window.
    ChildAdd(mpClouds);
    mpClouds->SetFlag(Raisable, false);
    CloudsShown() ? mpClouds->ShowWindow() : mpClouds->HideWindow();
    // Clouds drift along the tiles' x axis. SetDriftVector normalises the step, so its length does
    // not matter.
    mpClouds->SetDriftVector(cVQMRegionViewCity::kTileXStepX, cVQMRegionViewCity::kTileXStepY);
}

bool cVQMWinRegionScreen::CloudsShown() const
{
    cIVQMApp* app = WL::spVQM;
    VQMPreferences* preferences = app ? app->GetPreferences() : nullptr;
    return !preferences || preferences->mVideo.mAtmosphericEffects != 0;
}

void cVQMWinRegionScreen::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    // The flag keeps a repeated call from subscribing twice. It changes only when there is a
    // server, so a call made without one can be repeated later.
    if (!server || mbSubscribed == on)
        return;
    HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), sMessageTypeArray, on);
    mbSubscribed = on;
}

bool cVQMWinRegionScreen::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    PostRegionScreenMessage(kShutdownBeginMessage);
    // Messages and commands stop first, so that none arrives while the children below are going
    // away.
    Subscribe(false);
    RegisterCommands(false);
    if (mpRegionView)
    {
        // The records belong to mCities, so the view lets go of them before mCities.clear() frees
        // them.
        mpRegionView->ClearCities();
        ChildDelete(mpRegionView);
    }
    mpRegionView = nullptr;
    if (mp3DView)
        ChildDelete(mp3DView);
    mp3DView = nullptr;
    mCities.clear();
    ShutdownApplicationServices();
    mpRegionEffect = nullptr;
    if (mpClouds)
        ChildDelete(mpClouds);
    mpClouds = nullptr;
    if (mpScroll)
        ChildDelete(mpScroll);
    mpScroll = nullptr;
    mpKeyAccelerator = nullptr;
    for (size_t index = 0; index < std::size(mpPanels); ++index)
        mpPanels[index] = mpCompanions[index] = nullptr;
    for (auto& legend : mpLegends)
        legend = nullptr;
    mpMainPanel = nullptr;
    for (auto& kind : mStockImages)
        for (auto& size : kind)
            for (auto& image : size)
                image = nullptr;
    cHBWin::Shutdown();
    PostRegionScreenMessage(kShutdownEndMessage);
    return true;
}

bool cVQMWinRegionScreen::HBPaint()
{
    // Init sets the countdown to 2: the first paint makes it 1, the second makes it 0 and clears
    // the flag. Later paints skip this until the next Init.
    if (mRevealCountdown > 0 && --mRevealCountdown == 0)
        SetFlag(tWinFlag(kHiddenWhileLoading), false);
    ClampScrollPosition();
    UpdateRendererPosition();
    // Rounded once and shared, so that tiles and clouds move by the same whole pixels. The
    // fractions stay in mScrollX and mScrollY, where slow scrolling still adds up.
    const int32 x = int32(std::lround(mScrollX)), y = int32(std::lround(mScrollY));
    if (mpRegionView)
        mpRegionView->SetScrollPos(x, y);
    if (mpClouds)
        mpClouds->SetOffset({x, y});
    if (mpTickManager)
        mpTickManager->DoAnimationTick();
    return cHBWin::HBPaint();
}

void cVQMWinRegionScreen::ClampScrollPosition()
{
    // std::clamp needs left <= right and top <= bottom, so whatever sets mLimits must keep to
    // that.
    mScrollX = std::clamp(mScrollX, float(mLimits.left), float(mLimits.right));
    mScrollY = std::clamp(mScrollY, float(mLimits.top), float(mLimits.bottom));
}

bool cVQMWinRegionScreen::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!mbSelectionMode && mpRegionView)
        mpRegionView->SelectCity(x, y);
    return true;
}

bool cVQMWinRegionScreen::HBOnMouseEnter(cIHBWin*)
{
    cIHBWinMgr* manager = GetWindowManager();
    int32 x = 0, y = 0;
    if (manager && manager->GetCursorRelativePosition(this, x, y))
        HBOnMouseMove(x, y, 0);
    return true;
}

// Leaving for a null window or one outside this screen clears a hover selection; a window inside
// it, at any depth, keeps it.
bool cVQMWinRegionScreen::HBOnMouseExit(cIHBWin* to)
{
    // The pointer on the hovered tile's signpost still hovers the tile.
    for (cIHBWin* window = to; window; window = window->GetParentWin())
        if (window == this)
            return true;
    if (!mbSelectionMode && mpRegionView)
        mpRegionView->ClearSelection();
    return true;
}

bool cVQMWinRegionScreen::HBOnMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    return mpScroll && mpScroll->HBOnMouseDownR(x, y, modifiers);
}

// Outside selection mode the tile already selected by HBOnMouseMove is taken as it stands. Inside
// it, the click plays the city, selects the tile under the pointer or leaves the mode.
bool cVQMWinRegionScreen::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    if (!mpRegionView)
        return false;
    if (mbSelectionMode)
    {
        cVQMRegionViewCity* selected = mpRegionView->GetSelectedCity();
        // With the 500 ms default, clicks on one tile at 1000 and 1400 ms play its city. A second
        // click at 1600 ms instead restarts the count, so a third at 1900 ms plays it.
        if (selected && mpRegionView->GetCityAtPoint(x, y) == selected &&
            mClickClock() - mClickMs < DoubleClickMilliseconds())
        {
            RunCommand(kPlayCityCommand);
            return true;
        }
        mpRegionView->SelectCity(x, y);
        if (!mpRegionView->GetSelectedCity())
        {
            RestoreSignposts();
            return true;
        }
    }
    cVQMRegionViewCity* selected = mpRegionView->GetSelectedCity();
    if (!selected)
        return true;
    if (cIHBSndSys* sounds = WL::spSS)
        sounds->PostEvent(kPlaySoundEvent, kSelectCitySound, 0, 0, 0);
    mpRegionView->EnableTutorialArrow(true);
    mpRegionView->SetSignpostMode(false, true);
    mpRegionView->EnableLabels(mLabelsMode == 1, false);
    cIVQMRegion* region = ActiveRegion();
    // A tile may have no holder, an empty holder or a city not yet established; all three get the
    // empty signpost.
    cIVQMRegion::tCityHolder* holder = region ? region->GetCity(selected->mTileX, selected->mTileZ) : nullptr;
    const bool established = holder && *holder && (*holder)->GetEstablished();
    mpRegionView->SetSignpostType(established ? kEstablishedSignpost : kEmptySignpost, kSignpostWindowID);
    mbSelectionMode = true;
    mClickMs = mClickClock();
    return true;
}

// Labels and signposts return to what mLabelsMode asks for, and hovering selects again because the
// mode flag is cleared. Without a region view nothing changes, the flag included.
void cVQMWinRegionScreen::RestoreSignposts()
{
    if (!mpRegionView)
        return;
    mpRegionView->EnableTutorialArrow(true);
    mpRegionView->SetSignpostMode(mLabelsMode == 1, mLabelsMode != 1);
    mpRegionView->EnableLabels(mLabelsMode == 1, true);
    mpRegionView->SetSignpostType(0, 0);
    mbSelectionMode = false;
    mpRegionView->ClearSelection();
}

bool cVQMWinRegionScreen::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::KeyUnhandled:
        return RunAccelerator(message);
    case cVQMWinRegionScroll::kScrollByMessage:
        // The low 32 bits carry a signed amount, so 0xFFFFFF9C is -100 units, a step towards lower
        // x. The sum may pass the limits until the next HBPaint clamps it.
        mScrollX += float(int32(uint32(message.mData1))) / float(cVQMWinRegionScroll::kScrollUnitsPerPixel);
        mScrollY += float(int32(uint32(message.mData2))) / float(cVQMWinRegionScroll::kScrollUnitsPerPixel);
        return true;
    case cVQMWinRegionScroll::kScrollStartedMessage:
        if (mpRegionView)
            mpRegionView->InvalidateSelfAndParents();
        return true;
    case cVQMWinRegionScroll::kScrollStoppedMessage:
        return true;
    case cHBMessage::Command:
        // The signposts' and panels' buttons report here.
        return HBOnCommand(message.CommandID(), uint32(message.mData2));
    default:
        return cHBWin::DoMessage(message);
    }
}

void cVQMWinRegionScreen::SetKeyAccelerator(cIHBWinKeyAccelerator* table)
{
    mpKeyAccelerator = table;
}

// The keyboard notice carries whether the key went down or up and the key's
// own message.
bool cVQMWinRegionScreen::RunAccelerator(const cHBMessage& notice)
{
    const uint32 kind = uint32(notice.mData2);
    // The key's message travels as a pointer inside an integer; it is read during this call and
    // not kept.
    const auto* key = reinterpret_cast<const cHBMessage*>(uintptr_t(notice.mData3));
    uint32 command = 0;
    // The tests run left to right, so the table is asked only when there is a table, a key and a
    // known kind.
    if (!mpKeyAccelerator || !key || (kind != cHBMessage::KeyDown && kind != cHBMessage::KeyUp) ||
        !mpKeyAccelerator->TestForAccelerator(uint32(key->mData1), uint32(key->mData2),
                                              kind == cHBMessage::KeyDown, command))
        return false;
    // A matched key counts as handled even without a command server to run its command.
    if (cIHBCommandServer* server = WL::spCommandServer)
        server->ExecuteCommand(command, nullptr, nullptr);
    return true;
}

bool cVQMWinRegionScreen::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    cJXAutoRefCount<cIHBUnknown> command;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (message->QueryInterface(cIHBCommandDispatcherObject::kIIDCommandCall, command.AsPPVoidParam()) &&
        command)
    {
        // This call also fills standard, which the next line depends on. Both parameter sets must
        // be there, or the command is not run.
        auto* in = message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam())
                       ? static_cast<cIHBCommandParameterSet*>(standard->GetVoid1())
                       : nullptr;
        auto* out = standard ? static_cast<cIHBCommandParameterSet*>(standard->GetVoid2()) : nullptr;
        if (in && out)
            ProcessCommand(message->GetType(), *in, *out);
        return true;
    }
    if (message->GetType() == kSceneReadyMessage)
    {
        if (mpCameraControl)
            mpCameraControl->SendViewChangeMessage();
        if (mp3DView)
            mp3DView->ShowWindow();
    }
    else if (message->GetType() == kPreferencesChangedMessage && mpClouds)
        CloudsShown() ? mpClouds->ShowWindow() : mpClouds->HideWindow();
    // Any other type is accepted and ignored.
    return true;
}

bool cVQMWinRegionScreen::DoMessage(cIHBWin*, cHBMessage&)
{
    return false;
}
