/*
 * Turns a kind's shaft template and the cell corners into vertex lists ready to draw.
 * CreateGeometry runs in a fixed order: the matrices, then the shaft with its models, then walls
 * and floor. CreatePieceModel corrects the heights in those matrices and PlacePieceVertices bakes
 * one of them into the vertices, so neither can come earlier. Walls and floor are made only while
 * no piece is held. Changes go through ModelStateChanged, which sets the rebuild flag that Draw
 * later acts on.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Underground/VQMUndergroundViews.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The connection piece's geometry, built at the next draw after a change:
// the shaft with its models, the trench floor and walls, the highlight.

namespace
{
constexpr uint32 kConnectionTextureType = 0x7AB50E44;
constexpr uint32 kConnectionPieceTextureGroup = 0x1ABE787D;
constexpr uint32 kConnectionTrenchTextureGroup = 0x891B0E1A;
constexpr uint32 kConnectionModelType = 0x5AD0E817;
constexpr uint32 kConnectionModelGroup = 0xBADB57F1;
// The renderer's change kind for a model whose geometry changed.
constexpr int kConnectionModelChanged = 3;
constexpr float kConnectionQuarterTurn = std::numbers::pi_v<float> / 2;
// The camera looks this far off the view's quarter turns.
constexpr float kConnectionCameraYawOffset = -0.3926991f;
// Wall texture v runs once per cell width of depth.
constexpr float kConnectionWallTextureMetres = 16.0f;
constexpr uint8 kConnectionHighlightColour[4] = {127, 135, 232, 100};
// Wall corner pairs, one per cell edge.
constexpr uint32 kConnectionWallCorners[4][2] = {{1, 0}, {0, 3}, {3, 2}, {2, 1}};
// In strip order: 1, 0, 2 and 0, 2, 3 are the two halves of the cell. Going round as 0, 1, 2, 3
// would make the triangles overlap and leave a gap.
constexpr int kConnectionHighlightCorners[4] = {1, 0, 2, 3};

cJXAutoRefCount<cQ3DTextureBinding> BindConnectionTexture(uint32 group, uint32 instance)
{
    // Stays null without a factory; drawing then skips the surface that wanted the texture.
    cJXAutoRefCount<cQ3DTextureBinding> binding;
    if (cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory)
        factory->GetBinding(cHBPersistResourceKey(kConnectionTextureType, group, instance),
                            reinterpret_cast<cQ3DTextureBinding**>(binding.AsPPVoidParam()));
    return binding;
}

// Rotation about the vertical axis by angle, translated to (x, y, z).
cQ3DMatrix4 ConnectionTurnMatrix(float angle, float x, float y, float z)
{
    const float c = std::cos(angle), s = std::sin(angle);
    cQ3DMatrix4 matrix;
    matrix.m[0][0] = c;
    matrix.m[0][2] = s;
    matrix.m[1][1] = 1.0f;
    matrix.m[2][0] = -s;
    matrix.m[2][2] = c;
    matrix.m[0][3] = x;
    matrix.m[1][3] = y;
    matrix.m[2][3] = z;
    matrix.m[3][3] = 1.0f;
    return matrix;
}

int ConnectionViewRotation()
{
    int zoom = 0, rotation = 0;
    if (cIVQMView3DWin* view = WL::spView3D)
        view->GetZoomAndRotation(zoom, rotation);
    return rotation;
}

void SetConnectionColour(sVF_V3F_C4UB_T2F& vertex, uint8 alpha)
{
    vertex.color[0] = vertex.color[1] = vertex.color[2] = 0xFF;
    vertex.color[3] = alpha;
}
} // namespace

void cVQMUndergroundConnectionOccupant::ModelStateChanged()
{
    // Further changes before the next draw are covered by the rebuild already due, so the renderer
    // is told once.
    if (mbRebuildPending)
        return;
    mbRebuildPending = true;
    ComputeBoundingBox(mBBoxMin, mBBoxMax);
    if (IsFlagSet(kFlagShown))
        if (cIVQM3DRender* renderer = WL::spRenderer)
            renderer->ChangeModel(this, kConnectionModelChanged);
}

float cVQMUndergroundConnectionOccupant::ViewAngleOfShaft() const
{
    if (!mpInfo || !mpInfo->mbBillboard)
        return 0.0f;
    // For rotation 1 the yaw is 1.5708 - 0.3927 = 1.1781, so a billboard shaft turns by -1.1781.
    // Other shafts stay unturned.
    const float yaw = float(ConnectionViewRotation()) * kConnectionQuarterTurn + kConnectionCameraYawOffset;
    return -yaw;
}

void cVQMUndergroundConnectionOccupant::FillPieceMatrices()
{
    // The end models turn by whole quarters without the camera offset, whereas the shaft uses
    // ViewAngleOfShaft. mTopHeight may still change in CreatePieceModel, which then patches both
    // matrices.
    mPieceMatrix = ConnectionTurnMatrix(ViewAngleOfShaft(), mPosition[0], mTopHeight, mPosition[2]);
    mTopModelMatrix = ConnectionTurnMatrix(float(ConnectionViewRotation()) * -kConnectionQuarterTurn,
                                           mPosition[0], mTopHeight, mPosition[2]);
}

void cVQMUndergroundConnectionOccupant::CreateGeometry()
{
    FillPieceMatrices();
    CreatePieceModel();
    CreateWalls();
    CreateFloor();
}

void cVQMUndergroundConnectionOccupant::FetchModels()
{
    // The two models are independent: an ID of zero or a failed lookup leaves that one null and
    // the loop goes on to the other.
    for (auto [id, model] :
         {std::pair{mpInfo->mTopModelId, &mpTopModel}, std::pair{mpInfo->mBottomModelId, &mpBottomModel}})
    {
        cJXAutoRefCount<cIQ3DResModel> resource;
        cIHBPersistResourceManager* resources = WL::spRM;
        if (!id || !resources ||
            !resources->GetResource(cHBPersistResourceKey(kConnectionModelType, kConnectionModelGroup, id),
                                    cIQ3DResModel::kIID, resource.AsPPVoidParam(), 0, nullptr) ||
            !resource)
            continue;
        if (resource->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(model->AsPPVoidParam())) &&
            *model)
            (*model)->SetOwner(static_cast<cIVQMOccupant*>(this));
    }
}

void cVQMUndergroundConnectionOccupant::CreatePieceModel()
{
    mPiece.clear();
    mpPieceTexture = nullptr;
    mpTopModel = nullptr;
    mpBottomModel = nullptr;
    if (!mpInfo)
        return;
    mpPieceTexture = BindConnectionTexture(kConnectionPieceTextureGroup, mpInfo->mPieceTextureId);
    // A copy, because PlacePieceVertices overwrites the vertices and the template belongs to the
    // whole kind.
    mPiece.assign(mpInfo->mpVerticalPieceVerts,
                  mpInfo->mpVerticalPieceVerts + mpInfo->mVerticalPieceVertCount);

    // A building found in the cell serves for its height alone and is not stored in mpBuilding.
    // Without any building mTopHeight keeps its value.
    cIVQMOccupant* building = mpBuilding;
    if (!building)
        FindBuildingOccupant(mCellX, mCellZ, building);
    if (building)
    {
        float position[3];
        building->GetPosition(position);
        mTopHeight = position[1];
        // The shaft and the top model stand on the building found just now.
        mPieceMatrix.m[1][3] = mTopModelMatrix.m[1][3] = mTopHeight;
    }
    FetchModels();
    // The shaft ends at the height the held piece reports; the other three results are not used.
    // Without a piece it ends 15 below the top.
    if (mpPiece)
    {
        uint32 pieceId = 0;
        int queryWord = 0;
        float corners[4];
        mpPiece->GetQueryData(pieceId, queryWord, corners, mBottomHeight);
    }
    else
        mBottomHeight = mTopHeight - kTrenchDepth;
    PlacePieceVertices();

    mpTrenchTexture = BindConnectionTexture(kConnectionTrenchTextureGroup, mpInfo->mTrenchTextureId);
    mpWallTexture = BindConnectionTexture(kConnectionTrenchTextureGroup, mpInfo->mWallTextureId);
    // Does nothing when called from Draw, since the flag is still set then.
    ModelStateChanged();
}

void cVQMUndergroundConnectionOccupant::PlacePieceVertices()
{
    // Heights are relative to the top, because the matrix later adds mTopHeight. With top 270,
    // bottom 255 and offset 2 this is -17, which ends at 253 in the world.
    const float bottom = mBottomHeight - mTopHeight - mpInfo->mDepthOffset;
    // Both index tables are read up to mIndexCount. A null table and an index outside the template
    // are passed over.
    for (uint32 i = 0; i < mpInfo->mIndexCount; ++i)
        for (auto [indices, y] :
             {std::pair{mpInfo->mpTopVertIndices, 0.0f}, std::pair{mpInfo->mpBottomVertIndices, bottom}})
            if (indices && indices[i] >= 0 && size_t(indices[i]) < mPiece.size())
                mPiece[size_t(indices[i])].y = y;

    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const sVF_V3F_C4UB_T2F& vertex : mPiece)
    {
        minX = std::min(minX, vertex.x);
        maxX = std::max(maxX, vertex.x);
        minZ = std::min(minZ, vertex.z);
        maxZ = std::max(maxZ, vertex.z);
    }
    // The wider side sets the texture scale for both directions. For a template without width it
    // is zero, and the division below is skipped.
    const float extent = std::max(maxX - minX, maxZ - minZ);
    for (size_t i = 0; i < mPiece.size(); ++i)
    {
        sVF_V3F_C4UB_T2F& vertex = mPiece[i];
        // Kept aside because the texture coordinates use the unturned shape and the transform
        // overwrites the members it reads.
        const float x = vertex.x, y = vertex.y, z = vertex.z;
        if (extent > 0)
        {
            // Per side, vertices 0 and 1 get u 0, 2 and 3 get 1, and so on, one whole texture per
            // face. Otherwise u runs across x: with extent 4, x -2 gives 0 and x 2 gives 1. A
            // depth of 15 then gives v 3.75.
            vertex.u = mpInfo->mbTexturePerSide ? float(i / 2) : (extent / 2 + x) / extent;
            vertex.v = std::fabs(y) / extent;
        }
        SetConnectionColour(vertex, 0xFF);
        const auto& m = mPieceMatrix.m;
        vertex.x = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
        vertex.y = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
        vertex.z = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
    }
}

bool cVQMUndergroundConnectionOccupant::FindBuildingOccupant(int x, int z, cIVQMOccupant*& building)
{
    building = nullptr;
    nVQMUndergroundViews::ForEachOccupantInCell(x, z,
                                                [&building](cIVQMOccupant* occupant)
                                                {
                                                    if (occupant->GetType() == kTypeBuilding)
                                                        building = occupant;
                                                });
    return building != nullptr;
}

void cVQMUndergroundConnectionOccupant::AddWallQuad(uint32 a, uint32 b, tVertexList& list)
{
    const sVF_V3F_C4UB_T2F& first = mCorners[a & 3];
    const sVF_V3F_C4UB_T2F& second = mCorners[b & 3];
    // The depth at a serves for both ends, as ReadCellAndCorners puts each corner equally far
    // below its terrain: 15 / 16 gives v 0.9375.
    const float v = (mTerrainHeights[a & 3] - first.y) / kConnectionWallTextureMetres;
    // Order is top and bottom at a, then bottom and top at b, so the quad goes round its outline.
    sVF_V3F_C4UB_T2F quad[4] = {first, first, second, second};
    quad[0].y = mTerrainHeights[a & 3];
    quad[3].y = mTerrainHeights[b & 3];
    const float us[4] = {0, 0, 1, 1}, vs[4] = {0, v, v, 0};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].u = us[i];
        quad[i].v = vs[i];
        SetConnectionColour(quad[i], i < 2 ? first.color[3] : second.color[3]);
    }
    list.insert(list.end(), std::begin(quad), std::end(quad));
}

void cVQMUndergroundConnectionOccupant::CreateWalls()
{
    for (tVertexList& wall : mWalls)
        wall.clear();
    if (mpPiece)
        return;
    mWallCount = 0;
    for (const auto& pair : kConnectionWallCorners)
        AddWallQuad(pair[0], pair[1], mWalls[mWallCount++]);
    ModelStateChanged();
}

void cVQMUndergroundConnectionOccupant::CreateFloor()
{
    mTrench.clear();
    if (mpPiece)
        return;
    // Taken by value, so mCorners keeps its own colours for the walls and later builds.
    for (sVF_V3F_C4UB_T2F vertex : mCorners)
    {
        SetConnectionColour(vertex, vertex.color[3]);
        mTrench.push_back(vertex);
    }
    ModelStateChanged();
}

void cVQMUndergroundConnectionOccupant::CreateHighlight()
{
    mHighlightList.clear();
    for (const int corner : kConnectionHighlightCorners)
    {
        sVF_V3F_C4UB_T2F vertex = mCorners[size_t(corner)];
        // Lifts the quad from the trench floor to the terrain, where the highlight lies.
        vertex.y = mTerrainHeights[size_t(corner)];
        std::copy(std::begin(kConnectionHighlightColour), std::end(kConnectionHighlightColour), vertex.color);
        mHighlightList.push_back(vertex);
    }
    ModelStateChanged();
}
