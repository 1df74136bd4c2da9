#pragma once
#include <string>
#include <vector>

class cIHBCmdLine;

// The switches of the command line (arguments after the first that begin
// with '-') that no part of the game reads, each once and as typed.
std::vector<std::string> VQMUnknownSwitches(const cIHBCmdLine& line);
