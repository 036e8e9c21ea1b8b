#include "model/rulervalues.h"

#include "model/curveslots.h"
#include "model/recordsource.h"
#include "model/showntext.h"
#include "model/spanstatistics.h"
#include "model/timestamps.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Time = RecordSource::TimeColumn;
constexpr int MostDigits = 15; // significant decimal digits that every double holds
const QString TooLargeText = QStringLiteral("过大"); // a difference beyond the largest double

QString timeLine(const RecordSource& records, std::int32_t from, std::int32_t to)
{
    if (records.holds(Time, from) && records.holds(Time, to)) {
        const auto a = parseTimeStamp(records.text(Time, from));
        const auto b = parseTimeStamp(records.text(Time, to));
        if (a && b)
            return QStringLiteral("Δt ") + timeDifferenceText(b->msecs - a->msecs, a->hasFraction || b->hasFraction);
    }
    const std::int64_t between = std::int64_t(to) - from;
    return QStringLiteral("Δ %1%2 条记录").arg(between > 0 ? QStringLiteral("+") : QString()).arg(between);
}

// The lines from mark A to a record: the time between them, each ticked curve's difference.
void appendMarkLines(std::vector<RulerLine>& lines, const RecordSource& records, const TickedCurves& ticked,
                     std::int32_t record, std::int32_t markA)
{
    lines.push_back({timeLine(records, markA, record), std::nullopt});
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const CurveSlot& curve = CurveSlots[i];
        if (!ticked[i] || !records.holds(curve.fileColumn, record) || !records.holds(curve.fileColumn, markA))
            continue;
        const double from = records.number(curve.fileColumn, markA), to = records.number(curve.fileColumn, record);
        if (std::isnan(from) || std::isnan(to))
            continue;
        lines.push_back({u'Δ' + records.curveName(i) + u' ' + valueDifferenceText(from, to), curve.colour});
    }
}

QString shownStamp(const RecordSource& records, std::int32_t record)
{
    return withTwoDigitMinutesAndSeconds(shownText(records.text(Time, record)));
}

// The statistics of the records first .. last: each ticked curve's lowest, highest and mean
// value and how many of its cells are no number; then the largest difference of HPV - HSV
// and TPV - TSV, with the time it stands at.
void appendSpanLines(std::vector<RulerLine>& lines, const RecordSource& records, const TickedCurves& ticked,
                     std::int32_t first, std::int32_t last)
{
    const SpanStatistics statistics = spanStatistics(records, ticked, first, last);
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const CurveStatistics& curve = statistics.curves[i];
        if (!ticked[i] || (curve.numbers == 0 && curve.others == 0))
            continue;
        QString text = records.curveName(i);
        if (curve.numbers > 0) {
            text += QStringLiteral(" 最小 %1 最大 %2")
                        .arg(QString::number(curve.low, 'g', QLocale::FloatingPointShortest),
                             QString::number(curve.high, 'g', QLocale::FloatingPointShortest));
            // Left out where the sum went beyond the largest double: the mean is not known.
            if (std::isfinite(curve.mean()))
                text += QStringLiteral(" 平均 ") + QString::number(curve.mean(), 'g', 6);
        }
        if (curve.others > 0)
            text += (curve.numbers > 0 ? QStringLiteral("，") : QStringLiteral(" "))
                + QStringLiteral("%1 个非数值").arg(curve.others);
        lines.push_back({text, CurveSlots[i].colour});
    }
    for (std::size_t pair = 0; pair < statistics.differences.size(); ++pair) {
        const LargestDifference& largest = statistics.differences[pair];
        // Only between the file's own set and process values: curves fed from other columns
        // are named after them.
        const auto ownCurve = [&](int slot) {
            return records.curveName(std::size_t(slot)) == QLatin1String(CurveSlots[std::size_t(slot)].name);
        };
        if (largest.record < 0 || !ownCurve(DifferencePairs[pair][0]) || !ownCurve(DifferencePairs[pair][1]))
            continue;
        const CurveSlot& minuend = CurveSlots[std::size_t(DifferencePairs[pair][0])];
        QString text = QStringLiteral("%1−%2 最大 %3")
                           .arg(QLatin1String(minuend.name),
                                QLatin1String(CurveSlots[std::size_t(DifferencePairs[pair][1])].name),
                                valueDifferenceText(0, largest.value));
        if (records.holds(Time, largest.record))
            text += QStringLiteral("（%1）").arg(shownStamp(records, largest.record));
        lines.push_back({text, minuend.colour});
    }
}

} // namespace

