// A lower layer's file that keeps to itself.
#include <vector>

#include "low/own.h"
