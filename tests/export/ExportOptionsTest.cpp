/*
 * Checks how option text becomes an ExportOptions object: splitting into flag and value pairs,
 * converting the values, falling back to defaults and warning about what was not understood.
 * Fields turns an object into a map of strings, so that a test can compare all options at once and
 * state only the differences. Other tests call the value parsers directly, fix the order of the
 * exported array, and cover the option variable and the lifetime of the current options.
 */
#include <cmath>
#include <map>

#include <MStringArray.h>

#include "ExportFixture.h"
#include "ExportOptions.h"

using VRQ::ExportOptions;

namespace {

// Every field as mexOptionHack writes it, plus the three options it does not list.
std::map<std::string, std::string> Fields(const ExportOptions& o) {
    MStringArray array;
    o.OptionsToStringArray(array);
    std::map<std::string, std::string> out;
    // The array alternates flag and value, and i + 1 keeps the loop from reading a flag without
    // its value. Floats arrive as text with six decimals, such as 25.000000.
    for (unsigned i = 0; i + 1 < array.length(); i += 2) out[array[i].str()] = array[i + 1].str();
    out["-tangents"] = o.tangents ? "1" : "0";
    out["-vrq_new_anims"] = o.vrq_new_anims ? "1" : "0";
    out["-vrq_new_mesh"] = o.vrq_new_mesh ? "1" : "0";
    return out;
}

struct OptionCase {
    const char* text;
    // In the table below, 3 goes with text that was read to its end and 1 with an unmatched quote.
    int state;
    std::map<std::string, std::string> expected;  // fields that differ from the defaults
};

class OptionStringTest : public ExportTest {};

TEST_F(OptionStringTest, TableOfOptionStrings) {
    const std::map<std::string, std::string> defaults = Fields(ExportOptions(""));
    // A few defaults are fixed by value, since the rest are only compared with another object
    // built by the same constructor. An empty text leaves -selective on, whereas
    // kDefaultOptionString turns it off.
    EXPECT_EQ(defaults.at("-selective"), "1");
    EXPECT_EQ(defaults.at("-compact"), "0");
    EXPECT_EQ(defaults.at("-end"), "25.000000");
    const std::string longDigits(400, '9');
    // Quoting follows the flag directly, without an equals sign. After an equals sign a quote is
    // an ordinary character and a blank ends the value, which leaves "C:/my with its opening
    // quote. Inside quotes a backslash keeps a following quote or backslash, while \q disappears
    // altogether, so c\qd reads as cd.
    const OptionCase cases[] = {
        {"", 3, {}},
        {"-anim=1;-ascii=0", 3, {{"-ascii", "0"}}},
        {"-anim 1", 3, {{"-anim", "0"}}},                    // the value is " 1"
        {"-anim;-ascii=0", 3, {{"-anim", "0"}}},             // one pair: -anim with ";-ascii0"
        {"x=1;;-ascii=0", 3, {{"-ascii", "0"}}},
        {"-ascii=0;-foo=1;-anim=0", 3, {}},                  // unlisted flag: all defaults
        {"-start=-5", 3, {{"-start", "-5.000000"}}},      // a take may start before frame 0
        {"-scaling_factor=0.01", 3, {{"-scaling_factor", "0.010000"}}},
        {"-ascii=TRUE", 3, {{"-ascii", "0"}}},
        {"-ascii=0;-ascii=yes", 3, {}},                      // a later pair wins
        {"-animTakeOptions=2", 3, {{"-animTakeOptions", "2"}}},
        {"-end=1e3", 3, {{"-end", "1000.000000"}}},
        {"-end=1.2.3", 3, {{"-end", "0.000000"}}},
        {"-end=.", 3, {{"-end", "0.000000"}}},
        {"-end=2.5", 3, {{"-end", "2.500000"}}},
        {"-vrq_version=3", 3, {{"-vrq_version", "3"}}},
        {"-vrq_version=999", 3, {{"-vrq_version", "999"}}},
        // The version field has three digits: larger versions are refused.
        {"-vrq_version=1000", 3, {{"-vrq_version", "0"}}},
        {"-vrq_version=4x", 3, {{"-vrq_version", "0"}}},
        // Numbers that overflow are refused like other bad values.
        {"-animTakeOptions=99999999999", 3, {{"-animTakeOptions", "0"}}},
        {"-vtxuvs=0;-tangents=0;-vrq_new_anims=1;-vrq_new_mesh=off", 3,
         {{"-vtxuvs", "0"}, {"-tangents", "0"}, {"-vrq_new_anims", "1"}, {"-vrq_new_mesh", "0"}}},
        {"-luaext\"C:/my scripts/o.lua\";-ascii=0", 3, {{"-luaext", "C:/my scripts/o.lua"}, {"-ascii", "0"}}},
        {"-luaext=\"C:/my scripts/o.lua\"", 3, {{"-luaext", "\"C:/my"}}},
        {"-flagfile\"a\\\"b\\\\c\\qd\"", 3, {{"-flagfile", "a\"b\\cd"}}},
        {"-animlist\"\"", 3, {}},
        {"-ascii=0;-luaext\"unterminated", 1, {{"-ascii", "1"}}},
        {"-luaext\"ends in backslash\\", 1, {}},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        vrqhost::clearMessages();
        const ExportOptions o(c.text);
        EXPECT_EQ(o.state, c.state);
        std::map<std::string, std::string> expected = defaults;
        // Lays the differences over the defaults, so a field that changes unexpectedly fails the
        // row as well.
        for (const auto& field : c.expected) expected[field.first] = field.second;
        std::map<std::string, std::string> got = Fields(o);
        // After an unmatched quote the value of -luaext is left open, so it is taken out of both
        // maps; the other fields must still be the defaults.
        if (c.state != 3) got.erase("-luaext"), expected.erase("-luaext");
        EXPECT_EQ(got, expected);
        const auto errors = Errors();
        if (c.state == 1) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "Unmatched \"");
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
    // 400 nines are beyond even a double, the 39 nines below only beyond a float. Both must give
    // 0, not infinity and not the default of 25.
    const std::string overflow = "-end=" + longDigits;
    EXPECT_EQ(ExportOptions(overflow.c_str()).end, 0.0f);
    const std::string huge = "-end=" + std::string(39, '9');  // finite as a double, not as a float
    EXPECT_EQ(ExportOptions(huge.c_str()).end, 0.0f);
}

TEST_F(OptionStringTest, UnlistedFlagKeepsTheStringsGivenBeforeIt) {
    // The unlisted -bogus puts -ascii back to its default and drops the -flagfile after it, but
    // the -luaext before it survives.
    const ExportOptions o("-luaext\"a.lua\";-ascii=0;-bogus=1;-flagfile\"f\"");
    EXPECT_EQ(o.state, 3);
    EXPECT_EQ(o.luaext, "a.lua");
    EXPECT_TRUE(o.ascii);
    EXPECT_EQ(o.flagfile, "");
}

TEST_F(OptionStringTest, PairsAreKeptInTextOrderWithTheirRawValues) {
    // The second equals sign is dropped, so 3=0 becomes 30. Without an equals sign -anim takes the
    // text up to the line end as its value, semicolon included, and -start never becomes a flag.
    // Inside quotes \t becomes a tab.
    const ExportOptions o("-end=3=0;-x\"q\\tz\";-anim;-start\n");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"-end", "30"}, {"-x", "q\tz"}, {"-anim", ";-start"}};
    EXPECT_EQ(o.pairs, expected);
    EXPECT_EQ(o.state, 3);  // -x is unlisted: the defaults
    // The pair list holds 30 for -end, but the unlisted -x keeps it from being applied.
    EXPECT_EQ(o.end, 25.0f);
}

