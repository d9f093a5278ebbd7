/*
 * Registers one console command that marks a tutorial step, or all of them, as completed. The name
 * is resolved into a list of steps before anything is changed, so an unknown name leaves the
 * tutorial as it was. The answer is then read back from the controller.
 */
#include <nlohmann/json.hpp>

#include "lab/console/Console.h"
#include "tutorial/TutorialController.h"

namespace Brimvale {

using Controllers::AllTutorialSteps;
using Controllers::TutorialController;
using Controllers::TutorialStepType;

void AddTutorialCommands(Console& console) {
    console.Add(
        "tutorial", "tutorial complete <TutorialStepType|all>",
        [](const Console::Arguments& arguments) {
            Console::ExpectCount(arguments, 2, 2, "tutorial complete <TutorialStepType|all>");
            if (arguments[0] != "complete") {
                throw CommandError("usage: tutorial complete <TutorialStepType|all>");
            }
            TutorialController* tutorial = TutorialController::Instance();
            if (tutorial == nullptr) {
                throw CommandError("the tutorial is not loaded yet");
            }
            std::vector<TutorialStepType> steps;
            // "all" is tested before the name lookup, so it would win over a step of that name.
            if (arguments[1] == "all") {
                steps.assign(AllTutorialSteps().begin(), AllTutorialSteps().end());
            } else if (auto step = Controllers::TutorialStepTypeFromName(arguments[1])) {
                steps.push_back(*step);
            } else {
                throw CommandError("unknown tutorial step \"" + arguments[1] + "\"");
            }
            nlohmann::ordered_json completed = nlohmann::ordered_json::array();
            for (TutorialStepType step : steps) {
                // Finished steps are skipped, so repeating the command does not run the completion
                // a second time.
                if (!tutorial->IsStepCompleted(step)) {
                    tutorial->SetStepAsCompleted(step);
                }
            }
            // Walks all steps, not just the requested ones: with A already done, completing B
            // answers with both, in the order of AllTutorialSteps.
            for (TutorialStepType step : AllTutorialSteps()) {
                if (tutorial->IsStepCompleted(step)) {
                    completed.push_back(std::string(Controllers::TutorialStepTypeName(step)));
                }
            }
            return nlohmann::ordered_json{{"completed", std::move(completed)}};
        });
}

}  // namespace Brimvale
