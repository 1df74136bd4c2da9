#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// The current language's folder name, without '/'; "English" when the
// language manager is missing or names none.
cJXString VQMLanguageFolderName();
