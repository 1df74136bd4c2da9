// Which models belong in the stored static image and which the dynamic pass
// draws every frame.
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

namespace
{
using Element = VQM3DGridElement;
using ModelInstance = cIQ3DModelInstance;

// Serves as one mask to find out whether a model has any class at all.
constexpr int kFlagsClassProperties = ModelInstance::kPropertyTerrainLike | ModelInstance::kPropertyProp |
                                      ModelInstance::kPropertyBuildingFirst | ModelInstance::kPropertyFlora;
constexpr int kFlagsStaticZoomDefault = 5;

// Attributes of the single model outrank its properties. Both early returns leave out
// kMayBeStatic, which keeps a coloured or faded model out of the stored image whatever its draw
// class says. Colour is tested first, so a model with both attributes is also drawn last.
uint16 DrawClassFlags(int properties, uint8 attributes)
{
    if (attributes & VQMDrawAttributes::kAttributeColor)
        return Element::kDrawnLast | Element::kTranslucent;
    if (attributes & VQMDrawAttributes::kFade)
        return Element::kTranslucent;
    uint16 flags = 0;
    if (properties & ModelInstance::kPropertyDrawClassOrdinary)
        flags |= Element::kMayBeStatic;
    if (properties & ModelInstance::kPropertyDrawClassBlended)
        flags |= Element::kTranslucent;
    return flags;
}

// The classes are not exclusive: a model with several properties gets a flag for each of them.
uint16 ModelClassFlags(int properties)
{
    // A model of no class is drawn as a prop.
    if (!(properties & kFlagsClassProperties))
        return Element::kPropClass;
    uint16 flags = 0;
    if (properties & ModelInstance::kPropertyTerrainLike)
        flags |= Element::kTerrainClass;
    if (properties & ModelInstance::kPropertyProp)
        flags |= Element::kPropClass;
    if (properties & ModelInstance::kPropertyBuildingFirst)
        flags |= Element::kBuildingClass;
    if (properties & ModelInstance::kPropertyFlora)
        flags |= Element::kFloraClass;
    return flags;
}
} // namespace

void cVQM3DRender::UpdateGridElementObjectFlags(cIQ3DModelInstance* model, VQM3DGridElement* element)
{
    const int properties = model->GetProperties();
    // Only the bits in kKeptFlags survive; all others are worked out anew from the model. A flag
    // set elsewhere that must outlast this call has to be part of that mask.
    uint16 flags = uint16(element->GetFlags() & Element::kKeptFlags);
    if (properties & ModelInstance::kPropertyDynamic)
        flags |= Element::kNeverStatic;
    flags |= DrawClassFlags(properties, model->GetDrawAttributes().mFlags);
    if (properties & ModelInstance::kPropertyRedrawWholeArea)
        flags |= Element::kRedrawWholeArea;
    flags |= ModelClassFlags(properties);
    element->SetFlags(flags);
}

// Decides from the element's flags and the current zoom alone, so the flags must be up to date
// before the call. It changes nothing; the callers set or clear kStatic.
bool cVQM3DRender::ModelShouldGoIntoBackingStore(const VQM3DGridElement* element) const
{
    if (element->HasFlags(Element::kTranslucent) || element->HasFlags(Element::kNeverStatic) ||
        !element->HasFlags(Element::kMayBeStatic))
        return false;
    // Close up, each class is drawn every frame from its own zoom on.
    const int zoom = mpDrawContext->mZoom;
    // The limit itself is already outside: with a limit of 5, zoom 4 still uses the stored image
    // and zoom 5 does not.
    const auto below = [&](const char* limit)
    { return zoom < RenderIntProperty(limit, kFlagsStaticZoomDefault); };
    // One class below its limit is enough for a model that has several.
    return (element->HasFlags(Element::kTerrainClass) && below("BackingStoreMaxZoomTerrain")) ||
           (element->HasFlags(Element::kPropClass | Element::kBuildingClass) &&
            below("BackingStoreMaxZoomBuildingsProps")) ||
           (element->HasFlags(Element::kFloraClass) && below("BackingStoreMaxZoomFlora"));
}

// Run after a zoom change, when the answer may differ for every element. It sets kStatic directly
// and does not go through the change queue, so no repairs are queued per model.
void cVQM3DRender::ReevaluateBackingStoreObjectFlags()
{
    // CollectGridElements uses the grid without a check of its own.
    if (!mpQuadGrid)
        return;
    for (Element* element : CollectGridElements())
    {
        if (ModelShouldGoIntoBackingStore(element))
            element->AddFlags(Element::kStatic);
        else
            element->ClearFlags(Element::kStatic);
    }
    // Marks the whole grid at once in place of working out which quadrants hold models that
    // changed sides.
    mpQuadGrid->SetQuadrantFlagsForAllQuadrants(kQuadrantRedraw);
}
