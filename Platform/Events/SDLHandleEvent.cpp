/*
 * Joins the main loop to one translator shared by the whole process. Each event gets a short-lived
 * target around the current canvas, while pressed keys, cursor marks and hooks persist in the
 * translator between calls.
 */
#include "Platform/Events/SDLHandleEvent.h"

#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "Platform/Events/cCanvasEventTarget.h"
#include "Platform/Events/cMacEventDisplay.h"
#include "Platform/Events/cSDLEventTranslator.h"

namespace
{
// The translator's state lives for the process.
cSDLEventTranslator& ProcessTranslator()
{
    // Constructed before the translator, which keeps a reference to it, and so destroyed after it.
    static cMacEventDisplay display;
    static cSDLEventTranslator translator(display);
    return translator;
}
} // namespace

int SDLHandleEvent(cIHBFrameWork* framework, SDL_Event* event)
{
    cHBCanvasW32* canvas = cHBCanvasW32::mspThis;
    if (!canvas)
        return 0;
    if (event)
    {
        cCanvasEventTarget target(*canvas);
        ProcessTranslator().Handle(framework, *event, target);
    }
    return 1;
}

void MacRequestQuit(cIHBFrameWork* framework)
{
    ProcessTranslator().RequestQuit(framework);
}

void MacSetShellHooks(cIMacShellHooks* hooks)
{
    ProcessTranslator().SetShellHooks(hooks);
}
