#pragma once
// The window's own desktop for the benchmarks that show the window.

#include "print/QtPrintSink.h"
#include "ui/windows/QtDesktop.h"

#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>

// The window's own desktop (its pointer and focus), with every dialog and question
// answered by script.
class ScriptedDesktop : public QtDesktop
{
public:
    Answer messageBox(const QString &, const QString &, Icon, Buttons b) override
    {
        return b == Buttons::Ok ? Answer::Ok : answer;
    }
    std::optional<QString> openFileName(const QString &) override { return file; }
    std::optional<QString> saveFileName(const QString &, const FileType &) override { return file; }
    void showCalcDetails(CalcDetails &details) override
    {
        if (details_)
            details_(details);
    }
    void showSearch(const SearchAction &) override {}
    std::unique_ptr<PrintSink> openPrinter() override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<QtPrintSink>(std::move(printer));
    }
    bool openProgress(qint64, qint64) override { return true; }
    bool printProgress(qint64, qint64) override { return true; }
    void endProgress() override {}

    Answer answer = Answer::No;
    std::optional<QString> file;
    std::function<void(CalcDetails &)> details_;
    QString pdf;
};
