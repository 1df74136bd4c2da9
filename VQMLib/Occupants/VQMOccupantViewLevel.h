#pragma once

class cIVQMOccupant;

// The level at which the city view shows an occupant.
enum tVQMOccupantViewLevel
{
    kVQMViewLevelSurface = 1,
    kVQMViewLevelSubway = 2,
    kVQMViewLevelPlumbing = 3,
};

// Surface unless the occupant's interfaces, groups or properties put it
// under the ground. Underground groups and subway pieces win over water
// pipes, so a pipe that is also in such a group is at subway level.
int VQMGetOccupantViewLevel(cIVQMOccupant* occupant);
