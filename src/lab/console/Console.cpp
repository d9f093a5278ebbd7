#include "lab/console/Console.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

#include "core/SaveController.h"
#include "core/SaveWatcher.h"
#include "platform/log/Log.h"

namespace Brimvale {

Console::Console(GameHost& host) : host_(host) {
    Add("help", "help", [this](const Arguments&) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& [name, command] : commands_) {
            list.push_back(command.usage);
        }
        return nlohmann::ordered_json{{"commands", std::move(list)}};
    });
}

Console::~Console() = default;

void Console::Add(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

std::string Console::Execute(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    Arguments arguments;
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    nlohmann::ordered_json answer;
    const auto found = commands_.find(name);
    if (name.empty()) {
        answer = {{"error", "empty command; try \"help\""}};
    } else if (found == commands_.end()) {
        answer = {{"error", "unknown command \"" + name + "\"; try \"help\""}};
    } else {
        try {
            answer = found->second.handler(arguments);
        } catch (const CommandError& error) {
            answer = {{"error", error.what()}};
        } catch (const std::exception& error) {
            platform::log::Error("Command \"{}\" failed: {}", line, error.what());
            answer = {{"error", std::string("the command failed: ") + error.what()}};
        }
    }
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Console::IsCommand(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] != '#';
}

void AddAllCommands(Console& console) {
    AddCoreCommands(console);
    AddFormatCommands(console);
    AddClockCommands(console);
    AddEconomyCommands(console);
    AddMetaCommands(console);
    AddSectionCommands(console);
    AddTutorialCommands(console);
    AddAgentCommands(console);
    AddResortCommands(console);
    AddBotCommands(console);
    AddOfferCommands(console);
    AddViewCommands(console);
    AddLightCommands(console);
    AddQuestCommands(console);
    AddSettingsCommands(console);
    AddServiceCommands(console);
    AddInputCommands(console);
    AddCameraCommands(console);
}

double Console::Number(const Arguments& arguments, size_t index, const char* what) {
    if (index >= arguments.size()) {
        throw CommandError(std::string("missing ") + what);
    }
    const std::string& text = arguments[index];
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw CommandError(std::string(what) + " must be a finite number, not \"" + text + "\"");
    }
    return value;
}

double Console::NonNegativeNumber(const Arguments& arguments, size_t index, const char* what) {
    const double value = Number(arguments, index, what);
    if (value < 0) {
        throw CommandError(std::string(what) + " must not be negative");
    }
    return value;
}

int64_t Console::Integer(const Arguments& arguments, size_t index, const char* what) {
    if (index >= arguments.size()) {
        throw CommandError(std::string("missing ") + what);
    }
    const std::string& text = arguments[index];
    int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) {
        throw CommandError(std::string(what) + " must be a whole number, not \"" + text + "\"");
    }
    return value;
}

bool Console::Flag(const Arguments& arguments, size_t index, const char* what) {
    if (index >= arguments.size()) {
        throw CommandError(std::string("missing ") + what);
    }
    const std::string& text = arguments[index];
    if (text != "true" && text != "false") {
        throw CommandError(std::string(what) + " must be true or false, not \"" + text + "\"");
    }
    return text == "true";
}

bool Console::ForceSave() {
    Controllers::Project::SaveController* save = Controllers::Project::SaveController::Instance();
    if (save == nullptr || !save->CanSave()) {
        return false;
    }
    SaveWatcher watcher;
    save->ForceSave();
    return watcher.saved;
}

void Console::ExpectCount(const Arguments& arguments, size_t minimum, size_t maximum,
                          const std::string& usage) {
    if (arguments.size() < minimum || arguments.size() > maximum) {
        throw CommandError("usage: " + usage);
    }
}

}  // namespace Brimvale