// A flag the exporter does not know, or a value its flag cannot take, is named
// in a warning; the options still follow the parsing rules.
TEST_F(OptionStringTest, WarningsNameTheFlagAndTheValue) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"-nosuch=1;-ascii=maybe;-vrq_version=abc",
         {"Export option -nosuch=1 is not an export option", "Export option -ascii=maybe is not a truth value",
          "Export option -vrq_version=abc is not a whole number"}},
        {"-vrq_version=1000", {"Export option -vrq_version=1000 is above the highest version, 999"}},
        {"-animTakeOptions=-1;-vrq_version=-3", {"Export option -animTakeOptions=-1 is negative; it is taken as 0",
                                                  "Export option -vrq_version=-3 is negative; it is taken as 0"}},
        {"-end=1,5;-scaling_factor=inf", {"Export option -end=1,5 is not a number",
                                          "Export option -scaling_factor=inf is not a number"}},
        {VRQ::kDefaultOptionString, {}},
        {"-start=-5;-end=1e3;-scaling_factor=.5;-anim=yes;-ascii=off;-vrq_version=3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        vrqhost::clearMessages();
        const ExportOptions o(c.first);
        const std::vector<std::string> warnings = vrqhost::messages(vrqhost::LogEntry::Warning);
        // An assertion, because the loop below uses the index of a warning to read the expected
        // texts.
        ASSERT_EQ(warnings.size(), c.second.size());
        // Only the start of a warning is compared, so its ending may change freely. The order must
        // be that of the flags in the text.
        for (size_t i = 0; i < warnings.size(); ++i) EXPECT_EQ(warnings[i].rfind(c.second[i], 0), 0u) << warnings[i];
    }
    // What the parsing rules give stays: an unknown flag gives the defaults, 1000 gives 0.
    EXPECT_TRUE(ExportOptions("-nosuch=1;-ascii=0").ascii);
    EXPECT_EQ(ExportOptions("-vrq_version=1000").vrq_version, 0);
    EXPECT_EQ(ExportOptions("-animTakeOptions=-1").animTakeOptions, 0);
}

