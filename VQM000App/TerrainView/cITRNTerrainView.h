#pragma once
#include "HBFrame/Graphic/cGDCombiner.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class VQMDrawContext;
class cIVQMDrawContext;
class cITRNOverlayManager;
class cJXCmdLine;
struct cHBPersistResourceKey;

// The terrain's view: draws the ground and water and picks cells under rays.
class cITRNTerrainView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6771477D;

    // The four overlay managers: static and dynamic, on land and on water.
    enum tOverlayManagerType
    {
        kStaticLand = 0,
        kStaticWater = 1,
        kDynamicLand = 2,
        kDynamicWater = 3,
    };

    // Intersects the ray with the terrain's surface; true with the hit point
    // (3 floats) written. The draw context may be null. With the flag the
    // water surface counts, otherwise the ground under it.
    virtual bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
                      float* hit, bool flag) = 0;

    // Cell highlights, drawn by the selection area; false without one.
    virtual bool MarkSelected(std::vector<VQMPoint<int>>& cells, cITRNTerrain::eHilightColorType colour,
                              bool clearFirst) = 0;
    // Bounds inclusive.
    virtual bool MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType colour,
                              bool clearFirst) = 0;
    virtual bool MarkSelected(const VQMPoint<int>& cell, cITRNTerrain::eHilightColorType colour,
                              bool clearFirst) = 0;
    virtual bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                              bool mirrored, cITRNTerrain::eHilightColorType colour, uint8 alpha,
                              bool clearFirst) = 0;
    virtual bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                              bool mirrored, uint32 colour, cGDCombiner::tOp operation, bool clearFirst) = 0;
    virtual void ClearCurrentSelections() = 0;
    // Whether Pick highlights the picked cell; returns the previous setting.
    virtual bool SetAutomaticCellCursorUpdateStatus(bool on) = 0;

    virtual bool IsWaterGlareEnabled() const = 0;
    virtual void SetWaterGlareStatus(bool on) = 0;
    // Adds a vertex rectangle (null: the whole city) to be relit before the
    // next frame.
    virtual void SetLightingUpdateRect(const VQMRect<int>* rect) = 0;

    // One cell, with the caller's render state and texture; nothing outside
    // the drawn part of the city.
    virtual void DrawTerrainQuad(VQMDrawContext* context, uint32 x, uint32 z) = 0;
    // uv holds the four corners' texture coordinates in the order (x, z),
    // (x + 1, z), (x, z + 1), (x + 1, z + 1); alpha is 0 to 1. With anywhere
    // the cell is drawn even outside the drawn part of the city.
    virtual void DrawTexturedTerrainQuad(cIVQMDrawContext* context, uint32 x, uint32 z, cQ3DVector2* uv,
                                         float alpha, bool anywhere) = 0;

    // Draws cell (x, z) flat at the height, in place of the ground's shape.
    virtual void LevelCell(int x, int z, float height) = 0;
    virtual void RemoveCellLevelling(int x, int z) = 0;

    // Null while the view has none.
    virtual cITRNOverlayManager* GetOverlayManager(tOverlayManagerType type) const = 0;
    // "level x z height" and "unlevel x z"; false for anything else.
    virtual bool HandleCheatCommand(cJXCmdLine& command) = 0;

    virtual bool GetDisplayGridFlag() const = 0;
    virtual void SetDisplayGridFlag(bool on) = 0;
};
