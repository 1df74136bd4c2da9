/*
 * Runs the modal dialog in which the player picks a character template, edits its name, sign and
 * biography, and moves it into a slot of the city. Init builds the controls, loads the templates
 * and blocks in RunModal until the dialog ends. Commands arrive through DoWinProcMessage and are
 * passed to handlers for sorting, paging, picking, importing and moving in. The heads are reached
 * through mOrder, which maps display positions to indices in mTemplates and must be rebuilt when
 * the templates change. A message that reposts itself keeps the move-in button in step with the
 * name until Shutdown.
 */
#include "VQMUI/Residents/cVQMPickZellWinProc.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/VQMLoadResidentPicture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMUI/Dialogs/cVQMWinChooseFolder.h"
#include "VQMUI/Residents/VQMInsertNumberIntoString.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace nVQMPickZell
{
using tTemplate = cIVQMMyZellPool::tMyZellTemplate;

// The thresholds of the page strip: at most this many characters leave
// page button k (and its marker) out.
constexpr uint32 kStripThresholds[] = {21, 42, 63, 84, 105};

// Accepts a null root and then gives a null holder, so it can be used after the dialog has closed.
template <class T> cJXAutoRefCount<T> FindAs(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<T> found;
    if (root)
        root->GetChildAsRecursive(id, T::kIID, found.AsPPVoidParam());
    return found;
}

void SetVisible(cIHBWin* root, uint32 id, bool visible)
{
    nsHBWinUtils::SetWindowVisible(root, id, visible, true);
}

void SetNumberCaption(cIHBWin* root, uint32 id, uint32 number)
{
    cJXString text;
    text.Sprintf("%u", unsigned(number));
    nsHBWinUtils::SetWindowCaption(root, id, text);
}

// A name with at least one byte beyond the blank is one the player can see.
bool IsVisibleName(const cIHBString& name)
{
    // Read as unsigned, so bytes above 127, as in UTF-8 letters, count as visible. As signed chars
    // they would be negative and fail the test.
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.Data());
    return std::any_of(bytes, bytes + name.Strlen(), [](unsigned char byte) { return byte > 32; });
}

int32 CompareNames(const cIHBString& first, const cIHBString& second)
{
    // Compares by the rules of the current language when its utility is available, and otherwise
    // falls back to the string's own comparison. The result is negative, zero or positive, as
    // SortByName expects.
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    return utility ? utility->CompareStrings(first, second, false) : first.CompareTo(second, false);
}

// A selection outside the twelve signs, none included, is the first sign.
uint8 SignFromSelection(int selection)
{
    return selection >= 0 && uint32(selection) < cIVQMMyZellPool::kZodiacSignCount ? uint8(selection) : 0;
}

cIVQMMyZellAgentSimulator* AgentSimulator()
{
    cIVQMCity* city = WL::spCity;
    return city ? city->GetMyZellAgentSimulator() : nullptr;
}

void GiveFocusBack(cIHBWinMgr* manager, cIHBWin* focus)
{
    // The window that had the focus may have been closed while the modal loop ran, so it is
    // checked before it gets the focus back.
    if (manager && focus && manager->IsWindowValid(focus))
        manager->HBSetFocus(focus);
}
} // namespace nVQMPickZell

namespace nPZ = nVQMPickZell;

// The pool may be null: TakeTemplates then creates one.
cVQMPickZellWinProc::cVQMPickZellWinProc(uint8 slot, cIVQMMyZellPool* pool) : mpPool(pool), mSlot(slot) {}

cVQMPickZellWinProc::~cVQMPickZellWinProc() = default;

cIHBWin* cVQMPickZellWinProc::GetDialog() const
{
    return mpDialog ? mpDialog->AsIHBWin() : nullptr;
}

cIHBWin* cVQMPickZellWinProc::Find(uint32 id) const
{
    cIHBWin* dialog = GetDialog();
    return dialog ? dialog->GetChildWindowFromIDRecursive(id) : nullptr;
}

// Life -----------------------------------------------------------------------

