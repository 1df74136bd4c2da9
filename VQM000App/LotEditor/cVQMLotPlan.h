#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

struct cVQMLotConfigurationObject;

// The lot as the editor's canvas shows it: cells of 16 m at `scale` metres
// per pixel, the lot's top left corner at pixel (0, 0), and a 6-pixel bevel,
// the foundation strip, along its right and bottom edges.
class cVQMLotPlan
{
public:
    static constexpr float kCellMetres = 16.0f;
    // Pixels of the foundation strip and of the frame's margin around the lot.
    static constexpr int32 kStripPixels = 6;
    static constexpr int32 kFramePixels = 7;
    // How near a grid line (in pixels, inclusive) a point hits it.
    static constexpr int32 kLineSlack = 3;

    enum HitCode : int
    {
        kHitNothing = 0,
        kHitLot = 1,
        kHitFoundationStrip = 2,
        kHitFenceLine = 3,
        // 100 + the object's index in the lot's list.
        kHitFirstObject = 100,
    };

    // Sizes count at least one cell: a lot of no cells read from a file
    // still has a plan.
    cVQMLotPlan(uint32 width, uint32 depth, float scale);

    // The metres per pixel that fit the lot into the canvas less the frame;
    // canvases count at least 8 pixels each way.
    static float ScaleFor(uint32 width, uint32 depth, int32 canvasWidth, int32 canvasHeight);

    // trunc(metres / scale), held within what the canvas arithmetic can take.
    int32 Pixels(float metres) const;
    // The lot's right and bottom edges.
    int32 Right() const { return Pixels(kCellMetres * float(mWidth)); }
    int32 Bottom() const { return Pixels(kCellMetres * float(mDepth)); }
    int32 GridX(uint32 i) const { return Pixels(kCellMetres * float(i)); }
    int32 GridZ(uint32 j) const { return Pixels(kCellMetres * float(j)); }

    // The object's footprint in pixels, edges included.
    cJXRect ObjectRect(const cVQMLotConfigurationObject& object) const;
    bool ObjectContains(const cVQMLotConfigurationObject& object, int32 x, int32 y) const;

    // What lies under a point once no object is hit: a grid line (vertical
    // lines first), the foundation strip, the lot or nothing.
    HitCode HitWithoutObjects(int32 x, int32 y) const;
    // The cell edge of the grid line near the point, vertical lines first;
    // false away from every line.
    bool FenceSegmentAt(int32 x, int32 y, cIVQMLotConfiguration::FenceSegment& segment) const;

    uint32 Width() const { return mWidth; }
    uint32 Depth() const { return mDepth; }
    float Scale() const { return mScale; }

private:
    bool NearVerticalLine(int32 x, int32 y, uint32& line) const;
    bool NearHorizontalLine(int32 x, int32 y, uint32& line) const;

    uint32 mWidth;
    uint32 mDepth;
    float mScale;
};
