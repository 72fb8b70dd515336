#pragma once
// Reading a Calculator File from a device into rows (its records: codec/CalcFile.h).

#include "codec/CalcFile.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class FileBuffer;
class QIODevice;

// Told after every chunk read: bytes read so far and the device's size (0 when
// unknown); returns false to stop reading.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads every whole record into rows, followed by the empty entry row. No value,
// with a reason, when the device fails before its end or `progress` stops it.
// The bytes are read whole into memory of the program's own (FileBuffer) and
// turned into rows on two threads; rows borrow the records that read back as
// they stand. Nothing another program does to the file afterwards reaches them.
// `bytes`, when given, receives the file's bytes as read, where they were read
// whole (they stay alive for as long as a row borrows them, or a holder of them).
std::optional<RowStore> readCalcFile(QIODevice &device, QString *error = nullptr, const ReadProgress &progress = {},
                                     std::shared_ptr<const FileBuffer> *bytes = nullptr);
