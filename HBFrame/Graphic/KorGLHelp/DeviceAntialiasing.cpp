/*
 * Answers the same for every driver and never touches the pointer.
 */
#include "HBFrame/Graphic/KorGLHelp/DeviceAntialiasing.h"

bool nJXKorGL::IsAntialiasingEnabledOnDevice(cIHBGDriver*)
{
    return false;
}
