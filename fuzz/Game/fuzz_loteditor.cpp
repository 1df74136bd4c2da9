// Arbitrary bytes read as a lot template exemplar (as they stand, and after
// the binary and text signatures) and opened in a lot editor whose canvas is
// 407 x 207 pixels: the plan is drawn into the canvas's memory buffer, hit
// tested over a grid of points with and without Control, every object's menu
// built and its second-level choices tried on a copy, every object moved
// into the lot's bounds, and the lot written back as an exemplar. The same
// bytes read as the family names' settings file feed the name look-ups.
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "VQM000App/LotEditor/cVQMLotBounds.h"
#include "VQM000App/LotEditor/cVQMLotEditorNameLookups.h"
#include "VQM000App/LotEditor/cVQMLotEditorObjectMenu.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Occupants/LotTemplateExemplars.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzControlBed.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_loteditor
{
namespace
{
constexpr uint32 kFuzzedID = 0x10;
constexpr int32 kCanvasWidth = 407;
constexpr int32 kCanvasHeight = 207;
constexpr int32 kProbeStep = 9;

cJXAutoRefCount<cVQMWinLotConfigurationEditor> MakeEditor(cIHBWin* parent)
{
    cJXAutoRefCount<cVQMWinLotConfigurationEditor> editor(new cVQMWinLotConfigurationEditor);
    editor->SetArea(0, 0, kCanvasWidth + 20, kCanvasHeight + 40);
    FuzzRequire(parent->ChildAdd(editor));
    cJXAutoRefCount<cHBWinBMP> canvas(new cHBWinBMP);
    canvas->SetID(cVQMWinLotConfigurationEditor::kCanvasID);
    canvas->SetArea(10, 30, 10 + kCanvasWidth, 30 + kCanvasHeight);
    FuzzRequire(editor->ChildAdd(canvas));
    return editor;
}

// The menu suits the kind, and no choice of the second-level menus leaves
// the node with a type past the last or a value off the edge table.
void BuildMenus(const cVQMLotConfigurationObject& object)
{
    using tMenu = cVQMLotEditorObjectMenu;
    const std::vector<tMenu::Item> items = tMenu::Items(object);
    const bool menuless = object.mKind == cVQMLotConfigurationObject::kLandConstraint ||
                          object.mKind > cVQMLotConfigurationObject::kNetworkNode;
    FuzzRequire(items.empty() == menuless);
    for (const tMenu::Item& item : items)
        FuzzRequire(item.text.Strlen() != 0);
    cVQMLotConfigurationObject copy = object;
    for (int row = -1; row <= 22; ++row)
    {
        const bool typed = tMenu::SetNetworkType(copy, row);
        FuzzRequire(!typed || copy.mIDs[0] == uint32(row));
        const bool edged = tMenu::SetEdges(copy, 1, row);
        FuzzRequire(!edged || copy.mIDs[1] == tMenu::sPrecookedEdgeConfigurations[row].value);
    }
    tMenu::SetDetailLevel(copy, object.mFlags);
    FuzzRequire((copy.mFlags & ~0x31) == 0 && (copy.mFlags & 0x01) == (object.mFlags & 0x01));
    tMenu::ToggleDocking(copy);
    FuzzRequire(!copy.mIDs.empty());
}

// The bytes as "FamilyNames.ini", and every name they give looked up with
// the IDs around it.
void LookUpFamilyNames(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cVQMWinLotConfigurationEditor::ReadFamilyNames(cJXString(file.Write(data, size).c_str()));
    const cVQMLotEditorNameLookups names = cVQMWinLotConfigurationEditor::NameLookups();
    for (const auto* map : {&cVQMWinLotConfigurationEditor::sBuildingFamilyNameMap,
                            &cVQMWinLotConfigurationEditor::sPropFamilyNameMap,
                            &cVQMWinLotConfigurationEditor::sFloraFamilyNameMap})
        for (const auto& [id, name] : *map)
            for (uint32 near : {id, id + 1})
            {
                cJXString found;
                names.GetBuildingFamilyName(near, found, nullptr);
                names.GetPropFamilyName(near, found, nullptr);
                names.GetFloraFamilyName(near, found);
            }
    for (const auto& [id, name] : cVQMWinLotConfigurationEditor::sFloraFamilyNameMap)
    {
        cJXString found;
        names.GetFloraFamilyName(id, found);
        FuzzRequire(found.Strlen() == name.Strlen());
    }
    cVQMWinLotConfigurationEditor::sBuildingFamilyNameMap.clear();
    cVQMWinLotConfigurationEditor::sPropFamilyNameMap.clear();
    cVQMWinLotConfigurationEditor::sFloraFamilyNameMap.clear();
}

void Edit(cVQMWinLotConfigurationEditor& editor)
{
    FuzzRequire(editor.Open(cHBPersistResourceKey()));
    if (!editor.ReadLotConfigurationExemplar(cLotTemplateExemplars::Key(kFuzzedID)))
        return;
    cIVQMLotConfiguration* lot = editor.GetLotConfiguration();
    uint32 width = 0;
    uint32 depth = 0;
    lot->GetSize(width, depth);
    editor.SetLotSize(width, depth, false);
    FuzzRequire(editor.GetScale() > 0.0f);
    editor.RemoveOutOfBoundsLotConfigurationObjects();
    editor.DrawCurrentLotConfiguration();
    for (int32 y = -kProbeStep; y < kCanvasHeight + kProbeStep; y += kProbeStep)
        for (int32 x = -kProbeStep; x < kCanvasWidth + kProbeStep; x += kProbeStep)
            for (uint32 modifiers : {0u, uint32(cHBMessage::kControl)})
            {
                cVQMLotConfigurationObject* hit = nullptr;
                const int code = editor.DoHitTest(x, y, modifiers, hit);
                FuzzRequire(code <= 3 || hit != nullptr);
            }
    const cVQMLotBounds bounds(*lot);
    for (cVQMLotConfigurationObject& object : lot->GetLotConfigurationObjectArray())
    {
        BuildMenus(object);
        const bool whole = object.mKind != cVQMLotConfigurationObject::kFlora;
        editor.MoveObjectToWithinLotBounds(object, whole);
        if (object.mMax[0] - object.mMin[0] <= bounds.MetresWide() - 2 * cVQMLotBounds::kMargin &&
            object.mMin[0] == object.mMin[0])
            FuzzRequire(!whole || object.mMin[0] >= 0.0f);
    }
    editor.DrawCurrentLotConfiguration();
    cJXAutoRefCount<cKZResExemplar> written(new cKZResExemplar);
    auto* concrete = dynamic_cast<cVQMLotConfiguration*>(lot);
    FuzzRequire(concrete && concrete->SaveToPropertyHolder(written->AsIKZPropertyHolder()));
}

void ReadAs(const std::string& bytes)
{
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    cLotTemplateExemplars exemplars;
    exemplars.mForms.Put(cLotTemplateExemplars::Key(kFuzzedID), bytes);
    {
        cJXAutoRefCount<cVQMLotConfigurationManager> manager(new cVQMLotConfigurationManager);
        manager->Init();
        WL::spLotConfigurationManager = manager;
        cJXAutoRefCount<cVQMWinLotConfigurationEditor> editor = MakeEditor(bed.mpMain);
        Edit(*editor);
        bed.mpMain->ChildDelete(editor);
        WL::spLotConfigurationManager = nullptr;
    }
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    LookUpFamilyNames(data, size);
    return 0;
}
} // namespace fuzz_loteditor

QM_FUZZ_ENTRY(loteditor)
