#include "internal/hidden.h"
#include "low/internal/hidden.h"
#include "low/low.h"
