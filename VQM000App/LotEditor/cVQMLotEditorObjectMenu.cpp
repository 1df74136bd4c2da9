/*
 * Builds the context menu rows for a lot object from its kind and present state, and turns a
 * picked row number into a change of the object or a call to the editor. Show has the editor pop
 * the rows up and hands the answer to Choose, which builds the list again and runs the action
 * stored at that position. Row numbers therefore link text to effect, and separators count as
 * rows. For network types and edges a second menu opens, whose row number is itself the type or
 * the index in the edge table.
 */
#include "VQM000App/LotEditor/cVQMLotEditorObjectMenu.h"

#include "VQM000App/LotEditor/cVQMLotObjectEdits.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <iterator>
#include <string>

namespace
{
using tObject = cVQMLotConfigurationObject;
using tMenu = cVQMLotEditorObjectMenu;

// This bit shares mFlags with the detail level: the prop menu's toggle flips it, and
// SetDetailLevel carries it over.
constexpr uint8 kOptionalFlag = 0x01;
// The order must match kDetailRows and the consecutive actions kDetailLow, kDetailMedium and
// kDetailHigh, because Choose finds the level by subtracting kDetailLow from the action.
constexpr uint8 kDetailLevels[] = {0x00, 0x10, 0x20};
const char* const kDetailRows[] = {"Enable in Low City Detail", "Enable in Medium City Detail",
                                   "Enable in High City Detail"};
// Lot textures lie on a 16 m square about their position.
constexpr float kTextureSide = 16.0f;

// The default action makes a row with text alone inert: Choose accepts it and does nothing.
tMenu::Item Row(const char* text, tMenu::Action action = tMenu::kNoAction)
{
    return {cJXString(text), action};
}

// A separator takes up a row number like any other row, so adding or removing one shifts the
// numbers of the rows below it.
tMenu::Item Separator()
{
    return Row("---");
}

// The text must not be null, since it goes to a %s. NetworkTypeName meets this by returning an
// empty string when it has no name.
cJXString Formatted(const char* format, const char* text)
{
    cJXString line;
    line.Sprintf(format, text);
    return line;
}

// The parameter is unsigned long to match the "l" in "%08lx". A uint32 argument is widened by the
// call, so the format stays right where long has 64 bits.
cJXString Formatted(const char* format, unsigned long value)
{
    cJXString line;
    line.Sprintf(format, value);
    return line;
}

// Objects may hold fewer IDs than their kind has slots for. A missing slot reads as 0, so a menu
// can be built without first growing the list.
uint32 IDAt(const tObject& object, size_t index)
{
    return index < object.mIDs.size() ? object.mIDs[index] : 0;
}

void AddDetailRows(std::vector<tMenu::Item>& items, const tObject& object)
{
    const tMenu::Action actions[] = {tMenu::kDetailLow, tMenu::kDetailMedium, tMenu::kDetailHigh};
    // Masking drops the optional flag and other bits before the comparison. If the remaining value
    // is none of the three levels, no row is marked as current.
    const uint8 current = object.mFlags & tObject::kDetailLevelMask;
    for (size_t level = 0; level < std::size(kDetailLevels); ++level)
    {
        std::string text = kDetailRows[level];
        if (current == kDetailLevels[level])
            text += " <-- Current";
        items.push_back({cJXString(text.c_str()), actions[level]});
    }
}

// Supplies the last two rows of the menus that offer help. A foundation's menu consists of these
// alone, so its row 0 is the separator and row 1 is help.
void AddHelpRows(std::vector<tMenu::Item>& items)
{
    items.push_back(Separator());
    items.push_back(Row("Help... (F1)", tMenu::kHelp));
}

std::vector<tMenu::Item> BuildingItems()
{
    std::vector<tMenu::Item> items = {
        Row("Set Building Family(s)...", tMenu::kSetFamilies),
        Row("Set Building Foundation...", tMenu::kSetFoundation),
        Row("Delete Building Foundation", tMenu::kDeleteFoundation),
        Row("Set Building Rotation... (PageUp/PageDn)", tMenu::kRotationMessage),
        Row("Duplicate Building (Control-D)", tMenu::kDuplicate),
        Row("Delete Building (Del)", tMenu::kDelete),
    };
    AddHelpRows(items);
    return items;
}

// The optional row names what a click will do, not the present state: a prop with the flag set
// reads "Set Prop to Mandatory". Its place in the list is the same either way, so the row number
// does not depend on the flag.
std::vector<tMenu::Item> PropItems(const tObject& object)
{
    std::vector<tMenu::Item> items = {
        Row("Set Prop Family(s)...", tMenu::kSetFamilies),
        Row("Set Prop Rotation... (PageUp/PageDn)", tMenu::kRotationMessage),
        Row("Set Prop Elevation... (<spacebar-arrow>)", tMenu::kElevationMessage),
        Row((object.mFlags & kOptionalFlag) ? "Set Prop to Mandatory" : "Set Prop to Optional",
            tMenu::kToggleOptional),
        Row("Duplicate Prop (Control-D)", tMenu::kDuplicate),
        Row("Delete Prop (Del)", tMenu::kDelete),
        Separator(),
    };
    AddDetailRows(items, object);
    AddHelpRows(items);
    return items;
}

std::vector<tMenu::Item> TextureItems(const tObject& object)
{
    std::vector<tMenu::Item> items = {
        Row("Set Lot Texture(s)...", tMenu::kSetTextures),
        Row("Set Lot Texture Rotation... (PageUp/PageDn)", tMenu::kRotationMessage),
        Row("Set Lot Texture Mirroring (M)", tMenu::kMirror),
        Row("Duplicate Lot Texture (Control-D)", tMenu::kDuplicate),
        Row("Delete Lot Texture (Del)", tMenu::kDelete),
        Separator(),
    };
    AddDetailRows(items, object);
    AddHelpRows(items);
    return items;
}

std::vector<tMenu::Item> FloraItems(const tObject& object)
{
    std::vector<tMenu::Item> items = {
        Row("Set Flora Family(s)...", tMenu::kSetFamilies),
        Row("Duplicate Flora (Control-D)", tMenu::kDuplicate),
        Row("Delete Flora (Del)", tMenu::kDelete),
        Separator(),
    };
    AddDetailRows(items, object);
    AddHelpRows(items);
    return items;
}

// Here the row names the present state, unlike the prop's optional row. Docking is on when the
// first ID exists and is not 0; an empty list counts as off.
std::vector<tMenu::Item> WaterConstraintItems(const tObject& object)
{
    const bool docking = !object.mIDs.empty() && object.mIDs[0] != 0;
    return {Separator(),
            Row(docking ? "Docking constraint on" : "Docking constraint off", tMenu::kToggleDocking)};
}

// The rows show the node's present values in their brackets. A node with no IDs shows the name of
// type 0 and 00000000 for the edges and the path.
std::vector<tMenu::Item> NetworkNodeItems(const tObject& node)
{
    std::vector<tMenu::Item> items = {
        Row("Delete Network Node (Del)", tMenu::kDelete),
        {Formatted("Change Network Type [%s]...",
                   tMenu::NetworkTypeName(IDAt(node, cVQMLotConfigurationObject::kNetworkTypeSlot))),
         tMenu::kChangeNetworkType},
        {Formatted("Change Minimal Edges [%08lx]...",
                   IDAt(node, cVQMLotConfigurationObject::kMinimalEdgesSlot)),
         tMenu::kChangeMinimalEdges},
        {Formatted("Change Maximal Edges [%08lx]...",
                   IDAt(node, cVQMLotConfigurationObject::kMaximalEdgesSlot)),
         tMenu::kChangeMaximalEdges},
        {Formatted("Set path [%08lx]...", IDAt(node, cVQMLotConfigurationObject::kPathSlot)),
         tMenu::kSetPath},
    };
    AddHelpRows(items);
    return items;
}
} // namespace

