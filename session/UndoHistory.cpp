#include "session/UndoHistory.h"

#include "engine/Calculator.h"

#include <QCoreApplication>

namespace {

bool operator==(const TableFile &a, const TableFile &b) { return a.path == b.path && a.stamp == b.stamp; }

size_t bytesOf(const QString &s) { return size_t(s.size()) * 2; }

} // namespace

UndoHistory::UndoHistory(Calculator &calc, TableFile &file, QObject *parent) : QObject(parent), c_(calc), file_(file)
{
    connect(&c_, &Calculator::commandStarted, this, &UndoHistory::began);
    connect(&c_, &Calculator::commandEnded, this, &UndoHistory::ended);
    connect(&c_, &Calculator::descriptionChanged, this, &UndoHistory::typed);
    // Declared clean outside any command (the start): this is the clean step.
    connect(&c_, &Calculator::markedClean, this, [this] {
        if (!c_.inCommand())
            clean_ = long(done_);
    });
}

QString UndoHistory::undoText() const
{
    return canUndo() ? QCoreApplication::translate("Undo", "Undo %1")
                           .arg(QCoreApplication::translate("Undo", steps_[done_ - 1].name))
                     : QCoreApplication::translate("Undo", "Undo");
}

QString UndoHistory::redoText() const
{
    return canRedo() ? QCoreApplication::translate("Undo", "Redo %1")
                           .arg(QCoreApplication::translate("Undo", steps_[done_].name))
                     : QCoreApplication::translate("Undo", "Redo");
}

UndoHistory::State UndoHistory::state() const
{
    return State{c_.ReadOut(), c_.Description(), c_.FileName(), c_.keys, c_.Grid.Row(), c_.Grid.Col(), file_};
}

bool UndoHistory::same(const State &a, const State &b)
{
    return a.readOut == b.readOut && a.description == b.description && a.fileName == b.fileName && a.keys == b.keys &&
           a.file == b.file;
}

void UndoHistory::began()
{
    typingOpen_ = false;
    if (applying_)
        return;
    before_ = state();
    log_.clear();
    c_.Grid.recordInto(&log_);
}

void UndoHistory::ended()
{
    if (applying_)
        return;
    c_.Grid.recordInto(nullptr);
    const State after = state();
    // A step is a command the user would name (not a save, a print or a search),
    // or anything that changed the rows.
    if (!log_.empty() || (c_.commandName() && !same(before_, after))) {
        const char *name = c_.commandName() ? c_.commandName() : QT_TRANSLATE_NOOP("Undo", "Change");
        push(Step{name, std::move(log_), before_, after, 0, !c_.TableChanged()});
    } else if (before_.fileName != after.fileName || !(before_.file == after.file))
        carryFile(before_, after);
    log_ = CalcTable::ChangeLog();
    if (!c_.TableChanged())
        clean_ = long(done_);
    landed_ = c_.Description();
    typingOpen_ = false;
    emit changed();
}

void UndoHistory::typed()
{
    if (applying_ || c_.inCommand())
        return; // a command's own change of the description is in its step
    const State now = state();
    if (typingOpen_ && done_ == steps_.size() && done_ > 0 && steps_.back().typing) {
        Step &s = steps_.back();
        bytes_ -= s.bytes;
        if (s.before.description == now.description) { // typed back to where it began: no step at all
            steps_.pop_back();
            --done_;
            clean_ = std::min(clean_, long(done_));
            typingOpen_ = false;
        } else {
            s.after = now;
            s.bytes = weigh(s);
            bytes_ += s.bytes;
        }
    } else {
        State before = now;
        before.description = landed_;
        Step s{QT_TRANSLATE_NOOP("Undo", "Description"), {}, before, now, 0, false};
        s.typing = true;
        push(std::move(s));
        if (!c_.TableChanged())
            clean_ = long(done_);
        typingOpen_ = true;
    }
    landed_ = c_.Description();
    emit changed();
}

bool UndoHistory::cleanAt(size_t at) const
{
    if (clean_ < 0)
        return false;
    for (size_t i = std::min(at, size_t(clean_)); i < std::max(at, size_t(clean_)); ++i)
        if (!steps_[i].typing)
            return false;
    return true;
}

size_t UndoHistory::weigh(const Step &s)
{
    size_t bytes = sizeof(Step) + 2 * (bytesOf(s.before.readOut) + bytesOf(s.before.description) +
                                       bytesOf(s.after.readOut) + bytesOf(s.after.description));
    for (const CalcTable::Change &ch : s.changes)
        bytes += sizeof ch + ch.text.size() + ch.rows.bytesUsed();
    return bytes;
}

