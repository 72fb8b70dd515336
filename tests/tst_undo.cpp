// Undo and Redo: random sessions of every command, with bursts of undos and
// redos between them; after any undo or redo to step k, what the user sees
// (rows, current cell, read-out, keypad state, file name, the changed mark) is
// as it was at step k. A new command drops what was undone. Text typed in the
// description box is a step as it is typed, undone and redone as a text
// editor's typing is.

#include "RandomSession.h"

#include "JournalFile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct Seen {
    QStringList rows;
    int row, col;
    QString readOut, fileName;
    KeypadState keys;
    bool operator==(const Seen &o) const
    {
        return rows == o.rows && row == o.row && col == o.col && readOut == o.readOut && fileName == o.fileName &&
               keys == o.keys;
    }
};

QString shown(const Seen &s)
{
    return QStringLiteral("%1 @%2,%3 %4 %5 state %6 operands %7")
        .arg(s.rows.join(u'~'))
        .arg(s.row)
        .arg(s.col)
        .arg(s.readOut, s.fileName)
        .arg(int(s.keys.State))
        .arg(s.keys.OperandCount);
}

Seen seen(const Fixture &f)
{
    const Calculator &c = f.calc;
    return {tableRows(c.Grid), c.Grid.Row(), c.Grid.Col(), c.ReadOut(), c.FileName(), c.keys};
}

} // namespace