// Each direction has its own byte, from the highest down: north, west, south, east. Combinations
// merge the single values: west 0x00020000 and south 0x00000200 give 0x00020200, "south-west 90".
// In the ave/hwy rows the named side holds 04 instead of 02. EdgeRows lists the table in this
// order and SetEdges indexes it by row, so a reordering changes both together.
const tMenu::EdgeConfiguration tMenu::sPrecookedEdgeConfigurations[kEdgeConfigurationCount] = {
    {0x00000000, "parking lot"},
    {0x00000200, "south"},
    {0x02000000, "north"},
    {0x00000002, "east"},
    {0x00020000, "west"},
    {0x00020200, "south-west 90"},
    {0x02020000, "north-west 90"},
    {0x02000002, "north-east 90"},
    {0x00000202, "south-east 90"},
    {0x02000200, "north-south (vertical)"},
    {0x00020002, "east-west (horizontal)"},
    {0x00020202, "SEW tee"},
    {0x02000202, "NSE tee"},
    {0x02020002, "NEW tee"},
    {0x02020200, "NSW tee"},
    {0x02020202, "4-way intersection"},
    {0x02040200, "NS west side (ave/hwy)"},
    {0x02000204, "NS east side (ave/hwy)"},
    {0x04020002, "EW north side (ave/hwy)"},
    {0x00020402, "EW south side (ave/hwy)"},
};

