/*
 * Builds the scaffold round a building as vertex arrays (side quads, planks, a girder quad and
 * corner posts), adds a crane tower and crane model, and raises or lowers them. RebuildModel
 * derives the footprint, base height and segment count from the building's box; it has to run
 * before CreateCrane, which takes its ground level from the bounds stored there. SetScaffoldHeight
 * then rewrites heights in place and carries the crane, roof props and roof crew along.
 * DoRotationChange colours posts and tower from the lighting manager, and FreeVertexArrays
 * releases the geometry.
 */
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
using Site = cVQMConstructionOccupant;

constexpr int kVerticesPerFace = 4;
constexpr int kFacesPerPost = 5;
constexpr int kVerticesPerPost = kFacesPerPost * kVerticesPerFace;
// Faces 0 to 3 of a post are its sides and face 4 is the cap, so the upward normal has to come
// last in kFaceNormals.
constexpr int kTopFace = 4;
constexpr uint32 kOccupantMovedMessage = 0x99EF1146;
// The tower stands until the scaffold height lifts its top.
constexpr float kCraneTowerStartHeight = 0.1f;
constexpr uint8 kCraneTowerGrey = 0x80;
// Girder vertex n is moved by these multiples of the plank width.
constexpr float kInsetValue[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
// The light falling on faces along -z, +z, +x, -x, and from above.
const cQ3DVector3 kFaceNormals[kFacesPerPost] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}};

// Corners numbered 0 (minimum x, minimum z), 1 (maximum x, minimum z), 2
// (minimum x, maximum z), 3 (maximum x, maximum z).
struct ScaffoldCorners
{
    float x[4];
    float z[4];
};

// Bit 0 of a corner number selects maximum x and bit 1 maximum z: CornersAround(0, 0, 10, 20) puts
// corner 2 at (0, 20).
ScaffoldCorners CornersAround(float x0, float z0, float x1, float z1)
{
    return {{x0, x1, x0, x1}, {z0, z0, z1, z1}};
}

// Quads run bottom, top, top, bottom, and kVertexToCorner pairs its columns to match. The crane
// tower is written in the same order, so SetScaffoldHeight can use this test on it too.
bool IsTopVertex(int j)
{
    return j == 1 || j == 2;
}

// Texture coordinates come from x and z alone, so changing a vertex's height later leaves them
// valid.
Site::cTexturedVertex Textured(float x, float y, float z, float uvScale)
{
    return {x, y, z, x * uvScale, z * uvScale};
}

Site::cLitVertex Lit(float x, float y, float z, uint8 grey)
{
    return {x, y, z, {grey, grey, grey, 255}};
}

// Takes the lowest of the box bottom and the terrain at the box's four corners, so on a slope the
// posts still reach the ground there. A bottom of 12 with corner altitudes 10, 11, 13 and 12 gives
// 10; without a terrain map it stays 12.
float LowestGround(const cQ3DBoundingBox& box)
{
    float ground = box.minimum.y;
    if (!WL::spTerrainMap)
        return ground;
    for (float x : {box.minimum.x, box.maximum.x})
        for (float z : {box.minimum.z, box.maximum.z})
            ground = std::min(ground, WL::spTerrainMap->GetAltitude(x, z));
    return ground;
}

// Writes 20 vertices, so the caller must have room for them: sixteen for the sides and four for
// the cap, reaching half a post width each way from the centre. The white colour is provisional
// until DoRotationChange runs.
void FillPost(Site::cLitVertex* post, float cx, float cz, float ground, float top)
{
    const float half = 0.5f * Site::sfPostWidth;
    const ScaffoldCorners c = CornersAround(cx - half, cz - half, cx + half, cz + half);
    for (int f = 0; f < Site::kSideCount; ++f)
        for (int j = 0; j < kVerticesPerFace; ++j)
        {
            const int k = Site::kVertexToCorner[f][j];
            post[f * kVerticesPerFace + j] = Lit(c.x[k], IsTopVertex(j) ? top : ground, c.z[k], 255);
        }
    for (int j = 0; j < kVerticesPerFace; ++j)
    {
        const int k = Site::kGirderVertexToCorner[j];
        post[kTopFace * kVerticesPerFace + j] = Lit(c.x[k], top, c.z[k], 255);
    }
}

