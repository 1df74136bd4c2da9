/*
 * Turns window commands, server messages and script reads into changes of five resident slots and
 * the views around them. Init hides the views, directs their notifications to the panel and
 * subscribes to the message server; Show then fills the slots from the city's agent simulator, and
 * Shutdown undoes the registrations before it gives up the window. Button clicks and the scripts'
 * dialog requests meet in DoPanelCommand, where most work concerns the resident in mCurrentSlot.
 * Resident messages reload the slots, while advice messages keep the selected resident's list
 * current.
 */
#include "VQMUI/Residents/cVQMMyZellWinProc.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Residents/cIVQMMyZellClass.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMLib/Windows/VQMLoadResidentPicture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Advice/cIVQMWinAdviceList.h"
#include "VQMUI/Residents/cVQMPickZellWinProc.h"

#include <algorithm>
#include <iterator>

namespace nsMyZellPanel
{
using tRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

// Several buttons lead to the same view, so each array gathers the ids that DoPanelCommand treats
// alike. The arrays are tested in turn, so an id placed in two of them would act for the first one
// tested.
constexpr uint32 kSmallViewButtons[] = {0xAA1D9734, 0xAA90B2CA};
constexpr uint32 kLargeViewButtons[] = {0xAA90B2C9, 0x8A1F1E93};
constexpr uint32 kMessageViewButtons[] = {0xEA628ABD, 0xEA628ABE};
constexpr uint32 kStatisticsButtons[] = {0xEA628ABC, 0x0AA1F2EA, 0x0AA1F2EA + 1, 0x6A57DA68};
constexpr uint32 kNoViewButtons[] = {0xAA1F1E85, 0x2A1F1F24};

// The scripts' values that open the choose-transport dialog, with the
// message each posts.
struct tPopValue
{
    const char* name;
    uint32 message;
};
// The registry is given the address of each row as context, so the table must outlive the entries.
// A row's index also selects its identity byte in mRegistryValues, which has two elements; a third
// row needs a longer array there.
constexpr tPopValue kPopValues[] = {
    {"pop_select_car_dialog", cVQMMyZellWinProc::kOpenCarDialog},
    {"pop_select_pedestrian_dialog", cVQMMyZellWinProc::kOpenPedestrianDialog},
};

template <size_t tCount> bool Contains(const uint32 (&ids)[tCount], uint32 id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

void PostOnServer(uint32 type)
{
    // Without a message server the request is dropped and the caller is not told.
    if (!WL::spMS2)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    WL::spMS2->MessagePost(message, false);
}

// Reading a value posts its message; the scripts cannot write it.
bool PopValueExchange(void* datum, cIHBVariant& value, bool set, cIVQMGameDataRegistry* registry)
{
    // A write is refused before anything is posted, so only a read can open a dialog.
    if (set || !registry)
        return false;
    // The datum is the address of a byte in mRegistryValues; its value is not used, just its
    // identity.
    const cIVQMGameDataRegistry::tEntryID entry = registry->GetEntryID(datum);
    if (!registry->IsValidEntry(registry->GetParentNodeEntry(entry)))
        return false;
    // The cast holds because AddRegistryEntries registers this function with a kPopValues row as
    // context.
    const auto* pop = static_cast<const tPopValue*>(registry->GetEntryContext(entry));
    if (!pop)
        return false;
    PostOnServer(pop->message);
    value.SetValBool(true);
    return true;
}

void SetVisible(cIHBWin* root, uint32 id, bool visible)
{
    nsHBWinUtils::SetWindowVisible(root, id, visible, true);
}

// The control is looked up through its bitmap interface, so a null root, a missing id or a window
// of another kind leaves the screen as it is.
void SetBitmap(cIHBWin* root, uint32 id, cIHBBuffer* picture)
{
    cJXAutoRefCount<cIHBWinBMP> bitmap;
    if (root && root->GetChildAsRecursive(id, cIHBWinBMP::kIID, bitmap.AsPPVoidParam()))
        bitmap->SetBMP(picture);
}
} // namespace nsMyZellPanel

cVQMMyZellWinProc::cVQMMyZellWinProc(cIHBWinGen* window) : mpWindow(window) {}

cVQMMyZellWinProc::~cVQMMyZellWinProc() = default;

// Life -----------------------------------------------------------------------

// The panel's windows are siblings that its layout put beside it.
cIHBWin* cVQMMyZellWinProc::Root() const
{
    // Shutdown takes the window away, so callers can get null here.
    if (!mpWindow)
        return nullptr;
    cIHBWin* panel = mpWindow->AsIHBWin();
    return panel->GetParentWin() ? panel->GetParentWin() : panel;
}

// The flag doubles as the result: a second Init returns true and changes nothing, while a panel
// without a window returns false.
bool cVQMMyZellWinProc::Init()
{
    if (mbInitialised || !mpWindow)
        return mbInitialised;
    mbInitialised = true;
    cIHBWin* root = Root();
    cIHBWin* panel = mpWindow->AsIHBWin();
    nsMyZellPanel::SetVisible(root, kShownWhileShown, false);
    SetDialogState(0);
    nsMyZellPanel::SetVisible(root, kModeWindow, false);
    // These windows are not children of the panel, so without this redirection their button
    // commands would not be directed to DoWinProcMessage.
    for (uint32 id : kSubWindows)
        nsHBWinUtils::SetWindowNotificationTargetRecursive(root, id, panel);
    nsHBWinUtils::SetWindowNotificationTargetRecursive(root, kModeWindow, panel);
    for (int32 slot = 0; slot < kSlotCount; ++slot)
        ResetSlot(slot);
    Subscribe(true);
    AddRegistryEntries();
    return true;
}

bool cVQMMyZellWinProc::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Cleared first, so a nested call during the teardown returns at once.
    mbInitialised = false;
    // Taking the procedure off the window may drop the last outside reference; this one keeps the
    // object alive until the members below are cleared.
    cJXAutoRefCount<cVQMMyZellWinProc> self(this);
    if (mpMessageList)
        mpMessageList->ClearList();
    RemoveRegistryEntries();
    Subscribe(false);
    // The reference moves to a local, so handlers that test mpWindow stop working on the panel
    // before its window is destroyed.
    if (cJXAutoRefCount<cIHBWinGen> window = std::move(mpWindow))
    {
        // Detached before destruction, so the window no longer uses this object as its procedure
        // while it goes away.
        window->SetWinProc(nullptr);
        // A window its owner took out of the tree already is gone with the
        // last reference; the manager may only hold on to one in the tree.
        cIHBWin* panel = window->AsIHBWin();
        if (cIHBWinMgr* manager = panel->GetParentWin() ? panel->GetWindowManager() : nullptr)
            manager->DestroyWindow(panel);
    }
    mpMessageList = nullptr;
    mMessages.clear();
    mZells = {};
    mpAgentSimulator = nullptr;
    return true;
}

