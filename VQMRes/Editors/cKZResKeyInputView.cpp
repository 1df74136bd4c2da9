/*
 * Runs a small dialog around one key, mKey, whose instance can change through the spinner or the
 * instance editor. Both paths arrive in DoMessage, update mKey.instance, bring the other control
 * into line and end in setFileName, which rebuilds the name shown and returned. A change in the
 * name editor only rebuilds the file name. OK and Cancel post the end of the dialog with different
 * results, and the caller reads GetKey and GetFileName. mbUpdating marks the dialog's own writes
 * to the controls, so that they are not taken for user input by the spinner handler.
 */
#include "VQMRes/Editors/cKZResKeyInputView.h"

#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/KZEditorPanel.h"
#include "VQMRes/Editors/KZResViewControls.h"

#include <string>

namespace
{
constexpr int32 kValueLeft = 60;
constexpr int32 kEdgeGap = 5;
constexpr int32 kFirstLine = 10;
constexpr int32 kLinePitch = 23;
constexpr int32 kInstanceRight = 170;
constexpr int32 kSpinnerRight = 230;
constexpr int32 kNameWidth = 110;
// Sizes the file-name label for the longest names it usually shows.
constexpr const char* kLongFileName = "00000000_something with a long name";
// The change notice is what brings typed text to OnTextChanged; without it the instance and the
// file name would not follow the editors.
constexpr int kEditorFlags =
    cIHBWinTextEdit::kFlagEditable | cIHBWinTextEdit::kFlagSingleLine | cIHBWinTextEdit::kFlagNotifyOnChange;
// Instances the search visits before it has seen every one once.
constexpr uint32 kCycleLength = cKZResKeyInputView::kLastInstance + 1;

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

cKZResKeyInputView::cKZResKeyInputView(const cHBPersistResourceKey& key) : mKey(key) {}

cKZResKeyInputView::~cKZResKeyInputView()
{
    Shutdown();
}

// The direction comes from comparing value with current, so a taken instance is skipped the way
// the user was spinning. With current 5, value 6, and 6 and 7 taken, the result is 8; with current
// 8, value 7, and 7 and 6 taken, it is 5.
int32 cKZResKeyInputView::getNextID(uint32 current, int32 value, const std::function<bool(uint32)>& taken)
{
    // Compared as int64 because current is unsigned and may not fit an int32.
    const int32 step = int64(value) < int64(current) ? -1 : 1;
    const int32 last = int32(kLastInstance);
    // Values outside the range wrap to the other end: 0x8000 starts at 1, and 0 starts at 0x7FFF.
    int32 candidate = value > last ? 1 : (value <= 0 ? last : value);
    for (uint32 visited = 0; visited < kCycleLength; ++visited)
    {
        if (!taken(uint32(candidate)))
            return candidate;
        candidate += step;
        // Going up, the search passes from 0x7FFF to 0 and tests 0 as well; going down, it jumps
        // from 1 straight to 0x7FFF. The loop count covers the longer of the two cycles.
        if (candidate > last)
            candidate = 0;
        else if (candidate <= 0 && step < 0)
            candidate = last;
    }
    // Every instance is in use: the spinner keeps what it shows.
    return value;
}

// The name "Oak 2" with instance 26 gives "Oak___0000001a": the space and the digit each become an
// underscore, and the format adds a third. The work is done byte by byte, so a character stored in
// several bytes gives several underscores.
cJXString cKZResKeyInputView::FormFileName(const cJXString& name, uint32 instance)
{
    cJXString fileName;
    if (name.Strlen() == 0)
    {
        fileName.Sprintf("%08x", instance);
        return fileName;
    }
    std::string plain(name.ToChar(), name.Strlen());
    for (char& c : plain)
        if (!IsAsciiLetter(c))
            c = '_';
    fileName.Sprintf("%s_%08x", plain.c_str(), instance);
    return fileName;
}

bool cKZResKeyInputView::Init()
{
    // The controls are made on the first call only; the window's own Init runs on each call.
    if (!mbLaidOut)
    {
        mbLaidOut = true;
        LayOut();
    }
    return cHBWin::Init();
}

void cKZResKeyInputView::LayOut()
{
    SetID(kWindowID);
    KZResViewControls::MarkAsDeveloperWindow(*this);
    KZEditorPanel::PrepareWindow(*this);
    SetFillColor(224, 224, 224);
    KZEditorPanel::AddBackground(*this, 224, 224, 224);

    cIHBWin* ok =
        KZResViewControls::AddImageButton(*this, KZEditorControls::kOKImage, kOKID, cJXString("OK"));
    cIHBWin* cancel = KZResViewControls::AddImageButton(*this, KZEditorControls::kCancelImage, kCancelID,
                                                        cJXString("Cancel"));
    if (ok)
        ok->HBWinMoveTo(GetW() - kEdgeGap - ok->GetW(), GetH() - kEdgeGap - ok->GetH());
    // Cancel is placed from the left edge of OK, so OK has to be in its final position first.
    if (ok && cancel)
        cancel->HBWinMoveTo(ok->GetL() - kEdgeGap - cancel->GetW(), ok->GetT());

    cJXString number;
    number.Sprintf("0x%08X", mKey.group);
    const int32 groupHeight = AddCaptionAndValue("Group:", number, kFirstLine);
    number.Sprintf("0x%08X", mKey.type);
    const int32 typeHeight = AddCaptionAndValue("Type:", number, kFirstLine + groupHeight + 15);
    // The lines depend on the label heights. If group and type are both 16 high, type stands at 10
    // + 16 + 15 = 41 and instance at 10 + 16 + 16 + 20 = 62.
    const int32 instanceLine = kFirstLine + groupHeight + typeHeight + 20;
    AddCaptionAndValue("Instance:", cJXString(), instanceLine);

    mpInstanceEditor = AddEditor(kInstanceEditorID, kValueLeft, instanceLine, kInstanceRight);
    if (mpInstanceEditor)
    {
        ShowInstance();
        if (cIHBWinMgr* windows = JX::WM())
            windows->HBSetFocus(mpInstanceEditor->AsIHBWin());
    }
    // Without an instance editor the spinner moves left into its place.
    AddSpinner(mpInstanceEditor ? kInstanceRight : kValueLeft, instanceLine);

    int32 line = mpInstanceEditor ? instanceLine + kLinePitch : instanceLine;
    AddCaptionAndValue("Name:", cJXString(), line);
    mpNameEditor = AddEditor(kNameEditorID, kValueLeft, line, kValueLeft + kNameWidth);
    line += kLinePitch;
    AddCaptionAndValue("File:", cJXString(), line);
    if (cIHBWin* label = KZResViewControls::AddLabel(*this, kValueLeft, line, cJXString(kLongFileName)))
    {
        label->QueryInterface(cIHBWinText::kIID, mpFileNameLabel.AsPPVoidParam());
        if (mpFileNameLabel)
            mpFileNameLabel->SetCaption(cJXString());
    }
    // Comes last because it reads the name editor and writes the file label, both made above.
    setFileName();
}

// The caption is right-aligned against the value column: one 40 wide starts at 60 - 40 = 20. An
// empty value makes no second label and leaves the place to a control; the height returned is then
// the caption's, otherwise the value's, or 0 if that label failed.
int32 cKZResKeyInputView::AddCaptionAndValue(const char* caption, const cJXString& value, int32 y)
{
    cIHBWin* label = KZResViewControls::AddLabel(*this, 0, y, cJXString(caption));
    if (label)
        label->HBWinMoveTo(kValueLeft - label->GetW(), y);
    if (value.Strlen() == 0)
        return label ? label->GetH() : 0;
    cIHBWin* shown = KZResViewControls::AddLabel(*this, kValueLeft, y, value);
    return shown ? shown->GetH() : 0;
}

cIHBWinTextEdit* cKZResKeyInputView::AddEditor(uint32 id, int32 left, int32 top, int32 right)
{
    cJXAutoRefCount<cHBWinTextEdit> editor(new cHBWinTextEdit);
    editor->SetArea(left, top, right, top + KZEditorControls::kLineHeight);
    editor->SetFlag(kEditorFlags);
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        editor->SetFont(controls->SystemFont(int(KZResViewControls::kSystemFont)));
    const uint32 black = MakeFillColor(0, 0, 0);
    editor->SetFontColor(cIHBWinTextEdit::kColorFontNormal, black);
    editor->SetFontColor(cIHBWinTextEdit::kColorFontHilited, black);
    editor->AsIHBWin()->SetID(id);
    // The local holder lets go on return, so the pointer is handed out only when ChildAdd accepted
    // the editor.
    return ChildAdd(editor->AsIHBWin()) ? static_cast<cIHBWinTextEdit*>(editor) : nullptr;
}

void cKZResKeyInputView::AddSpinner(int32 left, int32 top)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return;
    cIHBWinSpinner* spinner = controls->CreateSpinner(kSpinnerID, cIHBWinSpinner::SpinnerButtonsOnly, 1,
                                                      0xFFFF, 1, int(mKey.instance));
    if (!spinner)
        return;
    spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerOutline, true);
    spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerFill, true);
    cIHBWin* window = spinner->AsIHBWin();
    window->SetFillColor(224, 224, 224);
    window->SetArea(left, top, kSpinnerRight, top + KZEditorControls::kSpinnerHeight);
    ChildAdd(window);
    // Gives up the reference from CreateSpinner; no member holds the spinner, and SetSpinnerValue
    // looks it up by ID.
    spinner->Release();
}

