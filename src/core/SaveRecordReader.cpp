#include "core/SaveRecordReader.h"

#include <fmt/format.h>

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
        shown.resize(kShown);
        shown += "...";
    }
    damage_.push_back(fmt::format("{}: {}, not {}", where, expected, shown));
}

}  // namespace Brimvale
