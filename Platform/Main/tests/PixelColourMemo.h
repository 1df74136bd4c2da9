#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The answers a test of one pixel's colour gave for the colours it saw last,
// for a walk over a screenshot: a screen shows some tens of thousands of
// colours over its million pixels, and the lit-colour tests cost a few
// divisions for each colour they compare with. The test must answer by the
// colour alone.
template <class tAnswer> class cPixelColourMemo
{
public:
    template <class tTest> tAnswer Of(uint32_t rgb, tTest test)
    {
        sSlot& slot = mSlots[SlotOf(rgb)];
        if (!slot.filled || slot.rgb != rgb)
            slot = {rgb, test(rgb), true};
        return slot.answer;
    }

private:
    static constexpr int kSlotBits = 16;

    // Multiplicative hashing: the top bits of the product mix every
    // channel, so neighbouring shades fall into different slots.
    static size_t SlotOf(uint32_t rgb) { return size_t((rgb * 2654435761u) >> (32 - kSlotBits)); }

    struct sSlot
    {
        uint32_t rgb = 0;
        tAnswer answer{};
        bool filled = false;
    };
    std::vector<sSlot> mSlots = std::vector<sSlot>(size_t(1) << kSlotBits);
};