TEST_F(OptionStringTest, ValueParsers) {
    for (const char* word : {"true", "on", "yes", "1"}) EXPECT_TRUE(VRQ::ParseBoolWord(word)) << word;
    // Words are compared exactly: capitals, a leading blank or another number such as 2 count as
    // false, and so does a null pointer.
    for (const char* word : {"false", "off", "no", "0", "", "TRUE", "2", " 1"})
        EXPECT_FALSE(VRQ::ParseBoolWord(word)) << word;
    EXPECT_FALSE(VRQ::ParseBoolWord(nullptr));
    EXPECT_EQ(VRQ::ParseIntWord("42"), 42);
    EXPECT_EQ(VRQ::ParseIntWord("2147483647"), 2147483647);
    // Unlike floats, whole numbers take no sign here, not even a plus. 2147483648 is one above the
    // largest 32-bit int and gives 0 instead of wrapping round.
    for (const char* word : {"", "-1", "+1", "1.0", "2147483648", " 7"}) EXPECT_EQ(VRQ::ParseIntWord(word), 0) << word;
}

// Signed and exponent forms read as the numbers they write; anything that is not one
// whole finite float gives 0.
TEST_F(OptionStringTest, FloatValuesReadSignsAndExponents) {
    // The last two rows are well-formed numbers that are too large for a float, whose limit is
    // about 3.4e38; they give 0 like malformed text.
    const std::pair<const char*, float> cases[] = {
        {"12.5", 12.5f}, {".5", 0.5f}, {"3.", 3.0f}, {"-5", -5.0f}, {"+5", 5.0f}, {"-0.25", -0.25f},
        {"1e3", 1000.0f}, {"2.5E-2", 0.025f}, {"-1.5e+2", -150.0f}, {"+.5e1", 5.0f}, {"007", 7.0f},
        {"", 0.0f}, {".", 0.0f}, {"-", 0.0f}, {"+", 0.0f}, {"+-5", 0.0f}, {"--5", 0.0f}, {"++5", 0.0f},
        {"1e", 0.0f}, {"e3", 0.0f}, {"1,5", 0.0f}, {"1.2.3", 0.0f}, {" 5", 0.0f}, {"5 ", 0.0f},
        {"0x10", 0.0f}, {"inf", 0.0f}, {"-inf", 0.0f}, {"nan", 0.0f}, {"1e39", 0.0f}, {"-1e39", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(VRQ::ParseFloatWord(c.first), c.second);
        const std::string text = std::string("-start\"") + c.first + "\"";  // quoted: blanks stay in
        vrqhost::clearMessages();
        EXPECT_EQ(ExportOptions(text.c_str()).start, c.second);
        // A value that reads gives no warning; one that does not is named.
        const bool reads = c.second != 0.0f;
        // A nonzero result can stand for a readable value because no row writes a valid zero. A
        // row such as 0.0 would need a flag of its own.
        EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Warning).empty(), reads);
    }
}

