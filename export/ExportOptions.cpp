/*
 * Turns a string of flags such as "-mesh=1;-start=5;" into the fields of an ExportOptions, and
 * lists them again as names and values. Build sets the defaults, ParseOptionString cuts the text
 * into pairs, and ApplyOptionPairs looks up each name in one table and stores the value through a
 * member pointer. A value that does not parse brings a warning and a fallback of false or 0, while
 * an unknown flag discards the whole string in favour of the defaults.
 */
#include "ExportOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include <MGlobal.h>
#include <MStringArray.h>

#include "Text.h"

namespace VRQ {

// Each flag named here must also stand in kOptions, because one unknown name makes Build drop the
// whole string. The values are not those of SetDefaultOptions: selective and vtxcolours, for
// instance, are 0 here and true there.
const char* const kDefaultOptionString =
    "-anim=1;-ascii=1;-blendshape=1;-camera=1;-clusters=1;-constraints=1;-compact=0;-dynamic_attrs=0;-field=1;"
    "-ik=1;-jiggle=1;-jointcluster=1;-lattice=1;-layers=1;-light=1;-locator=1;-material=1;-mesh=1;"
    "-vtxcolours=0;-vtxnormals=0;-vtxuvs=0;-nonlinear=1;-nurbscurve=1;-nurbssurface=1;-particles=1;-rlayers=1;"
    "-sculpt=1;-selective=0;-sets=1;-shaders=1;-skinning=1;-textures=1;-volumes=1;-wire=1;-wrap=1;-timeline=1;"
    "-start=1;-end=25;-remove_scale=1;-scaling_factor=1.0;-texture_filtering=1;-vrq_version=4;-vrq_new_anims=0;"
    "-vrq_new_mesh=1;-fbxskinfix=0;-animTakeOptions=1;-stripNamespaces=0;";

const char* const kOptionVarName = "VRQ ExportOptions";

// Not owned. Constructing an ExportOptions does not set it; the destructor empties it if it points
// to the object being destroyed.
ExportOptions* CurrentOptions = nullptr;

namespace {

// The header and INFO chunk hold the version in three digits.
constexpr int kMaxVrqVersion = 999;

// Exactly one of the four member pointers is set, and it tells the option's type. Readers test
// flag, integer and number in turn and take text as what remains, so an entry with none set would
// dereference a null text pointer.
struct OptionEntry {
    const char* name;
    bool ExportOptions::*flag;
    int ExportOptions::*integer;
    float ExportOptions::*number;
    std::string ExportOptions::*text;
};

// The flag's name is made from the field's name, so renaming a field also changes the option users
// have to write.
#define VRQ_BOOL(n) {"-" #n, &ExportOptions::n, nullptr, nullptr, nullptr}
#define VRQ_INT(n) {"-" #n, nullptr, &ExportOptions::n, nullptr, nullptr}
#define VRQ_FLOAT(n) {"-" #n, nullptr, nullptr, &ExportOptions::n, nullptr}
#define VRQ_TEXT(n) {"-" #n, nullptr, nullptr, nullptr, &ExportOptions::n}

// Listed in the order in which mexOptionHack returns them; the last three are not returned.
const OptionEntry kOptions[] = {
    VRQ_BOOL(anim), VRQ_BOOL(ascii), VRQ_BOOL(blendshape), VRQ_BOOL(camera), VRQ_BOOL(field), VRQ_BOOL(ik),
    VRQ_BOOL(jointcluster), VRQ_BOOL(lattice), VRQ_BOOL(layers), VRQ_BOOL(light), VRQ_BOOL(locator),
    VRQ_BOOL(material), VRQ_BOOL(mesh), VRQ_BOOL(nurbscurve), VRQ_BOOL(nurbssurface), VRQ_BOOL(particles),
    VRQ_BOOL(sets), VRQ_BOOL(selective), VRQ_BOOL(rlayers), VRQ_BOOL(shaders), VRQ_BOOL(skinning),
    VRQ_BOOL(sounds), VRQ_BOOL(textures), VRQ_BOOL(vtxcolours), VRQ_BOOL(vtxnormals), VRQ_BOOL(vtxuvs),
    VRQ_BOOL(volumes), VRQ_BOOL(compact), VRQ_BOOL(nonlinear), VRQ_BOOL(clusters), VRQ_BOOL(constraints),
    VRQ_BOOL(jiggle), VRQ_BOOL(wire), VRQ_BOOL(wrap), VRQ_BOOL(sculpt), VRQ_BOOL(fbxskinfix),
    VRQ_BOOL(dynamic_attrs), VRQ_INT(animTakeOptions), VRQ_BOOL(timeline), VRQ_FLOAT(start), VRQ_FLOAT(end),
    VRQ_BOOL(texture_filtering), VRQ_INT(vrq_version), VRQ_TEXT(flagfile), VRQ_TEXT(luaext), VRQ_TEXT(animlist),
    VRQ_BOOL(remove_scale), VRQ_FLOAT(scaling_factor), VRQ_BOOL(stripNamespaces),
    VRQ_BOOL(tangents), VRQ_BOOL(vrq_new_anims), VRQ_BOOL(vrq_new_mesh),
};
// Counts from the end of the table: a new option that should be returned goes before tangents, as
// one added at the end would push tangents into the returned part.
constexpr size_t kListedOptions = sizeof(kOptions) / sizeof(kOptions[0]) - 3;

#undef VRQ_BOOL
#undef VRQ_INT
#undef VRQ_FLOAT
#undef VRQ_TEXT

// Names carry their dash and match by exact case; an unknown name gives null.
const OptionEntry* FindOption(const std::string& name) {
    for (const OptionEntry& entry : kOptions)
        if (name == entry.name) return &entry;
    return nullptr;
}

bool IsNameChar(char c) {
    // The cast matters for non-ASCII bytes: isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsValueEnd(char c) {
    return c == '\t' || c == '\n' || c == ' ' || c == ';';
}

// Whether a value reads whole as its flag's type; the parse itself stays the
// flag's own (ParseBoolWord, ParseIntWord, ParseFloatWord).
bool IsBoolWord(const std::string& value) {
    static const char* const kWords[] = {"true", "on", "yes", "1", "false", "off", "no", "0"};
    for (const char* word : kWords)
        if (value == word) return true;
    return false;
}

bool IsIntWord(const std::string& value) {
    int parsed = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The end check refuses "12abc", where parsing stops after "12". A negative number passes here
    // although ParseIntWord turns it into 0, which lets the warning name the real reason.
    return result.ec == std::errc() && result.ptr == value.data() + value.size() && !value.empty();
}

// A whole decimal number with an optional sign and exponent that a float holds.
bool ReadFloatWord(const std::string& value, float& out) {
    const char* first = value.data();
    const char* const last = first + value.size();
    // from_chars takes a minus sign only; a plus sign means the same as none.
    if (first != last && *first == '+') {
        ++first;
        // With the plus sign skipped, from_chars would otherwise accept "+-5" as -5.
        if (first != last && *first == '-') return false;
    }
    float parsed = 0.0f;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    // Refuses "1.5x" by the leftover text, "1e99" by the range error, and "inf" or "nan", which
    // from_chars does read, by isfinite. out is left unchanged in each case.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed)) return false;
    out = parsed;
    return true;
}

bool IsFloatWord(const std::string& value) {
    float parsed = 0.0f;
    return ReadFloatWord(value, parsed);
}

// Says which flag and value of an option string the options cannot take as given.
void WarnAboutOption(const OptionEntry* entry, const std::string& name, const std::string& value) {
    std::string problem;
    // The first problem that applies wins. The later integer cases rely on IsIntWord having
    // refused an empty value, so value[0] exists, and having refused numbers too large for an int.
    if (!entry) problem = "is not an export option";
    else if (entry->flag && !IsBoolWord(value)) problem = "is not a truth value (1, 0, true, false, on, off, yes, no)";
    else if (entry->integer && !IsIntWord(value)) problem = "is not a whole number";
    else if (entry->integer && value[0] == '-' && ParseIntWord(value) == 0) problem = "is negative; it is taken as 0";
    else if (entry->integer == &ExportOptions::vrq_version && ParseIntWord(value) > kMaxVrqVersion)
        problem = Format("is above the highest version, %d", kMaxVrqVersion);
    else if (entry->number && !IsFloatWord(value)) problem = "is not a number";
    if (problem.empty()) return;
    MGlobal::displayWarning(MString("Export option ") + name.c_str() + "=" + value.c_str() + " " + problem.c_str());
}

} // namespace

bool ParseBoolWord(const char* text) {
    if (!text) return false;
    static const char* const kTrue[] = {"true", "on", "yes", "1"};
    // Only these exact spellings are true; "True" or "2" gives false, as does any unknown word.
    for (const char* word : kTrue)
        if (std::strcmp(text, word) == 0) return true;
    return false;
}

float ParseFloatWord(const std::string& value) {
    float parsed = 0.0f;
    return ReadFloatWord(value, parsed) ? parsed : 0.0f;
}

int ParseIntWord(const std::string& value) {
    // A sign is not a digit, so "-5" and "+5" both give 0. An empty text passes this loop but
    // fails in from_chars, and 99999999999 is out of range; both give 0 as well.
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    int parsed = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return 0;
    return parsed;
}

ExportOptions::ExportOptions(const char* text) {
    // A null text counts as an empty one and leaves the defaults.
    Build(text ? text : "");
}

ExportOptions::ExportOptions() {
    MString text;
    // When the option variable does not exist, the text is emptied and the defaults stand.
    if (!MGlobal::getOptionVarValue(kOptionVarName, text)) text = MString();
    Build(text.str());
}

ExportOptions::~ExportOptions() {
    // Only the current options empty the pointer: a second object (mexOptionHack's, a
    // translator's inside a command session) must not take the session's options away.
    if (CurrentOptions == this) CurrentOptions = nullptr;
}

void ExportOptions::Build(const std::string& text) {
    state = kValid;
    SetDefaultOptions();
    // After an unmatched quote no pair has been applied, so the defaults set above stay in force,
    // and state keeps kParseError for the caller.
    if (!ParseOptionString(text)) return;
    if (!ApplyOptionPairs()) {
        // Pairs before the unknown flag are already stored. For "-mesh=0;-foo=1" mesh is false by
        // now, and this call turns it on again; state then reads valid, not kUnlistedFlag.
        SetDefaultOptions();
        state = kValid;
    }
}

void ExportOptions::SetDefaultOptions() {
    // Every truth flag starts as true, including one added to the table later; those that should
    // start off need a line below.
    for (const OptionEntry& entry : kOptions)
        if (entry.flag) this->*entry.flag = true;
    compact = false;
    selective = true;
    vrq_new_anims = false;
    dynamic_attrs = false;
    fbxskinfix = false;
    stripNamespaces = false;
    scaling_factor = 1.0f;
    animTakeOptions = 1;
    vrq_version = 4;
    start = 1.0f;
    end = 25.0f;
}

bool ExportOptions::ParseOptionString(const std::string& input) {
    std::string text = input;
    const size_t cut = text.find(";;");
    // Everything up to and including the first ";;" is dropped, so "abc;;-mesh=0" is read as
    // "-mesh=0".
    if (cut != std::string::npos) text.erase(0, cut + 2);

    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Text between pairs, such as the ";" that ended the last value, is passed over until the
        // next dash.
        if (text[i] != '-') {
            ++i;
            continue;
        }
        size_t nameEnd = i + 1;
        while (nameEnd < n && IsNameChar(text[nameEnd])) ++nameEnd;
        // The dash stays in the name, as the table's names have it too.
        std::string name = text.substr(i, nameEnd - i);
        std::string value;
        i = nameEnd;
        // The quoted form follows the name directly, without "=", and may hold spaces and
        // semicolons: -flagfile"a b;c" gives "a b;c".
        if (i < n && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    value += c;
                    continue;
                }
                // A backslash as the last character leaves closed false and ends in the unmatched
                // quote error.
                if (i >= n) break;
                switch (text[i++]) {
                    case '"': value += '"'; break;
                    case '0': value += '\0'; break;
                    case '\\': value += '\\'; break;
                    case 'n': value += '\n'; break;
                    case 'r': value += '\r'; break;
                    case 't': value += '\t'; break;
                    // An unknown escape adds nothing: both the backslash and the character after
                    // it are lost.
                    default: break;
                }
            }
            if (!closed) {
                MGlobal::displayError("Unmatched \"");
                state = kParseError;
                return false;
            }
        } else if (i < n) {
            // The first character belongs to the value whatever it is.
            size_t end = i + 1;
            while (end < n && !IsValueEnd(text[end])) ++end;
            // Each "=" is left out, not just the first: "=5" gives "5", and "=a=b" gives "ab".
            for (size_t k = i; k < end; ++k)
                if (text[k] != '=') value += text[k];
            // Going on behind the value keeps its minus sign from starting a new name:
            // "-start=-5;" is one pair with the value "-5".
            i = end;
        }
        // A name at the very end of the text gets an empty value. Repeated names are all kept, and
        // since pairs are applied in order, the last one wins.
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