// The slots are reloaded on each call because DoResidentsChanged ignores messages while the panel
// is hidden; a resident who moved in meanwhile appears now.
void cVQMMyZellWinProc::Show()
{
    GetCurrentZells();
    cIHBWin* root = Root();
    nsMyZellPanel::SetVisible(root, kShownWhileShown, true);
    SetDialogState(kMainView);
    // The mode window stays closed until an occupied slot is chosen.
    nsMyZellPanel::SetVisible(root, kModeWindow, false);
    if (cIVQMMyZellAgentSimulator* agents = AgentSimulator())
        agents->TrackLocation(nullptr);
    mbShown = true;
}

// Also cancels a move-in that was under way. The loaded residents are kept, so advice messages can
// still be matched to the selected resident while the panel is hidden.
void cVQMMyZellWinProc::Hide()
{
    cIHBWin* root = Root();
    nsMyZellPanel::SetVisible(root, kShownWhileShown, false);
    SetDialogState(0);
    nsMyZellPanel::SetVisible(root, kModeWindow, false);
    if (cIVQMMyZellAgentSimulator* agents = AgentSimulator())
    {
        agents->HideLocation();
        agents->CancelMoveIn();
    }
    mbShown = false;
}

// The flag keeps subscribing and unsubscribing paired. With no server it stays unchanged, so a
// later call can try again.
void cVQMMyZellWinProc::Subscribe(bool on)
{
    if (on == mbSubscribed || !WL::spMS2)
        return;
    HBSetNotifications(*WL::spMS2, static_cast<cIHBMessageTarget2*>(this),
                       {kResidentsChanged, kAdviceActivated, kAdviceDeactivated, kAdviceClosed,
                        kOpenCarDialog, kOpenPedestrianDialog},
                       on);
    mbSubscribed = on;
}

