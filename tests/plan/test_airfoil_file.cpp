#include "plan/airfoil_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace trenquil {
namespace {

std::string fileText(const std::string& name)
{
    std::ifstream file(std::string(TRENQUIL_SECTIONS) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The NACA 4412 as the report tabulates it (per cent of the chord), in both usual forms: the
// same 35 points once round, from the upper trailing edge, the blunt 0.26 % edge left open.
TEST(SectionFile, BothFormsReadToTheSameSection)
{
    const SectionFileRead selig = readSectionFile(fileText("naca4412_selig.dat"), "x");
    const SectionFileRead lednicer = readSectionFile(fileText("naca4412_lednicer.dat"), "x");
    ASSERT_TRUE(selig.section) << selig.problem;
    ASSERT_TRUE(lednicer.section) << lednicer.problem;
    EXPECT_EQ(selig.section->name, "NACA 4412");
    EXPECT_EQ(*selig.section, *lednicer.section);
    const std::vector<SectionPoint>& p = selig.section->points;
    ASSERT_EQ(p.size(), 35u);
    EXPECT_EQ(p.front(), (SectionPoint{1, 0.0013}));
    EXPECT_EQ(p[17], (SectionPoint{0, 0}));
    EXPECT_EQ(p[10], (SectionPoint{0.2, 0.088}));
    EXPECT_EQ(p.back(), (SectionPoint{1, -0.0013}));
}

// A file round the other way, on another scale, with no name line and CRLF ends, means the
// same section: turned to run over the top first, the chord made 1 from the leading edge.
TEST(SectionFile, OtherDirectionAndScaleAreTheSameSection)
{
    const std::string text = "100 -1\r\n50 -3\r\n0 0\r\n50 6\r\n100 1\r\n";
    const SectionFileRead read = readSectionFile(text, "mi_perfil");
    ASSERT_TRUE(read.section) << read.problem;
    EXPECT_EQ(read.section->name, "mi_perfil");
    EXPECT_EQ(read.section->points, (std::vector<SectionPoint>{
                                        {1, 0.01}, {0.5, 0.06}, {0, 0}, {0.5, -0.03}, {1, -0.01}}));
}

// A sharp trailing edge, written at both ends and read either way round, checks the same
// again as a design file keeps it (found by fuzzing: the repeat was dropped, and the section
// then read as open).
TEST(SectionFile, ASharpSectionChecksTheSameAgain)
{
    for (const char* text : {"1 0\n0.5 0.06\n0 0\n0.5 -0.03\n0.8 -0.01\n1 0\n",
                             "1 0\n0.8 -0.01\n0.5 -0.03\n0 0\n0.5 0.06\n1 0\n"}) {
        const SectionFileRead read = readSectionFile(text, "f");
        ASSERT_TRUE(read.section) << read.problem;
        EXPECT_EQ(read.section->points.front(), (SectionPoint{1, 0}));
        EXPECT_EQ(read.section->points[1], (SectionPoint{0.5, 0.06}));
        std::vector<SectionPoint> again = read.section->points;
        EXPECT_EQ(sectionProblem(again), "");
        EXPECT_EQ(again, read.section->points);
    }
}

TEST(SectionFile, ANameIsKeptPrintableAndShort)
{
    const std::string points = "1 0.01\n0.5 0.06\n0 0\n0.5 -0.03\n1 -0.01\n";
    EXPECT_EQ(readSectionFile("  Mi\tperfil \x01\n" + points, "f").section->name, "Mi perfil");
    const std::string longName(200, 'n');
    EXPECT_EQ(readSectionFile(longName + "\n" + points, "f").section->name.size(),
              longestSectionName);
    // Not UTF-8: the file's name stands for it.
    EXPECT_EQ(readSectionFile("\xff\xfe\n" + points, "f").section->name, "f");
}

// The same file as the usual editors save it: its line ends (LF, CRLF, an old Macintosh's CR
// alone) and its encoding (UTF-8 with or without a byte order mark, UTF-16 either way round,
// with its mark or without) give the same section and the same name.
std::string utf16(const std::string& ascii, bool big, bool marked)
{
    std::string text = marked ? (big ? "\xfe\xff" : "\xff\xfe") : "";
    for (const char c : ascii)
        text += big ? std::string{'\0', c} : std::string{c, '\0'};
    return text;
}

std::string withEnds(std::string text, const std::string& end)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? end : std::string(1, c);
    return out;
}

struct Encoded {
    const char* what;
    std::string text;
};

void PrintTo(const Encoded& file, std::ostream* out)
{
    *out << file.what;
}

class EncodedSectionFile : public ::testing::TestWithParam<Encoded> {};

TEST_P(EncodedSectionFile, ReadsAsTheUsualFile)
{
    const SectionFileRead usual = readSectionFile(fileText("naca4412_selig.dat"), "x");
    const SectionFileRead read = readSectionFile(GetParam().text, "x");
    ASSERT_TRUE(read.section) << read.problem;
    EXPECT_EQ(read.section->name, "NACA 4412");
    EXPECT_EQ(*read.section, *usual.section);
}

const std::string seligText = fileText("naca4412_selig.dat");
// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, EncodedSectionFile, ::testing::Values(
    Encoded{"LF",                        seligText},
    Encoded{"CRLF",                      withEnds(seligText, "\r\n")},
    Encoded{"CR alone",                  withEnds(seligText, "\r")},
    Encoded{"UTF-8 with its mark",       "\xef\xbb\xbf" + seligText},
    Encoded{"UTF-8 mark and CR alone",   "\xef\xbb\xbf" + withEnds(seligText, "\r")},
    Encoded{"UTF-16 LE with its mark",   utf16(withEnds(seligText, "\r\n"), false, true)},
    Encoded{"UTF-16 BE with its mark",   utf16(seligText, true, true)},
    Encoded{"UTF-16 LE without a mark",  utf16(seligText, false, false)},
    Encoded{"UTF-16 BE without a mark",  utf16(seligText, true, false)}),
    [](const ::testing::TestParamInfo<Encoded>& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
// clang-format on

// A name in UTF-16 comes out as the same letters in UTF-8.
TEST(SectionFile, AUtf16NameIsKept)
{
    // "Perfil ñandú" in UTF-16 LE: ñ is F1 00, ú FA 00.
    const std::string points = "1 0.01\n0.5 0.06\n0 0\n0.5 -0.03\n1 -0.01\n";
    std::string text = utf16("Perfil ", false, true) + std::string("\xf1\0", 2) +
                       utf16("and", false, false) + std::string("\xfa\0", 2) +
                       utf16("\n" + points, false, false);
    const SectionFileRead read = readSectionFile(text, "f");
    ASSERT_TRUE(read.section) << read.problem;
    EXPECT_EQ(read.section->name, "Perfil \xc3\xb1"
                                  "and\xc3\xba");
}

struct BadFile {
    const char* what;
    std::string text;
    const char* problem;
};

std::string manyPoints(int n)
{
    std::string text = "1 0.001\n";
    for (int i = 1; i < n - 1; ++i) {
        const double x = i < n / 2 ? 1 - 2.0 * i / n : 2.0 * i / n - 1;
        text += std::to_string(x) + (i < n / 2 ? " 0.05\n" : " -0.05\n");
    }
    return text + "1 -0.001\n";
}

class BadSectionFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSectionFile, IsRefusedWithItsReason)
{
    const SectionFileRead read = readSectionFile(GetParam().text, "f");
    EXPECT_FALSE(read.section);
    EXPECT_EQ(read.problem, GetParam().problem);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, BadSectionFile, ::testing::Values(
    BadFile{"empty",            "",                                               "no tiene puntos."},
    BadFile{"a name alone",     "NACA 4412\n\n",                                  "no tiene puntos."},
    BadFile{"words among them", "n\n1 0\n0.5 0.1\nfin\n0 0\n",                    "la línea 4 no son dos números."},
    BadFile{"decimal commas",   "1 0\n0,5 0,1\n0 0\n",                            "la línea 2 no son dos números."},
    BadFile{"three numbers",    "1 0 0\n0.5 0.1 0\n0 0 0\n",                      "la línea 2 no son dos números."},
    BadFile{"infinite",         "1 0\n0.5 inf\n0 0\n0.5 -0.1\n1 0\n",             "la línea 2 no son dos números."},
    BadFile{"too few",          "1 0\n0 0\n1 0.01\n",                             "tiene 3 puntos; una sección necesita al menos 5."},
    BadFile{"too many",         manyPoints(1001),                                 "tiene 1001 puntos; se admiten hasta 1000."},
    BadFile{"counts that lie",  "4. 4.\n0 0\n0.5 0.1\n1 0\n0 0\n0.5 -0.1\n1 0\n", "anuncia 4 + 4 puntos y tiene 6."},
    BadFile{"open at the back", "1 0\n0.5 0.1\n0 0\n0.5 -0.1\n0.6 -0.1\n",      "no es una sección cerrada: no empieza y acaba en el borde de salida."},
    BadFile{"flat",             "1 0\n0.5 0\n0 0\n0.4 0\n0.6 0\n1 0\n",         "no tiene espesor."},
    BadFile{"taller than long", "1 0\n0.5 0.1\n0 0\n0.5 -2\n0.8 0\n1 0\n",             "tiene puntos más lejos de la cuerda que su largo."},
    BadFile{"words, CR alone",  "n\r1 0\r0.5 0.1\rfin\r0 0\r",                    "la línea 4 no son dos números."},
    BadFile{"words, CRLF",      "n\r\n1 0\r\n\r\n0.5 0.1\r\nfin\r\n0 0\r\n",          "la línea 5 no son dos números."},
    BadFile{"UTF-16 cut short", std::string("\xff\xfe" "1\0 \0" "0", 7),          "UTF-16: guárdelo como texto (ASCII o UTF-8)."},
    BadFile{"UTF-16 half a pair", std::string("\xfe\xff\xd8\x00\x00\x31", 6),     "UTF-16: guárdelo como texto (ASCII o UTF-8)."},
    BadFile{"binary",           std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), "no es un fichero de texto: tiene bytes nulos."},
    BadFile{"crossing itself",  "1 0\n0.6 0.1\n0.4 -0.08\n0 0\n0.4 -0.05\n0.6 -0.1\n1 0\n", "se cruza consigo misma al 40 % de la cuerda."}));
// clang-format on

} // namespace
} // namespace trenquil
