#include "model/rangefit.h"

#include "model/recordsource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Candidate {
    double value;
    QString text;
};

// Every number three characters can write, in order, each with its shortest text. Values are
// worked out from integers (hundredths), so that equal numbers compare equal.
const std::vector<Candidate>& candidates()
{
    static const std::vector<Candidate> all = [] {
        std::vector<std::pair<int, QString>> hundredths; // value x 100, text
        for (int n = -99; n <= 999; ++n)
            hundredths.emplace_back(n * 100, QString::number(n));
        for (int d = 1; d <= 9; ++d) {
            hundredths.emplace_back(d * 10, QStringLiteral(".%1").arg(d));   // .5
            hundredths.emplace_back(-d * 10, QStringLiteral("-.%1").arg(d)); // -.5
        }
        for (int h = 1; h <= 99; ++h)
            hundredths.emplace_back(h, QStringLiteral(".%1").arg(h, 2, 10, QLatin1Char('0'))); // .05, .25
        for (int w = 0; w <= 9; ++w)
            for (int d = 1; d <= 9; ++d)
                hundredths.emplace_back(w * 100 + d * 10, QStringLiteral("%1.%2").arg(w).arg(d)); // 6.2
        // By value, the shortest text first; then one entry per value.
        std::sort(hundredths.begin(), hundredths.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.size() < b.second.size();
        });
        std::vector<Candidate> unique;
        for (const auto& [value, text] : hundredths)
            if (unique.empty() || unique.back().value != value / 100.0)
                unique.push_back({value / 100.0, text});
        return unique;
    }();
    return all;
}

} // namespace

std::optional<RangeTexts> fittedRange(double low, double high)
{
    if (std::isnan(low) || std::isnan(high))
        return std::nullopt;
    const std::vector<Candidate>& all = candidates();
    const auto valueLess = [](const Candidate& c, double v) { return c.value < v; };
    // The last candidate at or below low, the first at or above high; clipped to the ends.
    auto floor = std::lower_bound(all.begin(), all.end(), low, valueLess);
    if (floor == all.end() || floor->value > low)
        floor = floor == all.begin() ? floor : std::prev(floor);
    auto ceiling = std::lower_bound(all.begin(), all.end(), high, valueLess);
    if (ceiling == all.end())
        ceiling = std::prev(all.end());
    if (floor >= ceiling) {
        const auto middle = std::min(floor, ceiling);
        floor = middle == all.begin() ? middle : std::prev(middle);
        ceiling = std::next(middle) == all.end() ? middle : std::next(middle);
    }
    return RangeTexts{floor->text, ceiling->text};
}

std::optional<std::pair<double, double>> valuesInView(const RecordSource& records, const TickedCurves& ticked,
                                                      std::int32_t viewStart, ViewScale scale)
{
    double low = INFINITY, high = -INFINITY;
    const std::int64_t lastInView = std::min<std::int64_t>(viewStart + scale.recordsAfterFirst(), records.lastIndex());
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        if (!ticked[slot])
            continue;
        const int column = CurveSlots[slot].fileColumn;
        const std::int64_t last = std::min<std::int64_t>(lastInView, records.count(column) - 1);
        if (viewStart < 0 || last < viewStart)
            continue;
        const std::int32_t count = std::int32_t(last - viewStart + 1);
        const double* values = records.numbers(column, viewStart, count);
        for (std::int32_t i = 0; i < count; ++i) {
            if (std::isnan(values[i]))
                continue;
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
    }
    if (low > high)
        return std::nullopt;
    return std::pair{low, high};
}
