/*
 * Checks the built main window against the designed layout table, in four ways. It compares
 * widgets by name, container, twip geometry, caption, font, state and alignment. It checks grid
 * lines by the arithmetic rule their names follow. It samples rendered pixels at twip points and
 * compares them with system colours. It also checks stacking order, tab order, the ink of the
 * curve switch captions, and whether label text is whole. Twip values become pixels through
 * TwipScale on the widget or window under test, so the expected pixels follow the screen's DPI.
 * Each test builds a fresh MainWindow, and the helpers in the anonymous namespace are pure apart
 * from grabbing a widget's image.
 */
#include "app/mainwindow.h"
#include "chart/layouttable.h"
#include "chart/picturebox.h"
#include "testsupport.h"
#include "widgets/syscolour.h"
#include "widgets/textlabel.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using layout::Item;
using layout::Kind;

namespace {

// The table also holds Line items, which are checked by gridLines. Only these five kinds are
// expected to exist as widgets.
bool isWidget(Kind kind)
{
    return kind == Kind::Panel || kind == Kind::Button || kind == Kind::CheckBox || kind == Kind::TextBox
        || kind == Kind::Label;
}

// The casts are tried in order: button, then line edit, then label. Any other widget gives a null
// string, so a caption check on such a widget can only pass for a null caption.
QString textOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return {};
}

// Returns the first family in layout::FontFamilies that this machine has installed, or an empty
// string when none is. In that case the family check is skipped, because the font would fall back
// to some other face.
QString firstInstalledFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const char* family : layout::FontFamilies)
        if (installed.contains(QString::fromUtf8(family)))
            return QString::fromUtf8(family);
    return {};
}

// Each channel is compared on its own, and alpha is ignored. For example, (100,100,100) and
// (120,90,100) match at a tolerance of 24, but not at 10.
bool sameColour(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The colour of a check box's caption: of the pixels right of its indicator, the one that
// stands farthest from the background (a pixel that the text covers fully).
QColor captionInk(QCheckBox& box, QColor background)
{
    const QImage image = box.grab().toImage();
    // The scan starts past the indicator and its spacing, plus two pixels, so the indicator's own
    // edge never counts as ink.
    const int captionLeft = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box)
        + box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box) + 2;
    QColor ink = background;
    int farthest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = captionLeft; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, from 0 to 765.
            const int distance = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                + qAbs(c.blue() - background.blue());
            // Because the comparison is strict, the first pixel found at the greatest distance
            // wins. If every pixel equals the background, the background itself comes back.
            if (distance > farthest) {
                farthest = distance;
                ink = c;
            }
        }
    return ink;
}

} // namespace

