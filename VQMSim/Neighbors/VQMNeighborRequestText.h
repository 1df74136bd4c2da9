#pragma once
#include <string>

// The question put to the player before a network connects to a neighbour:
// the text resource's format with the neighbour's name put in place of its
// first two "%s" and "%%" read as "%". Everything else stands as written,
// so no text can make it read arguments that are not there.
std::string VQMNeighborRequestText(const std::string& format, const std::string& name);
