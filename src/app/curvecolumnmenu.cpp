#include "app/form1.h"
#include "import/reloadcommand.h"
#include "model/curveslots.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QMenu>

// A right-click on a curve switch lists the file's columns by their header names; the one
// chosen feeds that curve, and the file is read again as F5 reads it, keeping the view.
void Form1::wireCurveColumnMenus()
{
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        QCheckBox* box = curveSwitches()[slot];
        m_switchCaptions[slot] = box->text();
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, slot, box](QPoint pos) { showCurveColumnMenu(slot, box->mapToGlobal(pos)); });
    }
}

void Form1::showCurveColumnMenu(std::size_t slot, QPoint globalPos)
{
    const QStringList header = m_records.headerNames();
    if (header.isEmpty() || state.DDFF == False)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("curveColumnMenu"));
    for (int column = 0; column < header.size(); ++column) {
        QAction* action = menu.addAction(columnLetters(column) + QStringLiteral("  ") + header[column]);
        action->setCheckable(true);
        action->setChecked(m_records.curveColumns()[slot] == column);
        action->setData(column);
    }
    if (const QAction* chosen = menu.exec(globalPos))
        chooseCurveColumn(slot, chosen->data().toInt());
}

void Form1::chooseCurveColumn(std::size_t slot, int column)
{
    if (m_curveChoice.header != m_records.headerNames())
        m_curveChoice = {m_records.curveColumns(), {}, m_records.headerNames()};
    m_curveChoice.columns[slot] = column;
    m_curveChoice.chosen[slot] = true;
    reloadRecording(*this);
}

void Form1::setCurveColumnNames(const QStringList& names)
{
    m_curveColumnNames = names;
}

CurveColumns Form1::curveColumnsFor(const QStringList& header)
{
    // Names from the command line are taken by the first file read after them.
    if (!m_curveColumnNames.isEmpty()) {
        if (const auto named = choiceNamed(m_curveColumnNames, header))
            m_curveChoice = *named;
        else
            m_unknownColumnsNotice = unknownColumnsText(m_curveColumnNames);
        m_curveColumnNames.clear();
    }
    return m_curveChoice.columnsFor(header);
}

// A switch whose curve reads another column than its own shows that column's name, cut with
// "…" where it does not fit; the switch keeps its colour.
void Form1::showCurveNames()
{
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        QCheckBox* box = curveSwitches()[slot];
        if (!m_curveChoice.chosenFor(m_records.headerNames())[slot]) {
            box->setText(m_switchCaptions[slot]);
            continue;
        }
        // The room beside the tick, in pixels.
        const int room = box->width() - box->iconSize().width() - 8;
        box->setText(QFontMetrics(box->font()).elidedText(records().curveName(slot), Qt::ElideRight, room));
    }
}
