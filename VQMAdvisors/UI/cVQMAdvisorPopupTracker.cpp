/*
 * Shows activated advice as modal dialogs, one at a time. Init subscribes to the messages; an
 * activated advice goes into the queue, and a message posted to this same object later makes
 * ShowNext take out the front one and run its dialog. While that dialog is open this object is
 * also its window procedure, and links, buttons or expired advice close it through EndDialog. The
 * advice hangs on the dialog as a parameter, whose absence marks a dialog that has already been
 * ended.
 */
#include "VQMAdvisors/UI/cVQMAdvisorPopupTracker.h"

#include "VQMAdvisors/UI/VQMAdviceDialogPage.h"

#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"

namespace
{
constexpr uint32 kEndModalMessage = 15;

// Lets callers pass a null dialog and test just the result.
cIHBWin* Child(cIHBWin* dialog, uint32 id)
{
    return dialog ? dialog->GetChildWindowFromID(id) : nullptr;
}
} // namespace

bool cVQMAdvisorPopupTracker::QueryInterface(uint32 iid, void** out)
{
    // The general interface ids get the message target base, so both yield the same pointer. The
    // casts matter because each base can lie at a different address in the object.
    if (iid == 1 || iid == 0x2A5A754D || iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMAdvisorPopupTracker::Release()
{
    // The last release deletes the object without lowering the count first, so no member may be
    // touched after it.
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

bool cVQMAdvisorPopupTracker::Init()
{
    cIHBMessageServer2* server = WL::spMS2;
    // The flag keeps a second call from subscribing twice. Without a server the call still
    // succeeds but leaves the flag false, so a later Init can subscribe.
    if (mbSubscribed || !server)
        return true;
    for (uint32 type : {kAdviceActivated, kQueueMessage, kCityClosing})
        server->AddNotification(this, type);
    mbSubscribed = true;
    PostQueueMessage();
    return true;
}

bool cVQMAdvisorPopupTracker::Shutdown()
{
    if (cIHBMessageServer2* server = WL::spMS2; server && mbSubscribed)
    {
        for (uint32 type : {kAdviceActivated, kQueueMessage, kCityClosing})
            server->RemoveNotification(this, type);
        // Queue messages still waiting are addressed to this object and must not arrive after it
        // has shut down.
        server->CancelGeneralMessagePostsToTarget(this);
    }
    mbSubscribed = false;
    mQueue.clear();
    return true;
}

void cVQMAdvisorPopupTracker::PostQueueMessage()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Posting instead of calling ShowNext directly keeps a modal dialog from opening inside the
    // code that activated the advice.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kQueueMessage);
    server->GeneralMessagePostToTarget(message, this);
}

bool cVQMAdvisorPopupTracker::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kAdviceActivated:
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        cJXAutoRefCount<cIVQMAdvice> advice;
        // The advice travels as the message's unknown object. A message of another shape, or one
        // without an advice, is ignored.
        if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) &&
            standard->GetIHBUnknown() &&
            standard->GetIHBUnknown()->QueryInterface(cIVQMAdvice::kIID, advice.AsPPVoidParam()))
            Enqueue(advice);
        break;
    }
    case kCityClosing:
        mQueue.clear();
        break;
    case kQueueMessage:
        ShowNext();
        break;
    default:
        break;
    }
    return true;
}

void cVQMAdvisorPopupTracker::Enqueue(cIVQMAdvice* advice)
{
    // The queued flag keeps an advice from being in the queue twice. It stays set while the dialog
    // is open, so activating the same advice again during that time adds nothing.
    if (advice->CheckFlags(kSituationFlag) || advice->CheckFlags(kQueuedFlag))
        return;
    mQueue.emplace_back(advice);
    advice->SetFlags(kQueuedFlag, true);
    PostQueueMessage();
}