void SetRgb(Site::cLitVertex* vertices, int count, const uint8 rgb[3])
{
    for (int i = 0; i < count; ++i)
        std::copy(rgb, rgb + 3, vertices[i].rgba);
}

// The lit colour of a normal at half strength.
void HalfLitColour(cIVQMLightingManager* lighting, const cQ3DVector3& normal, uint8 rgb[3])
{
    lighting->GetColor(normal, rgb[0], rgb[1], rgb[2]);
    // Integer halving rounds down, so 255 becomes 127.
    for (int channel = 0; channel < 3; ++channel)
        rgb[channel] = uint8(rgb[channel] / 2);
}
} // namespace

void cVQMConstructionOccupant::RebuildModel()
{
    // The arrays are sized before the building is checked, so they have their full length even
    // without one; bounds, base height and segment count then stay as they were.
    for (std::vector<cTexturedVertex>& side : mSideQuads)
        side.assign(kVerticesPerFace, cTexturedVertex{});
    mPlanks.resize(kPlankVertexCount);
    mGirders.resize(kVerticesPerFace);
    mPosts.resize(kPostVertexCount);
    if (!mpBuilding)
        return;
    cQ3DBoundingBox building;
    // Three floats are written from each pointer, so x, y and z must lie next to each other in the
    // box's vectors.
    mpBuilding->AsOccupant()->GetBoundingBox(&building.minimum.x, &building.maximum.x);
    const float ground = LowestGround(building);
    const float top = building.maximum.y;
    mBaseHeight = building.minimum.y + kBaseHeightAboveBuilding;
    // Rounds down and adds one: 7 units above the base with a segment height of 3 give floor(2.33)
    // + 1 = 3 segments and 9 units of extra height, and exactly 6 units also give 3. A roof below
    // the base would give 0 or less, hence the minimum of 1 that follows.
    const float segments = std::floor((top - mBaseHeight) / sfSegmentHeight) + 1.0f;
    mSegmentCount = segments >= 1.0f ? uint32(segments) : 1u;
    mScaffoldExtraHeight = float(mSegmentCount) * sfSegmentHeight;

    const ScaffoldCorners c =
        CornersAround(building.minimum.x - sfScaffoldGap, building.minimum.z - sfScaffoldGap,
                      building.maximum.x + sfScaffoldGap, building.maximum.z + sfScaffoldGap);
    for (int s = 0; s < kSideCount; ++s)
        for (int j = 0; j < kVerticesPerFace; ++j)
        {
            const int k = kVertexToCorner[s][j];
            mSideQuads[s][j] = {c.x[k], IsTopVertex(j) ? top : ground, c.z[k], 0.0f, 0.0f};
        }

    // Four flat quads of width w line the edges. The two that run along z stop w short of the
    // corners, which the two along x already cover, so the planks do not overlap at the same
    // height.
    const float w = sfPlankWidth;
    const float planks[kPlankVertexCount][2] = {
        {c.x[0], c.z[0] + w},     {c.x[0], c.z[0]},         {c.x[1], c.z[1]},
        {c.x[1], c.z[1] + w},     {c.x[3] - w, c.z[3] - w}, {c.x[1] - w, c.z[1] + w},
        {c.x[1], c.z[1] + w},     {c.x[3], c.z[3] - w},     {c.x[2], c.z[2]},
        {c.x[2], c.z[2] - w},     {c.x[3], c.z[3] - w},     {c.x[3], c.z[3]},
        {c.x[2], c.z[2] - w},     {c.x[0], c.z[0] + w},     {c.x[0] + w, c.z[0] + w},
        {c.x[2] + w, c.z[2] - w},
    };
    for (int i = 0; i < kPlankVertexCount; ++i)
        mPlanks[i] = Textured(planks[i][0], top, planks[i][1], sfPlankTextureScale);
    for (int n = 0; n < kVerticesPerFace; ++n)
    {
        // Moves each corner inward by w, so the girder quad ends at the inner edge of the planks.
        // Corner 2, at minimum x and maximum z, moves by (+w, -w).
        const int k = kGirderVertexToCorner[n];
        mGirders[n] = {c.x[k] + kInsetValue[n][0] * w, top, c.z[k] + kInsetValue[n][1] * w, 0.0f, 0.0f};
    }
    // Posts rise one post width above the planks, a lead that SetScaffoldHeight keeps.
    for (int k = 0; k < 4; ++k)
        FillPost(&mPosts[k * kVerticesPerPost], c.x[k], c.z[k], ground, top + sfPostWidth);

    // FillPost has just overwritten the post colours with white.
    mbLightingDirty = true;
    // From here on SetScaffoldHeight moves the top of mScaffoldBounds, while mWorldBounds keeps
    // the building's full height.
    mScaffoldBounds = {{c.x[0], ground, c.z[0]}, {c.x[3], top, c.z[3]}};
    mWorldBounds = mScaffoldBounds;
    mWorldBounds.minimum.x -= sfPostWidth;
    mWorldBounds.minimum.z -= sfPostWidth;
    mWorldBounds.maximum.x += sfPostWidth;
    mWorldBounds.maximum.z += sfPostWidth;
}

