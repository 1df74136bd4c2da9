#pragma once
#include <gtest/gtest.h>

// A test fixture's world, set up for as long as a seed writer needs it: the
// seeds are built as the record tests build their records. What the fixture
// checks on the way is reported by GoogleTest outside any test, and the
// program fails on it.
template <class tFixture> class cFuzzSeedWorld : public tFixture
{
public:
    cFuzzSeedWorld() { tFixture::SetUp(); }
    ~cFuzzSeedWorld() override { tFixture::TearDown(); }
    cFuzzSeedWorld(const cFuzzSeedWorld&) = delete;
    cFuzzSeedWorld& operator=(const cFuzzSeedWorld&) = delete;
    void TestBody() override {}
};