// The panel's node is identified by this object's message target address. RemoveRegistryEntries
// uses the same cast, and the two must agree or the node will not be found.
void cVQMMyZellWinProc::AddRegistryEntries()
{
    nsMyZellPanel::tRegistryPtr registry;
    if (!registry)
        return;
    const cIVQMGameDataRegistry::tEntryID node = registry->AddChildEntry(
        static_cast<cIHBMessageTarget2*>(this), kRegistryNodeName, registry->GetRootNodeEntry(), 0, nullptr);
    if (!node)
        return;
    // The address of each byte is the entry's identity, so it must stay distinct and valid until
    // the entries are removed.
    for (size_t index = 0; index < std::size(nsMyZellPanel::kPopValues); ++index)
        registry->AddChildEntry(&mRegistryValues[index], nsMyZellPanel::kPopValues[index].name,
                                nsMyZellPanel::PopValueExchange, node,
                                cIVQMGameDataRegistry::kEntryFlagReadOnly,
                                const_cast<nsMyZellPanel::tPopValue*>(&nsMyZellPanel::kPopValues[index]));
}

void cVQMMyZellWinProc::RemoveRegistryEntries()
{
    if (nsMyZellPanel::tRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIHBMessageTarget2*>(this));
}

// The residents --------------------------------------------------------------

cIVQMMyZellAgentSimulator* cVQMMyZellWinProc::AgentSimulator()
{
    // Looked up on first use and then kept until Shutdown. While there is no city the result is
    // null and the next call tries again, so callers test it.
    if (!mpAgentSimulator)
        if (cIVQMCity* city = WL::City())
            mpAgentSimulator = city->GetMyZellAgentSimulator();
    return mpAgentSimulator;
}

cIVQMMyZell* cVQMMyZellWinProc::GetZell(int32 slot) const
{
    // Slots -1 and 5 give null just as an empty slot does. The pointer is borrowed from mZells and
    // a reload may release it, so code that goes on using a resident across such a step takes its
    // own reference.
    return slot >= 0 && slot < kSlotCount ? mZells[size_t(slot)].operator->() : nullptr;
}

cIVQMMyZell* cVQMMyZellWinProc::SelectedZell() const
{
    return GetZell(mCurrentSlot);
}

cIVQMMyZell* cVQMMyZellWinProc::ActiveSelectedZell() const
{
    cIVQMMyZell* resident = SelectedZell();
    return resident && resident->IsActive() ? resident : nullptr;
}

void cVQMMyZellWinProc::ShowPortrait(uint32 window, cIVQMMyZell* resident)
{
    if (!resident)
    {
        cWLBuffer portrait(kPictureType, kPictureGroup, kDefaultPortrait, cHBBufferColorType::kColorType8888,
                           false);
        nsMyZellPanel::SetBitmap(Root(), window, portrait.GetBuffer());
        return;
    }
    cJXAutoRefCount<cIHBBuffer> portrait;
    VQMLoadResidentPicture(resident->GetBitmapID(), cJXString(resident->GetBitmapFile()), portrait);
    nsMyZellPanel::SetBitmap(Root(), window, portrait);
}

// An empty slot shows its button and the default portrait; its name text is
// emptied so that an evicted resident's name does not stay behind.
void cVQMMyZellWinProc::ResetSlot(int32 slot)
{
    cIHBWin* root = Root();
    const size_t index = size_t(slot);
    // GetCurrentZells flips these same windows for an occupied slot; an id added to one place
    // belongs in the other too.
    for (uint32 id : {mNameBitmapsID[index], mNameButtonsID[index], mNameButtonsIDN[index]})
        nsMyZellPanel::SetVisible(root, id, false);
    nsMyZellPanel::SetVisible(root, mNameButtonsIDE[index], true);
    nsHBWinUtils::SetWindowCaption(root, mNameTextID[index], cJXString());
    ShowPortrait(kSlotPortraits + uint32(slot), nullptr);
}

