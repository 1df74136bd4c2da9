#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"

class cIHBBuffer;

// A colour chooser: a hue ring whose radius gives the opacity, a triangle
// for saturation and brightness, and a swatch of the current colour. The
// static PickColor shows it as the modal "Pick color" dialog.
class cHBWinColorPicker2 : public cHBWin
{
public:
    // Alpha, then the hue's red, green and blue, each 0 to 1.
    struct sComponents
    {
        float alpha = 1.0f;
        float red = 1.0f;
        float green = 0.0f;
        float blue = 0.0f;
    };
    struct sGeometry
    {
        int32 centreX = 0;
        float centreY = 0.0f;
        int32 outerRadius = 0;
        float innerRadius = 0.0f;
        int32 left = 0, top = 0, right = 0, bottom = 0;
    };

    // The ring and triangle of a window of that size.
    static sGeometry Recalculate(int32 width, int32 height);
    // The alpha and hue of a point, false when it lies off the ring (unless
    // clamped).
    static bool PointToAlphaHue(const sGeometry& geometry, int32 x, int32 y, sComponents& components,
                                bool clamp);
    // The saturation and value of a point, false when it lies outside the
    // triangle (unless clamped).
    static bool PointToSV(const sGeometry& geometry, int32 x, int32 y, float& saturation, float& value,
                          bool clamp);
    // 0xAARRGGBB of the components at that saturation and value.
    static uint32 ComputeColor(const sComponents& components, float saturation, float value);
    // The light and dark squares of the transparency grid under a colour.
    static void GridShades(uint32 colour, uint32& light, uint32& dark);
    // Fills the rectangle with the colour over a grid of 4-pixel squares.
    static void FillWithTransparencyGrid(cIHBBuffer& buffer, const cJXRect& rectangle, uint32 colour);
    // Shows the modal dialog with the colour and returns the one picked.
    static uint32 PickColor(uint32 colour);

    void SetColor(uint32 colour);
    uint32 GetColor() const { return mColour; }
    const sComponents& GetComponents() const { return mComponents; }
    float GetSaturation() const { return mSaturation; }
    float GetValue() const { return mValue; }

    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBPaint() override;

protected:
    ~cHBWinColorPicker2() override = default;

private:
    void PaintRing(cIHBBuffer& buffer, int32 offsetX, int32 offsetY) const;
    void PaintTriangle(cIHBBuffer& buffer, int32 offsetX, int32 offsetY) const;
    void Recompute();

    bool mbRingDrag = false;
    bool mbTriangleDrag = false;
    sComponents mComponents;
    float mSaturation = 0.0f;
    float mValue = 0.0f;
    sGeometry mGeometry;
    uint32 mColour = 0xFF000000;
};
