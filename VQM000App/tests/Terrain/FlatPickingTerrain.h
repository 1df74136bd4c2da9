/*
 * Answers pick rays with one intersection against a level plane, so tests can work out by hand
 * where a ray meets the ground. The terrain owns its view as a member and hands out that one
 * object; callers can then reach it as a 3D object through QueryInterface. Both pick overloads end
 * in the same calculation, which one flag on the view can switch off.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"

// Flat ground at 10 metres over a city of 64 × 64 cells, 16 m wide; its view
// picks that ground and nothing outside the city.
class cFlatTerrainView : public cNullTRNTerrainView, public cIVQMViewObject3D
{
public:
    static constexpr float kGroundHeight = 10.0f;
    static constexpr uint32 kCells = 64;
    static constexpr float kCellWidth = 16.0f;
    static constexpr float kCitySide = kCells * kCellWidth;

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The two bases lie at different addresses, so each needs its own cast. An unknown
        // identifier leaves *out unwritten.
        if (iid == cITRNTerrainView::kIID)
            *out = static_cast<cITRNTerrainView*>(this);
        else if (iid == cIVQMViewObject3D::kIID)
            *out = static_cast<cIVQMViewObject3D*>(this);
        else
            return false;
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Update(VQMDrawContext*) override { return true; }
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
              float* hit) override
    {
        return Pick(origin, direction, context, hit, false);
    }
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext*, float* hit,
              bool) override
    {
        if (!mbPicks || direction.y == 0.0f)
            return false;
        // t counts lengths of direction, which need not be normalised: from y = 110 with
        // direction.y = -2, t = 50.
        const float t = (kGroundHeight - origin.y) / direction.y;
        const float x = origin.x + t * direction.x;
        const float z = origin.z + t * direction.z;
        // A negative t puts the plane behind the origin. The borders 0 and 1024 still hit; a miss
        // leaves hit unwritten.
        if (t < 0 || x < 0 || z < 0 || x > kCitySide || z > kCitySide)
            return false;
        hit[0] = x;
        hit[1] = kGroundHeight;
        hit[2] = z;
        return true;
    }
    bool mbPicks = true;
};

class cFlatTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool IsInitialized() override { return true; }
    uint32 CellCountX() override { return cFlatTerrainView::kCells; }
    uint32 CellCountZ() override { return cFlatTerrainView::kCells; }
    cITRNTerrainView* GetView() override { return &mView; }
    cFlatTerrainView mView;
};