// The number and order of the rows depend on the kind alone; flags and IDs alter just the texts.
// Choose relies on this when it builds the list a second time.
std::vector<tMenu::Item> cVQMLotEditorObjectMenu::Items(const cVQMLotConfigurationObject& object)
{
    switch (object.mKind)
    {
    case tObject::kBuilding:
        return BuildingItems();
    case tObject::kProp:
        return PropItems(object);
    case tObject::kLotTexture:
        return TextureItems(object);
    case tObject::kFoundation:
    {
        std::vector<Item> items;
        AddHelpRows(items);
        return items;
    }
    case tObject::kFlora:
        return FloraItems(object);
    case tObject::kWaterConstraint:
        return WaterConstraintItems(object);
    case tObject::kNetworkNode:
        return NetworkNodeItems(object);
    default:
        return {};
    }
}

// Gives one text per item in the same order, so that the row the popup returns is also an index
// into the items.
std::vector<cJXString> cVQMLotEditorObjectMenu::Texts(const std::vector<Item>& items)
{
    std::vector<cJXString> texts;
    for (const Item& item : items)
        texts.push_back(item.text);
    return texts;
}

const char* cVQMLotEditorObjectMenu::NetworkTypeName(uint32 type)
{
    // Types past the last come only from files written elsewhere.
    if (type > kLastNetworkType)
        return "unknown";
    // With no network manager, or no name for the type, the result is an empty string, so callers
    // can format it without a null check.
    cIVQMNetworkManager* networks = WL::NetworkManager();
    const char* name = networks ? networks->GetEnglishNetworkName(type) : nullptr;
    return name ? name : "";
}

std::vector<cJXString> cVQMLotEditorObjectMenu::NetworkTypeRows()
{
    std::vector<cJXString> rows;
    // The types come first and start at 0, so the row number equals the type and SetNetworkType
    // can store it directly.
    for (uint32 type = 0; type <= kLastNetworkType; ++type)
        rows.push_back(Formatted("Set network type to \"%s\"", NetworkTypeName(type)));
    rows.emplace_back("---");
    rows.emplace_back("Uncertain, try again later");
    return rows;
}

std::vector<cJXString> cVQMLotEditorObjectMenu::EdgeRows()
{
    std::vector<cJXString> rows;
    for (const EdgeConfiguration& edges : sPrecookedEdgeConfigurations)
    {
        cJXString line;
        // The cast makes the argument fit "%08lx". Row 5, for instance, reads "00020200:
        // south-west 90".
        line.Sprintf("%08lx: %s", static_cast<unsigned long>(edges.value), edges.label);
        rows.push_back(line);
    }
    rows.emplace_back("---");
    rows.emplace_back("Oops");
    return rows;
}

