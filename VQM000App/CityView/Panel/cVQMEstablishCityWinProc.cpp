/*
 * Runs the dialog that gathers a city name, a mayor name and a difficulty level, from the first
 * button states to the result code. One handler takes the window's messages and splits them into
 * commands, characters and focus changes. Both accept buttons and the Return key go through the
 * same name check, which also sets the OK button. Closing clears the dialog pointer before
 * anything else, so a repeated close finds nothing to do, and the chosen level outlives the
 * dialog.
 */
#include "VQM000App/CityView/Panel/cVQMEstablishCityWinProc.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Panel/VQMNameFields.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr char kReturn = 13;
constexpr char kTab = 9;
// The first byte above the blank; every byte of a longer UTF-8 character is
// above it too.
constexpr uint8 kFirstVisibleByte = 0x21;

cJXAutoRefCount<cIHBWinTextEdit> Editor(cIHBWin* dialog, uint32 id)
{
    // Only text editors are found; a line input under the same ID gives null, and the caller then
    // leaves its selection alone.
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    if (dialog)
        dialog->GetChildAsRecursive(id, cIHBWinTextEdit::kIID, editor.AsPPVoidParam());
    return editor;
}

bool HasVisibleCharacter(cIHBWin* dialog, uint32 id)
{
    cJXString text;
    if (!VQMReadNameField(dialog, id, text))
        return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise compare as
    // negative and count as blank. A name of spaces and tabs has no byte of 0x21 or more and
    // fails.
    for (uint32 index = 0; index < text.Strlen(); ++index)
        if (uint8(text.ToChar()[index]) >= kFirstVisibleByte)
            return true;
    return false;
}

void Focus(cIHBWin* field)
{
    if (cIHBWinMgr* manager = field ? field->GetWindowManager() : nullptr)
        manager->HBSetFocus(field);
}
} // namespace

cVQMEstablishCityWinProc::cVQMEstablishCityWinProc(cIHBWinGen* dialog) : mpDialog(dialog)
{
    // Without a city the level stays 0, which selects the first difficulty button below.
    if (const cIVQMCity* city = WL::spCity)
        mDifficultyLevel = int32(city->GetDifficultyLevel());
    cIHBWin* window = DialogWindow();
    // The controls report to the dialog window itself, which is how their commands reach this
    // procedure.
    nsHBWinUtils::SetWindowNotificationTargetRecursive(window, window);
    nsHBWinUtils::ExcludeButtonByRange(window, kFirstDifficultyButton, kDifficultyLevels,
                                       kFirstDifficultyButton + uint32(mDifficultyLevel));
    // The first check sets OK to match the names the layout starts with, before anything is typed.
    ValidateCityAndMayorNames();
}

bool cVQMEstablishCityWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMEstablishCityWinProc::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

cIHBWin* cVQMEstablishCityWinProc::DialogWindow() const
{
    return mpDialog ? mpDialog->AsIHBWin() : nullptr;
}

bool cVQMEstablishCityWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!window || window != DialogWindow())
        return false;
    switch (message.mType)
    {
    case cHBMessage::Command:
        return DoCommand(message);
    case cHBMessage::Character:
        return HBOnCharacter(char(message.mData1 & 0xFF));
    case cHBMessage::SetFocus:
        // Focus given to the dialog as a whole is passed on to the city name, so typing can start
        // there.
        Focus(VQMNameFieldWindow(window, kCityNameEditor));
        return true;
    case cIHBWinProc::kAttached:
    case cIHBWinProc::kDetaching:
        return true;
    default:
        return false;
    }
}

bool cVQMEstablishCityWinProc::DoCommand(cHBMessage& message)
{
    const uint32 control = uint32(message.mData2);
    // OK waits until both names hold a character: typing in either looks again.
    if (control == kCityNameEditor || control == kMayorNameEditor)
    {
        // This comes before the notification test, so a command of any kind from either name field
        // updates OK. The false result leaves the command unhandled.
        ValidateCityAndMayorNames();
        return false;
    }
    if (message.CommandID() != cHBMessage::kStandardNotification)
        return false;
    if (control == kOKButton || control == kSecondAcceptButton)
    {
        // The check is repeated on the click because it disables only kOKButton; the second accept
        // button can still be pressed while a name is blank.
        if (ValidateCityAndMayorNames())
            EndDialog(true);
    }
    else if (control >= kFirstDifficultyButton && control < kFirstDifficultyButton + kDifficultyLevels)
    {
        // The level is the offset from the first button: 0x2AB6C375 gives 2, the highest of the
        // three.
        mDifficultyLevel = int32(control - kFirstDifficultyButton);
        nsHBWinUtils::ExcludeButtonByRange(DialogWindow(), kFirstDifficultyButton, kDifficultyLevels,
                                           control);
    }
    else if (control == kCancelButton || control == kSecondCancelButton)
        EndDialog(false);
    else
        return false;
    return true;
}

