#pragma once

#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "storefill.h"

#include <QCheckBox>
#include <QPushButton>

// Fills the record store with a recording of `records` rows (temperatures 20 .. 69) and ends
// as a load ends: the view at the first record and the widest zoom, one drawing pass, then
// the controls a load enables.
inline void loadRecords(MainWindow& form, int records)
{
    ChartState& state = form.state;
    for (RecordColumn* column : {&state.ColA, &state.ColC, &state.ColD, &state.ColE, &state.ColF}) {
        column->beginLoad();
        for (int i = 0; i < records; ++i)
            column->append(column == &state.ColA ? QStringLiteral("12/01 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))
                                                 : QString::number(20 + i % 50));
        column->append(u""); // the empty entry that ends the column
        column->endLoad();
    }
    state.CountA = state.CountC = state.CountD = state.CountE = state.CountF = records;
    state.ViewStart = 0;
    state.XStep = 360;
    form.chart().computeLabelStride();
    form.chart().drawCurves();
    form.state.actions.loadShown();
    form.navigation().showActions();
}

// A loaded window of 99,999 records with HSV alone ticked: 30 everywhere but one record, the
// spike.
inline void loadRecordsWithSpike(MainWindow& form, int spikeAt, const QString& spike)
{
    loadRecords(form, 99999);
    QStringList values(99999, QStringLiteral("30"));
    values[spikeAt] = spike;
    fillColumn(form.state.ColC, form.state.CountC, values);
    for (QCheckBox* box : {form.hpvSwitch, form.tsvSwitch, form.tpvSwitch})
        box->setChecked(false);
}
