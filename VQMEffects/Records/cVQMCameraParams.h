#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// The effects' camera parameters: a value per zoom level, farthest first,
// that particle systems are scaled by, and the camera command's values.
struct cVQMCameraParams
{
    std::vector<float> mZoomValues{2500.0f, 1250.0f, 625.0f, 312.0f, 156.0f};
    float mParallaxStart = 0.0f;
    float mParallaxRange = 0.0f;
    float mSize = 4.0f;
    float mSideSwipe = 7.0f;

    // The zoom values interpolated at a zoom level (0 to 4). An empty list
    // answers what the default list would.
    float ValueAtZoom(float zoom) const;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U16Ignored();
        stream.FloatList(self.mZoomValues);
        stream.F32(self.mParallaxStart);
        stream.F32(self.mParallaxRange);
        stream.F32(self.mSize);
        stream.F32(self.mSideSwipe);
    }
    bool Read(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;
};

cIHBIStream& operator>>(cIHBIStream& stream, cVQMCameraParams& params);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMCameraParams& params);