void UndoHistory::push(Step step)
{
    std::deque<Step> undone;
    for (size_t i = done_; i < steps_.size(); ++i) {
        bytes_ -= steps_[i].bytes;
        undone.push_back(std::move(steps_[i]));
    }
    steps_.erase(steps_.begin() + long(done_), steps_.end());
    letGo(std::move(undone));
    if (clean_ > long(done_))
        clean_ = -1;
    step.bytes = weigh(step);
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++done_;
    ++made_;
    keepWithinBudget();
}

void UndoHistory::keepWithinBudget()
{
    // The steps Undo and Redo would take next stay; of the rest, the oldest go
    // first. Steps undone are newer than any done and go only when a new step
    // replaces them.
    const auto spared = [this] { return steps_[done_ - 1].bytes + (done_ < steps_.size() ? steps_[done_].bytes : 0); };
    std::deque<Step> old;
    while (done_ > 1 && bytes_ - spared() > Budget) {
        bytes_ -= steps_.front().bytes;
        old.push_back(std::move(steps_.front()));
        steps_.pop_front();
        --done_;
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
    letGo(std::move(old));
}

void UndoHistory::letGo(std::deque<Step> &&steps)
{
    size_t bytes = 0;
    for (const Step &s : steps)
        bytes += s.bytes;
    // A big table goes on a thread of its own, and its memory back to the system;
    // a few keys' steps go here.
    if (bytes >= LetGoInBackground)
        RowStore::letGoOfInBackground(std::make_shared<std::deque<Step>>(std::move(steps)));
}

void UndoHistory::carryFile(const State &was, const State &now)
{
    // Saved (under a new name, or with a new stamp): the steps of this table,
    // back to the one that gave it its old name, belong to the file as it is now.
    const auto move = [&](State &s) {
        if (s.fileName != was.fileName || !(s.file == was.file))
            return false;
        s.fileName = now.fileName;
        s.file = now.file;
        return true;
    };
    for (size_t i = done_; i-- > 0;) {
        move(steps_[i].after);
        if (steps_[i].newTable || !move(steps_[i].before))
            break;
    }
    for (size_t i = done_; i < steps_.size() && !steps_[i].newTable; ++i) {
        move(steps_[i].before);
        if (!move(steps_[i].after))
            break;
    }
}

void UndoHistory::restore(const State &to, const State &from)
{
    // What the step changed, and only that, goes back.
    if (to.fileName != from.fileName)
        c_.setFileName(to.fileName);
    if (!(to.file == from.file))
        file_ = to.file; // the file the table was last opened from or saved to
    if (to.readOut != from.readOut)
        c_.setReadOut(to.readOut);
    if (c_.Description() != to.description) // typed text is a step of its own: all of it is in the history
        c_.setDescription(to.description);
    if (to.keys != from.keys)
        c_.keys = to.keys;
    c_.Grid.setCurrentCell(to.row, to.col);
}

void UndoHistory::step(bool back)
{
    typingOpen_ = false;
    if (back ? !canUndo() : !canRedo())
        return;
    applying_ = true;
    {
        // However the step ends (a revert out of memory included), the table
        // records into no log of this function's and the history is not left applying.
        struct Done {
            UndoHistory &h;
            ~Done()
            {
                h.c_.Grid.recordInto(nullptr);
                h.applying_ = false;
            }
        } done{*this};
        Calculator::Command command(c_);
        const QString what = back ? undoText() : redoText();
        const QString readOut = c_.ReadOut();
        Step &s = steps_[back ? --done_ : done_++];
        // Where the user has moved the current cell since, a redo (an undo) brings it back there.
        State &now = back ? s.after : s.before;
        now.row = c_.Grid.Row();
        now.col = c_.Grid.Col();
        CalcTable::ChangeLog inverse;
        c_.Grid.recordInto(&inverse);
        c_.Grid.revert(std::move(s.changes));
        c_.Grid.recordInto(nullptr);
        s.changes = std::move(inverse);
        // It holds what it took back now: weighed again.
        bytes_ -= s.bytes;
        s.bytes = weigh(s);
        bytes_ += s.bytes;
        restore(back ? s.before : s.after, back ? s.after : s.before);
        c_.setTableChanged(!cleanAt(done_));
        // Said as the menu item read ("Undo Edit"), then the read-out if it changed.
        c_.tell([what, readOut, &calc = c_] {
            return calc.ReadOut() == readOut ? what : tr("%1: %2").arg(what, calc.ReadOut().trimmed());
        });
    }
    landed_ = c_.Description();
    keepWithinBudget();
    emit changed();
}
