#include "core/SaveRecordReader.h"

namespace Brimvale {

std::string SaveRecordReader::DamageText() const {
    std::string text;
    for (const std::string& line : damage_) {
        text += text.empty() ? "" : "; ";
        text += line;
    }
    return text;
}

void SaveRecordReader::Note(const std::string& where, const char* expected,
                            const nlohmann::ordered_json& found) {
    // Enough of the value to recognise it, never a whole damaged document in one log line.
    constexpr size_t kShown = 40;
    std::string shown =
        found.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (shown.size() > kShown) {
        shown = shown.substr(0, kShown) + "...";
    }
    damage_.push_back(where + ": " + expected + ", not " + shown);
}

}  // namespace Brimvale
