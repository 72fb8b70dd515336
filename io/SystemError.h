#pragma once
// The system's own words for an errno, as a text to show.

#include <QString>
#include <cstring>

inline QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
