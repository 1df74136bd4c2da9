/*
 * Shows a tinted copy of a model and keeps it near its source. Show hands the copy to the renderer
 * and the light processor, Follow updates it and does nothing without a ghost, and Remove undoes
 * both ties before letting the model go.
 */
#include "VQMAutomata/Models/cVQMGhostModel.h"

#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

void cVQMGhostModel::Show(cIQ3DModelInstanceAnimated* copy, cIQ3DModelInstanceAnimated* source)
{
    // Comes before the null test, so showing a null copy simply removes the present ghost.
    Remove();
    if (!copy)
        return;
    VQMDrawAttributes attributes = copy->GetDrawAttributes();
    attributes.mFlags |= VQMDrawAttributes::kDepthFunction4;
    attributes.mColor = kColor;
    attributes.mValue = kAlpha;
    copy->SetDrawAttributes(attributes);
    if (source)
    {
        cQ3DTransform transform;
        source->GetTransform(transform);
        copy->SetTransform(transform);
    }
    mpModel = copy;
    // The result is remembered so that Remove and Follow address the renderer only for a model it
    // accepted.
    if (WL::spRenderer)
        mbInRenderer = WL::spRenderer->InsertModel(copy);
    mProcessor.SetModel(copy);
}

void cVQMGhostModel::Remove()
{
    if (mpModel && mbInRenderer && WL::spRenderer)
        WL::spRenderer->RemoveModel(mpModel);
    mbInRenderer = false;
    if (mProcessor.GetModel())
        mProcessor.SetModel(nullptr);
    mpModel = nullptr;
}

void cVQMGhostModel::Follow(cIQ3DModelInstanceAnimated& source, float heightsBack)
{
    if (!mpModel)
        return;
    cQ3DTransform transform;
    source.GetTransform(transform);
    cQ3DBoundingBox bounds;
    source.GetWorldBounds(bounds);
    const float height = bounds.maximum.y - bounds.minimum.y;
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
    {
        // Against the view direction means towards the camera: a source 4 high with a factor of 2
        // moves the ghost by 8.
        transform.translation = transform.translation - view->GetViewDirection() * (heightsBack * height);
        // Marks the translation as a part that the transform carries.
        transform.partMask |= cQ3DTransform::kTranslation;
    }
    mpModel->SetTransform(transform);
    if (mbInRenderer && WL::spRenderer)
        WL::spRenderer->MoveModel(mpModel);
    if (cIVQMLightingManager* lighting = WL::spLightingManager; lighting && mProcessor.GetModel())
        mProcessor.LightModel(VQMCityVertexLighting(lighting), false);
}
