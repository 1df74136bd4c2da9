/*
 * Pairs the class ID of each resource view with a maker function and hands the pairs to the
 * director. Every maker is an instance of one template, which creates the view and answers it
 * through the interface that view is used by: the catalog through its own, the pickers and curve
 * editors as value edit views, the colour customizer as a value checker.
 */
#include "VQMRes/Editors/KZResourceViewClasses.h"

#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQMRes/Editors/cIKZResourceCatalogView.h"
#include "VQMRes/Editors/cIKZValueChecker.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZ24BitRGBColorCustomizer.h"
#include "VQMRes/Editors/cKZColorSequenceEntryView.h"
#include "VQMRes/Editors/cKZGeneralResponseCurveEntryView.h"
#include "VQMRes/Editors/cKZHappinessCurveEntryView.h"
#include "VQMRes/Editors/cKZResCatalogPickerView.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"

namespace
{
// A new object without a reference, seen through tFace.
template <class T, class tFace> cIHBUnknown* MakeView()
{
    // The cast to tFace fixes which base the object is seen through before it becomes a
    // cIHBUnknown pointer, so T must derive from tFace.
    return static_cast<tFace*>(new T());
}
} // namespace

void KZRegisterResourceViewClasses(cJXCOMDllDirector& director)
{
    director.AddCls(cKZResourceCatalogView::kCLSID,
                    &MakeView<cKZResourceCatalogView, cIKZResourceCatalogView>);
    director.AddCls(cKZResCatalogPickerView::kCLSID, &MakeView<cKZResCatalogPickerView, cIKZValueEditView>);
    director.AddCls(cKZHappinessCurveEntryView::kCLSID,
                    &MakeView<cKZHappinessCurveEntryView, cIKZValueEditView>);
    director.AddCls(cKZGeneralResponseCurveEntryView::kCLSID,
                    &MakeView<cKZGeneralResponseCurveEntryView, cIKZValueEditView>);
    director.AddCls(cKZColorSequenceEntryView::kCLSID,
                    &MakeView<cKZColorSequenceEntryView, cIKZValueEditView>);
    director.AddCls(cKZ24BitRGBColorCustomizer::kCLSID,
                    &MakeView<cKZ24BitRGBColorCustomizer, cIKZValueChecker>);
}
