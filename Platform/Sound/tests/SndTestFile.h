#pragma once
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

// A temporary file of this test process: test programs run in shards side
// by side, each writing its own.
inline std::string SndTestFile(const std::string& name)
{
    return testing::TempDir() + "sndplat-" + std::to_string(getpid()) + "-" + name;
}
