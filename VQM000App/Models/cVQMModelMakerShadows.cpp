/*
 * Casts an occupant's shadow onto the terrain as overlays made from the occupant's own model.
 * CreateOccupantShadow first has ShadowOrientation decide from type, properties and quality
 * whether there is a shadow at all, then searches the zoom levels downwards for a usable model,
 * turns its transform and picks a bounding box. Meshes that pass the checks go to the overlay
 * manager, and the overlay numbers it returns are attached to the occupant's placeable object. The
 * order matters: the orientation selects both model and transform, and the transform must be
 * complete before a box is computed from it.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/VQMRenderPropertyValues.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

#include <cstring>
#include <optional>
#include <vector>

namespace
{
using Help = VQMOccupantModelHelp;

constexpr uint32 kNoShadowProperty = 0x029244DB;
constexpr uint32 kBuildingWithoutShadowProperty = 0xEA3209F9;
constexpr uint32 kPropWithShadowProperty = 0x8A5E5DB8;
constexpr uint32 kNoOverlay = 0xFFFFFFFF;
// Props cast shadows from this quality on; above it every mesh casts one,
// and from the top quality the box follows the model.
constexpr int kPropShadowQuality = 3;
constexpr int kModelBoxShadowQuality = 5;
// The cosine of a quarter turn as the shadow's turn has it.
constexpr float kQuarterTurnCosine = -4.371139e-8f;

// The orientation a shadow is cast with; none for occupants without one.
std::optional<int> ShadowOrientation(cIVQMOccupant* occupant, cIKZPropertyHolder* holder, int quality)
{
    // Asked before the type, so this property removes the shadow of every kind of occupant, power
    // poles included.
    if (Help::IsPropertyTrue(holder, kNoShadowProperty))
        return std::nullopt;
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
        if (Help::IsPropertyEqual(holder, kBuildingWithoutShadowProperty, 1))
            return std::nullopt;
        if (auto building = Help::As<cIVQMBuildingOccupant>(occupant))
            return building->GetOrientation();
        return std::nullopt;
    case cIVQMOccupant::kTypeProp:
        // Below quality 3 a prop is refused whatever its properties say; from 3 on it still needs
        // the property to be 1, so a prop without it casts nothing.
        if (quality < kPropShadowQuality || !Help::IsPropertyEqual(holder, kPropWithShadowProperty, 1))
            return std::nullopt;
        if (auto prop = Help::As<cIVQMPropOccupant>(occupant))
            return prop->GetOrientation();
        return std::nullopt;
    case cIVQMOccupant::kTypeFlora:
        if (auto flora = Help::As<cIVQMFloraOccupant>(occupant))
            return int(flora->GetOrientation());
        return std::nullopt;
    case cIVQMOccupant::kTypePowerPole:
        // Orientation 0 is still a value in the optional, so the caller goes on to look for a
        // model; only nullopt means no shadow.
        return 0;
    default:
        return std::nullopt;
    }
}

// Turns the transform a quarter turn about its own vertical axis.
void TurnQuarter(cQ3DTransform& transform)
{
    const cQ3DVector3 x = transform.rotation.GetColumn(0), y = transform.rotation.GetColumn(1),
                      z = transform.rotation.GetColumn(2);
    // With c as the tiny cosine, newX is z + x * c and newZ is z * c - x. Starting from the
    // identity, x = (1, 0, 0) and z = (0, 0, 1) give a newX of about (0, 0, 1) and a newZ of about
    // (-1, 0, 0), while y is kept.
    const cQ3DVector3 newX = z - x * -kQuarterTurnCosine;
    const cQ3DVector3 newZ = z * kQuarterTurnCosine - x;
    transform.rotation = cQ3DMatrix3::FromColumns(newX, y, newZ);
}

// Texture coordinates are kinds by their number of floats: pairs are this one.
constexpr eGDElementType kTexturePairElement = kGDElementTexCoord2;

// The positions and first texture pair of a mesh's vertices; false when the
// vertices carry no texture pair.
bool ExtractShadowVertices(const cQ3DVertexArray& vertices, std::vector<cQ3DVector3>& positions,
                           std::vector<cQ3DVector2>& uvs)
{
    const eGDVertexFormat format = vertices.GetFormat();
    if (nJXKorGL::StandardVFNumElements(format, kTexturePairElement) == 0)
        return false;
    const uint32 uvOffset = nJXKorGL::StandardVFElementOffset(format, kTexturePairElement, 0);
    // The copy below reads two floats from this offset, so a pair that would run past the vertex
    // is refused: offset 20 with stride 24 needs 28 bytes. The sum is made in 64 bits so that a
    // huge offset cannot wrap around.
    if (uint64(uvOffset) + 2 * sizeof(float) > vertices.GetStride())
        return false;
    for (uint32 i = 0; i < vertices.GetCount(); ++i)
    {
        positions.push_back(vertices.GetPosition(i));
        float uv[2] = {};
        // Copied bytewise because the offset into the vertex need not be aligned for a float.
        std::memcpy(uv, vertices.GetVertex(i) + uvOffset, sizeof(uv));
        uvs.push_back({uv[0], uv[1]});
    }
    return true;
}
} // namespace

// False means that the occupant casts no shadow, has no usable model or falls below the height
// threshold. True does not promise an overlay: it is also returned when there is no overlay
// manager or placeable object, or when every mesh was skipped.
bool cVQMModelMaker::CreateOccupantShadow(cIVQMOccupant* occupant, int zoom, int rotation)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    const int quality = VQMRenderPropertyValues::Int("ShadowQuality", 0);
    const std::optional<int> orientation = ShadowOrientation(occupant, holder, quality);
    if (!orientation)
        return false;
    const bool worldModel = Help::HasProperty(holder, cVQMModelMakerUtility::kWorldModelProperty);
    cJXAutoRefCount<cIQ3DResModel> model;
    cQ3DModelData frame;
    // The most detailed level that has a usable model casts the shadow.
    for (int level = zoom; level >= 0 && !model; --level)
    {
        uint32 type = 0, group = 0;
        // The model is looked up for the view rotation after the current one, with 3 wrapping to
        // 0; TurnQuarter later gives the transform its own quarter turn.
        const uint32 id = cVQMModelMakerUtility::GetModelInstanceID(occupant, level, (rotation + 1) % 4,
                                                                    *orientation, worldModel, &type, &group);
        if (id == 0)
            continue;
        cJXAutoRefCount<cIQ3DResModel> candidate = LoadModelResource({type, group, id});
        // Emptied for each candidate, so that meshes of a refused level cannot remain. The loop
        // stops at the first accepted model, which leaves frame holding that model's meshes for
        // the overlays below.
        frame = {};
        if (candidate && candidate->GetModelFrame(0, &frame) && !frame.mMeshes.empty() &&
            (quality > kPropShadowQuality || frame.mMeshes.size() == 1))
            model = candidate;
    }
    if (!model)
        return false;
    cQ3DBoundingBox modelBounds;
    model->GetModelBounds(modelBounds);
    // Compares the height of the model in its own space, before any transform is applied.
    if (IsBelowThreshold("ShadowModelThreshold", modelBounds.maximum.y - modelBounds.minimum.y))
        return false;

    float where[3] = {};
    occupant->GetPosition(where);
    cQ3DTransform transform;
    FindModelTransform(holder, worldModel, *orientation, {where[0], where[1], where[2]}, nullptr, transform);
    TurnQuarter(transform);
    cQ3DBoundingBox box;
    if (quality < kModelBoxShadowQuality)
    {
        float min[3] = {}, max[3] = {};
        occupant->GetBoundingBox(min, max);
        box = {{min[0], min[1], min[2]}, {max[0], max[1], max[2]}};
    }
    else
    {
        // Uses the turned transform, so this has to stay after TurnQuarter. Below quality 5 the
        // occupant's own bounding box is used as it is.
        box = modelBounds;
        VQMViewUtilities::TransformBoundingBox(&transform, box);
    }

    cITRNTerrainView* view = mpTerrain ? mpTerrain->GetView() : nullptr;
    cITRNOverlayManager* overlays = view ? view->GetOverlayManager(cITRNTerrainView::kStaticLand) : nullptr;
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    if (!overlays || !link)
        return true;
    // Mesh i is paired with material i, so the loop ends with the shorter of the two arrays.
    for (size_t i = 0; i < frame.mMeshes.size() && i < frame.mMaterials.size(); ++i)
    {
        const cQ3DMaterial& material = frame.mMaterials[i];
        const cQ3DVertexArray* vertices = frame.mMeshes[i].mpVertexArray;
        // A mesh needs a bound first texture and at least three vertices, the fewest that make a
        // triangle. A failing mesh is skipped alone; the others still cast.
        if (material.mTextureCount == 0 || !material.mStages[0].mpBinding || !vertices ||
            vertices->GetCount() <= 2)
            continue;
        std::vector<cQ3DVector3> positions;
        std::vector<cQ3DVector2> uvs;
        if (!ExtractShadowVertices(*vertices, positions, uvs))
            continue;
        const uint32 overlay = overlays->AddShadow(material.mStages[0].mpBinding, int(positions.size()),
                                                   positions.data(), uvs.data(), box, transform);
        // kNoOverlay is no overlay number and must not be attached to the occupant.
        if (overlay != kNoOverlay)
            link->AddOverlay(overlay);
    }
    return true;
}
