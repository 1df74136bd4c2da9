#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

class cIHBBuffer;
class cIHBFont;
class cIHBWin;

// A hierarchy of text nodes shown as indented rows with icons, connecting
// lines and expand boxes. Every node has an ID handed out once and never
// again; node 0 is the root, which always exists and is hidden unless
// kTVDisplayRoot is set. Colours are native pixel values.
class cIHBWinTreeView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AE8BAD2;

    enum TV_Flag : uint32
    {
        kTVDisplayRoot = 0x02,
        kTVDisplayNodeIcons = 0x04,
        kTVDisplayTreeLines = 0x08,
        kTVMultiSelect = 0x10,
        kTVFillBackground = 0x20,
    };
    enum TV_NodeIconIdx : int
    {
        kTVIconNormal = 0,
        kTVIconExpanded = 1,
        kTVIconSelected = 2,
        kTVIconExpandedSelected = 3,
    };
    enum TV_NodeTextColorIdx : int
    {
        kTVColorText = 0,
        kTVColorTextBackground = 1,
        kTVColorSelectedText = 2,
        kTVColorSelectedTextBackground = 3,
    };
    enum TV_DefaultImageHandle : int
    {
        kTVImageNormal = 0,
        kTVImageSelected = 1,
        kTVImageExpanded = 2,
        kTVImageExpandedSelected = 3,
    };
    // Window messages sent to the notification target; the type is the code.
    enum tNotice : uint32
    {
        kTVNoticeSelectionChanged = 0x1AF5A13A,
        kTVNoticeActivated = 0x1AF5A13B,
        kTVNoticeExpanded = 0x1AF5A13C,
        kTVNoticeCollapsed = 0x1AF5A13D,
        kTVNoticeRightClick = 0x1AF5A13E,
        kTVNoticeClicked = 0x1AF5A13F,
        kTVNoticeDragQuery = 0x1AF5A140,
        kTVNoticeDropped = 0x1AF5A141,
    };
    // Insertion and transfer positions besides a sibling's ID.
    static constexpr int kTVInsertFirst = -2;
    static constexpr int kTVInsertLast = -3;
    static constexpr int kTVInsertSorted = -4;
    static constexpr int kTVRootID = 0;

    // A node's public description.
    struct TV_NodeInfo
    {
        TV_NodeInfo() : mpText(new cJXString) { mpText->AddRef(); }
        TV_NodeInfo(const TV_NodeInfo& other) : TV_NodeInfo() { *this = other; }
        TV_NodeInfo& operator=(const TV_NodeInfo& other)
        {
            if (this == &other)
                return *this;
            mpText->Copy(*other.mpText);
            mpUserData = other.mpUserData;
            mnIconNormal = other.mnIconNormal;
            mnIconSelected = other.mnIconSelected;
            mnIconExpanded = other.mnIconExpanded;
            mnIconExpandedSelected = other.mnIconExpandedSelected;
            mpFont = other.mpFont;
            mnTextColor = other.mnTextColor;
            mnSelectedTextColor = other.mnSelectedTextColor;
            mnTextBackgroundColor = other.mnTextBackgroundColor;
            mnSelectedTextBackgroundColor = other.mnSelectedTextBackgroundColor;
            mbExpanded = other.mbExpanded;
            mbIsRoot = other.mbIsRoot;
            mbVisible = other.mbVisible;
            mbSelected = other.mbSelected;
            mChildren = other.mChildren;
            return *this;
        }
        ~TV_NodeInfo() { mpText->Release(); }

        cIHBString* mpText;
        void* mpUserData = nullptr;
        int mnIconNormal = -1;
        int mnIconSelected = -1;
        int mnIconExpanded = -1;
        int mnIconExpandedSelected = -1;
        cIHBFont* mpFont = nullptr;
        uint32 mnTextColor = 0;
        uint32 mnSelectedTextColor = 0xFFFFFFFF;
        uint32 mnTextBackgroundColor = 0xFFFFFFFF;
        uint32 mnSelectedTextBackgroundColor = 0;
        bool mbExpanded = true;
        bool mbIsRoot = false;
        bool mbVisible = true;
        bool mbSelected = false;
        std::vector<int> mChildren;
    };
    struct TV_NodeInsertInfo
    {
        int mnParentID = 0;
        int mnInsertAfter = kTVInsertLast;
        TV_NodeInfo mNodeInfo;
    };

    virtual bool SetTVFlag(uint32 flags, bool on) = 0;
    // True when any of the bits is set.
    virtual bool GetTVFlag(uint32 flags) = 0;
    virtual bool SetGutters(uint32 x, uint32 y) = 0;
    virtual bool GetGutters(uint32& x, uint32& y) = 0;
    virtual bool SetIconGutter(uint32 gutter) = 0;
    virtual uint32 GetIconGutter() = 0;
    virtual bool SetLineProperties(int32 color, uint32 thickness) = 0;
    virtual bool GetLineProperties(int32& color, uint32& thickness) = 0;
    virtual bool SetRowHeight(uint32 height) = 0;
    virtual uint32 GetRowHeight() = 0;
    // Limited to the side of the default images.
    virtual bool SetMinMaxBoxSize(uint32 size) = 0;
    virtual uint32 GetMinMaxBoxSize() = 0;
    virtual bool SetBackgroundColor(uint32 native) = 0;
    virtual uint32 GetBackgroundColor() = 0;
    virtual bool SetHighlightColor(uint32 native) = 0;
    virtual uint32 GetHighlightColor() = 0;

    // Images: entries 0 to 3 are the defaults; an empty area means the whole
    // buffer. The list holds one reference on each buffer.
    virtual bool AddDefaultImage(int handle, cIHBBuffer* buffer, const cJXRect& area) = 0;
    // The new entry's index; -1 for a null buffer.
    virtual int AddImage(cIHBBuffer* buffer, const cJXRect& area) = 0;
    // No reference added; false past the end of the list.
    virtual bool GetImage(int index, cIHBBuffer** buffer, cJXRect& area) = 0;
    virtual bool ClearImageList() = 0;

    // The new node's ID, or -1 when the parent or the sibling named by the
    // position does not exist. Positions: kTVInsertFirst, kTVInsertLast,
    // kTVInsertSorted or the ID of the sibling to insert before.
    virtual int InsertNode(TV_NodeInsertInfo* info) = 0;
    virtual int InsertNode(int parentID, int insertAfter, const cIHBString& text, void* userData) = 0;
    // a, b, c, d: the normal, selected, expanded and expanded-selected icons.
    virtual int InsertNode(int parentID, int insertAfter, const cIHBString& text, int a, int b, int c,
                           int d) = 0;
    // Moves a node with its subtree: kTVInsertFirst, kTVInsertLast or after
    // the sibling with that ID. Refused for the root, an unknown ID, or a new
    // parent inside the moved subtree.
    virtual bool TransferNode(int id, int newParentID, int position) = 0;
    // Removing the root removes everything but the root.
    virtual bool RemoveNode(int id) = 0;
    virtual bool RemoveAllNodes() = 0;

    virtual bool GetNodeInfo(int id, TV_NodeInfo& info) = 0;
    virtual bool SetNodeInfo(int id, const TV_NodeInfo& info) = 0;
    virtual const cIHBString& GetNodeText(int id) = 0;
    virtual bool SetNodeText(int id, const cIHBString& text) = 0;
    virtual void* GetNodeUserData(int id) = 0;
    virtual bool SetNodeUserData(int id, void* userData) = 0;
    virtual int GetNodeIcon(int id, int iconIdx) = 0;
    virtual bool SetNodeIcon(int id, int iconIdx, int imageIndex) = 0;
    virtual bool SetDefaultFont(cIHBFont* font) = 0;
    virtual cIHBFont* GetNodeFont(int id) = 0;
    // A null font means the default font.
    virtual bool SetNodeFont(int id, cIHBFont* font) = 0;
    virtual uint32 GetDefaultNodeTextColor(int colorIdx) = 0;
    virtual bool SetDefaultNodeTextColor(int colorIdx, uint32 native) = 0;
    virtual uint32 GetNodeTextColor(int id, int colorIdx) = 0;
    virtual bool SetNodeTextColor(int id, int colorIdx, uint32 native) = 0;
    virtual bool GetNodeExpanded(int id) = 0;
    virtual bool SetNodeExpanded(int id, bool expanded) = 0;
    // Whether the node's row lies among the fully visible rows.
    virtual bool GetNodeVisible(int id) = 0;
    // Expands the collapsed ancestors and scrolls the node's row into view.
    virtual bool SetNodeVisible(int id) = 0;
    virtual uint32 GetNodeChildrenCount(int id) = 0;
    // out holds GetNodeChildrenCount entries.
    virtual bool GetNodeChildren(int id, int* out) = 0;
    virtual bool GetNodeSelected(int id) = 0;
    // -1 for the root or an unknown node.
    virtual int GetNodeParent(int id) = 0;
    virtual int GetNodeInsertAfter(int id) = 0;

    virtual uint32 GetSelectionSize() = 0;
    // out holds GetSelectionSize entries, in selection order.
    virtual bool GetSelection(int* out) = 0;
    // The first selected node, or -1.
    virtual int GetSelection() = 0;
    virtual bool AddSelection(int id, bool exclusive) = 0;
    virtual bool RemoveSelection(int id) = 0;
    virtual bool ClearSelection() = 0;

    virtual cIHBWin* AsIHBWin() = 0;
};
