/*
 * Records a Lua stack's height on construction and restores it on destruction, through the one
 * interface, thread or interpreter, that its constructor received.
 */
#include "VQMAdvisors/Scripting/cStackPosSaver.h"

namespace nsIHBLua5
{
cStackPosSaver::cStackPosSaver(cIHBLua5Thread* thread) : mpThread(thread)
{
    if (mpThread)
        mTop = mpThread->GetTop();
}

cStackPosSaver::cStackPosSaver(cIKZLua* lua) : mpLua(lua)
{
    if (mpLua)
        mTop = mpLua->GetTop();
}

cStackPosSaver::~cStackPosSaver()
{
    if (mpThread)
        mpThread->SetTop(mTop);
    if (mpLua)
        mpLua->SetTop(mTop);
}
} // namespace nsIHBLua5