bool ExportOptions::ApplyOptionPairs() {
    // A loop of its own, because the one below stops at the first unknown flag, and problems in
    // later pairs would then go unreported.
    for (const auto& pair : pairs) WarnAboutOption(FindOption(pair.first), pair.first, pair.second);
    for (const auto& pair : pairs) {
        const OptionEntry* entry = FindOption(pair.first);
        if (!entry) {
            state = kUnlistedFlag;
            return false;
        }
        if (entry->flag) {
            this->*entry->flag = ParseBoolWord(pair.second.c_str());
        } else if (entry->integer) {
            int value = ParseIntWord(pair.second);
            // 1000 becomes 0, which keeps the number within the three digits of the header.
            // ParseIntWord gives no negative values, so there is no lower limit to test.
            if (entry->integer == &ExportOptions::vrq_version && value > kMaxVrqVersion) value = 0;
            this->*entry->integer = value;
        } else if (entry->number) {
            this->*entry->number = ParseFloatWord(pair.second);
        } else {
            this->*entry->text = pair.second;
        }
    }
    return true;
}

// Appends name and value in turn, so a reader can walk the array in steps of two; what out already
// holds is kept.
void ExportOptions::OptionsToStringArray(MStringArray& out) const {
    for (size_t k = 0; k < kListedOptions; ++k) {
        const OptionEntry& entry = kOptions[k];
        std::string value;
        if (entry.flag) {
            value = this->*entry.flag ? "1" : "0";
        } else if (entry.integer) {
            value = Format("%d", this->*entry.integer);
        } else if (entry.number) {
            // %f writes six decimals, so a scaling_factor of 1 is listed as 1.000000.
            value = Format("%f", static_cast<double>(this->*entry.number));
        } else {
            value = this->*entry.text;
            // An empty text option is left out with its name, which keeps names and values paired.
            if (value.empty()) continue;
        }
        out.append(MString(entry.name));
        out.append(MString(value));
    }
}

} // namespace VRQ
