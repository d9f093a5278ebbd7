#include "core/NumberUtil.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "core/Culture.h"
#include "core/Extensions.h"

namespace Brimvale::Utils {
namespace {

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

// Half away from zero at `scale` (1 or 100); +0 for anything that rounds to zero.
double Rounded(double value, double scale) {
    // From 2^52 on every double is whole: nothing to round, and value * scale could overflow.
    if (std::fabs(value) < 0x1p52) {
        value = std::round(value * scale) / scale;
    }
    return value == 0 ? 0.0 : value;
}

void AppendDecimals(std::string& out, double value, bool trimZeros, const Culture& culture) {
    if (AppendNonFinite(out, value)) {
        return;
    }
    const std::size_t start = out.size();
    fmt::format_to(std::back_inserter(out), "{:.2f}", Rounded(value, 100));
    if (trimZeros) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    if (const std::size_t point = out.find('.', start); point != std::string::npos) {
        out[point] = culture.DecimalSeparator();
    }
}

}  // namespace

std::string NumberUtil::GetValueWithSuffix(float value, DisplayType displayType) {
    std::string out;
    switch (displayType) {
        case DisplayType::Percentage:
            return Extensions::ToPercentString(value, false);
        case DisplayType::Seconds:
            AppendWhole(out, value);
            out += 's';
            return out;
        case DisplayType::Minutes:
            AppendWhole(out, value);
            out += "min";
            return out;
        case DisplayType::Default:
            break;
    }
    return Extensions::ToGoodString(value);
}

void NumberUtil::AppendWhole(std::string& out, double value) {
    if (!AppendNonFinite(out, value)) {
        fmt::format_to(std::back_inserter(out), "{:.0f}", Rounded(value, 1));
    }
}

void NumberUtil::AppendUpToTwoDecimals(std::string& out, double value, const Culture& culture) {
    AppendDecimals(out, value, true, culture);
}

void NumberUtil::AppendTwoDecimals(std::string& out, double value, const Culture& culture) {
    AppendDecimals(out, value, false, culture);
}

void NumberUtil::AppendGroupedWhole(std::string& out, double value, const Culture& culture) {
    if (!AppendNonFinite(out, value)) {
        fmt::format_to(std::back_inserter(out), culture.NumberLocale(), "{:.0Lf}",
                       Rounded(value, 1));
    }
}

}  // namespace Brimvale::Utils
