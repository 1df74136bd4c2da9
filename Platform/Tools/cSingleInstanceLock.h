#pragma once
#include <string>

// Keeps a second copy of the game from running beside the first: an
// exclusive advisory lock (flock) on a lock file in the user's config folder.
// The lock belongs to the open file, so it goes when the process ends in any
// way, and two locks of one process on the same file exclude each other too.
class cSingleInstanceLock
{
public:
    // An empty path takes DefaultPath() when the lock is first tried.
    explicit cSingleInstanceLock(std::string path = {});
    ~cSingleInstanceLock();
    cSingleInstanceLock(const cSingleInstanceLock&) = delete;
    cSingleInstanceLock& operator=(const cSingleInstanceLock&) = delete;

    // "instance.lock" in the game's folder of $XDG_CONFIG_HOME (default
    // ~/.config), beside the preferences, as the environment stands now.
    static std::string DefaultPath();

    // Takes the lock without waiting; true when held (also when already held
    // here). Makes the folder and the file when missing.
    bool TryLock();
    void Unlock();
    bool IsLocked() const { return mFile >= 0; }
    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
    int mFile = -1;
};
