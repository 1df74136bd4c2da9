#include "Platform/StarterData/Advisors/GameDataAdvisorHeads.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Folder/GameDataPlainTexture.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
// Safety, the planner, utilities, health and education, finance, transport
// and city planning, in the row's order.
constexpr sAdvisorLook kAdvisorLookRows[] = {
    {25, 0xC04434, 0xE2B48E, 0x2E1E12, 0x22345E}, {21, 0x6E9ECE, 0xF0C8A0, 0xA0521E, 0x3E6230},
    {22, 0xDEB024, 0xC89070, 0x141414, 0xDE6E1E}, {23, 0x5EB6A0, 0xF2D2B2, 0xD2B25E, 0xF0F0F0},
    {24, 0x3E8E4E, 0xD8A880, 0x8A8A8A, 0x2E2E36}, {26, 0x7E6EAE, 0x946444, 0x22120A, 0x3E7EC0},
    {27, 0xCE6E8E, 0xF0C2A2, 0x62220E, 0x4E6E8E},
};
constexpr uint32 kAdvisorHeadModelGroup = 0xBADB57F1;
constexpr uint32 kFirstHeadModelInstance = 0x7A0D0400;
constexpr uint32 kFirstHeadTexture = 0x7A0D0440;
constexpr uint32 kPortraitFeatureRGB = 0x201818;
constexpr uint32 kPortraitOpaque = 0xFF000000;
// A card facing the head window's camera, one unit square, thin enough to
// show only its face.
constexpr ModelBox kHeadCard{{-0.5f, 0.0f, -0.02f}, {0.5f, 1.0f, 0.02f}};

// Inside the ellipse of that centre and those radii.
bool InPortraitEllipse(float x, float y, float centreX, float centreY, float radiusX, float radiusY)
{
    const float dx = (x - centreX) / radiusX, dy = (y - centreY) / radiusY;
    return dx * dx + dy * dy <= 1.0f;
}

// The mouth's dark texels by mood: a line, a smile, a frown, an open mouth.
bool IsPortraitMouth(int32 moodIndex, int32 x, int32 y)
{
    const bool corner = x == 13 || x == 18;
    const bool middle = x >= 14 && x <= 17;
    switch (moodIndex)
    {
    case 1:
        return (y == 17 && middle) || (y == 16 && corner);
    case 2:
        return (y == 16 && middle) || (y == 17 && corner);
    case 3:
        return middle && y >= 15 && y <= 18;
    default:
        return y == 16 && (middle || corner);
    }
}

uint32 HeadTextureInstance(size_t lookIndex, int32 moodIndex)
{
    return kFirstHeadTexture + uint32(lookIndex) * kHeadMoodCount + uint32(moodIndex);
}

bool WriteAdvisorHead(cPackageWriter& package, size_t lookIndex, int32 moodIndex)
{
    const sAdvisorLook& look = kAdvisorLookRows[lookIndex];
    const uint32 texture = HeadTextureInstance(lookIndex, moodIndex);
    const std::vector<uint8> file = PaintedTextureFile(
        0x68656164, kPortraitSide,
        [&](int x, int y) { return kPortraitOpaque | PortraitTexel(look, moodIndex, x, y); });
    const std::vector<uint8> model = BoxesModelBytes({&kHeadCard, 1}, texture);
    const auto bytes = [](const std::vector<uint8>& data)
    { return std::string_view(reinterpret_cast<const char*>(data.data()), data.size()); };
    return package.Raw({kTextureType, kBindingTextureGroup, texture}, bytes(file)) &&
           package.Raw({kModelType, kAdvisorHeadModelGroup, HeadModelInstance(lookIndex, moodIndex)},
                       bytes(model));
}
} // namespace

std::span<const sAdvisorLook> AdvisorLooks()
{
    return kAdvisorLookRows;
}

uint32 PortraitTexel(const sAdvisorLook& look, int32 moodIndex, int32 x, int32 y)
{
    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
    const bool head = InPortraitEllipse(cx, cy, 16.0f, 12.5f, 7.0f, 8.5f);
    if (head && ((y == 11 || y == 12) && (x == 12 || x == 13 || x == 18 || x == 19)))
        return kPortraitFeatureRGB;
    if (head && IsPortraitMouth(moodIndex, x, y))
        return kPortraitFeatureRGB;
    // Hair over the crown and down the sides to the ears.
    if (head && (cy < 8.0f || (std::fabs(cx - 16.0f) > 5.5f && cy < 12.0f)))
        return look.hairRGB;
    if (head || (x >= 13 && x <= 18 && y >= 19 && y <= 25))
        return look.skinRGB;
    if (InPortraitEllipse(cx, cy, 16.0f, 34.0f, 14.0f, 11.0f))
        return look.shirtRGB;
    return look.groundRGB;
}

uint32 HeadModelInstance(size_t lookIndex, int32 moodIndex)
{
    return kFirstHeadModelInstance + uint32(lookIndex) * kHeadMoodCount + uint32(moodIndex);
}

std::string AdvisorHeadsScript()
{
    std::string script = "advisor_heads = advisor_heads or {}\n";
    for (size_t index = 0; index < std::size(kAdvisorLookRows); ++index)
    {
        script += "table.insert(advisor_heads, { advisor_type = " +
                  std::to_string(kAdvisorLookRows[index].advisorID) + ", advisor_gender = 1";
        for (int32 animation = 0; animation < 2 * kHeadMoodCount; ++animation)
            script += ", [" + std::to_string(animation) +
                      "] = " + Hex(HeadModelInstance(index, animation % kHeadMoodCount));
        script += " })\n";
    }
    return script;
}

bool WriteAdvisorHeads(cPackageWriter& package, std::string& error)
{
    for (size_t index = 0; index < std::size(kAdvisorLookRows); ++index)
        for (int32 mood = 0; mood < kHeadMoodCount; ++mood)
            if (!WriteAdvisorHead(package, index, mood))
                return error = "cannot write the advisors' heads", false;
    return true;
}
} // namespace GameDataFolder
