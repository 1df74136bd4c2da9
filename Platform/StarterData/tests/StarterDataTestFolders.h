#pragma once

// The paths the starter data's tests run on, given by the build
// (quellmark_test_folders in Platform/StarterData/CMakeLists.txt): the start
// of the name of each data folder the tests write, and the checkout.
extern const char kWrittenDataFolder[];
extern const char kCheckoutFolder[];