std::vector<RulerLine> valueBoxLines(const RecordSource& records, const TickedCurves& ticked, std::int32_t record,
                                     std::optional<std::int32_t> markA)
{
    std::vector<RulerLine> lines;
    if (records.holds(Time, record))
        lines.push_back({shownStamp(records, record), std::nullopt});
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const CurveSlot& curve = CurveSlots[i];
        if (ticked[i] && records.holds(curve.fileColumn, record) && !records.text(curve.fileColumn, record).isEmpty())
            lines.push_back({records.curveName(i) + u' ' + shownText(records.text(curve.fileColumn, record)),
                             curve.colour});
    }
    if (markA) {
        appendMarkLines(lines, records, ticked, record, *markA);
        appendSpanLines(lines, records, ticked, std::min(record, *markA), std::max(record, *markA));
    }
    return lines;
}

std::vector<RulerLine> columnBoxLines(const RecordSource& records, const TickedCurves& ticked, std::int32_t first,
                                      std::int32_t last, std::optional<std::int32_t> markA)
{
    std::vector<RulerLine> lines;
    if (records.holds(Time, first)) {
        const std::int32_t lastStamp = std::min(last, records.count(Time) - 1);
        lines.push_back({shownStamp(records, first) + QStringLiteral(" … ") + shownStamp(records, lastStamp),
                         std::nullopt});
    }
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const CurveSlot& curve = CurveSlots[i];
        if (!ticked[i])
            continue;
        const std::int32_t end = std::min(last, records.count(curve.fileColumn) - 1);
        if (end < first)
            continue;
        // Offsets from first of the lowest and highest value; -1 while no number was seen.
        const double* values = records.numbers(curve.fileColumn, first, end - first + 1);
        std::int32_t low = -1, high = -1;
        for (std::int32_t i = 0; i <= end - first; ++i) {
            if (std::isnan(values[i]))
                continue;
            if (low < 0 || values[i] < values[low])
                low = i;
            if (high < 0 || values[i] > values[high])
                high = i;
        }
        if (low < 0)
            continue;
        QString text = records.curveName(i) + u' ' + shownText(records.text(curve.fileColumn, first + low));
        if (values[high] > values[low])
            text += QStringLiteral(" … ") + shownText(records.text(curve.fileColumn, first + high));
        lines.push_back({text, curve.colour});
    }
    if (markA) {
        // The column stands for all its records: the lines from A run to the one farthest from
        // A, the statistics over the column's records and every record between it and A.
        const std::int32_t farthest = std::int64_t(*markA) - first > std::int64_t(last) - *markA ? first : last;
        appendMarkLines(lines, records, ticked, farthest, *markA);
        appendSpanLines(lines, records, ticked, std::min(first, *markA), std::max(last, *markA));
    }
    return lines;
}

QString markLabelText(const RecordSource& records, std::int32_t markA)
{
    if (records.holds(Time, markA))
        return QStringLiteral("A ") + shownText(records.text(Time, markA));
    return QStringLiteral("A");
}

QString valueDifferenceText(double from, double to)
{
    const double difference = to - from;
    const QString sign = difference > 0 ? QStringLiteral("+") : difference < 0 ? QStringLiteral("-") : QString();
    // Two finite cells whose difference lies beyond the largest double.
    if (std::isinf(difference))
        return sign + TooLargeText;
    // A double holds about 15 significant digits; the larger value uses them before the
    // decimal point first. Rounding there takes away the error of the subtraction.
    const double magnitude = std::max({std::abs(from), std::abs(to), 1.0});
    const int whole = int(std::floor(std::log10(magnitude))) + 1;
    if (whole > MostDigits) {
        // More digits before the point than a double holds: the difference in units of the
        // larger value's 15th digit, written with a power of ten, so that no digit is shown
        // that the cells' doubles do not hold.
        const int unitExponent = whole - MostDigits;
        const double units = std::round(std::abs(difference) / std::pow(10.0, unitExponent));
        if (units == 0)
            return QStringLiteral("0");
        QString digits = QString::number(qint64(units));
        const int exponent = int(digits.size()) - 1 + unitExponent;
        while (digits.size() > 1 && digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.size() > 1)
            digits.insert(1, u'.');
        return sign + digits + QStringLiteral("e+%1").arg(exponent);
    }
    const int decimals = std::clamp(MostDigits - 1 - whole, 0, 12);
    QString text = QString::number(std::abs(difference), 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"0")
        return QStringLiteral("0");
    return sign + text;
}

QString valueBoxTabText(const std::vector<RulerLine>& lines)
{
    QString text;
    for (const RulerLine& line : lines) {
        QString row = line.text;
        // Names stand first in curves' lines and in the lines from A ("Δt", "ΔHSV").
        if (const qsizetype space = row.indexOf(u' '); space > 0 && (line.colour || row.startsWith(u'Δ')))
            row[space] = u'\t';
        text += row + u'\n';
    }
    return text;
}