// Rebuilds the slots from nothing, emptying all five and then filling those named by the active
// residents. The selection is left alone, so afterwards mCurrentSlot may point to an empty slot.
void cVQMMyZellWinProc::GetCurrentZells()
{
    mCount = 0;
    mZells = {};
    for (int32 slot = 0; slot < kSlotCount; ++slot)
        ResetSlot(slot);
    // AgentSimulator may answer from its cache, so the city is tested separately; without one the
    // slots stay empty.
    cIVQMMyZellAgentSimulator* agents = WL::City() ? AgentSimulator() : nullptr;
    if (!agents)
        return;
    cIVQMMyZellAgentSimulator::tMyZellList active;
    agents->GetActiveMyZells(active);
    cIHBWin* root = Root();
    for (const cJXAutoRefCount<cIVQMMyZell>& resident : active)
    {
        const uint8 slot = resident->GetSlot();
        // Keeps the index inside mZells and the id tables: slot 4 is accepted, slot 5 is skipped
        // and not counted.
        if (slot >= kSlotCount)
            continue;
        mZells[slot] = resident;
        // A resident without an advisor keeps the empty caption that ResetSlot gave the slot.
        if (cIVQMAdvisor* advisor = resident->AsAdvisor())
            nsHBWinUtils::SetWindowCaption(root, mNameTextID[slot], advisor->GetPersonalName());
        for (uint32 id : {mNameBitmapsID[slot], mNameButtonsID[slot], mNameButtonsIDN[slot]})
            nsMyZellPanel::SetVisible(root, id, true);
        nsMyZellPanel::SetVisible(root, mNameButtonsIDE[slot], false);
        ShowPortrait(kSlotPortraits + slot, resident);
        ++mCount;
    }
    // Four residents leave this window enabled, five disable it.
    nsHBWinUtils::SetWindowEnabled(root, kFreeSlotWindow, mCount < kSlotCount);
    agents->TrackLocation(nullptr);
}

// With open, an occupied slot brings up the mode window; with add, an empty one starts the pick
// dialog. Slot buttons pass both, so the slot's content decides, while a reload passes open alone
// and cannot start the dialog. A slot out of range leaves the selection unchanged.
void cVQMMyZellWinProc::SetCurrentZell(int32 slot, bool open, bool add)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    mCurrentSlot = slot;
    if (open && SelectedZell())
        SetMyZellModeWindow();
    else if (add && !SelectedZell())
        AddZell(slot);
    cIVQMMyZellAgentSimulator* agents = AgentSimulator();
    if (!agents)
        return;
    // Read again because the slots may have been reloaded while AddZell ran its dialog.
    cIVQMMyZell* resident = SelectedZell();
    if (!resident)
    {
        // An empty slot is reported as -1, not by its number.
        agents->SetActiveUIPanelZell(-1);
        return;
    }
    agents->SetActiveUIPanelZell(slot);
    SetTransportButtonImage(uint32(resident->GetModelButtonBitmapID(true)), true);
    SetTransportButtonImage(uint32(resident->GetModelButtonBitmapID(false)), false);
}

// The slot is narrowed to a byte for the dialog, so it must be in range already; SetCurrentZell
// checks it before calling.
void cVQMMyZellWinProc::AddZell(int32 slot)
{
    nsMyZellPanel::SetVisible(Root(), kSmallMessageView, false);
    nsMyZellPanel::SetVisible(Root(), kLargeMessageView, false);
    // Returns once the player has moved someone in or given up.
    const cJXAutoRefCount<cVQMPickZellWinProc> pick(new cVQMPickZellWinProc(uint8(slot)));
    pick->Init();
    pick->Shutdown();
}

void cVQMMyZellWinProc::BootZell()
{
    cIVQMMyZell* resident = SelectedZell();
    if (!resident)
        return;
    // A place is about to come free, so the window is enabled without waiting for the next reload.
    nsHBWinUtils::SetWindowEnabled(Root(), kFreeSlotWindow, true);
    // Deleting the resident can lead to a reload that drops the reference in mZells; this one
    // lasts until the function ends. The slot itself is emptied when GetCurrentZells next runs.
    cJXAutoRefCount<cIVQMMyZell> leaving(resident);
    leaving->DeleteFromGame();
    SetMyZellMainWindow();
}

