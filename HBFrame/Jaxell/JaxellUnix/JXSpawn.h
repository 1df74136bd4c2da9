#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Starts the program at path with the argument vector argv (ended by a null
// entry), never through a shell. Mode 0 waits and answers the child's exit
// status (0 to 255), or -1 when a signal ended it; any other mode answers 0
// at once. A program that cannot be started counts as a child that exited
// with the error number as its status.
int32 spawnv(int32 mode, const char* path, char* const* argv);

// Runs the program at path and waits for it. The argument vector is first
// followed by the further C texts up to a null pointer, each passed exactly
// as given (the path alone when first is null); -1 for a null path or more than kJXSpawnMaxArguments
// arguments.
int32 JXSpawnWait(const char* path, const char* first, ...);

inline constexpr uint32 kJXSpawnMaxArguments = 32;
