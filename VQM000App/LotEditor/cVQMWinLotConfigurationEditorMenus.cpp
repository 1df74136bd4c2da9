// The editor's menus, its settings and selection dialogs, and choosing what
// to place, each run by the collaborator that holds it.
#include "VQM000App/LotEditor/cVQMLotCompatibilitiesDialog.h"
#include "VQM000App/LotEditor/cVQMLotEditorEditAreaMenu.h"
#include "VQM000App/LotEditor/cVQMLotEditorObjectMenu.h"
#include "VQM000App/LotEditor/cVQMLotEditorSelectionDialog.h"
#include "VQM000App/LotEditor/cVQMLotSettingsDialogs.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

namespace
{
using tSelection = cVQMLotEditorSelectionDialog;
// Lot conditions run from 0 to 6; CycleLotCondition uses this count as its modulus, so it has to
// be one more than the highest condition.
constexpr uint8 kConditionCount = 7;
} // namespace

void cVQMWinLotConfigurationEditor::DoEditAreaMenu(int x, int y)
{
    cVQMLotEditorEditAreaMenu(*this).Show(x, y);
}

void cVQMWinLotConfigurationEditor::DoLotConfigurationObjectMenu(int x, int y,
                                                                 cVQMLotConfigurationObject* object)
{
    // Show takes the object by reference, so a null pointer has to stop here; no menu opens then.
    if (object)
        cVQMLotEditorObjectMenu(*this).Show(x, y, *object);
}

void cVQMWinLotConfigurationEditor::CycleLotCondition()
{
    // The sum is worked out as int and narrowed afterwards: 5 gives 6, while 6 gives 7 % 7 = 0.
    // The new value must be stored before the refresh, so that the preview shows it.
    mLotCondition = uint8((mLotCondition + 1) % kConditionCount);
    Refresh3DView();
}

bool cVQMWinLotConfigurationEditor::DoSet3DViewSlopeUI()
{
    return cVQMLotSettingsDialogs(*this).DoSet3DViewSlopeUI();
}

bool cVQMWinLotConfigurationEditor::DoSetNetworkNodePathUI(cVQMLotConfigurationObject* node)
{
    // A null node answers false, just as a dialog that did not end with OK, and no dialog is
    // built.
    return node && cVQMLotSettingsDialogs(*this).DoSetNetworkNodePathUI(*node);
}

bool cVQMWinLotConfigurationEditor::DoSetLotNameUI()
{
    return cVQMLotSettingsDialogs(*this).DoSetLotNameUI();
}

bool cVQMWinLotConfigurationEditor::DoSetLotSizeUI()
{
    return cVQMLotSettingsDialogs(*this).DoSetLotSizeUI();
}

bool cVQMWinLotConfigurationEditor::DoSetRetainingWallUI()
{
    return cVQMLotSettingsDialogs(*this).DoSetRetainingWallUI(NameLookups());
}

bool cVQMWinLotConfigurationEditor::DoSetLotCompatibilitiesUI()
{
    return cVQMLotCompatibilitiesDialog(*this).Run();
}

// Builds a new lookup object on each call from the three static family maps, so it needs no editor
// instance. The maps go in as building, flora, prop; they share one type, so the compiler would
// not notice a swap.
cVQMLotEditorNameLookups cVQMWinLotConfigurationEditor::NameLookups()
{
    return cVQMLotEditorNameLookups(sBuildingFamilyNameMap, sFloraFamilyNameMap, sPropFamilyNameMap);
}

bool cVQMWinLotConfigurationEditor::DoSelectBuildingFamiliesUI(std::vector<uint32>& result,
                                                               std::vector<uint32>* current)
{
    // The rows are gathered anew on each call, before the dialog runs. The null after current
    // means that no compare function is given, unlike for textures.
    return tSelection::Run(tSelection::kBuildingFamilies,
                           tSelection::BuildingRows(NameLookups(), WL::spBuildingDevelopmentSim), current,
                           nullptr, this, this, result);
}