void cVQMMyZellWinProc::SetTransportButtonImage(uint32 image, bool pedestrian)
{
    cWLBuffer picture(kPictureType, kModelPictureGroup, image, cHBBufferColorType::kColorType8888, false);
    nsMyZellPanel::SetBitmap(Root(), pedestrian ? kPedestrianPicture : kCarPicture, picture.GetBuffer());
}

// Commands -------------------------------------------------------------------

bool cVQMMyZellWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // Messages that arrive after Shutdown find no window and are ignored.
    if (!mpWindow)
        return false;
    // A command may end in the panel being closed, so the object holds itself until the call
    // returns.
    cJXAutoRefCount<cVQMMyZellWinProc> self(this);
    // This object is also the procedure of the choose-transport dialog, so a message from another
    // window goes to that dialog's handler.
    if (window != mpWindow->AsIHBWin())
        return DoTransportCommand(window, message);
    // A button press carries kCommand in mData1 and the control's id in mData2; both the type and
    // mData1 must match.
    if (message.mType == cHBMessage::Command && message.mData1 == kCommand)
        DoPanelCommand(uint32(message.mData2));
    else if (message.mType == kPassToMessageList && mpMessageList)
        window->SendMsg(mpMessageList->AsIHBWin(), message);
    return false;
}

void cVQMMyZellWinProc::DoPanelCommand(uint32 control)
{
    // Each command, whatever it is, first cancels a move-in still under way.
    if (cIVQMMyZellAgentSimulator* agents = AgentSimulator())
        agents->CancelMoveIn();
    // Both return true once they recognise the id, even if there was nothing to do, so the view
    // buttons below are not tried for it.
    if (DoSlotCommand(control) || DoResidentCommand(control))
        return;
    if (nsMyZellPanel::Contains(nsMyZellPanel::kSmallViewButtons, control))
        SetMyZellSmallWindow();
    else if (nsMyZellPanel::Contains(nsMyZellPanel::kLargeViewButtons, control))
        SetMyZellLargeWindow();
    else if (nsMyZellPanel::Contains(nsMyZellPanel::kMessageViewButtons, control))
        ShowCurrentMessageView();
    else if (nsMyZellPanel::Contains(nsMyZellPanel::kStatisticsButtons, control))
        SetMyZellStatWindow();
    else if (nsMyZellPanel::Contains(nsMyZellPanel::kNoViewButtons, control))
    {
        mMode = kNoView;
        SetMyZellModeWindow();
    }
    else if (control == kMainViewButton)
        SetMyZellMainWindow();
    else if (control == kSecondViewButton)
        SetDialogState(kSecondView);
    else if (control == kNameViewButton)
    {
        // The view opens for an empty slot too; its caption is then left as it was.
        SetDialogState(kNameView);
        if (cIVQMMyZell* resident = SelectedZell(); resident && resident->AsAdvisor())
            nsHBWinUtils::SetWindowCaption(Root(), kNameViewText, resident->AsAdvisor()->GetPersonalName());
    }
}

// The position in a table is the slot number. For example 0xCA9DF381 is the fourth entry of
// mNameButtonsIDN, so it selects slot 3.
bool cVQMMyZellWinProc::DoSlotCommand(uint32 control)
{
    for (const auto* table : {&mNameButtonsID, &mNameButtonsIDN, &mNameButtonsIDE})
    {
        const auto found = std::find(table->begin(), table->end(), control);
        if (found == table->end())
            continue;
        SetCurrentZell(int32(found - table->begin()), true, true);
        return true;
    }
    return false;
}

