// A session of random keys, edits, deletes, clears, saves and opens with the
// recovery journal on, for the kill test: after every action it prints the time
// and a digest of what the screen shows ("clean" for a table without unsaved
// changes), until it is killed.
//   journal_helper FOLDER SEED      run
//   journal_helper FOLDER restore   print the digest of what the journal gives back

#include "FakeDesktop.h"
#include "KeyScript.h"

#include "JournalFile.h"
#include "journal/Journal.h"
#include "session/CalcSession.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>

namespace {

QString digest(const QStringList &rows, const QString &readOut, const QString &description, const QString &fileName,
               const KeypadState &k)
{
    QStringList all = rows;
    all << readOut << description << fileName << QString::number(int(k.State)) << QString::number(k.DecimalEntered)
        << QString::number(k.OperandCount);
    for (const CalcValue *v : {&k.RunningResult, &k.SecondOperand, &k.PendingOperator, &k.EnteredNumber})
        all << QString::number(v->variant().index()) + v->toText();
    if (qEnvironmentVariableIsSet("JOURNAL_HELPER_FULL")) // for reading a failure
        return all.join(u'~');
    return QString::fromLatin1(
        QCryptographicHash::hash(all.join(u'\n').toUtf8(), QCryptographicHash::Md5).toHex().left(16));
}

// Answers as a user might: Yes to Delete and to overwriting, No to saving first.
class UserDesktop : public FakeDesktop
{
public:
    Answer messageBox(const QString &text, const QString &, Icon, Buttons buttons) override
    {
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return text.startsWith(QLatin1String("Save Calculator")) ? Answer::No : Answer::Yes;
    }
    std::optional<QString> openFileName(const QString &) override { return file; }
    std::optional<QString> saveFileName(const QString &, const FileType &) override { return file; }
    void showCalcDetails(CalcDetails &d) override
    {
        if (d.txtNumberEnabled) {
            d.txtNumber = number;
            d.cmdCalculate_Click();
        }
    }
    QString file, number;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString journals = folder + QStringLiteral("/journals");
    if (qstrcmp(argv[2], "restore") == 0) {
        std::vector<std::unique_ptr<DeadJournal>> dead = deadJournals(journals);
        // None, or killed before its first command was in the file: the table had just become unsaved.
        std::optional<Recovered> r = dead.empty() ? std::nullopt : readJournalFile(dead.front()->path());
        if (!r) {
            std::printf("clean\n");
            return 0;
        }
        CalcTable t;
        t.replaceRows(std::move(r->rows), 0, 0);
        const JournalFormat::State &s = r->state;
        std::printf("%s%s\n", qPrintable(digest(tableRows(t), s.readOut, s.description, s.fileName, s.keys)),
                    r->partial ? " partial" : "");
        return 0;
    }
    UserDesktop desk;
    CalcSession session(desk);
    Calculator &calc = session.calc;
    calc.Form_Load();
    QRandomGenerator random(quint32(QByteArray(argv[2]).toUInt()));
    const auto show = [&] {
        const QString d = calc.TableChanged() ? digest(tableRows(calc.Grid), calc.ReadOut(), calc.Description(),
                                                       calc.FileName(), calc.keys)
                                              : QStringLiteral("clean");
        std::printf("%lld %s\n", QDateTime::currentMSecsSinceEpoch(), qPrintable(d));
        std::fflush(stdout);
    };
    // Every command's end is a state the screen showed: printed before the
    // journal (connected after this) hands it to its writer.
    QObject::connect(&calc, &Calculator::commandEnded, [&] {
        if (!calc.inCommand())
            show();
    });
    session.keepJournal(journals);
    show();
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        const int action = random.bounded(40);
        // A command that may end with a clean table: killed in its middle, the
        // table it let go of is gone with it.
        if (action >= 34 && action <= 37) {
            std::printf("%lld clean-next\n", QDateTime::currentMSecsSinceEpoch());
            std::fflush(stdout);
        }
        desk.file = folder + QStringLiteral("/t%1.cal").arg(random.bounded(2));
        desk.number = QString::number(1 + random.bounded(99));
        if (action < 30)
            runKeys(calc, session.keypad, QString(QChar(u"0123456789.+-*/=CE0123456789+="[action])));
        else if (action == 30)
            calc.setDescription(QStringLiteral("Item %1").arg(random.bounded(1000)));
        else if (action == 31)
            calc.Grid.setCurrentCell(random.bounded(calc.Grid.Rows()), random.bounded(3));
        else if (action == 32)
            session.table.EditCalc();
        else if (action == 33)
            session.table.DeleteCalc();
        else if (action == 34)
            session.table.ClearGrid();
        else if (action == 35)
            session.files.NewTable();
        else if (action == 36)
            session.files.SaveTableAs();
        else if (action == 37)
            session.files.OpenFile();
        else
            runKeys(calc, session.keypad, QStringLiteral("12.5+7="));
        show();
    });
    step.start(10);
    return app.exec();
}
