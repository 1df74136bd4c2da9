/*
 * Builds a box model of one colour, stores it together with its plain texture, and lets an
 * exemplar point to it. WriteBoxModel and NameBoxModel share no state: the caller has to pass both
 * the same model group and instance, or the exemplar names a model that is not there.
 */
#include "Platform/StarterData/GameDataBoxModel.h"

#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/cKZResExemplar.h"

#include <array>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
// Each face is drawn from both sides, so that no winding hides it.
std::vector<uint8> BoxModelBytes(float side, float height, uint32 texture)
{
    // The box is centred on x and z and stands on y = 0: side 16 and height 10 give x and z from
    // -8 to 8 and y from 0 to 10.
    const float s = side / 2, h = height;
    using tCorner = std::array<float, 3>;
    // The top and four sides; there is no bottom face. Corners run around each face, so 0-1-2 and
    // 0-2-3 split it along one diagonal. Each side face lists its two lower corners first, which
    // kCornerUV relies on to put v = 1 at the foot.
    const std::array<std::array<tCorner, 4>, 5> faces{{
        {{{-s, h, -s}, {s, h, -s}, {s, h, s}, {-s, h, s}}},
        {{{-s, 0, -s}, {s, 0, -s}, {s, h, -s}, {-s, h, -s}}},
        {{{s, 0, -s}, {s, 0, s}, {s, h, s}, {s, h, -s}}},
        {{{s, 0, s}, {-s, 0, s}, {-s, h, s}, {s, h, s}}},
        {{{-s, 0, s}, {-s, 0, -s}, {-s, h, -s}, {-s, h, s}}},
    }};
    constexpr float kCornerUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    nModelRecordBuilder::cModel model;
    model.mVersion = cQ3DModelVersion{1, 5};
    nModelRecordBuilder::cVertexBlock vertices{kGDVertexFormatV3F_T2F, 0, {}};
    nModelRecordBuilder::cIndexBlock indices{2, {}};
    for (const auto& face : faces)
    {
        // Five floats make a vertex, three for position and two for UV. The second face starts
        // with 20 floats stored, so first is 4 and its indices run from 4 to 7.
        const uint16 first = uint16(vertices.mFloats.size() / 5);
        for (size_t corner = 0; corner < face.size(); ++corner)
            vertices.mFloats.insert(vertices.mFloats.end(),
                                    {face[corner][0], face[corner][1], face[corner][2], kCornerUV[corner][0],
                                     kCornerUV[corner][1]});
        // Two triangles, then the same two with reversed winding: 12 indices a face, 60 for the
        // box.
        for (const uint16 index : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
            indices.mIndices.push_back(uint16(first + index));
    }
    // Taken before the move below, after which the size of indices can no longer be relied on.
    const uint32 indexCount = uint32(indices.mIndices.size());
    model.mVertexBlocks.push_back(std::move(vertices));
    model.mIndexBlocks.push_back(std::move(indices));
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, indexCount}});
    model.mMaterials.push_back({nModelRecordBuilder::kTexturedMaterialFlags, 0, 3, 0, 0, 0, {{texture}}});
    model.mMeshes.push_back({});
    return nModelRecordBuilder::Build(model);
}

} // namespace

bool WriteBoxModel(cPackageWriter& package, const BoxModel& box)
{
    const uint32 texture[] = {box.texture};
    const std::vector<uint8> model = BoxModelBytes(box.side, box.height, box.texture);
    // The texture goes into the default binding group, and a failure there skips the model. No
    // error text is set, so the caller has to supply one.
    return WritePlainTextures(package, texture, box.bgra) &&
           package.Raw({kModelType, box.modelGroup, box.modelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}

void NameBoxModel(cKZResExemplar& record, uint32 modelGroup, uint32 modelInstance)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyInstance,
                                      std::vector<uint32>{kModelType, modelGroup, modelInstance});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kWorldModelProperty, true);
}
} // namespace GameDataFolder
