#include "files/FileCommands.h"