// The buttons that act on the selected resident; nothing happens for an
// empty slot.
bool cVQMMyZellWinProc::DoResidentCommand(uint32 control)
{
    // This list must agree with the switch below. Its default branch serves the car and pedestrian
    // buttons, so an id added here without its own case would open the transport dialog.
    static constexpr uint32 kResidentButtons[] = {kFindButton,     kChangeHouseButton, kChangeJobButton,
                                                  kDispatchButton, kDriveButton,       kEvictButton,
                                                  kCarButton,      kPedestrianButton};
    if (!nsMyZellPanel::Contains(kResidentButtons, control))
        return false;
    // Evicting or a reload can empty the slot while the command runs, so the resident is held
    // here.
    cJXAutoRefCount<cIVQMMyZell> resident(SelectedZell());
    // True means that the button was recognised, not that something was done.
    if (!resident)
        return true;
    switch (control)
    {
    case kFindButton:
        resident->Find();
        break;
    case kChangeHouseButton:
    case kChangeJobButton:
        // The tools for moving home or job belong to a separate interface; a resident that lacks
        // it ignores both buttons.
        if (cJXAutoRefCount<cIVQMMyZellClass> tools;
            resident->QueryInterface(cIVQMMyZellClass::kIID, tools.AsPPVoidParam()))
            control == kChangeHouseButton ? tools->CreateChangeHouseTool() : tools->CreateChangeJobTool();
        break;
    case kDispatchButton:
        resident->CreateDispatchTool();
        break;
    case kDriveButton:
        // The focus goes to the panel's parent before EnterZorvanit. Without a parent or a manager
        // this step is skipped and the call below is still made.
        if (cIHBWin* parent = mpWindow->AsIHBWin()->GetParentWin())
            if (cIHBWinMgr* manager = parent->GetWindowManager())
                manager->HBSetFocus(parent);
        resident->EnterZorvanit();
        break;
    case kEvictButton:
        BootZell();
        break;
    default:
        ShowChooseTransportDialog(control == kPedestrianButton);
        break;
    }
    return true;
}

// Messages -------------------------------------------------------------------

bool cVQMMyZellWinProc::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    cJXAutoRefCount<cVQMMyZellWinProc> self(this);
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A message of another kind leaves standard null, and a carried object that is not an advice
    // leaves advice null. The two advice handlers test for that.
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    cIHBUnknown* carried = standard ? standard->GetIHBUnknown() : nullptr;
    cJXAutoRefCount<cIVQMAdvice> advice;
    if (carried)
        carried->QueryInterface(cIVQMAdvice::kIID, advice.AsPPVoidParam());
    switch (message->GetType())
    {
    case kResidentsChanged:
        DoResidentsChanged();
        break;
    case kAdviceActivated:
        DoAdviceActivated(advice);
        break;
    case kAdviceDeactivated:
        // Deactivation refreshes the text but does not take the advice off the list; closing it
        // does.
        updateBodyTextCtrl();
        break;
    case kAdviceClosed:
        DoAdviceClosed(advice);
        break;
    case kOpenCarDialog:
    case kOpenPedestrianDialog:
        // A script's request becomes a button command, so it also cancels a move-in and does
        // nothing for an empty slot.
        if (mpWindow)
            DoPanelCommand(message->GetType() == kOpenCarDialog ? kCarButton : kPedestrianButton);
        break;
    default:
        break;
    }
    return true;
}

void cVQMMyZellWinProc::DoResidentsChanged()
{
    if (!mbShown)
        return;
    const int32 slot = mCurrentSlot;
    // Taken before the reload to tell an arrival from a departure. Going from 2 residents to 3
    // reopens the selected slot's mode window; going from 3 to 2, or staying at 3, does not.
    const int32 count = mCount;
    GetCurrentZells();
    if (mCount > count)
        SetCurrentZell(slot, true, false);
    // The selected resident may have left, in which case no mode window can be shown for it.
    if (!SelectedZell())
        SetMyZellMainWindow();
}

void cVQMMyZellWinProc::DoAdviceActivated(cIVQMAdvice* advice)
{
    cIVQMMyZell* resident = SelectedZell();
    cIVQMAdvisor* advisor = resident ? resident->AsAdvisor() : nullptr;
    // Advice from another resident's advisor is not added, but the text below is refreshed in
    // either case.
    if (advice && advisor && advice->GetAdvisorID() == advisor->GetID())
        AddMessage(advice);
    updateBodyTextCtrl();
}

void cVQMMyZellWinProc::DoAdviceClosed(cIVQMAdvice* advice)
{
    cIVQMMyZell* resident = SelectedZell();
    cIVQMAdvisor* advisor = resident ? resident->AsAdvisor() : nullptr;
    // The same match as on activation, so only advice of the selected resident's advisor is taken
    // off the list.
    if (advice && advisor && advice->GetAdvisorID() == advisor->GetID())
        RemoveMessage(advice);
    updateBodyTextCtrl();
}
