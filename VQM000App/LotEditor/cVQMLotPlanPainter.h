#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQM000App/LotEditor/cVQMLotPlan.h"

#include <cstddef>

class cIHBBuffer;
class cIHBFont;
class cIHBWin;
class cIVQMLotConfiguration;
struct cVQMLotConfigurationObject;

// Draws the plan of a lot into the canvas's buffer: the background, the
// cell grid, the foundation strip, the objects from the last to the first
// (so that earlier objects lie on top) and the fences.
class cVQMLotPlanPainter
{
public:
    // Colours come from the window, in its pixel format.
    cVQMLotPlanPainter(cIHBWin* window, const cVQMLotPlan& plan, cIHBFont* font);

    // A raised or lowered prop's label: "+0.5", "-0.5".
    static void ElevationLabel(float elevation, char* text, size_t size);

    // The image area of the drawn plan.
    cJXRect Paint(cIHBBuffer* buffer, cIVQMLotConfiguration& configuration,
                  const cVQMLotConfigurationObject* selected);

private:
    uint32 Colour(uint8 red, uint8 green, uint8 blue) const;
    uint32 KindColour(uint8 kind) const;
    void PaintGrid(cIHBBuffer* buffer) const;
    void PaintFoundationStrip(cIHBBuffer* buffer) const;
    void PaintObject(cIHBBuffer* buffer, const cVQMLotConfigurationObject& object, bool selected) const;
    void PaintDropEdge(cIHBBuffer* buffer, const cJXRect& rect, uint32 colour) const;
    void PaintFacingMark(cIHBBuffer* buffer, const cVQMLotConfigurationObject& object, const cJXRect& rect,
                         int32 cx, int32 cy, uint32 colour) const;
    void PaintMirrorArrow(cIHBBuffer* buffer, int32 cx, int32 cy, uint32 colour) const;
    void PaintElevation(cIHBBuffer* buffer, float elevation, int32 cx, int32 cy, uint32 colour) const;
    void PaintFences(cIHBBuffer* buffer, cIVQMLotConfiguration& configuration) const;
    void Block(cIHBBuffer* buffer, int32 cx, int32 cy, uint32 colour) const;

    cIHBWin* mpWindow;
    cVQMLotPlan mPlan;
    cIHBFont* mpFont;
    cJXRect mClip;
};