// Also run by the destructor, so it must bear a second call: the editors are shut down before
// their references are cleared, and the null test skips them next time.
bool cKZResKeyInputView::Shutdown()
{
    HideWindow();
    SetNotificationTarget(nullptr);
    for (cIHBWinTextEdit* editor :
         {static_cast<cIHBWinTextEdit*>(mpInstanceEditor), static_cast<cIHBWinTextEdit*>(mpNameEditor)})
        if (editor)
            editor->Shutdown();
    mpInstanceEditor = nullptr;
    mpNameEditor = nullptr;
    mpFileNameLabel = nullptr;
    return cHBWin::Shutdown();
}

bool cKZResKeyInputView::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::AppActivate:
        if (cIHBMessageServer* server = JX::MS())
            server->MessagePost(message, false);
        return true;
    case cIHBWinSpinner::ValueChanged:
        return doSpinnerChange(uint32(message.mData1), int32(message.mData2));
    case cIHBWinTextEdit::kNotifyChange:
        // The sender's pointer arrives as an integer. OnTextChanged compares it with the two held
        // editors and calls through it only once it matches.
        OnTextChanged(reinterpret_cast<cIHBWinTextEdit*>(message.mData1));
        return true;
    default:
        return cHBWin::DoMessage(message);
    }
}

