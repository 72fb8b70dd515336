/*
 * Turns the program's arguments into one decision: run, print text, or fail. parseCommandLine
 * builds a fresh Parser on each call and fills a CommandLine whose run, exitCode, output and error
 * tell the caller what to do. asksOnlyForText lets a caller see beforehand that only help or
 * version text is wanted. openFromCommandLine comes after the decision to run; it turns a failed
 * open into a message that names the path as it was typed.
 */
#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Member initialisers run in declaration order, so the parser exists before the help and version
// options are added to it. The constructor body then adds the description and the single optional
// file argument.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    Parser()
    {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "A tape calculator: every number keyed is recorded with its description and operator."));
        parser.addPositionalArgument(QStringLiteral("file"),
                                     QCoreApplication::translate("CommandLine", "A Calculator File (.cal) to open."),
                                     QStringLiteral("[file]"));
    }
};

} // namespace

bool asksOnlyForText(const QStringList &arguments)
{
    // The first argument is the program itself and is skipped. Only exact spellings count, so
    // "-hv" or "--help=x" are not matched here.
    for (const QString &a : arguments.mid(1))
        if (a == u"-h" || a == u"--help" || a == u"--help-all" || a == u"-v" || a == u"--version" || a == u"-?")
            return true;
    return false;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    Parser p;
    CommandLine result;
    const QString name = QCoreApplication::applicationName();
    // Before the application object exists the parser does not know the program's name.
    const auto helpText = [&] { return p.parser.helpText().replace(QLatin1String("<executable_name>"), name); };
    // A parse failure, such as an unknown option, exits with 1 and prints the error followed by
    // the full help.
    if (!p.parser.parse(arguments)) {
        result.run = false;
        result.exitCode = 1;
        result.error = name + QStringLiteral(": ") + p.parser.errorText() + u'\n' + helpText();
        return result;
    }
    if (p.parser.isSet(p.help)) {
        result.run = false;
        result.output = helpText();
        return result;
    }
    if (p.parser.isSet(p.version)) {
        result.run = false;
        result.output = name + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return result;
    }
    const QStringList files = p.parser.positionalArguments();
    // Two or more files is an error. With none, result.file keeps its initial value.
    if (files.size() > 1) {
        result.run = false;
        result.exitCode = 1;
        result.error =
            name + QCoreApplication::translate("CommandLine", ": give at most one Calculator File\n") + helpText();
        return result;
    }
    if (!files.isEmpty())
        result.file = files.first();
    return result;
}

QString openFromCommandLine(FileCommands &files, const QString &path)
{
    // The file is opened by its absolute path, but the messages below show the path as it was
    // given.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString name = QCoreApplication::applicationName();
    switch (files.OpenPath(absolute)) {
    case FileCommands::OpenResult::NotCalculatorFile:
        return name + QCoreApplication::translate("CommandLine", ": %1 is not a Calculator File (its name does not "
                                                                 "end in \"cal\"); the table is untitled\n")
                          .arg(path);
    case FileCommands::OpenResult::Missing:
        return name +
               QCoreApplication::translate("CommandLine", ": %1 does not exist or is no file; the table is untitled\n")
                   .arg(path);
    case FileCommands::OpenResult::Opened:
    // Only the two refusals produce text; an empty string means nothing is left to report.
    case FileCommands::OpenResult::Kept: break; // a file that could not be read was said in a message box
    }
    return QString();
}
