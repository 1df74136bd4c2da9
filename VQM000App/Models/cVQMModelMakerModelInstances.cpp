/*
 * Makes the model instance for an occupant, places it and attaches it to the occupant's placeable
 * object. AddModel tries an animated model first where the occupant's class asks for one, then the
 * model resource, then a placeholder of the same instance, and last a box chosen by footprint.
 * FindModelTransform then turns the instance by its orientation or towards the view, and leans it
 * with the ground if the occupant has that property. Zoom and rotation come from the current view
 * members, so these must be up to date before a model is added.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Renderer/VQMRenderPropertyValues.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>

namespace
{
using Help = VQMOccupantModelHelp;
using Utility = cVQMModelMakerUtility;

constexpr uint32 kAnimatedModelClass = 0xEA123BE1;
constexpr uint32 kAnimatedWorldModelClass = 0xAA123BF9;
// This type and group mark a key as a placeholder; AddModel swaps them in and keeps the instance
// of the key it could not load.
constexpr uint32 kPlaceholderModelType = 0x5AD0E817;
constexpr uint32 kPlaceholderModelGroup = 0xBADB57F1;
constexpr uint32 kAnimatedPlayModeProperty = 0x6A9EDD07;
constexpr uint32 kAlwaysPlaceholderProperty = 0x6A871B82;
constexpr uint32 kLeansWithGroundProperty = 0x69F14D33;
constexpr float kAnimatedFrameRate = 0.01f;
// The networks a leaning model follows: everything but pipes, power lines
// and subways.
constexpr uint32 kLeaningNetworkMask = 0x1F4F;
// Past 30 degrees a lean is held at half a unit sideways.
constexpr float kSteepestUpComponent = 0.866f;
constexpr float kSidewaysLimit = 0.5f;

// Placeholder boxes by footprint: one cell or less, 2, 3, 4, more.
constexpr uint32 kPlaceholderBase[] = {0x2A0E0000, 0x2A0E0000, 0x2A0D0000,
                                       0x2A0C0000, 0x2A0B0000, 0x2A0A0000};

bool IsPlaceholderKey(const cHBPersistResourceKey& key)
{
    return key.type == kPlaceholderModelType && key.group == kPlaceholderModelGroup;
}

cQ3DVector3 Normalised(const cQ3DVector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged, which avoids a division by zero.
    return length > 0.0f ? cQ3DVector3{v.x / length, v.y / length, v.z / length} : v;
}

cQ3DVector3 Cross(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

cQ3DMatrix3 YawMatrix(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}}};
}

// Steep ground leans the model no more than the limit in x, then in z.
cQ3DVector3 LimitLean(cQ3DVector3 up)
{
    // The cut comes before the rescaling: (0.8, 0.6, 0) becomes (0.5, 0.6, 0) and then about
    // (0.64, 0.77, 0). The result must have unit length again because FindModelTransform uses it
    // as a matrix column.
    if (up.y < kSteepestUpComponent && up.x > kSidewaysLimit)
    {
        up.x = kSidewaysLimit;
        up = Normalised(up);
    }
    // Tests the vector as the x step left it, with its y already raised if x was cut.
    if (up.y < kSteepestUpComponent && up.z > kSidewaysLimit)
    {
        up.z = kSidewaysLimit;
        up = Normalised(up);
    }
    return up;
}
} // namespace

cJXAutoRefCount<cIQ3DResModel> cVQMModelMaker::LoadModelResource(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIQ3DResModel> model;
    // A failed load, or a missing resource manager, gives a null pointer, which callers must test.
    if (mpResourceManager)
        mpResourceManager->GetResource(key, cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr);
    return model;
}

// Models and shadows that cover fewer pixels at this zoom than a render
// property's threshold are not worth making; without a view nothing is.
bool cVQMModelMaker::IsBelowThreshold(const char* thresholdProperty, float metres) const
{
    if (!mpViewUtilities)
        return false;
    const float threshold = VQMRenderPropertyValues::Float(thresholdProperty, 0.0f);
    // With a threshold of 4 pixels, 10 metres at 0.3 pixels per unit cover 3 pixels and are below
    // it. A threshold of 0 rules nothing out.
    return threshold > metres * mpViewUtilities->GetPixelsPerWorldUnit();
}

cIQ3DModelInstance* cVQMModelMaker::AddModel(cIVQMOccupant* occupant, const cHBPersistResourceKey& modelKey,
                                             int orientation, bool worldModel, const cQ3DVector3& position,
                                             const cQ3DVector3* offset)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // A copy, since a failed animated load changes the key to the placeholder type and group.
    cHBPersistResourceKey key = modelKey;
    cJXAutoRefCount<cIQ3DModelInstance> instance;
    const uint32 modelClass = Utility::GetOccupantModelClass(occupant);
    if (modelClass == kAnimatedModelClass || modelClass == kAnimatedWorldModelClass)
    {
        cJXAutoRefCount<cIQ3DModelInstanceAnimated> animated;
        // An animated model found here skips the resource load and the size check below. If there
        // is none, the key turns into a placeholder key with the same instance.
        if (GetAnimatedModelFromResourceKey(
                key, reinterpret_cast<cIQ3DModelInstanceAnimated**>(animated.AsPPVoidParam())) &&
            animated)
        {
            animated->SetZoomAndRotation(mCurrentZoom, mCurrentRotation);
            animated->SetAutoFrameRate(kAnimatedFrameRate);
            uint8 playMode = 0;
            if (holder && cKZPropertyHelp::GetPropertyValue(holder, kAnimatedPlayModeProperty, playMode))
                animated->SetPlayMode(playMode);
            // From here on the instance is turned by its orientation and not towards the view.
            if (modelClass == kAnimatedWorldModelClass)
                worldModel = true;
            instance = animated->AsModelInstance();
        }
        else
            key = {kPlaceholderModelType, kPlaceholderModelGroup, key.instance};
    }
    if (!instance)
    {
        cJXAutoRefCount<cIQ3DResModel> resource = LoadModelResource(key);
        // A key that is already a placeholder is not looked up a second time.
        if (!resource && !IsPlaceholderKey(key))
            resource = LoadModelResource({kPlaceholderModelType, kPlaceholderModelGroup, key.instance});
        if (resource)
        {
            cQ3DBoundingBox bounds;
            resource->GetModelBounds(bounds);
            const cQ3DVector3 size = bounds.maximum - bounds.minimum;
            // The longest side decides. A model too small to see ends the call here, so it does
            // not get a placeholder box either.
            if (IsBelowThreshold("RenderModelThreshold", std::max({size.x, size.y, size.z})))
                return nullptr;
            resource->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(instance.AsPPVoidParam()));
        }
    }
    // Also reached when a resource loads but yields no instance. With missing data ignored, only
    // occupants that have the placeholder property get a box.
    if (!instance && (!mbIgnoreMissingModelData || Help::HasProperty(holder, kAlwaysPlaceholderProperty)))
        instance =
            CreatePlaceHolderModelInstance(occupant, mCurrentZoom, mCurrentRotation, orientation, worldModel);
    // Without a link there is nothing to attach to, and the new instance is released on return.
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    if (!instance || !link)
        return nullptr;
    cQ3DTransform transform;
    FindModelTransform(holder, worldModel, orientation, position, offset, transform);
    instance->SetTransform(transform);
    // The mask clears every property but the dynamic one, and does not set that one if it was off.
    if (occupant->IsFlagSet(cIVQMOccupant::kFlagAuxiliary))
        instance->SetProperties(instance->GetProperties() & cIQ3DModelInstance::kPropertyDynamic);
    // Transform, properties and owner are complete before the link receives the instance. The
    // caller gets a plain pointer and no reference of its own.
    instance->SetOwner(occupant);
    link->AddModel(instance);
    return instance;
}

cJXAutoRefCount<cIQ3DModelInstance> cVQMModelMaker::CreatePlaceHolderModelInstance(cIVQMOccupant* occupant,
                                                                                   int zoom, int rotation,
                                                                                   int orientation,
                                                                                   bool worldModel)
{
    cJXAutoRefCount<cIQ3DModelInstance> instance;
    // Rotation needs no upper limit, because the index below is taken modulo 4.
    if (zoom < 0 || zoom >= kZoomCount || rotation < 0)
        return instance;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The longer side picks the box: cells 10 to 12 in x and 5 to 6 in z give 2, the third entry.
    // The clamp keeps larger footprints on the last entry.
    const int size = std::clamp(std::max(cells.x2 - cells.x1, cells.z2 - cells.z1), 0, 5);
    // Three times the rotation equals minus the rotation modulo 4, without going negative:
    // rotation 1 and orientation 2 give 5, so index 1. A world model leaves its orientation out
    // here, since its transform applies it. The orientation itself must not be negative.
    const int rotationIndex = (3 * rotation + (worldModel ? 0 : orientation)) % 4;
    const uint32 id = Utility::GetModelProperty1Instance(kPlaceholderBase[size], zoom, rotationIndex);
    if (cJXAutoRefCount<cIQ3DResModel> resource =
            LoadModelResource({kPlaceholderModelType, kPlaceholderModelGroup, id}))
        resource->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(instance.AsPPVoidParam()));
    return instance;
}

void cVQMModelMaker::FindModelTransform(cIKZPropertyHolder* holder, bool worldModel, int orientation,
                                        const cQ3DVector3& position, const cQ3DVector3* offset,
                                        cQ3DTransform& transform)
{
    float angle = 0.0f;
    cQ3DVector3 translation = position;
    if (worldModel)
    {
        // A world model turns with its orientation, and its offset is added as it stands, without
        // being turned.
        angle = VQMViewUtilities::GetObjectYRotationAngle(orientation);
        if (offset)
            translation = position + *offset;
    }
    else
    {
        // Other models are turned against the view's yaw instead, so the orientation only moves
        // their offset around the position.
        angle = -GetViewYawAngle();
        if (offset)
        {
            const float origin[3] = {}, point[3] = {offset->x, offset->y, offset->z};
            float turned[3] = {};
            VQMGeometryUtilities::RotatePoint(
                origin, point, -VQMViewUtilities::GetObjectYRotationAngle(orientation), 1, turned);
            // Height is taken from the offset itself and not from the turned point: a position at
            // 10 with an offset of 2 gives 12 at any orientation.
            translation = {position.x + turned[0], position.y + offset->y, position.z + turned[2]};
        }
    }
    transform.rotation = YawMatrix(angle);
    cQ3DVector3 up;
    // The property is tested first, so the ground is looked up only for models that lean. The
    // lookup uses the position without the offset. An up vector of exactly 1 in y is level, and
    // the yaw matrix stays as it is.
    if (Help::IsPropertyTrue(holder, kLeansWithGroundProperty) && FindGroundNormal(position, up) &&
        up.y != 1.0f)
    {
        up = LimitLean(up);
        // The unleaned forward axis, so that level ground changes nothing.
        const cQ3DVector3 forward = transform.rotation.GetColumn(2);
        // The order of the factors keeps the axes from being mirrored: up (0, 1, 0) and forward
        // (0, 0, 1) give x (1, 0, 0), and x crossed with up gives forward again. The last product
        // needs no rescaling when up has unit length.
        const cQ3DVector3 xAxis = Normalised(Cross(up, forward));
        transform.rotation = cQ3DMatrix3::FromColumns(xAxis, up, Cross(xAxis, up));
    }
    // Each part written is also flagged in the mask, and flags already set are kept.
    transform.partMask |= cQ3DTransform::kRotation;
    transform.translation = translation;
    transform.partMask |= cQ3DTransform::kTranslation;
}

// The up vector of the road or ground under the point: a network piece
// there wins over the terrain; hidden terrain gives none.
bool cVQMModelMaker::FindGroundNormal(const cQ3DVector3& position, cQ3DVector3& normal)
{
    // The cell is rounded down, as in FindLotUnderOccupant, so positions below zero do not fall
    // into cell 0.
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        if (cIVQMNetworkOccupant* piece =
                map->FindNetworkOccupant(int(std::floor(position.x / kCellSize)),
                                         int(std::floor(position.z / kCellSize)), kLeaningNetworkMask, true))
        {
            normal = Normalised(piece->GetNormal(position.x, position.z));
            return true;
        }
    // On false the normal is not written, and the caller leaves the model upright.
    if (!mpTerrain || mpTerrain->IsPointHidden(position.x, position.z))
        return false;
    mpTerrain->GetFaceNormal(position.x, position.z, normal);
    return true;
}
