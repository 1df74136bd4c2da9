/*
 * Declares a settings table that is filled with single texts and read back by category and name;
 * MakeRegistryName is given the three parts and yields the text.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// An in-memory table of named settings by category. Entries are registered
// as one text "category://name/value".
class cIHBRegistry : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA237613C;

    using EnumCallback = void (*)(const cIHBString& name, const cIHBString& value, void* context);

    virtual bool Register(const cIHBString& text) = 0;
    virtual bool Unregister(const cIHBString& text) = 0;
    virtual bool Lookup(const char* category, const cIHBString& name, cIHBString& value) = 0;
    virtual bool MakeRegistryName(const char* category, const cIHBString& name, const cIHBString& value,
                                  cIHBString& text) = 0;
    // The callback is a plain function pointer, so the caller's own state has to travel in
    // context.
    virtual bool EnumCategory(const char* category, EnumCallback callback, void* context) = 0;

    ~cIHBRegistry() override = default;
};