bool cVQMLotEditorObjectMenu::SetNetworkType(cVQMLotConfigurationObject& node, int row)
{
    // Rows 13 and 14, the separator and the way out, are above kLastNetworkType and leave the node
    // untouched, as does a negative row.
    if (row < 0 || uint32(row) > kLastNetworkType)
        return false;
    // The list grows only when the slot is missing, and the new entries before it are filled with
    // 0.
    if (node.mIDs.size() <= cVQMLotConfigurationObject::kNetworkTypeSlot)
        node.mIDs.resize(cVQMLotConfigurationObject::kNetworkTypeSlot + 1);
    node.mIDs[cVQMLotConfigurationObject::kNetworkTypeSlot] = uint32(row);
    return true;
}

// The caller's idIndex selects the slot, so the same code serves minimal and maximal edges. Row 5
// stores 0x00020200; rows 20 and 21, the separator and "Oops", are refused before the list is
// resized.
bool cVQMLotEditorObjectMenu::SetEdges(cVQMLotConfigurationObject& node, size_t idIndex, int row)
{
    if (row < 0 || size_t(row) >= kEdgeConfigurationCount)
        return false;
    if (node.mIDs.size() <= idIndex)
        node.mIDs.resize(idIndex + 1);
    node.mIDs[idIndex] = sPrecookedEdgeConfigurations[row].value;
    return true;
}

// Bits that are neither the optional flag nor part of the detail mask are cleared. Provided the
// mask covers the level, flags 0x21 with level 0x10 become 0x11.
void cVQMLotEditorObjectMenu::SetDetailLevel(cVQMLotConfigurationObject& object, uint8 level)
{
    object.mFlags = uint8((object.mFlags & kOptionalFlag) | (level & tObject::kDetailLevelMask));
}

// An empty list first gets a 0 and so ends up as 1, docking on. Any non-zero first ID, not just 1,
// goes back to 0.
void cVQMLotEditorObjectMenu::ToggleDocking(cVQMLotConfigurationObject& object)
{
    if (object.mIDs.empty())
        object.mIDs.push_back(0);
    object.mIDs[0] = object.mIDs[0] == 0 ? 1 : 0;
}

void cVQMLotEditorObjectMenu::Show(int x, int y, cVQMLotConfigurationObject& object)
{
    const std::vector<Item> items = Items(object);
    // Kinds without commands end here, so no empty popup is opened.
    if (items.empty())
        return;
    Choose(mEditor.PopupMenu(x, y, Texts(items)), x, y, object);
}

