// A lower layer's file that reaches up: the check must refuse it.
#include "high/top.h"
#include "low/own.h"
