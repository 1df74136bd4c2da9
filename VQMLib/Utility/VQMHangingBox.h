#pragma once

// The box of an occupant that hangs below its position, as foundations and
// retaining walls do: the top face is centred on the position and the box
// reaches down by the height (size y).
inline void VQMHangingBox(const float position[3], const float size[3], float min[3], float max[3])
{
    min[0] = position[0] - size[0] / 2;
    min[1] = position[1] - size[1];
    min[2] = position[2] - size[2] / 2;
    max[0] = position[0] + size[0] / 2;
    max[1] = position[1];
    max[2] = position[2] + size[2] / 2;
}
