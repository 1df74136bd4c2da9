#pragma once
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// A screen flash or a lighting tint: colours (0 to 1) and strengths over
// its life, and its length in seconds.
struct cVQMLightDescription
{
    std::vector<cQ3DVector3> mColorCurve;
    std::vector<float> mStrengthCurve;
    float mLength = 0.0f;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.List(self.mColorCurve, 3 * sizeof(float),
                    [](tStream& each, auto& colour) { each.Vector(colour); });
        stream.FloatList(self.mStrengthCurve);
        stream.F32(self.mLength);
    }
    bool Read(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;
};

cIHBIStream& operator>>(cIHBIStream& stream, cVQMLightDescription& light);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMLightDescription& light);
