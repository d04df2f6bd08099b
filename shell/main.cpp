/*
 * Hands the command line to RunKorvane, whose result is the exit status.
 */
#include "shell/startup.h"

int main(int argc, char** argv)
{
    return RunKorvane(argc, argv);
}
