/*
 * Drives a two-column grid of lot configurations and the editor windows opened from it. The set-up
 * message reaches DoMessage, which binds the grid and has the subclass fill it; later commands
 * sort the list, open an editor or close everything. An opened editor sits in mEditors with one
 * reference held by the chooser. That reference is given back either when the editor reports its
 * closing or in Shutdown, so both paths go through the same set and must not release twice.
 */
#include "VQM000App/LotEditor/cVQMWinLotChooserBase.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/LotEditor/VQMLotEditorWindow.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr uint32 kKeyShift = 16;
constexpr uint32 kKeyControl = 17;
constexpr uint32 kLayoutGroup = 0x96A006B0;
constexpr uint32 kNoCanDoStyle = 0x10000;
} // namespace

cVQMWinLotChooserBase::cVQMWinLotChooserBase(uint32 setUpMessage) : mSetUpMessage(setUpMessage) {}

cVQMWinLotChooserBase::~cVQMWinLotChooserBase() = default;

bool cVQMWinLotChooserBase::Init()
{
    // A failed set-up leaves the flag false, so a later Init tries again, while a repeated Init
    // after success does nothing.
    if (mbChooserInitialised)
        return true;
    mbChooserInitialised = VQMInitLotEditorWindow(*this, mSetUpMessage);
    return mbChooserInitialised;
}

void cVQMWinLotChooserBase::PostInit()
{
    if (!mpGrid && GetChildAs(kGridID, cIHBWinGrid::kIID, mpGrid.AsPPVoidParam()))
        mpGrid->ActLikeAListbox(2, 1, false);
    SetupLotConfigurationList();
}

bool cVQMWinLotChooserBase::Shutdown()
{
    // Close makes an editor call DoLotConfigurationEditorClosed. With the set already moved away,
    // that call finds nothing to erase or release, so the loop's iterators stay valid and the
    // Release below is the one that counts.
    const std::set<cVQMWinLotConfigurationEditor*> editors = std::move(mEditors);
    mEditors.clear();
    for (cVQMWinLotConfigurationEditor* editor : editors)
    {
        // Neither asks nor saves, so unsaved changes are dropped here; DoRequestClose is the path
        // that asks.
        editor->Close(false, false);
        editor->Release();
    }
    mpGrid = nullptr;
    mbChooserInitialised = false;
    return cHBWinGen::Shutdown();
}

bool cVQMWinLotChooserBase::DoMessage(cHBMessage& message)
{
    if (message.mType == mSetUpMessage)
    {
        PostInit();
        return true;
    }
    if (message.mType != cHBMessage::Command || message.mData1 != cHBMessage::kStandardNotification)
        return cHBWinGen::DoMessage(message);
    const uint32 control = uint32(message.mData2);
    switch (control)
    {
    case kNewCommand:
        DoRequestEditLotConfiguration(true);
        return true;
    case kEditCommand:
        DoRequestEditLotConfiguration(false);
        return true;
    case kSortByIDCommand:
        SortBy(0);
        return true;
    case kSortByNameCommand:
        SortBy(1);
        return true;
    case kCloseCommand:
        // Once every editor agreed to close, the chooser goes too.
        if (DoRequestClose())
            cHBWinGen::HBOnCommand(cHBMessage::kStandardNotification, kCloseCommand);
        return true;
    default:
        return DoCommand(control) || cHBWinGen::DoMessage(message);
    }
}

void cVQMWinLotChooserBase::AddRow(int32 row, uint32 id, const char* name)
{
    if (!mpGrid)
        return;
    char text[16];
    // ID 0x2F becomes 0x0000002f, ten characters and a terminator. GetSelectedLotConfigurationType
    // reads the ID back from this text, so the format and column 0 must stay in step with it.
    std::snprintf(text, sizeof text, "0x%08x", id);
    mpGrid->SetCellTextValue(0, row, text, uint32(-1), 0, false);
    mpGrid->SetCellTextValue(1, row, name, uint32(-1), 0, false);
}

void cVQMWinLotChooserBase::SortList()
{
    if (mpGrid)
        mpGrid->SortColumn(mSortColumn, mbSortDescending ? 1 : 0, true, nullptr);
}

