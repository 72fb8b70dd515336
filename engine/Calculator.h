#pragma once
// Everything the main window owns for the whole run, without any widget: the
// Calculation Table, the read-out, the description, the keypad's state, the
// current file name and TableChanged. Operations of every part of the program
// work on it; the window is a view that follows its signals.

#include "engine/CalcTable.h"
#include "engine/KeypadState.h"
#include "engine/NumberView.h"

#include <QObject>
#include <QString>
#include <functional>

class Desktop;

class Calculator : public QObject
{
    Q_OBJECT
public:
    static constexpr int DescriptionMaxLength = 35;

    explicit Calculator(Desktop &desktop, QObject *parent = nullptr);

    Desktop &desktop() const { return desktop_; }
    CalcTable Grid;

    // The start-up state of the window: column widths, read-out "0.", keypad state,
    // TableChanged cleared, default pointer.
    void Form_Load();

    const QString &ReadOut() const { return readOut_; }
    void setReadOut(const QString &text);

    const QString &Description() const { return description_; }
    void setDescription(const QString &text);

    // Empty means untitled; the title follows it.
    const QString &FileName() const { return fileName_; }
    void setFileName(const QString &name);
    QString Title() const;

    // Whether the table holds changes that were not saved.
    bool TableChanged() const { return tableChanged_; }
    void setTableChanged(bool changed);

    KeypadState keys;

    // How numbers are shown to the user (and whether digits are keyed as
    // hundredths); the table and the files keep the full numbers.
    const NumberView &view() const { return view_; }
    void setView(const NumberView &view);
    // The read-out as shown: the number being keyed as it is keyed, anything
    // else through the view.
    QString shownReadOut() const;

    // The table reset to its one empty entry row (New, Open, Clear Table).
    void resetTable();
    // What C does: the read-out "0.", no number being keyed and no calculation
    // pending (C, and New, Open and Clear Table, so that nothing is carried past
    // them unseen).
    void endCalculation();
    // The pending operation alone ends (a number being typed stays): the next
    // number keyed starts a calculation of its own.
    void endPendingOperation();
    // After the tape changed under the keypad (Calculate, Delete): where the keypad
    // goes on from a result ("=" came last, or `closed`: the recalculation just
    // closed the calculation being keyed), it takes the result the tape now shows
    // above the entry row, and the read-out shows it; with no result there, it
    // ends the calculation as C does.
    void followTape(bool closed);

    // A command of the user's (a key, Calculate, a delete, a clear, an open, a
    // restore) runs while one of these lives, message boxes inside it included.
    // commandEnded() is sent when the outermost one ends: what keeps a record of
    // the table (the recovery journal) takes only states that were on the screen.
    class Command
    {
    public:
        // `name` says what the user would call the command ("Delete"); the
        // outermost named one names it (Undo's text).
        explicit Command(Calculator &calc, const char *name = nullptr) : c_(calc)
        {
            if (c_.commandDepth_++ == 0) {
                c_.commandName_ = nullptr;
                c_.told_ = nullptr;
                emit c_.commandStarted();
            }
            if (name && !c_.commandName_)
                c_.commandName_ = name;
        }
        ~Command()
        {
            if (--c_.commandDepth_ == 0)
                emit c_.commandEnded();
        }
        Command(const Command &) = delete;
        Command &operator=(const Command &) = delete;

    private:
        Calculator &c_;
    };
    bool inCommand() const { return commandDepth_ > 0; }
    // The name of the command running or just ended (untranslated), or null.
    const char *commandName() const { return commandName_; }
    // What the command running did to the tape, in words for a user who cannot
    // see it ("Calculation deleted"): made only when asked for, once it ended.
    void tell(std::function<QString()> what) { told_ = std::move(what); }
    QString told() const { return told_ ? told_() : QString(); }

signals:
    void readOutChanged(const QString &text);
    void descriptionChanged(const QString &text);
    void titleChanged(const QString &title);
    void tableChangedChanged(bool changed);
    // The table was just declared saved or deliberately discarded (every
    // setTableChanged(false), whether the flag changed or not).
    void markedClean();
    void commandStarted();
    void commandEnded();
    void viewChanged();

private:
    Desktop &desktop_;
    QString readOut_ = QStringLiteral("0.");
    QString description_;
    QString fileName_;
    bool tableChanged_ = false;
    NumberView view_;
    int commandDepth_ = 0;
    const char *commandName_ = nullptr;
    std::function<QString()> told_;
};