bool cVQMWinLotConfigurationEditor::DoSelectFloraFamiliesUI(std::vector<uint32>& result,
                                                            std::vector<uint32>* current)
{
    return tSelection::Run(tSelection::kFloraFamilies, tSelection::FloraRows(NameLookups(), WL::spFloraSim),
                           current, nullptr, this, this, result);
}

bool cVQMWinLotConfigurationEditor::DoSelectPropFamiliesUI(std::vector<uint32>& result,
                                                           std::vector<uint32>* current, bool withFamilies,
                                                           bool withProps)
{
    // The two flags reach only PropRows, so they decide which rows are offered and not how the
    // dialog runs.
    return tSelection::Run(tSelection::kPropFamilies,
                           tSelection::PropRows(NameLookups(), WL::spPropManager, withFamilies, withProps),
                           current, nullptr, this, this, result);
}

bool cVQMWinLotConfigurationEditor::DoSelectLotBaseTexturesUI(std::vector<uint32>& result,
                                                              std::vector<uint32>* current)
{
    // DoSelectTexturesUI takes its rows from mLotBaseTextures without building it, so the list has
    // to be built first.
    mLotBaseTextures.Build();
    return DoSelectTexturesUI(result, current, &LotTextureSort);
}

bool cVQMWinLotConfigurationEditor::DoSelectTexturesUI(std::vector<uint32>& result,
                                                       std::vector<uint32>* current,
                                                       cIHBWinGrid::tSortCompare compare)
{
    return tSelection::Run(tSelection::kLotBaseTextures, tSelection::TextureRows(mLotBaseTextures), current,
                           compare, this, this, result);
}

void cVQMWinLotConfigurationEditor::GetAllLotBaseTextureTypes(std::vector<uint32>& out)
{
    mLotBaseTextures.Build();
    // The assignment replaces whatever out held, whereas the selection dialogs append to their
    // result.
    out = mLotBaseTextures.IDs();
}

// The template body stands in this source file, so the DoAddNew methods that use it belong here
// too. The choose argument is called before this returns, and its null second argument means that
// nothing is shown selected at first.
template <class tChoose> void cVQMWinLotConfigurationEditor::DoAddNewKind(int mode, tChoose choose)
{
    if (mEditMode == mode)
        return;
    // The choosers append, so IDs left from an earlier choice would otherwise be placed along with
    // the new ones.
    mIDsToPlace.clear();
    // OK with no row selected leaves the mode as it was. SetEditMode comes last because it expects
    // the IDs to be in place.
    if (choose(mIDsToPlace, nullptr) && !mIDsToPlace.empty())
        SetEditMode(mode);
}

void cVQMWinLotConfigurationEditor::DoAddNewBuilding()
{
    DoAddNewKind(kModeBuildings, [this](std::vector<uint32>& ids, std::vector<uint32>* current)
                 { return DoSelectBuildingFamiliesUI(ids, current); });
}

void cVQMWinLotConfigurationEditor::DoAddNewFlora()
{
    DoAddNewKind(kModeFlora, [this](std::vector<uint32>& ids, std::vector<uint32>* current)
                 { return DoSelectFloraFamiliesUI(ids, current); });
}

void cVQMWinLotConfigurationEditor::DoAddNewProp(bool withFamilies, bool withProps)
{
    // The flags are captured by value, which fits them to the two-argument call that DoAddNewKind
    // makes.
    DoAddNewKind(kModeProps, [=, this](std::vector<uint32>& ids, std::vector<uint32>* current)
                 { return DoSelectPropFamiliesUI(ids, current, withFamilies, withProps); });
}

void cVQMWinLotConfigurationEditor::DoAddNewLotBaseTexture()
{
    // Going through DoSelectLotBaseTexturesUI rebuilds the texture list and sorts with
    // LotTextureSort.
    DoAddNewKind(kModeLotTextures, [this](std::vector<uint32>& ids, std::vector<uint32>* current)
                 { return DoSelectLotBaseTexturesUI(ids, current); });
}
