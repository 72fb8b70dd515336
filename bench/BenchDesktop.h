/*
 * Provides a desktop for benchmarks that shows nothing and asks no one, so an operation can be
 * timed alone. It implements Desktop, FileDialogs and TableDialogs. Every question and dialog is
 * answered from public fields that a benchmark sets before it runs a command. The macro at the end
 * gives such a benchmark a main() that builds the chosen application type before running the
 * registered benchmarks.
 */
#pragma once
// A desktop that answers nothing and shows nothing, for timing the operations alone.

#include "engine/Desktop.h"
#include "engine/RowStore.h"
#include "files/FileDialogs.h"
#include "files/PrintJob.h"
#include "table/CalcDetails.h"
#include "table/TableDialogs.h"

#include <functional>

class BenchDesktop : public Desktop, public FileDialogs, public TableDialogs
{
public:
    Answer messageBox(const QString &, const QString &, Icon, Buttons b) override
    {
        // A box with only an OK button can answer nothing else. Any other box gets the scripted
        // answer, No by default.
        return b == Buttons::Ok ? Answer::Ok : answer;
    }
    int mousePointer() const override { return pointer; }
    // The pointer is stored and returned, so a command that sets it and later restores it sees its
    // own value.
    void setMousePointer(int p) override { pointer = p; }
    void setFocus(Control) override {}
    QString clipboardText() const override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    void beep() override {}
    QString clipboard;
    // Both file dialogs return the same field; left unset, the optional is empty.
    std::optional<QString> openFileName(const QString &) override { return file; }
    std::optional<QString> saveFileName(const QString &, const FileType &) override { return file; }
    void showCalcDetails(CalcDetails &d) override
    {
        if (details)
            details(d);
    }
    void showSearch(const SearchAction &) override {}
    // No printer is opened: the caller receives no sink.
    std::unique_ptr<PrintSink> openPrinter() override { return nullptr; }
    // Answers true to every progress report without showing anything.
    bool openProgress(qint64, qint64) override { return true; }
    void endProgress() override {}

    Answer answer = Answer::No;
    int pointer = DefaultPointer;
    std::optional<QString> file;
    // When empty, the details dialog does nothing. A benchmark can set it to fill the dialog's
    // fields and press its buttons.
    std::function<void(CalcDetails &)> details;
};

// main() of a benchmark program that needs an application object of type App.
#define QUILLO_BENCH_MAIN(App)                                                                                         \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        RowStore::tuneAllocator(); /* as the program's main() does */                                                  \
        App app(argc, argv);                                                                                           \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