void cVQMWinLotChooserBase::SortBy(int32 column)
{
    cIHBKeyboard* keyboard = GetKeyboard();
    mSortColumn = column;
    // Shift or Control held during the click sorts descending. The order is remembered, so a
    // refilled list is sorted the same way.
    mbSortDescending = keyboard && (keyboard->IsKeyDownNow(kKeyControl) || keyboard->IsKeyDownNow(kKeyShift));
    SortList();
}

uint32 cVQMWinLotChooserBase::GetSelectedLotConfigurationType()
{
    int32 column = 0;
    int32 row = 0;
    cJXString text;
    if (!mpGrid || !mpGrid->GetSelection(column, row) || !mpGrid->GetCellTextValue(0, row, text))
        return 0;
    return JXAtoUint32HexA(text.ToChar());
}

bool cVQMWinLotChooserBase::IsBeingEdited(uint32 id) const
{
    for (cVQMWinLotConfigurationEditor* editor : mEditors)
        if (editor->IsEditingExemplar(id))
            return true;
    return false;
}

bool cVQMWinLotChooserBase::IsSelectedLotBeingEdited()
{
    int32 column = 0;
    int32 row = 0;
    // The selection is tested first because the ID lookup answers 0 without one, and 0 is also the
    // ID a new lot starts with.
    return mpGrid && mpGrid->GetSelection(column, row) && IsBeingEdited(GetSelectedLotConfigurationType());
}

void cVQMWinLotChooserBase::Refuse(const char* text)
{
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBMsgBox(cJXString(text), cJXString("No can do"), kNoCanDoStyle, true, 0);
}

void cVQMWinLotChooserBase::DoRequestEditLotConfiguration(bool newLot)
{
    if (!newLot && IsSelectedLotBeingEdited())
    {
        Refuse("The lot you are trying to edit is already open for editing.");
        return;
    }
    cHBPersistResourceKey key;
    if (!KeyToEdit(newLot, key) || !WL::spView3DWin)
        return;
    cIHBWin* made = MakeEditorWindow();
    if (!made)
        return;
    // The reference from the creation goes once the chooser holds its own.
    cJXAutoRefCount<cIHBWin> window(made);
    made->Release();
    // The layout decides which class gets built, so a window that is no lot editor is taken out of
    // the view again.
    cJXAutoRefCount<cVQMWinLotConfigurationEditor> editor(dynamic_cast<cVQMWinLotConfigurationEditor*>(made));
    if (!editor)
    {
        WL::spView3DWin->ChildRemove(made);
        made->Shutdown();
        return;
    }
    editor->SetChooser(this);
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBSetFocus(editor);
    if (editor->Open(key))
    {
        // Pairs with the Release in DoLotConfigurationEditorClosed or Shutdown.
        editor->AddRef();
        mEditors.insert(editor);
        if (auto* view = dynamic_cast<cVQMView3DWin*>(WL::spView3DWin))
            view->LotEditorHost(EditsNetworkLots()).Attach(editor);
        return;
    }
    Refuse("Unable to open the lot for editing.");
    // Cleared before Shutdown, which would otherwise report the closing of an editor that was
    // never put in mEditors.
    editor->SetChooser(nullptr);
    WL::spView3DWin->ChildRemove(editor);
    editor->Shutdown();
}

cIHBWin* cVQMWinLotChooserBase::MakeEditorWindow()
{
    return VQMCreateWindowFromScript(cHBPersistResourceKey(0, kLayoutGroup, EditorLayout()), WL::spView3DWin,
                                     kEditorWindowID);
}

bool cVQMWinLotChooserBase::DoRequestClose()
{
    // Works on a copy because a successful Close erases the editor from mEditors. If the second of
    // three refuses, the first is already gone and the other two stay open.
    const std::vector<cVQMWinLotConfigurationEditor*> editors(mEditors.begin(), mEditors.end());
    for (cVQMWinLotConfigurationEditor* editor : editors)
    {
        cJXAutoRefCount<cVQMWinLotConfigurationEditor> held(editor);
        if (!editor->Close(true, true))
            return false;
    }
    return true;
}

void cVQMWinLotChooserBase::DoLotConfigurationEditorClosed(cVQMWinLotConfigurationEditor* editor)
{
    // An editor that is not in the set holds no chooser reference, so releasing it here would be
    // one release too many.
    const auto found = mEditors.find(editor);
    if (found == mEditors.end())
        return;
    mEditors.erase(found);
    editor->Release();
}
