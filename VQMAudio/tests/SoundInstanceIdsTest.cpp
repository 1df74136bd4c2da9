#include "VQMAudio/cVQMSoundInstanceIds.h"

#include <gtest/gtest.h>

TEST(SoundInstanceIds, CountFromOneAndSkipZeroAndTheTorchesIds)
{
    struct Case
    {
        uint32 first;
        uint32 expected[3];
    };
    const Case cases[] = {{1, {1, 2, 3}},
                          {0, {1, 2, 3}},
                          {1534, {1534, 1535, 1540}},
                          {0xFFFFFFFE, {0xFFFFFFFE, 0xFFFFFFFF, 1}}};
    for (const Case& c : cases)
    {
        cVQMSoundInstanceIds ids(c.first);
        for (uint32 expected : c.expected)
            EXPECT_EQ(ids.Next(), expected) << "from " << c.first;
    }
}
