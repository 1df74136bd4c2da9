#include "VQM000App/CityView/cVQMView3DWin.h"

#include "HBFrame/HBWin/cIHBWinGen.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMUI/VQMWindowAlignment.h"
#include "VQMUI/cIVQMWinCatalogView.h"

#include <algorithm>

// The two menu levels: opening one from a layout or with a catalog, closing
// it, and what a catalog menu remembers.

namespace
{
constexpr uint32 kMenuLayoutGroup = 0x96A006B0;
constexpr uint32 kMenuAlignmentMarker = 0xAAAA;
// The catalog view's window inside a tertiary menu's frame.
constexpr uint32 kMenuCatalogViewID = 0x8A2CAD8B;
// General-window flags a menu drops: it neither moves nor closes on Escape.
constexpr int kMenuDroppedGenFlags[] = {cIHBWinGen::kCloseOnEscape, cIHBWinGen::kMovable};

void DeleteMenuWindow(cIHBWin* view, cJXAutoRefCount<cIHBWin>& menu)
{
    cJXAutoRefCount<cIHBWin> closing = menu;
    menu = nullptr;
    closing->HideWindow();
    view->ChildDelete(closing);
}
} // namespace

uint32 cVQMView3DWin::CatalogMenuRows(int32 itemCount, bool tertiary, int32 viewHeight)
{
    uint32 most = tertiary ? kTertiaryMenuRows : kSecondaryMenuRows;
    if (tertiary && viewHeight <= kShortViewHeight)
        most = kSecondaryMenuRows;
    return std::clamp<uint32>(uint32(std::max(itemCount, 1)), 1, most);
}

uint32 cVQMView3DWin::GetOpenSecondaryMenuID()
{
    return mpSecondaryMenu ? mSecondaryMenuID : 0;
}

uint32 cVQMView3DWin::GetOpenTertiaryMenuID()
{
    return mpTertiaryMenu ? mTertiaryMenuID : 0;
}

bool cVQMView3DWin::InvokeSecondaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin*,
                                        uint32 anchorButtonID)
{
    return OpenLayoutMenu(layoutInstance, windowID, anchorButtonID, false);
}

bool cVQMView3DWin::InvokeTertiaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin*,
                                       uint32 anchorButtonID, int32)
{
    return OpenLayoutMenu(layoutInstance, windowID, anchorButtonID, true);
}

// The button of the open menu closes it.
bool cVQMView3DWin::OpenLayoutMenu(uint32 layoutInstance, uint32 windowID, uint32 anchorButtonID,
                                   bool tertiary)
{
    RemoveAllViewInputControls(false);
    cJXAutoRefCount<cIHBWin>& open = tertiary ? mpTertiaryMenu : mpSecondaryMenu;
    uint32& openID = tertiary ? mTertiaryMenuID : mSecondaryMenuID;
    const bool toggled = open && openID == windowID;
    if (open && tertiary)
        CloseTertiaryMenu();
    else if (open)
        CloseSecondaryMenu();
    if (toggled)
        return true;
    cJXAutoRefCount<cIHBWin> menu;
    if (!VQMCreateWindowFromScript(cHBPersistResourceKey(0, kMenuLayoutGroup, layoutInstance), this, windowID,
                                   cIHBWin::kIID, menu.AsPPVoidParam()) ||
        !menu)
        return false;
    PrepareLayoutMenu(menu, windowID, anchorButtonID);
    open = menu;
    openID = windowID;
    return true;
}

void cVQMView3DWin::PrepareLayoutMenu(cIHBWin* menu, uint32 windowID, uint32 anchorButtonID)
{
    cJXAutoRefCount<cIHBWinGen> general;
    if (menu->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
    {
        menu->AddMessageFilter(this);
        for (const int flag : kMenuDroppedGenFlags)
            general->SetWinGenFlag(flag, false);
    }
    nVQMUI::AlignWindowToWindow(windowID, kMenuAlignmentMarker, anchorButtonID, nullptr);
    menu->PullToFront();
    menu->ShowWindow();
}

// Without the panel toolkit's menu frame a catalog has nothing to hold it:
// the menu goes as far as sizing the catalog and opens nothing.
bool cVQMView3DWin::InvokeTertiaryMenu(uint32 menuID, cIHBWin*, uint32, cIVQMWinCatalogView* view, uint32,
                                       CatalogState*)
{
    const bool toggled = mpTertiaryMenu && mTertiaryMenuID == menuID;
    if (mpTertiaryMenu)
        CloseTertiaryMenu();
    if (toggled || !view)
        return false;
    SizeCatalog(view, true);
    RemoveAllViewInputControls(false);
    return false;
}

bool cVQMView3DWin::InvokeSecondaryMenu(uint32, cIHBWin*, uint32, cIVQMWinCatalogView* view, uint32,
                                        CatalogState*)
{
    if (!view)
        return false;
    SizeCatalog(view, false);
    RemoveAllViewInputControls(false);
    if (mpSecondaryMenu)
        CloseSecondaryMenu();
    return false;
}

void cVQMView3DWin::SizeCatalog(cIVQMWinCatalogView* view, bool tertiary)
{
    view->SetItemSize(kCatalogItemSize, kCatalogItemSize, kCatalogItemSpacing);
    view->CalcPreferredSize(CatalogMenuRows(view->GetItemCount(), tertiary, GetArea().Height()));
}

void cVQMView3DWin::CloseTertiaryMenu()
{
    if (!mpTertiaryMenu)
        return;
    cJXAutoRefCount<cIVQMWinCatalogView> catalog;
    if (mpTertiaryMenuState &&
        mpTertiaryMenu->GetChildAs(kMenuCatalogViewID, cIVQMWinCatalogView::kIID, catalog.AsPPVoidParam()))
    {
        mpTertiaryMenuState->scrollPosition = catalog->GetScrollPosition();
        mpTertiaryMenuState->selectedItemID = catalog->GetSelectedItemID();
    }
    DeleteMenuWindow(this, mpTertiaryMenu);
    mTertiaryMenuID = 0;
    mpTertiaryMenuState = nullptr;
}

void cVQMView3DWin::CloseSecondaryMenu()
{
    CloseTertiaryMenu();
    if (!mpSecondaryMenu)
        return;
    DeleteMenuWindow(this, mpSecondaryMenu);
    mSecondaryMenuID = 0;
}
