#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"

class cIHBWin;
class cIVQMCatalogItem;
class cIVQMWinCalloutBox;

// The scrolling column of item pictures inside a build menu. A pick of an
// enabled item is posted to the view's notification target as a window
// command with first parameter kPickCommand, then the item type and ID.
class cIVQMWinCatalogView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49D98264;
    static constexpr uint32 kPickCommand = 0x49D993D4;

    virtual cIHBWin* AsIHBWin() = 0;
    // Holds a reference; no check for duplicates.
    virtual bool AddItem(cIVQMCatalogItem* item) = 0;
    // The item at the index, without a reference, or null.
    virtual cIVQMCatalogItem* GetItem(int32 index) = 0;
    virtual cIVQMCatalogItem* GetItemByID(uint32 id) = 0;
    virtual cIVQMCatalogItem* GetHighlightedItem() = 0;
    virtual cIVQMCatalogItem* GetSelectedItem() = 0;
    // 0 when none is selected.
    virtual uint32 GetSelectedItemID() = 0;
    virtual void SetSelectedItemByID(uint32 id) = 0;
    virtual void Clear() = 0;
    virtual void SetItemSize(uint32 width, uint32 height, uint32 spacing) = 0;
    // The size that shows that many rows.
    virtual cJXPoint CalcPreferredSize(uint32 rows) = 0;
    virtual int32 GetItemCount() = 0;
    virtual void SetTextFontStyle(uint32 style) = 0;
    virtual void SetScrollPosition(int32 position) = 0;
    virtual int32 GetScrollPosition() = 0;
    // True when some item has the ID.
    virtual bool SetEnabledAllItemsExceptItemWithID(uint32 id, bool enabled) = 0;
    // Where the item's tip would point, in screen coordinates.
    virtual bool GetItemPositionByID(uint32 id, int32& x, int32& y) = 0;
    virtual bool MakeItemVisible(uint32 id) = 0;
    virtual bool FlashItemByID(uint32 id, uint32 count, uint32 period) = 0;
    virtual void SetCalloutBox(cIVQMWinCalloutBox* box) = 0;
};
