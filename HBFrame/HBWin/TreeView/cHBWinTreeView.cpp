#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeViewClickPair.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr int kTreeSystemFontID = 0x68963C4C;
constexpr int kTreeTransparentColorID = 0x08963F6C;
constexpr int kTreeImageCount = 4;

bool IsIndex4(int index)
{
    return index >= 0 && index < 4;
}

// Byte order over the shorter length, then the shorter text first.
bool TextLess(const cJXString& a, const cJXString& b)
{
    const uint32 shorter = std::min(a.Strlen(), b.Strlen());
    const int order = shorter ? std::memcmp(a.Data(), b.Data(), shorter) : 0;
    return order != 0 ? order < 0 : a.Strlen() < b.Strlen();
}

uint32 FontHeight(cIHBFont* font)
{
    return font ? uint32(std::max(0, font->CharHeight(nullptr, 0))) : 0;
}
} // namespace

int32& cHBWinTreeView::HBWinTreeView_TreeNode::Icon(int iconIdx)
{
    switch (iconIdx)
    {
    case kTVIconExpanded:
        return mnIconExpanded;
    case kTVIconSelected:
        return mnIconSelected;
    case kTVIconExpandedSelected:
        return mnIconExpandedSelected;
    default:
        return mnIconNormal;
    }
}

uint32& cHBWinTreeView::HBWinTreeView_TreeNode::TextColor(int colorIdx)
{
    switch (colorIdx)
    {
    case kTVColorTextBackground:
        return mnTextBackgroundColor;
    case kTVColorSelectedText:
        return mnSelectedTextColor;
    case kTVColorSelectedTextBackground:
        return mnSelectedTextBackgroundColor;
    default:
        return mnTextColor;
    }
}

cHBWinTreeView::cHBWinTreeView() = default;

cHBWinTreeView::~cHBWinTreeView()
{
    cHBWinTreeViewClickPair::Shared().Forget(this);
    if (GetFlag(Initialized))
        cHBWinTreeView::Shutdown();
}

cHBWinTreeView::tNode* cHBWinTreeView::Find(int32 id) const
{
    const auto found = mNodeMap.find(id);
    return found == mNodeMap.end() ? nullptr : found->second.get();
}

bool cHBWinTreeView::MarkForLayout()
{
    mbNeedsRecalc = true;
    InvalidateSelfAndParents();
    return true;
}

void cHBWinTreeView::Notify(uint32 notice, uint64 p1, uint64 p2, uint64 p3)
{
    if (cIHBWin* target = GetNotificationTarget())
        SendMsg(target, notice, p1, p2, p3);
}

void cHBWinTreeView::NotifyExpansion(tNode* node)
{
    Notify(node->mbExpanded ? kTVNoticeExpanded : kTVNoticeCollapsed, GetID(), uint64(int64(node->mnID)), 0);
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinTreeView::Init()
{
    if (GetFlag(Initialized))
        return true;
    InternalInit();
    if (!cHBWin::Init())
        return false;
    RecalculateAll();
    return true;
}

void cHBWinTreeView::InternalInit()
{
    if (mbInternalInitDone)
        return;
    mbInternalInitDone = true;
    if (!mbBackgroundSet)
    {
        mnBackgroundColor = 0xFFFFFFFF;
        mbBackgroundSet = true;
    }
    const uint32 defaults[4] = {MakeFillColor(0, 0, 0), MakeFillColor(255, 255, 255),
                                MakeFillColor(255, 255, 255), MakeFillColor(0, 0, 0)};
    for (int index = 0; index < 4; ++index)
        if (!mbDefaultTextColorSet[size_t(index)])
            SetDefaultNodeTextColor(index, defaults[index]);
    if (!mpDefaultFont)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            mpDefaultFont = controls->SystemFont(kTreeSystemFontID);
    FillDefaultImages();
    if (!mpRootNode)
    {
        TV_NodeInfo info;
        info.mnIconNormal = kTVImageNormal;
        info.mnIconSelected = kTVImageSelected;
        info.mnIconExpanded = kTVImageExpanded;
        info.mnIconExpandedSelected = kTVImageExpandedSelected;
        std::unique_ptr<tNode> root = MakeNode(info);
        root->mnID = TakeNodeID();
        root->mbIsRoot = true;
        root->mbExpanded = true;
        mpRootNode = root.get();
        mNodeMap[root->mnID] = std::move(root);
    }
    cIHBGraphicSystem* graphics = JX::GS();
    if (graphics && graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(mpContentBuffer.AsPPVoidParam())) &&
        !mpContentBuffer->Init(1, 1, {cHBBufferColorType::kColorTypeScreen, 0}))
        mpContentBuffer = nullptr;
}

