#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

#include <vector>

class cIVQMResidentialSimulator;

// The advisor for health and education: it publishes the city's health,
// education and life expectancy, and for hospitals, clinics, schools,
// museums and libraries their counts, coverage and the worst-funded and
// worst-graded building of each kind.
class cVQMAdvisorHQ : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0x6A5F8755;

    // The occupant groups the residential simulator's building queries
    // take, filled while an advisor runs.
    static inline std::vector<uint32> kElementarySchoolsGroupVector;
    static inline std::vector<uint32> kHighSchoolsGroupVector;
    static inline std::vector<uint32> kCollegesGroupVector;
    static inline std::vector<uint32> kAllEducationalGroupVector;
    static inline std::vector<uint32> kAllSchoolsGroupVector;
    static inline std::vector<uint32> kMuseumsGroupVector;
    static inline std::vector<uint32> kLibrariesGroupVector;
    static inline std::vector<uint32> kHospitalsGroupVector;
    static inline std::vector<uint32> kClinicsGroupVector;
    static inline std::vector<uint32> kAllHealthGroupVector;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override;
    void update_variables() override;

    void update_occupant_variables();

private:
    // One kind of building and the names its figures go out under.
    struct tKind
    {
        const char* count;
        const char* funding;
        const char* grade;
        const std::vector<uint32>* groups;
        bool education;
    };

    void fill_group_lists(bool fill);
    // Publishes the kind's count, lowest funding and lowest grade; answers
    // the count.
    uint32 publish_kind(cIVQMResidentialSimulator* residents, const tKind& kind);
    void publish_extremes(cIVQMResidentialSimulator* residents);

    bool mbListsFilled = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorHQ();
