// The tree view's selection, mouse and key handling, and dragging nodes.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeViewClickPair.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeViewDrag.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cJXKeyboard.h"

#include <algorithm>

namespace
{
constexpr uint32 kTreeKeyReturn = 13;
constexpr uint32 kTreeKeyControl = 17;
constexpr uint32 kTreeKeyEscape = 27;
constexpr uint32 kTreeKeyPageUp = 33;
constexpr uint32 kTreeKeyPageDown = 34;
constexpr uint32 kTreeKeyEnd = 35;
constexpr uint32 kTreeKeyHome = 36;
constexpr uint32 kTreeKeyLeft = 37;
constexpr uint32 kTreeKeyUp = 38;
constexpr uint32 kTreeKeyRight = 39;
constexpr uint32 kTreeKeyDown = 40;
constexpr uint32 kTreeLeftButton = 0x10;

enum tTreeHit
{
    kTreeHitNone,
    kTreeHitBox,
    kTreeHitIcon,
    kTreeHitText,
};

bool ContainsInclusive(const cJXRect& rect, int32 x, int32 y)
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}
} // namespace

// ---------------------------------------------------------------------------
// Selection

bool cHBWinTreeView::AddSelection(int id, bool exclusive)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    if (!mSelection.empty() && (exclusive || !(mnTVFlags & kTVMultiSelect)))
    {
        for (tNode* chosen : mSelection)
            chosen->mbSelected = false;
        mSelection.clear();
    }
    if (node->mbSelected)
        return true;
    SetNodeVisible(id);
    if (!(node = Find(id)))
        return false;
    node->mbSelected = true;
    mSelection.push_back(node);
    InvalidateSelfAndParents();
    Notify(kTVNoticeSelectionChanged, GetID(), 0, 0);
    return true;
}

bool cHBWinTreeView::RemoveSelection(int id)
{
    tNode* node = Find(id);
    const auto found = std::find(mSelection.begin(), mSelection.end(), node);
    if (!node || found == mSelection.end())
        return false;
    node->mbSelected = false;
    mSelection.erase(found);
    InvalidateSelfAndParents();
    Notify(kTVNoticeSelectionChanged, GetID(), 0, 0);
    return true;
}

bool cHBWinTreeView::ClearSelection()
{
    if (mSelection.empty())
        return true;
    for (tNode* chosen : mSelection)
        chosen->mbSelected = false;
    mSelection.clear();
    InvalidateSelfAndParents();
    Notify(kTVNoticeSelectionChanged, GetID(), 0, 0);
    return true;
}

bool cHBWinTreeView::GetSelection(int* out)
{
    if (!out)
        return false;
    for (const tNode* chosen : mSelection)
        *out++ = chosen->mnID;
    return true;
}

int cHBWinTreeView::GetSelection()
{
    return mSelection.empty() ? -1 : mSelection.front()->mnID;
}

void cHBWinTreeView::CompactSelection()
{
    mbSelectionListDirty = false;
    const size_t before = mSelection.size();
    std::erase_if(mSelection, [](const tNode* chosen) { return !chosen->mbSelected; });
    if (mSelection.size() != before)
        Notify(kTVNoticeSelectionChanged, GetID(), 0, 0);
}

void cHBWinTreeView::Deselect(tNode* node)
{
    for (tNode* child : node->mChildren)
    {
        if (child->mbSelected)
        {
            child->mbSelected = false;
            mbSelectionListDirty = true;
        }
        Deselect(child);
    }
}

bool cHBWinTreeView::GetNodeVisible(int id)
{
    LayoutIfNeeded();
    const tNode* node = Find(id);
    return node && node->mbListed && node->mnRow >= mnFirstVisibleRow &&
           node->mnRow < uint64(mnFirstVisibleRow) + mnFullVisibleRows;
}

bool cHBWinTreeView::SetNodeVisible(int id)
{
    if (!Find(id))
        return false;
    LayoutIfNeeded();
    if (!Find(id)->mbListed)
    {
        // Collected first: an owner answering a notice may change the tree.
        std::vector<int32> collapsed;
        for (tNode* above = Find(id)->mpParent; above; above = above->mpParent)
            if (!above->mbExpanded)
                collapsed.push_back(above->mnID);
        for (int32 ancestor : collapsed)
            SetNodeExpanded(ancestor, true);
        LayoutIfNeeded();
    }
    tNode* node = Find(id);
    if (!node || !node->mbListed)
        return false;
    ScrollTo(node->mnRow);
    return true;
}

