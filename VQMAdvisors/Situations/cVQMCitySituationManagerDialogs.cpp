/*
 * Shows a mission dialog, fills it and acts on the button or link that closes it.
 * ShowSituationPopup creates the window, lets SetupDialog fill it and then blocks in the modal
 * call, while DoWinProcMessage receives the clicks. Advice and automaton are stored on the window
 * as parameters, from which a free drive takes its automaton. Every way out goes through
 * EndDialog, which drops those parameters, posts the end of the modal loop and destroys the
 * window. mpDialog and mpDialogImage refer to the dialog on show and are cleared there.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"
#include "HBFrame/Persist/cIHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/Situations/cVQMSituationUIImageWinProc.h"
#include "VQMAdvisors/UI/VQMAdviceDialogPage.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"

// The mission dialogs: the offer of a situation, its outcome and the end of
// a free drive, each a modal window whose procedure is the manager.

namespace
{
// The script resource to load and the ID of the window wanted from it. Outcome and failure share a
// window ID, so only the instance tells them apart.
struct tLayout
{
    uint32 instance;
    uint32 window;
};
constexpr tLayout kOutcomeLayout{0x0BBC06B6, 0xEBBC081E};
constexpr tLayout kFailureLayout{0x4BBC080F, 0xEBBC081E};
constexpr tLayout kOfferLayout{0x2BB16D50, 0xEBB16D71};

constexpr uint32 kTextChild = 2;
constexpr uint32 kPictureChild = 3;
constexpr uint32 kImageChild = 4;
constexpr uint32 kAdviceParameter = 0xEA9F13C0;
constexpr uint32 kAutomatonParameter = 0x8BB696C1;
constexpr uint32 kAllSituationIndicators = 4;
constexpr uint32 kEndModalMessage = 15;
constexpr uint32 kLinkFollowed = 0xE4A85D91;
constexpr uint32 kCloseControl = 1;
constexpr uint32 kAcceptControl = 6;
constexpr uint32 kFreeDriveControl = 7;
constexpr uint32 kPictureType = 0x856DDBAC;
constexpr uint32 kPictureGroup = 0x46A006B0;
constexpr uint32 kTextColour = 0x394472;
constexpr uint32 kLinkColour = 0x0000FF;
constexpr const char* kBaseURL = "vqm://";

// Which vehicle's panel the mission status shows.
constexpr uint32 kStatusPanelProperty = 0x2BE8FBF3;
constexpr uint32 kAircraftStatusPanel = 0x6BE8846C;
constexpr uint32 kVehicleStatusPanel = 0x0BE8824F;
constexpr uint32 kAircraftType = 0x480E6151;
constexpr uint32 kStatusPanelExemplarType = 0x6534284A;
constexpr uint32 kStatusPanelExemplarGroup = 0x690F693F;
constexpr uint32 kStatusPanelLayoutProperty = 0xEC1B2361;

tLayout LayoutFor(bool hasAdvice, cIVQMCitySituationManager::eSuccessResult status)
{
    if (!hasAdvice || status == cIVQMCitySituationManager::kResultSuccess ||
        status == cIVQMCitySituationManager::kResultFreeDrive)
        return kOutcomeLayout;
    return status == cIVQMCitySituationManager::kResultFailure ? kFailureLayout : kOfferLayout;
}

// Null when there is no such child or when it lacks the interface, so a layout may leave a child
// out and callers must test the result.
template <typename T> cJXAutoRefCount<T> ChildAs(cIHBWin& window, uint32 id)
{
    cJXAutoRefCount<T> child;
    if (cIHBWin* found = window.GetChildWindowFromID(id))
        found->QueryInterface(T::kIID, child.AsPPVoidParam());
    return child;
}

// The counterpart of HeldOnWindow. EndDialog sets the parameter to null again, so whatever needs
// the object must read it before that.
void HoldOnWindow(cIHBWin& window, uint32 parameter, cIHBUnknown* object)
{
    cJXAutoRefCount<cJXVariant> value(new cJXVariant);
    value->SetValUnknown(object);
    window.SetParam(parameter, value);
}

// The object the window's parameter holds, with a reference for the caller.
template <typename T> cJXAutoRefCount<T> HeldOnWindow(cIHBWin& window, uint32 parameter)
{
    // Null at any of three points: no such parameter, no object in it, or an object without the
    // interface.
    cJXAutoRefCount<cIHBVariant> value;
    cJXAutoRefCount<T> held;
    if (window.GetParam(parameter, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam())) && value)
        if (cIHBUnknown* object = value->GetValUnknown())
            object->QueryInterface(T::kIID, held.AsPPVoidParam());
    return held;
}

// The layout of the status panel the automaton's vehicle shows, 0 for none.
uint32 StatusPanelLayout(cIVQMAutomaton& automaton)
{
    cIVQMOccupant* occupant = automaton.AsOccupant();
    if (!occupant)
        return 0;
    uint32 panel = 0;
    const cIKZPropertyHolder* properties = occupant->AsPropertyHolder();
    // The vehicle's own property decides; only a vehicle without it gets the panel for its kind,
    // aircraft or other. The panel number then serves as the instance of an exemplar that names
    // the layout.
    if (!properties || !properties->GetProperty(kStatusPanelProperty, panel))
        panel = occupant->GetType() == kAircraftType ? kAircraftStatusPanel : kVehicleStatusPanel;
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kStatusPanelExemplarType, kStatusPanelExemplarGroup, panel});
    uint32 layout = 0;
    if (!exemplar || !exemplar->AsIKZPropertyHolder()->GetProperty(kStatusPanelLayoutProperty, layout))
        return 0;
    return layout;
}

void ShowPicture(cIHBWin& dialog, uint32 image)
{
    const cJXAutoRefCount<cIHBWinBMP> picture = ChildAs<cIHBWinBMP>(dialog, kPictureChild);
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistBufferResource> loaded;
    // If anything is missing the dialog keeps the picture its layout came with, and no error is
    // reported.
    if (!picture || !resources ||
        !resources->GetResource({kPictureType, kPictureGroup, image}, cIHBPersistBufferResource::kIID,
                                loaded.AsPPVoidParam(), 0, nullptr) ||
        !loaded)
        return;
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (loaded->GetBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) && buffer)
        picture->SetBMP(buffer);
}
} // namespace

void cVQMCitySituationManager::ShowSituationPopup(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton)
{
    if (mpVehicleView)
        mpVehicleView->ShowAllIndicators(kAllSituationIndicators, false);
    // Must be settled before the layout is chosen, and holds even if the window cannot be created.
    if (!advice)
        mStatus = kResultFreeDrive;
    const tLayout layout = LayoutFor(advice != nullptr, mStatus);
    cJXAutoRefCount<cIHBWinGen> general;
    if (!VQMCreateWindowFromScript(layout.instance, nullptr, layout.window, cIHBWinGen::kIID,
                                   general.AsPPVoidParam()) ||
        !general)
        return;
    cJXAutoRefCount<cIHBWin> dialog;
    general->QueryInterface(cIHBWin::kIID, dialog.AsPPVoidParam());
    if (!dialog)
        return;
    // Sounds and game are touched only once the dialog is known to exist, so a failed creation
    // leaves both running.
    if (cIVQMLYRAEvents* sounds = WL::LYRA())
        sounds->EndSound(0);
    // Pauses for as long as this object lives, which covers the modal call and lasts until the
    // method returns.
    const cVQMAutoGamePause pause(false, true, true, true);
    general->SetWinProc(this);
    SetupDialog(dialog, advice, automaton);
    // Set before the modal call, since EndDialog without arguments finds the open dialog only
    // through it.
    mpDialog = dialog;
    if (automaton)
        if (const uint32 panel = StatusPanelLayout(*automaton); panel && WL::spView3D)
            WL::spView3D->ShowMissionStatusPanel(panel);
    // Does not return until the dialog is over. By then the button handlers have run, so the
    // active situation and mStatus may differ from what they were above.
    VQMDoModalAtSavedLocation(dialog);
    // The local reference still holds the window object here, although EndDialog has let go of
    // mpDialog. The keyboard focus goes back to the city view.
    if (cIHBWinMgr* manager = dialog->GetWindowManager(); manager && WL::spView3DWin)
        manager->HBSetFocus(WL::spView3DWin);
}

void cVQMCitySituationManager::SetupDialog(cIHBWin* window, cIVQMCitySituationAdvice* advice,
                                           cIVQMAutomaton* automaton)
{
    if (!window)
        return;
    // The mood and image for a layout without a text child. Otherwise compose_dialog_text replaces
    // them, which is why the text is handled before the head.
    tDialogText text{{}, {}, kDialogMoodWithoutText, 0};
    if (const cJXAutoRefCount<cIHBWinHTML> html = ChildAs<cIHBWinHTML>(*window, kTextChild))
    {
        // ChildAs has just found this child, so the pointer is not null.
        cIHBWin& control = *window->GetChildWindowFromID(kTextChild);
        html->ClearFlag(cIHBWinHTML::kHTMLFlagOutline);
        text = compose_dialog_text(advice);
        html->SetDocument(
            VQMAdviceDialogPage::Document({kTextColour, VQMAdviceDialogPage::FillRGB(control), kLinkColour},
                                          text.title, text.body),
            cJXString(kBaseURL));
        // Growing has to come before the centring below, which uses the final size: a window 400
        // wide in a parent of 1024 is moved to x = 312.
        if (cJXSize size; html->GetDocumentSize(size))
            VQMAdviceDialogPage::GrowForText(*window, control, size.height);
    }
    if (cIHBWin* parent = window->GetParentWin())
        window->HBWinMoveTo((parent->GetW() - window->GetW()) / 2, (parent->GetH() - window->GetH()) / 2);
    HoldOnWindow(*window, kAdviceParameter, advice);
    if (automaton)
        HoldOnWindow(*window, kAutomatonParameter, automaton);
    const cJXAutoRefCount<cIHBWinGen> imageWindow = ChildAs<cIHBWinGen>(*window, kImageChild);
    if (!imageWindow)
        return;
    mpDialogImage = new cVQMSituationUIImageWinProc(int32(text.image));
    mpDialogImage->Init(window->GetChildWindowFromID(kImageChild));
    mpDialogImage->Enable(true);
    mpDialogImage->SetMood(text.mood);
    imageWindow->SetWinProc(mpDialogImage);
    // A model ID of 0 after Init means there is no model to show, and the flat picture with the
    // same image number stands in.
    if (mpDialogImage->GetLoadedModelID() == 0)
        ShowPicture(*window, text.image);
}

bool cVQMCitySituationManager::EndDialog(cIHBWin* window)
{
    // The image is shut down even when no window is given, and before the window that it draws in
    // is destroyed.
    if (mpDialogImage)
    {
        mpDialogImage->Enable(false);
        mpDialogImage = nullptr;
    }
    if (!window)
        return false;
    // The caller may pass mpDialog itself, which is cleared below; this reference keeps the window
    // alive to the end of the method.
    const cJXAutoRefCount<cIHBWin> held(window);
    for (uint32 parameter : {kAdviceParameter, kAutomatonParameter})
    {
        cJXAutoRefCount<cIHBVariant> value;
        // Only a parameter that is there gets cleared, so none is added to a window that never had
        // it.
        if (window->GetParam(parameter, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam())) && value)
            window->SetParam(parameter, nullptr);
    }
    if (window == mpDialog)
        mpDialog = nullptr;
    cIHBWinMgr* manager = window->GetWindowManager();
    if (!manager)
        return false;
    // Ends the modal call in ShowSituationPopup. It is posted ahead of the destruction because the
    // message carries the window's address.
    manager->HBWinMsgPost(kEndModalMessage, reinterpret_cast<uint64>(window), 0);
    return manager->DestroyWindow(window);
}

void cVQMCitySituationManager::EndDialog()
{
    if (mpDialog)
        EndDialog(mpDialog);
}

bool cVQMCitySituationManager::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    switch (message.mType)
    {
    case cIHBWinProc::kAttached:
    case cIHBWinProc::kDetaching:
        return true;
    case kLinkFollowed:
    {
        // The link's text belongs to the message, and it is followed before the dialog closes.
        const auto* link = reinterpret_cast<const cIHBString*>(message.mData2);
        const bool handled = !(link && cVQMHTMLLinkHandler::DoURL(*link, nullptr));
        close_or_end(window);
        return handled;
    }
    case cHBMessage::Command:
        if (message.mData1 != cHBMessage::kStandardNotification)
            return false;
        switch (uint32(message.mData2))
        {
        case kCloseControl:
            close_or_end(window);
            break;
        case kFreeDriveControl:
            // The order matters: the automaton for the free drive is held on the window, and
            // EndDialog would clear it.
            HandleJoyride(window);
            EndDialog(window);
            break;
        case kAcceptControl:
            ActivateSituation();
            EndDialog(window);
            break;
        // Any other button just closes the dialog and, unlike the close button, does not cancel
        // the situation.
        default:
            EndDialog(window);
            break;
        }
        return true;
    default:
        return false;
    }
}

// A decided situation ends once the dialog has gone; any other is
// cancelled.
void cVQMCitySituationManager::close_or_end(cIHBWin* window)
{
    HideMissionStatusPanel();
    if (mpActiveSituation && (mStatus == kResultSuccess || mStatus == kResultFailure))
    {
        // Takes its own reference first, since the message needs the situation after the dialog is
        // gone. Posting it lets this window procedure finish before DoMessage ends the situation.
        const cJXAutoRefCount<cIVQMCitySituationAdvice> ended = mpActiveSituation;
        EndDialog(window);
        PostMessageToSelf(kMsgSituationEnded, ended, nullptr);
        return;
    }
    HandleSituationCancelled();
    EndDialog(window);
}

void cVQMCitySituationManager::HandleJoyride(cIHBWin* window)
{
    // The automaton is fetched before the cancellation, which may drop other references to it.
    // Without an automaton the situation is cancelled and no drive begins.
    const cJXAutoRefCount<cIVQMAutomaton> automaton =
        window ? HeldOnWindow<cIVQMAutomaton>(*window, kAutomatonParameter) : nullptr;
    HandleSituationCancelled();
    if (automaton)
        StartJoyride(automaton, true, nullptr);
}

void cVQMCitySituationManager::HideMissionStatusPanel()
{
    if (cIVQMView3DWin* view = WL::spView3D)
        view->HideMissionStatusPanel();
}
