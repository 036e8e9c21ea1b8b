/*
 * Builds the main window from the layout table and ties its controls, chart and helpers together.
 * The constructor creates every control from that table, binds the named ones to members, connects
 * their signals to the event handlers, and then adds the copy, print and ruler shortcuts, the
 * chart's input, the file follower and the whole-recording scanner with its progress bar. Painting
 * stacks the layout's lines and shapes, the chart, then the ruler. Expose events of the native
 * window and key presses in the two range boxes reach the handlers through one event filter, which
 * lets every event go on.
 */
#include "app/form1.h"

#include "app/desktopopen.h"
#include "app/keyascii.h"
#include "app/layoutpainter.h"
#include "app/layouttable.h"
#include "app/picturebox.h"
#include "app/pressfeedback.h"
#include "app/textlabel.h"
#include "chart/chartinput.h"
#include "chart/chartsurface.h"
#include "chart/ruleroverlay.h"
#include "import/recordingfollower.h"
#include "import/recordingscanner.h"
#include "model/wholerecording.h"
#include "import/stagedrives.h"
#include "platform/syscolour.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

QFont layoutFont(const layout::Item& item)
{
    // Families are tried in the table's order, so a missing first family falls back to the next
    // one on the machine.
    QFont font;
    QStringList families;
    for (const char* family : layout::FontFamilies)
        families << QString::fromUtf8(family);
    font.setFamilies(families);
    font.setPointSizeF(item.fontPt);
    font.setBold(item.flags & layout::Bold);
    return font;
}

Qt::Alignment horizontalAlignment(layout::Align align)
{
    // Any value outside the three cases falls through to left alignment below.
    switch (align) {
    case layout::Align::Left: return Qt::AlignLeft;
    case layout::Align::Centre: return Qt::AlignHCenter;
    case layout::Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

void setColour(QWidget* widget, QPalette::ColorRole role, quint32 value)
{
    // NoColour leaves the widget's inherited palette role untouched, so the control keeps the
    // platform's colour.
    if (value == layout::NoColour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, systemColour(value));
    widget->setPalette(palette);
}

// A text colour of the enabled control only: disabled, it shows the platform's greyed text.
void setEnabledTextColour(QWidget* widget, quint32 value)
{
    if (value == layout::NoColour)
        return;
    QPalette palette = widget->palette();
    // Only Active and Inactive are set; the Disabled group keeps the palette's own greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, systemColour(value));
    widget->setPalette(palette);
}

// Opens the window at the top-left corner of the screen's available area with the given
// client size (pixels), maximised where the screen is smaller than that.
void placeAtTopLeft(QWidget& window, QSize client)
{
    // The window is resized before the check below, so maximising depends only on the requested
    // client size. For example, a 1200×900 client on a 1920×1040 available area stays as placed,
    // while on a 1366×728 area it is maximised because 900 exceeds 728.
    window.resize(client);
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.move(available.topLeft()); // a top-level window's move() places its frame
    if (client.width() > available.width() || client.height() > available.height())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

template <typename T>
void bind(const QWidget* form, T*& member, const char* name)
{
    // A name missing from the layout table yields null; the assertion catches this only in debug
    // builds.
    member = form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(member);
}

} // namespace

Form1::Form1(std::unique_ptr<StageDrives> drives, QWidget* parent)
    : QWidget(parent),
      CommonDialog1(this), CommonDialog2(this), CommonDialog3(this),
      m_surface(std::make_unique<ChartSurface>()),
      m_drives(drives ? std::move(drives) : makeMachineDrives())
{
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    wireEvents();
    wireCurveColumnMenus();
    // Created with the window as its parent, so it lives and dies with the window.
    new DesktopOpen(*this); // drops and F5
    // A focused range box keeps Ctrl+C for its own text.
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, [this] { copyChartPicture(); });
    // No key acts while a range box has the focus; Ctrl+P is no key of a box's own.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
        // Ctrl+P is ignored while either range box has the focus, keeping keys away from the chart
        // during editing.
        if (!Text16->hasFocus() && !Text17->hasFocus())
            printChart();
    });
    m_ruler = new RulerOverlay(*this);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
            [this] { m_ruler->copyValueBox(); });
    new ChartInput(*this, *m_ruler);
    m_follower = new RecordingFollower(*this);
    m_scanner = new RecordingScanner(this);
    // Under the loading label, over the chart: an overlay, hidden while a picture is made.
    m_scanProgress = new QProgressBar(this);
    m_scanProgress->setObjectName(QStringLiteral("wholeRecordingProgress"));
    // Progress arrives in thousandths: a value of 250 of 1000 shows as 25%.
    m_scanProgress->setRange(0, 1000);
    m_scanProgress->setFormat(QStringLiteral("正在读取全部记录…… %p%"));
    m_scanProgress->setGeometry(TwipScale::of(*this).rect(7920, 4680, 5760, 360));
    m_scanProgress->hide();
    connect(m_scanner, &RecordingScanner::progressed, m_scanProgress, &QProgressBar::setValue);
    Form_Load();
}

