#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_T2F.h"

// The per-layout part of mesh clipping: a point t of the way from a to b.
class cVQMPolygonClipperCommon
{
public:
    static sVF_V3F_T2F Interpolate(const sVF_V3F_T2F& a, const sVF_V3F_T2F& b, float t);
    // Colour bytes truncate toward zero, as the models were authored for.
    static sVF_V3F_C4UB_T2F Interpolate(const sVF_V3F_C4UB_T2F& a, const sVF_V3F_C4UB_T2F& b, float t);
};
