#include "model/navigationactions.h"
#include "model/pass.h"

#include <QTest>

Q_DECLARE_METATYPE(NavigationActions)

namespace {

NavigationActions acting(bool forward, bool back, bool zoomIn, bool zoomOut, bool recording = true)
{
    return {forward, back, zoomIn, zoomOut, recording};
}

} // namespace

// Which actions on the view may act after each step, worked out without the buttons: zoom
// out stops at 1 twip (or, beyond it, at the level that holds every record), zoom in at the
// widest spacing of 360 twips; a load stops everything, and its first pass leaves ">" acting.
class NavigationActionsTest : public QObject {
    Q_OBJECT
private slots:
    void zooms_data()
    {
        QTest::addColumn<NavigationActions>("before");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("perTwip");
        QTest::addColumn<bool>("out");            // zoom out, else zoom in
        QTest::addColumn<bool>("overviewBefore"); // zoom out from 1 twip or beyond
        QTest::addColumn<int>("records");
        QTest::addColumn<NavigationActions>("after");
        const NavigationActions none = acting(true, true, false, true);
        QTest::newRow("out to 330: zoom in acts again")
            << none << 330 << 1 << true << false << 99999 << acting(true, true, true, true);
        QTest::newRow("out to 1 twip: zoom out stops")
            << none << 1 << 1 << true << false << 99999 << acting(true, true, true, false);
        QTest::newRow("out to 2 a twip, more left")
            << none << 1 << 2 << true << true << 100000 << acting(true, true, true, true);
        QTest::newRow("out to 4 a twip, all held")
            << none << 1 << 4 << true << true << 50000 << acting(true, true, true, false);
        QTest::newRow("in to 360: zoom in stops")
            << acting(true, true, true, true) << 360 << 1 << false << false << 99999 << acting(true, true, false, true);
        QTest::newRow("in to 330") << acting(true, true, true, true) << 330 << 1 << false << false << 99999
                                   << acting(true, true, true, true);
    }
    void zooms()
    {
        QFETCH(NavigationActions, before);
        QFETCH(int, xStep);
        QFETCH(int, perTwip);
        QFETCH(bool, out);
        QFETCH(bool, overviewBefore);
        QFETCH(int, records);
        QFETCH(NavigationActions, after);
        const ViewScale now{std::int16_t(xStep), perTwip};
        NavigationActions actions = before;
        if (out)
            actions.zoomedOutTo(now, overviewBefore, records);
        else
            actions.zoomedInTo(now);
        QCOMPARE(actions, after);
    }

    void loadAndPass()
    {
        NavigationActions actions = acting(true, true, true, true);
        actions.loadStarted();
        QCOMPARE(actions, acting(false, false, false, false, false));
        QVERIFY(!wholeAndEndAct(true, actions));
        // A first pass that reached the end switches ">" and zoom out off; the load's own rule
        // then leaves ">" acting, while "<" and zoom in stay as they were.
        actions.apply(NavigationChanges{false, false, false});
        actions.loadShown();
        QCOMPARE(actions, acting(true, false, false, true));
        QVERIFY(wholeAndEndAct(true, actions));
        QVERIFY(!wholeAndEndAct(false, actions));
        // A pass that changes nothing leaves every action as it stands.
        actions.apply({});
        QCOMPARE(actions, acting(true, false, false, true));
    }

    void spanShown_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("perTwip");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("zoomIn");
        QTest::addColumn<bool>("zoomOut");
        QTest::newRow("widest") << 360 << 1 << 50 << false << true;
        QTest::newRow("1 twip") << 1 << 1 << 99999 << true << false;
        QTest::newRow("overview holding all") << 1 << 8 << 150000 << true << false;
        QTest::newRow("overview, more beyond") << 1 << 2 << 150000 << true << true;
    }
    void spanShown()
    {
        QFETCH(int, xStep);
        QFETCH(int, perTwip);
        QFETCH(int, records);
        NavigationActions actions;
        actions.spanShownAt({std::int16_t(xStep), perTwip}, records);
        QTEST(actions.zoomIn, "zoomIn");
        QTEST(actions.zoomOut, "zoomOut");
    }
};

QTEST_APPLESS_MAIN(NavigationActionsTest)
#include "tst_navigationactions.moc"
