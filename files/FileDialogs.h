#pragma once
// What the File commands need from the desktop besides messages and the pointer:
// the Open and Save dialogs of Calculator Files and the printer dialog.

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

class PrintSink;

// A kind of file the program writes, as its Save dialog shows it.
struct FileType {
    const char *filter; // the name filter, translated in the context "QFileDialog"
    const char *suffix; // added to a name typed without one
    const char *title;  // the dialog's title, in the context "FileCommands"; none: the desktop's own
    QString filterText() const { return QCoreApplication::translate("QFileDialog", filter); }
    QString titleText() const { return title ? QCoreApplication::translate("FileCommands", title) : QString(); }
};
inline constexpr FileType CalculatorFiles{QT_TRANSLATE_NOOP("QFileDialog", "Calculator Files (*.cal)"), "cal", nullptr};
inline constexpr FileType CsvFiles{QT_TRANSLATE_NOOP("QFileDialog", "CSV files (*.csv)"), "csv",
                                   QT_TRANSLATE_NOOP("FileCommands", "Export as CSV")};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // The Open dialog of Calculator Files, and the Save dialog of a file of
    // `type` (`current` the name it suggests); no value when cancelled.
    virtual std::optional<QString> openFileName(const QString &current) = 0;
    virtual std::optional<QString> saveFileName(const QString &current, const FileType &type) = 0;

    // The printer dialog: a sink for the chosen printer, or none when cancelled.
    virtual std::unique_ptr<PrintSink> openPrinter() = 0;

    // An open that takes long: told how far it got, as often as a chunk is read;
    // false when the user cancelled it. A desktop shows its progress only once it
    // has run for a while. `endProgress` closes whatever was shown.
    virtual bool openProgress(qint64 done, qint64 total) = 0;
    // The same for a print, in rows.
    virtual bool printProgress(qint64 done, qint64 total) { return openProgress(done, total); }
    virtual void endProgress() = 0;
};