Form1::~Form1()
{
    // The cancel runs in the destructor body, before Qt deletes the child objects, including the
    // scanner and the progress bar it feeds.
    m_scanner->cancel();
}

const RecordSource& Form1::records() const
{
    // Once the whole recording has been read it takes the place of the stored records for
    // everything that draws or reads values.
    if (m_whole)
        return *m_whole;
    return m_records;
}

void Form1::buildControls()
{
    const TwipScale scale = TwipScale::of(*this);
    QHash<QString, QWidget*> containers{{QStringLiteral("Form1"), this}};
    QList<std::pair<int, QWidget*>> tabStops;

    // A container must come before its children in the table: a child whose container has not yet
    // been inserted gets no parent.
    for (const layout::Item& item : layout::items()) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = item.caption ? QString::fromUtf8(item.caption) : QString();
        QWidget* parent = item.container ? containers.value(QString::fromLatin1(item.container)) : nullptr;
        QWidget* widget = nullptr;

        switch (item.kind) {
        case layout::Kind::Window:
            setWindowTitle(caption);
            setColour(this, QPalette::Window, item.back);
            setAutoFillBackground(true);
            // The window item sets the form itself and makes no widget, so it skips the common
            // steps below.
            placeAtTopLeft(*this, QSize(scale.px(item.w), scale.px(item.h)));
            continue;
        case layout::Kind::Panel: {
            auto* panel = new PictureBox(parent);
            setColour(panel, QPalette::Window, item.back);
            panel->setAutoFillBackground(item.back != layout::NoColour);
            panel->setFocusPolicy(Qt::StrongFocus); // by Tab and by a click, as a picture area takes it
            containers.insert(name, panel);
            widget = panel;
            break;
        }
        case layout::Kind::Button: {
            auto* button = new QPushButton(caption, parent);
            setColour(button, QPalette::Button, item.back);
            button->setAutoDefault(true); // Enter, like Space, clicks the focused button
            if (item.flags & layout::Graphical)
                addPressFeedback(button);
            widget = button;
            break;
        }
        case layout::Kind::CheckBox: {
            auto* box = new QCheckBox(caption, parent);
            box->setChecked(item.flags & layout::Ticked);
            // A check box fills with its Button role unless told otherwise.
            box->setBackgroundRole(QPalette::Window);
            setColour(box, QPalette::Window, item.back);
            setEnabledTextColour(box, item.fore);
            box->setAutoFillBackground(true);
            widget = box;
            break;
        }
        case layout::Kind::TextBox: {
            auto* box = new QLineEdit(caption, parent);
            box->setAlignment(horizontalAlignment(item.align) | Qt::AlignVCenter);
            box->setMaxLength(item.maxLength);
            box->setFrame(false); // a frame would leave no room for three digits in 520 twips
            setColour(box, QPalette::Base, item.back);
            widget = box;
            break;
        }
        case layout::Kind::Label: {
            auto* label = new TextLabel(item.flags & layout::FitsText, parent);
            label->setText(caption);
            // A label writes its text from the top of its box, not centred in its height.
            label->setAlignment(horizontalAlignment(item.align) | Qt::AlignTop);
            label->setFocusPolicy(Qt::NoFocus);
            widget = label;
            break;
        }
        case layout::Kind::Timer: {
            auto* timer = new QTimer(this);
            timer->setObjectName(name);
            timer->setInterval(item.maxLength);
            // A timer has no geometry, font or tab stop; only its interval is taken, stored in the
            // item's maxLength field.
            continue;
        }
        case layout::Kind::Dialog:
        case layout::Kind::Line:
        case layout::Kind::Shape:
            continue; // dialogs are members; lines and shapes are painted by their container
        }

        widget->setObjectName(name);
        // Positions and sizes in the table are in twips; the scale turns them into pixels for this
        // screen.
        widget->setGeometry(scale.rect(item.x, item.y, item.w, item.h));
        if (item.fontPt > 0)
            widget->setFont(layoutFont(item));
        widget->setEnabled(item.flags & layout::Enabled);
        if (!(item.flags & layout::Visible))
            widget->hide();
        // Labels never take the focus, so they are left out of the tab chain even when the table
        // gives them an index.
        if (item.tabIndex >= 0 && item.kind != layout::Kind::Label)
            tabStops.append({item.tabIndex, widget});
    }

    // std::sort is not stable, so controls sharing a tab index end up in no set order.
    std::sort(tabStops.begin(), tabStops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each stop is chained to the one before, giving Tab the table's order across all containers.
    for (qsizetype i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);

    bind(this, Command1, "Command1"); bind(this, Command2, "Command2"); bind(this, Command3, "Command3");
    bind(this, Command4, "Command4"); bind(this, Command5, "Command5"); bind(this, Command6, "Command6");
    bind(this, Command7, "Command7"); bind(this, Command8, "Command8"); bind(this, Command9, "Command9");
    bind(this, Check1, "Check1"); bind(this, Check2, "Check2"); bind(this, Check3, "Check3"); bind(this, Check4, "Check4");
    bind(this, Text16, "Text16"); bind(this, Text17, "Text17");
    bind(this, Label1, "Label1"); bind(this, Label2, "Label2"); bind(this, Label3, "Label3"); bind(this, Label4, "Label4");
    bind(this, Label5, "Label5"); bind(this, Label6, "Label6"); bind(this, Label7, "Label7"); bind(this, Label8, "Label8");
    bind(this, Label9, "Label9"); bind(this, Label10, "Label10"); bind(this, Label11, "Label11"); bind(this, Label12, "Label12");
    bind(this, Label13, "Label13"); bind(this, Label14, "Label14"); bind(this, Label15, "Label15"); bind(this, Label16, "Label16");
    bind(this, Label18, "Label18"); bind(this, Label20, "Label20"); bind(this, Label22, "Label22"); bind(this, Label23, "Label23");
    bind(this, Picture1, "Picture1"); bind(this, Picture2, "Picture2"); bind(this, Picture3, "Picture3");
    // Unlike the bound controls, Timer2 is looked up without an assertion; wireEvents then
    // connects it.
    Timer2 = findChild<QTimer*>(QStringLiteral("Timer2"));
}

