#pragma once
// The line console: one command per line, one JSON line per answer. Tests, bots, balance runs
// and the developer panel all drive the game through it. A bad command or argument answers
// {"error": "..."} and changes nothing.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brimvale {

class GameHost;

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Console {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<nlohmann::ordered_json(const Arguments&)>;

    explicit Console(GameHost& host);
    ~Console();

    void Add(std::string name, std::string usage, Handler handler);
    // Runs one line and returns its answer as one line of JSON (no line break).
    std::string Execute(const std::string& line);
    // Whether a line of a script or of standard input is a command at all (blank lines and
    // "#" comments are not); strips a carriage return left by other systems' line ends.
    static bool IsCommand(std::string& line);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    GameHost& host() { return host_; }

    // Argument helpers for handlers; each throws CommandError with a readable reason.
    static double Number(const Arguments& arguments, size_t index, const char* what);
    static double NonNegativeNumber(const Arguments& arguments, size_t index, const char* what);
    static int64_t Integer(const Arguments& arguments, size_t index, const char* what);
    static void ExpectCount(const Arguments& arguments, size_t minimum, size_t maximum,
                            const std::string& usage);
    // "true" or "false".
    static bool Flag(const Arguments& arguments, size_t index, const char* what);

    // Saves the game now; whether the save reached the disk (false too when saving is not
    // allowed yet).
    static bool ForceSave();

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    GameHost& host_;
    std::map<std::string, Command, std::less<>> commands_;
    bool quitRequested_ = false;
};

// The commands of each subsystem; the host installs them all.
void AddCoreCommands(Console& console);
void AddFormatCommands(Console& console);
void AddClockCommands(Console& console);
void AddEconomyCommands(Console& console);
void AddMetaCommands(Console& console);
void AddSectionCommands(Console& console);
void AddTutorialCommands(Console& console);
void AddAgentCommands(Console& console);
void AddResortCommands(Console& console);
void AddBotCommands(Console& console);
void AddOfferCommands(Console& console);
void AddViewCommands(Console& console);
void AddLightCommands(Console& console);
void AddQuestCommands(Console& console);
void AddSettingsCommands(Console& console);
void AddServiceCommands(Console& console);
void AddInputCommands(Console& console);
void AddCameraCommands(Console& console);
// All of the above.
void AddAllCommands(Console& console);
// `save export` and `save import`, which the `save` command hands on.
nlohmann::ordered_json RunCloudSaveCommand(const Console::Arguments& arguments);

}  // namespace Brimvale
