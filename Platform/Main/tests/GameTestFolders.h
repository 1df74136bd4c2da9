#pragma once

// The paths the programs that start the built game run on, given by the
// build (quellmark_test_folders in Platform/Main/CMakeLists.txt): the game
// itself, and the start of the name of each test's run folder.
extern const char kBuiltGame[];
extern const char kGameRunFolder[];
