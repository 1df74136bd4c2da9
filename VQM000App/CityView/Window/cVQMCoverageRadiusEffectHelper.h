#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/ilist.h"

#include <unordered_map>

class cIVQMOccupant;
class cIVQMVisualEffect;

// Rings on the ground showing the reach of the city's police and fire
// stations, hospitals and schools, one per building of the chosen kinds,
// sized from the radius its simulator reports.
class cVQMCoverageRadiusEffectHelper
{
public:
    enum Category : uint32
    {
        kCategoryPolice = 0x1,
        kCategoryFire = 0x2,
        kCategoryHealth = 0x4,
        kCategoryEducation = 0x8,
    };
    static constexpr uint32 kHealthCoverageProperty = 0x091B42A2;
    static constexpr uint32 kEducationCoverageProperty = 0x691B42B3;
    static constexpr float kSafetyCoverageLevel = 0.5f;
    static constexpr float kServiceCoverageLevel = 0.7f;
    // Metres, for a station whose simulator reports none.
    static constexpr float kDefaultRadius = 32.0f;

    struct RingEffectState
    {
        cJXAutoRefCount<cIVQMVisualEffect> effect;
        float radius = 0;
        bool updated = false;
    };

    cVQMCoverageRadiusEffectHelper();
    ~cVQMCoverageRadiusEffectHelper();
    cVQMCoverageRadiusEffectHelper(const cVQMCoverageRadiusEffectHelper&) = delete;
    cVQMCoverageRadiusEffectHelper& operator=(const cVQMCoverageRadiusEffectHelper&) = delete;

    // Removes every ring; the new kinds' rings come with the next RecalcCoverage.
    void SetCategories(uint32 categories);
    uint32 GetCategories() const { return mCategories; }
    void Init();
    void Shutdown();
    void RecalcCoverage();
    void UpdateEffectForOccupant(cIVQMOccupant* occupant, float radius, const char* effectName);
    uint32 GetCategoriesForOccupant(cIVQMOccupant* occupant);

    const std::unordered_map<cIVQMOccupant*, RingEffectState>& Rings() const { return mRings; }

private:
    template <class tSimulator, class tLister>
    void UpdateRings(tSimulator* simulator, tLister list, float level, const char* effectName);
    void RemoveAllRings();

    uint32 mCategories = 0;
    // Keyed by identity only: no reference to the occupants is held.
    std::unordered_map<cIVQMOccupant*, RingEffectState> mRings;
};
