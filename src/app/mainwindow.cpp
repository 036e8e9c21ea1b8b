#include "app/mainwindow.h"

#include "app/curveswitches.h"
#include "app/desktopopen.h"
#include "app/keyascii.h"
#include "app/pressfeedback.h"
#include "chart/chartinput.h"
#include "chart/chartview.h"
#include "chart/layouttable.h"
#include "chart/navigation.h"
#include "chart/picturebox.h"
#include "chart/ruleroverlay.h"
#include "export/chartexports.h"
#include "import/recordingloader.h"
#include "platform/stagedrives.h"
#include "widgets/syscolour.h"
#include "widgets/textlabel.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

QFont layoutFont(const layout::Item& item)
{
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
    switch (align) {
    case layout::Align::Left: return Qt::AlignLeft;
    case layout::Align::Centre: return Qt::AlignHCenter;
    case layout::Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

void setColour(QWidget* widget, QPalette::ColorRole role, quint32 value)
{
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
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, systemColour(value));
    widget->setPalette(palette);
}

// Opens the window at the top-left corner of the screen's available area with the given
// client size (pixels), maximised where the screen is smaller than that.
void placeAtTopLeft(QWidget& window, QSize client)
{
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
    member = form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(member);
}

} // namespace

MainWindow::MainWindow(std::unique_ptr<StageDrives> drives, QWidget* parent)
    : QWidget(parent), m_drives(drives ? std::move(drives) : makeMachineDrives())
{
    setObjectName(QStringLiteral("MainWindow"));
    buildControls();
    composeParts();
    m_chart->drawAxisScale(); // the window's first scale labels, before it is shown
}

// The parts hold the state record, the recording and the drives by reference, and a read of
// the whole recording may still run on its thread: they go before those members do.
MainWindow::~MainWindow()
{
    delete m_loader;
    delete m_curveSwitches;
    delete m_exports;
    delete m_ruler; // with the input over the chart
    delete m_chart; // with navigation
}

void MainWindow::buildControls()
{
    const TwipScale scale = TwipScale::of(*this);
    QHash<QString, QWidget*> containers{{QStringLiteral("MainWindow"), this}};
    QList<std::pair<int, QWidget*>> tabStops;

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
            continue;
        }
        case layout::Kind::Dialog:
        case layout::Kind::Line:
        case layout::Kind::Shape: continue; // dialogs are members; lines and shapes are painted by their container
        }

        widget->setObjectName(name);
        widget->setGeometry(scale.rect(item.x, item.y, item.w, item.h));
        if (item.fontPt > 0)
            widget->setFont(layoutFont(item));
        widget->setEnabled(item.flags & layout::Enabled);
        if (!(item.flags & layout::Visible))
            widget->hide();
        if (item.tabIndex >= 0 && item.kind != layout::Kind::Label)
            tabStops.append({item.tabIndex, widget});
    }

    std::sort(tabStops.begin(), tabStops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);

    bind(this, openButton, "openButton");
    bind(this, forwardButton, "forwardButton");
    bind(this, backButton, "backButton");
    bind(this, saveCopyButton, "saveCopyButton");
    bind(this, zoomOutButton, "zoomOutButton");
    bind(this, zoomInButton, "zoomInButton");
    bind(this, leapForwardButton, "leapForwardButton");
    bind(this, leapBackButton, "leapBackButton");
    bind(this, savePictureButton, "savePictureButton");
    bind(this, hsvSwitch, "hsvSwitch");
    bind(this, hpvSwitch, "hpvSwitch");
    bind(this, tsvSwitch, "tsvSwitch");
    bind(this, tpvSwitch, "tpvSwitch");
    bind(this, rangeBottomBox, "rangeBottomBox");
    bind(this, rangeTopBox, "rangeTopBox");
    for (std::size_t i = 0; i < scaleLabels.size(); ++i)
        bind(this, scaleLabels[i], qPrintable(QStringLiteral("scaleLabel_%1").arg(i + 1)));
    for (std::size_t i = 0; i < timeLabels.size(); ++i)
        bind(this, timeLabels[i], qPrintable(QStringLiteral("timeLabel_%1").arg(i + 1)));
    bind(this, bottomUnitLabel, "bottomUnitLabel");
    bind(this, loadingLabel, "loadingLabel");
    bind(this, topUnitLabel, "topUnitLabel");
    bind(this, buttonBand, "buttonBand");
    bind(this, pictureCanvas, "pictureCanvas");
    bind(this, rightStrip, "rightStrip");
    repaintTimer = findChild<QTimer*>(QStringLiteral("repaintTimer"));
}

