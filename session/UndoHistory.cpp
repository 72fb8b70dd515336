#include "session/UndoHistory.h"

#include "engine/Calculator.h"

#include <QCoreApplication>

namespace {

QString undoTr(const char *text) { return QCoreApplication::translate("Undo", text); }

bool operator==(const TableFile &a, const TableFile &b) { return a.path == b.path && a.stamp == b.stamp; }

size_t bytesOf(const QString &s) { return size_t(s.size()) * 2; }

} // namespace

UndoHistory::UndoHistory(Calculator &calc, FileCommands &files, QObject *parent)
    : QObject(parent), c_(calc), files_(files)
{
    connect(&c_, &Calculator::commandStarted, this, &UndoHistory::began);
    connect(&c_, &Calculator::commandEnded, this, &UndoHistory::ended);
    // Declared clean outside any command (the start): this is the clean step.
    connect(&c_, &Calculator::markedClean, this, [this] {
        if (!c_.inCommand())
            clean_ = long(done_);
    });
}

QString UndoHistory::undoText() const
{
    return canUndo() ? undoTr("Undo %1").arg(undoTr(steps_[done_ - 1].name)) : undoTr("Undo");
}

QString UndoHistory::redoText() const
{
    return canRedo() ? undoTr("Redo %1").arg(undoTr(steps_[done_].name)) : undoTr("Redo");
}

UndoHistory::State UndoHistory::state() const
{
    return State{c_.ReadOut(),  c_.Description(), c_.FileName(),     c_.keys,
                 c_.Grid.Row(), c_.Grid.Col(),    files_.tableFile()};
}

bool UndoHistory::same(const State &a, const State &b)
{
    return a.readOut == b.readOut && a.description == b.description && a.fileName == b.fileName && a.keys == b.keys &&
           a.file == b.file;
}

void UndoHistory::began()
{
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
        // A new step: what was undone cannot be redone any more.
        for (size_t i = done_; i < steps_.size(); ++i)
            bytes_ -= steps_[i].bytes;
        steps_.erase(steps_.begin() + long(done_), steps_.end());
        if (clean_ > long(done_))
            clean_ = -1;
        size_t bytes = sizeof(Step) + 2 * (bytesOf(before_.readOut) + bytesOf(before_.description));
        for (const CalcTable::Change &ch : log_)
            bytes += sizeof ch + ch.text.size() + ch.rows.bytesUsed();
        const char *name = c_.commandName() ? c_.commandName() : QT_TRANSLATE_NOOP("Undo", "Change");

        steps_.push_back(Step{name, std::move(log_), before_, after, bytes, !c_.TableChanged()});
        bytes_ += bytes;
        ++done_;
        ++made_;
        // The oldest steps go first, the last MinSteps only past MaxBytes.
        while (bytes_ > Budget && (steps_.size() > MinSteps || bytes_ > MaxBytes) && done_ > 0) {
            bytes_ -= steps_.front().bytes;
            // A huge table goes on a thread of its own, and its memory back to the system.
            if (steps_.front().bytes >= Budget)
                RowStore::letGoOfInBackground(
                    std::make_shared<CalcTable::ChangeLog>(std::move(steps_.front().changes)));
            steps_.pop_front();
            --done_;
            clean_ = clean_ > 0 ? clean_ - 1 : -1;
        }
    } else if (before_.fileName != after.fileName || !(before_.file == after.file))
        carryFile(before_, after);
    log_ = CalcTable::ChangeLog();
    if (!c_.TableChanged())
        clean_ = long(done_);
    emit changed();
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
        files_.restoreFile(to.file);
    if (to.readOut != from.readOut)
        c_.setReadOut(to.readOut);
    if (to.description != from.description)
        c_.setDescription(to.description);
    if (to.keys != from.keys)
        c_.keys = to.keys;
    c_.Grid.setCurrentCell(to.row, to.col);
}

void UndoHistory::step(bool back)
{
    if (back ? !canUndo() : !canRedo())
        return;
    applying_ = true;
    {
        Calculator::Command command(c_);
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
        restore(back ? s.before : s.after, back ? s.after : s.before);
        c_.setTableChanged(long(done_) != clean_);
    }
    applying_ = false;
    emit changed();
}
