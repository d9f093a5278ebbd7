#pragma once
// The run report as a chart: money and earnings per minute on a log scale over game minutes,
// purchases marked along the bottom (attractions taller and named), resort changes as dashed
// lines across the chart.

#include <filesystem>
#include <string>

namespace Brimvale::Bot {

struct RunRecord;

class ReportSvgWriter {
public:
    static std::string Render(const RunRecord& record);
    // False, with the reason in *error, when the file cannot be written.
    static bool Write(const RunRecord& record, const std::filesystem::path& path,
                      std::string* error);
};

}  // namespace Brimvale::Bot
