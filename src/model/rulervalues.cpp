#include "model/rulervalues.h"

#include "model/chartstate.h"
#include "model/showntext.h"
#include "model/curveslots.h"
#include "model/timestamps.h"

#include <algorithm>
#include <cmath>

namespace {

// A record inside a column: the entries from its count on are empty.
bool holds(std::int32_t count, std::int32_t record) { return record >= 0 && record < count; }

QString timeLine(const ChartState& state, std::int32_t from, std::int32_t to)
{
    if (holds(state.CountA, from) && holds(state.CountA, to)) {
        const auto a = parseTimeStamp(state.ColA[from]);
        const auto b = parseTimeStamp(state.ColA[to]);
        if (a && b)
            return QStringLiteral("Δt ") + timeDifferenceText(b->msecs - a->msecs, a->hasFraction || b->hasFraction);
    }
    const std::int64_t records = std::int64_t(to) - from;
    return QStringLiteral("Δ %1%2 条记录").arg(records > 0 ? QStringLiteral("+") : QString()).arg(records);
}

} // namespace

std::vector<RulerLine> valueBoxLines(const ChartState& state, const TickedCurves& ticked, std::int32_t record,
                                     std::optional<std::int32_t> markA)
{
    std::vector<RulerLine> lines;
    if (holds(state.CountA, record))
        lines.push_back({withTwoDigitMinutesAndSeconds(shownText(state.ColA[record])), std::nullopt});
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const CurveSlot& curve = CurveSlots[i];
        if (ticked[i] && holds(state.*curve.count, record))
            lines.push_back({QString::fromLatin1(curve.name) + u' ' + shownText((state.*curve.column)[record]), curve.colour});
    }
    if (!markA)
        return lines;

    lines.push_back({timeLine(state, *markA, record), std::nullopt});
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const CurveSlot& curve = CurveSlots[i];
        const std::int32_t count = state.*curve.count;
        if (!ticked[i] || !holds(count, record) || !holds(count, *markA))
            continue;
        const double from = (state.*curve.column).number(*markA), to = (state.*curve.column).number(record);
        if (std::isnan(from) || std::isnan(to))
            continue;
        lines.push_back({u'Δ' + QString::fromLatin1(curve.name) + u' ' + valueDifferenceText(from, to), curve.colour});
    }
    return lines;
}

QString markLabelText(const ChartState& state, std::int32_t markA)
{
    if (holds(state.CountA, markA))
        return QStringLiteral("A ") + shownText(state.ColA[markA]);
    return QStringLiteral("A");
}

QString valueDifferenceText(double from, double to)
{
    const double difference = to - from;
    // A double holds about 15 significant digits; the larger value uses them before the
    // decimal point first. Rounding there takes away the error of the subtraction.
    const double magnitude = std::max({std::abs(from), std::abs(to), 1.0});
    const int whole = int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::clamp(14 - whole, 0, 12);
    QString text = QString::number(difference, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"0" || text == u"-0")
        return QStringLiteral("0");
    return difference > 0 ? u'+' + text : text;
}
