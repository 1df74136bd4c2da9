/*
 * Subscribes the view to the city's messages and turns each one into a call on the part of the
 * view it concerns, such as the status display, the scroller, the tool stack or the renderer.
 * HandleCityMessage takes the messages about the city itself, its loading, saving, opening and
 * closing, and passes the rest to HandleStatusMessage, which ignores what it doesn't know. A
 * message type needs both a row in kViewCityMessages and a case in one of the two switches to have
 * an effect. A budget failure that can't open its dialog goes through the deferred queue and comes
 * back here as a new message.
 */
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/Status/cVQMViewStatus.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <iterator>

namespace
{
enum : uint32
{
    kViewMsgFundsChanged = 0x0772FAD4,
    kViewMsgDepartmentFundingChanged = 0x08DAC3E7,
    kViewMsgBudgetAmountsChanged = 0x08DAC3E8,
    kViewMsgCityNameChanged = 0x0AB99380,
    kViewMsgLoad = 0x26C63341,
    kViewMsgBeforeSave = 0x26C63343,
    kViewMsgSave = 0x26C63344,
    kViewMsgPreCityInit = 0x26D31EC0,
    kViewMsgPostCityInit = 0x26D31EC1,
    kViewMsgCityClosing = 0x26D31EC2,
    kViewMsgCityEstablished = 0x26D31EC4,
    kViewMsgCityObliterated = 0x26D31EC5,
    kViewMsg24HourClock = 0x44778231,
    kViewMsgAmbientLight = 0x44778233,
    kViewMsgProgressText = 0x4A44667F,
    kViewMsgHiddenPauseChanged = 0x4A7FB7E2,
    kViewMsgSpeedChanged = 0x4A7FB7E9,
    kViewMsgNewDay = 0x66956814,
    kViewMsgNewMonth = 0x66956816,
    kViewMsgRotatedOrZoomed = 0xA6B79602,
    kViewMsgScrolled = 0xA6B79612,
    kViewMsgViewChangeDone = 0xA6B79621,
    kViewMsgFundsBelowMinimum = 0xAA5CF1E3,
    kViewMsgPauseChanged = 0xAA7FB7E0,
    kViewMsgSituationActivated = 0xABBBCA64,
    kViewMsgSituationTarget = 0xAC083D7D,
    kViewMsgDisasterBegun = 0xCA1B1E64,
    kViewMsgDisasterEnded = 0xAA1B2002,
    // Not a message: it is compared with the ID of the open secondary menu.
    kViewMsgDisasterMenu = 0x49923239,
    // Not a message either: it is the interface ID with which the progress text is asked for as a
    // cIHBString.
    kViewMsgStringIID = 0x089B7DC8,
    // Enabled while no disaster is under way.
    kDisasterWindowID = 0x8991EE08,
};

// The city's and the view's own messages the window listens to, before the
// command IDs.
constexpr uint32 kViewCityMessages[] = {
    cVQMViewCityLink::kViewFilterChangedMessage,
    kViewMsgFundsChanged,
    kViewMsgDepartmentFundingChanged,
    kViewMsgBudgetAmountsChanged,
    kViewMsgCityNameChanged,
    kViewMsgLoad,
    kViewMsgBeforeSave,
    kViewMsgSave,
    kViewMsgPreCityInit,
    kViewMsgPostCityInit,
    kViewMsgCityClosing,
    kViewMsgCityEstablished,
    kViewMsgCityObliterated,
    kViewMsg24HourClock,
    kViewMsgAmbientLight,
    kViewMsgProgressText,
    kViewMsgHiddenPauseChanged,
    kViewMsgPauseChanged,
    kViewMsgSituationActivated,
    kViewMsgSpeedChanged,
    kViewMsgNewDay,
    kViewMsgNewMonth,
    kViewMsgRotatedOrZoomed,
    kViewMsgScrolled,
    kViewMsgViewChangeDone,
    kViewMsgFundsBelowMinimum,
    kViewMsgSituationTarget,
    kViewMsgDisasterBegun,
    kViewMsgDisasterEnded,
};
} // namespace

void cVQMViewCityLink::EnterCityMessageSubscriptions(cJXAutoMsg2Notification& subscriptions)
{
    subscriptions.AddMessageTypes(kViewCityMessages, uint32(std::size(kViewCityMessages)));
}

