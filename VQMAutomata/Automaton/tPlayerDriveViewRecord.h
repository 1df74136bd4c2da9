#pragma once

// What the driving view reads of the driven vehicle each tick; the view
// owns it and sets the height offset, the vehicle fills the rest.
struct tPlayerDriveViewRecord
{
    float x = 0.0f;
    float z = 0.0f;
    // Radians about the vertical axis, 0 facing +z.
    float yaw = 0.0f;
    // The vehicle's height plus the offset.
    float height = 0.0f;
    float heightOffset = 0.0f;
    // Metres per second on the ground.
    float velocityX = 0.0f;
    float velocityZ = 0.0f;
};