void MainWindow::composeParts()
{
    const ChartControls chartControls{this,           scaleLabels,     timeLabels,  rangeTopBox,
                                      rangeBottomBox, curveSwitches(), repaintTimer};
    m_chart = new ChartView(state, m_recording, chartControls);
    m_navigation = new Navigation(state, m_recording, *m_chart,
                                  {backButton,
                                   forwardButton,
                                   leapBackButton,
                                   leapForwardButton,
                                   zoomInButton,
                                   zoomOutButton,
                                   {hsvSwitch, hpvSwitch, tsvSwitch, tpvSwitch, saveCopyButton}});
    for (QCheckBox* box : curveSwitches())
        connect(box, &QCheckBox::clicked, m_chart, &ChartView::curveSwitchClicked);
    for (QLineEdit* box : {rangeBottomBox, rangeTopBox}) {
        connect(box, &QLineEdit::textChanged, m_chart, &ChartView::rangeTextChanged);
        box->installEventFilter(this);
    }
    connect(repaintTimer, &QTimer::timeout, m_chart, &ChartView::repaintTick);

    m_ruler = new RulerOverlay(*this, state, m_recording, *m_chart);
    m_loader = new RecordingLoader(state, m_recording, *m_chart, *m_navigation, *m_ruler, *m_drives, *this,
                                   *loadingLabel);
    connect(openButton, &QPushButton::clicked, m_loader, &RecordingLoader::openFromDialog);
    m_exports = new ChartExports(state, m_recording, *m_chart, *m_ruler, *m_drives, *this, *pictureCanvas,
                                 {&m_loader->scanProgress()});
    connect(saveCopyButton, &QPushButton::clicked, m_exports, &ChartExports::saveCopy);
    connect(savePictureButton, &QPushButton::clicked, m_exports, &ChartExports::savePicture);
    m_curveSwitches = new CurveSwitches(curveSwitches(), state, m_recording, *m_loader, *this);
    new DesktopOpen(*this, *m_loader, {rangeBottomBox, rangeTopBox}); // drops and F5

    // A focused range box keeps Ctrl+C for its own text.
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, m_exports, &ChartExports::copyChartPicture);
    // No key acts while a range box has the focus; Ctrl+P is no key of a box's own.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
        if (!rangeBottomBox->hasFocus() && !rangeTopBox->hasFocus())
            m_exports->printChart();
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, m_ruler,
            &RulerOverlay::copyValueBox);
    // The ruler's record, the value box and the mark's place follow every pass: whatever moved
    // the view or switched a curve (buttons, keys, wheel, drag, F5, a followed file), the value
    // box shows the record under the pointer.
    connect(m_chart, &ChartView::passEnded, m_ruler, &RulerOverlay::refresh);
    new ChartInput(*this, state, m_recording, *m_chart, *m_navigation, *m_ruler);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_chart->paint(painter);
    m_ruler->paint(painter);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's repaints reach the window as expose events of its native window;
    // the repaints the window asks for itself do not.
    if (QWindow* window = windowHandle(); window && !m_exposeWatched) {
        window->installEventFilter(this);
        m_exposeWatched = true;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        if (windowHandle()->isExposed())
            m_chart->windowExposed();
    } else if (event->type() == QEvent::KeyPress && (watched == rangeBottomBox || watched == rangeTopBox)) {
        const int code = keyAscii(*static_cast<QKeyEvent*>(event));
        if (code)
            m_chart->rangeKeyPressed(code); // the key still reaches the box
        // Enter (which ran the pass) and Escape leave the box: the chart's keys act again.
        if (code == 13 || code == 27)
            setFocus(Qt::OtherFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}
