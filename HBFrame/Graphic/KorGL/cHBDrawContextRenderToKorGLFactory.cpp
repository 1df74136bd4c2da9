/*
 * Creates the engine only for targets that offer the screen buffer interface; that query is merely
 * a test, so its reference is released at once.
 */
#include "HBFrame/Graphic/KorGL/cHBDrawContextRenderToKorGLFactory.h"

#include "HBFrame/Graphic/KorGL/cHBDrawContextRenderToKorGL.h"
#include "HBFrame/Graphic/cIHBScreenBuffer.h"

bool cHBDrawContextRenderToKorGLFactory::CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine)
{
    cIHBScreenBuffer* screen = nullptr;
    if (!target || !target->QueryInterface(cIHBScreenBuffer::kIID, reinterpret_cast<void**>(&screen)))
        return false;
    screen->Release();
    *engine = new cHBDrawContextRenderToKorGL;
    (*engine)->AddRef();
    return true;
}
