#include "cSysTray.h"
