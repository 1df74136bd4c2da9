#pragma once
#include "VQM000App/Region/VQMConnectionChanges.h"

class cIVQMNeighborsSimulator;

// The short piece of network a city draws at its edge for a connection its
// neighbour made there, and strips again when the neighbour takes it away.
namespace nVQMConnectionStub
{
// The network that draws a connection type's stub; -1 for ferries and the
// types without one.
int NetworkOf(uint32 type);

// The stub's three cells: the city's own cell beside the connection cell
// (outer), and the one two cells further in (inner).
struct tStub
{
    int edge = 0;
    int outerX = 0, outerZ = 0;
    int innerX = 0, innerZ = 0;
};
tStub StubOf(const nVQMConnectionChanges::tChange& change, int cellsX, int cellsZ);

// Creates or deletes the change's connection, drawing or stripping its stub
// with a network tool of the change's own; a type whose network has no tool
// is left out.
void ApplyChange(cIVQMNeighborsSimulator& simulator, const nVQMConnectionChanges::tPlannedChange& plan,
                 int cellsX, int cellsZ);
} // namespace nVQMConnectionStub
