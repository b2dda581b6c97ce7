#pragma once
// The free-space rule lives in the domain (mtrlmake/CDiskSpace.h); this header
// stays for the pages that include it under the wizards' folder.
#include "mtrlmake/CDiskSpace.h"
