#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIVQMVisualEffect;
struct cQ3DVector3;

// The grid effect that some tools show under the cursor, snapped to the
// terrain's cells. Without an effects manager it has no effect and does
// nothing.
class cVQMLocalGridHelper
{
public:
    static constexpr const char* kEffectName = "local_grid";

    cVQMLocalGridHelper();
    ~cVQMLocalGridHelper();
    cVQMLocalGridHelper(const cVQMLocalGridHelper&) = delete;
    cVQMLocalGridHelper& operator=(const cVQMLocalGridHelper&) = delete;

    void Init();
    void Shutdown();
    // Places the grid on the cell under the position, at the position's height.
    void SetPosition(const cQ3DVector3& position);
    void ShowEffect(bool show);

    // No reference added; null without an effect.
    cIVQMVisualEffect* GetEffect() const { return mpEffect; }

private:
    cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
};