// Taken from the same table that EnterCityMessageSubscriptions enters, so the count follows when a
// row is added or removed.
uint32 cVQMViewCityLink::CityMessageSubscriptionCount()
{
    return uint32(std::size(kViewCityMessages));
}

void cVQMViewCityLink::HandleCityMessage(cIHBMessage2Standard& message)
{
    switch (message.GetType())
    {
    case kViewFilterChangedMessage:
        // The message can arrive while there is no renderer, before the components are set or
        // after they are taken down.
        if (mpRenderer)
            mpRenderer->ForceFullRedraw();
        break;
    case kViewMsgFundsChanged:
    case kViewMsgDepartmentFundingChanged:
    case kViewMsgBudgetAmountsChanged:
        mHost.Status().UpdateBudget();
        break;
    case kViewMsgCityNameChanged:
        UpdateCityName();
        break;
    case kViewMsgLoad:
    case kViewMsgSave:
        HandleLoadSaveMessage(message);
        break;
    case kViewMsgBeforeSave:
        mHost.ToolStack().RemoveAll(false);
        break;
    case kViewMsgPreCityInit:
        DoPreCityInit();
        break;
    case kViewMsgPostCityInit:
        DoPostCityInit();
        break;
    case kViewMsgCityClosing:
        DoCityClosing();
        break;
    case kViewMsgCityEstablished:
        DoCityEstablished();
        break;
    case kViewMsgCityObliterated:
        DoCityObliterated();
        break;
    default:
        // Types without a case here get their second chance in HandleStatusMessage.
        HandleStatusMessage(message);
        break;
    }
}

// The city's light follows the clock's visual time, so that dusk falls on
// the view and the night's props light up.
void cVQMViewCityLink::UpdateAmbientLightLevel()
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    cIVQMLightingManager* lighting = mpRenderer ? mpRenderer->GetLightingManager() : nullptr;
    if (!clock || !lighting)
        return;
    // The time is a fraction of hours: 18:30 gives 18 + 30 / 60 = 18.5. Dividing by a float keeps
    // the minutes; whole-number division would drop them.
    const float hours = float(clock->GetVisualHour()) + float(clock->GetVisualMinute()) / 60.0f;
    // A full redraw is asked for only when the lighting manager answers true to the new time.
    if (lighting->SetTimeOfDay(hours))
        mpRenderer->ForceFullRedraw();
}

void cVQMViewCityLink::HandleStatusMessage(cIHBMessage2Standard& message)
{
    switch (message.GetType())
    {
    case kViewMsg24HourClock:
        mHost.Status().Update24HourClock(uint32(message.GetData2()), uint32(message.GetData3()));
        break;
    case kViewMsgAmbientLight:
        UpdateAmbientLightLevel();
        break;
    case kViewMsgProgressText:
        HandleProgressTextMessage(message);
        break;
    case kViewMsgHiddenPauseChanged:
    case kViewMsgPauseChanged:
    case kViewMsgSituationActivated:
        HandlePauseMessage(message);
        break;
    case kViewMsgSpeedChanged:
        mHost.Status().UpdateSpeedButtons();
        break;
    case kViewMsgNewDay:
        mHost.Status().UpdateSimulationClock();
        mHost.Status().UpdatePopulation();
        break;
    case kViewMsgNewMonth:
        mHost.Status().UpdateMayorRatingBar();
        break;
    case kViewMsgRotatedOrZoomed:
    case kViewMsgScrolled:
        // Both types share one handler; the flag is true only for a turn or a zoom, which need
        // more work than a scroll.
        HandleViewChangeMessage(message.GetType() == kViewMsgRotatedOrZoomed);
        break;
    case kViewMsgViewChangeDone:
        mHost.Scroller().DoTemporarySimHiddenPause();
        break;
    case kViewMsgFundsBelowMinimum:
        HandleFundsBelowMinimum(message);
        break;
    case kViewMsgSituationTarget:
        // This message always passes 1 as the second argument, while an activated situation passes
        // its own first data value in HandlePauseMessage.
        mHost.Status().UpdateMissionProgress(message.GetIHBUnknown(), 1);
        break;
    case kViewMsgDisasterBegun:
        // Only the disaster menu is closed when a disaster begins; another open secondary menu
        // stays.
        if (mHost.Menus().GetOpenSecondaryMenuID() == kViewMsgDisasterMenu)
            mHost.Menus().CloseSecondaryMenu();
        ShowDisasterUnderWay(true);
        break;
    case kViewMsgDisasterEnded:
        ShowDisasterUnderWay(false);
        break;
    default:
        break;
    }
}