bool cVQMPickZellWinProc::Init()
{
    // One dialog at a time, and none after Shutdown. The call returns true after the dialog has
    // closed, not once it is open.
    if (mpDialog || mbShutDown)
        return false;
    cIHBWinMgr* manager = JX::WM();
    // Taken before the dialog exists, which would otherwise be the one holding the focus. The
    // reference keeps the object alive through the modal loop.
    const cJXAutoRefCount<cIHBWin> focus(manager ? manager->HBGetFocus() : nullptr);
    if (!CreateDialog())
        return false;
    PrepareControls();
    // The templates come first because ResetOrder sizes mOrder by them, and SetupPickZells and
    // PickHead index through both.
    TakeTemplates();
    ResetOrder();
    // Import works for every player: when the other game's folder is not
    // known, it asks where it is.
    nsHBWinUtils::SetWindowEnabled(GetDialog(), kImportButton, true);
    SetupPickZells(0);
    // With an empty pool no head is picked, and the name field keeps what the layout gave it.
    if (Count() > 0)
        PickHead(0);
    SetScrollButtons();
    ValidateText();
    TickSelf();
    // Set before the modal loop starts, so that EndDialog knows there is a loop to end.
    mbRunning = true;
    RunModal();
    nPZ::GiveFocusBack(manager, focus);
    return true;
}

bool cVQMPickZellWinProc::CreateDialog()
{
    if (!VQMCreateWindowFromScript(kLayoutInstance, nullptr, kDialogID, cIHBWinGen::kIID,
                                   mpDialog.AsPPVoidParam()) ||
        !mpDialog)
    {
        // Cleared on failure, so a later Init is not refused because of a half-made dialog.
        mpDialog = nullptr;
        return false;
    }
    mpDialog->SetWinProc(this);
    return true;
}

void cVQMPickZellWinProc::PrepareControls()
{
    cIHBWin* dialog = GetDialog();
    nPZ::SetVisible(dialog, kResultBox, false);
    if (auto name = nPZ::FindAs<cIHBWinTextEdit>(dialog, kNameEdit))
        name->SetMaximumTextToAllow(kNameLimit);
    if (auto bio = nPZ::FindAs<cIHBWinTextEdit>(dialog, kBioEdit))
        bio->SetMaximumTextToAllow(kBioLimit);
    // The close button sits in the result box but reports to the dialog, because DoWinProcMessage
    // ignores messages for other windows.
    nsHBWinUtils::SetWindowNotificationTarget(dialog, kResultClose, dialog);
    // The captions are saved while they still hold the layout's pattern; ShowImportResult
    // overwrites them with numbers.
    for (uint32 k = 0; k < 2; ++k)
        if (cIHBWin* text = Find(kResultTexts[k]))
            mResultPatterns[k] = text->GetCaption();
    auto signs = nPZ::FindAs<cIHBWinCombo>(dialog, kSignCombo);
    if (!signs)
        return;
    signs->RemoveAllStrings();
    // Signs are added in table order because PickHead and MoveIn use the selection index as the
    // sign number. A combo in another order would give residents the wrong sign.
    for (uint32 instance : cIVQMMyZellPool::kZodiacStringIDs)
    {
        cJXString sign;
        VQMLoadString(sign, cIVQMMyZellPool::kZodiacStringGroup, instance, nullptr);
        signs->InsertString(sign, -2);
    }
}

void cVQMPickZellWinProc::TakeTemplates()
{
    if (!mpPool)
        mpPool = new cVQMMyZellPool;
    mpPool->GetMyZellTemplates(mTemplates);
}

// Puts the templates back in pool order and drops any sorting. It must follow each change of
// mTemplates, or positions would point at the wrong entries.
void cVQMPickZellWinProc::ResetOrder()
{
    mOrder.resize(mTemplates.size());
    std::iota(mOrder.begin(), mOrder.end(), 0u);
}

// The game stays drawn behind the dialog but does not move on.
void cVQMPickZellWinProc::RunModal()
{
    cIHBWin* dialog = GetDialog();
    cIHBWinMgr* manager = dialog->GetWindowManager();
    // Without a manager there is no modal loop, so the dialog is taken down at once.
    if (!manager)
        return EndDialog();
    const cVQMAutoGamePause pause(false, true, true, true);
    if (cIWLWinLocationSaver* locations = WL::spWinLocationSaver)
        locations->RestoreWindowLocation(dialog, true);
    manager->DoModalWin(dialog);
    // Ended some other way than by its buttons.
    EndDialog();
}

