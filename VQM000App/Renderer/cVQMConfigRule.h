#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cVQMPropertySet.h"
#include "VQM000App/Renderer/VQMConfigFacts.h"

#include <bitset>
#include <vector>

// One graphics rule: the tests it makes of the machine's facts and what it
// sets when they hold. Nesting survives only as the depth of the rule's
// block; the rules are kept in file order.
class cVQMConfigRule
{
public:
    struct cStringTest
    {
        tVQMConfigStrings mString;
        cJXString mPattern; // "*" any run, "?" any one character, any case
    };
    struct cNumberTest
    {
        tVQMConfigNumbers mNumber;
        int32 mThreshold;
    };
    struct cOptionSetting
    {
        int32 mGroup;
        int32 mSetting;
    };
    using tFlagSet = std::bitset<kVQMConfigFlagCount>;

    cJXString mName = "unknown";
    // 0 for a rule at the top level of a file.
    uint32 mDepth = 0;
    // A partial rule that applies does not end the evaluation of its
    // siblings.
    bool mbPartial = false;
    // Applies when any one test holds rather than all of them.
    bool mbAny = false;
    // The required value of each flag whose bit is set in the mask.
    tFlagSet mFlagValues;
    tFlagSet mFlagMask;
    std::vector<cStringTest> mStringMatches;
    std::vector<cStringTest> mStringNonMatches;
    std::vector<cNumberTest> mAtLeast;
    std::vector<cNumberTest> mAtMost;
    cVQMPropertySet mProperties;
    // The recommended setting of each named option group.
    std::vector<cOptionSetting> mOptions;
};
