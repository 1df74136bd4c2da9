/*
 * Turns boxes into the bytes of a textured 3D model, writes such a model with its texture, and
 * names it in a building's exemplar. Each face gets its own four vertices, because normal and
 * shade differ from face to face; all faces share one vertex block, one index block and one
 * material. The light is baked into the vertex colours. The exemplar must be given the same group
 * and instance the model was written with, or it will point at another record.
 */
#include "Platform/StarterData/Interface/GameDataBoxModel.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using tVector = std::array<float, 3>;

struct BoxFace
{
    std::array<tVector, 4> corners;
    tVector normal;
};

// Light falls from high up on one side, as on the ground, so that the roof
// is brightest and each wall takes its own shade.
constexpr tVector kLightDirection{-0.4f, 1.0f, -0.25f};
// Ambient and diffuse shade add up to 1, so only a face turned straight to the light would reach
// full brightness.
constexpr float kAmbientShade = 0.62f;
constexpr float kDiffuseShade = 0.38f;

// The normal must have length 1, as only the light's length is divided out. The light's length is
// about 1.106, so the roof gets 0.62 + 0.38 * 0.904, about 0.96. The walls towards -x and -z get
// about 0.76 and 0.71; the other two face away and stay at 0.62.
float FaceShade(const tVector& normal)
{
    const float length =
        std::sqrt(kLightDirection[0] * kLightDirection[0] + kLightDirection[1] * kLightDirection[1] +
                  kLightDirection[2] * kLightDirection[2]);
    const float facing =
        (normal[0] * kLightDirection[0] + normal[1] * kLightDirection[1] + normal[2] * kLightDirection[2]) /
        length;
    return kAmbientShade + kDiffuseShade * std::max(facing, 0.0f);
}

// A grey of the shade, opaque: the texture's colour is multiplied by it.
uint32 ShadeColour(float shade)
{
    // A shade of 0.62 gives 158, or 0xFF9E9E9E. The clamp keeps the grey within one byte, so it
    // cannot spill into its neighbours.
    const uint32 grey = uint32(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255.0f));
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

// A box's five faces but its floor, each with its outward normal.
std::array<BoxFace, 5> BoxFaces(const ModelBox& box)
{
    const tVector& a = box.low;
    const tVector& b = box.high;
    // Walls list their two bottom corners first and then the top ones, going round the face; the
    // texture coordinates and the triangles both rely on this order.
    return {{
        {{{{a[0], b[1], a[2]}, {b[0], b[1], a[2]}, {b[0], b[1], b[2]}, {a[0], b[1], b[2]}}}, {0, 1, 0}},
        {{{{a[0], a[1], a[2]}, {b[0], a[1], a[2]}, {b[0], b[1], a[2]}, {a[0], b[1], a[2]}}}, {0, 0, -1}},
        {{{{b[0], a[1], a[2]}, {b[0], a[1], b[2]}, {b[0], b[1], b[2]}, {b[0], b[1], a[2]}}}, {1, 0, 0}},
        {{{{b[0], a[1], b[2]}, {a[0], a[1], b[2]}, {a[0], b[1], b[2]}, {b[0], b[1], b[2]}}}, {0, 0, 1}},
        {{{{a[0], a[1], b[2]}, {a[0], a[1], a[2]}, {a[0], b[1], a[2]}, {a[0], b[1], b[2]}}}, {-1, 0, 0}},
    }};
}
} // namespace

// Each face is drawn from both sides, so that no winding hides it; its
// normal points out of the box.
std::vector<uint8> BoxesModelBytes(std::span<const ModelBox> boxes, uint32 texture)
{
    // By corner number: a wall's bottom corners get v 1 and its top corners v 0, so the texture
    // stands upright and covers each face once.
    constexpr float kCornerUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    nModelRecordBuilder::cModel model;
    model.mVersion = cQ3DModelVersion{1, 5};
    nModelRecordBuilder::cVertexBlock vertices{kGDVertexFormatV3F_N3F_C4UB_T2F, 0, {}, {}};
    nModelRecordBuilder::cIndexBlock indices{2, {}};
    for (const ModelBox& box : boxes)
        for (const BoxFace& face : BoxFaces(box))
        {
            // There is one colour per vertex, so the colour count is the next vertex's number.
            // Indices have 16 bits and a box takes 20 vertices, which limits a model to 3276
            // boxes.
            const uint16 first = uint16(vertices.mColours.size());
            for (size_t corner = 0; corner < face.corners.size(); ++corner)
            {
                const tVector& at = face.corners[corner];
                vertices.mFloats.insert(vertices.mFloats.end(),
                                        {at[0], at[1], at[2], face.normal[0], face.normal[1], face.normal[2],
                                         kCornerUV[corner][0], kCornerUV[corner][1]});
                vertices.mColours.push_back(ShadeColour(FaceShade(face.normal)));
            }
            // Two triangles cover the face and the same two follow with reversed winding. For the
            // second face, starting at vertex 4, the first triangle is 4, 5, 6 and its reverse 4,
            // 6, 5.
            for (const uint16 index : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
                indices.mIndices.push_back(uint16(first + index));
        }
    // Count before the block is moved away below; afterwards its index list can no longer be
    // relied on.
    const uint32 indexCount = uint32(indices.mIndices.size());
    model.mVertexBlocks.push_back(std::move(vertices));
    model.mIndexBlocks.push_back(std::move(indices));
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, indexCount}});
    model.mMaterials.push_back({nModelRecordBuilder::kTexturedMaterialFlags, 0, 3, 0, 0, 0, {{texture}}});
    model.mMeshes.push_back({});
    return nModelRecordBuilder::Build(model);
}

bool WriteBoxModel(cPackageWriter& package, const BoxModel& box)
{
    const uint32 texture[] = {box.texture};
    // Half the side lies on each way from the origin and the floor is at 0: a side of 16 gives x
    // and z from -8 to 8.
    const float s = box.side / 2;
    const ModelBox shape[] = {{{-s, 0, -s}, {s, box.height, s}}};
    const std::vector<uint8> model = BoxesModelBytes(shape, box.texture);
    return WritePlainTextures(package, texture, box.bgra) &&
           package.Raw({kModelType, box.modelGroup, box.modelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}

void NameBoxModel(cKZResExemplar& record, uint32 modelGroup, uint32 modelInstance)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The key's parts go in the order type, group, instance, the same as in the package key above.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyInstance,
                                      std::vector<uint32>{kModelType, modelGroup, modelInstance});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kWorldModelProperty, true);
}
} // namespace GameDataFolder