// May be reached from a button, from the end of RunModal or from Shutdown. The first call does the
// work and clears mpDialog; later ones return at once.
void cVQMPickZellWinProc::EndDialog()
{
    if (!mpDialog)
        return;
    // Releasing the window's hold on its procedure may drop the last reference, so this one keeps
    // the object alive until the method is done.
    const cJXAutoRefCount<cVQMPickZellWinProc> self(this);
    // A second reference keeps the dialog usable below, after mpDialog has been cleared.
    const cJXAutoRefCount<cIHBWinGen> dialog = mpDialog;
    cIHBWin* window = dialog->AsIHBWin();
    cIHBWinMgr* manager = window->GetWindowManager();
    // The location has to be saved while the window still exists.
    if (cIWLWinLocationSaver* locations = WL::spWinLocationSaver)
        locations->SaveWindowLocation(window);
    // Posted just while the modal loop is running, so that DoModalWin returns; a dialog that never
    // got that far is simply destroyed.
    if (mbRunning && manager)
        manager->HBWinMsgPost(cHBMessage::DlgEnd, uint64(window), 0);
    mbRunning = false;
    // The window holds the procedure: let go of each other first.
    dialog->SetWinProc(nullptr);
    mpDialog = nullptr;
    if (manager)
        manager->DestroyWindow(window);
}

bool cVQMPickZellWinProc::Shutdown()
{
    if (mbShutDown)
        return true;
    const cJXAutoRefCount<cVQMPickZellWinProc> self(this);
    // Set before the posts are cancelled, so that neither DoMessage nor TickSelf can post another
    // tick afterwards. It also makes later calls return early.
    mbShutDown = true;
    if (cIHBMessageServer2* server = WL::spMS2)
        server->CancelGeneralMessagePostsToTarget(this);
    EndDialog();
    mTemplates.clear();
    mpPool = nullptr;
    mOrder.clear();
    return true;
}

// Ticking ---------------------------------------------------------------------

void cVQMPickZellWinProc::TickSelf()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || mbShutDown)
        return;
    // One message object is created on first use and posted again for each tick.
    if (!mpTickMessage)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kTickMessage);
        mpTickMessage = static_cast<cIHBMessage2*>(message);
    }
    server->GeneralMessagePostToTarget(mpTickMessage, this);
}

// Each tick checks the name and posts the next one, so the chain goes on by itself. It is ended by
// Shutdown and not by EndDialog; a tick after closing finds no name field and changes nothing.
bool cVQMPickZellWinProc::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kTickMessage && !mbShutDown)
    {
        ValidateText();
        TickSelf();
    }
    return true;
}

// Allows moving in as long as the name has a visible character; an empty name or one of blanks
// disables the button.
void cVQMPickZellWinProc::ValidateText()
{
    auto name = nPZ::FindAs<cIHBWinTextEdit>(GetDialog(), kNameEdit);
    if (name)
        nsHBWinUtils::SetWindowEnabled(GetDialog(), kMoveInButton, nPZ::IsVisibleName(name->GetText()));
}

// The heads --------------------------------------------------------------------

void cVQMPickZellWinProc::SetupPickZells(uint32 first)
{
    const uint32 count = Count();
    // Handled first because count - kHeadCount is unsigned and would wrap to a huge number for a
    // short list.
    if (count < kHeadCount)
        first = 0;
    else if (first > count - kHeadCount)
        first = count - kHeadCount;
    mFirst = first;
    for (uint32 c = 0; c < kHeadCount && first + c < count; ++c)
        ShowTemplate(kHeadBitmaps + c, mTemplates[mOrder[first + c]]);
    SetScrollButtons();
}

void cVQMPickZellWinProc::ShowTemplate(uint32 window, const nPZ::tTemplate& character)
{
    auto portraitWindow = nPZ::FindAs<cIHBWinBMP>(GetDialog(), window);
    if (!portraitWindow)
        return;
    cJXAutoRefCount<cIHBBuffer> portrait;
    VQMLoadResidentPicture(character.bitmapID, character.bitmapFile, portrait);
    portraitWindow->SetBMP(portrait);
}

