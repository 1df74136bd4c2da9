#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"

class cJXIniFile;
class cJXString;
class cIHBVariant;

// Reads the settings file of the property catalog into its tables: the
// aliases first, so that the later sections may use them wherever they
// stand in the file, then the filters, the properties, the key table
// editors' defaults and last the value maps the properties name.
class cKZIngredientsReader
{
public:
    static void Read(const cJXString& path);

    // The default value of a property of the type and count from the
    // field's text; false when it does not read.
    static bool getDefaultValue(const cJXString& text, uint32 type, int32 count, cIHBVariant& out);
    // The variant type of a type name; 0 for an unknown one.
    static uint32 getVariantType(const cJXString& name);
    // The OR of the numbers and alias values of a blank-separated expression.
    static uint32 ReadFilterExpression(const cJXString& text);

private:
    using tPropertyInfo = cKZPropertyCatalog::tPropertyInfo;

    static void aliasesSectionCallback(const cJXString& key, const cJXString& value, void* context);
    static void exemplarFiltersSectionCallback(const cJXString& key, const cJXString& value, void* context);
    static void propertiesSectionCallback(const cJXString& key, const cJXString& value, void* context);
    static void ResKeyTableEditorDefaultSectionCallback(const cJXString& key, const cJXString& value,
                                                        void* context);
    static void uint8ValueMapCallback(const cJXString& key, const cJXString& value, void* context);
    static void uint32ValueMapCallback(const cJXString& key, const cJXString& value, void* context);

    static void ReadValueMaps(cJXIniFile& file);
    // A number, or the value of an alias for a token not starting with a digit.
    static uint32 ReadNumberOrAlias(const cJXString& token);
    static void ReadDisplay(const cJXString& token, uint64 propertyID, tPropertyInfo& record);
    // False (logged) for a count the catalog refuses.
    static bool ReadCount(const cJXString& text, uint64 propertyID, int32& count);
};