void Form1::wireEvents()
{
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
    for (QCheckBox* box : {Check1, Check2, Check3, Check4})
        connect(box, &QCheckBox::clicked, this, &Form1::Check_Click);
    for (QLineEdit* box : {Text16, Text17}) {
        connect(box, &QLineEdit::textChanged, this, &Form1::Text_Change);
        // The filter lets Text_KeyPress see each key before the box handles it.
        box->installEventFilter(this);
    }
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

void Form1::Form_Load()
{
    // The axis scale is drawn once at start-up, before any recording is open.
    DrawAxisScale();
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TwipScale scale = TwipScale::of(*this);
    // Layout lines and shapes are painted first, so the chart covers them and the ruler covers the
    // chart.
    paintLayoutShapes(painter, "Form1", scale);
    m_surface->paint(painter, scale);
    m_ruler->paint(painter);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's repaints reach the window as expose events of its native window;
    // the repaints the window asks for itself do not.
    if (QWindow* window = windowHandle(); window && !m_exposeWatched) {
        window->installEventFilter(this);
        m_exposeWatched = true;
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        // Expose events also arrive when the window stops being visible, for example when it is
        // minimised; only those that leave it exposed trigger the handler.
        if (windowHandle()->isExposed())
            Form_Expose();
    } else if (event->type() == QEvent::KeyPress && (watched == Text16 || watched == Text17)) {
        // Keys that keyAscii maps to 0 are not passed to Text_KeyPress.
        if (const int code = keyAscii(*static_cast<QKeyEvent*>(event)))
            Text_KeyPress(code); // the key still reaches the box
    }
    // The base class filters nothing, so every event, including keys already seen here, goes on to
    // its target.
    return QWidget::eventFilter(watched, event);
}
