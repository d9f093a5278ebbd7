/*
 * Draws a run as a standalone SVG chart, built up as one string. Render finds the highest value,
 * makes a Plot from it and the run's end time, then appends axes, curves, marks and legend. Each
 * of these but the legend places its points through the same Plot, so they share one scale. SVG
 * paints in document order, so later parts lie on top of earlier ones. Write passes the finished
 * text to AtomicFile.
 */
#include "lab/bot/ReportSvgWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lab/bot/RunRecord.h"
#include "platform/store/AtomicFile.h"

namespace Brimvale::Bot {
namespace {

// Sizes are in viewBox units. The margins leave 1200 - 90 - 30 = 1080 across and 700 - 60 - 90 =
// 550 down for the plot itself.
constexpr double kWidth = 1200;
constexpr double kHeight = 700;
constexpr double kLeft = 90;
constexpr double kRight = 30;
constexpr double kTop = 60;
constexpr double kBottom = 90;
constexpr const char* kMoneyColour = "#2a6fdb";
constexpr const char* kEarningsColour = "#e07b1a";

// Makes a single pass over the input, so the ampersand of an entity it has added is not escaped
// again.
std::string Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// "1k", "10M", ... for the decade labels.
std::string DecadeLabel(int exponent) {
    static constexpr const char* suffixes[] = {"", "k", "M", "B", "T", "q", "Q"};
    if (exponent < 0) {
        return fmt::format("1e{}", exponent);
    }
    // Three decades share a suffix: exponent 4 gives group 1 and rest 1, hence 10k. The cap at 6
    // keeps the index within the seven suffixes.
    const int group = std::min(exponent / 3, 6);
    const int rest = exponent - group * 3;
    return fmt::format("{}{}", rest == 0 ? "1" : rest == 1 ? "10" : "100", suffixes[group]);
}

class Plot {
public:
    // Both minimums keep a divisor above zero: X divides by the minutes, held to at least one
    // second, and Y by the number of decades, held to at least one.
    Plot(double minutes, int lowDecade, int highDecade)
        : minutes_(std::max(minutes, 1.0 / 60)),
          low_(lowDecade),
          high_(std::max(highDecade, lowDecade + 1)) {}

    // In a 30 minute run, 900 seconds is half the width: 90 + 0.5 * 1080 = 630.
    double X(double seconds) const {
        return kLeft + seconds / 60.0 / minutes_ * (kWidth - kLeft - kRight);
    }
    double Y(double value) const {
        // Values below the lowest decade are lifted to it, as zero has no logarithm, and so lie on
        // the bottom line. With decades 0 to 4, 100 lands at 610 - 2 / 4 * 550 = 335; y grows
        // downwards in SVG.
        const double decade = std::log10(std::max(value, std::pow(10.0, low_)));
        return kHeight - kBottom - (decade - low_) / (high_ - low_) * (kHeight - kTop - kBottom);
    }
    double minutes() const { return minutes_; }
    int low() const { return low_; }
    int high() const { return high_; }

private:
    double minutes_;
    int low_;
    int high_;
};

std::string Series(const Plot& plot, const RunRecord& record, double RunRecord::Sample::*field,
                   const char* colour) {
    std::string points;
    for (const RunRecord::Sample& sample : record.samples) {
        points += fmt::format("{:.1f},{:.1f} ", plot.X(sample.time), plot.Y(sample.*field));
    }
    return fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                       colour, points);
}

std::string Axes(const Plot& plot) {
    std::string out;
    const double bottom = kHeight - kBottom;
    // Both ends are included, so the lowest line falls on the frame's bottom edge and the highest
    // on its top.
    for (int decade = plot.low(); decade <= plot.high(); ++decade) {
        const double y = plot.Y(std::pow(10.0, decade));
        out += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#ddd\"/>\n",
            kLeft, y, kWidth - kRight, y);
        out += fmt::format(
            "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\" font-size=\"12\">{}</text>\n",
            kLeft - 8, y + 4, DecadeLabel(decade));
    }
    // A tick every 10 game minutes (every minute for short runs).
    const double step = plot.minutes() > 20 ? 10 : 1;
    // The small allowance keeps the last tick when rounding leaves the minutes a hair short. A run
    // of 25 minutes gets ticks at 0, 10 and 20.
    for (double minute = 0; minute <= plot.minutes() + 1e-9; minute += step) {
        const double x = plot.X(minute * 60);
        out += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#eee\"/>\n", x,
            kTop, x, bottom);
        out += fmt::format(
            "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" font-size=\"12\">{:g}</text>\n",
            x, bottom + 18, minute);
    }
    out += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#444\"/>\n",
        kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    out += fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" font-size=\"13\">game "
        "minutes</text>\n",
        (kLeft + kWidth - kRight) / 2, kHeight - 40);
    return out;
}

