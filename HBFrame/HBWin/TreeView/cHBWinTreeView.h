#pragma once
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class cIHBWinScrollbar;

// The tree view (see cIHBWinTreeView). Layout is lazy: changes mark it as
// needed and the next paint, hit test or visibility query recomputes it.
// Rows are drawn into a content buffer that holds the visible rows and is
// copied into the window. Notices go to the notification target as window
// messages whose type is the notice code.
class cHBWinTreeView : public cJXAddedFaces<cHBWinTreeView, cHBWin, cIHBWinTreeView>
{
public:
    static constexpr uint32 kCLSID = 0x3AE8BAE1;
    static constexpr uint32 kHorizontalScrollbarID = 0x1756BAC7;
    static constexpr uint32 kVerticalScrollbarID = 0x1756BAC6;

    struct IconImage
    {
        cJXAutoRefCount<cIHBBuffer> mpBuffer;
        cJXRect mArea;
    };

    struct HBWinTreeView_TreeNode
    {
        int32 mnID = 0;
        int32 mnInsertAfter = kTVInsertLast;
        cJXString msText;
        void* mpUserData = nullptr;
        cJXAutoRefCount<cIHBFont> mpFont;
        uint32 mnTextColor = 0;
        uint32 mnSelectedTextColor = 0;
        uint32 mnTextBackgroundColor = 0;
        uint32 mnSelectedTextBackgroundColor = 0;
        int32 mnIconNormal = -1;
        int32 mnIconSelected = -1;
        int32 mnIconExpanded = -1;
        int32 mnIconExpandedSelected = -1;
        bool mbExpanded = false;
        bool mbIsRoot = false;
        bool mbSelected = false;
        bool mbListed = false;
        bool mbBoxRectValid = false;
        bool mbTextRectValid = false;
        bool mbIconRectValid = false;
        bool mbMarkedForRemoval = false;
        cJXRect mBoxRect;
        cJXRect mTextRect;
        cJXRect mIconRect;
        uint32 mnRow = 0;
        HBWinTreeView_TreeNode* mpParent = nullptr;
        std::vector<HBWinTreeView_TreeNode*> mChildren;
        uint32 mnChildCount = 0;

        // The field behind an icon or colour index (0 to 3).
        int32& Icon(int iconIdx);
        uint32& TextColor(int colorIdx);
        bool HasChildren() const { return !mChildren.empty(); }
    };
    using tNode = HBWinTreeView_TreeNode;

    cHBWinTreeView();

    bool SetTVFlag(uint32 flags, bool on) override;
    bool GetTVFlag(uint32 flags) override { return (mnTVFlags & flags) != 0; }
    bool SetGutters(uint32 x, uint32 y) override;
    bool GetGutters(uint32& x, uint32& y) override;
    bool SetIconGutter(uint32 gutter) override;
    uint32 GetIconGutter() override { return mnIconGutter; }
    bool SetLineProperties(int32 color, uint32 thickness) override;
    bool GetLineProperties(int32& color, uint32& thickness) override;
    bool SetRowHeight(uint32 height) override;
    uint32 GetRowHeight() override { return mnRowHeight; }
    bool SetMinMaxBoxSize(uint32 size) override;
    uint32 GetMinMaxBoxSize() override { return mnMinMaxBoxSize; }
    bool SetBackgroundColor(uint32 native) override;
    uint32 GetBackgroundColor() override;
    bool SetHighlightColor(uint32 native) override;
    uint32 GetHighlightColor() override { return mnDefaultTextColor[kTVColorSelectedTextBackground]; }

    bool AddDefaultImage(int handle, cIHBBuffer* buffer, const cJXRect& area) override;
    int AddImage(cIHBBuffer* buffer, const cJXRect& area) override;
    bool GetImage(int index, cIHBBuffer** buffer, cJXRect& area) override;
    bool ClearImageList() override;

