#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>

class cIVQMBuildingDevelopmentSimulator;
class cIVQMPropManager;

// The names the lot editor shows for the IDs a lot holds: families,
// buildings, props, flora, foundations and retaining walls. A name from the
// family name maps wins; otherwise what the simulators know, and a
// placeholder when they know nothing.
class cVQMLotEditorNameLookups
{
public:
    using FamilyNameMap = std::map<uint32, cJXString>;

    enum FoundationImplementation : int
    {
        kUnknownImplementation = 0,
        kCustomImplementation = 1,
        kGenericImplementation = 2,
        kAlgorithmicImplementation = 3,
    };

    // A family lists at most this many members by name.
    static constexpr size_t kMaxListedMembers = 8;

    cVQMLotEditorNameLookups(const FamilyNameMap& buildingFamilies, const FamilyNameMap& floraFamilies,
                             const FamilyNameMap& propFamilies);

    // The text is appended to name: "Brick (Algorithmic)", or the kind
    // alone when the exemplar has no name.
    int GetFoundationNameAndImplementationType(uint32 foundationID, cJXString& name,
                                               cIVQMBuildingDevelopmentSimulator* simulator) const;
    void GetRetainingWallName(uint32 wallID, cJXString& name,
                              cIVQMBuildingDevelopmentSimulator* simulator) const;
    void GetBuildingFamilyName(uint32 familyID, cJXString& name,
                               cIVQMBuildingDevelopmentSimulator* simulator) const;
    void GetBuildingName(uint32 buildingID, cJXString& name,
                         cIVQMBuildingDevelopmentSimulator* simulator) const;
    void GetFloraFamilyName(uint32 familyID, cJXString& name) const;
    void GetPropFamilyName(uint32 familyID, cJXString& name, cIVQMPropManager* props) const;
    void GetPropName(uint32 propID, cJXString& name, cIVQMPropManager* props) const;

    static const char* ImplementationText(int type);

private:
    const FamilyNameMap& mBuildingFamilies;
    const FamilyNameMap& mFloraFamilies;
    const FamilyNameMap& mPropFamilies;
};
