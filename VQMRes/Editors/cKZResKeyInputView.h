#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <functional>

class cIHBWinSpinner;
class cIHBWinText;
class cIHBWinTextEdit;

// The small modal dialog that asks for a new resource's instance and name:
// the type and group are given, the instance is typed or spun (the spinner
// steps over instances already in use) and the file name the record will
// get is shown as it forms. It ends with 0 after OK and 1 after Cancel.
class cKZResKeyInputView : public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0x7A11DBEE;
    static constexpr uint32 kInstanceEditorID = 0xE83B22EE;
    static constexpr uint32 kNameEditorID = 0x283B52CE;
    static constexpr uint32 kSpinnerID = 0x04C93038;
    static constexpr uint32 kOKID = 0x24C93018;
    static constexpr uint32 kCancelID = 0x24C93019;
    static constexpr uint64 kResultOK = 0;
    static constexpr uint64 kResultCancel = 1;
    static constexpr int32 kWidth = 230;
    static constexpr int32 kHeight = 200;
    // Instances the spinner offers.
    static constexpr uint32 kLastInstance = 0x7FFF;

    explicit cKZResKeyInputView(const cHBPersistResourceKey& key);

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBOnCommand(uint32 command, uint64 parameter) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBPaint() override;

    bool doButtonPress(uint32 id);
    bool doSpinnerChange(uint32 spinnerID, int32 value);

    const cHBPersistResourceKey& GetKey() const { return mKey; }
    const cJXString& GetFileName() const { return mFileName; }

    // The first instance from value on, stepping away from the current
    // instance, that taken does not report; the value itself when every
    // instance of one full cycle is taken.
    static int32 getNextID(uint32 current, int32 value, const std::function<bool(uint32)>& taken);
    // "%s_%08x" of the name with every character but ASCII letters as "_",
    // or "%08x" without a name.
    static cJXString FormFileName(const cJXString& name, uint32 instance);

protected:
    ~cKZResKeyInputView() override;

private:
    void LayOut();
    int32 AddCaptionAndValue(const char* caption, const cJXString& value, int32 y);
    cIHBWinTextEdit* AddEditor(uint32 id, int32 left, int32 top, int32 right);
    void AddSpinner(int32 left, int32 top);
    void OnTextChanged(cIHBWinTextEdit* editor);
    void ShowInstance();
    void SetSpinnerValue(uint32 value);
    void setFileName();
    bool InstanceTaken(uint32 instance) const;

    cHBPersistResourceKey mKey;
    cJXString mFileName;
    bool mbUpdating = false;
    bool mbLaidOut = false;
    cJXAutoRefCount<cIHBWinTextEdit> mpInstanceEditor;
    cJXAutoRefCount<cIHBWinTextEdit> mpNameEditor;
    cJXAutoRefCount<cIHBWinText> mpFileNameLabel;
};