    int InsertNode(TV_NodeInsertInfo* info) override;
    int InsertNode(int parentID, int insertAfter, const cIHBString& text, void* userData) override;
    int InsertNode(int parentID, int insertAfter, const cIHBString& text, int a, int b, int c,
                   int d) override;
    bool TransferNode(int id, int newParentID, int position) override;
    bool RemoveNode(int id) override;
    bool RemoveAllNodes() override { return RemoveNode(kTVRootID); }

    bool GetNodeInfo(int id, TV_NodeInfo& info) override;
    bool SetNodeInfo(int id, const TV_NodeInfo& info) override;
    const cIHBString& GetNodeText(int id) override;
    bool SetNodeText(int id, const cIHBString& text) override;
    void* GetNodeUserData(int id) override;
    bool SetNodeUserData(int id, void* userData) override;
    int GetNodeIcon(int id, int iconIdx) override;
    bool SetNodeIcon(int id, int iconIdx, int imageIndex) override;
    bool SetDefaultFont(cIHBFont* font) override;
    cIHBFont* GetNodeFont(int id) override;
    bool SetNodeFont(int id, cIHBFont* font) override;
    uint32 GetDefaultNodeTextColor(int colorIdx) override;
    bool SetDefaultNodeTextColor(int colorIdx, uint32 native) override;
    uint32 GetNodeTextColor(int id, int colorIdx) override;
    bool SetNodeTextColor(int id, int colorIdx, uint32 native) override;
    bool GetNodeExpanded(int id) override;
    bool SetNodeExpanded(int id, bool expanded) override;
    bool GetNodeVisible(int id) override;
    bool SetNodeVisible(int id) override;
    uint32 GetNodeChildrenCount(int id) override;
    bool GetNodeChildren(int id, int* out) override;
    bool GetNodeSelected(int id) override;
    int GetNodeParent(int id) override;
    int GetNodeInsertAfter(int id) override;

    uint32 GetSelectionSize() override { return uint32(mSelection.size()); }
    bool GetSelection(int* out) override;
    int GetSelection() override;
    bool AddSelection(int id, bool exclusive) override;
    bool RemoveSelection(int id) override;
    bool ClearSelection() override;

    cIHBWin* AsIHBWin() override { return this; }

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;

    // Drop feedback from the drag window: (x, y) is the drag image's
    // top-left corner in the view's window coordinates.
    void NotifyDrag(const std::vector<int32>& dragged, int32 x, int32 y);
    // Draws a node's icon and text with its top-left at (x, y).
    void DrawItem(cIHBBuffer* buffer, tNode* node, int32 x, int32 y);
    // The node under a point in window coordinates, laying out first.
    tNode* GetNodeAtCursorPosition(int32 x, int32 y);
    // Rows, the first visible row and the rows that fit, after layout.
    uint32 GetRowCount();
    uint32 GetFirstVisibleRow() { return mnFirstVisibleRow; }
    uint32 GetFullVisibleRows() { return mnFullVisibleRows; }
    uint32 GetVisibleRows() { return mnVisibleRows; }
    // The node's hit rectangles from the last paint, in content-buffer
    // coordinates; false when the node has no such rectangle.
    bool GetNodeHitRects(int id, cJXRect* box, cJXRect* icon, cJXRect* text);
    // Turns content-buffer coordinates into the window's.
    cJXPoint ContentToWindow(int32 x, int32 y) const;
    // Whether the ID map, the tree links and the rows agree.
    bool IsConsistent();

protected:
    ~cHBWinTreeView() override;

    int32 mnNextNodeID = 0;

private:
    tNode* Find(int32 id) const;
    bool MarkForLayout();
    void InternalInit();
    void FillDefaultImages();
    void MakeDefaultImage(int handle, uint32 native, bool triangle);
    void GrowRowHeightForFont(cIHBFont* font);
    void NoteImageSize(IconImage& image);
    int32 TakeNodeID();
    std::unique_ptr<tNode> MakeNode(const TV_NodeInfo& info);
    bool PlaceChild(tNode* parent, tNode* child, int32 position);
    bool IsInSubtree(const tNode* node, const tNode* top) const;
    void Unlink(tNode* node);
    void CollectSubtree(tNode* node, std::vector<tNode*>& nodes);
    void Notify(uint32 notice, uint64 p1, uint64 p2, uint64 p3);
    void NotifyExpansion(tNode* node);