// Missing preferences count as permission, while a missing advisor system forbids the popup. The
// system is tested before its threshold is read, and a priority equal to the threshold is enough.
// A running tutorial or driving mode also blocks the popup.
bool cVQMAdvisorPopupTracker::MayShow(const cIVQMAdvice& advice)
{
    cIVQMCity* city = WL::spCity;
    cIVQMAdvisorSystem* system = WL::spAdvisorSystem;
    cIVQMTutorialSystem* tutorial = city ? city->GetTutorialSystem() : nullptr;
    cIVQMAutomataManager* vehicles = WL::spVehicleManager;
    const bool preferred = !WL::spPreferences || WL::spPreferences->mbAdvisorPopupsShown;
    return VQMGetPopupModalDialogsEnabled() && preferred && system &&
           advice.GetPriority() >= system->GetAdvicePopupPriorityThreshold() &&
           !(tutorial && tutorial->IsTutorial()) && !(vehicles && vehicles->IsDrivingMode());
}

void cVQMAdvisorPopupTracker::ShowNext()
{
    if (mQueue.empty() || !WL::spCity || !WL::spAdvisorSystem)
        return;
    // Returning here posts no new message, so the queue waits for the next one, such as the one
    // Enqueue posts.
    if (cIVQMSimulator* clock = WL::spSimulator; clock && clock->IsPaused())
        return;
    // When a dialog cannot open right now, the advice stays at the front and the message posted
    // below tries again.
    if (VQMGetPopupModalDialogsSafe())
    {
        // The local reference keeps the advice alive once the queue has let go of it and for as
        // long as the dialog runs.
        const cJXAutoRefCount<cIVQMAdvice> advice = mQueue.front();
        mQueue.pop_front();
        // An advice that may not be shown is dropped, not put back.
        if (MayShow(*advice))
            Show(advice);
        // Cleared only after Show returns, so from here on the advice can be queued again.
        advice->SetFlags(kQueuedFlag, false);
    }
    if (!mQueue.empty())
        PostQueueMessage();
}