// Takes an absolute height rather than a step, so repeated calls do not drift and an animation
// tick needs no RebuildModel.
void cVQMConstructionOccupant::SetScaffoldHeight(float height)
{
    mScaffoldBounds.maximum.y = height;
    for (std::vector<cTexturedVertex>& side : mSideQuads)
        for (size_t j = 0; j < side.size(); ++j)
            if (IsTopVertex(int(j)))
                side[j].y = height;
    for (cTexturedVertex& vertex : mPlanks)
        vertex.y = height;
    for (cTexturedVertex& vertex : mGirders)
        vertex.y = height;
    for (size_t i = 0; i < mPosts.size(); ++i)
    {
        // Index 57 is 17 within its post, and 17 / 4 gives face 4, the cap, which moves whole.
        // Index 23 is vertex 3 of a side face and stays on the ground.
        const int face = int(i % kVerticesPerPost) / kVerticesPerFace;
        if (face == kTopFace || IsTopVertex(int(i % kVerticesPerFace)))
            mPosts[i].y = height + sfPostWidth;
    }
    // The tower is built even when its model cannot be loaded, so either one is enough. The crane
    // position is set first because the tower top is copied from it, which keeps the two joined.
    if (mpCraneModel || !mCranePost.empty())
    {
        mCranePosition.y = height + sfCraneHeightAboveScaffold;
        PlaceCraneModel();
        for (size_t i = 0; i < mCranePost.size(); ++i)
            if (IsTopVertex(int(i % kVerticesPerFace)))
                mCranePost[i].y = mCranePosition.y;
    }
    for (const cJXAutoRefCount<cIVQMPropOccupant>& prop : mRoofProps)
    {
        cIVQMOccupant* occupant = prop->AsOccupant();
        float position[3];
        occupant->GetPosition(position);
        // The new position is stored before the manager and the message are involved, so both find
        // the prop at its new height.
        position[1] = height;
        occupant->SetPosition(position);
        if (WL::spOccupantManager)
            WL::spOccupantManager->MoveOccupant(occupant, false);
        occupant->PostOccupantMessage(kOccupantMovedMessage, 0);
    }
    for (const CrewData& worker : mCrew)
        if (worker.mbOnRoof && worker.mpAutomaton)
        {
            float position[3];
            worker.mpAutomaton->GetPosition(position);
            position[1] = height;
            worker.mpAutomaton->SetPosition(position);
        }
}

void cVQMConstructionOccupant::PlaceCraneModel()
{
    if (!mpCraneModel)
        return;
    cQ3DTransform transform;
    // Starting from the current transform keeps the yaw set by SetCraneYaw; only the translation
    // changes.
    mpCraneModel->GetTransform(transform);
    transform.translation = mCranePosition;
    transform.partMask |= cQ3DTransform::kTranslation;
    mpCraneModel->SetTransform(transform);
}

