/*
 * Runs the shared vault program with the settings from PagevaultProgram.
 */
#include "tools/sonvault/sonvaultapp.h"

int main(int argc, char** argv)
{
    return RunVaultProgram(argc, argv, PagevaultProgram());
}
