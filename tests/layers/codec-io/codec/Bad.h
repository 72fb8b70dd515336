#include "io/WholeFile.h"
