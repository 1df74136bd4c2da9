#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"
#include "VQMUI/Catalog/cVQMWinTertiaryMenuFrame.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"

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

// How a frame image is cut: the strip, its caps, the pointer, how far the
// strip overlaps the pointer and where the pointer's tip lies.
struct tFrameCut
{
    int32 stripWidth;
    int32 capHeight;
    int32 pointerWidth;
    int32 pointerHeight;
    int32 overlap;
    int32 offsetX;
    int32 offsetY;
};
constexpr tFrameCut kTertiaryFrameCut{53, 25, 80, 53, 4, 27, 29};
constexpr tFrameCut kSecondaryFrameCut{53, 25, 94, 62, 6, 40, 34};
constexpr uint32 kMenuFrameID = 0x8A6E61E0;
constexpr uint32 kMenuFrameImageGroup = 0x46A006B0;
// A menu keeps this far from the view's top and the control panel.
constexpr int32 kMenuLimitMargin = 10;
constexpr uint32 kTipTextFontStyle = 0xA85F1A83;
constexpr uint32 kTipTitleFontStyle = 0xE9C86C9D;
constexpr uint32 kTipBackgroundImage = 0x14416190;
constexpr int32 kTipInsetX = 8;
constexpr int32 kTipInsetY = 5;
// An ID no item has, to select none.
constexpr uint32 kNoCatalogItem = 0xFFFFFFFF;
constexpr uint32 kPipeItem = 0x2992F72C;
constexpr uint32 kSubwayItem = 0x299237BF;
constexpr uint32 kMenuEscapeKey = 27;

// The view level a remembered item's tool needs: the pipes show under
// ground, the subway below the streets.
uint32 CatalogItemViewLevel(cIVQMCatalogItem& item)
{
    if (item.GetItemType() == cVQMViewCommands::kNetworkCategory && item.GetItemID() == kPipeItem)
        return 3;
    return item.GetItemID() == kSubwayItem ? 2 : 1;
}

// A hidden call-out box for a catalog's tips, or null when boxes are not
// made. It takes the picture and the bounds of the view's own box; without
// one, the picture from the resources.
cJXAutoRefCount<cIVQMWinCalloutBox> MakeCatalogTipBox(cIVQMWinCalloutBox* viewBox)
{
    cJXAutoRefCount<cIVQMWinCalloutBox> box;
    *box.AsPPVoidParam() = VQMWinCalloutBoxes::Make();
    if (!box)
        return box;
    box->SetTextFontStyle(kTipTextFontStyle);
    box->SetTitleFontStyle(kTipTitleFontStyle);
    VQMWinCalloutBoxes::Show(box, false);
    if (viewBox)
    {
        box->SetBackgroundImage(viewBox->GetBackgroundImage(), kTipInsetX, kTipInsetY);
        box->SetConstraintRect(viewBox->GetConstraintRect());
        return box;
    }
    cWLBuffer background(cWLBuffer::kImageResourceType, kMenuFrameImageGroup, kTipBackgroundImage,
                         cHBBufferColorType::kColorTypeScreen, false);
    if (background.Load())
        box->SetBackgroundImage(background.GetBuffer(), kTipInsetX, kTipInsetY);
    return box;
}

// The middle of the button in the view's coordinates; the view's top left
// without a button.
cJXPoint MenuAnchor(cIHBWin& view, cIHBWin* button)
{
    if (!button)
        return {0, 0};
    int32 x = button->GetW() / 2;
    int32 y = button->GetH() / 2;
    button->WindowToScreenCoordinates(x, y);
    view.ScreenToWindowCoordinates(x, y);
    return {x, y};
}

// The control panel's top edge in the view's coordinates, the view's bottom
// without a panel.
int32 ControlPanelTop(cIHBWin& view, cIHBWin* panel)
{
    if (!panel)
        return view.GetH();
    int32 x = 0;
    int32 y = 0;
    panel->WindowToScreenCoordinates(x, y);
    view.ScreenToWindowCoordinates(x, y);
    return y;
}

void DeleteMenuWindow(cIHBWin* view, cJXAutoRefCount<cIHBWin>& menu)
{
    cJXAutoRefCount<cIHBWin> closing = menu;
    menu = nullptr;
    closing->HideWindow();
    view->ChildDelete(closing);
}
} // namespace

uint32 cVQMViewMenus::CatalogMenuRows(int32 itemCount, bool tertiary, int32 viewHeight)
{
    uint32 most = tertiary ? kTertiaryMenuRows : kSecondaryMenuRows;
    if (tertiary && viewHeight <= kShortViewHeight)
        most = kSecondaryMenuRows;
    return std::clamp<uint32>(uint32(std::max(itemCount, 1)), 1, most);
}

uint32 cVQMViewMenus::GetOpenSecondaryMenuID()
{
    return mpSecondaryMenu ? mSecondaryMenuID : 0;
}

uint32 cVQMViewMenus::GetOpenTertiaryMenuID()
{
    return mpTertiaryMenu ? mTertiaryMenuID : 0;
}

