#pragma once

// The folder of a library's fixture files, tests/data, given by the build to
// the test program of every library that has one (quellmark_library in
// cmake/QuellmarkLibrary.cmake).
extern const char kTestDataFolder[];
