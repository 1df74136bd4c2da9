#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIHBMessageTarget;

// The folder-change watcher. This platform offers it nothing to watch with:
// every call succeeds, nothing is watched and no change message is sent.
class FileChangeNotification
{
public:
    bool Init() { return true; }
    bool Shutdown() { return true; }
    bool Start() { return true; }
    bool Stop() { return true; }
    bool IsStarted() const { return false; }
    bool GetWatchedDirectory(cIHBString& out) const;
    bool SetWatchedDirectory(const cIHBString&) { return true; }
    bool SetChangeTypeFlags(uint32) { return true; }
    bool SetOptionFlags(uint32) { return true; }
    void SetNotificationTarget(cIHBMessageTarget*) {}

private:
    cJXString mWatchedDirectory; // never set
};
