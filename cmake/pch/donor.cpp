// The targets that compile the shared precompiled headers (cmake/Korvane.cmake) build
// this file; nothing links them.
int main()
{
    return 0;
}
