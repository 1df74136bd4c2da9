#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"

class cIHBVariant;
class cJXString;
class cKZDisplayFormat;
struct cHBPersistResourceKey;

// The display text of a property value, as the property's catalog record
// says: a value map's names, the text behind a resource key, a formatter
// class's text, or the generic text of the value's type.
class cKZPropertyValueText
{
public:
    static void Format(uint32 propertyID, const cIHBVariant& value, cJXString& text);

    // The generic text, through format when given (for the types it fits).
    static void Generic(const cIHBVariant& value, const cKZDisplayFormat* format, cJXString& text);

private:
    using tPropertyInfo = cKZPropertyCatalog::tPropertyInfo;

    // False when the record's kind leaves the value to the generic text.
    static bool FormatByKind(const tPropertyInfo& record, uint32 propertyID, const cIHBVariant& value,
                             cJXString& text);
    template <class tMap>
    static void FromValueMap(const tMap* map, uint32 limit, const cIHBVariant& value, cJXString& text);
    static void FromStringResource(const cHBPersistResourceKey& key, cJXString& text);
    static void FromDebugName(const cHBPersistResourceKey& key, cJXString& text);
    static void FromFileName(const cHBPersistResourceKey& key, cJXString& text);
    static bool FromFormatter(uint32 classID, uint32 propertyID, const cIHBVariant& value, cJXString& text);
    static void Element(const cIHBVariant& value, uint32 index, const cKZDisplayFormat* format,
                        cJXString& text);
};
