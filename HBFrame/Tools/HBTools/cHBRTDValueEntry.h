#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"

#include <vector>

// A bar graph or strip meter entry: refers to the caller's array of values
// and keeps copies of the labels it was given.
class cHBRTDValueEntry : public cHBRTDEntry
{
public:
    // A value must move by more than this to be drawn again.
    static constexpr float kDirtyThreshold = 1.0f;

    cHBRTDValueEntry(tKind kind, float* values, uint32 count, cIHBString** labels, uint32 labelCount);

    float* GetValues() const { return mpValues; }
    uint32 GetCount() const { return mCount; }
    const std::vector<cJXString>& GetLabels() const { return mLabels; }

protected:
    bool IsDirtyValues() override;

private:
    bool HasMoved() const;

    float* mpValues;
    uint32 mCount;
    std::vector<float> mLastValues;
    std::vector<cJXString> mLabels;
};
