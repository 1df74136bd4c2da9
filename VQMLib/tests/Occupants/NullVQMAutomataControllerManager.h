/*
 * Answers the controller manager interface without keeping any state: requests for a controller
 * give null, and searches and removals report false. Code using it therefore takes its path for a
 * manager that knows no controllers.
 */
#pragma once
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"

// A controller manager that makes and keeps nothing, for stand-ins that
// answer its interface; QueryInterface and the reference count are left to
// the test's class.
class cNullVQMAutomataControllerManager : public cIVQMAutomataControllerManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Null means nothing was made, so the caller has no controller to use or release.
    cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant*, const cJXString&,
                                                           const float*) override
    {
        return nullptr;
    }
    cIVQMAutomataController* AddControllerFromTemplate(cIVQMOccupant*, const tControllerTemplate*,
                                                       const float*) override
    {
        return nullptr;
    }
    // Several calls here are overloaded. A derived class that overrides one form hides the others
    // when called through its own type; calls through the interface still reach them.
    bool RemoveController(cIVQMOccupant*, const cJXString&) override { return false; }
    bool RemoveController(cIVQMAutomataController*) override { return false; }
    bool AddControllersFromOccupantGroup(const cJXString&, cIVQMOccupant*, const float*) override
    {
        return false;
    }
    bool AddControllersFromOccupantGroup(uint32, cIVQMOccupant*, const float*) override { return false; }
    bool RemoveControllersFromOccupantGroup(const cJXString&, cIVQMOccupant*) override { return false; }
    bool RemoveControllersFromOccupantGroup(uint32, cIVQMOccupant*) override { return false; }
    // Reports success though nothing is added, while RemoveControllers and MoveControllers report
    // false for the same occupant.
    bool AddControllers(cIVQMOccupant*) override { return true; }
    bool RemoveControllers(cIVQMOccupant*) override { return false; }
    bool MoveControllers(cIVQMOccupant*) override { return false; }
    bool MoveController(cIVQMAutomataController*) override { return false; }
    cIVQMAutomataController* GetController(cIVQMOccupant*, const cJXString&) override { return nullptr; }
    cIVQMAutomataController* GetController(cIVQMOccupant*, const tControllerTemplate*) override
    {
        return nullptr;
    }
    cIVQMAutomataController* GetController(const float*, const cJXString&, float) override { return nullptr; }
    // Leaves the caller's list as it was, so entries already in it remain after the false answer.
    bool GetRelevantControllersByWorldPos(float, float, uint32, tControllerList&) override { return false; }
    // Releases and empties nothing; a test whose override fills the list with counted controllers
    // needs its own version of this as well.
    void ReleaseControllerList(tControllerList&) override {}
    cIVQMAutomataController* GetCompositeAttractionEffect(cIVQMOccupant*, cQ3DVector3&, float&,
                                                          float&) override
    {
        return nullptr;
    }
    float GetCompositeAttractionCommotion(cIVQMOccupant*) override { return 0.0f; }
    // The time stays unwritten, so a caller must not depend on its fields unless it set them
    // itself.
    void GetControllerTime(tControllerTime&) override {}
};