void cHBWinTreeView::ScrollTo(uint32 row)
{
    if (!mpVerticalScrollbar)
        return;
    cJXAutoRefCount<cIHBWinScrollbar> bar = mpVerticalScrollbar;
    if (row < mnFirstVisibleRow)
        bar->SetValue(int(row));
    else if (row >= uint64(mnFirstVisibleRow) + mnFullVisibleRows)
        bar->SetValue(int(int64(row) - mnFullVisibleRows + 1));
}

// ---------------------------------------------------------------------------
// Mouse

cHBWinTreeView::tNode* cHBWinTreeView::GetNodeAtCursorPosition(int32 x, int32 y)
{
    LayoutIfNeeded();
    const int64 inX = int64(x) - mnGutterX;
    const int64 inY = int64(y) - mnGutterY;
    if (inX < mSourceRect.left || inX > mSourceRect.right || inY < mSourceRect.top ||
        inY > mSourceRect.bottom)
        return nullptr;
    const int64 row = int64(mnFirstVisibleRow) + inY / mnRowHeight;
    if (row > int64(mnLastVisibleRow) || row >= int64(mRows.size()))
        return nullptr;
    return mRows[size_t(row)];
}

bool cHBWinTreeView::GetNodeHitRects(int id, cJXRect* box, cJXRect* icon, cJXRect* text)
{
    const tNode* node = Find(id);
    if (!node)
        return false;
    const std::pair<cJXRect*, std::pair<bool, cJXRect>> rects[] = {
        {box, {node->mbBoxRectValid, node->mBoxRect}},
        {icon, {node->mbIconRectValid, node->mIconRect}},
        {text, {node->mbTextRectValid, node->mTextRect}},
    };
    bool all = true;
    for (const auto& [out, rect] : rects)
        if (out)
        {
            all = all && rect.first;
            *out = rect.first ? rect.second : cJXRect{};
        }
    return all;
}

bool cHBWinTreeView::HitRect(tNode* node, int32 x, int32 y, cJXRect& hit, int& which)
{
    const int32 contentX = x + mnHorizontalScroll - int32(mnGutterX);
    const int32 contentY = y - int32(mnGutterY);
    const struct
    {
        bool valid;
        const cJXRect& rect;
        int which;
    } rects[] = {
        {node->mbBoxRectValid, node->mBoxRect, kTreeHitBox},
        {node->mbIconRectValid, node->mIconRect, kTreeHitIcon},
        {node->mbTextRectValid, node->mTextRect, kTreeHitText},
    };
    for (const auto& candidate : rects)
        if (candidate.valid && ContainsInclusive(candidate.rect, contentX, contentY))
        {
            hit = candidate.rect;
            which = candidate.which;
            return true;
        }
    which = kTreeHitNone;
    return false;
}

void cHBWinTreeView::Toggle(int32 id)
{
    tNode* node = Find(id);
    if (!node)
        return;
    node->mbExpanded = !node->mbExpanded;
    if (!node->mbExpanded)
        Deselect(node);
    MarkForLayout();
    NotifyExpansion(node);
}

void cHBWinTreeView::SelectByClick(int32 id, bool control)
{
    const tNode* node = Find(id);
    if (!node)
        return;
    if (control && (mnTVFlags & kTVMultiSelect))
        node->mbSelected ? RemoveSelection(id) : AddSelection(id, false);
    else
        AddSelection(id, true);
}

bool cHBWinTreeView::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    const bool control = cJXKeyboard::IsKeyDownNowStatic(kTreeKeyControl);
    tNode* node = GetNodeAtCursorPosition(x, y);
    if (!node)
        return false;
    const int32 id = node->mnID;
    SetNodeVisible(id);
    cIHBWinCtrlMgr* controls = JX::WCM();
    cHBWinTreeViewClickPair& pair = cHBWinTreeViewClickPair::Shared();
    const bool isDouble = pair.Click(this, id, controls ? controls->GetDoubleClickTimeMilliseconds() : 0);
    cJXRect hit;
    int which = kTreeHitNone;
    node = Find(id);
    const bool struck = node && HitRect(node, x, y, hit, which);
    if (!struck)
        which = kTreeHitNone;
    else if (which == kTreeHitBox)
    {
        pair.SetLastArea(hit);
        Toggle(id);
    }
    else if (isDouble && hit == pair.LastArea())
    {
        Notify(kTVNoticeActivated, GetID(), uint64(int64(id)), 0);
        const tNode* activated = Find(id);
        if (activated && (activated->mbBoxRectValid || activated->mbIsRoot))
            Toggle(id);
        else
            SelectByClick(id, control);
    }
    else
    {
        pair.SetLastArea(hit);
        SelectByClick(id, control);
    }
    Notify(kTVNoticeClicked, uint64(int64(id)), 0, 0);
    return true;
}

