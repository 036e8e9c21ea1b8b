#include "chart/ruleroverlay.h"

#include "app/form1.h"
#include "app/layouttable.h"
#include "app/picturebox.h"
#include "chart/curveplot.h"
#include "chart/rulergeometry.h"
#include "platform/syscolour.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr quint32 FrameColour = 0x80000008;      // the chart frame's COLOR_WINDOWTEXT
const QColor RulerColour(0, 128, 128);            // apart from the grid and the four curves
const QColor BoxColour(255, 255, 225);            // a light note yellow
constexpr int BoxGap = 12;                        // pixels between the pointer and the box
constexpr int LabelGap = 2;                       // pixels between mark A's line and its label
constexpr int BoxPadding = 4;                     // pixels inside the box's border

QFont boxFont()
{
    QFont font;
    QStringList families;
    for (const char* family : layout::FontFamilies)
        families << QString::fromUtf8(family);
    font.setFamilies(families);
    font.setPointSizeF(10.5);
    return font;
}

// A framed note in the frame colour over a light background.
void styleNote(QFrame* note)
{
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setLineWidth(1);
    QPalette palette = note->palette();
    palette.setColor(QPalette::Window, BoxColour);
    palette.setColor(QPalette::WindowText, systemColour(FrameColour));
    note->setPalette(palette);
    note->setAutoFillBackground(true);
    note->setFont(boxFont());
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->hide();
}

} // namespace

RulerOverlay::RulerOverlay(Form1& form)
    : QWidget(&form), m_form(form), m_box(new QFrame(this)), m_markLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("rulerOverlay"));
    // The curve area, its right and bottom edges included.
    const TwipScale scale = TwipScale::of(form);
    setGeometry(QRect(scale.point(curvearea::Left, 0), scale.point(curvearea::Right, curvearea::Bottom)));
    stackUnder(form.Picture3); // the strip over the right edge stays on top, as over the curves
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);

    m_box->setObjectName(QStringLiteral("rulerValueBox"));
    styleNote(m_box);
    m_markLabel->setObjectName(QStringLiteral("rulerMarkLabel"));
    styleNote(m_markLabel);
    m_markLabel->setMargin(BoxPadding / 2);

    // The ruler's record and the mark's place follow every command that moves the view or
    // switches a curve; these run after the command's own handler.
    for (QAbstractButton* command : std::initializer_list<QAbstractButton*>{
             form.Command2, form.Command3, form.Command5, form.Command6, form.Command7, form.Command8,
             form.Check1, form.Check2, form.Check3, form.Check4})
        connect(command, &QAbstractButton::clicked, this, &RulerOverlay::refresh);
    show();
}

// Hidden while its members still live: a widget that goes away under the pointer is sent a
// leave event, and the input handler answers that by moving the ruler.
RulerOverlay::~RulerOverlay()
{
    hide();
}

bool RulerOverlay::chartDrawn() const
{
    return m_form.state.DDFF != False && m_form.state.XStep > 0;
}

double RulerOverlay::twipsX(QPoint pos) const
{
    return (pos.x() + x()) / TwipScale::of(m_form).pixelsPerTwip();
}

int RulerOverlay::columnOf(std::int32_t record) const
{
    const ChartState& s = m_form.state;
    return TwipScale::of(m_form).px(double(ruler::recordX(record, s.ViewStart, s.XStep))) - x();
}

TickedCurves RulerOverlay::tickedCurves() const
{
    return {m_form.Check1->isChecked(), m_form.Check2->isChecked(), m_form.Check3->isChecked(),
            m_form.Check4->isChecked()};
}

void RulerOverlay::pointerAt(QPoint pos)
{
    m_pointer = pos;
    if (!chartDrawn() || !rect().contains(pos)) {
        m_record.reset();
        moveLine(m_lineColumn, -1);
        m_box->hide();
        return;
    }
    const ChartState& s = m_form.state;
    m_record = ruler::nearestRecord(twipsX(pos), s.ViewStart, s.XStep);
    moveLine(m_lineColumn, columnOf(*m_record));
    showValueBox();
}

