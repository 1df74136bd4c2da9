#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"

#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cHBWinPieMenu.h"
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cHBWinScrollbar2.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/HBWin/Controls/cHBWinToolTipMgr.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Dialogs/cHBWinMsgBox.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Input/cHBWinIMECandidateList.h"
#include "HBFrame/HBWin/Input/cHBWinIMEComposition.h"
#include "HBFrame/HBWin/Input/cHBWinIMEProxy.h"
#include "HBFrame/HBWin/Input/cHBWinKeyAcceleratorResFactory.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cHBWinDragAndDropManager.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"

namespace
{
// Makes a new object with no reference, seen through tFace; tArgs go to the
// class's constructor.
template <class T, class tFace, auto... tArgs> cIHBUnknown* MakeHBWinClass()
{
    return static_cast<tFace*>(new T(tArgs...));
}

struct tHBWinClassRow
{
    uint32 classID;
    cJXCOMDllDirector::Creator creator;
};

const tHBWinClassRow kHBWinClassRows[] = {
    {cIHBWinCtrlMgr::kServiceID, &MakeHBWinClass<cHBWinCtrlMgr, cIHBWinCtrlMgr>},
    {cIHBWinDragAndDropManager::kCLSID, &MakeHBWinClass<cHBWinDragAndDropManager, cIHBWinDragAndDropManager>},
    {cIHBWinToolTipMgr::kCLSID, &MakeHBWinClass<cHBWinToolTipMgr, cIHBWinToolTipMgr>},
    {cIHBWinGen::kCLSID, &MakeHBWinClass<cHBWinGen, cIHBWin>},
    {cHBWinFlatRect::kCLSID, &MakeHBWinClass<cHBWinFlatRect, cIHBWin>},
    {cHBWinText::kCLSID, &MakeHBWinClass<cHBWinText, cIHBWin>},
    {cHBWinMsgBox::kCLSID, &MakeHBWinClass<cHBWinMsgBox, cIHBWin>},
    {cHBWinListBox::kCLSID, &MakeHBWinClass<cHBWinListBox, cIHBWin, false>},
    {cHBWinCombo::kCLSID, &MakeHBWinClass<cHBWinCombo, cIHBWin, true>},
    {cHBWinBtn::kCLSID, &MakeHBWinClass<cHBWinBtn, cIHBWin>},
    {cHBWinBMP::kCLSID, &MakeHBWinClass<cHBWinBMP, cIHBWin>},
    {cHBWinSlider::kCLSID, &MakeHBWinClass<cHBWinSlider, cIHBWin>},
    {cHBWinScrollbar::kCLSID, &MakeHBWinClass<cHBWinScrollbar, cIHBWin>},
    {cHBWinScrollbar2::kCLSID, &MakeHBWinClass<cHBWinScrollbar2, cIHBWin>},
    {cHBWinLineInput::kCLSID, &MakeHBWinClass<cHBWinLineInput, cIHBWin, true>},
    {cIHBWinTextEdit::kCLSID, &MakeHBWinClass<cHBWinTextEdit, cIHBWin, cIHBWinTextEdit::kCreationFlags>},
    {cIHBWinTextTicker::kCLSID, &MakeHBWinClass<cHBWinTextTicker, cIHBWin>},
    {cIHBWinOptGrp::kCLSID, &MakeHBWinClass<cHBWinOptGrp, cIHBWin>},
    {cHBWinSpinner::kCLSID, &MakeHBWinClass<cHBWinSpinner, cIHBWin>},
    {cHBWinOutline::kCLSID, &MakeHBWinClass<cHBWinOutline, cIHBWin>},
    {cHBWinTreeView::kCLSID, &MakeHBWinClass<cHBWinTreeView, cIHBWin>},
    {cHBWinFolders::kCLSID, &MakeHBWinClass<cHBWinFolders, cIHBWin>},
    {cHBWinPieMenu::kCLSID, &MakeHBWinClass<cHBWinPieMenu, cIHBWin>},
    {cIHBWinGrid::kCLSID, &MakeHBWinClass<cHBWinGrid, cIHBWinGrid>},
    {cHBWinCOMDirector::kPlainWindowCLSID, &MakeHBWinClass<cHBWin, cIHBWin>},
    {cIHBWinIMEProxy::kCLSID, &MakeHBWinClass<cHBWinIMEProxy, cIHBWinIMEProxy>},
    {cIHBWinIMEComposition::kCLSID, &MakeHBWinClass<cHBWinIMEComposition, cIHBWinIMEComposition>},
    {cIHBWinIMECandidateList::kCLSID, &MakeHBWinClass<cHBWinIMECandidateList, cIHBWinIMECandidateList>},
    {cIHBWinFileBrowser::kCLSID, &MakeHBWinClass<cHBWinFileBrowser, cIHBWin>},
    {cJXWinKeyAccelerator::kCLSID, &MakeHBWinClass<cJXWinKeyAccelerator, cIHBWinKeyAccelerator>},
    {cHBWinKeyAcceleratorResFactory::kCLSID,
     &MakeHBWinClass<cHBWinKeyAcceleratorResFactory, cIHBPersistResourceFactory>},
};
} // namespace

cHBWinCOMDirector::cHBWinCOMDirector()
{
    for (const tHBWinClassRow& row : kHBWinClassRows)
        AddCls(row.classID, row.creator);
}

bool cHBWinCOMDirector::OnStart(cIHBCOM* registry)
{
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    if (!framework)
        return true;
    framework->AddHook(this);
    return true;
}

cHBWinCOMDirector* GetHBWinCOMDllDirector()
{
    static cHBWinCOMDirector sDirector;
    return &sDirector;
}
