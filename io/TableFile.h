#pragma once
// The file the table equals, as this program last read or wrote it: its name,
// its stamp then, (when asked for) the cells it holds in another form (shared:
// a copy of this costs no copy of them), and its bytes as read, while the rows
// borrowing them keep them alive.

#include "codec/CalcFile.h"
#include "io/FileBuffer.h"
#include "io/WholeFile.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct TableFile {
    QString path;
    std::optional<FileStamp> stamp;
    std::shared_ptr<const std::vector<AlteredCell>> altered;
    std::weak_ptr<const FileBuffer> bytes;
};