void cHBWinTreeView::FillDefaultImages()
{
    for (int handle = 0; handle < kTreeImageCount; ++handle)
    {
        const bool empty = size_t(handle) >= mImages.size() || !mImages[size_t(handle)].mpBuffer;
        if (!empty)
            continue;
        const bool red = handle == kTVImageSelected || handle == kTVImageExpandedSelected;
        const bool triangle = handle >= kTVImageExpanded;
        MakeDefaultImage(handle, red ? MakeFillColor(220, 0, 0) : MakeFillColor(0, 0, 150), triangle);
    }
}

void cHBWinTreeView::MakeDefaultImage(int handle, uint32 native, bool triangle)
{
    cIHBGraphicSystem* graphics = JX::GS();
    cJXAutoRefCount<cIHBBuffer> image;
    if (!graphics || !graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(image.AsPPVoidParam())) ||
        !image->Init(mnDefaultImageSize, mnDefaultImageSize, {cHBBufferColorType::kColorTypeScreen, 0}))
        return;
    if (!triangle)
        image->Fill(native, nullptr);
    else
    {
        cIHBWinCtrlMgr* controls = JX::WCM();
        const uint32 key = controls ? controls->DefaultColor(kTreeTransparentColorID) : 0;
        image->SetTransparency(key);
        image->Fill(key, nullptr);
        const float size = float(mnDefaultImageSize);
        DrawTriangle(image, 0, 0, float(mnDefaultImageSize / 2), size, size, 0, native);
    }
    AddDefaultImage(handle, image, {});
}

bool cHBWinTreeView::Shutdown()
{
    mSelection.clear();
    mRows.clear();
    mNodeMap.clear();
    mpRootNode = nullptr;
    mImages.clear();
    mpDefaultFont = nullptr;
    mpContentBuffer = nullptr;
    DeleteScrollbar(false);
    DeleteScrollbar(true);
    return cHBWin::Shutdown();
}

bool cHBWinTreeView::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool set = cHBWin::SetArea(left, top, right, bottom);
    mbNeedsRecalc = true;
    return set;
}

// ---------------------------------------------------------------------------
// Appearance

bool cHBWinTreeView::SetTVFlag(uint32 flags, bool on)
{
    const uint32 before = mnTVFlags;
    mnTVFlags = on ? mnTVFlags | flags : mnTVFlags & ~flags;
    if (mnTVFlags != before)
        MarkForLayout();
    return true;
}

bool cHBWinTreeView::SetGutters(uint32 x, uint32 y)
{
    if (x == mnGutterX && y == mnGutterY)
        return true;
    mnGutterX = x;
    mnGutterY = y;
    return MarkForLayout();
}

bool cHBWinTreeView::GetGutters(uint32& x, uint32& y)
{
    x = mnGutterX;
    y = mnGutterY;
    return true;
}

bool cHBWinTreeView::SetIconGutter(uint32 gutter)
{
    if (gutter == mnIconGutter)
        return true;
    mnIconGutter = gutter;
    return MarkForLayout();
}

bool cHBWinTreeView::SetLineProperties(int32 color, uint32 thickness)
{
    mnLineColor = color;
    mnLineThickness = thickness;
    return true;
}

bool cHBWinTreeView::GetLineProperties(int32& color, uint32& thickness)
{
    color = mnLineColor;
    thickness = mnLineThickness;
    return true;
}

bool cHBWinTreeView::SetRowHeight(uint32 height)
{
    // Rows divide the view: a zero height would divide by zero.
    height = std::max<uint32>(height, 1);
    if (height == mnRowHeight)
        return true;
    mnRowHeight = height;
    return MarkForLayout();
}

bool cHBWinTreeView::SetMinMaxBoxSize(uint32 size)
{
    size = std::min(size, mnDefaultImageSize);
    if (size == mnMinMaxBoxSize)
        return true;
    mnMinMaxBoxSize = size;
    return MarkForLayout();
}

