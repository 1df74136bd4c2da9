// The tree view family: flags and sizes in the first pass; in the second
// the named images, the root's settings and the node records, which name
// their parents and are built into the tree depth first. The name tables
// stay on the window for the layout writer.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptTreeViewTables.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <array>
#include <cstdio>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
namespace nTreeViewLayout
{
using namespace TreeViewTable;
using tTree = cIHBWinTreeView;

// The family's words, numbered from 0x1401 in this order.
enum tTreeViewWord : uint32
{
    kDisplayRoot = 0x1401,
    kDisplayNodeIcons,
    kDisplayTreeLines,
    kMultiSelect,
    kIconGutter,
    kMinMaxBoxSize,
    kRootText,
    kRootIcon,                   // four icons
    kRootColors = kRootIcon + 4, // four colours
    kRootFont = kRootColors + 4,
    kRootExpanded,
    kRootSelected,
};
constexpr const char* kTreeViewKeywords[] = {
    "displayroot",
    "displaynodeicons",
    "displaytreelines",
    "multiselect",
    "icongutter",
    "minmaxboxsize",
    "roottext",
    "rooticon",
    "rooticonselected",
    "rooticonexpanded",
    "rooticonexpandedselected",
    "rootcolorforeground",
    "rootcolorbackground",
    "rootcolorforegroundhilited",
    "rootcolorbackgroundhilited",
    "rootfont",
    "rootexpanded",
    "rootselected",
};
static_assert(std::size(kTreeViewKeywords) == kRootSelected - kDisplayRoot + 1);

// Words of other families that the tree view reads.
constexpr uint32 kRowHeight = 0x1336;       // the file browser's
constexpr uint32 kBackgroundColor = 0x133F; // the file browser's
constexpr uint32 kHighlightColor = 0x408;   // the text editor's
constexpr uint32 kNode = 0x1102;            // the outline's

constexpr std::pair<uint32, uint32> kTreeFlags[] = {
    {kDisplayRoot, tTree::kTVDisplayRoot},
    {kDisplayNodeIcons, tTree::kTVDisplayNodeIcons},
    {kDisplayTreeLines, tTree::kTVDisplayTreeLines},
    {kMultiSelect, tTree::kTVMultiSelect},
};

constexpr int kIconSlots = 4;
// Layouts give a node's icons as normal, selected, expanded, expanded and
// selected; the view numbers its icon slots otherwise, so each goes to the
// slot of its meaning. An icon not named defaults to the view's default
// image of the same meaning, whose handles are in layout order.
constexpr int kIconSlotOf[kIconSlots] = {tTree::kTVIconNormal, tTree::kTVIconSelected, tTree::kTVIconExpanded,
                                         tTree::kTVIconExpandedSelected};
static_assert(tTree::kTVImageSelected == 1 && tTree::kTVImageExpanded == 2);
constexpr int kColorSlots = 4;

// A node record, kept until the tree is built.
struct TVNode
{
    std::string name;
    cJXString text;
    std::string parent;
    int32 insertAfter = tTree::kTVInsertLast;
    std::array<int32, kIconSlots> icons{}; // in layout order
    std::array<uint32, kColorSlots> colors{};
    // Which colours read whole; the others stay the view's.
    std::array<bool, kColorSlots> hasColor{};
    cIHBFont* font = nullptr; // the control manager's; no reference held
    bool expanded = false;
    bool selected = false;
};

std::string ToStd(const cIHBString& text)
{
    return std::string(text.Data(), text.Strlen());
}

void InterpretTreeViewFirstPass(tTree* tree, const cHBScriptParameterList& parameters)
{
    uint32 value = 0;
    for (const auto& [keyword, flag] : kTreeFlags)
        if (GetPropertyUint32(parameters, keyword, value))
            tree->SetTVFlag(flag, value != 0);
    if (GetPropertyUint32(parameters, kIconGutter, value))
        tree->SetIconGutter(value);
    if (GetPropertyUint32(parameters, kRowHeight, value))
        tree->SetRowHeight(value);
    if (GetPropertyUint32(parameters, kMinMaxBoxSize, value))
        tree->SetMinMaxBoxSize(value);
    if (GetPropertyNativeColor(parameters, kBackgroundColor, value))
        tree->SetBackgroundColor(value);
    if (GetPropertyNativeColor(parameters, kHighlightColor, value))
        tree->SetHighlightColor(value);
}

// The second pass's state: the tables it fills and leaves on the window.
class cTreeBuilder
{
public:
    cTreeBuilder(cIHBWin* window, tTree* tree) : mpWindow(window), mpTree(tree) {}

