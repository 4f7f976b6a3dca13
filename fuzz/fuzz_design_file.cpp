// Any bytes as a design file: refused with a reason, or read into a design that is written and
// read again to the same design.
#include "fuzz/fuzz_input.h"
#include "output/design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trenquil;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DesignRead read = parseDesign(bytes, "fuzz.trenquil");
    FUZZ_CHECK(read.design.has_value() == read.problem.isEmpty());
    if (read.design) {
        const DesignRead again = parseDesign(designBytes(*read.design, "Trenquil"), "again");
        FUZZ_CHECK(again.design && *again.design == *read.design);
    }
    return 0;
}