void cVQMPickZellWinProc::PickHead(uint32 slot)
{
    // Ignores a click on a head with no character behind it, as can happen in a short list.
    if (slot >= kHeadCount || mFirst + slot >= Count())
        return;
    // This is a position in the current order, not a template index, so it has to go through
    // mOrder to reach the template.
    mPicked = mFirst + slot;
    const nPZ::tTemplate& character = mTemplates[mOrder[mPicked]];
    ShowTemplate(kLargePortrait, character);
    mBitmapID = character.bitmapID;
    // The file name is taken over when the character has no bitmap id. MoveIn hands on both
    // values.
    if (mBitmapID == 0)
        mBitmapFile = character.bitmapFile;
    cIHBWin* dialog = GetDialog();
    if (auto name = nPZ::FindAs<cIHBWinTextEdit>(dialog, kNameEdit))
        name->SetText(character.name, false);
    mbMale = character.male;
    cJXString gender;
    VQMLoadString(gender, kGenderTextGroup, mbMale ? kMaleText : kFemaleText, nullptr);
    nsHBWinUtils::SetWindowCaption(dialog, kGenderCaption, gender);
    if (auto signs = nPZ::FindAs<cIHBWinCombo>(dialog, kSignCombo))
        signs->SetSelection(character.zodiacSign, false);
    // Run at once, so that the move-in button fits the new name without waiting for the next tick.
    ValidateText();
}

// The page strip ---------------------------------------------------------------

void cVQMPickZellWinProc::SetScrollButtons()
{
    cIHBWin* dialog = GetDialog();
    if (!dialog)
        return;
    // The whole strip is set up first and the surplus hidden afterwards; in the other order
    // SetStripButton would show the hidden buttons again.
    for (uint32 k = 0; k < kStripLength; ++k)
        SetStripButton(k);
    const uint32 count = Count();
    nPZ::SetVisible(dialog, kStripLeft, mStripFirst != 0);
    // The right arrow appears when characters remain beyond the last page number on the strip.
    nPZ::SetVisible(dialog, kStripRight, (mStripFirst + kStripLength) * kHeadCount < count);
    // Goes from the right end and stops at the first button that is needed. With 50 characters
    // button 3 is hidden, as 50 is not above 63, and button 2 stays, as 50 is above 42. The table
    // needs a threshold for each button but the first, so it must grow with kStripLength.
    for (uint32 k = kStripLength - 1; k >= 1; --k)
    {
        if (count > nPZ::kStripThresholds[k - 1])
            break;
        nPZ::SetVisible(dialog, kPageButtons + k, false);
        nPZ::SetVisible(dialog, kPageMarkers + k, false);
    }
}

void cVQMPickZellWinProc::SetStripButton(uint32 k)
{
    cIHBWin* dialog = GetDialog();
    const uint32 page = mStripFirst + k;
    // The current page shows its marker in place of the button, so it cannot be clicked again.
    // Numbers are shown from 1 while pages count from 0.
    const bool current = page == mCurrentPage;
    nPZ::SetNumberCaption(dialog, kPageButtons + k, page + 1);
    nPZ::SetVisible(dialog, kPageButtons + k, !current);
    if (current)
        nPZ::SetNumberCaption(dialog, kPageMarkers + k, page + 1);
    nPZ::SetVisible(dialog, kPageMarkers + k, current);
}

// Commands -------------------------------------------------------------------

bool cVQMPickZellWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // Once EndDialog has cleared mpDialog, GetDialog gives null and messages that arrive late are
    // dropped here.
    if (!window || window != GetDialog())
        return false;
    if (message.mType == cIHBWinTextEdit::kNotifyChange)
    {
        ValidateText();
        return false;
    }
    if (message.mType != cHBMessage::Command || uint32(message.mData1) != cHBMessage::kStandardNotification)
        return false;
    return DoCommand(uint32(message.mData2));
}

// Returns true for the two commands that close the dialog, after which its window is gone, and
// false for the others.
bool cVQMPickZellWinProc::DoCommand(uint32 control)
{
    switch (control)
    {
    case kCancel:
        EndDialog();
        return true;
    case kMoveInButton:
        MoveIn();
        return true;
    case kImportButton:
        Import();
        return false;
    case kResultClose:
        CloseImportResult();
        return false;
    default:
        // The groups are tried in turn, and each reports whether the control was its own, so a
        // head is looked up last.
        if (!DoSortCommand(control) && !DoPageCommand(control))
            DoHeadCommand(control);
        return false;
    }
}

