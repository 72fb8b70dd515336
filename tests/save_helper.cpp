// A small program that saves a table of a given size the way the program does,
// for the kill-during-save test: it builds the table, says "saving" and saves it
// to the path given, then says "saved".
//   save_helper PATH ROWS SEED [named]
// "named": the content is written to a named hidden file from the start.

#include "codec/CalcFile.h"
#include "engine/Desktop.h"
#include "files/FileDialogs.h"
#include "files/PrintJob.h"
#include "io/WholeFile.h"
#include "session/CalcSession.h"
#include "table/TableDialogs.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class SilentDesktop : public Desktop, public FileDialogs, public TableDialogs
{
public:
    Answer messageBox(const QString &text, const QString &, Icon, Buttons) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return Answer::No;
    }
    int mousePointer() const override { return DefaultPointer; }
    void setMousePointer(int) override {}
    void setFocus(Control) override {}
    QString clipboardText() const override { return {}; }
    void setClipboardText(const QString &) override {}
    void beep() override {}
    std::optional<QString> openFileName(const QString &) override { return std::nullopt; }
    std::optional<QString> saveFileName(const QString &, const FileType &) override { return std::nullopt; }
    std::unique_ptr<PrintSink> openPrinter() override { return nullptr; }
    bool openProgress(qint64, qint64) override { return true; }
    void endProgress() override {}
    void showCalcDetails(CalcDetails &) override {}
    void showSearch(const SearchAction &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    SilentDesktop desktop;
    CalcSession session(desktop);
    const int rows = std::atoi(argv[2]);
    const int seed = std::atoi(argv[3]);
    RowStore table;
    table.resize(static_cast<size_t>(rows) + 1);
    for (int r = 0; r < rows; ++r) {
        const std::string number = std::to_string(seed * 1000 + r % 1000) + ".";
        const std::string description = "Seed " + std::to_string(seed) + " row " + std::to_string(r);
        table[static_cast<size_t>(r)].setCellsUtf8(description, number, r % 3 == 2 ? "" : " + ");
    }
    session.calc.Grid.replaceRows(std::move(table), rows, 0);
    session.calc.setFileName(QString::fromLocal8Bit(argv[1]));
    std::printf("saving\n");
    std::fflush(stdout);
    // Named: the file layer's own save, with the hidden file named from the start.
    const bool saved = argc == 5 ? replaceWholeFile(
                                       session.calc.FileName(),
                                       [&session](QIODevice &d) { return writeCalcFile(session.calc.Grid, d); },
                                       nullptr, nullptr, HiddenFile::Named)
                                 : session.files.SaveGrid();
    std::printf(saved ? "saved\n" : "failed\n");
    return saved ? 0 : 1;
}