class tst_Undo : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void everyStepComesBack()
    {
        QSet<QString> kinds;
        for (quint32 seed = 1; seed <= 80; ++seed) {
            QTemporaryDir dir;
            // Every tenth on a tape of a few blocks of rows: the totals go on from
            // the block a change fell in.
            QStringList tape;
            for (int r = 0; seed % 10 == 0 && r < 3 * 4096; r += 3)
                tape << QStringLiteral("|%1.25| + ").arg(r) << QStringLiteral("|1.5|")
                     << QStringLiteral("| = | %1.75 ").arg(r + 1);
            if (!tape.isEmpty())
                tape << QStringLiteral("||");
            Fixture f(tape);
            f.session.totals.update(); // as the open of such a tape ends
            f.session.keepJournal(dir.filePath(QStringLiteral("journals")));
            UndoHistory &h = f.session.history;
            std::vector<Seen> states{seen(f)}; // states[k]: what step k left on the screen
            std::vector<bool> newTable{true};  // step k ended with a table just opened or emptied
            std::vector<bool> typing{false};   // step k was typing, which leaves the table as it was
            long cleanAt = 0;                  // the step the table was last opened or saved at
            quint64 made = 0;
            QRandomGenerator random(seed * 7919);
            // The totals kept as the rows change are those of a pass over the rows.
            const auto totalsKept = [&f] {
                const TapeTotals fresh(f.calc.Grid);
                QVERIFY(f.session.totals.grandTotal().equals(fresh.grandTotal()));
                QCOMPARE(f.session.totals.items(f.calc.Grid.Row()), fresh.items(f.calc.Grid.Row()));
            };
            const auto check = [&](const char *what) {
                totalsKept();
                const size_t k = h.position();
                QVERIFY2(states[k] == seen(f), qPrintable(QStringLiteral("seed %1, %2 to step %3:\nwant %4\ngot  %5")
                                                              .arg(seed)
                                                              .arg(what)
                                                              .arg(k)
                                                              .arg(shown(states[k]), shown(seen(f)))));
                bool clean = cleanAt >= 0;
                for (size_t j = std::min(k, size_t(cleanAt)) + 1; clean && j <= std::max(k, size_t(cleanAt)); ++j)
                    clean = typing[j];
                QCOMPARE(f.calc.TableChanged(), !clean);
            };
            randomSession(f, dir.path(), seed, 50, [&] {
                totalsKept();
                const size_t k = h.position();
                if (h.made() != made) {
                    // A new step: what was undone is gone, the clean step with it.
                    cleanAt = cleanAt >= long(k) ? -1 : cleanAt;
                    kinds.insert(h.undoText());
                    newTable.resize(k + 1);
                    typing.resize(k + 1);
                    typing[k] = h.undoText() == QStringLiteral("Undo Description");
                    newTable[k] = !typing[k] && !f.calc.TableChanged();
                    made = h.made();
                }
                // What changed outside a step (a click, a save) is what the next undo comes back to;
                // a table saved under a new name keeps it through its own steps.
                states.resize(k + 1);
                const QString was = states[k].fileName;
                states[k] = seen(f);
                for (size_t j = k; was != states[k].fileName && !newTable[j] && j-- > 0 && states[j].fileName == was;)
                    states[j].fileName = states[k].fileName;
                if (!f.calc.TableChanged())
                    cleanAt = long(k);
                // Now and then some undos, then some redos.
                if (random.bounded(3) != 0)
                    return;
                for (int n = random.bounded(1, 6); n > 0 && h.canUndo(); --n) {
                    h.undo();
                    QCOMPARE(h.made(), made); // Undo makes no step
                    kinds.insert(h.redoText());
                    check("undo");
                }
                for (int n = random.bounded(6); n > 0 && h.canRedo() && h.position() + 1 < states.size(); --n) {
                    h.redo();
                    check("redo");
                }
            });
            // All the way back, and forward to the end.
            while (h.canUndo()) {
                h.undo();
                check("undo");
            }
            while (h.canRedo() && h.position() + 1 < states.size()) {
                h.redo();
                check("redo");
            }
            // The journal heard the undos and redos as commands: it holds what is shown.
            f.session.journal->sync(false);
            if (f.calc.TableChanged()) {
                std::optional<Recovered> back = readJournalFile(f.session.journal->path());
                QVERIFY(back && !back->partial);
                CalcTable t;
                t.replaceRows(std::move(back->rows), 0, 0);
                QCOMPARE(tableRows(t), tableRows(f.calc.Grid));
                QVERIFY(back->state.keys == f.calc.keys);
            }
            if (QTest::currentTestFailed())
                return;
        }
        // Every kind of command was undone and redone.
        for (const char *kind : {"Undo Digit 5", "Undo Equals", "Undo Edit", "Undo Delete", "Undo Clear Table",
                                 "Undo New", "Undo Open", "Redo Description"})
            QVERIFY2(kinds.contains(QString::fromLatin1(kind)), kind);
    }

    // Random typing, keys, typing taken back letter by letter (as the box's own
    // Undo does), Undo and Redo, against a model of a text editor's history:
    // typing after typing is one step, typing back to where it began is none, a
    // new step drops what was undone, Undo and Redo make no step.
    void typingIsUndoneAsInAnEditor()
    {
        for (quint32 seed = 1; seed <= 200; ++seed) {
            Fixture f;
            UndoHistory &h = f.session.history;
            struct Model {
                QString description;
                QStringList rows;
                bool typing; // the step that led here was typing
                QString key; // else the key it was
            };
            std::vector<Model> steps{{QString(), tableRows(f.calc.Grid), false, QString()}};
            size_t at = 0;
            bool open = false; // more typing joins the step at `at`
            const auto push = [&](bool typing, const QString &key = QString()) {
                steps.resize(at + 1);
                steps.push_back({f.calc.Description(), tableRows(f.calc.Grid), typing, key});
                ++at;
                open = typing;
            };
            QRandomGenerator random(seed);
            QString script;
            for (int action = 0; action < 40; ++action) {
                const int kind = random.bounded(6);
                script += QString::number(kind);
                const bool changed = f.calc.TableChanged();
                if (kind <= 1) { // a letter typed, or the last one taken back
                    const QString now = f.calc.Description();
                    const QString next =
                        kind == 0 || now.isEmpty() ? now + QChar(u'a' + random.bounded(26)) : now.chopped(1);
                    f.calc.setDescription(next);
                    if (open && at + 1 == steps.size() && steps[at].typing) {
                        steps[at].description = next;
                        if (next == steps[at - 1].description) { // back where it began
                            steps.pop_back();
                            --at;
                            open = false;
                        }
                    } else {
                        push(true);
                    }
                } else if (kind == 2) {
                    const int key = random.bounded(3);
                    f.keys(QString(QChar(u"12+"[key])));
                    push(false, QStringLiteral(" Digit 1| Digit 2| Add").split(u'|')[key]);
                } else if (kind <= 4) {
                    h.undo();
                    at -= at > 0 ? 1 : 0;
                    open = false;
                } else {
                    h.redo();
                    at += at + 1 < steps.size() ? 1 : 0;
                    open = false;
                }
                const QString where = QStringLiteral("seed %1, actions %2").arg(seed).arg(script);
                const auto name = [&](size_t k) {
                    return steps[k].typing ? QStringLiteral(" Description") : steps[k].key;
                };
                QVERIFY2(f.calc.Description() == steps[at].description, qPrintable(where));
                QVERIFY2(tableRows(f.calc.Grid) == steps[at].rows, qPrintable(where));
                QVERIFY2(h.undoText() == "Undo" + (at > 0 ? name(at) : QString()), qPrintable(where));
                QVERIFY2(h.redoText() == "Redo" + (at + 1 < steps.size() ? name(at + 1) : QString()),
                         qPrintable(where));
                QVERIFY2(kind > 1 || f.calc.TableChanged() == changed, qPrintable(where)); // typing changes no table
            }
        }
    }

    // After "5 + 3", Undo, "4 =", the tape reads 5 + 4 = 9; a cleared table and a
    // deleted calculation come back; a new command drops the redo.
    void examples()
    {
        Fixture f;
        UndoHistory &h = f.session.history;
        f.keys("5+3");
        f.keys("{rent}"); // typed since the last key: Undo takes it back first, Redo brings it back
        h.undo();
        QCOMPARE(f.calc.Description(), QString());
        QCOMPARE(h.redoText(), QStringLiteral("Redo Description"));
        h.redo();
        QCOMPARE(f.calc.Description(), QStringLiteral("rent"));
        h.undo();
        h.undo();
        QCOMPARE(h.redoText(), QStringLiteral("Redo Digit 3"));
        f.keys("4=");
        QVERIFY(!h.canRedo());
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|5.| + ", "|4.|", "| = | 9 ", "||"}));
        const QStringList full = tableRows(f.calc.Grid);
        f.desk.answers.push_back(Desktop::Answer::No);
        f.table.ClearGrid();
        QCOMPARE(h.undoText(), QStringLiteral("Undo Clear Table"));
        h.undo();
        QCOMPARE(tableRows(f.calc.Grid), full);
        QVERIFY(f.calc.TableChanged());
        h.redo();
        QCOMPARE(f.calc.Grid.Rows(), 1);
        QVERIFY(!f.calc.TableChanged());
    }

    // A table far over the history's budget let go of by Clear Table can be taken
    // back; once another command follows, it leaves the history and what the
    // history holds is within the budget again.
    void bigDiscardComesBack()
    {
        Fixture f;
        UndoHistory &h = f.session.history;
        RowStore rows;
        const size_t count = 5 * UndoHistory::Budget / sizeof(PackedRow); // past any floor a history might keep
        rows.resize(count);
        rows[0].setCellsUtf8("Rent", "500.", " + ");
        f.calc.Grid.replaceRows(std::move(rows), int(count) - 1, 0);
        f.calc.setTableChanged(true);
        f.desk.answers.push_back(Desktop::Answer::No);
        QVERIFY(f.table.ClearGrid());
        QVERIFY(h.bytes() > UndoHistory::Budget); // it holds the table let go of
        QCOMPARE(h.undoText(), QStringLiteral("Undo Clear Table"));
        h.undo();
        QCOMPARE(f.calc.Grid.Rows(), int(count));
        QCOMPARE(f.calc.Grid.cell(0, 0), QStringLiteral("Rent"));
        QVERIFY(h.bytes() < UndoHistory::Budget); // weighed again: the step holds the empty table now
        h.redo();
        QVERIFY(h.bytes() > UndoHistory::Budget);
        f.keys("5");
        f.keys("+");
        QVERIFY2(h.bytes() <= UndoHistory::Budget + (size_t(1) << 20), qPrintable(QString::number(h.bytes())));
        QVERIFY(h.canUndo());
    }
};

QTEST_GUILESS_MAIN(tst_Undo)
#include "tst_undo.moc"
