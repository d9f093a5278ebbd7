#pragma once
// The run report as JSON: the strategy, the summary, the ten-second series, every purchase,
// every resort change and the longest waits.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace Brimvale::Bot {

struct RunRecord;
struct RunSummary;

class ReportJsonWriter {
public:
    static nlohmann::ordered_json SummaryJson(const RunSummary& summary);
    static nlohmann::ordered_json ReportJson(const RunRecord& record);
    // False, with the reason in *error, when the file cannot be written; an existing file is
    // then left as it was.
    static bool Write(const RunRecord& record, const std::filesystem::path& path,
                      std::string* error);
};

}  // namespace Brimvale::Bot
