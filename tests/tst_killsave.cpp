// A save killed at any moment leaves the file whole: byte for byte the old
// content or the new, never a mixture or a piece. The saving is done by
// save_helper (the program's own save path) on a table of 200,000 rows, killed
// with SIGKILL at random moments of the save, over and over.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int Rows = 200000;
const QString Helper = QStringLiteral(SAVE_HELPER);

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the helper to the end, or kills it `killAfterUs` microseconds after it
// starts saving; returns how long the save ran.
qint64 save(const QString &path, int seed, qint64 killAfterUs = -1)
{
    QProcess p;
    QStringList arguments{path, QString::number(Rows), QString::number(seed)};
    if (qEnvironmentVariableIsSet("QUILLO_NAMED"))
        arguments << QStringLiteral("named");
    p.start(Helper, arguments);
    if (!p.waitForStarted() || !p.waitForReadyRead(60000))
        return -1;
    QElapsedTimer t;
    t.start();
    if (killAfterUs >= 0) {
        QThread::usleep(static_cast<unsigned long>(killAfterUs));
        p.kill();
    }
    p.waitForFinished(60000);
    return t.nsecsElapsed() / 1000;
}

} // namespace

class tst_KillSave : public QObject
{
    Q_OBJECT
private slots:
    // Once with the content in a file without a name until the rename, once with a
    // named hidden file from the start (what kills leave then, the next save sweeps).
    void killedSaveLeavesOldOrNew_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("unnamed") << false;
        QTest::newRow("named") << true;
    }
    void killedSaveLeavesOldOrNew()
    {
        QFETCH(bool, named);
        if (named)
            qputenv("QUILLO_NAMED", "1");
        else
            qunsetenv("QUILLO_NAMED");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tape.cal"));
        // The two contents a kill may leave: seed 1 saved whole, and seed 2.
        QVERIFY(save(path, 2) > 0);
        const QByteArray fresh = contentOf(path);
        const qint64 duration = save(path, 1);
        const QByteArray old = contentOf(path);
        QCOMPARE(old.size(), qsizetype(76) * Rows);
        QVERIFY(old != fresh);

        QRandomGenerator rng(20261207);
        int leftOld = 0, leftNew = 0;
        qsizetype leftBeside = 0; // hidden files seen beside the file after a kill
        for (int i = 0; i < 60; ++i) {
            save(path, 2, qint64(rng.bounded(quint32(duration * 12 / 10 + 1))));
            const QByteArray now = contentOf(path);
            QVERIFY2(now == old || now == fresh,
                     qPrintable(QStringLiteral("kill %1 left %2 bytes").arg(i).arg(now.size())));
            if (now == old) {
                ++leftOld;
                leftBeside = std::max(leftBeside, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() - 1);
            } else {
                ++leftNew;
                QVERIFY(save(path, 1) > 0); // back to the old content for the next kill
            }
        }
        qInfo("60 kills over a save of %lld us: %d left the old file, %d the new", duration, leftOld, leftNew);
        QVERIFY2(leftOld > 0, "no kill landed during a save");

        // Whatever a killed save left beside the file is gone after the next save.
        qInfo("up to %lld files left beside it by killed saves", qlonglong(leftBeside));
        if (named)
            QVERIFY2(leftBeside > 0, "no kill left its hidden file: the sweep went untested");
        QVERIFY(save(path, 2) > 0);
        QCOMPARE(contentOf(path), fresh);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tape.cal"});
    }
};

QTEST_GUILESS_MAIN(tst_KillSave)
#include "tst_killsave.moc"
