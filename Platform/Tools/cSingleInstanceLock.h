#pragma once
#include <string>

// Keeps a second copy of the game from running beside the first: an
// exclusive advisory lock (flock) on a lock file in the user's config folder.
// The lock belongs to the open file, so it goes when the process ends in any
// way, and two locks of one process on the same file exclude each other too.
// The holder removes the file when it lets go.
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
    // here). Makes the game's folder and its parent when missing. When false,
    // GetError() says why, or is empty when another holder has the lock.
    bool TryLock();
    void Unlock();
    bool IsLocked() const { return mFile >= 0; }
    const std::string& GetPath() const { return mPath; }
    const std::string& GetError() const { return mError; }

    // Lets go of every lock this process holds: the process is ending.
    static void UnlockAll();

private:
    bool OpenAndLock();

    std::string mPath;
    std::string mError;
    int mFile = -1;
};