void RulerOverlay::pointerGone()
{
    m_pointer.reset();
    m_record.reset();
    moveLine(m_lineColumn, -1);
    m_box->hide();
}

void RulerOverlay::setMarkAt(QPoint pos)
{
    if (!chartDrawn())
        return;
    const ChartState& s = m_form.state;
    m_mark = ruler::nearestRecord(twipsX(pos), s.ViewStart, s.XStep);
    refresh();
}

void RulerOverlay::clearMark()
{
    m_mark.reset();
    refresh();
}

void RulerOverlay::loadStarted()
{
    m_mark.reset();
    pointerGone();
    showMark();
}

void RulerOverlay::refresh()
{
    showMark();
    if (m_pointer)
        pointerAt(*m_pointer);
}

void RulerOverlay::moveLine(int& column, int to)
{
    if (column == to)
        return;
    if (column >= 0)
        update(column, 0, 1, height());
    column = to;
    if (column >= 0)
        update(column, 0, 1, height());
}

void RulerOverlay::showValueBox()
{
    const std::vector<RulerLine> lines = valueBoxLines(m_form.state, tickedCurves(), *m_record, m_mark);
    if (lines.empty()) {
        m_box->hide();
        return;
    }
    if (lines != m_shownLines) {
        const QFontMetrics metrics(m_box->font());
        const int lineHeight = metrics.height();
        int width = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == m_lines.size()) {
                auto* label = new QLabel(m_box);
                label->setObjectName(QStringLiteral("rulerLine"));
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                m_lines.push_back(label);
            }
            QLabel* label = m_lines[i];
            label->setText(lines[i].text);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, lines[i].colour.isValid() ? lines[i].colour : systemColour(FrameColour));
            label->setPalette(palette);
            const int textWidth = metrics.horizontalAdvance(lines[i].text) + 2;
            label->setGeometry(BoxPadding, BoxPadding + int(i) * lineHeight, textWidth, lineHeight);
            label->show();
            width = std::max(width, textWidth);
        }
        for (std::size_t i = lines.size(); i < m_lines.size(); ++i)
            m_lines[i]->hide();
        m_box->resize(width + 2 * BoxPadding, int(lines.size()) * lineHeight + 2 * BoxPadding);
        m_shownLines = lines;
    }
    const QRect bounds = rect().intersected(QRect(-pos(), m_form.size()));
    m_box->move(ruler::boxBeside(*m_pointer, m_box->size(), bounds, BoxGap));
    m_box->show();
}

void RulerOverlay::showMark()
{
    const ChartState& s = m_form.state;
    const bool shown = m_mark && chartDrawn() && ruler::isInView(*m_mark, s.ViewStart, s.XStep);
    moveLine(m_markColumn, shown ? columnOf(*m_mark) : -1);
    if (!shown) {
        m_markLabel->hide();
        return;
    }
    if (const QString text = markLabelText(s, *m_mark); text != m_markLabel->text()) {
        m_markLabel->setText(text);
        m_markLabel->adjustSize();
    }
    const QRect bounds = rect().intersected(QRect(-pos(), m_form.size()));
    m_markLabel->move(ruler::boxBeside(QPoint(m_markColumn, 0), m_markLabel->size(), bounds, LabelGap));
    m_markLabel->show();
}

void RulerOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_markColumn >= 0) {
        painter.setPen(QPen(systemColour(FrameColour), 1, Qt::DashLine));
        painter.drawLine(m_markColumn, 0, m_markColumn, height() - 1);
    }
    if (m_lineColumn >= 0) {
        painter.setPen(QPen(RulerColour, 1));
        painter.drawLine(m_lineColumn, 0, m_lineColumn, height() - 1);
    }
}

RulerOverlay::Hidden::Hidden(RulerOverlay& overlay) : m_overlay(overlay), m_wasVisible(overlay.isVisible())
{
    if (!m_wasVisible)
        return;
    m_overlay.hide();
    m_overlay.m_form.repaint(m_overlay.geometry());
}

RulerOverlay::Hidden::~Hidden()
{
    if (m_wasVisible)
        m_overlay.show();
}
