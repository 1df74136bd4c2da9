#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIHBWin;

// One modal dialog of the lot editors, built from its layout under the city
// view window while the operation that needs it runs: its controls are
// filled, it runs modally at its remembered place, and it is shut down when
// the holder goes.
class cVQMLotEditorDialog
{
public:
    // The layouts' group.
    static constexpr uint32 kLayoutGroup = 0x96A006B0;

    cVQMLotEditorDialog(uint32 layoutInstance, uint32 windowID);
    // A dialog already built, which the holder shuts down in the end.
    explicit cVQMLotEditorDialog(cIHBWin* dialog);
    ~cVQMLotEditorDialog();
    cVQMLotEditorDialog(const cVQMLotEditorDialog&) = delete;
    cVQMLotEditorDialog& operator=(const cVQMLotEditorDialog&) = delete;

    bool IsOpen() const { return mpDialog != nullptr; }
    cIHBWin* Window() const { return mpDialog; }
    // The child control as the interface, or null when the dialog lacks it.
    template <class tInterface> cJXAutoRefCount<tInterface> Control(uint32 id) const
    {
        cJXAutoRefCount<tInterface> control;
        if (mpDialog)
            GetChild(id, tInterface::kIID, control.AsPPVoidParam());
        return control;
    }
    void SetCaption(const cIHBString& caption);
    // Runs it modally; the button that ended it. The keyboard focus goes
    // back to `owner` afterwards.
    uint64 Run(cIHBWin* owner);

private:
    void GetChild(uint32 id, uint32 iid, void** out) const;

    cJXAutoRefCount<cIHBWin> mpDialog;
};
