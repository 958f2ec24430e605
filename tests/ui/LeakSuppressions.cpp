// Under the leak checker: the font configuration library keeps caches for the life of the
// process, which widgets load; they are no leak of this program.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
