// Leaks on purpose: with "ours" 192 bytes from our own code, the size the font library's cache
// leaves; with "library" a pattern made inside the font library, opened as the toolkit opens it
// (no headers of its own needed). Built only where the leak checker runs.
#include <cstring>
#include <dlfcn.h>

namespace {

// Held where the checker's scan of memory cannot find it once it is dropped.
char* volatile kept = nullptr;

__attribute__((noinline)) void LeakOfOurs()
{
    kept = new char[192];
    kept = nullptr;
}

__attribute__((noinline)) bool LeakInTheFontLibrary()
{
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW);
    if (library == nullptr)
        return false;
    using CreatePattern = void* (*)();
    auto create = reinterpret_cast<CreatePattern>(dlsym(library, "FcPatternCreate"));
    return create != nullptr && create() != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "ours") == 0) {
        LeakOfOurs();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "library") == 0)
        return LeakInTheFontLibrary() ? 0 : 3;
    return 2;
}
