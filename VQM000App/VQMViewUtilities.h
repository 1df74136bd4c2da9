#pragma once

// The city renderer's view utilities: conversions between the screen, the
// camera and the city. Their operations come with the renderer.
class VQMViewUtilities
{
};
