// The layout writer's attributes of the tree view: its settings, its images,
// its root and every node, named again from the tables the reader left.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptTreeViewTables.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <string>

namespace
{
using namespace TreeViewTable;

// The root is addressed by this ID but written through keywords of its own, not as a "node"
// record.
constexpr int kRootNode = 0;
constexpr int kIconCount = 4;
// The icons in layout order (normal, selected, expanded, both), by the
// control's own numbering, as the reader sets them.
constexpr int kIconOfField[kIconCount] = {cIHBWinTreeView::kTVIconNormal, cIHBWinTreeView::kTVIconSelected,
                                          cIHBWinTreeView::kTVIconExpanded,
                                          cIHBWinTreeView::kTVIconExpandedSelected};
// Colours are passed to the control by plain index 0 to 3, whereas icons go through kIconOfField
// first.
constexpr int kNodeColorCount = 4;

// Borrowed pointers to the tables attached to the window. Each may be null on its own, so users
// either go through Find or test the pointer first.
struct tTreeTables
{
    const tNameToIndex* mImages;
    const tIndexToName* mImageNames;
    const tNameToKey* mImageKeys;
    const tNameToFontID* mNodeFonts;
    const tNameToIndex* mNodes;
    const tIndexToName* mNodeNames;
};

// A table that is not the reader's own counts as absent.
tTreeTables ReadTreeTables(cIHBWin* window)
{
    // The order must match the members of tTreeTables. Image and node tables share their types, so
    // swapping two of them would still compile and would mix up the names.
    return {OwnedParam<tNameToIndex>(window, kImageIndexByName),
            OwnedParam<tIndexToName>(window, kImageNameByIndex),
            OwnedParam<tNameToKey>(window, kImageKeyByName),
            OwnedParam<tNameToFontID>(window, kNodeFontByName),
            OwnedParam<tNameToIndex>(window, kNodeIDByName),
            OwnedParam<tIndexToName>(window, kNodeNameByID)};
}

// Gives null both for an absent table and for an unknown key, so callers need one test. The result
// points into the table and is not a copy.
template <class tMap, class tKey> const typename tMap::mapped_type* Find(const tMap* table, const tKey& key)
{
    if (!table)
        return nullptr;
    const auto found = table->find(key);
    return found == table->end() ? nullptr : &found->second;
}

std::string NameOr(const tIndexToName* table, int32 key, const char* fallback)
{
    const std::string* name = Find(table, key);
    return name ? *name : fallback;
}

std::string NativeColorText(uint32 native)
{
    uint8 rgb[3] = {};
    // Without a graphics system the components keep their zeros and the colour is written as
    // (0,0,0), so the field is still filled.
    if (cIHBGraphicSystem* graphics = JX::GS())
        graphics->ConvertNativeValueToRGB(native, rgb[0], rgb[1], rgb[2]);
    return "(" + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]) + ")";
}

std::string NodePosition(int insertAfter)
{
    // Only these three negative codes have a word of their own; any other value, 7 for instance,
    // takes the default.
    switch (insertAfter)
    {
    case -2:
        return "first";
    case -3:
        return "last";
    case -4:
        return "sorted";
    default:
        return "Last";
    }
}

// The font is looked up by node name and then turned from an ID into a font name. If the table,
// the entry, the control manager or the mapping is missing, the result is "main9". The ID is
// tested before it is dereferenced.
std::string NodeFontName(const tTreeTables& tables, const std::string& node)
{
    const uint32* id = Find(tables.mNodeFonts, node);
    cIHBWinCtrlMgr* controls = JX::WCM();
    const cIHBString* name = id && controls ? controls->GetFontMapping(int(*id)) : nullptr;
    return name ? std::string(name->Data(), name->Strlen()) : "main9";
}

std::string YesNo(bool on)
{
    return on ? "yes" : "no";
}

// Combines three sources for each image: its name and index from one table, its resource key from
// another, and its rectangle from the control. An image without a key is still written, with a key
// of zeros.
void WriteImages(cIHBWinTreeView* control, const tTreeTables& tables, cJXString& text)
{
    if (!tables.mImages)
        return;
    for (const auto& [name, index] : *tables.mImages)
    {
        const std::pair<uint32, uint32>* key = Find(tables.mImageKeys, name);
        cJXRect rect{0, 0, 0, 0};
        // A failed call might have changed part of the rectangle, so it is cleared again before
        // being written.
        if (!control->GetImage(index, nullptr, rect))
            rect = cJXRect{0, 0, 0, 0};
        cJXString image;
        // An image "folder" with group 1, instance 2 and a 64 by 16 area at the origin gives
        // folder:{00000001,00000002}:(0,0,64,16).
        image.Sprintf("%s:{%08x,%08x}:(%d,%d,%d,%d)", name.c_str(), key ? key->first : 0u,
                      key ? key->second : 0u, rect.left, rect.top, rect.right, rect.bottom);
        script_tag_quoted(text, "image", image);
    }
}

