#pragma once
// The command line: --help, --version and at most one Calculator File to open
// as the Open command would. With no argument the program starts as it always has.

#include "files/FileCommands.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    bool run = true; // false: print and end with exitCode
    int exitCode = 0;
    QString file;               // the file to open once the window is up; empty for none
    bool fileNameIsText = true; // false: the name's bytes are not text in the system's encoding
    QString output;             // for standard output
    QString error;              // for standard error
};

// `arguments` as the program was started, its own name first (the toolkit's own
// options, such as -platform, are passed over): read before any display is opened.
CommandLine parseCommandLine(const QStringList &arguments);
// The same from the bytes the system gave; a file name that is not text in the
// system's encoding cannot be opened by its name, and is said so when opened.
CommandLine parseCommandLine(const QList<QByteArray> &arguments);

// Opens the file given on the command line; a name that cannot be a Calculator
// File is explained in the returned text (for standard error), and the table
// stays untitled.
QString openFromCommandLine(FileCommands &files, const QString &path);
QString openFromCommandLine(FileCommands &files, const CommandLine &line);
