// The model change queue: deferred changes to models of the stored static
// image, applied in one pass that queues the repairs of the image.
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/VQMMoveRepairBoxes.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

namespace
{
using Element = VQM3DGridElement;
using Change = VQMModelChangeQueueItem;

// Repairs of the stored image, by what they redraw.
enum : int32
{
    kQueueRepairModelAlone = 0,
    kQueueRepairWholeArea = 1,
    kQueueRepairModelLeft = 2,
    kQueueRepairArea = 3,
};
// A model that joins the stored image shows in the next frame.
constexpr int32 kQueueRepairJoinUrgency = 8;
} // namespace

// With the stored image switched off there is nothing to repair, and a pending full redraw will
// cover whatever a repair would have done.
bool cVQM3DRender::CanRepairStaticImage() const
{
    return sbBackingStoreEnabled && !mbFullRedrawPending;
}

int32 cVQM3DRender::StaticRepairType(const VQM3DGridElement* element) const
{
    return element->HasFlags(Element::kRedrawWholeArea) ? kQueueRepairWholeArea : kQueueRepairModelAlone;
}

// Turns a world box into a rectangle of the viewport and queues that as dirty. Nothing is drawn
// here. Callers may pass any box, since an empty one or an image that cannot be repaired ends the
// call quietly.
void cVQM3DRender::RepairStaticImage(int32 type, const cQ3DBoundingBox& box, cIQ3DModelInstance* model,
                                     int32 urgency)
{
    if (!CanRepairStaticImage() || box.IsEmpty())
        return;
    const float min[3] = {box.minimum.x, box.minimum.y, box.minimum.z};
    const float max[3] = {box.maximum.x, box.maximum.y, box.maximum.z};
    int topLeft[2] = {};
    int bottomRight[2] = {};
    mViewUtilities.ProjectBoundingBoxToViewportRectangle(min, max, topLeft, bottomRight);
    AddDirtyRectangle(type, {topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]}, model, urgency);
}

// The grid comes first because MoveGridElement also reads the model's new bounds into the element;
// only afterwards does GetBox give the new place, while the old one has to come from the queued
// change. After a false the grid has dropped the element, so it must not be used again.
void cVQM3DRender::ProcessModelMove(VQM3DGridElement* element, cIQ3DModelInstance* model,
                                    const cQ3DBoundingBox& oldBox)
{
    if (!MoveGridElement(element, model))
        return;
    const int32 type = StaticRepairType(element);
    cQ3DBoundingBox boxes[2];
    // The count tells how many of the two boxes were filled in; the rest are not to be used.
    const int count = VQMMoveRepairBoxes(oldBox, element->GetBox(), boxes);
    for (int i = 0; i < count; ++i)
        RepairStaticImage(type, boxes[i], model, 0);
}

void cVQM3DRender::ProcessModelReevaluation(VQM3DGridElement* element)
{
    cIQ3DModelInstance* model = element->GetModel();
    // Has to be read before the flags are rebuilt, so that the old state can be compared with the
    // new one.
    const bool wasStatic = element->HasFlags(Element::kStatic);
    UpdateGridElementObjectFlags(model, element);
    const bool isStatic = ModelShouldGoIntoBackingStore(element);
    if (isStatic)
        element->AddFlags(Element::kStatic);
    else
        element->ClearFlags(Element::kStatic);
    // Only a model that changes sides needs work here: joining draws it into the image, leaving
    // takes it out. If it stays where it was, no repair is queued.
    if (isStatic && !wasStatic)
        RepairStaticImage(StaticRepairType(element), element->GetBox(), model, kQueueRepairJoinUrgency);
    else if (wasStatic && !isStatic)
    {
        // The dynamic pass draws it from now on.
        mpQuadGrid->SetQuadrantFlagsForElement(element, kQuadrantRedraw);
        RepairStaticImage(kQueueRepairModelLeft, element->GetBox(), model, 0);
    }
}

void cVQM3DRender::ProcessModelChange(const VQMModelChangeQueueItem& item)
{
    cIQ3DModelInstance* model = item.mpModel;
    Element* element = Element::OfModel(model);
    // An earlier change in the same pass may have taken the model out of the grid, which leaves
    // this one with nothing to act on.
    if (!element)
        return;
    // Cleared before the change is applied, so that a change queued for the model meanwhile can
    // set the flag again.
    element->ClearFlags(Element::kChangeQueued);
    switch (item.mKind)
    {
    case Change::kInsertStatic:
        // InsertModel leaves kStatic unset. Until this point the model counts as drawn every
        // frame, so it need not wait for the repair to be seen.
        element->AddFlags(Element::kStatic);
        RepairStaticImage(StaticRepairType(element), element->GetBox(), model, 0);
        break;
    case Change::kRemoveStatic:
        element->ClearFlags(Element::kStatic);
        // The repair uses the box stored when the removal was queued, and is asked for before the
        // element leaves the grid, since the element may not outlive that.
        RepairStaticImage(kQueueRepairModelLeft, item.mOldBox, model, 0);
        RemoveGridElement(model, element);
        break;
    case Change::kMove:
        ProcessModelMove(element, model, item.mOldBox);
        break;
    case Change::kRedrawModel:
        RepairStaticImage(kQueueRepairModelAlone, element->GetBox(), model, 0);
        break;
    case Change::kRedrawArea:
        RepairStaticImage(kQueueRepairArea, element->GetBox(), model, 0);
        break;
    case Change::kReevaluate:
        ProcessModelReevaluation(element);
        break;
    default:
        break;
    }
}

// Takes the model out whatever the kind of the queued change, and asks for no repair of the image.
// A second change for the same model finds no element and does nothing.
void cVQM3DRender::DropModelChange(const VQMModelChangeQueueItem& item)
{
    if (Element* element = Element::OfModel(item.mpModel))
    {
        element->ClearFlags(Element::kStatic | Element::kChangeQueued);
        RemoveGridElement(item.mpModel, element);
    }
}

void cVQM3DRender::DrainModelChangeQueue(void (cVQM3DRender::*apply)(const VQMModelChangeQueueItem&))
{
    // Models may queue more while their changes are applied; those join
    // this pass.
    if (mbProcessingModelChangeQueue)
        return;
    // A nested call returns at once while this is set, so code that asks for the queue to be
    // processed from within a change cannot count on it being empty afterwards.
    mbProcessingModelChangeQueue = true;
    // The size is read anew each round and an index is used because appending may invalidate
    // iterators. If the second of three changes appends one, the loop goes on to a fourth.
    for (size_t i = 0; i < mModelChangeQueue.size(); ++i)
    {
        // A copy: the queue may grow, and move, while the change is applied.
        const Change item = mModelChangeQueue[i];
        // With its model taken out, the entry no longer matches in IsModelChangeQueued, so the
        // change being applied does not count as waiting. The slot itself stays, which keeps the
        // index right.
        mModelChangeQueue[i].mpModel = nullptr;
        (this->*apply)(item);
    }
    // Emptied only after the last change, including those that joined during the pass.
    mModelChangeQueue.clear();
    mbProcessingModelChangeQueue = false;
}

void cVQM3DRender::ProcessModelChangeQueue()
{
    DrainModelChangeQueue(&cVQM3DRender::ProcessModelChange);
}

// Only while shutting down: every model with a queued change leaves.
void cVQM3DRender::ClearModelChangeQueue()
{
    DrainModelChangeQueue(&cVQM3DRender::DropModelChange);
}