void WriteRoot(cIHBWinTreeView* control, const tTreeTables& tables, cJXString& text)
{
    script_tag_quoted(text, "roottext", control->GetNodeText(kRootNode));
    static const char* const kIcons[kIconCount] = {"rooticon", "rooticonselected", "rooticonexpanded",
                                                   "rooticonexpandedselected"};
    // A root icon whose index has no name is left out altogether. That is possible because each
    // root icon has its own keyword; in a node record the field has to be filled.
    for (int icon = 0; icon < kIconCount; ++icon)
        if (const std::string* name =
                Find(tables.mImageNames, control->GetNodeIcon(kRootNode, kIconOfField[icon])))
            script_tag_quoted(text, kIcons[icon], cJXString(name->c_str()));
    static const char* const kColors[kNodeColorCount] = {"rootcolorforeground", "rootcolorbackground",
                                                         "rootcolorforegroundhilited",
                                                         "rootcolorbackgroundhilited"};
    for (int color = 0; color < kNodeColorCount; ++color)
        script_tag_nativecolor(text, kColors[color], control->GetNodeTextColor(kRootNode, color));
    // The root font comes from the window's font slot 0, while the fonts of the other nodes come
    // from the name table.
    WriteSlotFont(control->AsIHBWin(), text, "rootfont", 0);
    script_tag_binary(text, "rootexpanded", control->GetNodeExpanded(kRootNode));
    script_tag_binary(text, "rootselected", control->GetNodeSelected(kRootNode));
}

// Builds one record of fifteen fields joined by colons: name, label, parent, position, four icons,
// four colours, font, expanded and selected. The fields have no keywords and are known only by
// their place, so every helper returns a fallback word instead of nothing.
std::string NodeText(cIHBWinTreeView* control, const tTreeTables& tables, const std::string& name, int id)
{
    // A parent without an entry in the node name table is written as "Root".
    const cIHBString& label = control->GetNodeText(id);
    std::string fields = name + ":" + std::string(label.Data(), label.Strlen()) + ":" +
                         NameOr(tables.mNodeNames, control->GetNodeParent(id), "Root") + ":" +
                         NodePosition(control->GetNodeInsertAfter(id));
    // Icon indices are translated back to names through the image table. One without a name
    // becomes "Default", which keeps the colours behind it in place.
    for (int icon = 0; icon < kIconCount; ++icon)
        fields += ":" + NameOr(tables.mImageNames, control->GetNodeIcon(id, kIconOfField[icon]), "Default");
    for (int color = 0; color < kNodeColorCount; ++color)
        fields += ":" + NativeColorText(control->GetNodeTextColor(id, color));
    return fields + ":" + NodeFontName(tables, name) + ":" + YesNo(control->GetNodeExpanded(id)) + ":" +
           YesNo(control->GetNodeSelected(id));
}

// Walks the table of named nodes, not the control's tree, so only nodes with an entry there are
// written. The name serves for the font lookup and the ID for the questions to the control.
void WriteNodes(cIHBWinTreeView* control, const tTreeTables& tables, cJXString& text)
{
    if (!tables.mNodes)
        return;
    for (const auto& [name, id] : *tables.mNodes)
    {
        const std::string node = NodeText(control, tables, name, id);
        cJXString value;
        // The length is passed along, so the text is taken by size and not up to a terminator.
        value.FromChar(node.data(), uint32(node.size()));
        script_tag_quoted(text, "node", value);
    }
}
} // namespace

// The tables are fetched once and shared by the three writers. Images go out before the root and
// the nodes, whose records refer to them by name. If no table is present, the settings and the
// root's text, colours and states are still written, but no images or nodes.
void unscript(cIHBWinTreeView* control, cJXString& text)
{
    const tTreeTables tables = ReadTreeTables(control->AsIHBWin());
    script_tag_binary(text, "displayroot", control->GetTVFlag(0x2));
    script_tag_binary(text, "displaynodeicons", control->GetTVFlag(0x4));
    script_tag_binary(text, "displaytreelines", control->GetTVFlag(0x8));
    script_tag_binary(text, "multiselect", control->GetTVFlag(0x10));
    script_tag_int(text, "icongutter", int32(control->GetIconGutter()));
    script_tag_int(text, "rowheight", int32(control->GetRowHeight()));
    script_tag_int(text, "minmaxboxsize", int32(control->GetMinMaxBoxSize()));
    script_tag_nativecolor(text, "backgroundcolor", control->GetBackgroundColor());
    script_tag_nativecolor(text, "highlightcolor", control->GetHighlightColor());
    WriteImages(control, tables, text);
    WriteRoot(control, tables, text);
    WriteNodes(control, tables, text);
}