std::string Marks(const Plot& plot, const RunRecord& record) {
    std::string out;
    const double bottom = kHeight - kBottom;
    for (const RunRecord::Purchase& purchase : record.purchases) {
        const double x = plot.X(purchase.time);
        const double length = purchase.attraction ? 24 : 8;
        out += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\"/>\n",
            x, bottom, bottom - length, purchase.attraction ? "#2c9a3c" : "#999");
        if (purchase.attraction) {
            // The label starts 4 units above the 24 unit tick and is turned about its own anchor,
            // so it reads upwards from there.
            out += fmt::format(
                "<text x=\"{0:.1f}\" y=\"{1:.1f}\" font-size=\"11\" fill=\"#2c9a3c\" "
                "transform=\"rotate(-90 {0:.1f} {1:.1f})\">{2}</text>\n",
                x + 4, bottom - 28, Escape(purchase.what));
        }
    }
    for (const RunRecord::ResortChange& change : record.resortChanges) {
        const double x = plot.X(change.time);
        out += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#c0392b\" "
            "stroke-dasharray=\"6 4\" stroke-width=\"1.5\"/>\n",
            x, kTop, bottom);
        out += fmt::format(
            "<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"12\" fill=\"#c0392b\">resort {}</text>\n",
            x + 4, kTop + 14, change.to);
    }
    return out;
}

std::string Legend(const RunRecord& record) {
    // The length is rounded to a tenth of a minute: 1234 seconds gives 206 / 10, shown as 20.6.
    std::string out = fmt::format(
        "<text x=\"{}\" y=\"30\" font-size=\"18\" font-weight=\"bold\">Bot run: {}, {:g} game "
        "minutes</text>\n",
        kLeft, Escape(record.strategy), std::round(record.endTime / 6.0) / 10.0);
    // The entries sit at fixed offsets from here (740), so a longer text means moving the ones
    // after it by hand.
    const double x = kWidth - kRight - 430;
    out += fmt::format(
        "<line x1=\"{0}\" y1=\"25\" x2=\"{1}\" y2=\"25\" stroke=\"{2}\" stroke-width=\"2\"/>"
        "<text x=\"{3}\" y=\"29\" font-size=\"13\">money</text>\n",
        x, x + 24, kMoneyColour, x + 30);
    out += fmt::format(
        "<line x1=\"{0}\" y1=\"25\" x2=\"{1}\" y2=\"25\" stroke=\"{2}\" stroke-width=\"2\"/>"
        "<text x=\"{3}\" y=\"29\" font-size=\"13\">earnings per minute</text>\n",
        x + 90, x + 114, kEarningsColour, x + 120);
    // This green and the red below are repeated from Marks, not shared constants, so both places
    // must change together.
    out += fmt::format(
        "<line x1=\"{0}\" y1=\"20\" x2=\"{0}\" y2=\"32\" stroke=\"#2c9a3c\"/>"
        "<text x=\"{1}\" y=\"29\" font-size=\"13\">purchase</text>\n",
        x + 270, x + 276);
    out += fmt::format(
        "<line x1=\"{0}\" y1=\"20\" x2=\"{0}\" y2=\"32\" stroke=\"#c0392b\" stroke-dasharray=\"3 "
        "2\"/>"
        "<text x=\"{1}\" y=\"29\" font-size=\"13\">resort</text>\n",
        x + 350, x + 356);
    return out;
}

}  // namespace

std::string ReportSvgWriter::Render(const RunRecord& record) {
    // Starting at 1 keeps the logarithm at zero or above even with no samples. A highest value of
    // 25000 has logarithm 4.4, rounded up to decade 5, so the scale ends at 100k.
    double highest = 1;
    for (const RunRecord::Sample& sample : record.samples) {
        highest = std::max({highest, sample.money, sample.earningsPerMinute});
    }
    const Plot plot(record.endTime / 60.0, 0, static_cast<int>(std::ceil(std::log10(highest))));
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} "
        "{1}\" "
        "font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
        kWidth, kHeight);
    svg += Axes(plot);
    svg += Series(plot, record, &RunRecord::Sample::money, kMoneyColour);
    svg += Series(plot, record, &RunRecord::Sample::earningsPerMinute, kEarningsColour);
    svg += Marks(plot, record);
    svg += Legend(record);
    svg += "</svg>\n";
    return svg;
}

bool ReportSvgWriter::Write(const RunRecord& record, const std::filesystem::path& path,
                            std::string* error) {
    return platform::AtomicFile::WriteAtomically(path, Render(record), error);
}

}  // namespace Brimvale::Bot