bool cHBWinTreeView::SetBackgroundColor(uint32 native)
{
    const uint32 packed = ConvertNativeToPackedRGB(native);
    if (mbBackgroundSet && packed == mnBackgroundColor)
        return true;
    mnBackgroundColor = packed;
    mbBackgroundSet = true;
    return MarkForLayout();
}

uint32 cHBWinTreeView::GetBackgroundColor()
{
    return ConvertPackedRGBToNative(mnBackgroundColor);
}

bool cHBWinTreeView::SetHighlightColor(uint32 native)
{
    const bool changed = GetHighlightColor() != native;
    SetDefaultNodeTextColor(kTVColorSelectedTextBackground, native);
    if (changed && !mSelection.empty())
        MarkForLayout();
    return true;
}

uint32 cHBWinTreeView::GetDefaultNodeTextColor(int colorIdx)
{
    return IsIndex4(colorIdx) ? mnDefaultTextColor[size_t(colorIdx)] : 0;
}

bool cHBWinTreeView::SetDefaultNodeTextColor(int colorIdx, uint32 native)
{
    if (!IsIndex4(colorIdx))
        return false;
    mnDefaultTextColor[size_t(colorIdx)] = native;
    mbDefaultTextColorSet[size_t(colorIdx)] = true;
    return true;
}

bool cHBWinTreeView::SetDefaultFont(cIHBFont* font)
{
    mpDefaultFont = font;
    return true;
}

// ---------------------------------------------------------------------------
// The image list

void cHBWinTreeView::NoteImageSize(IconImage& image)
{
    if (!image.mpBuffer)
        return;
    if (image.mArea.right <= image.mArea.left || image.mArea.bottom <= image.mArea.top)
        image.mArea = image.mpBuffer->GetBufferArea();
    mnIconSize = std::max(mnIconSize, uint32(std::max(0, image.mArea.Width())));
    const uint32 height = uint32(std::max(0, image.mArea.Height()));
    if (height > mnRowHeight)
        mnRowHeight = height + 2;
}

bool cHBWinTreeView::AddDefaultImage(int handle, cIHBBuffer* buffer, const cJXRect& area)
{
    if (handle < 0 || handle >= kTreeImageCount)
        return false;
    if (mImages.size() <= size_t(handle))
        mImages.resize(size_t(handle) + 1);
    IconImage& image = mImages[size_t(handle)];
    image.mpBuffer = buffer;
    image.mArea = area;
    NoteImageSize(image);
    return true;
}

int cHBWinTreeView::AddImage(cIHBBuffer* buffer, const cJXRect& area)
{
    if (!buffer)
        return -1;
    if (mImages.size() < size_t(kTreeImageCount))
        mImages.resize(kTreeImageCount);
    mImages.push_back({buffer, area});
    NoteImageSize(mImages.back());
    return int(mImages.size() - 1);
}

bool cHBWinTreeView::GetImage(int index, cIHBBuffer** buffer, cJXRect& area)
{
    if (index < 0 || size_t(index) >= mImages.size())
        return false;
    if (buffer)
        *buffer = mImages[size_t(index)].mpBuffer;
    area = mImages[size_t(index)].mArea;
    return true;
}

bool cHBWinTreeView::ClearImageList()
{
    if (mImages.size() > size_t(kTreeImageCount))
        mImages.resize(kTreeImageCount);
    return true;
}

// ---------------------------------------------------------------------------
// Nodes

int32 cHBWinTreeView::TakeNodeID()
{
    // IDs are never reused: once the last one is given out, none follows.
    if (mnNextNodeID < 0)
        return -1;
    const int32 id = mnNextNodeID;
    mnNextNodeID = id == INT32_MAX ? -1 : id + 1;
    return id;
}

void cHBWinTreeView::GrowRowHeightForFont(cIHBFont* font)
{
    mnRowHeight = std::max(mnRowHeight, FontHeight(font));
}

