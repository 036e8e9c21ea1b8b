#include "app/form1.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

class Form1StateTest : public QObject {
    Q_OBJECT
private slots:
    void startValues()
    {
        Form1 form;
        QCOMPARE(form.state.DDFF, False);
        QCOMPARE(form.state.XStep, 0);
        QVERIFY(form.state.ColA[0].isEmpty());
        QVERIFY(form.state.ColF[99999].isEmpty());
        QVERIFY(form.state.ColF[100000].isEmpty());
        QVERIFY(form.Command1->isEnabled());
        QVERIFY(!form.Command2->isEnabled());
        QVERIFY(form.Check1->isChecked());
    }
};

LUMARO_TEST_MAIN(Form1StateTest)
#include "tst_form1state.moc"