TEST_F(OptionStringTest, DefaultStringGivesTheNinetyTwoElementArrayInOrder) {
    // The array holds 46 pairs. -selective is 0 here because the default string sets it, and the
    // three text options are absent because they are empty.
    const ExportOptions o(VRQ::kDefaultOptionString);
    ASSERT_EQ(o.state, 3);
    MStringArray array;
    o.OptionsToStringArray(array);
    const std::vector<std::string> expected = {
        "-anim", "1", "-ascii", "1", "-blendshape", "1", "-camera", "1", "-field", "1", "-ik", "1",
        "-jointcluster", "1", "-lattice", "1", "-layers", "1", "-light", "1", "-locator", "1", "-material", "1",
        "-mesh", "1", "-nurbscurve", "1", "-nurbssurface", "1", "-particles", "1", "-sets", "1", "-selective", "0",
        "-rlayers", "1", "-shaders", "1", "-skinning", "1", "-sounds", "1", "-textures", "1", "-vtxcolours", "0",
        "-vtxnormals", "0", "-vtxuvs", "0", "-volumes", "1", "-compact", "0", "-nonlinear", "1", "-clusters", "1",
        "-constraints", "1", "-jiggle", "1", "-wire", "1", "-wrap", "1", "-sculpt", "1", "-fbxskinfix", "0",
        "-dynamic_attrs", "0", "-animTakeOptions", "1", "-timeline", "1", "-start", "1.000000", "-end",
        "25.000000", "-texture_filtering", "1", "-vrq_version", "4", "-remove_scale", "1", "-scaling_factor",
        "1.000000", "-stripNamespaces", "0"};
    std::vector<std::string> got;
    for (unsigned i = 0; i < array.length(); ++i) got.push_back(array[i].str());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.size(), 92u);

    const ExportOptions withStrings("-animlist\"x\";-luaext\"y\";-flagfile\"z\"");
    MStringArray more;
    withStrings.OptionsToStringArray(more);
    // Each text option that is set adds one pair, so 92 grows to 98. The pairs stand at 86 to 91,
    // not at the end, and their order is fixed: -flagfile, -luaext, -animlist, although the text
    // gave them the other way round.
    ASSERT_EQ(more.length(), 98u);
    EXPECT_EQ(more[86].str(), "-flagfile");
    EXPECT_EQ(more[89].str(), "y");
    EXPECT_EQ(more[90].str(), "-animlist");
}

TEST_F(OptionStringTest, OptionVariableGivesTheOptionsOrTheDefaults) {
    {
        // The constructor without arguments reads the option variable; none is set yet, so the
        // defaults apply.
        const ExportOptions o;
        EXPECT_EQ(o.state, 3);
        EXPECT_TRUE(o.selective);
    }
    MGlobal::setOptionVarValue(VRQ::kOptionVarName, MString("-selective=0;-end=50"));
    const ExportOptions o;
    EXPECT_FALSE(o.selective);
    EXPECT_EQ(o.end, 50.0f);
}

TEST_F(OptionStringTest, OnlyTheCurrentOptionsEmptyThePointerWhenDestroyed) {
    ExportOptions* current = VRQ::CurrentOptions;
    { const ExportOptions other("-ascii=0"); }
    // Constructing and destroying a second object must leave the pointer to the current options
    // alone.
    EXPECT_EQ(VRQ::CurrentOptions, current);
    // Destroying the fixture's own options, which are the current ones, must empty the pointer so
    // that it does not dangle. TearDown can reset the empty holder again without harm.
    options.reset();
    EXPECT_EQ(VRQ::CurrentOptions, nullptr);
}

} // namespace
