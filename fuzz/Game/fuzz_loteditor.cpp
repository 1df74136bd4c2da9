// Arbitrary bytes read as a lot template exemplar (as they stand, and after
// the binary and text signatures) and opened in a lot editor whose canvas is
// 407 x 207 pixels: the plan is drawn into the canvas's memory buffer, hit
// tested over a grid of points with and without Control, every object moved
// into the lot's bounds, and the lot written back as an exemplar.
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "VQM000App/LotEditor/cVQMLotBounds.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Occupants/LotTemplateExemplars.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzControlBed.h"

#include <cstdint>
#include <string>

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
    return 0;
}
} // namespace fuzz_loteditor

QM_FUZZ_ENTRY(loteditor)