bool cVQMPickZellWinProc::DoSortCommand(uint32 control)
{
    // Holding Control while clicking a sort button reverses that sort.
    const bool normal = !IsControlHeld();
    if (control == kSortGender)
        SortByGender(normal);
    else if (control == kSortSign)
        SortBySign(normal);
    else if (control == kSortName)
        SortByName(normal);
    else
        return false;
    // Shows the same positions again, now filled according to the new order.
    SetupPickZells(mFirst);
    return true;
}

bool cVQMPickZellWinProc::DoPageCommand(uint32 control)
{
    if (control >= kPageButtons && control < kPageButtons + kStripLength)
    {
        mCurrentPage = mStripFirst + (control - kPageButtons);
        SetupPickZells(mCurrentPage * kHeadCount);
        return true;
    }
    // The arrows slide the strip by one page number and leave the current page and the heads
    // alone. An arrow already at its limit still counts as handled, so the control is not looked
    // up among the heads.
    if (control == kStripLeft && mStripFirst > 0)
        --mStripFirst;
    else if (control == kStripRight && (mStripFirst + kStripLength) * kHeadCount < Count())
        ++mStripFirst;
    else
        return control == kStripLeft || control == kStripRight;
    SetScrollButtons();
    return true;
}

bool cVQMPickZellWinProc::DoHeadCommand(uint32 control)
{
    const auto found = std::find(std::begin(kHeadButtons), std::end(kHeadButtons), control);
    if (found == std::end(kHeadButtons))
        return false;
    // The place in kHeadButtons is the slot of the head, so the button ids need not be consecutive
    // but must be listed in display order.
    PickHead(uint32(found - std::begin(kHeadButtons)));
    return true;
}

bool cVQMPickZellWinProc::IsControlHeld() const
{
    cIHBWinMgr* manager = JX::WM();
    cIHBKeyboard* keyboard = manager ? manager->GetKeyboard() : nullptr;
    return keyboard && keyboard->IsKeyDown(kControlKey);
}

// Sorting ----------------------------------------------------------------------

void cVQMPickZellWinProc::SortByGender(bool flag)
{
    mOrder.clear();
    // With the flag true the order is {false, true}, so women come first and men second; false
    // swaps them. Within each group the pool order is kept.
    for (const bool male : {!flag, flag})
        for (uint32 index = 0; index < mTemplates.size(); ++index)
            if (mTemplates[index].male == male)
                mOrder.push_back(index);
}

void cVQMPickZellWinProc::SortBySign(bool normal)
{
    const uint32 count = uint32(mTemplates.size());
    mOrder.clear();
    for (uint32 step = 0; step < cIVQMMyZellPool::kZodiacSignCount; ++step)
    {
        const uint32 sign = normal ? step : cIVQMMyZellPool::kZodiacSignCount - 1 - step;
        for (uint32 n = 0; n < count; ++n)
        {
            // The reverse order also walks the templates backwards, which makes it an exact
            // mirror. Signs 3, 1, 3 give the indices 1, 0, 2 normally and 2, 0, 1 in reverse.
            const uint32 index = normal ? n : count - 1 - n;
            if (mTemplates[index].zodiacSign == sign)
                mOrder.push_back(index);
        }
    }
}

// A bubble sort: names that compare equal keep their order.
// A stable sort: equal names keep their order, as neighbours swapped only
// when out of order would leave them, in n log n comparisons for a pool of
// thousands.
void cVQMPickZellWinProc::SortByName(bool normal)
{
    // Sorts the order as it stands, so characters of equal name stay as the previous sort left
    // them.
    std::stable_sort(mOrder.begin(), mOrder.end(),
                     [this, normal](uint32 first, uint32 second)
                     {
                         const int32 order =
                             nPZ::CompareNames(mTemplates[first].name, mTemplates[second].name);
                         // Equal names must give false in both directions, as std::stable_sort
                         // requires a strict ordering; negating the first test would break that.
                         return normal ? order < 0 : order > 0;
                     });
}

// Import and moving in ---------------------------------------------------------

