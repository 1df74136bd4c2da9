#pragma once
#include "HBFrame/Graphic/KorGLHelp/matrix44.h"

// A rotation by radians about the axis 'x', 'y' or 'z' (either case), for
// row vectors. Another letter gives only the last row and column of the
// identity, the rest 0.
matrix44 RotateRadMatrix44(char axis, float radians);
