#pragma once
#include "VQMEffects/tests/RecordStreams.h"

#include <gtest/gtest.h>

// The stored forms of the component descriptions, whose Write is not const.
namespace nComponentRecordChecks
{
using nRecordStreams::tBytes;

template <class tDescription> tBytes WrittenDescription(tDescription description)
{
    auto out = nRecordStreams::RecordOver({});
    EXPECT_TRUE(description.Write(*out));
    return out->mBytes;
}

// Package records come from plug-ins: every cut of a whole record fails and
// leaves what it was read into as it was (same compares it with full).
template <class tDescription, class tSame>
void ExpectEveryCutFails(const tDescription& full, const tDescription& other, tSame same)
{
    const tBytes whole = WrittenDescription(full);
    for (size_t length = 0; length < whole.size(); ++length)
    {
        tDescription read = other;
        EXPECT_FALSE(nRecordStreams::ReadFrom(tBytes(whole.begin(), whole.begin() + length), read)) << length;
        EXPECT_TRUE(same(read, other)) << length;
    }
}
} // namespace nComponentRecordChecks