bool cKZResKeyInputView::HBOnCommand(uint32 command, uint64 parameter)
{
    return command == cHBMessage::kStandardNotification && doButtonPress(uint32(parameter));
}

bool cKZResKeyInputView::doButtonPress(uint32 id)
{
    if (id != kOKID && id != kCancelID)
        return false;
    // The cast to cIHBWin comes before the cast to an integer, so that the message carries the
    // address of that interface.
    if (cIHBWinMgr* windows = JX::WM())
        windows->HBWinMsgPost(cHBMessage::DlgEnd, reinterpret_cast<uintptr_t>(static_cast<cIHBWin*>(this)),
                              id == kOKID ? kResultOK : kResultCancel);
    return true;
}

bool cKZResKeyInputView::doSpinnerChange(uint32 spinnerID, int32 value)
{
    if (spinnerID != kSpinnerID)
        return false;
    // SetSpinnerValue sets this flag while it writes, so a change reported during that write does
    // not start another search.
    if (mbUpdating)
        return true;
    const int32 next =
        getNextID(mKey.instance, value, [this](uint32 instance) { return InstanceTaken(instance); });
    mKey.instance = uint32(next);
    // The search may have gone past what the spinner shows, so the spinner is set to the instance
    // really chosen.
    if (next != value)
        SetSpinnerValue(uint32(next));
    ShowInstance();
    if (cIHBWinMgr* windows = JX::WM(); windows && mpInstanceEditor)
        windows->HBSetFocus(mpInstanceEditor->AsIHBWin());
    setFileName();
    return false;
}

void cKZResKeyInputView::OnTextChanged(cIHBWinTextEdit* editor)
{
    if (!editor)
        return;
    if (editor == mpNameEditor)
    {
        setFileName();
        return;
    }
    if (editor != mpInstanceEditor)
        return;
    cJXString text;
    editor->GetText(text);
    // A typed instance is taken as it stands, even if in use; only the spinner skips those.
    // ShowInstance is not called here, as it would rewrite and select the text while the user
    // types.
    mKey.instance = uint32(JXConvertToUintPtrA(text.ToChar()));
    SetSpinnerValue(mKey.instance);
    setFileName();
}

void cKZResKeyInputView::ShowInstance()
{
    if (!mpInstanceEditor)
        return;
    cJXString text;
    text.Sprintf("%d", int32(mKey.instance));
    // Our own text needs no notice: the instance is already set.
    mbUpdating = true;
    mpInstanceEditor->SetText(text, false);
    mbUpdating = false;
    // The whole number is selected, so the next typed digit replaces it.
    mpInstanceEditor->SetSelection(0, text.Strlen());
}

void cKZResKeyInputView::SetSpinnerValue(uint32 value)
{
    cJXAutoRefCount<cIHBWinSpinner> spinner;
    if (!GetChildAs(kSpinnerID, cIHBWinSpinner::kIID, spinner.AsPPVoidParam()))
        return;
    mbUpdating = true;
    spinner->SetValue(int(value));
    mbUpdating = false;
}

// Without a name editor the name stays empty, and the file name is the eight hex digits alone.
void cKZResKeyInputView::setFileName()
{
    cJXString name;
    if (mpNameEditor)
        mpNameEditor->GetText(name);
    mFileName = FormFileName(name, mKey.instance);
    if (mpFileNameLabel)
        mpFileNameLabel->SetCaption(mFileName);
}

bool cKZResKeyInputView::InstanceTaken(uint32 instance) const
{
    // The key is filled in the order type, group, instance, unlike the group-first triples of the
    // value editors. With no resource manager each instance counts as free.
    cHBPersistResourceKey key{mKey.type, mKey.group, instance};
    return WL::spRM && WL::spRM->TestForKey(key);
}

bool cKZResKeyInputView::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    return KZResViewControls::ForwardKey(*this, cHBMessage::KeyDown, key, modifiers);
}

bool cKZResKeyInputView::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    return KZResViewControls::ForwardKey(*this, cHBMessage::KeyUp, key, modifiers);
}

// A left click that reaches the dialog itself ends here and is not passed to cHBWin.
bool cKZResKeyInputView::HBOnMouseDownL(int32, int32, uint32)
{
    return true;
}

bool cKZResKeyInputView::HBPaint()
{
    KZEditorPanel::ClearPrivateBuffer(*this);
    return cHBWin::HBPaint();
}
