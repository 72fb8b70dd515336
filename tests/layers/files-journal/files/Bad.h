#include "journal/Journal.h"
