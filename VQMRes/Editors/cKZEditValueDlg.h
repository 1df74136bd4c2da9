#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIKZProperty;
class cIKZValueEditView;

// The modal dialog that edits the value of one existing property in that
// property's editor; variable-length arrays get buttons that add a zero
// element or remove the last one. The property changes only on Okay, and the
// dialog then ends with 1; otherwise with 0.
class cKZEditValueDlg : public cHBWin
{
public:
    static constexpr uint32 kOkayID = 0x26C10A3B;
    static constexpr uint32 kCancelID = 0x26C10A3C;
    static constexpr uint32 kAddValueID = 0x27C32AA4;
    static constexpr uint32 kRemoveValueID = 0xC7C32AA9;
    static constexpr uint64 kResultStored = 1;
    static constexpr uint64 kResultUnchanged = 0;

    explicit cKZEditValueDlg(cIKZProperty* property);

    bool Init() override;
    bool HBPaint() override;
    bool HBOnCommand(uint32 message, uint64 data) override;
    bool doButtonPress(uint32 id);

    cIKZValueEditView* GetEditor() const { return mpEditor; }

protected:
    ~cKZEditValueDlg() override;

private:
    // Adds the button with its right edge at right, on the bottom row (top,
    // set by the first button); answers where the next button ends.
    int32 AddButton(uint32 imageInstance, uint32 id, const char* caption, int32 right, int32& top);
    void AddEditor(const cIHBVariant& value, const cJXRect& area);
    void StoreAndEnd();
    void ResizeValue(bool grow);
    void End(uint64 result);

    cJXAutoRefCount<cIKZProperty> mpProperty;
    // Owned by the dialog's window tree.
    cIKZValueEditView* mpEditor = nullptr;
    bool mbInitialized = false;
};
