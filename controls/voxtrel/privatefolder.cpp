#include "controls/voxtrel/privatefolder.h"

#include "common/system/filehelpers.h"

std::string PrivateTempFolder()
{
    // The one temporary folder of the user's that the program and its tools use too.
    return GetTempFolder();
}
