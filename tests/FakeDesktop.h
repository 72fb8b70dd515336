#pragma once
// A scripted desktop for headless tests: answers questions and file dialogs from
// queues, and records every message, pointer change and focus move.

#include "engine/Desktop.h"
#include "files/FileDialogs.h"
#include "files/PrintJob.h"
#include "table/CalcDetails.h"
#include "table/TableDialogs.h"

#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>

class FakeDesktop : public Desktop, public FileDialogs, public TableDialogs
{
public:
    struct Message {
        QString text, caption;
        Icon icon;
        Buttons buttons;
        QString describe() const
        {
            static const char *icons[] = {"information", "exclamation", "question"};
            static const char *kinds[] = {"OK", "YesNo", "RestoreDiscard", "YesNo, No first"};
            return QStringLiteral("%1|%2|%3|%4")
                .arg(text, caption, QLatin1String(icons[static_cast<int>(icon)]),
                     QLatin1String(kinds[static_cast<int>(buttons)]));
        }
    };

    Answer messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons) override
    {
        messages.push_back({text, caption, icon, buttons});
        if (searchOpen)
            ++messagesOverSearch;
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
            return Answer::No;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    void failureBox(const QString &text, const QString &caption, const QString &reason) override
    {
        reasons << reason;
        Desktop::failureBox(text, caption, reason);
    }
    QStringList reasons; // of every failure said

    int mousePointer() const override { return pointer; }
    void setMousePointer(int p) override
    {
        pointer = p;
        pointerLog.append(p);
    }

    void setFocus(Control control) override
    {
        const char *const kinds[] = {"digit ", "operator ", "decimal", "number box", "table"};
        focus = QString::fromLatin1(kinds[control.kind]);
        if (control.kind <= Control::OperatorKey)
            focus += QString::number(control.index);
    }

    QString clipboardText() const override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    void beep() override { ++beeps; }
    void say(const QString &text) override { said << text; }
    QStringList said;      // to a screen reader, in the middle of a command
    QStringList saveTypes; // the suffixes of the Save dialogs shown
    QString clipboard;
    int beeps = 0;

    std::optional<QString> openFileName(const QString &current) override
    {
        return nextFile(QStringLiteral("open"), current);
    }
    std::optional<QString> saveFileName(const QString &current, const FileType &type) override
    {
        saveTypes << QString::fromLatin1(type.suffix);
        return nextFile(QStringLiteral("save"), current);
    }

    // The Calculation dialog: each showing runs the next script on the dialog's
    // state (as the user would fill it in and press a button); a showing with
    // no script left fails the test.
    void showCalcDetails(CalcDetails &details) override
    {
        shownDetails.push_back(snapshot(details));
        if (searchOpen)
            ++detailsOverSearch;
        if (detailScripts.empty()) {
            QTest::qFail("unexpected Calculation dialog", __FILE__, __LINE__);
            return;
        }
        auto script = std::move(detailScripts.front());
        detailScripts.pop_front();
        script(details);
    }

    // The search dialog: each showing presses "Search" with the next scripted text
    // (a null QString is Cancel); what happens while it is open is counted.
    void showSearch(const SearchAction &search) override
    {
        const auto text = takeText(searches, "search dialog");
        if (!text)
            return;
        searchOpen = true;
        search(*text, [this] { searchOpen = false; });
        searchOpen = false;
    }

    // A printer that writes what it is told into `printLog`, one entry a call:
    // "font 8", "empty", "at 10:text", "end line", "new page", "end document".
    class RecordingSink : public PrintSink
    {
    public:
        explicit RecordingSink(QStringList &log) : log_(log) {}
        void setFontSize(int points) override { log_ << QStringLiteral("font %1").arg(points); }
        void emptyLine() override { log_ << QStringLiteral("empty"); }
        void printAt(int column, const QString &text) override
        {
            log_ << QStringLiteral("at %1:%2").arg(column).arg(text);
        }
        void endLine() override { log_ << QStringLiteral("end line"); }
        void newPage() override { log_ << QStringLiteral("new page"); }
        void endDocument() override { log_ << QStringLiteral("end document"); }
        void abort() override { log_ << QStringLiteral("abort"); }
        void reserveWidth(int, const QString &) override {}
        int pagesBegun() const override { return 1; } // pages that never fill up

    private:
        QStringList &log_;
    };

    // A long open's progress: recorded as "done/total"; the call numbered
    // `cancelProgressAt` (from 1) answers Cancel.
    bool openProgress(qint64 done, qint64 total) override
    {
        progressLog << QStringLiteral("%1/%2").arg(done).arg(total);
        if (onProgress)
            onProgress();
        return progressLog.size() != cancelProgressAt;
    }
    void endProgress() override { progressLog << QStringLiteral("end"); }
    QStringList progressLog;
    std::function<void()> onProgress; // what another program does while a file is read
    int cancelProgressAt = 0;

    std::unique_ptr<PrintSink> openPrinter() override
    {
        ++printerDialogs;
        if (cancelPrinter)
            return nullptr;
        return std::make_unique<RecordingSink>(printLog);
    }

    // The dialog's controls as shown: "description|number|N on/off|L on/off|F on/off|values|enabled",
    // values and enabled as four 0/1 digits for "+", "-", "x", "/".
    static QString snapshot(const CalcDetails &d)
    {
        QString values, enabled;
        for (int i = 0; i < 4; ++i) {
            values += d.OptValue[size_t(i)] ? u'1' : u'0';
            enabled += d.OptEnabled[size_t(i)] ? u'1' : u'0';
        }
        const auto onOff = [](bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); };
        return QStringList{
            d.txtDescription, d.txtNumber, onOff(d.txtNumberEnabled), onOff(d.lblNumberEnabled), onOff(d.FrameEnabled),
            values,           enabled}
            .join(u'|');
    }

    QStringList messageLog() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.describe();
        return out;
    }

    std::vector<Message> messages;
    std::deque<Answer> answers;
    // A file dialog's answers in turn: a path, or a null QString for Cancel.
    std::deque<QString> files;
    QStringList dialogLog; // "open:<initial name>" / "save:<initial name>"
    QList<int> pointerLog;
    std::deque<std::function<void(CalcDetails &)>> detailScripts;
    QStringList shownDetails;
    std::deque<QString> searches; // null QString: Cancel
    bool searchOpen = false;
    int messagesOverSearch = 0; // message boxes shown while the search dialog was open
    int detailsOverSearch = 0;  // Calculation dialogs shown while it was open
    bool cancelPrinter = false;
    int printerDialogs = 0;
    QStringList printLog;
    int pointer = DefaultPointer;
    QString focus;

private:
    std::optional<QString> nextFile(const QString &kind, const QString &current)
    {
        dialogLog << kind + QLatin1Char(':') + current;
        return takeText(files, "file dialog");
    }

    // The next scripted answer of a dialog that returns a text; a null QString is
    // Cancel, and a showing with no answer left fails the test.
    static std::optional<QString> takeText(std::deque<QString> &queue, const char *dialog)
    {
        if (queue.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected %1").arg(QLatin1String(dialog))), __FILE__, __LINE__);
            return std::nullopt;
        }
        const QString t = queue.front();
        queue.pop_front();
        if (t.isNull())
            return std::nullopt;
        return t;
    }
};