std::unique_ptr<cHBWinTreeView::tNode> cHBWinTreeView::MakeNode(const TV_NodeInfo& info)
{
    auto node = std::make_unique<tNode>();
    node->msText = *info.mpText;
    node->mpUserData = info.mpUserData;
    node->mnIconNormal = info.mnIconNormal;
    node->mnIconSelected = info.mnIconSelected;
    node->mnIconExpanded = info.mnIconExpanded;
    node->mnIconExpandedSelected = info.mnIconExpandedSelected;
    node->mnTextColor = info.mnTextColor;
    node->mnSelectedTextColor = info.mnSelectedTextColor;
    node->mnTextBackgroundColor = info.mnTextBackgroundColor;
    node->mnSelectedTextBackgroundColor = info.mnSelectedTextBackgroundColor;
    node->mbExpanded = info.mbExpanded;
    node->mpFont = info.mpFont ? info.mpFont : static_cast<cIHBFont*>(mpDefaultFont);
    GrowRowHeightForFont(node->mpFont);
    return node;
}

bool cHBWinTreeView::PlaceChild(tNode* parent, tNode* child, int32 position)
{
    auto& children = parent->mChildren;
    auto at = children.end();
    if (position == kTVInsertFirst)
        at = children.begin();
    else if (position == kTVInsertSorted)
        at =
            std::find_if(children.begin(), children.end(),
                         [child](const tNode* sibling) { return !TextLess(sibling->msText, child->msText); });
    else if (position != kTVInsertLast)
    {
        if (!Find(position))
            return false;
        at = std::find_if(children.begin(), children.end(),
                          [position](const tNode* sibling) { return sibling->mnID == position; });
    }
    children.insert(at, child);
    child->mpParent = parent;
    parent->mnChildCount = uint32(children.size());
    return true;
}

int cHBWinTreeView::InsertNode(TV_NodeInsertInfo* info)
{
    if (!info)
        return -1;
    InternalInit();
    tNode* parent = Find(info->mnParentID);
    const int32 position = info->mnInsertAfter;
    const bool positionKnown = position == kTVInsertFirst || position == kTVInsertLast ||
                               position == kTVInsertSorted || Find(position);
    if (!parent || !positionKnown || mnNextNodeID < 0)
        return -1;
    std::unique_ptr<tNode> node = MakeNode(info->mNodeInfo);
    node->mnInsertAfter = position;
    PlaceChild(parent, node.get(), position);
    node->mnID = TakeNodeID();
    const int32 id = node->mnID;
    mNodeMap[id] = std::move(node);
    MarkForLayout();
    return id;
}

int cHBWinTreeView::InsertNode(int parentID, int insertAfter, const cIHBString& text, void* userData)
{
    const int id = InsertNode(parentID, insertAfter, text, kTVImageNormal, kTVImageSelected, kTVImageExpanded,
                              kTVImageExpandedSelected);
    if (tNode* node = Find(id))
        node->mpUserData = userData;
    return id;
}

int cHBWinTreeView::InsertNode(int parentID, int insertAfter, const cIHBString& text, int a, int b, int c,
                               int d)
{
    InternalInit();
    TV_NodeInsertInfo info;
    info.mnParentID = parentID;
    info.mnInsertAfter = insertAfter;
    TV_NodeInfo& node = info.mNodeInfo;
    node.mpText->Copy(text);
    node.mnIconNormal = a;
    node.mnIconSelected = b;
    node.mnIconExpanded = c;
    node.mnIconExpandedSelected = d;
    node.mbExpanded = false;
    node.mnTextColor = mnDefaultTextColor[kTVColorText];
    node.mnSelectedTextColor = mnDefaultTextColor[kTVColorSelectedText];
    node.mnTextBackgroundColor = mnDefaultTextColor[kTVColorTextBackground];
    node.mnSelectedTextBackgroundColor = mnDefaultTextColor[kTVColorSelectedTextBackground];
    return InsertNode(&info);
}

bool cHBWinTreeView::IsInSubtree(const tNode* node, const tNode* top) const
{
    for (; node; node = node->mpParent)
        if (node == top)
            return true;
    return false;
}

void cHBWinTreeView::Unlink(tNode* node)
{
    tNode* parent = node->mpParent;
    if (!parent)
        return;
    std::erase(parent->mChildren, node);
    parent->mnChildCount = uint32(parent->mChildren.size());
    node->mpParent = nullptr;
}