// The player shows the other game's folder in the folder browser, which
// opens where the preference last pointed: until it points at one that
// holds the other game's user data, every import asks.
bool cVQMPickZellWinProc::ChooseInstallationFolder()
{
    cJXString folder;
    // Cancelling the browser returns before the preference is written, so the folder set earlier
    // is kept.
    if (!cVQMWinChooseFolder::ChooseFolder(cVQMMyZellPool::GetInstallationFolder(), folder))
        return false;
    cVQMMyZellPool::SetInstallationFolder(folder);
    return true;
}

void cVQMPickZellWinProc::Import()
{
    const bool known = mpPool->FindOrvelleInstallation() &&
                       cVQMMyZellPool::HasUserDataFolder(cVQMMyZellPool::GetInstallationFolder());
    // The player is asked when the folder is not known or holds no user data; cancelling ends the
    // import with the templates unchanged.
    if (!known && !ChooseInstallationFolder())
        return SetScrollButtons();
    cIVQMMyZellPool::tMyZellTemplateList current;
    // The pool is counted just before the import, in a list of its own, so that the number added
    // can be worked out afterwards.
    mpPool->GetMyZellTemplates(current);
    const uint32 before = uint32(current.size());
    uint32 imported = 0;
    if (!mpPool->Import(imported))
        return SetScrollButtons();
    mpPool->GetMyZellTemplates(mTemplates);
    // The number added is the growth of the pool, kept from going below zero: 40 before and 45
    // after give 5, while 40 before and 38 after give 38 - 38 = 0.
    ShowImportResult(imported, uint32(mTemplates.size()) - std::min(before, uint32(mTemplates.size())));
    ResetOrder();
    SetupPickZells(mFirst);
}

// Runs a second modal loop on the result box, inside that of the dialog, and returns when the box
// is closed.
void cVQMPickZellWinProc::ShowImportResult(uint32 imported, uint32 added)
{
    cIHBWin* box = Find(kResultBox);
    cIHBWinMgr* manager = box ? box->GetWindowManager() : nullptr;
    if (!manager)
        return;
    const uint32 numbers[2] = {imported, added};
    for (uint32 k = 0; k < 2; ++k)
        if (cIHBWin* text = Find(kResultTexts[k]))
        {
            // The layout's caption is the pattern every time.
            cJXString caption = mResultPatterns[k];
            VQMInsertNumberIntoString(caption, numbers[k]);
            text->SetCaption(caption);
        }
    const cJXAutoRefCount<cIHBWin> focus(manager->HBGetFocus());
    // The box belongs to the dialog's layout and was hidden by PrepareControls, so it has to be
    // shown for each import.
    box->SetFlag(cIHBWin::Visible, true);
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(box, true);
    manager->DoModalWin(box);
    if (locations)
        locations->SaveWindowLocation(box);
    nPZ::GiveFocusBack(manager, focus);
}

void cVQMPickZellWinProc::CloseImportResult()
{
    cIHBWin* box = Find(kResultBox);
    cIHBWinMgr* manager = box ? box->GetWindowManager() : nullptr;
    if (!box)
        return;
    // Aimed at the result box, so it ends the inner loop and the dialog stays open.
    if (manager)
        manager->HBWinMsgPost(cHBMessage::DlgEnd, uint64(box), 0);
    // The box is hidden and not destroyed, because the next import uses it again.
    box->SetFlag(cIHBWin::Visible, false);
}

// Name, biography and sign are read from the controls as the player left them, while gender and
// portrait come from the last head picked.
void cVQMPickZellWinProc::MoveIn()
{
    cIHBWin* dialog = GetDialog();
    cJXString name;
    cJXString bio;
    if (auto edit = nPZ::FindAs<cIHBWinTextEdit>(dialog, kNameEdit))
        edit->GetText(name);
    if (auto edit = nPZ::FindAs<cIHBWinTextEdit>(dialog, kBioEdit))
        edit->GetText(bio);
    auto signs = nPZ::FindAs<cIHBWinCombo>(dialog, kSignCombo);
    // Without a sign combo the selection counts as 0, the first sign.
    const uint8 sign = nPZ::SignFromSelection(signs ? signs->GetSelection() : 0);
    // With no city, or no simulator in it, nobody moves in, but the dialog closes all the same.
    if (cIVQMMyZellAgentSimulator* residents = nPZ::AgentSimulator())
        residents->MoveIn(name, mbMale, sign, bio, mBitmapID, mBitmapFile, mSlot);
    EndDialog();
}