// Return accepts like OK; an invalid Return is swallowed.
bool cVQMEstablishCityWinProc::HBOnCharacter(char character)
{
    if (character == kReturn)
    {
        if (ValidateCityAndMayorNames())
            EndDialog(true);
        return true;
    }
    if (character != kTab)
        return false;
    MoveFocusBetweenNames();
    return true;
}

// Text editors also move the selection with the focus.
void cVQMEstablishCityWinProc::MoveFocusBetweenNames()
{
    cIHBWin* dialog = DialogWindow();
    cIHBWin* city = VQMNameFieldWindow(dialog, kCityNameEditor);
    cIHBWin* mayor = VQMNameFieldWindow(dialog, kMayorNameEditor);
    cIHBWinMgr* manager = dialog ? dialog->GetWindowManager() : nullptr;
    if (!city || !mayor || !manager)
        return;
    // Focus anywhere but in the city field counts as coming from the mayor, so Tab pressed on a
    // button leads to the city name.
    const bool fromCity = manager->HBGetFocus() == city;
    const uint32 to = fromCity ? kMayorNameEditor : kCityNameEditor;
    const uint32 from = fromCity ? kCityNameEditor : kMayorNameEditor;
    // The whole text of the field being entered is selected, so typing replaces it, and the field
    // being left loses its selection.
    if (cJXAutoRefCount<cIHBWinTextEdit> editor = Editor(dialog, to))
        editor->SetSelection(0, editor->GetTextLength());
    if (cJXAutoRefCount<cIHBWinTextEdit> editor = Editor(dialog, from))
        editor->SetSelection(0, 0);
    Focus(fromCity ? mayor : city);
}

bool cVQMEstablishCityWinProc::ValidateCityAndMayorNames()
{
    cIHBWin* dialog = DialogWindow();
    // A name field the layout lacks holds no name: a city is never founded
    // without one, nor does a missing OK button let Return accept blanks.
    const bool valid =
        HasVisibleCharacter(dialog, kCityNameEditor) && HasVisibleCharacter(dialog, kMayorNameEditor);
    if (cIHBWin* ok = dialog ? dialog->GetChildWindowFromIDRecursive(kOKButton) : nullptr)
        ok->SetFlag(cIHBWin::Enabled, valid);
    return valid;
}

void cVQMEstablishCityWinProc::EndDialog(bool accepted)
{
    if (!mpDialog)
        return;
    // Taking the procedure off the dialog may drop the last reference to this object, so a local
    // one keeps it alive until the function returns.
    const cJXAutoRefCount<cVQMEstablishCityWinProc> self(this);
    // The local copy keeps the dialog usable after the member is cleared. The member goes first so
    // that a call arriving during the steps below returns at once.
    const cJXAutoRefCount<cIHBWinGen> dialog = mpDialog;
    mpDialog = nullptr;
    dialog->SetWinProc(nullptr);
    cIHBWin* window = dialog->AsIHBWin();
    if (window->GetFlag(cIHBWin::Modal))
        VQMEndModalRun(window, accepted ? kAccepted : kCancelled);
    else if (cIHBWin* parent = window->GetParentWin())
        parent->ChildDelete(window);
}

// The opener destroys the dialog after its run; only the procedure leaves.
bool cVQMEstablishCityWinProc::Shutdown()
{
    if (const cJXAutoRefCount<cIHBWinGen> dialog = mpDialog)
    {
        // As in EndDialog, the object must outlive its removal from the dialog; here no result
        // code is sent and no window is deleted.
        const cJXAutoRefCount<cVQMEstablishCityWinProc> self(this);
        mpDialog = nullptr;
        dialog->SetWinProc(nullptr);
    }
    return true;
}
