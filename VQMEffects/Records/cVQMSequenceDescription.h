#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMEffects/Records/cVQMStoredDescriptionT.h"

#include <vector>

// Named effects played one after another, each for a time drawn from its
// step's range; a step without a name is a pause.
class cVQMSequenceDescription : public cVQMStoredDescriptionT<cVQMSequenceDescription, kVQMComponentSequence>
{
public:
    enum : uint32
    {
        kLoop = 0x1,
        // Step effects and the sequence end hard: a step's effect is cut off
        // instead of fading under the next one.
        kNoOverlap = 0x2,
        // Step effects start hard.
        kHardStart = 0x4,
    };
    static constexpr uint16 kVersion = 1;

    struct cItemRec
    {
        // Seconds: the shortest and longest length of the step.
        float mDuration[2] = {0.0f, 0.0f};
        cJXString mEffectName;
    };

    std::vector<cItemRec> mItems;
    uint32 mFlags = 0;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        // Read and ignored.
        uint16 version = kVersion;
        stream.U16(version);
        // Two lengths and at least the name's length.
        stream.List(self.mItems, 2 * sizeof(float) + 1,
                    [](tStream& each, auto& item)
                    {
                        each.F32(item.mDuration[0]);
                        each.F32(item.mDuration[1]);
                        each.String(item.mEffectName);
                    });
        stream.U32(self.mFlags);
    }

    cIVQMComponentEffect* Instantiate() override;
};
