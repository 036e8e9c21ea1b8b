#include "model/rangefit.h"

#include "model/curveplot.h"
#include "model/recordsource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Candidate {
    int hundredths; // the value x 100, exact
    double value;
    QString text;
};

constexpr int Lowest = -9900, Highest = 99900; // hundredths: -99 and 999

// Every number three characters can write, in order, each with its shortest text. Values are
// worked out from integers (hundredths), so that equal numbers compare equal, and each is the
// double the range boxes read from its text.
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
            if (unique.empty() || unique.back().hundredths != value)
                unique.push_back({value, value / 100.0, text});
        return unique;
    }();
    return all;
}

const Candidate* candidateAt(int hundredths)
{
    const std::vector<Candidate>& all = candidates();
    const auto found = std::lower_bound(all.begin(), all.end(), hundredths,
                                        [](const Candidate& c, int h) { return c.hundredths < h; });
    return found != all.end() && found->hundredths == hundredths ? &*found : nullptr;
}

// 3 pixels at the designed 15 twips a pixel, between a value and the edge of the curve area.
constexpr double MarginTwips = 45;
// Twips: what the double arithmetic may be off, far below the half twip at which a drawn y
// rounds differently; a value exactly 45 twips in keeps its margin.
constexpr double Slack = 1e-6;
// The scale's label intervals: the curve area's 13 bands of 720 twips (see axisscale.h).
constexpr int LabelIntervals = 13;
// Label steps in hundredths, smallest first: 1, 2 and 5 x 10^n from the 0.1 that the labels'
// one decimal can show up to the 50 of the widest range three characters hold.
constexpr int RoundSteps[] = {10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

// The values clipped to what three characters hold, low <= high.
struct Values {
    double low, high;

    // Both values at least 45 twips inside the curve area as a pass maps them with these
    // texts; a side at -99 or 999 can give no more and keeps what it has.
    bool topKept(const Candidate& min, const Candidate& max) const
    {
        const double yUnit = (max.value - min.value) / curvearea::Bottom;
        return max.hundredths == Highest || unroundedCurveY(high, min.value, yUnit) >= MarginTwips - Slack;
    }
    bool bottomKept(const Candidate& min, const Candidate& max) const
    {
        const double yUnit = (max.value - min.value) / curvearea::Bottom;
        return min.hundredths == Lowest
            || unroundedCurveY(low, min.value, yUnit) <= curvearea::Bottom - MarginTwips + Slack;
    }
    bool kept(const Candidate& min, const Candidate& max) const { return topKept(min, max) && bottomKept(min, max); }
    // How far the middle of min .. max lies from the middle of the values, doubled.
    double offCentre(const Candidate& min, const Candidate& max) const
    {
        return std::abs(min.value + max.value - (low + high));
    }
};

// Of the ranges found in ascending order, the most central; the first of equally central ones.
struct Choice {
    const Candidate* min = nullptr;
    const Candidate* max = nullptr;
    double off = INFINITY;

    void offer(const Candidate& lower, const Candidate& upper, double offCentre)
    {
        if (offCentre < off - 1e-9) // value units: equal distances computed in doubles
            *this = {&lower, &upper, offCentre};
    }
};

// The smallest round step with a range that keeps the margin: max a multiple of the step and
// min 13 steps below, both with a text.
std::optional<RangeTexts> roundRange(const Values& values)
{
    for (const int step : RoundSteps) {
        const int span = LabelIntervals * step;
        Choice choice;
        const int first = step * int(std::ceil(double(Lowest + span) / step));
        for (int top = first; top <= Highest; top += step) {
            const Candidate* max = candidateAt(top);
            const Candidate* min = candidateAt(top - span);
            if (max && min && values.kept(*min, *max))
                choice.offer(*min, *max, values.offCentre(*min, *max));
        }
        if (choice.min)
            return RangeTexts{choice.min->text, choice.max->text};
    }
    return std::nullopt;
}

// The narrowest texts that keep the margin, the most central of equally narrow ones. -99 ..
// 999 always qualifies.
RangeTexts narrowestRange(const Values& values)
{
    const std::vector<Candidate>& all = candidates();
    std::optional<int> narrowest; // hundredths
    Choice choice;
    for (auto min = all.begin(); min != all.end(); ++min) {
        // With min fixed, the top margin only grows with max: the first max that keeps it is
        // the narrowest, and the bottom margin is the easiest to keep there.
        const auto max = std::partition_point(std::next(min), all.end(),
                                              [&](const Candidate& c) { return !values.topKept(*min, c); });
        if (max == all.end() || !values.bottomKept(*min, *max))
            continue;
        const int span = max->hundredths - min->hundredths;
        if (narrowest && span > *narrowest)
            continue;
        if (!narrowest || span < *narrowest)
            choice = {};
        narrowest = span;
        choice.offer(*min, *max, values.offCentre(*min, *max));
    }
    return RangeTexts{choice.min->text, choice.max->text};
}

} // namespace

std::optional<RangeTexts> fittedRange(double low, double high)
{
    if (std::isnan(low) || std::isnan(high))
        return std::nullopt;
    low = std::clamp(low, Lowest / 100.0, Highest / 100.0);
    high = std::clamp(high, Lowest / 100.0, Highest / 100.0);
    const Values values{std::min(low, high), std::max(low, high)};
    if (std::optional<RangeTexts> round = roundRange(values))
        return round;
    return narrowestRange(values);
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
