/*
 * Builds lists of IDs with a name or picture for buildings, flora, props and lot textures, and
 * runs the dialog in which some of them are picked. The row builders gather IDs from a simulator,
 * manager or texture list, and Run puts the finished rows into a grid, sorts it and waits for the
 * answer. Run knows nothing of where the rows came from: the layout, current selection, sort order
 * and message filter are passed in. Chosen IDs are read back from the grid, since sorting breaks
 * the match with the order of the rows.
 */
#include "VQM000App/LotEditor/cVQMLotEditorSelectionDialog.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/LotEditor/cVQMLotBaseTextureList.h"
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"
#include "VQM000App/LotEditor/cVQMLotEditorListBox.h"
#include "VQM000App/LotEditor/cVQMLotEditorNameLookups.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <string>

namespace
{
using tRow = cVQMLotEditorSelectionDialog::Row;

// The std::string in the middle makes both additions string concatenations; the result is copied
// into a cJXString before the temporaries end.
cJXString Joined(const char* before, const cJXString& name, const char* after)
{
    return cJXString((before + std::string(name.ToChar(), name.Strlen()) + after).c_str());
}

// The caller's nameOf decides how an ID is named, so one loop serves families and single types
// alike. Each ID starts with a fresh, empty name, so no text carries over from the row before.
template <class tNameOf>
void AddRows(std::vector<tRow>& rows, const std::vector<uint32>& ids, const char* before, const char* after,
             tNameOf nameOf)
{
    for (uint32 id : ids)
    {
        cJXString name;
        nameOf(id, name);
        rows.push_back({id, Joined(before, name, after), nullptr});
    }
}

// A null list means that nothing is preselected.
bool IsCurrent(const std::vector<uint32>* current, uint32 id)
{
    return current && std::find(current->begin(), current->end(), id) != current->end();
}
} // namespace

// Without a simulator the list is empty, which Run would still show as an empty grid.
std::vector<tRow> cVQMLotEditorSelectionDialog::BuildingRows(const cVQMLotEditorNameLookups& names,
                                                             cIVQMBuildingDevelopmentSimulator* simulator)
{
    std::vector<tRow> rows;
    if (!simulator)
        return rows;
    std::vector<uint32> families;
    std::vector<uint32> buildings;
    simulator->GetAllBuildingFamilyTypes(families);
    simulator->GetAllBuildingTypes(buildings);
    AddRows(rows, families, "Family: ", "",
            [&](uint32 id, cJXString& name) { names.GetBuildingFamilyName(id, name, simulator); });
    AddRows(rows, buildings, "Bldg: ", "",
            [&](uint32 id, cJXString& name) { names.GetBuildingName(id, name, simulator); });
    return rows;
}

std::vector<tRow> cVQMLotEditorSelectionDialog::FloraRows(const cVQMLotEditorNameLookups& names,
                                                          cIVQMFloraSimulator* flora)
{
    std::vector<tRow> rows;
    if (!flora)
        return rows;
    std::vector<uint32> families;
    std::vector<uint32> types;
    flora->GetAllFloraFamilyTypes(families);
    flora->GetAllFloraTypes(types);
    AddRows(rows, families, "", "", [&](uint32 id, cJXString& name) { names.GetFloraFamilyName(id, name); });
    // Single flora types all share one text, so only the ID column tells them apart.
    AddRows(rows, types, "", "", [](uint32, cJXString& name) { name = cJXString("<Flora>"); });
    return rows;
}

std::vector<tRow> cVQMLotEditorSelectionDialog::PropRows(const cVQMLotEditorNameLookups& names,
                                                         cIVQMPropManager* props, bool withFamilies,
                                                         bool withProps)
{
    std::vector<tRow> rows;
    if (!props)
        return rows;
    std::vector<uint32> ids;
    if (withFamilies)
    {
        props->GetAllPropFamilyTypes(ids);
        AddRows(rows, ids, "", " (F)",
                [&](uint32 id, cJXString& name) { names.GetPropFamilyName(id, name, props); });
    }
    if (withProps)
    {
        // The vector still holds the family IDs if both kinds are wanted. Clearing it ensures that
        // none of them is listed again as a single prop marked " (P)".
        ids.clear();
        props->GetAllPropTypes(ids);
        AddRows(rows, ids, "", " (P)",
                [&](uint32 id, cJXString& name) { names.GetPropName(id, name, props); });
    }
    return rows;
}

// The rows borrow their thumbnails from the texture list, so the list must outlive them. A null
// thumbnail makes Run show the row's empty text instead.
std::vector<tRow> cVQMLotEditorSelectionDialog::TextureRows(const cVQMLotBaseTextureList& textures)
{
    std::vector<tRow> rows;
    for (size_t i = 0; i < textures.IDs().size(); ++i)
        rows.push_back({textures.IDs()[i], cJXString(), textures.Thumbnail(i)});
    return rows;
}

bool cVQMLotEditorSelectionDialog::Run(const Layout& layout, const std::vector<Row>& rows,
                                       const std::vector<uint32>* current, cIHBWinGrid::tSortCompare compare,
                                       cIHBWin* owner, cIHBWinMessageFilter* filter,
                                       std::vector<uint32>& result)
{
    cVQMLotEditorDialog dialog(layout.layout, layout.window);
    const cJXAutoRefCount<cIHBWinGrid> grid = dialog.Control<cIHBWinGrid>(layout.grid);
    // A dialog that did not open or lacks the grid gives the same false as a cancelled one, with
    // result untouched.
    if (!dialog.IsOpen() || !grid)
        return false;
    cVQMLotEditorListBox::Prepare(*grid);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        const int32 index = int32(i);
        // Picture rows pass no text, as their bitmap goes into column 1 just below.
        cVQMLotEditorListBox::SetRow(*grid, index, cVQMLotEditorListBox::HexID(row.id),
                                     row.picture ? nullptr : row.text.ToChar(), IsCurrent(current, row.id));
        if (row.picture)
            grid->SetCellBitmap(1, index, row.picture, 1);
    }
    // Sorting waits until the rows are filled, because the loop addresses them by their position
    // in the input.
    grid->SortColumn(0, 0, true, compare);
    if (filter)
        dialog.Window()->AddMessageFilter(filter);
    const uint64 answer = dialog.Run(owner);
    // The filter comes off before the answer is tested, so it is removed after a cancel as well as
    // after OK.
    if (filter)
        dialog.Window()->RemoveMessageFilter(filter);
    if (answer != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    // The selection is read while the dialog still exists; it closes over to the caller as plain
    // IDs. OK with nothing selected still returns true and adds nothing.
    const std::vector<uint32> chosen = cVQMLotEditorListBox::SelectedIDs(*grid);
    result.insert(result.end(), chosen.begin(), chosen.end());
    return true;
}