void cVQMConstructionOccupant::CreateCrane(float x, float z, uint8 modelIndex)
{
    // The former crane is dropped first, so after a bad index or a failed load mbHasCrane is false
    // and the ticks skip the crane animation.
    mpCraneModel = nullptr;
    mbHasCrane = false;
    // No such model: no crane at all.
    if (modelIndex >= kCraneModelCount)
        return;
    mCraneModelIndex = modelIndex;
    // Height 0 is provisional until the next SetScaffoldHeight.
    mCranePosition = {x, 0.0f, z};
    const cHBPersistResourceKey key{kCraneModelType, kCraneModelGroup, kCraneModelId[modelIndex]};
    cJXAutoRefCount<cIQ3DResModel> model;
    if (WL::spRM && WL::spRM->GetResource(key, kCraneModelIID, model.AsPPVoidParam(), 0, nullptr) && model)
        model->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(mpCraneModel.AsPPVoidParam()));
    mbHasCrane = mpCraneModel != nullptr;
    if (mpCraneModel)
    {
        mpCraneModel->SetOwner(AsOccupant());
        PlaceCraneModel();
    }

    const float ground = mScaffoldBounds.minimum.y;
    // These corners go round the tower, unlike the scaffold's numbering, so face i spans corners i
    // and i + 1, and the modulo closes face 3 back to corner 0.
    const float k = 0.5f * sfCranePostWidth;
    const float cornerX[4] = {x - k, x + k, x + k, x - k};
    const float cornerZ[4] = {z - k, z - k, z + k, z + k};
    mCranePost.resize(kCranePostVertexCount);
    for (int face = 0; face < kSideCount; ++face)
    {
        const int next = (face + 1) % 4;
        Site::cLitVertex* vertex = &mCranePost[face * kVerticesPerFace];
        vertex[0] = Lit(cornerX[face], ground, cornerZ[face], kCraneTowerGrey);
        vertex[1] = Lit(cornerX[face], ground + kCraneTowerStartHeight, cornerZ[face], kCraneTowerGrey);
        vertex[2] = Lit(cornerX[next], ground + kCraneTowerStartHeight, cornerZ[next], kCraneTowerGrey);
        vertex[3] = Lit(cornerX[next], ground, cornerZ[next], kCraneTowerGrey);
    }
}

void cVQMConstructionOccupant::DoRotationChange()
{
    mbLightingDirty = false;
    cIVQMLightingManager* lighting = WL::spLightingManager;
    if (!lighting || (mPosts.empty() && mCranePost.empty()))
        return;
    for (int face = 0; face < kFacesPerPost; ++face)
    {
        uint8 rgb[3];
        HalfLitColour(lighting, kFaceNormals[face], rgb);
        // Counts whole posts only, so an empty array gives no pass.
        for (size_t post = 0; post + kVerticesPerPost <= mPosts.size(); post += kVerticesPerPost)
            SetRgb(&mPosts[post + size_t(face) * kVerticesPerFace], kVerticesPerFace, rgb);
    }
    // The tower's faces, in corner order, look along -z, +x, +z and -x.
    for (int face = 0; face < kSideCount && mCranePost.size() == size_t(kCranePostVertexCount); ++face)
    {
        uint8 rgb[3];
        // The table turns the tower's face order into that of kFaceNormals: face 1 takes entry 2,
        // the +x normal, and face 2 takes entry 1, +z.
        HalfLitColour(lighting, kFaceNormals[kPropOrientationTable[face]], rgb);
        SetRgb(&mCranePost[size_t(face) * kVerticesPerFace], kVerticesPerFace, rgb);
    }
}

void cVQMConstructionOccupant::FreeVertexArrays()
{
    // Swapping with an empty vector gives up the storage, where clear() would keep the capacity.
    for (std::vector<cTexturedVertex>& side : mSideQuads)
        std::vector<cTexturedVertex>().swap(side);
    std::vector<cTexturedVertex>().swap(mPlanks);
    std::vector<cTexturedVertex>().swap(mGirders);
    std::vector<cLitVertex>().swap(mPosts);
    std::vector<cLitVertex>().swap(mCranePost);
    mpCraneModel = nullptr;
}
