#pragma once
// The file the table equals, as this program last read or wrote it: its name,
// its stamp then, and (when asked for) the cells it holds in another form
// (shared: a copy of this costs no copy of them).

#include "format/CalcFile.h"
#include "format/WholeFile.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct TableFile {
    QString path;
    std::optional<FileStamp> stamp;
    std::shared_ptr<const std::vector<AlteredCell>> altered;
};