// The data rows spell out designed values in twips so that a change in the layout table shows up
// here, and is not simply read back from the same table.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // A sample of the designed elements, one or more of every kind and container, with the
    // values written out as designed (twips; the window converts them at its DPI).
    void widgetsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption"); // null: replaced when the window loads
        QTest::addColumn<double>("fontPt");    // 0: no font of its own
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("align");        // labels and boxes: horizontal alignment
        QTest::addColumn<bool>("fitsText");

        const QString none;
        const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
        // Each row is named after the object and also starts with that name as its first column,
        // so the test's failure output names the widget.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name) << QString::fromLatin1(name); };
        // clang-format off
        row("buttonBand") << "MainWindow" << QRect(0, 9380, 20415, 1560) << none << 0.0 << false << true << true << 0 << false;
        // The canvas is designed hidden, so only its geometry, container and state are checked.
        row("pictureCanvas") << "MainWindow" << QRect(0, 0, 20540, 10900) << none << 0.0 << false << true << false << 0 << false;
        row("rightStrip") << "MainWindow" << QRect(20395, 0, 495, 9375) << none << 0.0 << false << true << true << 0 << false;
        row("openButton") << "buttonBand" << QRect(120, 420, 1575, 615) << "打开文件" << 15.75 << false << true << true << 0 << false;
        row("saveCopyButton") << "buttonBand" << QRect(1800, 420, 1575, 615) << "另存Excel" << 15.0 << false << false << true << 0 << false;
        row("forwardButton") << "buttonBand" << QRect(6600, 420, 1455, 615) << ">" << 21.75 << true << false << true << 0 << false;
        row("leapBackButton") << "MainWindow" << QRect(3480, 9800, 1455, 615) << "<<" << 21.75 << true << false << true << 0 << false;
        row("zoomOutButton") << "MainWindow" << QRect(11280, 9800, 1455, 615) << "缩小" << 15.75 << false << false << true << 0 << false;
        row("savePictureButton") << "MainWindow" << QRect(12840, 9800, 1455, 615) << "保存图片" << 15.75 << false << true << true << 0 << false;
        row("tsvSwitch") << "buttonBand" << QRect(14520, 480, 1095, 495) << "TSV 紫" << 12.0 << false << false << true << 0 << false;
        row("hpvSwitch") << "buttonBand" << QRect(17760, 480, 1095, 495) << "HPV 黑" << 12.0 << false << false << true << 0 << false;
        // The align column is read only for line edits and TextLabels; the zero in other rows is
        // never used.
        row("rangeBottomBox") << "MainWindow" << QRect(100, 9028, 520, 345) << "-60" << 14.25 << false << true << true << centre << false;
        row("rangeTopBox") << "MainWindow" << QRect(100, 0, 520, 345) << "200" << 15.0 << false << true << true << centre << false;
        row("scaleLabel_1") << "MainWindow" << QRect(150, 540, 780, 360) << none << 15.0 << false << true << true << right << false;
        row("scaleLabel_12") << "MainWindow" << QRect(150, 8460, 780, 360) << none << 15.0 << false << true << true << right << false;
        // Unlike scaleLabel_1 and scaleLabel_12, this label fits its text, so its width and height
        // in the row are not compared.
        row("scaleLabel_11") << "MainWindow" << QRect(120, 7740, 810, 300) << none << 15.0 << false << true << true << right << true;
        row("topUnitLabel") << "MainWindow" << QRect(600, 0, 300, 300) << "℃" << 15.0 << false << true << true << left << true;
        row("bottomUnitLabel") << "MainWindow" << QRect(600, 9120, 300, 300) << "℃" << 15.0 << false << true << true << left << true;
        // The loading label is designed but hidden until a load runs.
        row("loadingLabel") << "MainWindow" << QRect(7920, 3840, 5760, 720) << "文件加载中......" << 36.0 << false << true << false << left << true;
        row("timeLabel_1") << "buttonBand" << QRect(120, 0, 1680, 240) << "00/00 00:00:00" << 12.0 << false << true << true << left << true;
        row("timeLabel_3") << "buttonBand" << QRect(8640, 0, 1680, 240) << "00/00 00:00:00" << 12.0 << false << true << true << centre << true;
        // clang-format on
    }

    void widgetsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        QFETCH(double, fontPt);
        QFETCH(bool, bold);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        QFETCH(int, align);
        QFETCH(bool, fitsText);
        MainWindow form;
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), container);

        const TwipScale scale = TwipScale::of(*widget);
        // The twip rectangle becomes pixels at the widget's own scale, e.g. x 120 twips becomes
        // scale.px(120).
        const QRect expected = scale.rect(twips.x(), twips.y(), twips.width(), twips.height());
        // A label that fits its text sizes itself from that text and font, so only its top-left
        // corner can be held to the design.
        if (fitsText)
            QCOMPARE(widget->pos(), expected.topLeft()); // its size follows its text
        else
            QCOMPARE(widget->geometry(), expected);

        // The rows use a default-constructed QString as "none", which is null; an empty but
        // non-null caption would still be compared.
        if (!caption.isNull())
            QCOMPARE(textOf(widget), caption);
        QCOMPARE(widget->isEnabled(), enabled);
        QCOMPARE(!widget->isHidden(), shown);

        if (fontPt > 0) {
            // The point size is compared exactly, so fractional designed sizes such as 15.75 must
            // survive into the font unchanged.
            QCOMPARE(widget->font().pointSizeF(), fontPt);
            QCOMPARE(widget->font().bold(), bold);
            const QString family = firstInstalledFamily();
            if (!family.isEmpty())
                QCOMPARE(QFontInfo(widget->font()).family(), family);
        }
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            // Every line edit takes at most three characters, as in the designed "200" and "-60".
            QCOMPARE(box->maxLength(), 3);
            // The mask drops the vertical flags, so only the horizontal alignment is compared with
            // the row.
            QCOMPARE(int(box->alignment() & Qt::AlignHorizontal_Mask), align);
        }
        if (auto* label = qobject_cast<TextLabel*>(widget)) {
            QCOMPARE(label->fitsText(), fitsText);
            // Labels must not fill their background, since the pixel samples in appearance expect
            // what lies beneath them to show through.
            QVERIFY(!label->autoFillBackground());
            QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), align);
        }
        // Every push button's Button palette role must equal this one system colour, whatever its
        // caption.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->palette().color(QPalette::Button), systemColour(0x8000000Fu));
    }

    // Every element of the table becomes a widget of its name in its container.
    void everyRowBuilt()
    {
        MainWindow form;
        for (const Item& item : layout::items()) {
            if (!isWidget(item.kind))
                continue;
            auto* widget = form.findChild<QWidget*>(QString::fromLatin1(item.name));
            QVERIFY2(widget, item.name);
            // A widget found anywhere under the window passes only if its direct parent is the
            // container named in the table.
            QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(item.container));
        }
    }

    // Every grid line follows its rule: horizontal lines 2k - 1 at y = 720k, vertical lines
    // 26 + 2j at x = 1680 + 720j, with Line28, Line50 and Line77 as the exceptions.
    void gridLines()
    {
        QStringList names;
        for (const Item& item : layout::items()) {
            if (item.kind != Kind::Line)
                continue;
            names << QString::fromLatin1(item.name);
            // Dropping the four characters "Line" leaves the number, e.g. "Line26" gives 26.
            const int n = QByteArray(item.name).mid(4).toInt();
            const QByteArray context = item.name;
            // For lines, x, y, w and h are end points (x1, y1, x2, y2), which is why a horizontal
            // line has h equal to y.
            QVERIFY2(item.maxLength == 1 && QByteArray(item.container) == "MainWindow", context);
            // Odd lines up to 23 are horizontal, at y = 720(n + 1)/2: Line1 lies at 720 and Line23
            // at 8640, each running from x 980 to 20400.
            if (n % 2 == 1 && n <= 23) {
                const int y = 720 * (n + 1) / 2;
                QVERIFY2(item.x == 980 && item.y == y && item.w == 20400 && item.h == y, context);
                QCOMPARE(item.fore, 0x00EAE0E0u);
            } else if (n == 77) {
                QVERIFY2(item.x == 20400 && item.y == 9360 && item.w == 20400 && item.h == 360, context);
                QCOMPARE(item.fore, 0x80000003u);
            } else {
                // Every even line is vertical, at x = 1680 + 720(n − 26)/2: Line26 lies at 1680,
                // Line28 at 2400 and Line76 at 19680. Most start at 9480 and end at 0; Line28 and
                // Line50 start at 9360, and Line50 ends at −120.
                const int x = 1680 + 720 * (n - 26) / 2;
                const int y1 = (n == 28 || n == 50) ? 9360 : 9480;
                const int y2 = n == 50 ? -120 : 0;
                QVERIFY2(item.x == x && item.y == y1 && item.w == x && item.h == y2, context);
                QCOMPARE(item.fore, 0x00EAE0E0u);
            }
        }
        QStringList expected;
        for (int n = 1; n <= 23; n += 2)
            expected << QStringLiteral("Line%1").arg(n);
        for (int n = 26; n <= 74; n += 2)
            expected << QStringLiteral("Line%1").arg(n);
        expected << QStringLiteral("Line77") << QStringLiteral("Line76"); // Line77 lies under Line76
        QCOMPARE(names, expected);
    }

    // What the window shows where nothing overlaps, sampled at points in window twips.
    void appearance_data()
    {
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("chart background") << QPoint(1300, 1000) << 0x00FFFFFFu;
        QTest::newRow("horizontal grid line") << QPoint(1300, 720) << 0x00EAE0E0u;
        QTest::newRow("vertical grid line") << QPoint(1680, 1000) << 0x00EAE0E0u;
        QTest::newRow("chart frame") << QPoint(960, 5000) << 0x80000008u;
        QTest::newRow("strip covers frame and Line77") << QPoint(20400, 5000) << 0x80000004u;
        QTest::newRow("panel covers lower grid ends") << QPoint(3120, 9450) << 0x8000000Fu;
        QTest::newRow("command band") << QPoint(3420, 9780) << 0x00404080u;
        QTest::newRow("scale label transparent") << QPoint(200, 600) << 0x80000004u;
        QTest::newRow("rangeTopBox light yellow") << QPoint(110, 20) << 0x00C0FFFFu;
        QTest::newRow("rangeBottomBox yellow") << QPoint(110, 9040) << 0x0080FFFFu;
        QTest::newRow("tsvSwitch purple") << QPoint(14570, 10340) << 0x00C000C0u;
        QTest::newRow("tpvSwitch red") << QPoint(15650, 10340) << 0x000000FFu;
        QTest::newRow("hsvSwitch blue") << QPoint(16730, 10340) << 0x00FF0000u;
        QTest::newRow("hpvSwitch black") << QPoint(17810, 10340) << 0x00000000u;
    }

    void appearance()
    {
        QFETCH(QPoint, twips);
        QFETCH(quint32, colour);
        MainWindow form;
        // grab renders the window without it ever being shown, so the test needs no active window.
        const QImage image = form.grab().toImage();
        const TwipScale scale = TwipScale::of(form);
        // The twip point is mapped with the window's scale, and the pixel there must equal the
        // system colour exactly, with no tolerance.
        QCOMPARE(image.pixelColor(scale.point(twips.x(), twips.y())), systemColour(colour));
    }

    // Bottom first, the window's direct panels, buttons and boxes; every label lies below them.
    void stacking()
    {
        MainWindow form;
        QStringList order;
        int lastLabel = -1, firstControl = -1;
        // The children list runs from the bottom of the stack to the top, so a list index stands
        // for stacking height.
        const QObjectList children = form.children();
        for (int i = 0; i < children.size(); ++i) {
            // These record the index of the last label and of the first other widget; any overlap
            // between the two groups makes the check below fail.
            if (qobject_cast<TextLabel*>(children[i]))
                lastLabel = i;
            else if (qobject_cast<QWidget*>(children[i])) {
                order << children[i]->objectName();
                if (firstControl < 0)
                    firstControl = i;
            }
        }
        // Last, over them all, the progress of reading a long recording.
        QCOMPARE(order,
                 (QStringList{"pictureCanvas", "buttonBand", "zoomOutButton", "zoomInButton", "leapForwardButton",
                              "leapBackButton", "rangeBottomBox", "rangeTopBox", "savePictureButton", "rightStrip",
                              "wholeRecordingProgress"}));
        // Every label must come before every control, so no label can cover a button or box.
        QVERIFY(lastLabel < firstControl);
        // The window's own buttons lie over the control panel.
        const QPoint centre = form.leapBackButton->geometry().center();
        QCOMPARE(form.childAt(centre), form.leapBackButton);
    }

    // Tab moves through the enabled, visible controls in ascending tab index, and round again.
    void tabOrder_data()
    {
        QTest::addColumn<bool>("enableAll");
        QTest::newRow("as created") << false;
        QTest::newRow("every control enabled") << true;
    }

    void tabOrder()
    {
        QFETCH(bool, enableAll);
        // The focusable elements, visible when created, in ascending tab index
        // (pictureCanvas, 34, is hidden).
        const QList<std::pair<QString, bool>> designed = {
            {"buttonBand", true},     {"backButton", false},   {"forwardButton", false},     {"openButton", true},
            {"zoomOutButton", false}, {"zoomInButton", false}, {"hsvSwitch", false},         {"hpvSwitch", false},
            {"tsvSwitch", false},     {"tpvSwitch", false},    {"leapForwardButton", false}, {"leapBackButton", false},
            {"rangeBottomBox", true}, {"rangeTopBox", true},   {"savePictureButton", true},  {"saveCopyButton", false},
            {"rightStrip", true}};
        MainWindow form;
        QStringList expected;
        // With enableAll, each designed element is enabled and expected; otherwise only those
        // enabled at creation are expected.
        for (const auto& [name, enabledWhenCreated] : designed) {
            if (enableAll)
                form.findChild<QWidget*>(name)->setEnabled(true);
            if (enableAll || enabledWhenCreated)
                expected << name;
        }
        // The first name is added again so that the last Tab must wrap round to the start.
        expected << expected.first();

        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // As created, expected is buttonBand, openButton, rangeBottomBox, rangeTopBox,
        // savePictureButton, rightStrip and buttonBand again: seven entries, so six Tabs follow.
        form.findChild<QWidget*>(expected.first())->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Each Tab goes to whichever widget holds the focus, so a widget that keeps Tab for itself
        // would show up as a repeated name.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    // A disabled curve switch shows its caption greyed, as the platform draws disabled text,
    // on its own colour; enabled, in its designed text colour.
    void curveSwitchCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("back");
        QTest::addColumn<quint32>("fore");
        QTest::newRow("hsvSwitch") << "hsvSwitch" << 0x00FF0000u << 0x8000000Bu;
        QTest::newRow("hpvSwitch") << "hpvSwitch" << 0x00000000u << 0x8000000Bu;
        QTest::newRow("tsvSwitch") << "tsvSwitch" << 0x00C000C0u << 0x00FFFFFFu;
        QTest::newRow("tpvSwitch") << "tpvSwitch" << 0x000000FFu << 0x00FFFFFFu;
    }

    void curveSwitchCaption()
    {
        QFETCH(QString, name);
        QFETCH(quint32, back);
        QFETCH(quint32, fore);
        MainWindow form;
        auto* box = form.findChild<QCheckBox*>(name);
        QVERIFY(!box->isEnabled()); // as created
        // The greyed colour is the disabled text colour of the band the switches sit on.
        const QColor greyed = form.buttonBand->palette().color(QPalette::Disabled, QPalette::WindowText);
        // This precondition makes sure the greyed ink and the enabled ink can be told apart; if
        // they lay within 40 per channel, the two checks below would prove nothing.
        QVERIFY(!sameColour(greyed, systemColour(fore), 40));

        // The ink is measured against the switch's own designed background, so text drawn in the
        // background colour would not register at all.
        const QColor disabledInk = captionInk(*box, systemColour(back));
        QVERIFY2(sameColour(disabledInk, greyed, 24), qPrintable(disabledInk.name()));
        // The same box is measured again after enabling it, so its geometry and font are the same
        // in both checks.
        box->setEnabled(true);
        const QColor enabledInk = captionInk(*box, systemColour(back));
        QVERIFY2(sameColour(enabledInk, systemColour(fore), 24), qPrintable(enabledInk.name()));
    }

    // A label writes its text from the top of its box, and one that fits its text takes the
    // room its text needs in the face in use: every label shows all of its text, exactly as
    // the same text written from the top of a box with room to spare.
    void labelTextWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // null: the text the window gives it
        for (const char* name : {"scaleLabel_1", "scaleLabel_6", "scaleLabel_10", "scaleLabel_12", "bottomUnitLabel",
                                 "topUnitLabel", "loadingLabel", "timeLabel_1", "timeLabel_3"})
            QTest::newRow(name) << name << QString();
        QTest::newRow("scaleLabels[10] as created") << "scaleLabel_11" << QString();
        QTest::newRow("scaleLabels[10] longer") << "scaleLabel_11" << "-1000";
        QTest::newRow("scaleLabels[0] shorter") << "scaleLabel_1" << "0.0";
        QTest::newRow("timeLabels[0] a time") << "timeLabel_1" << "12/31 23:59:59";
    }

    void labelTextWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindow form;
        auto* label = form.findChild<TextLabel*>(name);
        // Rows with a null text keep the text the window gave the label; the others set a shorter
        // or longer caption first.
        if (!text.isNull())
            label->setCaption(text);
        // An empty label would render blank both ways and pass for nothing, so a text must be
        // present.
        QVERIFY(!label->text().isEmpty());

        // The reference has room on every side the text could grow to.
        constexpr int room = 60;
        QLabel reference;
        reference.setFont(label->font());
        reference.setText(label->text());
        // The reference is drawn from the top with the label's own horizontal alignment, as the
        // label is meant to draw.
        reference.setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
        // The spare room is added only on the sides the text can grow towards. A left label gets
        // none before it and a right label none after it, while a centred label 100 pixels wide
        // gets a reference 220 pixels wide, with the label drawn at x 60.
        const int before = horizontal == Qt::AlignLeft ? 0 : room;
        const int after = horizontal == Qt::AlignRight ? 0 : room;
        reference.resize(label->width() + before + after, label->height() + room);

        QImage shown(reference.size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        // The label is drawn at its own size inside the larger white image, so any text it clips
        // is missing from shown but present in expected.
        label->render(&shown, QPoint(before, 0), QRegion(), QWidget::DrawChildren);
        QImage expected(reference.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        reference.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage blank(expected.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        // This guards against a reference that draws nothing, since two blank images would compare
        // equal.
        QVERIFY(expected != blank);
        // The comparison is exact to the pixel, so any shift, clipping or change of face makes it
        // fail.
        QCOMPARE(shown, expected);
    }

    // A label that fits its text keeps its left edge; the other scale labels keep their box.
    void scaleLabelText_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"", "0", "20", "-20", "-1000", "123456789"})
            QTest::newRow(text) << text;
    }

    void scaleLabelText()
    {
        QFETCH(QString, text);
        MainWindow form;
        const TwipScale scale = TwipScale::of(form);
        // Setting "020" first means each row's text replaces an earlier caption. An empty text
        // must then shrink the label, and "123456789" must widen it.
        form.scaleLabels[10]->setCaption(QStringLiteral("020"));
        form.scaleLabels[10]->setCaption(text);
        // scaleLabels[10] (scaleLabel_11) keeps its left edge at 120 twips, and its size must
        // equal its size hint for the new text.
        QCOMPARE(form.scaleLabels[10]->x(), scale.px(120));
        QCOMPARE(form.scaleLabels[10]->size(), form.scaleLabels[10]->sizeHint());

        // scaleLabels[9] does not fit its text: it keeps its designed box and right alignment for
        // every text, however long.
        const QRect box = scale.rect(150, 7020, 780, 360);
        form.scaleLabels[9]->setCaption(text);
        QCOMPARE(form.scaleLabels[9]->geometry(), box);
        QCOMPARE(form.scaleLabels[9]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
};

LUMARO_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"