bool cHBWinTreeView::TransferNode(int id, int newParentID, int position)
{
    tNode* node = Find(id);
    tNode* parent = Find(newParentID);
    // A node moved under itself would leave its subtree unreachable.
    if (!node || !parent || !node->mpParent || IsInSubtree(parent, node))
        return false;
    Unlink(node);
    auto& children = parent->mChildren;
    auto at = children.begin();
    if (position == kTVInsertLast)
        at = children.end();
    else if (position >= 0)
    {
        auto sibling = std::find_if(children.begin(), children.end(),
                                    [position](const tNode* child) { return child->mnID == position; });
        at = sibling == children.end() ? children.begin() : sibling + 1;
    }
    children.insert(at, node);
    node->mpParent = parent;
    parent->mnChildCount = uint32(children.size());
    return MarkForLayout();
}

void cHBWinTreeView::CollectSubtree(tNode* node, std::vector<tNode*>& nodes)
{
    for (tNode* child : node->mChildren)
    {
        nodes.push_back(child);
        CollectSubtree(child, nodes);
    }
}

bool cHBWinTreeView::RemoveNode(int id)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    std::vector<tNode*> doomed;
    if (!node->mbIsRoot)
        doomed.push_back(node);
    CollectSubtree(node, doomed);
    Unlink(node);
    node->mChildren.clear();
    node->mnChildCount = 0;
    std::vector<int32> ids;
    for (tNode* gone : doomed)
    {
        gone->mbMarkedForRemoval = true;
        ids.push_back(gone->mnID);
    }
    // Taken out of the map first, so that an owner answering the selection
    // notice below never reaches a removed node.
    std::vector<std::unique_ptr<tNode>> owned;
    for (int32 goneID : ids)
    {
        auto found = mNodeMap.find(goneID);
        owned.push_back(std::move(found->second));
        mNodeMap.erase(found);
    }
    std::erase_if(mRows, [](const tNode* row) { return row->mbMarkedForRemoval; });
    const size_t selected = mSelection.size();
    std::erase_if(mSelection, [](const tNode* chosen) { return chosen->mbMarkedForRemoval; });
    MarkForLayout();
    if (mSelection.size() != selected)
        Notify(kTVNoticeSelectionChanged, GetID(), 0, 0);
    return true;
}

bool cHBWinTreeView::GetNodeInfo(int id, TV_NodeInfo& info)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    info.mpText->Copy(node->msText);
    info.mpUserData = node->mpUserData;
    info.mnIconNormal = node->mnIconNormal;
    info.mnIconSelected = node->mnIconSelected;
    info.mnIconExpanded = node->mnIconExpanded;
    info.mnIconExpandedSelected = node->mnIconExpandedSelected;
    info.mpFont = node->mpFont;
    info.mnTextColor = node->mnTextColor;
    info.mnSelectedTextColor = node->mnSelectedTextColor;
    info.mnTextBackgroundColor = node->mnTextBackgroundColor;
    info.mnSelectedTextBackgroundColor = node->mnSelectedTextBackgroundColor;
    info.mbExpanded = node->mbExpanded;
    info.mbIsRoot = node->mbIsRoot;
    info.mbSelected = node->mbSelected;
    info.mbVisible = GetNodeVisible(id);
    info.mChildren.clear();
    for (const tNode* child : node->mChildren)
        info.mChildren.push_back(child->mnID);
    return true;
}

bool cHBWinTreeView::SetNodeInfo(int id, const TV_NodeInfo& info)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    if (node->mbExpanded != info.mbExpanded)
    {
        node->mbExpanded = info.mbExpanded;
        MarkForLayout();
        NotifyExpansion(node);
    }
    if (info.mbVisible)
        SetNodeVisible(id);
    // The owner may have answered a notice by removing the node.
    if (!(node = Find(id)))
        return false;
    if (node->mbSelected != info.mbSelected)
        info.mbSelected ? AddSelection(id, false) : RemoveSelection(id);
    if (!(node = Find(id)))
        return false;
    node->mnIconNormal = info.mnIconNormal;
    node->mnIconSelected = info.mnIconSelected;
    node->mnIconExpanded = info.mnIconExpanded;
    node->mnIconExpandedSelected = info.mnIconExpandedSelected;
    SetNodeFont(id, info.mpFont);
    node->msText = *info.mpText;
    node->mpUserData = info.mpUserData;
    node->mnTextColor = info.mnTextColor;
    node->mnSelectedTextColor = info.mnSelectedTextColor;
    node->mnTextBackgroundColor = info.mnTextBackgroundColor;
    node->mnSelectedTextBackgroundColor = info.mnSelectedTextBackgroundColor;
    return MarkForLayout();
}

