/*
 * Declares the callbacks that follow the application from before framework initialisation to after
 * service shutdown, with separate ones for installation and an abortive quit.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Told about the framework's start-up and shutdown steps.
class cIHBFrameWorkHooks : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x03FA40BF;

    virtual bool PreFrameWorkInit() = 0;
    virtual bool PreAppInit() = 0;
    virtual bool PostAppInit() = 0;
    virtual bool PreAppShutdown() = 0;
    virtual bool PostAppShutdown() = 0;
    virtual bool PostSystemServiceShutdown() = 0;
    virtual bool AbortiveQuit() = 0;
    virtual bool OnInstall() = 0;
};
