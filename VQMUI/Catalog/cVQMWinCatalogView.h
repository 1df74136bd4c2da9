#pragma once
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"

#include <memory>
#include <vector>

// The catalog of a build menu (see cIVQMWinCatalogView): one column of item
// pictures, the item under the mouse highlighted and described in the
// call-out box, scrolled by its frame's arrows and the wheel. Each item's
// icon is a strip of four pictures: disabled, normal, selected and
// highlighted.
class cVQMWinCatalogView : public cJXAddedFaces<cVQMWinCatalogView, cHBWin, cIVQMWinCatalogView>
{
public:
    static constexpr uint32 kPickSound = 0x2A5C322B;
    static constexpr uint32 kRefusalSound = 0xAA62C9D5;
    static constexpr uint32 kDefaultFontStyle = 0x68963C4C;

    cVQMWinCatalogView();
    cVQMWinCatalogView(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    cIHBWin* AsIHBWin() override { return this; }
    bool AddItem(cIVQMCatalogItem* item) override;
    cIVQMCatalogItem* GetItem(int32 index) override;
    cIVQMCatalogItem* GetItemByID(uint32 id) override;
    cIVQMCatalogItem* GetHighlightedItem() override { return GetItem(mHighlighted); }
    cIVQMCatalogItem* GetSelectedItem() override { return GetItem(mSelected); }
    uint32 GetSelectedItemID() override;
    void SetSelectedItemByID(uint32 id) override { mSelected = IndexOf(id); }
    void Clear() override;
    void SetItemSize(uint32 width, uint32 height, uint32 spacing) override;
    cJXPoint CalcPreferredSize(uint32 rows) override;
    int32 GetItemCount() override { return int32(mItems.size()); }
    void SetTextFontStyle(uint32 style) override;
    void SetScrollPosition(int32 position) override;
    int32 GetScrollPosition() override { return mScrollPosition; }
    bool SetEnabledAllItemsExceptItemWithID(uint32 id, bool enabled) override;
    bool GetItemPositionByID(uint32 id, int32& x, int32& y) override;
    bool MakeItemVisible(uint32 id) override;
    bool FlashItemByID(uint32 id, uint32 count, uint32 period) override;
    void SetCalloutBox(cIVQMWinCalloutBox* box) override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;
    bool DoMessage(cHBMessage& message) override;

    int32 GetHighlightedIndex() const { return mHighlighted; }

protected:
    ~cVQMWinCatalogView() override;

private:
    // Posted by the flash timer to the view itself.
    static constexpr uint32 kFlashTick = 0xAA5187A4;

    static void FlashTimerCallback(void* view);
    // The index of the first item with the ID, or -1.
    int32 IndexOf(uint32 id) const;
    int32 VisibleRows();
    int32 RowStep() const { return int32(mItemHeight + mSpacing); }
    // Where an item's tip points, in the view's coordinates.
    cJXPoint TipPoint(int32 index) const;
    int32 PictureState(int32 index);
    void SetHighlightedItem(int32 index);
    void ShowTip(int32 index);
    void ChangeScrollPos(int32 delta);
    void DropCalloutBox();

    std::vector<cJXAutoRefCount<cIVQMCatalogItem>> mItems;
    int32 mScrollPosition = 0;
    int32 mHighlighted = -1;
    int32 mSelected = -1;
    uint32 mItemWidth = 0;
    uint32 mItemHeight = 0;
    uint32 mSpacing = 0;
    cJXAutoRefCount<cIHBFont> mpFont;
    cJXAutoRefCount<cIVQMWinCalloutBox> mpCalloutBox;
    std::unique_ptr<cJXCallbackTimer> mpFlashTimer;
    uint32 mFlashCounter = 0;
    int32 mFlashIndex = 0;
    bool mbInitialized = false;
};