    // Layout.
    void LayoutIfNeeded();
    void RecalculateAll();
    void ListRows(tNode* node, uint32 depth, int64& width);
    uint32 Pad() const;
    void SizeContentBuffer(int64 width);
    void CheckForScrollbars(int64 contentWidth);
    bool CreateScrollbar(bool vertical);
    void DeleteScrollbar(bool vertical);
    void LayoutScrollbars();
    void UpdateScrollbarValues(int64 contentWidth);
    void SetBarRange(cIHBWinScrollbar* bar, int32 maximum, uint32 lines, uint32 pages);

    // Painting.
    cJXRect DrawOrigin();
    void DrawNode(tNode* node, uint32& row, uint32 depth, std::vector<bool>& moreBelow, bool lastChild);
    void DrawNodeLines(tNode* node, uint32 row, int32 x, uint32 depth, const std::vector<bool>& moreBelow,
                       bool lastChild);
    void DrawLeafConnector(int32 x, int32 y, uint32 row, bool lastChild);
    void DrawItemText(cIHBBuffer* buffer, tNode* node, const cJXRect& textRect);
    int32 ItemIcon(const tNode* node) const;
    uint32 NativeBackground(cIHBBuffer* buffer) const;

    // Selection and input.
    void CompactSelection();
    void Deselect(tNode* node);
    void Toggle(int32 id);
    bool HitRect(tNode* node, int32 x, int32 y, cJXRect& hit, int& which);
    void SelectByClick(int32 id, bool control);
    bool NavigationKey(uint32 key);
    void ScrollTo(uint32 row);
    void Drag();
    bool AskToDrag();
    cJXAutoRefCount<cIHBBuffer> MakeDragImage(const std::vector<int32>& dragged);
    void Drop(const std::vector<int32>& dragged);

    std::map<int32, std::unique_ptr<tNode>> mNodeMap;
    std::vector<tNode*> mRows;
    std::vector<tNode*> mSelection;
    tNode* mpRootNode = nullptr;
    cJXAutoRefCount<cIHBFont> mpDefaultFont;
    uint32 mnDefaultImageSize = 11;
    bool mbInternalInitDone = false;
    bool mbNeedsRecalc = false;
    bool mbSelectionListDirty = false;
    bool mbHasHorizontalScrollbar = false;
    bool mbHasVerticalScrollbar = false;
    bool mbDropAbove = false;
    bool mbBackgroundSet = false;
    uint32 mnBackgroundColor = 0;
    uint32 mnRowHeight = 16;
    uint32 mnIconSize = 0;
    uint32 mnMinMaxBoxSize = 9;
    uint32 mnIconGutter = 3;
    uint32 mnGutterX = 3;
    uint32 mnGutterY = 3;
    int32 mnHorizontalScroll = 0;
    uint32 mnScrollbarSize = 0;
    uint32 mnTVFlags = kTVDisplayNodeIcons | kTVDisplayTreeLines | kTVFillBackground;
    cJXAutoRefCount<cIHBBuffer> mpContentBuffer;
    cJXAutoRefCount<cIHBWinScrollbar> mpHorizontalScrollbar;
    cJXAutoRefCount<cIHBWinScrollbar> mpVerticalScrollbar;
    uint32 mnFirstVisibleRow = 0;
    uint32 mnLastVisibleRow = 0;
    uint32 mnRowCount = 0;
    uint32 mnVisibleRows = 0;
    uint32 mnFullVisibleRows = 0;
    int32 mnLineColor = 0;
    uint32 mnLineThickness = 1;
    std::array<uint32, 4> mnDefaultTextColor{};
    std::array<bool, 4> mbDefaultTextColorSet{};
    cJXRect mSourceRect;
    cJXRect mDestRect;
    cJXString msEmptyText;
    std::vector<IconImage> mImages;
    // Guards the drag and drop against starting again from inside itself.
    bool mbDragging = false;
};