bool cHBWinTreeView::HBOnMouseDownR(int32 x, int32 y, uint32)
{
    tNode* node = GetNodeAtCursorPosition(x, y);
    if (!node)
        return false;
    const int32 id = node->mnID;
    SetNodeVisible(id);
    cJXRect hit;
    int which = kTreeHitNone;
    if ((node = Find(id)) && HitRect(node, x, y, hit, which) && which != kTreeHitBox)
    {
        AddSelection(id, true);
        Notify(kTVNoticeRightClick, uint64(int64(id)), 0, 0);
        Notify(kTVNoticeClicked, uint64(int64(id)), 0, 0);
    }
    return true;
}

bool cHBWinTreeView::HBOnMouseWheel(int32, int32, uint32, int32 delta)
{
    if (!mpVerticalScrollbar)
        return true;
    cJXAutoRefCount<cIHBWinScrollbar> bar = mpVerticalScrollbar;
    if (delta >= 0 && mnFirstVisibleRow > 0)
        bar->SetValue(int(mnFirstVisibleRow - 1));
    else if (delta < 0 && uint64(mnFirstVisibleRow) + mnFullVisibleRows < mnRowCount)
        bar->SetValue(int(mnFirstVisibleRow + 1));
    return true;
}

// ---------------------------------------------------------------------------
// Keys

bool cHBWinTreeView::HBOnKeyDown(uint32 key, uint32)
{
    if (key == kTreeKeyReturn)
    {
        std::vector<int32> chosen;
        for (const tNode* node : mSelection)
            chosen.push_back(node->mnID);
        for (int32 id : chosen)
        {
            Notify(kTVNoticeActivated, GetID(), uint64(int64(id)), 0);
            const tNode* node = Find(id);
            if (node && (node->mbBoxRectValid || node->mbIsRoot))
                Toggle(id);
        }
    }
    else if (key == kTreeKeyEscape)
        ClearSelection();
    else
        NavigationKey(key);
    return true;
}

bool cHBWinTreeView::HBOnKeyUp(uint32 key, uint32 flags)
{
    return cHBWin::HBOnKeyUp(key, flags);
}

bool cHBWinTreeView::NavigationKey(uint32 key)
{
    LayoutIfNeeded();
    if (mRows.empty() || key < kTreeKeyPageUp || key > kTreeKeyDown)
        return false;
    const bool none = mSelection.empty();
    int64 row = none || !mSelection.back()->mbListed ? 0 : mSelection.back()->mnRow;
    tNode* current = none ? nullptr : mSelection.back();
    switch (key)
    {
    case kTreeKeyPageUp:
        row -= mnFullVisibleRows;
        break;
    case kTreeKeyPageDown:
        row += mnFullVisibleRows;
        break;
    case kTreeKeyEnd:
        row = int64(mnRowCount) - 1;
        break;
    case kTreeKeyHome:
        row = 0;
        break;
    case kTreeKeyLeft:
        if (current && current->mbExpanded && current->HasChildren())
            SetNodeExpanded(current->mnID, false);
        else if (current)
            row = current->mpParent && current->mpParent->mbListed ? current->mpParent->mnRow : 0;
        break;
    case kTreeKeyRight:
        if (current && !current->mbExpanded && current->HasChildren())
            SetNodeExpanded(current->mnID, true);
        else if (current)
            ++row;
        break;
    case kTreeKeyUp:
        --row;
        break;
    default:
        ++row;
        break;
    }
    LayoutIfNeeded();
    if (mRows.empty())
        return true;
    row = std::clamp<int64>(row, 0, int64(mRows.size()) - 1);
    return AddSelection(mRows[size_t(row)]->mnID, true);
}

// ---------------------------------------------------------------------------
// Dragging

bool cHBWinTreeView::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    if (mbDragging || !(modifiers & kTreeLeftButton) || mSelection.empty())
        return true;
    const tNode* under = GetNodeAtCursorPosition(x, y);
    if (under && under->mbSelected)
        return true;
    if (AskToDrag())
        Drag();
    return true;
}

