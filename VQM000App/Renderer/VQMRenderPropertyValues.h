#pragma once

// The city renderer's tuning values by name, with a fallback for when there
// are no render properties or no property of that name.
class VQMRenderPropertyValues
{
public:
    static int Int(const char* name, int fallback);
    static float Float(const char* name, float fallback);
};
