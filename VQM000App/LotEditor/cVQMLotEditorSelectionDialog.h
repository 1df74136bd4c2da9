#pragma once
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBBuffer;
class cIHBWin;
class cIHBWinMessageFilter;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMFloraSimulator;
class cIVQMPropManager;
class cVQMLotBaseTextureList;
class cVQMLotEditorNameLookups;

// The dialogs in which a designer picks what a lot object stands for: one
// list of IDs, each with its name or picture, of which up to 32 are chosen.
class cVQMLotEditorSelectionDialog
{
public:
    struct Layout
    {
        uint32 layout;
        uint32 window;
        uint32 grid;
    };
    static constexpr Layout kBuildingFamilies{0xE9263D4F, 0x89264BF9, 0xE9264E71};
    static constexpr Layout kFloraFamilies{0x89404462, 0x89264BFA, 0x69433083};
    static constexpr Layout kPropFamilies{0x697CEF4C, 0x097CEFB0, 0x097CEFB1};
    static constexpr Layout kLotBaseTextures{0x6987B3F7, 0x6987B3F8, 0x6987B3F9};

    // One row: the ID with its text, or with a picture (lent) in its place.
    struct Row
    {
        uint32 id = 0;
        cJXString text;
        cIHBBuffer* picture = nullptr;
    };

    // Every building family ("Family: " and its name), then every building
    // ("Bldg: " and its name).
    static std::vector<Row> BuildingRows(const cVQMLotEditorNameLookups& names,
                                         cIVQMBuildingDevelopmentSimulator* simulator);
    // Every flora family by name, then every flora type as "<Flora>".
    static std::vector<Row> FloraRows(const cVQMLotEditorNameLookups& names, cIVQMFloraSimulator* flora);
    // The families marked " (F)" and the single props marked " (P)".
    static std::vector<Row> PropRows(const cVQMLotEditorNameLookups& names, cIVQMPropManager* props,
                                     bool withFamilies, bool withProps);
    static std::vector<Row> TextureRows(const cVQMLotBaseTextureList& textures);

    // Shows the rows sorted by their IDs with `compare` (the grid's own
    // order when null), those in `current` selected, with the filter on
    // the dialog while it runs. On OK the chosen non-zero IDs are appended
    // to result and the answer is true.
    static bool Run(const Layout& layout, const std::vector<Row>& rows, const std::vector<uint32>* current,
                    cIHBWinGrid::tSortCompare compare, cIHBWin* owner, cIHBWinMessageFilter* filter,
                    std::vector<uint32>& result);
};
