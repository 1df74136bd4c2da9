#pragma once

class cIHBGDriver;

namespace nJXKorGL
{
// Full-screen antialiasing is never switched on, on any driver.
bool IsAntialiasingEnabledOnDevice(cIHBGDriver* driver);
} // namespace nJXKorGL
