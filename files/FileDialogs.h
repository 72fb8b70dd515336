#pragma once
// What the File commands need from the desktop besides messages and the pointer:
// the Open and Save dialogs of Calculator Files and the printer dialog.

#include <QString>
#include <memory>
#include <optional>

class PrintSink;

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // The Open and Save dialogs of Calculator Files; no value when cancelled.
    virtual std::optional<QString> openFileName(const QString &current) = 0;
    virtual std::optional<QString> saveFileName(const QString &current) = 0;
    // The Save dialog of a CSV export (its file type "CSV files (*.csv)").
    virtual std::optional<QString> exportFileName(const QString &current) { return saveFileName(current); }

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
