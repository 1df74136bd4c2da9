#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>
#include <string>

// The per-user preferences of the application: text values under text keys,
// kept in a small file that is replaced atomically on every save. A file
// that is damaged or cut short is ignored (the callers' defaults apply) and
// left alone until the next save.
class cPreferenceStore
{
public:
    // Larger files are not preferences of ours.
    static constexpr uint64 kMaxFileSize = 1 << 20;

    explicit cPreferenceStore(std::string path);

    // The store of this user and application, loaded on first use from
    // $XDG_CONFIG_HOME (default ~/.config) as it stands at the call.
    static cPreferenceStore& Shared();
    static std::string DefaultPath();

    bool Load();
    bool Save();
    bool IsDirty() const { return mDirty; }

    // Null when the key is absent.
    const std::string* Find(const std::string& key) const;
    void Put(const std::string& key, const std::string& value);

    const std::string& GetPath() const { return mPath; }

private:
    std::string Serialize() const;
    bool Parse(const std::string& text);

    std::string mPath;
    std::map<std::string, std::string> mValues;
    bool mDirty = false;
};
