#pragma once
// Undo and Redo of whole commands. Every command the user runs (a key,
// Calculate, a delete, a clear, New, Open, a restore) is one step, and so is
// text typed in the description box, recorded as it is typed (typing after
// typing grows one step, as a text editor merges it): what it took
// away from the table (old cells, rows cut or removed, the table it replaced:
// moved or shared, never copied) and the state before and after it (read-out,
// description, keypad, current cell, file name and stamp). Undo and Redo are
// commands themselves: what records the table (the journal) hears them as any.
// The table counts as changed exactly when it is not at the step it was last
// opened or saved at.

#include "engine/CalcTable.h"
#include "engine/KeypadState.h"
#include "io/TableFile.h"

#include <QObject>
#include <QString>
#include <deque>

class Calculator;

class UndoHistory : public QObject
{
    Q_OBJECT
public:
    // The last step always stays, whatever it holds (a table of millions of rows
    // let go of by Clear Table, New or Open can always be taken back); the older
    // steps go, oldest first, once they hold more than Budget bytes between them.
    // What a step holds is weighed again after every undo and redo, and what
    // goes is freed on a thread of its own.
    static constexpr size_t Budget = size_t(64) << 20;
    static constexpr size_t LetGoInBackground = size_t(1) << 20;

    UndoHistory(Calculator &calc, TableFile &file, QObject *parent = nullptr);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // "Undo Delete", "Redo Typing"; "Undo", "Redo" when there is none.
    QString undoText() const;
    QString redoText() const;
    void undo() { step(true); }
    void redo() { step(false); }

    size_t steps() const { return steps_.size(); }
    // Steps done (the position in the history), and steps ever made.
    size_t position() const { return done_; }
    quint64 made() const { return made_; }
    size_t bytes() const { return bytes_; }

signals:
    // Whether and what can be undone or redone changed.
    void changed();

private:
    struct State {
        QString readOut, description, fileName;
        KeypadState keys;
        int row = 0, col = 0;
        TableFile file;
    };
    struct Step {
        const char *name;
        CalcTable::ChangeLog changes;
        State before, after;
        size_t bytes;
        bool newTable;       // it ended with a table just opened or emptied (New, Open, Clear Table)
        bool typing = false; // text typed in the description box: the table is as it was
    };
    State state() const;
    static size_t weigh(const Step &s);
    // A new step after the one done last: what was undone cannot be redone any more.
    void push(Step step);
    // Lets go of the oldest steps while those before the last hold more than Budget.
    void keepWithinBudget();
    // Frees steps off the user's path.
    static void letGo(std::deque<Step> &&steps);
    static bool same(const State &a, const State &b);
    void restore(const State &to, const State &from);
    void carryFile(const State &was, const State &now);
    void began();
    void ended();
    void typed();
    // Whether the table at step `at` is as it was last opened or saved (typing
    // between changes nothing of it).
    bool cleanAt(size_t at) const;
    void step(bool back);

    Calculator &c_;
    TableFile &file_;
    std::deque<Step> steps_;
    size_t done_ = 0; // steps done; the next undo takes back steps_[done_ - 1]
    long clean_ = 0;  // done_ when the table was last opened or saved; -1 when gone
    size_t bytes_ = 0;
    quint64 made_ = 0;
    bool applying_ = false;
    bool typingOpen_ = false; // the last step is typing that more typing joins
    CalcTable::ChangeLog log_;
    State before_;
    QString landed_; // the description as the last step left it
};
