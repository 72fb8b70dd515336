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

    // The printer dialog: a sink for the chosen printer, or none when cancelled.
    virtual std::unique_ptr<PrintSink> openPrinter() = 0;
};
