#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/LabelTools/cVQMSignTextEntry.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <string>

class cIHBClipboardManager;
class cIVQMSignpostOccupant;
class cIVQMViewUtilities;
class cVQMSignpostFilter;

// Signposts with the player's text: a click on the ground puts one up and
// types into it directly, a click on a sign edits it, a drag moves it and
// Delete removes it. A sign left with no text when it loses the selection
// is taken down again.
class cVQMViewInputControlSignTool : public cVQMViewInputControl, public cIHBMessageTarget
{
public:
    static constexpr uint32 kToolID = 0x8B4CE5A0;
    static constexpr uint32 kCursorID = 0x6B72FECF;
    static constexpr uint32 kClipboardManagerService = 0x27EBFFFD;
    // Asked on message server 1 by the text-input method for where to put
    // its composition window.
    static constexpr uint32 kMsgTextInputPosition = 0x0BE10A20;
    static constexpr uint32 kEscapeKey = 0x1B;
    static constexpr uint32 kPasteKey = 0x56;
    static constexpr char kReturn = 13;
    // The city view marks the characters a child window of it did not take
    // with this flag and offers them to its tools as key presses.
    static constexpr uint32 kCharacterKeyFlag = 0x20000000;

    enum tState : int32
    {
        kIdle = 0,
        kPressed = 1,
        kDragging = 2,
        kEditing = 3,
    };

    cVQMViewInputControlSignTool();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnCharacter(char character) override;
    bool OnKeyDown(uint32 key, uint32 modifiers) override;
    // The text-input position request; never consumed.
    bool DoMessage(cHBMessage& message) override;

    void SetSelection(cIVQMSignpostOccupant* sign);
    // Appends whole characters of text to the one being edited, up to the
    // sign's limit, and shows it on the sign.
    void AppendText(const std::string& text);

    int32 GetState() const { return mState; }
    cIVQMSignpostOccupant* GetSelection() const { return mpSelection; }
    const std::string& GetEditText() const { return mEntry.Text(); }

protected:
    ~cVQMViewInputControlSignTool() override;

private:
    cIVQMViewUtilities* ViewUtilities();
    cJXAutoRefCount<cIVQMSignpostOccupant> PickSign(int32 x, int32 y);
    bool ProjectToScreen(const float* world, int32& x, int32& y);
    void PressOnSign(cIVQMSignpostOccupant* sign, int32 x, int32 y);
    void PutUpSign(const float* point);
    void LeaveEditing();
    void BeginEditing();
    void TakeTheKeyboard();
    void ShowEditText();
    void TakeDown(cIVQMSignpostOccupant* sign);
    void TypeCharacter(char character);
    void Subscribe(bool on);

    int32 mState = kIdle;
    cJXAutoRefCount<cIVQMSignpostOccupant> mpSelection;
    int32 mDragOffsetX = 0;
    int32 mDragOffsetY = 0;
    cVQMSignTextEntry mEntry;
    cJXAutoRefCount<cIHBClipboardManager> mpClipboard;
    cJXAutoRefCount<cVQMSignpostFilter> mpFilter;
};
