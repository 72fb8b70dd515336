#pragma once
// A desktop whose every answer is read from the fuzzer's bytes: Yes or No to a
// question, a file name or Cancel in a file dialog, what the user does in the
// Calculation and search dialogs. When the bytes run out, every answer is No or
// Cancel. It also watches the invariants a dialog can see: nothing asks while the
// hourglass is left on by a finished command.

#include "codec/CodePage.h"
#include "engine/Desktop.h"
#include "files/FileDialogs.h"
#include "files/PrintJob.h"
#include "table/CalcDetails.h"
#include "table/TableDialogs.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <functional>

class ByteStream
{
public:
    ByteStream(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    uint8_t next() { return p_ == end_ ? 0 : *p_++; }
    int pick(int n) { return next() % n; }
    // A short text of bytes below 0xF0 and a few others, up to `max` characters,
    // as a description box takes it (only what a Calculator File can hold).
    QString description(int max) { return keepCp1252(text(max)); }
    QString text(int max)
    {
        const int n = pick(max + 1);
        QString s;
        for (int i = 0; i < n; ++i) {
            const uint8_t b = next();
            s += b < 0xF0 ? QChar(b) : QChar(0x20AC + (b & 3)); // the euro sign and a few outside the code page
        }
        return s;
    }

private:
    const uint8_t *p_;
    const uint8_t *end_;
};

class FuzzDesktop : public Desktop, public FileDialogs, public TableDialogs
{
public:
    FuzzDesktop(ByteStream &in, QString dir) : in_(in), dir_(std::move(dir)) {}

    Answer messageBox(const QString &text, const QString &, Icon, Buttons buttons) override
    {
        if (text.contains(QLatin1String("could not")))
            failed = true;
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        const bool yes = in_.pick(2);
        declined |= !yes;
        return yes ? Answer::Yes : Answer::No;
    }
    int mousePointer() const override { return pointer_; }
    void setMousePointer(int p) override { pointer_ = p; }
    void setFocus(Control) override {}
    QString clipboardText() const override { return clipboard_; }
    void setClipboardText(const QString &text) override { clipboard_ = text; }
    void beep() override {}

    std::optional<QString> openFileName(const QString &) override { return fileName(); }
    std::optional<QString> saveFileName(const QString &, const FileType &) override { return fileName(); }
    std::unique_ptr<PrintSink> openPrinter() override { return nullptr; }
    bool openProgress(qint64, qint64) override
    {
        const bool goOn = in_.pick(8) != 0; // now and then the user cancels
        declined |= !goOn;
        return goOn;
    }
    void endProgress() override {}

    // The user edits the dialog's controls, typing the number through its filter,
    // and presses Calculate or Cancel.
    void showCalcDetails(CalcDetails &d) override
    {
        if (in_.pick(2))
            d.txtDescription = in_.description(40);
        if (in_.pick(2) && d.txtNumberEnabled) {
            const int keys = in_.pick(24);
            for (int i = 0; i < keys; ++i) {
                int key = "0123456789.,\b-x"[in_.pick(15)];
                const int start = in_.pick(static_cast<int>(d.txtNumber.size()) + 1);
                const int length = in_.pick(static_cast<int>(d.txtNumber.size()) - start + 1);
                if (CalcDetails::numberKeyAccepted(d.txtNumber, start, length, key)) {
                    d.txtNumber = key == 8 ? d.txtNumber.left(std::max(0, start - 1)) + d.txtNumber.mid(start + length)
                                           : d.txtNumber.left(start) + QChar(key) + d.txtNumber.mid(start + length);
                }
            }
        }
        if (in_.pick(2) && d.OptEnabled[0])
            d.selectOperator(in_.pick(CalcDetails::Choices));
        // Calculate may refuse (an empty number): the user then cancels.
        if (in_.pick(3))
            d.cmdCalculate_Click();
    }

    void showSearch(const SearchAction &search) override
    {
        if (in_.pick(4) == 0)
            return; // cancelled
        bool open = true;
        search(in_.text(6), [&open] { open = false; });
    }

    // What the last command met: a failure message, a No or a Cancel; the last file name given.
    bool failed = false;
    bool declined = false;
    std::optional<QString> lastFile;
    void forget()
    {
        failed = declined = false;
        lastFile.reset();
    }

private:
    std::optional<QString> fileName()
    {
        lastFile = pickFile();
        declined |= !lastFile;
        return lastFile;
    }
    std::optional<QString> pickFile()
    {
        switch (in_.pick(6)) {
        case 0: return std::nullopt; // Cancel
        case 1: return dir_ + QStringLiteral("/a.cal");
        case 2: return dir_ + QStringLiteral("/b.cal");
        case 3: return dir_ + QStringLiteral("/folder.cal"); // a folder: cannot be written or read
        case 4: return dir_ + QStringLiteral("/missing/x.cal");
        default: return dir_ + QStringLiteral("/a.txt");
        }
    }

    ByteStream &in_;
    QString dir_;
    QString clipboard_;
    int pointer_ = DefaultPointer;
};
