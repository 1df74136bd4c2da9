#pragma once
#include "VQMEffects/Records/cVQMStoredDescriptionT.h"

// A terrain brush applied where the effect moves.
class cVQMBrushDescription : public cVQMStoredDescriptionT<cVQMBrushDescription, kVQMComponentBrush>
{
public:
    uint32 mBrushID = 7;
    // Applications a second; with mbApplyOnce, how many are made at once.
    float mRate = 1.0f;
    // Seconds after which the brush ends itself; 0 runs until stopped.
    float mLength = 0.0f;
    bool mbApplyOnce = false;
    // 0 to 4; -1 when not given.
    int32 mZoom = -1;
    // Ranges (minimum, maximum) each effect draws its strength and width from.
    float mStrength[2] = {1.0f, 1.0f};
    float mWidth[2] = {1.0f, 1.0f};
    float mLevel = 100.0f;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U16Ignored();
        stream.U32(self.mBrushID);
        stream.F32(self.mRate);
        stream.F32(self.mLength);
        stream.U8(self.mbApplyOnce);
        stream.U32(self.mZoom);
        for (auto& bound : self.mStrength)
            stream.F32(bound);
        for (auto& bound : self.mWidth)
            stream.F32(bound);
        stream.F32(self.mLevel);
    }

    cIVQMComponentEffect* Instantiate() override;
};