const cIHBString& cHBWinTreeView::GetNodeText(int id)
{
    const tNode* node = Find(id);
    return node ? node->msText : msEmptyText;
}

bool cHBWinTreeView::SetNodeText(int id, const cIHBString& text)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    node->msText = text;
    return MarkForLayout();
}

void* cHBWinTreeView::GetNodeUserData(int id)
{
    const tNode* node = Find(id);
    return node ? node->mpUserData : nullptr;
}

bool cHBWinTreeView::SetNodeUserData(int id, void* userData)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    node->mpUserData = userData;
    return true;
}

int cHBWinTreeView::GetNodeIcon(int id, int iconIdx)
{
    tNode* node = Find(id);
    return node && IsIndex4(iconIdx) ? node->Icon(iconIdx) : -1;
}

bool cHBWinTreeView::SetNodeIcon(int id, int iconIdx, int imageIndex)
{
    tNode* node = Find(id);
    if (!node || !IsIndex4(iconIdx))
        return false;
    node->Icon(iconIdx) = imageIndex;
    return MarkForLayout();
}

cIHBFont* cHBWinTreeView::GetNodeFont(int id)
{
    const tNode* node = Find(id);
    return node ? static_cast<cIHBFont*>(node->mpFont) : nullptr;
}

bool cHBWinTreeView::SetNodeFont(int id, cIHBFont* font)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    if (!font)
        font = mpDefaultFont;
    if (font == node->mpFont)
        return true;
    node->mpFont = font;
    GrowRowHeightForFont(font);
    return MarkForLayout();
}

uint32 cHBWinTreeView::GetNodeTextColor(int id, int colorIdx)
{
    tNode* node = Find(id);
    return node && IsIndex4(colorIdx) ? node->TextColor(colorIdx) : 0;
}

bool cHBWinTreeView::SetNodeTextColor(int id, int colorIdx, uint32 native)
{
    tNode* node = Find(id);
    if (!node || !IsIndex4(colorIdx))
        return false;
    node->TextColor(colorIdx) = native;
    return MarkForLayout();
}

bool cHBWinTreeView::GetNodeExpanded(int id)
{
    const tNode* node = Find(id);
    return node && node->mbExpanded;
}

bool cHBWinTreeView::SetNodeExpanded(int id, bool expanded)
{
    tNode* node = Find(id);
    if (!node)
        return false;
    if (node->mbExpanded == expanded)
        return true;
    node->mbExpanded = expanded;
    MarkForLayout();
    NotifyExpansion(node);
    return true;
}

uint32 cHBWinTreeView::GetNodeChildrenCount(int id)
{
    const tNode* node = Find(id);
    return node ? node->mnChildCount : 0;
}

bool cHBWinTreeView::GetNodeChildren(int id, int* out)
{
    const tNode* node = Find(id);
    if (!node || !out)
        return false;
    for (const tNode* child : node->mChildren)
        *out++ = child->mnID;
    return true;
}

bool cHBWinTreeView::GetNodeSelected(int id)
{
    const tNode* node = Find(id);
    return node && node->mbSelected;
}

int cHBWinTreeView::GetNodeParent(int id)
{
    const tNode* node = Find(id);
    return node && node->mpParent ? node->mpParent->mnID : -1;
}

int cHBWinTreeView::GetNodeInsertAfter(int id)
{
    const tNode* node = Find(id);
    return node ? node->mnInsertAfter : -1;
}

bool cHBWinTreeView::IsConsistent()
{
    LayoutIfNeeded();
    size_t reached = 0;
    std::vector<tNode*> pending{mpRootNode};
    while (!pending.empty())
    {
        tNode* node = pending.back();
        pending.pop_back();
        if (!node || Find(node->mnID) != node || node->mnChildCount != node->mChildren.size())
            return false;
        ++reached;
        for (tNode* child : node->mChildren)
        {
            if (child->mpParent != node)
                return false;
            pending.push_back(child);
        }
    }
    for (size_t row = 0; row < mRows.size(); ++row)
        if (Find(mRows[row]->mnID) != mRows[row] || mRows[row]->mnRow != row)
            return false;
    for (tNode* chosen : mSelection)
        if (Find(chosen->mnID) != chosen)
            return false;
    return reached == mNodeMap.size() || !mpRootNode;
}
