// Where each script was left, as the settings file keeps it: the newest
// fifty, one entry a script; two editors keeping each other's entries;
// paths that need a URL or hold commas; entries damaged by hand.
#include "editor_test_support.h"

#include "profile.h"
#include "script_positions.h"

#include <QTest>

using namespace narumo;
using namespace narumo::testing;

class ScriptPositionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString settingsPath(const char *name) const { return m_dir.filePath(QString(name) + ".ini"); }

private slots:
    void theNewestFiftyAreKeptOneEntryAScript()
    {
        const QString path = settingsPath("fifty");
        {
            Profile profile(path);
            ScriptPositions positions(profile);
            for (int i = 0; i <= ScriptPositions::kSize; ++i)
                QVERIFY(positions.remember(QString("/s/%1.wrd").arg(i), {i, 1, 0}));
            // Left again: moved to the top with its new place, not listed twice.
            QVERIFY(positions.remember("/s/10.wrd", {7, 8, 9}));
        }
        Profile restarted(path);
        const ScriptPositions positions(restarted);
        const QStringList paths = positions.paths();
        QCOMPARE(paths.size(), ScriptPositions::kSize);
        QCOMPARE(paths.first(), QString("/s/10.wrd"));
        QCOMPARE(paths.mid(1, 2), QStringList({"/s/50.wrd", "/s/49.wrd"}));
        QCOMPARE(paths.count("/s/10.wrd"), 1);
        QVERIFY(!paths.contains("/s/0.wrd")); // the oldest dropped out
        QCOMPARE(positions.positionOf("/s/10.wrd"), (ScriptPosition{7, 8, 9}));
        QCOMPARE(positions.positionOf("/s/1.wrd"), (ScriptPosition{1, 1, 0}));
        QCOMPARE(positions.positionOf("/s/0.wrd"), std::nullopt);
        QVERIFY(!readFile(path).contains("Script51="));
    }

    void twoEditorsKeepEachOthersEntries()
    {
        const QString path = writeFile(m_dir, "two.ini", "[Script Positions]\r\nScript1=3,1,1,/s/old.wrd\r\n");
        Profile firstProfile(path);
        Profile secondProfile(path);
        ScriptPositions first(firstProfile);
        ScriptPositions second(secondProfile);

        QVERIFY(first.remember("/s/a.wrd", {10, 0, 5}));
        QVERIFY(second.remember("/s/b.wrd", {20, 2, 15}));
        // The last editor to leave a script decides where it was left.
        QVERIFY(first.remember("/s/b.wrd", {30, 0, 25}));
        QCOMPARE(first.paths(), QStringList({"/s/b.wrd", "/s/a.wrd", "/s/old.wrd"}));

        Profile restartedProfile(path);
        const ScriptPositions restarted(restartedProfile);
        QCOMPARE(restarted.paths(), QStringList({"/s/b.wrd", "/s/a.wrd", "/s/old.wrd"}));
        QCOMPARE(restarted.positionOf("/s/b.wrd"), (ScriptPosition{30, 0, 25}));
        QCOMPARE(restarted.positionOf("/s/old.wrd"), (ScriptPosition{2, 0, 0}));
    }

    void pathsComeBackExactly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("commas") << QString("/s/a,b,,c.wrd");
        QTest::newRow("code page 932") << QString::fromUtf8("/s/うた 1.wrd");
        QTest::newRow("line breaks") << QString("/s/song\r\n[FONT]\r\nsize=1500\r\n.wrd");
        QTest::newRow("outside the code page") << QString::fromUtf8("/s/café 노래.wrd");
        QTest::newRow("blanks at the end") << QString("/s/song.wrd ");
        QTest::newRow("a URL's look") << QString("/s/file:x.wrd");
    }
    void pathsComeBackExactly()
    {
        QFETCH(QString, path);
        const QString file = m_dir.filePath(QString("paths-%1.ini").arg(QTest::currentDataTag()));
        {
            Profile profile(file);
            QVERIFY(ScriptPositions(profile).remember(path, {4, 3, 2}));
        }
        Profile restarted(file);
        QCOMPARE(ScriptPositions(restarted).positionOf(path), (ScriptPosition{4, 3, 2}));
        QCOMPARE(ScriptPositions(restarted).paths(), QStringList{path});
        QCOMPARE(restarted.readInt("FONT", "size", 0), 0);
    }

    // Entries written by hand: what cannot be read is passed over, a
    // number below 1 is the first line or column, and a path listed twice
    // counts where it is listed first.
    void entriesThatCannotBeReadArePassedOver()
    {
        const QString path = writeFile(m_dir, "damaged.ini",
                                       "[Script Positions]\r\n"
                                       "Script1=garbage\r\n"
                                       "Script2=1,2,/s/too-few.wrd\r\n"
                                       "Script3=0,-5,x,/s/low.wrd\r\n"
                                       "Script4=2,2,2,\r\n"
                                       "Script5=9,9,9,/s/low.wrd\r\n"
                                       "Script7=4,5,6,/s/after-a-gap.wrd\r\n");
        Profile profile(path);
        ScriptPositions positions(profile);
        QCOMPARE(positions.paths(), QStringList({"/s/low.wrd", "/s/after-a-gap.wrd"}));
        QCOMPARE(positions.positionOf("/s/low.wrd"), (ScriptPosition{0, 0, 0}));
        QCOMPARE(positions.positionOf("/s/after-a-gap.wrd"), (ScriptPosition{3, 4, 5}));

        // The next write puts the readable entries back in order.
        QVERIFY(positions.remember("/s/new.wrd", {0, 0, 0}));
        QCOMPARE(QString::fromLatin1(readFile(path)),
                 QString("[Script Positions]\r\n"
                         "Script1=1,1,1,/s/new.wrd\r\n"
                         "Script2=1,1,1,/s/low.wrd\r\n"
                         "Script3=4,5,6,/s/after-a-gap.wrd\r\n"));
    }
};

QTEST_MAIN(ScriptPositionsTest)
#include "script_positions_test.moc"
