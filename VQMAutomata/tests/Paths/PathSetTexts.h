#pragma once
#include <string>
#include <utility>
#include <vector>

// Path-set texts of each stored version, shared by the reader's tests and the
// fuzz target's seeds.
namespace PathSetTexts
{
// One car path from edge 0 to edge 2 on lane 0, flags 1, with a stop point
// of each driving side on it.
inline const std::string kVersion12 = "VQMPATHS\n"
                                      "1.2\n"
                                      "1\n"
                                      "2\n"
                                      "0\n"
                                      "1\n"
                                      "0\n"
                                      "0\n"
                                      "2\n"
                                      "1\n"
                                      "2\n"
                                      "-8,0,0\n"
                                      "8,0,0\n"
                                      "1\n"
                                      "1\n"
                                      "0\n"
                                      "0\n"
                                      "2\n"
                                      "-6,1,0\n"
                                      "2\n"
                                      "1\n"
                                      "0\n"
                                      "0\n"
                                      "2\n"
                                      "-6,-1,0\n";

// Two pedestrian paths with a stop-point count of 0 and no path flags.
inline const std::string kVersion11 = "VQMPATHS\n"
                                      "1.1\n"
                                      "2\n"
                                      "0\n"
                                      "1\n"
                                      "2\n"
                                      "0\n"
                                      "1\n"
                                      "3\n"
                                      "2\n"
                                      "-6,8,0.5\n"
                                      "-6,-8,0.5\n"
                                      "2\n"
                                      "0\n"
                                      "0\n"
                                      "255\n"
                                      "1\n"
                                      "-8,6,0\n";

// A three-point rail path, without stop points or path flags.
inline const std::string kVersion10 = "VQMPATHS\n"
                                      "1.0\n"
                                      "1\n"
                                      "0\n"
                                      "3\n"
                                      "0\n"
                                      "0\n"
                                      "3\n"
                                      "3\n"
                                      "-8,0,0\n"
                                      "0,0,0\n"
                                      "0,-8,0\n";

inline const std::vector<std::pair<std::string, std::string>> kEveryVersion = {
    {"version-1.0", kVersion10}, {"version-1.1", kVersion11}, {"version-1.2", kVersion12}};
} // namespace PathSetTexts