bool cVQMViewMenus::InvokeSecondaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin*,
                                        uint32 anchorButtonID)
{
    return OpenLayoutMenu(layoutInstance, windowID, anchorButtonID, false);
}

bool cVQMViewMenus::InvokeTertiaryMenu(uint32 layoutInstance, uint32 windowID, cIHBWin*,
                                       uint32 anchorButtonID, int32)
{
    return OpenLayoutMenu(layoutInstance, windowID, anchorButtonID, true);
}

// The button of the open menu closes it.
bool cVQMViewMenus::OpenLayoutMenu(uint32 layoutInstance, uint32 windowID, uint32 anchorButtonID,
                                   bool tertiary)
{
    mHost.ToolStack().RemoveAll(false);
    cJXAutoRefCount<cIHBWin>& open = tertiary ? mpTertiaryMenu : mpSecondaryMenu;
    uint32& openID = tertiary ? mTertiaryMenuID : mSecondaryMenuID;
    const bool toggled = open && openID == windowID;
    // A secondary menu also takes the place of a tertiary one the panel
    // opened by itself.
    if (tertiary)
        CloseTertiaryMenu();
    else
        CloseSecondaryMenu();
    if (toggled)
        return true;
    if (tertiary)
        CloseSecondaryMenuWithout(anchorButtonID);
    cJXAutoRefCount<cIHBWin> menu;
    if (!VQMCreateWindowFromScript(cHBPersistResourceKey(0, kMenuLayoutGroup, layoutInstance),
                                   &mHost.Window(), windowID, cIHBWin::kIID, menu.AsPPVoidParam()) ||
        !menu)
        return false;
    PrepareLayoutMenu(menu, windowID, anchorButtonID);
    open = menu;
    openID = windowID;
    return true;
}

// A tertiary menu opened from a button of the open secondary menu belongs
// to it; one opened from anywhere else takes its place, so that no menu
// shows another's entries around it.
void cVQMViewMenus::CloseSecondaryMenuWithout(uint32 buttonID)
{
    if (mpSecondaryMenu && !mpSecondaryMenu->GetChildWindowFromIDRecursive(buttonID))
        CloseSecondaryMenu();
}

