#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"

// A test of one sampled city cell. Asked about the same cell twice in a
// row, it answers the first answer again.
class cIVQMAmbienceCellFilter : public cIVQMAmbienceFilter
{
public:
    static constexpr uint32 kIID = 0xCA400757;

    virtual bool IsTrueCell(int x, int z) = 0;

protected:
    ~cIVQMAmbienceCellFilter() override = default;
};