    // An image record "name:{group,instance}:(left,top,right,bottom)".
    void AddImage(cJXString record)
    {
        const std::string name = ToStd(record.SplitToken(":"));
        const cJXString key = record.SplitToken(":");
        unsigned group = 0;
        unsigned instance = 0;
        cJXAutoRefCount<cIHBBuffer> image;
        if (std::sscanf(key.ToChar(), "{%x,%x}", &group, &instance) == 2)
            image = LoadHeldBuffer(group, instance);
        else
            group = instance = 0;
        const std::pair<uint32, uint32> imageKey{group, instance};
        if (!image)
        {
            mImageKeys.emplace(name, imageKey);
            return;
        }
        cJXRect area{0, 0, 0, 0};
        if (std::sscanf(record.ToChar(), "(%d,%d,%d,%d)", &area.left, &area.top, &area.right, &area.bottom) !=
            4)
            area = cJXRect{0, 0, 0, 0};
        if (area == cJXRect{0, 0, 0, 0})
            image->GetBufferArea(area);
        const int32 index = mpTree->AddImage(image, area);
        // The name stands for its first image that loaded, so that image's
        // key replaces a key an earlier record of the name left unloaded.
        if (mImageIndexes.emplace(name, index).second)
            mImageKeys.insert_or_assign(name, imageKey);
        mImageNames.emplace(index, name);
    }

    void StoreImageTables()
    {
        StoreOwnedParam(mpWindow, kImageIndexByName, mImageIndexes);
        StoreOwnedParam(mpWindow, kImageNameByIndex, mImageNames);
        StoreOwnedParam(mpWindow, kImageKeyByName, std::move(mImageKeys));
    }

    // The image's index, else the default image of the icon's meaning.
    int32 IconIndex(const std::string& name, int icon) const
    {
        const auto found = mImageIndexes.find(name);
        return found == mImageIndexes.end() ? icon : found->second;
    }

    void ApplyRoot(const cHBScriptParameterList& parameters)
    {
        cJXString text;
        if (GetPropertyString(parameters, kRootText, text))
            mpTree->SetNodeText(tTree::kTVRootID, text);
        for (int icon = 0; icon < kIconSlots; ++icon)
            if (GetPropertyString(parameters, kRootIcon + icon, text))
                mpTree->SetNodeIcon(tTree::kTVRootID, kIconSlotOf[icon], IconIndex(ToStd(text), icon));
        for (int slot = 0; slot < kColorSlots; ++slot)
        {
            uint32 native = 0;
            if (GetPropertyNativeColor(parameters, kRootColors + slot, native))
                mpTree->SetNodeTextColor(tTree::kTVRootID, slot, native);
        }
        cIHBFont* font = nullptr;
        bool numbered = false;
        RecordSlotFont(mpWindow, parameters, kRootFont, 0, font, numbered);
        if (numbered)
            mpTree->SetNodeFont(tTree::kTVRootID, font);
        uint32 value = 0;
        if (GetPropertyUint32(parameters, kRootExpanded, value))
            mpTree->SetNodeExpanded(tTree::kTVRootID, value == 1);
        if (GetPropertyUint32(parameters, kRootSelected, value) && value == 1)
            mpTree->AddSelection(tTree::kTVRootID, false);
    }

    // A node record of fifteen colon-separated fields. Fields 1 to 14 are
    // split off in turn; a missing colon gives an empty field and leaves
    // the rest whole, which becomes field 15.
    void AddNodeRecord(cJXString record)
    {
        std::array<cJXString, 14> field;
        for (cJXString& next : field)
            next = record.SplitToken(":");
        TVNode node;
        node.name = ToStd(field[0]);
        node.text = field[1];
        node.parent = ToStd(field[2]);
        node.insertAfter = Position(ToStd(field[3]));
        for (int icon = 0; icon < kIconSlots; ++icon)
            node.icons[icon] = IconIndex(ToStd(field[4 + icon]), icon);
        for (int slot = 0; slot < kColorSlots; ++slot)
            node.hasColor[slot] = ParseNativeColor(field[8 + slot], node.colors[slot]);
        const uint32 fontID = FontMappingID(field[12]);
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            node.font = controls->SystemFont(int(fontID));
        node.expanded = ToStd(field[13]) == "yes";
        node.selected = ToStd(record) == "yes";
        mNodeFonts.emplace(node.name, fontID);
        mWaiting[node.parent].push_back(mNodes.size());
        mNodes.push_back(std::move(node));
    }