void cVQMViewMenus::PrepareLayoutMenu(cIHBWin* menu, uint32 windowID, uint32 anchorButtonID)
{
    cJXAutoRefCount<cIHBWinGen> general;
    if (menu->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
    {
        menu->AddMessageFilter(&mHost.MessageFilter());
        for (const int flag : kMenuDroppedGenFlags)
            general->SetWinGenFlag(flag, false);
    }
    nVQMUI::AlignWindowToWindow(windowID, kMenuAlignmentMarker, anchorButtonID, nullptr);
    menu->PullToFront();
    menu->ShowWindow();
}

bool cVQMViewMenus::InvokeTertiaryMenu(uint32 menuID, cIHBWin* button, uint32 buttonID,
                                       cIVQMWinCatalogView* view, uint32 frameImage, CatalogState* state)
{
    const bool toggled = mpTertiaryMenu && mTertiaryMenuID == menuID;
    if (mpTertiaryMenu)
        CloseTertiaryMenu();
    if (toggled || !view)
        return false;
    CloseSecondaryMenuWithout(buttonID);
    const cJXPoint size = PrepareCatalog(view, true);
    mHost.ToolStack().RemoveAll(false);
    mpTertiaryMenu = OpenCatalogFrame(view, button, buttonID, frameImage, size, true);
    if (!mpTertiaryMenu)
        return false;
    mTertiaryMenuID = menuID;
    mpTertiaryMenuState = state;
    // A running tutorial points at the item its task asks for.
    if (cIVQMTutorialSystem* tutorial = WL::spTutorialSystem; tutorial && tutorial->IsTutorial())
        tutorial->HandleCatalogMenu(view);
    if (state)
        RestoreCatalogState(view, *state);
    return true;
}

bool cVQMViewMenus::InvokeSecondaryMenu(uint32 menuID, cIHBWin* button, uint32 buttonID,
                                        cIVQMWinCatalogView* view, uint32 frameImage, CatalogState* state)
{
    if (!view)
        return false;
    const cJXPoint size = PrepareCatalog(view, false);
    mHost.ToolStack().RemoveAll(false);
    const bool toggled = mpSecondaryMenu && mSecondaryMenuID == menuID;
    CloseSecondaryMenu();
    if (toggled)
        return false;
    mpSecondaryMenu = OpenCatalogFrame(view, button, buttonID, frameImage, size, false);
    if (!mpSecondaryMenu)
        return false;
    mSecondaryMenuID = menuID;
    if (state)
    {
        view->SetScrollPosition(state->scrollPosition);
        if (state->selectedItemID != 0)
            view->SetSelectedItemByID(state->selectedItemID);
    }
    return true;
}

cJXPoint cVQMViewMenus::PrepareCatalog(cIVQMWinCatalogView* view, bool tertiary)
{
    view->SetItemSize(kCatalogItemSize, kCatalogItemSize, kCatalogItemSpacing);
    if (cIHBWin* window = view->AsIHBWin())
        window->SetNotificationTarget(&mHost.Window());
    const cJXPoint size = view->CalcPreferredSize(
        CatalogMenuRows(view->GetItemCount(), tertiary, mHost.Window().GetArea().Height()));
    const cJXAutoRefCount<cIVQMWinCalloutBox> box = MakeCatalogTipBox(mHost.CursorTexts().GetCalloutBox());
    if (box && box->AsIHBWin())
    {
        VQMJoinParentsManager(mHost.Window(), *box->AsIHBWin());
        view->SetCalloutBox(box);
    }
    return size;
}

cJXAutoRefCount<cIHBWin> cVQMViewMenus::OpenCatalogFrame(cIVQMWinCatalogView* view, cIHBWin* button,
                                                         uint32 buttonID, uint32 frameImage,
                                                         const cJXPoint& size, bool tertiary)
{
    cIHBWin* catalog = view->AsIHBWin();
    if (!catalog)
        return nullptr;
    const tFrameCut& cut = tertiary ? kTertiaryFrameCut : kSecondaryFrameCut;
    cJXAutoRefCount<cVQMWinTertiaryMenuFrame> frame(
        new cVQMWinTertiaryMenuFrame(mHost.Window().GetWindowManager(), mHost.Window().GetKeyboard()));
    frame->SetID(kMenuFrameID);
    mHost.Window().ChildAdd(frame);
    cWLBuffer image(cWLBuffer::kImageResourceType, kMenuFrameImageGroup, frameImage,
                    cHBBufferColorType::kColorTypeScreen, false);
    image.Load();
    frame->SetBackgroundImage(image.GetBuffer(), cut.stripWidth, cut.capHeight, cut.pointerWidth,
                              cut.pointerHeight, cut.overlap, cut.offsetX, cut.offsetY);
    // The window a menu button reports from may be its whole menu: the
    // button is found by its ID first.
    cIHBWin* pressed = mHost.Window().GetChildWindowFromIDRecursive(buttonID);
    const cJXPoint anchor = MenuAnchor(mHost.Window(), pressed ? pressed : button);
    frame->PositionFrame(size.x, size.y, anchor.x - (tertiary ? 0 : 1), anchor.y, kMenuLimitMargin,
                         ControlPanelTop(mHost.Window(), mHost.Panel().GetControlPanel()) - kMenuLimitMargin);
    cJXRect content;
    frame->GetContentRect(content);
    catalog->SetArea(content);
    if (tertiary)
        catalog->SetID(kMenuCatalogViewID);
    frame->ChildAdd(catalog);
    frame->SetNotificationTarget(catalog);
    frame->PullToFront();
    frame->ShowWindow();
    return cJXAutoRefCount<cIHBWin>(static_cast<cIHBWin*>(static_cast<cVQMWinTertiaryMenuFrame*>(frame)));
}

void cVQMViewMenus::RestoreCatalogState(cIVQMWinCatalogView* view, const CatalogState& state)
{
    view->SetScrollPosition(state.scrollPosition);
    if (state.selectedItemID == 0)
        return;
    view->SetSelectedItemByID(state.selectedItemID);
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    cIVQMCatalogItem* item = view->GetSelectedItem();
    if (!item || (tutorial && tutorial->IsTutorial()))
        return;
    if (item->GetEnabled() && mHost.View().GetCurrentViewLevel() == CatalogItemViewLevel(*item))
        mHost.Commands().InvokeCatalogItemCommand(item->GetItemType(), item->GetItemID(), false);
    else
        view->SetSelectedItemByID(kNoCatalogItem);
}

// Escape closes the open menu, one level at a time, even while the keys go
// to a window that would take Escape for itself. A tool on the view, or a
// modal dialog, takes it first.
bool cVQMViewMenus::CloseMenuOnEscape(const cHBMessage& preview)
{
    const auto* key = reinterpret_cast<const cHBMessage*>(uintptr_t(preview.mData3));
    cIHBWinMgr* manager = mHost.Window().GetWindowManager();
    if (!key || uint32(preview.mData2) != cHBMessage::KeyDown || key->KeyCode() != kMenuEscapeKey ||
        !mHost.ToolStack().IsEmpty() || (manager && manager->IsModal()))
        return false;
    if (mpTertiaryMenu)
        CloseTertiaryMenu();
    else if (mpSecondaryMenu)
        CloseSecondaryMenu();
    else
        return false;
    return true;
}

void cVQMViewMenus::CloseTertiaryMenu()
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
    DeleteMenuWindow(&mHost.Window(), mpTertiaryMenu);
    mTertiaryMenuID = 0;
    mpTertiaryMenuState = nullptr;
}

void cVQMViewMenus::CloseSecondaryMenu()
{
    CloseTertiaryMenu();
    if (!mpSecondaryMenu)
        return;
    DeleteMenuWindow(&mHost.Window(), mpSecondaryMenu);
    mSecondaryMenuID = 0;
}
