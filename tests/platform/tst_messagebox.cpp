/*
 * Shows MessageBox::show and MessageBox::ask as real modal boxes and drives them from inside their
 * event loop. whileBoxStands queues the checks before the blocking call, so they run once the box
 * is up. The checks read the title, text, buttons and a screenshot, then close the box. A message
 * that names a red picture in markup shows whether the text stays plain: no red pixel may be
 * drawn.
 */
#include "testsupport.h"
#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A message that names a picture file the way markup would: shown as markup, the box would
// read the file and show it.
QString markupNaming(const QTemporaryDir& dir)
{
    const QString picture = dir.filePath(QStringLiteral("red.png"));
    QImage red(48, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(picture);
    // %1 is the picture's path, so a box showing markup would load and draw the 48 by 48 red
    // square.
    return QStringLiteral("文件读取失败：<img src=\"%1\"> <b>x</b>").arg(picture);
}

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(Qt::red);
    return count;
}

// Runs `inBox` on the real modal box once it stands.
void whileBoxStands(std::function<void(QMessageBox&)> inBox)
{
    // A zero timer fires only once an event loop runs, here the modal loop the blocking call
    // enters; QTRY_VERIFY keeps waiting until the box is the active modal widget.
    QTimer::singleShot(0, [inBox] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        inBox(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    });
}

} // namespace

// The real boxes, driven while they stand.
class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void messageShowsTextAsWritten()
    {
        QTemporaryDir dir;
        const QString text = markupNaming(dir);
        QString shown, title;
        int red = -1;
        whileBoxStands([&](QMessageBox& box) {
            title = box.windowTitle();
            shown = box.text();
            // Grabbing renders the box as shown; any red pixel means the picture was drawn.
            red = redPixels(box.grab().toImage());
            QCOMPARE(box.textFormat(), Qt::PlainText);
            box.button(QMessageBox::Ok)->click();
        });
        // Blocks until the callback clicks Ok, so title, shown and red are set before the checks
        // below.
        MessageBox::show(nullptr, text);
        QCOMPARE(title, QStringLiteral("提示!"));
        QCOMPARE(shown, text);
        QCOMPARE(red, 0);
    }

    // 是 and 否, 否 the default: Enter and Esc keep the file.
    void question_data()
    {
        QTest::addColumn<QString>("answer"); // a button's caption, or a key
        QTest::addColumn<bool>("yes");
        QTest::newRow("是") << "是" << true;
        QTest::newRow("否") << "否" << false;
        QTest::newRow("Enter") << "Enter" << false;
        QTest::newRow("Esc") << "Esc" << false;
    }
    void question()
    {
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        QTemporaryDir dir;
        const QString text = markupNaming(dir);
        QStringList captions;
        int red = -1;
        whileBoxStands([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                captions << button->text();
            red = redPixels(box.grab().toImage());
            QCOMPARE(box.windowTitle(), QStringLiteral("提示!"));
            // With 否 the default, Enter answers false, and Esc is expected to give false as well.
            QCOMPARE(box.defaultButton()->text(), QStringLiteral("否"));
            if (answer == QLatin1String("Enter"))
                QTest::keyClick(&box, Qt::Key_Return);
            else if (answer == QLatin1String("Esc"))
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                for (QAbstractButton* button : box.buttons())
                    if (button->text() == answer)
                        button->click();
        });
        QCOMPARE(MessageBox::ask(nullptr, text), yes);
        captions.sort();
        // Sorted so the check does not depend on the order the box lays out its buttons; exactly
        // these two captions must appear.
        QCOMPARE(captions, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));
        QCOMPARE(red, 0);
    }
};

LUMARO_TEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
