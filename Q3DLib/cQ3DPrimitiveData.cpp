#include "Q3DLib/cQ3DPrimitiveData.h"

namespace nQ3D
{
uint32 GetTriangleCountFromPrimitiveType(eGDPrimType type, uint32 count)
{
    // The strip and fan forms need one whole primitive before they yield any.
    auto after = [count](uint32 lead) { return count > lead ? count - lead : 0; };
    switch (type)
    {
    case kGDPrimTriangles:
        return count / 3;
    case kGDPrimTriangleStrip:
    case kGDPrimTriangleFan:
        return after(2);
    case kGDPrimPoints:
        return count;
    case kGDPrimLines:
        return count / 2;
    case kGDPrimLineStrip:
        return after(1);
    // Whole quads only, two triangles each, so that no triangle reaches past
    // the group.
    case kGDPrimQuads:
        return count / 4 * 2;
    case kGDPrimQuadStrip:
        return after(2) & ~1u;
    }
    return 0;
}
} // namespace nQ3D
