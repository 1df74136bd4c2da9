/*
 * Declares the interface through which modules reach process-wide facilities. Services are added
 * with AddSystemService and fetched by service ID, while joining the tick or idle list is a
 * separate step with its own remove call. Streams, the command line, the application object and
 * quitting are reached through the same pointer.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Names suffice here because the interface passes these types by pointer or reference; a caller
// that uses their members must include the headers itself.
class cIHBApp;
class cIHBCmdLine;
class cIHBCOM;
class cIHBDebugStream;
class cIHBFrameWorkHooks;
class cIHBIStream;
class cIHBOStream;
class cIHBSystemService;
class cIHBUnknownEnumerator;
class cJXExceptionNotification;

// The process-wide framework: system services, the tick and idle lists,
// hooks, the command line, the standard streams and quitting.
class cIHBFrameWork : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x65;

    virtual bool AddSystemService(cIHBSystemService* service) = 0;
    virtual bool RemoveSystemService(cIHBSystemService* service) = 0;
    // The first ID picks the service and the second the interface wanted of it: message server 2,
    // for one, has separate kServiceID and kIID values. The untyped result must be read as the
    // interface that iid names.
    virtual bool GetSystemService(uint32 serviceID, uint32 iid, void** out) = 0;
    virtual bool EnumSystemServices(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context, uint32 data) = 0;
    virtual bool AddHook(cIHBFrameWorkHooks* hooks) = 0;
    virtual bool RemoveHook(cIHBFrameWorkHooks* hooks) = 0;
    virtual bool AddToTick(cIHBSystemService* service) = 0;
    virtual bool RemoveFromTick(cIHBSystemService* service) = 0;
    virtual bool AddToOnIdle(cIHBSystemService* service) = 0;
    virtual bool RemoveFromOnIdle(cIHBSystemService* service) = 0;
    virtual int32 GetOnIdleInterval() const = 0;
    virtual void SetOnIdleInterval(int32 interval) = 0;
    virtual void OnTick(uint32 count) = 0;
    virtual void OnIdle() = 0;
    virtual bool IsTickEnabled() const = 0;
    virtual void ToggleTick(bool enabled) = 0;
    virtual void Quit(int32 code) = 0;
    virtual void AbortiveQuit(int32 code) = 0;
    virtual cIHBCmdLine* CommandLine() = 0;
    virtual bool IsInstall() const = 0;
    virtual cIHBCOM* GetCOMObject() = 0;
    virtual int32 GetState() const = 0;
    virtual cIHBDebugStream* GetDebugStream() = 0;
    virtual cIHBDebugStream* DefaultDebugStream() = 0;
    virtual cIHBDebugStream* DebugStream() = 0;
    virtual void SetDebugStream(cIHBDebugStream* stream) = 0;
    virtual void SetDebugLevel(int32 level) = 0;
    virtual int32 GetDebugLevel() const = 0;
    virtual cIHBOStream* StdOut() = 0;
    virtual cIHBOStream* StdErr() = 0;
    virtual cIHBIStream* StdIn() = 0;
    // The stream comes back untyped, so the pointer behind out must be of the interface that iid
    // names.
    virtual bool GetStream(int32 which, uint32 iid, void** out) = 0;
    virtual bool SetStream(int32 which, cIHBUnknown* stream) = 0;
    virtual void SetApplication(cIHBApp* app) = 0;
    virtual cIHBApp* Application() = 0;
    virtual void ReportException(const char* text) = 0;
    virtual cJXExceptionNotification* ExceptionNotificationObj() = 0;
    // True once Quit has been asked for: loops of their own end with it.
    virtual bool IsQuitting() const = 0;
};
