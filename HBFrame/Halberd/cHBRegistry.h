#pragma once
#include "HBFrame/Halberd/cIHBRegistry.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>
#include <string>
#include <utility>

// The registry service. Entries of one category keep their registration
// order; a repeated name does not replace the older entry.
class cHBRegistry : public cJXAddedFaces<cHBRegistry, cJXSystemService, cIHBRegistry>
{
public:
    static constexpr uint32 kServiceID = 0x25076B9E;
    static constexpr int32 kPriority = 10000010;
    static constexpr const char* sCategorySeparator = "://";
    static constexpr const char* sTokenSeparator = "/";

    cHBRegistry();
    ~cHBRegistry() override = default;

    bool Register(const cIHBString& text) override;
    bool Unregister(const cIHBString& text) override;
    bool Lookup(const char* category, const cIHBString& name, cIHBString& value) override;
    bool MakeRegistryName(const char* category, const cIHBString& name, const cIHBString& value,
                          cIHBString& text) override;
    bool EnumCategory(const char* category, EnumCallback callback, void* context) override;

private:
    struct Entry
    {
        std::string category;
        cJXString name;
        cJXString value;
    };
    static bool Split(const cIHBString& text, Entry& entry);

    // Categories compare byte by byte; a multimap keeps insertion order
    // among equal keys.
    std::multimap<std::string, std::pair<cJXString, cJXString>> mTable;
};
