#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A driver over the recording objects, with a recording OpenGL table for the
// viewport calls.
class DriverTest : public ::testing::Test
{
protected:
    DriverTest();
    ~DriverTest() override;

    // Sets the first windowed mode of width by height and starts the queue
    // with a first Flush; the log mark after that.
    size_t SetMode(int width = 800, int height = 600);
    // Draw calls of the log since the mark.
    std::vector<std::string> Draws(size_t mark) const;

    RecordingWorld mWorld;
    RecordingHost mHost{mWorld};
    nKGLDX7::cDriverHost* mPreviousHost;
    cJXAutoRefCount<nKGLDX7::cGDriver> mDriver;
};
