#include "VQMAutomata/Controllers/cVQMAutomataController.h"

#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMAutomata/Controllers/tGeneratorTemplate.h"

#include <memory>
#include <vector>

// Templates come from the automata scripts by kind; a new one starts from
// its kind's defaults, works every day and at full strength all day.

namespace
{
std::unique_ptr<tControllerTemplate> NewTemplateOfType(uint32 type)
{
    if (type == cVQMAutomataController::kGeneratorType)
        return std::make_unique<tGeneratorTemplate>();
    if (type == cVQMAutomataController::kAttractorType)
        return std::make_unique<tAttractorTemplate>();
    return nullptr;
}
} // namespace

tControllerTemplate* cVQMAutomataController::CreateTemplateInstance(const cJXString& name, uint32 type)
{
    std::unique_ptr<tControllerTemplate> made = NewTemplateOfType(type);
    if (!made)
        return nullptr;
    made->name = name;
    made->controllerType = type;
    made->classID = type;
    made->calendar = tControllerTemplate::kEveryDay;
    made->timeOfDay.SetResponseCurveData(std::vector<VQMPoint<float>>{{0.0f, 1.0f}, {24.0f, 1.0f}});
    return made.release();
}