bool cHBWinTreeView::AskToDrag()
{
    cIHBWin* target = GetNotificationTarget();
    if (!target || !IsWindowValid(target))
        return false;
    bool agreed = false;
    cHBMessage query{kTVNoticeDragQuery, GetID(), uint64(reinterpret_cast<uintptr_t>(&agreed)), 0};
    return target->DoMessage(query) && agreed;
}

cJXAutoRefCount<cIHBBuffer> cHBWinTreeView::MakeDragImage(const std::vector<int32>& dragged)
{
    int32 width = 0;
    for (int32 id : dragged)
    {
        const tNode* node = Find(id);
        if (node->mbBoxRectValid)
            width = std::max(width, node->mBoxRect.right);
        if (node->mbIconRectValid)
            width = std::max(width, node->mIconRect.right);
        if (node->mbTextRectValid)
            width = std::max(width, node->mTextRect.right);
    }
    cJXAutoRefCount<cIHBBuffer> image;
    cIHBGraphicSystem* graphics = JX::GS();
    const uint64 height = uint64(dragged.size()) * mnRowHeight;
    if (!graphics || width <= 0 || height > INT32_MAX ||
        !graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(image.AsPPVoidParam())) ||
        !image->Init(uint32(width), uint32(height), {cHBBufferColorType::kColorTypeScreen, 0}))
        return nullptr;
    image->Fill(0xFFFFFFFF, nullptr);
    return image;
}

void cHBWinTreeView::Drag()
{
    std::vector<int32> dragged;
    for (const tNode* node : mSelection)
        dragged.push_back(node->mnID);
    cJXAutoRefCount<cIHBBuffer> image = MakeDragImage(dragged);
    cIHBWinMgr* windows = GetWindowManager();
    if (!image || !windows)
        return;
    mbDragging = true;
    ClearSelection();
    int32 y = 0;
    for (int32 id : dragged)
    {
        if (tNode* node = Find(id))
            DrawItem(image, node, 0, y);
        y += int32(mnRowHeight);
    }
    cJXAutoRefCount<cHBWinTreeViewDrag> window(new cHBWinTreeViewDrag(this, dragged, image));
    windows->DoModalWin(window);
    // The picture goes with the drag, wherever the loop left it.
    if (cIHBWin* holder = window->GetParentWin())
        holder->ChildRemove(window);
    Drop(dragged);
    mbDropAbove = false;
    mbDragging = false;
    InvalidateSelfAndParents();
    image->Shutdown();
}

void cHBWinTreeView::Drop(const std::vector<int32>& dragged)
{
    tNode* target = mSelection.empty() ? nullptr : mSelection.front();
    if (!target)
        return;
    int32 parent = target->mnID;
    int32 position = kTVInsertFirst;
    if (mbDropAbove && target->mpParent)
    {
        parent = target->mpParent->mnID;
        const auto& siblings = target->mpParent->mChildren;
        const auto at = std::find(siblings.begin(), siblings.end(), target);
        position = at == siblings.begin() ? kTVInsertFirst : (*(at - 1))->mnID;
    }
    else if (mbDropAbove)
        position = target->mnID;
    ClearSelection();
    for (int32 id : dragged)
        AddSelection(id, false);
    Notify(kTVNoticeDropped, GetID(), uint64(int64(parent)), uint64(int64(position)));
}

void cHBWinTreeView::NotifyDrag(const std::vector<int32>& dragged, int32 x, int32 y)
{
    const int32 probeY = y + int32(mnRowHeight / 4);
    tNode* target = GetNodeAtCursorPosition(x, probeY);
    const int64 inRow = (int64(probeY) - mnGutterY) % int64(mnRowHeight);
    const bool above = (inRow < 0 ? inRow + mnRowHeight : inRow) < int64(mnRowHeight / 2);
    const tNode* current = mSelection.empty() ? nullptr : mSelection.front();
    if (target == current && mbDropAbove == above)
        return;
    for (const tNode* node = target; node && target; node = node->mpParent)
        if (std::find(dragged.begin(), dragged.end(), node->mnID) != dragged.end())
            target = nullptr;
    mbDropAbove = above;
    if (target)
        AddSelection(target->mnID, true);
    else
        ClearSelection();
    InvalidateSelfAndParents();
}
