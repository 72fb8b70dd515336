#pragma once
// Reading a file that another program may be writing: its stamp is taken before
// and after, and a read during which it changed is known.

#include "io/WholeFile.h"

#include <QString>
#include <functional>
#include <optional>

// Runs `read` on the open file `fd` and says whether the file stayed one state
// throughout: its stamp before (equal to `expected`, when given) is its stamp
// after. `read` is not run when the file is not as expected to begin with.
// `stamp`, when given, receives the stamp before.
bool readStably(int fd, const std::function<void()> &read, const std::optional<FileStamp> &expected = std::nullopt,
                std::optional<FileStamp> *stamp = nullptr);

// "The file changed while it was read.", in the user's language.
QString changedWhileReadText();
