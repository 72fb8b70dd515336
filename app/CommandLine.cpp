/*
 * Reads the program's arguments into a CommandLine record before any display exists, then opens
 * the named file once the window is up. A Parser wraps a QCommandLineParser that knows help,
 * help-all, version and one positional file. It also accepts the toolkit's own options, hidden
 * from help, so that they are passed over rather than rejected. The string overload of
 * parseCommandLine stops early, with run false, on a parse error, help, version or more than one
 * file. The byte overload decodes the arguments, checks whether the file name survives decoding,
 * and then calls the string overload. openFromCommandLine returns text only when the file is
 * refused.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The toolkit's own options (taken by the application object): accepted here so
// that the file and any usage error are known before a display is needed.
const char *const ToolkitValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "title",         "name",    "qmljsdebugger",
    "visual"};
const char *const ToolkitFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Displays help on commandline options.")};
    QCommandLineOption helpAll{QStringLiteral("help-all"),
                               QCoreApplication::translate("CommandLine", "Displays help, the toolkit's options too.")};
    QCommandLineOption version = parser.addVersionOption();
    Parser()
    {
        // Single-dash words such as -platform or -style are read as long options, the way the
        // toolkit itself spells them, instead of as bundles of one-letter flags.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "A tape calculator: every number keyed is recorded with its description and operator."));
        parser.addOption(help);
        parser.addOption(helpAll);
        parser.addPositionalArgument(QStringLiteral("file"),
                                     QCoreApplication::translate("CommandLine", "A Calculator File (.cal) to open."),
                                     QStringLiteral("[file]"));
        for (const char *name : ToolkitValueOptions) {
            // Each of these takes one value, so in "-style fusion" the word "fusion" is consumed
            // here and is not taken for the positional file.
            QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
            o.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(o);
        }
        for (const char *name : ToolkitFlags) {
            QCommandLineOption o(QString::fromLatin1(name));
            o.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(o);
        }
    }
};

// Built from the same two tables the parser registers, so the list that --help-all prints matches
// what is accepted.
QString toolkitHelp()
{
    QString text = QCoreApplication::translate("CommandLine", "\nOptions of the toolkit (see Qt's documentation):\n");
    for (const char *name : ToolkitValueOptions)
        text += QStringLiteral("  -%1 <value>\n").arg(QLatin1String(name));
    for (const char *name : ToolkitFlags)
        text += QStringLiteral("  -%1\n").arg(QLatin1String(name));
    return text;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    Parser p;
    CommandLine result;
    const QString name = QStringLiteral("quillocalc");
    // Named as the user types it, not by the path it was started from: the word
    // after the first line's "Usage: " (in the user's language, its colon perhaps
    // after a blank).
    const auto helpText = [&] {
        QString text = p.parser.helpText();
        // For example, "Usage: /usr/bin/quillocalc [options] [file]" has its colon at 5 and the
        // next blank after index 7, so the path between them becomes "quillocalc". If there is no
        // colon on the first line, the text is left as it is.
        const qsizetype colon = text.indexOf(QLatin1String(": "));
        const qsizetype line = text.indexOf(u'\n');
        const qsizetype end = colon < 0 ? -1 : text.indexOf(u' ', colon + 2);
        if (colon >= 0 && (line < 0 || colon < line) && end > colon)
            text.replace(colon + 2, end - colon - 2, name);
        return text;
    };
    // Fails on an unknown option or an option missing its value, giving exit code 1 with the
    // reason followed by the help.
    if (!p.parser.parse(arguments)) {
        result.run = false;
        result.exitCode = 1;
        result.error = name + QStringLiteral(": ") + p.parser.errorText() + u'\n' + helpText();
        return result;
    }
    // Help is checked before version and before the file count, so "--help a b" prints help
    // instead of a usage error.
    if (p.parser.isSet(p.help) || p.parser.isSet(p.helpAll)) {
        result.run = false;
        result.output = helpText() + (p.parser.isSet(p.helpAll) ? toolkitHelp() : QString());
        return result;
    }
    if (p.parser.isSet(p.version)) {
        result.run = false;
        result.output = name + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return result;
    }
    const QStringList files = p.parser.positionalArguments();
    // Two or more positional arguments are a usage error with exit code 1. None leaves file empty,
    // and the program starts with an untitled table.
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

CommandLine parseCommandLine(const QList<QByteArray> &arguments)
{
    QStringList decoded;
    QList<QString> lossy;
    for (const QByteArray &bytes : arguments) {
        decoded << QFile::decodeName(bytes);
        // A name whose bytes do not come back unchanged from decoding and re-encoding is lossy:
        // opening the decoded text would name a different file.
        if (QFile::encodeName(decoded.last()) != bytes)
            lossy << decoded.last();
    }
    CommandLine line = parseCommandLine(decoded);
    // True when no file is given. Otherwise the chosen file is compared by its decoded text
    // against the lossy names.
    line.fileNameIsText = line.file.isEmpty() || !lossy.contains(line.file);
    return line;
}

QString openFromCommandLine(FileCommands &files, const CommandLine &line)
{
    // A lossy name is reported without trying to open it.
    if (!line.fileNameIsText)
        return QStringLiteral("quillocalc") +
               QCoreApplication::translate("CommandLine", ": %1 cannot be opened: its name is not valid text in this "
                                                          "system's encoding; the table is untitled\n")
                   .arg(line.file);
    return openFromCommandLine(files, line.file);
}

QString openFromCommandLine(FileCommands &files, const QString &path)
{
    // Resolved against the current working directory as it is at this call. The messages still
    // show the path as the user gave it.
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
    case FileCommands::OpenResult::Kept: break; // a file that could not be read was said in a message box
    }
    // Empty for Opened and Kept, so the caller prints nothing.
    return QString();
}
