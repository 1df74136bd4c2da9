/*
 * Shows a modal window with one line for each missing pack. DoDialog lends the set to BeforeRun
 * through mpPacks for the length of RunModal, and ClosesWith picks the control that ends it.
 */
#include "VQM000App/App/cVQMMissingPluginPacksDialog.h"

#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Windows/cWLString.h"

namespace
{
// The list box appends each line at its end.
constexpr int kPackListAppend = -2;
} // namespace

cVQMMissingPluginPacksDialog::cVQMMissingPluginPacksDialog() : cTRNLayoutPrompt(kLayoutInstance, kWindowID) {}

bool cVQMMissingPluginPacksDialog::DoDialog(const std::set<uint32>& packs)
{
    // The set is borrowed, not copied, so the pointer is cleared as soon as RunModal returns.
    mpPacks = &packs;
    uint64 result = 0;
    const bool ran = RunModal(result);
    mpPacks = nullptr;
    return ran && result == kCloseButtonID;
}

bool cVQMMissingPluginPacksDialog::ClosesWith(uint32 control) const
{
    return control == kCloseButtonID;
}

void cVQMMissingPluginPacksDialog::BeforeRun(cIHBWin& window)
{
    cIHBWin* child = window.GetChildWindowFromIDRecursive(kPackListID);
    cJXAutoRefCount<cIHBWinListBox> list;
    if (!mpPacks || !child || !child->QueryInterface(cIHBWinListBox::kIID, list.AsPPVoidParam()))
        return;
    const cWLString label(kLineTextGroup, kLineTextInstance, false);
    // The set yields its packs in ascending order without repeats; pack 7 becomes the label, a
    // space and 7.
    for (const uint32 pack : *mpPacks)
    {
        cJXString line;
        line.Sprintf("%s %d", label.ToChar(), int(pack));
        list->InsertString(line, kPackListAppend, 0);
    }
}