    // Depth first from the root: the last inserted node whose children are
    // not all in takes its next child in tag order. Records wait by parent
    // name, so each step finds its child without scanning the list.
    void BuildTree()
    {
        StoreOwnedParam(mpWindow, kNodeFontByName, std::move(mNodeFonts));
        tNameToIndex& ids = StoreOwnedParam<tNameToIndex>(mpWindow, kNodeIDByName);
        tIndexToName& names = StoreOwnedParam<tIndexToName>(mpWindow, kNodeNameByID);
        std::vector<std::pair<std::string, int32>> work{{"Root", tTree::kTVRootID}};
        while (!work.empty())
        {
            const auto waiting = mWaiting.find(work.back().first);
            if (waiting == mWaiting.end() || waiting->second.empty())
            {
                work.pop_back();
                continue;
            }
            const TVNode& node = mNodes[waiting->second.front()];
            waiting->second.pop_front();
            const int32 id = InsertNode(work.back().second, node);
            if (id < 0)
                continue;
            ids.emplace(node.name, id);
            names.emplace(id, node.name);
            work.emplace_back(node.name, id);
        }
        mWaiting.clear();
        mNodes.clear();
    }

private:
    // The writer writes "Last" for a position it cannot name: any other
    // word appends too.
    static int32 Position(const std::string& field)
    {
        if (field == "first")
            return tTree::kTVInsertFirst;
        if (field == "sorted")
            return tTree::kTVInsertSorted;
        return tTree::kTVInsertLast;
    }

    static uint32 FontMappingID(const cJXString& name)
    {
        cIHBWinCtrlMgr* controls = JX::WCM();
        const int id = controls ? controls->GetFontMappingID(&name) : 0;
        return id > 0 ? uint32(id) : 0;
    }

    int32 InsertNode(int32 parent, const TVNode& node)
    {
        const int32 id = mpTree->InsertNode(parent, node.insertAfter, node.text, nullptr);
        if (id < 0)
            return id;
        for (int icon = 0; icon < kIconSlots; ++icon)
            mpTree->SetNodeIcon(id, kIconSlotOf[icon], node.icons[icon]);
        mpTree->SetNodeFont(id, node.font);
        for (int slot = 0; slot < kColorSlots; ++slot)
            if (node.hasColor[slot])
                mpTree->SetNodeTextColor(id, slot, node.colors[slot]);
        mpTree->SetNodeExpanded(id, node.expanded);
        if (node.selected)
            mpTree->AddSelection(id, false);
        return id;
    }

    cIHBWin* mpWindow;
    tTree* mpTree;
    tNameToIndex mImageIndexes;
    tIndexToName mImageNames;
    tNameToKey mImageKeys;
    tNameToFontID mNodeFonts;
    std::vector<TVNode> mNodes;
    // Indexes into mNodes by parent name, in tag order.
    std::unordered_map<std::string, std::deque<size_t>> mWaiting;
};

uint32 NativeBlack()
{
    cIHBGraphicSystem* graphics = JX::GS();
    return graphics ? graphics->ConvertRGBValueToNative(0, 0, 0) : 0;
}

void InterpretTreeViewSecondPass(cIHBWin* window, tTree* tree, const cHBScriptParameterList& parameters)
{
    cTreeBuilder builder(window, tree);
    ForEachTextValue(parameters, LayoutWord::kImage,
                     [&builder](const cJXString& record) { builder.AddImage(record); });
    builder.StoreImageTables();
    builder.ApplyRoot(parameters);
    tree->SetLineProperties(int32(NativeBlack()), 1);
    ForEachTextValue(parameters, kNode,
                     [&builder](const cJXString& record) { builder.AddNodeRecord(record); });
    builder.BuildTree();
}
} // namespace nTreeViewLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinTreeView()
{
    using namespace nTreeViewLayout;
    AddFamily(cHBWinTreeView::kCLSID, tTree::kIID, &InterpretPropertiesHBWinTreeView);
    AddWord("HBWinTreeView", cHBWinTreeView::kCLSID);
    AddWord("IHBWinTreeView", tTree::kIID);
    AddNumberedWords(kDisplayRoot, kTreeViewKeywords);
}

void cHBLegacyControl::InterpretPropertiesHBWinTreeView(cIHBWin* window, cHBScriptParameterList& parameters,
                                                        bool firstPass)
{
    using namespace nTreeViewLayout;
    cJXAutoRefCount<tTree> tree = FamilyInterface<tTree>(window);
    if (!tree)
        return;
    if (firstPass)
        InterpretTreeViewFirstPass(tree, parameters);
    else
        InterpretTreeViewSecondPass(window, tree, parameters);
}
