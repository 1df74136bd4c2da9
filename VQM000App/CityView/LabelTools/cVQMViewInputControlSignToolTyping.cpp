/*
 * Handles the sign tool's keyboard input and tells the text-input method where the edited sign is
 * on screen. Characters arrive through OnCharacter or as flagged key presses in OnKeyDown, and
 * both end in TypeCharacter. Changes are made in mEntry first, and ShowEditText then copies the
 * whole text to the selected sign.
 */
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/System/cIHBClipboardManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignTool.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"

namespace
{
constexpr uint32 kSignToolModifierMask = cHBMessage::kShift | cHBMessage::kControl | cHBMessage::kAlt;
} // namespace

bool cVQMViewInputControlSignTool::OnCharacter(char character)
{
    if (mState != kEditing)
        return false;
    TypeCharacter(character);
    return true;
}

void cVQMViewInputControlSignTool::TypeCharacter(char character)
{
    if (character == cVQMSignTextEntry::kBackspace)
    {
        if (mEntry.Backspace())
            ShowEditText();
        return;
    }
    if (character == kReturn)
    {
        // Edit mode is switched off first because SetSelection drops the sign, and takes it down
        // if its text is empty.
        if (mpSelection)
            mpSelection->SetEditMode(false);
        SetSelection(nullptr);
        mState = kIdle;
        return;
    }
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
    // be rejected as a control character.
    if (uint8(character) >= ' ' && mEntry.TypeByte(character))
        ShowEditText();
}

bool cVQMViewInputControlSignTool::OnKeyDown(uint32 key, uint32 modifiers)
{
    if (mState != kEditing)
    {
        if (key != VQMSignAndLabelTools::kDeleteKey || !mpSelection)
            return false;
        // This local reference keeps the sign alive for TakeDown after SetSelection has let go of
        // it.
        const cJXAutoRefCount<cIVQMSignpostOccupant> sign = mpSelection;
        SetSelection(nullptr);
        TakeDown(sign);
        mState = kIdle;
        return true;
    }
    // Must come before the key tests: a flagged 0x56 is the letter V, not the paste key.
    if (modifiers & kCharacterKeyFlag)
    {
        TypeCharacter(char(key));
        return true;
    }
    if (key == kEscapeKey)
    {
        if (mpSelection)
        {
            mEntry.Revert();
            ShowEditText();
        }
        // The view takes Escape too.
        return false;
    }
    cJXString pasted;
    // The modifiers must be Control alone, so Control+Shift+V does not paste.
    if (key == kPasteKey && (modifiers & kSignToolModifierMask) == cHBMessage::kControl && mpClipboard &&
        mpClipboard->GetClipboardText(pasted, cIHBClipboardManager::kAnyClipboard))
        AppendText(std::string(pasted.Data(), pasted.Strlen()));
    // While editing, other keys are consumed too, even those that do nothing here.
    return true;
}

void cVQMViewInputControlSignTool::AppendText(const std::string& text)
{
    mEntry.Append(text);
    ShowEditText();
}

void cVQMViewInputControlSignTool::ShowEditText()
{
    if (!mpSelection)
        return;
    cJXString text(mEntry.Text().c_str());
    mpSelection->SetText(text);
}

bool cVQMViewInputControlSignTool::DoMessage(cHBMessage& message)
{
    if (message.mType != kMsgTextInputPosition || mState != kEditing || !mpSelection)
        return false;
    float box[2][3] = {};
    cIVQMOccupant* occupant = mpSelection->AsOccupant();
    occupant->GetBoundingBox(box[0], box[1]);
    // The middle of the box in x and z at the second corner's height: corners (0, 0, 0) and (4,
    // 10, 2) give (2, 10, 1).
    const float top[3] = {(box[0][0] + box[1][0]) / 2, box[1][1], (box[0][2] + box[1][2]) / 2};
    int32 x = 0;
    int32 y = 0;
    if (!ProjectToScreen(top, x, y))
        return false;
    message.mData1 = 1;
    // Widening through int64 keeps the sign of a coordinate left of or above the viewport.
    message.mData2 = uint64(int64(x));
    message.mData3 = uint64(int64(y));
    return false;
}
