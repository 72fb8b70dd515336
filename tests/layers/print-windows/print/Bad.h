#include "ui/windows/QtDesktop.h"
