// An unsaved table survives SIGKILL: journal_helper works a random session and is
// killed at a random moment, again and again; the journal it leaves must give
// back what the helper showed at most one second before the kill (or anything
// it showed later).

#include <QDateTime>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString Helper = QStringLiteral(JOURNAL_HELPER);
constexpr int Kills = 100;
constexpr int AtOnce = 4; // helpers run side by side

struct Run {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> process;
    qint64 killAt = 0; // when to kill it, ms since the epoch
    qint64 killedAt = 0;
};

} // namespace

class tst_KillJournal : public QObject
{
    Q_OBJECT
private slots:
    void killedSessionComesBack()
    {
        QRandomGenerator rng(20261207);
        int kills = 0, partial = 0, clean = 0;
        while (kills < Kills) {
            std::vector<Run> runs;
            for (int i = 0; i < AtOnce && kills + i < Kills; ++i) {
                Run run;
                run.dir = std::make_unique<QTemporaryDir>();
                run.process = std::make_unique<QProcess>();
                run.process->start(Helper, {run.dir->path(), QString::number(kills + i + 1)});
                QVERIFY(run.process->waitForStarted());
                run.killAt = QDateTime::currentMSecsSinceEpoch() + 300 + rng.bounded(1700);
                runs.push_back(std::move(run));
            }
            for (Run &run : runs) {
                const qint64 wait = run.killAt - QDateTime::currentMSecsSinceEpoch();
                if (wait > 0)
                    QThread::msleep(static_cast<unsigned long>(wait));
                run.killedAt = QDateTime::currentMSecsSinceEpoch();
                run.process->kill();
                run.process->waitForFinished(10000);
            }
            for (Run &run : runs) {
                ++kills;
                // What was shown when: the state at kill - 1 s, and every one after it.
                const QList<QByteArray> lines = run.process->readAllStandardOutput().split('\n');
                QSet<QByteArray> allowed;
                QByteArray before;
                QHash<QByteArray, qint64> lastShown;
                for (const QByteArray &line : lines) {
                    const QList<QByteArray> f = line.split(' ');
                    if (f.size() != 2)
                        continue;
                    lastShown[f[1]] = f[0].toLongLong();
                    if (f[0].toLongLong() <= run.killedAt - 1000)
                        before = f[1];
                    else
                        allowed.insert(f[1]);
                }
                if (!before.isEmpty())
                    allowed.insert(before);
                // Killed in the middle of a save, New, Clear Table or Open: clean, as it was to end.
                if (allowed.contains("clean-next"))
                    allowed.insert("clean");
                QVERIFY2(!allowed.isEmpty(), "the helper showed nothing");
                QProcess restore;
                restore.start(Helper, {run.dir->path(), QStringLiteral("restore")});
                QVERIFY(restore.waitForFinished(30000));
                const QList<QByteArray> got = restore.readAllStandardOutput().trimmed().split(' ');
                partial += got.size() > 1;
                clean += got.first() == "clean";
                const qint64 shown = lastShown.value(got.first(), -1);
                QVERIFY2(allowed.contains(got.first()),
                         qPrintable(QStringLiteral("kill %1: the journal gave %2, not what was shown from 1 s before "
                                                   "the kill on (%3 states); %4")
                                        .arg(kills)
                                        .arg(QString::fromLatin1(got.first()))
                                        .arg(allowed.size())
                                        .arg(shown < 0 ? QStringLiteral("never shown")
                                                       : QStringLiteral("last shown %1 ms before the kill")
                                                             .arg(run.killedAt - shown))));
            }
        }
        qInfo("%d kills: every journal gave what was shown; %d tables were clean, %d journals torn at the end", kills,
              clean, partial);
    }
};

QTEST_GUILESS_MAIN(tst_KillJournal)
#include "tst_killjournal.moc"
