// Arbitrary bytes as the property catalog's settings file: read into the
// catalog and the resource catalog's categories, then every record's
// default shown as text and, for the first records, opened in its value
// editor under a headless window manager and read back. No record holds
// more elements than the catalog allows.
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"
#include "VQMRes/Exemplars/cVQMResourceLibCOMDirector.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzControlBed.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdlib>

namespace fuzz_ingredients
{
namespace
{
// Editors are windows with a control per element: a few records are enough.
constexpr uint32 kEditedRecords = 12;

cFuzzControlBed& Bed()
{
    // The resource library's classes join before the bed starts the registry.
    static const bool sJoined = (JXGetCOMDllDirector()->AddDirector(GetVQMResourceLibCOMDirector()), true);
    (void)sJoined;
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    static cJXAutoRefCount<cIHBFont> sFont(new cFixedAdvanceFont(8, 10));
    bed.mControls->SetSystemFont(int(KZEditorControls::kSystemFontID), sFont);
    return bed;
}

void Edit(cFuzzControlBed& bed, uint32 id)
{
    cJXAutoRefCount<cIKZValueEditView> editor;
    if (!cKZPropertyView::GetValueEditor(id, nullptr, cIKZValueEditView::kIID, editor.AsPPVoidParam()))
        return;
    cIHBWin* window = editor->AsIHBWin();
    window->SetArea(0, 0, 300, 200);
    if (!bed.mpMain->ChildAdd(window))
        return;
    cJXVariant value;
    editor->GetValue(value);
    FuzzRequire(value.GetCount() <= uint32(cKZPropertyCatalog::kMaxCount) || value.GetType() == 0x800E);
    bed.mpMain->ChildDelete(window);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile sFile;
    cFuzzControlBed& bed = Bed();
    const cJXString path(sFile.Write(data, size).c_str());
    cKZPropertyCatalog::Reset();
    cKZPropertyCatalog::processINI(path);
    cKZResourceCatalogView::ReadCategoryEntries(path);
    uint32 edited = 0;
    for (const auto& [id, record] : cKZPropertyCatalog::Records())
    {
        FuzzRequire(std::abs(int64(record.count)) <= cKZPropertyCatalog::kMaxCount);
        FuzzRequire(KZVariantElements::ElementCount(record.defaultValue) <=
                    uint32(cKZPropertyCatalog::kMaxCount));
        cJXString text;
        cKZPropertyView::GetPropertyValueStr(uint32(id), record.defaultValue, text);
        if (edited++ < kEditedRecords)
            Edit(bed, uint32(id));
    }
    cKZPropertyCatalog::Reset();
    return 0;
}
} // namespace fuzz_ingredients

QM_FUZZ_ENTRY(ingredients)