// Load and save messages without their segment carry nothing to read or
// write.
void cVQMViewCityLink::HandleLoadSaveMessage(cIHBMessage2Standard& message)
{
    // The message carries bare pointers and nothing checks their type, so the sender must put the
    // segment in the first slot and, for a load, the variant in the third.
    auto* segment = static_cast<cIHBPersistDBSegment*>(message.GetVoid1());
    if (!segment)
        return;
    // The results of DoSave and DoLoad are not passed on, so the sender of the message doesn't
    // learn from here whether the record was written or taken.
    if (message.GetType() == kViewMsgSave)
    {
        DoSave(segment);
        return;
    }
    // This may be null: DoLoad then gives the stream no user data.
    auto* version = static_cast<cJXVariant*>(message.GetVoid3());
    DoLoad(segment, version);
}

void cVQMViewCityLink::DoCityClosing()
{
    // Messages still waiting belong to the city that is closing. Left in the queue, they would be
    // posted into the next one, for example a budget failure for a city that has no such trouble.
    mDeferredMessages.clear();
    mHost.ToolStack().RemoveAll(true);
    mHost.ToolStack().RemoveAllPersistent();
    // The next city brings its own clock.
    mpSimulator = nullptr;
}

void cVQMViewCityLink::HandleProgressTextMessage(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIHBString> text;
    // The tests run in order, and the text is used only when the message has a string, hands it
    // over under the asked interface, and the pointer is not null.
    if (!message.GetHasString() || !message.GetString(kViewMsgStringIID, text.AsPPVoidParam()) || !text)
        return;
    // The first data value picks the caption on the progress screen; without a screen
    // SetProgressText does nothing.
    SetProgressText(uint32(message.GetData1()), *text);
}

void cVQMViewCityLink::HandlePauseMessage(cIHBMessage2Standard& message)
{
    // DoCityClosing clears the simulator, so between cities the pause button is left alone while
    // the speed buttons and the alert border are still brought up to date.
    if (mpSimulator)
        mHost.Status().UpdatePauseButton();
    mHost.Status().UpdateSpeedButtons();
    mHost.Status().UpdateAlertBorder();
    if (message.GetType() == kViewMsgSituationActivated)
        mHost.Status().UpdateMissionProgress(message.GetIHBUnknown(), uint32(message.GetData1()));
}

// False when there are no render properties, so view changes are then handled as usual.
bool cVQMViewCityLink::IsRenderingSnapshot()
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    return properties && properties->BoolValue(cIVQMRenderProperties::kRenderSnapshot);
}

void cVQMViewCityLink::HandleViewChangeMessage(bool rotatedOrZoomed)
{
    // While a snapshot is rendered, a view change touches neither the buttons, the background, the
    // pause nor the tool.
    if (IsRenderingSnapshot())
        return;
    if (rotatedOrZoomed)
    {
        mHost.Status().UpdateZoomButtons();
        // A picture may exist for each zoom level, so it is looked up again here; a scroll keeps
        // the one in place.
        AddBackgroundImageToRenderer();
    }
    mHost.Scroller().DoTemporarySimHiddenPause();
    // The tool must see the ground that moved under a still mouse.
    mHost.OfferStillMouseMove();
}

void cVQMViewCityLink::ShowDisasterUnderWay(bool underWay)
{
    // The window is looked up on each call and may be absent, in which case only the alert border
    // is updated.
    if (cIHBWin* window = mHost.Window().GetChildWindowFromIDRecursive(kDisasterWindowID))
        window->SetFlag(cIHBWin::Enabled, !underWay);
    mHost.Status().UpdateAlertBorder();
}

void cVQMViewCityLink::HandleFundsBelowMinimum(cIHBMessage2Standard& message)
{
    // When a dialog can't open now, the message waits. RepostDeferredMessage later posts it again
    // and it comes back through HandleCityMessage to this test. Repeated messages of this type
    // leave only one waiting.
    if (VQMGetPopupModalDialogsSafe())
        mHost.Panel().DoBudgetFailure();
    else
        DeferMessage(&message);
}
