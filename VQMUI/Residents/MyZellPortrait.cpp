/*
 * Decides whether a face picture can give a portrait and cuts one from it. CutPortrait does not
 * test the picture's size, so callers ask IsUsableFace first.
 */
#include "VQMUI/Residents/MyZellPortrait.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"

#include <cstdlib>

namespace nsMyZellPortrait
{
namespace
{
// The portrait is cut from here.
constexpr cJXRect kFaceCut{5, 2, 41, 43};
// Three pixels at each corner; the largest x is 35 and the largest y is 40, the last column and
// row of the portrait.
constexpr int32 kMagentaCorners[][2] = {{0, 0},  {1, 0},  {0, 1},  {34, 0},  {35, 0},  {35, 1},
                                        {0, 39}, {0, 40}, {1, 40}, {35, 39}, {35, 40}, {34, 40}};

bool IsNear(uint8 a, uint8 b)
{
    return std::abs(int(a) - int(b)) <= kBlankTolerance;
}

bool IsBlank(const cIHBBuffer& face)
{
    uint8 red = 0, green = 0, blue = 0;
    face.ConvertNativeValueToRGB(face.GetPixel(0, 0), red, green, blue);
    for (uint32 y = 0; y < face.Height(); ++y)
        for (uint32 x = 0; x < face.Width(); ++x)
        {
            uint8 r = 0, g = 0, b = 0;
            face.ConvertNativeValueToRGB(face.GetPixel(x, y), r, g, b);
            if (!IsNear(r, red) || !IsNear(g, green) || !IsNear(b, blue))
                return false;
        }
    return true;
}
} // namespace

bool IsUsableFace(const cIHBBuffer& face)
{
    // The cut ends at 41 across and 43 down, so a smaller picture cannot hold it. The size tests
    // come first, which also guarantees IsBlank a top-left pixel to compare with.
    return int32(face.Width()) >= kFaceCut.right && int32(face.Height()) >= kFaceCut.bottom && !IsBlank(face);
}

cJXAutoRefCount<cIHBBuffer> CutPortrait(cIHBBuffer* face)
{
    cJXAutoRefCount<cIHBBuffer> portrait(new cHBBuffer);
    if (!face || !portrait->Init(kWidth, kHeight, face->GetColorType()))
        return nullptr;
    // Both rectangles measure 36 x 41, so the cut needs no scaling.
    portrait->Blt(face, kFaceCut, cJXRect{0, 0, kWidth, kHeight}, nullptr);
    const uint32 magenta = portrait->ConvertRGBValueToNative(255, 0, 255);
    for (const auto& corner : kMagentaCorners)
        portrait->SetPixel(uint32(corner[0]), uint32(corner[1]), magenta);
    return portrait;
}
} // namespace nsMyZellPortrait