void cVQMAdvisorPopupTracker::Show(cIVQMAdvice* advice)
{
    cJXAutoRefCount<cIHBWin> dialog;
    // If the layout cannot be created, the advice passes without a dialog.
    if (!VQMCreateWindowFromScript(LayoutFor(advice->GetMood()), nullptr, kDialogID, cIHBWin::kIID,
                                   dialog.AsPPVoidParam()) ||
        !dialog)
        return;
    // A local object, so it lasts until Show returns and covers the whole modal run.
    cVQMAutoGamePause pause(false, false, true, true);
    cJXAutoRefCount<cIHBWinGen> general;
    // From here on the dialog's messages reach DoWinProcMessage.
    if (dialog->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
        general->SetWinProc(this);
    SetupDialog(dialog, advice);
    // Does not return until the modal run is over, so the lines below see the advice as the dialog
    // left it.
    VQMDoModalAtSavedLocation(dialog);
    if (cIHBWinMgr* manager = dialog->GetWindowManager(); manager && WL::spView3DWin)
        manager->HBSetFocus(WL::spView3DWin);
    // A reward advice counts as used up once its dialog has been shown.
    if (advice->CheckFlags(cIVQMAdvice::kAdviceFlagReward))
        advice->SetFlags(cIVQMAdvice::kAdviceFlagExpired, true);
    // A dialog that ended some other way goes now.
    if (AdviceOf(dialog))
        EndDialog(dialog);
}

std::string cVQMAdvisorPopupTracker::BuildDocument(const cIVQMAdvice& advice, uint32 fillRGB)
{
    // Moods below 3 get reddish text and a red link, the others bluish text and a blue link.
    const bool bad = advice.GetMood() < 3;
    const cIHBString& title = advice.GetTextTitle();
    const cIHBString& text = advice.GetTextMessage();
    return VQMAdviceDialogPage::Document({bad ? 0x723939u : 0x394472u, fillRGB, bad ? 0xFF0000u : 0x0000FFu},
                                         {title.ToChar(), title.Strlen()}, {text.ToChar(), text.Strlen()});
}

// The order matters: the document is set before it is measured, and the dialog grows before it is
// centred, because centring uses the final height.
void cVQMAdvisorPopupTracker::SetupDialog(cIHBWin* dialog, cIVQMAdvice* advice)
{
    if (!dialog || !advice)
        return;
    cJXAutoRefCount<cIHBWinHTML> html;
    if (cIHBWin* child = Child(dialog, kHTMLChild);
        child && child->QueryInterface(cIHBWinHTML::kIID, html.AsPPVoidParam()))
    {
        html->ClearFlag(cIHBWinHTML::kHTMLFlagOutline);
        // The page takes the control's own fill colour, so it blends in with the area around it.
        html->SetDocument(BuildDocument(*advice, VQMAdviceDialogPage::FillRGB(*child)), cJXString("vqm://"));
        if (cJXSize size; html->GetDocumentSize(size))
            VQMAdviceDialogPage::GrowForText(*dialog, *child, size.height);
    }
    // A parent 1000 wide and a dialog 400 wide give a left edge of 300.
    if (cIHBWin* parent = dialog->GetParentWin())
        dialog->HBWinMoveTo((parent->GetW() - dialog->GetW()) / 2, (parent->GetH() - dialog->GetH()) / 2);
    cJXAutoRefCount<cJXVariant> parameter(new cJXVariant);
    parameter->SetValUnknown(advice);
    // AdviceOf reads this parameter back, and it must be in place before the modal run starts.
    dialog->SetParam(kAdviceParameter, parameter);
    cJXAutoRefCount<cIHBWinGen> head;
    if (cIHBWin* child = Child(dialog, kHeadChild);
        child && child->QueryInterface(cIHBWinGen::kIID, head.AsPPVoidParam()))
    {
        // Kept in a member as well, so that EndDialog can switch the picture off.
        mpHead = new cVQMAdvisorUIImageWinProc(advice->GetAdvisorID());
        mpHead->Enable(true);
        mpHead->SetMood(advice->GetMood());
        head->SetWinProc(mpHead);
    }
}

// Returns a borrowed pointer, usable while the dialog's parameter holds the advice. Null means
// that there is no dialog, no parameter or no advice in it.
cIVQMAdvice* cVQMAdvisorPopupTracker::AdviceOf(cIHBWin* dialog)
{
    cJXAutoRefCount<cIHBVariant> parameter;
    if (!dialog ||
        !dialog->GetParam(kAdviceParameter, reinterpret_cast<cIHBVariant**>(parameter.AsPPVoidParam())) ||
        !parameter)
        return nullptr;
    cIHBUnknown* held = parameter->GetValUnknown();
    cIVQMAdvice* advice = nullptr;
    if (held && held->QueryInterface(cIVQMAdvice::kIID, reinterpret_cast<void**>(&advice)))
        advice->Release(); // the dialog's parameter keeps it
    return advice;
}

void cVQMAdvisorPopupTracker::EndDialog(cIHBWin* dialog)
{
    // Switched off before the reference goes, since the head window may still hold the procedure.
    if (mpHead)
    {
        mpHead->Enable(false);
        mpHead = nullptr;
    }
    // Cleared before the window is destroyed, so messages that arrive meanwhile find no advice and
    // Show does not end the dialog a second time.
    dialog->SetParam(kAdviceParameter, nullptr);
    if (cIHBWinMgr* manager = dialog->GetWindowManager())
    {
        // The end of the modal run is posted before the window it names is destroyed.
        manager->HBWinMsgPost(kEndModalMessage, reinterpret_cast<uint64>(dialog), 0);
        manager->DestroyWindow(dialog);
    }
}

bool cVQMAdvisorPopupTracker::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    cIVQMAdvice* advice = AdviceOf(window);
    // Checked on every message, so an advice that expires or turns inactive while open closes its
    // dialog at the next message of whatever type. After EndDialog the advice is null and this is
    // skipped.
    if (advice && (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive) ||
                   advice->CheckFlags(cIVQMAdvice::kAdviceFlagExpired)))
    {
        EndDialog(window);
        return true;
    }
    switch (message.mType)
    {
    case cIHBWinProc::kAttached:
    case cIHBWinProc::kDetaching:
        return true;
    case kLinkJump:
    {
        const auto* link = reinterpret_cast<const cIHBString*>(message.mData2);
        // A link that the handler accepts leaves the dialog open; a missing or refused one closes
        // it.
        if (link && cVQMHTMLLinkHandler::DoURL(*link, nullptr))
            return false;
        EndDialog(window);
        return true;
    }
    case cHBMessage::Command:
        // Other commands are left unhandled and do not close the dialog.
        if (message.mData1 != cHBMessage::kStandardNotification)
            return false;
        EndDialog(window);
        return true;
    default:
        return false;
    }
}
