#pragma once
#include <string>
#include <vector>

struct VQMPreferences;

// Puts every stored value that lies outside its range back to its default:
// a level, a switch, the driver, the colour depth, the screen size (which
// must open on this display) and the simulation's time share. One line for
// each value replaced, saying what it was and what took its place.
std::vector<std::string> VQMMendPreferences(VQMPreferences& preferences);
