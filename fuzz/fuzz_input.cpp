#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace trenquil::fuzz {

void propertyFailed(const char* what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

} // namespace trenquil::fuzz
