#pragma once
#include <string>

// Puts the shipped tutorial cities in place: each placeholder file found in
// the data folder under the application folder replaces its tutorial city.
// The move is one rename, so the city is never missing half-way.
void MoveTutorialCities(const std::string& applicationFolder);
