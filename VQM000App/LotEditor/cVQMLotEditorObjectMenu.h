#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cVQMWinLotConfigurationEditor;
struct cVQMLotConfigurationObject;

// The context menu of one object of the edited lot: the commands that suit
// its kind, with the network node's second-level menus of network types and
// edge configurations.
class cVQMLotEditorObjectMenu
{
public:
    enum Action : int
    {
        kNoAction,
        kSetFamilies,
        kSetTextures,
        kSetFoundation,
        kDeleteFoundation,
        kRotationMessage,
        kElevationMessage,
        kToggleOptional,
        kMirror,
        kDuplicate,
        kDelete,
        kDetailLow,
        kDetailMedium,
        kDetailHigh,
        kToggleDocking,
        kChangeNetworkType,
        kChangeMinimalEdges,
        kChangeMaximalEdges,
        kSetPath,
        kHelp,
    };
    struct Item
    {
        cJXString text;
        Action action = kNoAction;
    };

    // The network types a node can take, 0 to this.
    static constexpr uint32 kLastNetworkType = 12;
    static constexpr size_t kEdgeConfigurationCount = 20;
    struct EdgeConfiguration
    {
        uint32 value;
        const char* label;
    };
    static const EdgeConfiguration sPrecookedEdgeConfigurations[kEdgeConfigurationCount];

    explicit cVQMLotEditorObjectMenu(cVQMWinLotConfigurationEditor& editor) : mEditor(editor) {}

    // The object's rows; none for a terrain constraint or an unknown kind.
    static std::vector<Item> Items(const cVQMLotConfigurationObject& object);
    static std::vector<cJXString> Texts(const std::vector<Item>& items);
    // Rows 0 to 12 name the network types, then "---" and a way out.
    static std::vector<cJXString> NetworkTypeRows();
    // Rows 0 to 19 the precooked configurations, then "---" and "Oops".
    static std::vector<cJXString> EdgeRows();
    // A node's network type, or "unknown" past the last type.
    static const char* NetworkTypeName(uint32 type);

    // What the chosen row of the second-level menus does to the node;
    // false when the row names no type or configuration.
    static bool SetNetworkType(cVQMLotConfigurationObject& node, int row);
    static bool SetEdges(cVQMLotConfigurationObject& node, size_t idIndex, int row);
    // The detail level (0x00, 0x10 or 0x20) in place of every flag but the
    // optional one.
    static void SetDetailLevel(cVQMLotConfigurationObject& object, uint8 level);
    static void ToggleDocking(cVQMLotConfigurationObject& object);

    // Shows the menu at the canvas point and runs the chosen row.
    void Show(int x, int y, cVQMLotConfigurationObject& object);
    // Runs a row of the object's menu; second-level menus open at the point.
    void Choose(int row, int x, int y, cVQMLotConfigurationObject& object);

private:
    void ChangeFamilies(cVQMLotConfigurationObject& object);
    void ChangeTextures(cVQMLotConfigurationObject& object);
    void ChangeNetworkType(int x, int y, cVQMLotConfigurationObject& node);
    void ChangeEdges(int x, int y, cVQMLotConfigurationObject& node, size_t idIndex);
    // Marks the lot modified and redraws it after a change of footprint.
    void Changed();

    cVQMWinLotConfigurationEditor& mEditor;
};
