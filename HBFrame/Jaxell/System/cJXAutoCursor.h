#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Shows a numbered cursor of the window manager's cursor manager for the
// lifetime of a scope, then the cursor shown before.
class cJXAutoCursor
{
public:
    explicit cJXAutoCursor(uint32 id);
    ~cJXAutoCursor();
    cJXAutoCursor(const cJXAutoCursor&) = delete;
    cJXAutoCursor& operator=(const cJXAutoCursor&) = delete;

private:
    bool mbPushed = false;
};
