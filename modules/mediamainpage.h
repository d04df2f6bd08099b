#pragma once

// The film module's main page, as the main window includes it.

#include "modules/film/page/mediamainpage.h"
