// Leaks 192 bytes on purpose, the size the font library's cache leaves: with "ours" from our
// own code, with "library" inside the font library. Built only where the leak checker runs.
#include <cstring>
#include <fontconfig/fontconfig.h>

namespace {

// Held where the checker's scan of memory cannot find it once it is dropped.
char* volatile kept = nullptr;

__attribute__((noinline)) void LeakOfOurs()
{
    kept = new char[192];
    kept = nullptr;
}

__attribute__((noinline)) void LeakInTheFontLibrary()
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "ours") == 0) {
        LeakOfOurs();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "library") == 0) {
        LeakInTheFontLibrary();
        return 0;
    }
    return 2;
}
