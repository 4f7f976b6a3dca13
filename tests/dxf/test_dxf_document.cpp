#include "dxf/dxf_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trenquil {
namespace {

struct CodePageCase {
    const char* name;
    std::string utf8;
    std::string expected;
};

class CodePageText : public testing::TestWithParam<CodePageCase> {};

// What a 2000 drawing's Windows-1252 holds: Latin-1 as its bytes, the rest escaped, controls
// and bytes that are no UTF-8 as U+FFFD, each bad byte on its own.
TEST_P(CodePageText, IsTheDrawingsText)
{
    EXPECT_EQ(dxfCodePageText(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageText,
    testing::Values(CodePageCase{"plain", "Costilla 3 izq.", "Costilla 3 izq."},
                    CodePageCase{"latin1", "Perfil: «ñ» á", "Perfil: \xAB\xF1\xBB \xE1"},
                    CodePageCase{"euro", "5 €", "5 \\U+20AC"},
                    CodePageCase{"astral", "\xF0\x9F\x98\x80", "\\U+1F600"},
                    CodePageCase{"line_break", "a\nb\tc", "a\\U+FFFDb\\U+FFFDc"},
                    CodePageCase{"c1_control", "x\x7F\xC2\x85y", "x\\U+FFFD\\U+FFFDy"},
                    CodePageCase{"stray_byte",
                                 "a\xFF"
                                 "b",
                                 "a\\U+FFFDb"},
                    CodePageCase{"cut_short", "a\xC3", "a\\U+FFFD"},
                    CodePageCase{"overlong", "\xC0\xAF", "\\U+FFFD\\U+FFFD"},
                    CodePageCase{"surrogate", "\xED\xA0\x80", "\\U+FFFD\\U+FFFD\\U+FFFD"},
                    CodePageCase{"beyond_unicode", "\xF4\x90\x80\x80",
                                 "\\U+FFFD\\U+FFFD\\U+FFFD\\U+FFFD"}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return info.param.name; });

// A drawing of more than the 64 KiB a sink takes at a time reaches it whole, in several
// pieces, as the same text the writer keeps without one.
TEST(DxfTextStream, HandsTheSameTextToItsSink)
{
    const auto draw = [](DL_WriterA& dw) {
        DL_Dxf dxf;
        beginDxf(dxf, dw, {{"CORTE", 1}});
        for (int i = 0; i < 3000; ++i)
            dxf.writeLine(dw, DL_LineData(i * 0.1, 1e-7 * i, 0, 1e6 + i, -2.5, 0),
                          DL_Attributes("CORTE", 256, -1, "BYLAYER", 1.0));
        endDxf(dxf, dw);
    };
    DxfTextStream memory(DL_Codes::AC1015);
    draw(memory);
    std::vector<std::string> pieces;
    DxfTextStream streamed(DL_Codes::AC1015,
                           [&](std::string_view text) { pieces.emplace_back(text); });
    draw(streamed);
    streamed.flush();
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    EXPECT_GT(pieces.size(), 2u);
    EXPECT_GT(memory.text().size(), 3u * 64 * 1024);
    EXPECT_EQ(whole, memory.text());
    EXPECT_TRUE(streamed.text().empty());
    EXPECT_NE(memory.text().find("\nCORTE\n"), std::string::npos);
    EXPECT_NE(memory.text().find("\n1000002.0\n"), std::string::npos);
}

} // namespace
} // namespace trenquil
