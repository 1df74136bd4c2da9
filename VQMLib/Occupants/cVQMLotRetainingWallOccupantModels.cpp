/*
 * Builds, finds and drops the models that show a retaining wall, one for each walled edge.
 * AddRetainingWallModels goes through a wall's edge flags and hands each set edge to
 * AddRetainingWallModel, which UpdateRetainingWalls also calls for single edges. A new model gets
 * its textures, box and edge, then its owner, and only then enters the placeable object and, on
 * request, the renderer. An edge whose model cannot be initialized loses its flag.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <vector>

namespace
{
// Serves as both the length of the array and the capacity given to GetModels, so that the call is
// never told of more room than there is.
constexpr uint32 kMostWallModelsSearched = 16;

bool ReadWallTextureList(const cIKZPropertyHolder* holder, std::vector<uint32>& textures)
{
    // A null holder counts as having no list, which lets the caller move on to the next source.
    return holder && holder->HasProperty(cVQMLotRetainingWallOccupant::kWallTextureProperty) &&
           cKZPropertyHelp::GetPropertyValue(holder, cVQMLotRetainingWallOccupant::kWallTextureProperty,
                                             textures);
}

bool ReadDefaultWallTextureList(std::vector<uint32>& textures)
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({cVQMLotRetainingWallOccupant::kDefaultWallExemplarType,
                         cVQMLotRetainingWallOccupant::kDefaultWallExemplarGroup,
                         cVQMLotRetainingWallOccupant::kDefaultWallExemplarInstance});
    return exemplar && ReadWallTextureList(exemplar->AsIKZPropertyHolder(), textures);
}

cJXAutoRefCount<cIVQMLotRetainingWallModel> MakeWallModel()
{
    // Stays null when there is no registry or it yields no object, so the caller has to test the
    // result.
    cJXAutoRefCount<cIVQMLotRetainingWallModel> model;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cIVQMLotRetainingWallModel::kCLSID, cIVQMLotRetainingWallModel::kIID,
                                 model.AsPPVoidParam());
    return model;
}

cQ3DBoundingBox OccupantBox(cIVQMOccupant* occupant)
{
    float min[3] = {}, max[3] = {};
    occupant->GetBoundingBox(min, max);
    return {{min[0], min[1], min[2]}, {max[0], max[1], max[2]}};
}
} // namespace

void cVQMLotRetainingWallOccupant::GetWallTextures(cIKZPropertyHolder* holder, uint32 textures[kZoomLevels])
{
    std::vector<uint32> listed;
    if (!ReadWallTextureList(holder, listed) && !ReadDefaultWallTextureList(listed))
    {
        std::fill(textures, textures + kZoomLevels, 0u);
        return;
    }
    // A short list leaves the missing zooms to the stand-in textures.
    for (int zoom = 0; zoom < kZoomLevels; ++zoom)
        textures[zoom] =
            size_t(zoom) < listed.size() ? listed[size_t(zoom)] : kFallbackTextureID + uint32(zoom);
}

bool cVQMLotRetainingWallOccupant::AddRetainingWallModels(cIVQMOccupant* occupant, bool add, bool insert)
{
    if (!occupant)
        return true;
    if (!add)
    {
        // RemoveAll empties the whole placeable object, whatever models it holds. The edge flags
        // stay, so a later add builds the same edges again.
        if (cIVQM3DPlaceableObject* placeable = occupant->GetPlaceableObject())
            placeable->RemoveAll();
        return true;
    }
    cJXAutoRefCount<cIVQMLotRetainingWallOccupant> wall;
    if (!occupant->QueryInterface(cIVQMLotRetainingWallOccupant::kIID, wall.AsPPVoidParam()) || !wall)
        return true;
    // The flags are asked for anew at each edge because AddModel may change them. It touches just
    // the bit of its own edge, so the edges still to come are not affected.
    for (int edge = 0; edge < kEdgeCount; ++edge)
        if (wall->GetEdgeFlags() & (1 << edge))
            AddRetainingWallModel(occupant, wall, edge, true, insert);
    return true;
}

bool cVQMLotRetainingWallOccupant::AddRetainingWallModel(cIVQMOccupant* occupant,
                                                         cIVQMLotRetainingWallOccupant* wall, int edge,
                                                         bool add, bool insert)
{
    // AddModel and RemoveModel rely on this test and use the occupant and its property holder
    // without checking again.
    if (!occupant || !wall || !occupant->AsPropertyHolder())
        return true;
    if (add)
        AddModel(occupant, wall, edge, insert);
    else
        RemoveModel(occupant, edge);
    return true;
}

void cVQMLotRetainingWallOccupant::AddModel(cIVQMOccupant* occupant, cIVQMLotRetainingWallOccupant* wall,
                                            int edge, bool insert)
{
    // No search is made for an earlier model of the edge, which is why UpdateRetainingWalls
    // removes the old one before it adds.
    cIVQM3DPlaceableObject* placeable = occupant->GetOrCreatePlaceableObject();
    if (!placeable)
        return;
    cJXAutoRefCount<cIVQMLotRetainingWallModel> model = MakeWallModel();
    if (!model)
        return;
    uint32 textures[kZoomLevels] = {};
    GetWallTextures(occupant->AsPropertyHolder(), textures);
    model->SetTextureData(textures, 0.0f);
    bool ok = false;
    model->Init(OccupantBox(occupant), edge, ok);
    if (!ok)
    {
        // Clears this edge's bit alone: with flags 15, a failure at edge 2 leaves 11. The model
        // was not yet in the placeable object, so nothing has to be taken out.
        wall->SetEdgeFlags(wall->GetEdgeFlags() & ~(1 << edge));
        return;
    }
    cIQ3DModelInstance* instance = model->AsModelInstance();
    instance->SetOwner(occupant);
    placeable->AddModel(instance);
    cIVQM3DRender* renderer = WL::spRenderer;
    // Without insert the model waits in the placeable object. The query keeps a model from being
    // inserted twice.
    if (insert && renderer && !renderer->IsModelInserted(instance))
        renderer->InsertModel(instance);
    wall->SetEdgeFlags(wall->GetEdgeFlags() | (1 << edge));
}

void cVQMLotRetainingWallOccupant::RemoveModel(cIVQMOccupant* occupant, int edge)
{
    cIVQM3DPlaceableObject* placeable = occupant->GetPlaceableObject();
    cIVQMLotRetainingWallModel* found = nullptr;
    if (!placeable || !FindRetainingWallModel(placeable, edge, found))
        return;
    // The search returned a counted reference. The smart pointer takes its own and the first is
    // given back, so the model stays alive until the owner is cleared below, even if the renderer
    // and the placeable object held the other references.
    cJXAutoRefCount<cIVQMLotRetainingWallModel> model(found);
    found->Release();
    cIQ3DModelInstance* instance = model->AsModelInstance();
    cIVQM3DRender* renderer = WL::spRenderer;
    if (renderer && renderer->IsModelInserted(instance))
        renderer->RemoveModel(instance);
    placeable->RemoveModel(instance);
    instance->SetOwner(nullptr);
}

bool cVQMLotRetainingWallOccupant::FindRetainingWallModel(cIVQM3DPlaceableObject* placeable, int edge,
                                                          cIVQMLotRetainingWallModel*& out)
{
    out = nullptr;
    if (!placeable)
        return false;
    // The count goes in as the capacity and is read back as the number of models. Taking the
    // smaller value keeps the loop inside the array if a larger number comes back.
    cIQ3DModelInstance* models[kMostWallModelsSearched] = {};
    uint32 count = kMostWallModelsSearched;
    placeable->GetModels(models, count);
    for (uint32 i = 0; i < std::min(count, kMostWallModelsSearched); ++i)
    {
        cIVQMLotRetainingWallModel* model = nullptr;
        if (!models[i] ||
            !models[i]->QueryInterface(cIVQMLotRetainingWallModel::kIID, reinterpret_cast<void**>(&model)) ||
            !model)
            continue;
        // A successful query adds a reference. The matching model keeps it for the caller, who
        // must release it; the others are released before the loop goes on.
        if (model->GetEdge() == edge)
        {
            out = model;
            return true;
        }
        model->Release();
    }
    return false;
}
