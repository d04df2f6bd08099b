#pragma once

// The listening module's main page, as the main window creates, shows and messages it.

#include "modules/audio/page/audiopage.h"

using CAudioMainPage = CAudioPage;
