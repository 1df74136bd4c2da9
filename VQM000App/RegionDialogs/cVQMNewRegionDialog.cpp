/*
 * Asks for a region name and its ground, creates the region in the nation and ends the modal run
 * with its index. Attaching proposes a free name and points the controls' notifications at the
 * dialog, so that each text change sets the OK button anew and the land and water buttons act as a
 * pair. HBOnOK tests the name once more before it adds the region. A refused name or a failed
 * creation leaves the dialog running.
 */
#include "VQM000App/RegionDialogs/cVQMNewRegionDialog.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

namespace NewRegionDialog
{
constexpr uint32 kTextGroup = 0x6A231EAA;
constexpr uint32 kConflictTitle = 0x4A78B7E8;
constexpr uint32 kConflictText = 0x8A78B80E;
// The editor hands the up and down arrows to the dialog.
constexpr int kArrowsToTarget = 0x800;

cIVQMNation* Nation()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetNation() : nullptr;
}

cJXString Text(uint32 instance)
{
    cJXString text;
    VQMLoadString(text, kTextGroup, instance, nullptr);
    return text;
}
} // namespace NewRegionDialog

bool cVQMNewRegionDialog::NameConflicts(cIVQMNation& nation, const cJXString& name)
{
    for (int32 index = 0; index < nation.GetRegionCount(); ++index)
        if (cIVQMRegion* region = nation.GetRegion(index); region && region->GetName().IsEqual(name, false))
            return true;
    return false;
}

cJXString cVQMNewRegionDialog::FreeName(cIVQMNation& nation, const cJXString& base)
{
    cJXString candidate = base;
    // The number is put after the base name each time, not after the last candidate. With "Town"
    // and "town 1" taken, "Town" and "Town 1" both conflict and "Town 2" is returned. A free base
    // name comes back unchanged.
    for (int32 counter = 1; NameConflicts(nation, candidate); ++counter)
        candidate.Sprintf("%s %d", base.ToChar(), int(counter));
    return candidate;
}

void cVQMNewRegionDialog::HBOnAttach()
{
    cIHBWin* edit = GetControl(kNameEdit);
    cIVQMNation* nation = NewRegionDialog::Nation();
    // The caption from the layout serves as the base name; without a nation it stays as it is.
    if (edit && nation)
        edit->SetCaption(FreeName(*nation, cJXString(edit->GetCaption())));
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    if (edit && edit->QueryInterface(cIHBWinTextEdit::kIID, editor.AsPPVoidParam()) && editor)
    {
        editor->SetMaximumTextToAllow(kLongestName);
        editor->SetFlag(NewRegionDialog::kArrowsToTarget);
        // Selects the whole proposal, so that typing replaces it.
        editor->SetSelection(0, editor->GetTextLength());
    }
    for (uint32 id : {kNameEdit, kLandButton, kWaterButton})
        if (cIHBWin* control = GetControl(id))
            control->SetNotificationTarget(GetWindow());
    // Sets the OK button for the proposed name, before any text change has been reported.
    EnableControls();
}

void cVQMNewRegionDialog::EnableControls()
{
    cIHBWin* ok = GetControl(kOKButton);
    cIHBWin* edit = GetControl(kNameEdit);
    if (ok && edit)
        ok->SetFlag(cIHBWin::Enabled, IsFileNameValid(cJXString(edit->GetCaption())));
}

bool cVQMNewRegionDialog::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // Everything else must reach the base class, attaching and detaching included, since it keeps
    // the window pointer that GetControl depends on.
    if (message.mType != kTextChanged)
        return cVQMDialogWinProcBase::DoWinProcMessage(window, message);
    EnableControls();
    return true;
}

bool cVQMNewRegionDialog::HBOnButtonActivate(uint32 controlID)
{
    if (controlID != kLandButton && controlID != kWaterButton)
        return cVQMDialogWinProcBase::HBOnButtonActivate(controlID);
    // Both buttons are set on every press, so one is checked and the other is not, and pressing
    // the checked one again leaves it checked.
    if (cIHBWinBtn* land = GetBtnControl(kLandButton))
        land->SetChecked(controlID == kLandButton);
    if (cIHBWinBtn* water = GetBtnControl(kWaterButton))
        water->SetChecked(controlID == kWaterButton);
    return true;
}

// A name already taken keeps the dialog open, saying so; no folder is made.
void cVQMNewRegionDialog::HBOnOK()
{
    cIHBWin* edit = GetControl(kNameEdit);
    cIVQMNation* nation = NewRegionDialog::Nation();
    const cJXString name = edit ? cJXString(edit->GetCaption()) : cJXString();
    // Does not rely on the OK button being disabled. The dialog stays open without a message.
    if (!nation || !IsFileNameValid(name))
        return;
    if (NameConflicts(*nation, name))
    {
        nVQMUI::GenericNotificationDialog(NewRegionDialog::Text(NewRegionDialog::kConflictTitle),
                                          NewRegionDialog::Text(NewRegionDialog::kConflictText));
        return;
    }
    const int32 index = nation->AddNewRegion(name);
    // A negative index means that no region was added; the dialog stays open then too.
    cIVQMRegion* region = index >= 0 ? nation->GetRegion(index) : nullptr;
    if (!region)
        return;
    // The region is opened just to set its ground and closed again before the run ends, so the
    // caller receives an index, not an open region.
    region->Init();
    cIHBWinBtn* water = GetBtnControl(kWaterButton);
    // Land is the fallback, both when water is unchecked and when its button is not found.
    region->SetBaseTerrainType(water && water->IsChecked() ? cIVQMRegion::kBaseTerrainWater
                                                           : cIVQMRegion::kBaseTerrainLand);
    region->Shutdown();
    EndModalRun(index);
}

void cVQMNewRegionDialog::HBOnCancel()
{
    // 0 is a valid region index, so cancelling cannot use the base class's answer.
    EndModalRun(-1);
}
