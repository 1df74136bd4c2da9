/*
 * Holds the single definition of the upload flag, which starts out false.
 */
#include "HBFrame/Graphic/KorGLHelp/SpecialConvertFlag.h"

bool bSpecialConvertFlag = false;
