#include "internal/hidden.h"
#include "low/low.h"