void cVQMLotEditorObjectMenu::Choose(int row, int x, int y, cVQMLotConfigurationObject& object)
{
    const std::vector<Item> items = Items(object);
    if (row < 0 || size_t(row) >= items.size())
        return;
    // The switch works on the action because a row number means different things by kind: row 1
    // sets the foundation of a building but shows the rotation hint for a prop.
    switch (items[size_t(row)].action)
    {
    case kSetFamilies:
        ChangeFamilies(object);
        break;
    case kSetTextures:
        ChangeTextures(object);
        break;
    case kSetFoundation:
        mEditor.DoSetFoundationUI(object.mFirstValue, &object);
        break;
    case kDeleteFoundation:
        // A building without a foundation is left alone, so the lot is not marked modified for
        // nothing.
        if (object.mFirstValue != 0)
        {
            object.mFirstValue = 0;
            mEditor.MarkModified();
            mEditor.Redraw();
        }
        break;
    case kRotationMessage:
        mEditor.MessageBoxA(cJXString("To set the rotation, use the \"page up\" and \"page down\" keys."),
                            cVQMWinLotConfigurationEditor::kBoxAcknowledge);
        break;
    case kElevationMessage:
        mEditor.MessageBoxA(
            cJXString("To set the elevation, hold the spacebar while using the up and down arrow keys."),
            cVQMWinLotConfigurationEditor::kBoxAcknowledge);
        break;
    case kToggleOptional:
        object.mFlags ^= kOptionalFlag;
        break;
    case kMirror:
        mEditor.MirrorObject(object);
        break;
    case kDuplicate:
        mEditor.DuplicateObject(object);
        break;
    case kDelete:
        // The object is not used again after this call, either here or in Show; keep it that way
        // when adding steps.
        mEditor.DeleteLotConfigurationObject(&object, true);
        break;
    case kDetailLow:
    case kDetailMedium:
    case kDetailHigh:
        // kDetailMedium minus kDetailLow is 1, which picks 0x10. This needs the three actions to
        // stay consecutive in the enum.
        SetDetailLevel(object, kDetailLevels[items[size_t(row)].action - kDetailLow]);
        break;
    case kToggleDocking:
        ToggleDocking(object);
        break;
    case kChangeNetworkType:
        ChangeNetworkType(x, y, object);
        break;
    case kChangeMinimalEdges:
        ChangeEdges(x, y, object, cVQMLotConfigurationObject::kMinimalEdgesSlot);
        break;
    case kChangeMaximalEdges:
        ChangeEdges(x, y, object, cVQMLotConfigurationObject::kMaximalEdgesSlot);
        break;
    case kSetPath:
        mEditor.DoSetNetworkNodePathUI(&object);
        break;
    case kHelp:
        mEditor.DoShowHelpUI(0);
        break;
    case kNoAction:
        break;
    }
}

void cVQMLotEditorObjectMenu::ChangeFamilies(cVQMLotConfigurationObject& object)
{
    // The dialog fills a separate list while the object's own IDs serve as the current selection,
    // so a cancelled dialog leaves the object as it was.
    std::vector<uint32> chosen;
    bool accepted = false;
    if (object.mKind == tObject::kBuilding)
        accepted = mEditor.DoSelectBuildingFamiliesUI(chosen, &object.mIDs);
    else if (object.mKind == tObject::kProp)
        accepted = mEditor.DoSelectPropFamiliesUI(chosen, &object.mIDs, true, true);
    else
        accepted = mEditor.DoSelectFloraFamiliesUI(chosen, &object.mIDs);
    if (!accepted)
        return;
    object.mIDs = chosen;
    // The new IDs are assigned first, so the footprint is fitted to the object as it now stands
    // and not to its former choice.
    cVQMLotObjectEdits::FitFootprint(object, mEditor.LotConfigurationManager(), 0.0f);
    Changed();
}

void cVQMLotEditorObjectMenu::ChangeTextures(cVQMLotConfigurationObject& object)
{
    std::vector<uint32> chosen;
    if (!mEditor.DoSelectLotBaseTexturesUI(chosen, &object.mIDs))
        return;
    object.mIDs = chosen;
    // Every texture gets the same 16 by 16 square, so unlike a change of families this needs no
    // look at the chosen IDs.
    cVQMLotObjectEdits::CentreFootprint(object, kTextureSide, kTextureSide);
    Changed();
}

void cVQMLotEditorObjectMenu::Changed()
{
    mEditor.MarkModified();
    mEditor.Redraw();
}

void cVQMLotEditorObjectMenu::ChangeNetworkType(int x, int y, cVQMLotConfigurationObject& node)
{
    // The popup's answer goes in unchecked, because SetNetworkType itself refuses rows that name
    // no type.
    SetNetworkType(node, mEditor.PopupMenu(x, y, NetworkTypeRows()));
}

// Minimal and maximal edges offer the same rows; idIndex alone decides which of the two is
// written.
void cVQMLotEditorObjectMenu::ChangeEdges(int x, int y, cVQMLotConfigurationObject& node, size_t idIndex)
{
    SetEdges(node, idIndex, mEditor.PopupMenu(x, y, EdgeRows()));
}
