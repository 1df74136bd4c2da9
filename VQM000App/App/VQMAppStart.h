#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXCmdLine;

// The game's start routine: makes the framework and the application object,
// makes both process-wide and runs the framework's start-up and main loop.
// Answers what the framework's Main answers, or kVQMAppStartAnotherCopy
// when start-up ended because another copy of the game runs; whether
// start-up itself succeeded is cHBFramework::ReturnCode() (0, or -1 after a
// failed start). The framework and the application stay alive until the
// process ends.
int32 VQMAppStart(const cJXCmdLine& commandLine, bool flag);

constexpr int32 kVQMAppStartAnotherCopy = 1;
