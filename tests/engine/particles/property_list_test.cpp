/*
 * Checks readPropertyList against two tables: one of XML inputs with the value tree each must
 * give, one of damaged inputs with the message, line and column each must report. Small builders
 * feed the tables: wrap puts a body inside a full prolog, and nested makes empty arrays of a
 * chosen depth, for which nestedValue builds the expected tree. The remaining tests cover the
 * wording of a described error, the size limit, every cut of a valid file and a null error
 * pointer. No state passes between tests, as each fills its own PropertyListError.
 */
#include "engine/particles/property_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using V = PropertyListValue;

std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// The innermost array is empty, so a depth of 2 gives <array><array></array></array>.
std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

// The start value is already one array, so the loop begins at 1 to match nested: a depth of 3
// wraps twice and gives three arrays. The two agree from a depth of 1 upwards; at 0 nested gives
// no text, while this still gives one array.
V nestedValue(int depth)
{
    V v = V::array({});
    for (int i = 1; i < depth; ++i) v = V::array({v});
    return v;
}

struct ValidCase {
    const char* name;
    std::string input;
    V expected;
};

// Each row pairs an input with the whole tree it must give, so a value of the right content but
// the wrong type, such as a real for an integer, should fail too.
std::vector<ValidCase> validCases()
{
    // Some rows fix choices that are easy to miss. Blanks around a number are dropped, so " -42 "
    // is -42, and -1.5e2 is -150. Data keeps its base64 text without the white space and is not
    // decoded. The reference &#x263A; becomes the three UTF-8 bytes E2 98 BA. Text split by a
    // comment is joined, and CR LF inside a string becomes a single LF. In the DOCTYPE row, the
    // '>' inside quotes must not end the declaration.
    return {
        {"dictionary_with_prolog", wrap("<dict><key>a</key><string>x</string></dict>"),
         V::dictionary({{"a", V::string("x")}})},
        {"every_scalar_type",
         wrap("<array><real>-1.5e2</real><integer> -42 </integer><true/><false/><true></true>"
              "<date>2024-05-01T10:00:00Z</date><data>\n  AAEC\n</data><string/><real>+3</real></array>"),
         V::array({V::real(-150), V::integer(-42), V::boolean(true), V::boolean(false), V::boolean(true),
                   V::date("2024-05-01T10:00:00Z"), V::data("AAEC"), V::string(""), V::real(3)})},
        {"character_entities", wrap("<string>&amp;&lt;&gt;&quot;&apos;&#65;&#x263A;</string>"),
         V::string("&<>\"'A\xE2\x98\xBA")},
        {"comments_anywhere",
         "<!-- before --><plist><!-- a --><dict><!-- b --><key>k<!-- c --></key><!-- d -->"
         "<string>v<!-- e -->w</string></dict><!-- f --></plist><!-- after -->",
         V::dictionary({{"k", V::string("vw")}})},
        {"cdata_kept_verbatim", wrap("<string><![CDATA[<a> & b]]></string>"), V::string("<a> & b")},
        {"empty_containers", wrap("<array><dict/><array/><array></array><dict> </dict></array>"),
         V::array({V::dictionary({}), V::array({}), V::array({}), V::dictionary({})})},
        {"bare_root_without_plist", "<dict><key>n</key><integer>3</integer></dict>",
         V::dictionary({{"n", V::integer(3)}})},
        {"bom_and_crlf", "\xEF\xBB\xBF<plist>\r\n<string>a\r\nb</string>\r\n</plist>\r\n", V::string("a\nb")},
        {"repeated_key_keeps_the_last",
         wrap("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>"),
         V::dictionary({{"k", V::integer(2)}})},
        {"single_quoted_attributes", "<plist version='1.0' x = \"y\"><false/></plist>", V::boolean(false)},
        {"doctype_with_internal_subset", "<!DOCTYPE plist [ <!ENTITY x \">\"> ]><plist><integer>5</integer></plist>",
         V::integer(5)},
        {"nesting_at_the_limit", wrap(nested(kMaxPropertyListDepth)), nestedValue(kMaxPropertyListDepth)},
    };
}

TEST(PropertyListReader, ReadsEveryValidInputOfTheTable)
{
    for (const ValidCase& c : validCases()) {
        PropertyListError error;
        std::optional<V> v = readPropertyList(c.input, &error);
        // This must be an ASSERT, since the next line dereferences the optional. The first refused
        // row therefore ends the test and the rows after it are not tried.
        ASSERT_TRUE(v.has_value()) << c.name << ": " << error.describe();
        EXPECT_EQ(*v, c.expected) << c.name;
    }
}

// A damaged input marks the place the error is reported at with '@', which is removed before
// reading; the expected line and column follow from where the mark stands.
struct DamagedCase {
    const char* name;
    // Only the first '@' is taken as the mark, so no input may hold one of its own before it.
    std::string marked;
    // A part of the expected message, not necessarily all of it: a row can leave out text it does
    // not care about, such as the number in "is not an integer".
    const char* message;
};

std::string deepInput()
{
    // The error stands at the first array one level past the limit.
    std::string s = "<plist>";
    // These arrays are never closed. The row thus expects the depth error to be raised when the
    // extra array opens, before the reader gets to the </plist> that does not match.
    for (int i = 0; i < kMaxPropertyListDepth; ++i) s += "<array>";
    return s + "@" + nested(1) + "</plist>";
}

// The marks show where each kind of error belongs. Something unterminated, such as a comment or a
// CDATA section, is reported at its start, but an unclosed element at the end of the input. A
// missing value is reported at whatever stands in its place. A bad number is reported at its text,
// or at the tag when there is no text, as for <real/>.
std::vector<DamagedCase> damagedCases()
{
    return {
        {"empty_input", "@", "no property list"},
        {"only_a_comment", "<!-- nothing -->\n@", "no property list"},
        {"unclosed_dictionary", "<plist>\n<dict>\n  <key>a</key><string>x</string>\n@",
         "unexpected end of input in <dict>"},
        {"mismatched_end_tag", "<plist>\n<array>\n  @</dict>\n</plist>", "expected </array>, found </dict>"},
        {"key_without_value", "<plist><dict>\n<key>a</key>\n@</dict></plist>", "key 'a' has no value"},
        {"two_keys_in_a_row", "<plist><dict><key>a</key>@<key>b</key></dict></plist>", "key 'a' has no value"},
        {"value_without_key", "<plist><dict>\n  @<string>x</string></dict></plist>",
         "expected <key> in <dict>, found <string>"},
        {"malformed_real", "<plist><real>@1.2.3</real></plist>", "'1.2.3' is not a real number"},
        {"empty_real", "<plist>@<real/></plist>", "'' is not a real number"},
        {"fraction_as_integer", "<plist><integer>@1.5</integer></plist>", "'1.5' is not an integer"},
        {"integer_out_of_range", "<plist><integer>@99999999999999999999</integer></plist>", "is not an integer"},
        {"unknown_entity", "<plist><string>a@&nbsp;b</string></plist>", "unknown character reference '&nbsp;'"},
        {"null_character_reference", "<plist><string>@&#0;</string></plist>", "bad character reference"},
        {"surrogate_character_reference", "<plist><string>@&#xD800;</string></plist>", "bad character reference"},
        {"unterminated_entity", "<plist><string>@&amp</string></plist>", "unterminated character reference"},
        {"unknown_element", "<plist>\n@<set/>\n</plist>", "unknown element <set>"},
        {"text_between_entries", "<plist><dict>@oops<key>a</key><true/></dict></plist>", "unexpected text in <dict>"},
        {"unterminated_comment", "<plist>@<!-- never closed </plist>", "unterminated comment"},
        {"content_after_root", "<plist><true/></plist>\n@<plist/>", "content after the end"},
        {"two_values_in_plist", "<plist><true/>@<false/></plist>", "more than one value"},
        {"empty_plist", "<plist>@</plist>", "holds no value"},
        {"key_outside_dictionary", "<plist>@<key>a</key></plist>", "<key> outside a <dict>"},
        {"element_inside_string", "<plist><string>a@<b>x</b></string></plist>", "element inside <string>"},
        {"text_inside_boolean", "<plist><true>@yes</true></plist>", "unexpected text in <true>"},
        {"unterminated_tag", "<plist>@<dict", "unterminated tag <dict>"},
        {"unterminated_attribute", "<plist version=@\"1.0></plist>", "unterminated attribute value"},
        {"unterminated_cdata", "<plist><string>@<![CDATA[abc</string></plist>", "unterminated CDATA section"},
        {"unterminated_doctype", "@<!DOCTYPE plist [ <!ELEMENT a> ", "unterminated DOCTYPE"},
        {"nesting_past_the_limit", deepInput(), "nesting deeper than"},
    };
}

TEST(PropertyListReader, RejectsEveryDamagedInputOfTheTableWithItsPlace)
{
    for (const DamagedCase& c : damagedCases()) {
        size_t mark = c.marked.find('@');
        ASSERT_NE(mark, std::string::npos) << c.name;
        std::string input = c.marked;
        // After the erase, index mark names the character that followed the '@', or the end of the
        // input if nothing did.
        input.erase(mark, 1);
        int line = 1, column = 1;
        for (size_t i = 0; i < mark; ++i) {
            if (input[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }

        PropertyListError error;
        EXPECT_FALSE(readPropertyList(input, &error).has_value()) << c.name;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
        EXPECT_EQ(error.line, line) << c.name << ": " << error.describe();
        EXPECT_EQ(error.column, column) << c.name << ": " << error.describe();
    }
}

TEST(PropertyListReader, DescribesAnErrorWithLineAndColumn)
{
    PropertyListError error;
    ASSERT_FALSE(readPropertyList("<plist>\n  <set/></plist>", &error));
    EXPECT_EQ(error.describe(), "line 2, column 3: unknown element <set>");
}

TEST(PropertyListReader, RefusesInputLargerThanTheLimit)
{
    // The text alone fills the limit, so the tags push the input 32 bytes over it. The XML is
    // otherwise well formed, which leaves the size as the only reason to refuse it.
    std::string huge = "<plist><string>" + std::string(kMaxPropertyListBytes, 'a') + "</string></plist>";
    PropertyListError error;
    EXPECT_FALSE(readPropertyList(huge, &error).has_value());
    EXPECT_NE(error.message.find("larger than"), std::string::npos) << error.message;
}

TEST(PropertyListReader, EveryTruncationOfAValidFileIsDamagedAndLocatedInsideIt)
{
    const std::string full = wrap("<dict><key>a &amp; b</key><array><real>1</real><dict><key>c</key><false/></dict>"
                                  "</array><!-- note --><key>d</key><string>e</string></dict>");
    // Without this check, a full text that was itself refused would let every prefix below pass
    // for the wrong reason.
    ASSERT_TRUE(readPropertyList(full).has_value());
    // The index just past the closing tag, whose text is 8 characters long. A prefix of exactly
    // this length would be complete and lack only the final line break, so the loop stops one
    // short of it.
    const size_t end = full.rfind("</plist>") + 8;
    for (size_t n = 0; n < end; ++n) {
        std::string prefix = full.substr(0, n);
        PropertyListError error;
        EXPECT_FALSE(readPropertyList(prefix, &error).has_value()) << "prefix of " << n;
        // The last line a position in the prefix can have. A prefix that ends in a line break also
        // counts the empty line after it, where an error at the end of input may stand.
        int lines = 1 + int(std::count(prefix.begin(), prefix.end(), '\n'));
        EXPECT_GE(error.line, 1);
        EXPECT_LE(error.line, lines) << "prefix of " << n;
        EXPECT_GE(error.column, 1);
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(PropertyListReader, ReadsWithoutAnErrorOut)
{
    // The error pointer is optional. The failing read matters most here, as it is the one with an
    // error to report and nowhere to put it.
    EXPECT_FALSE(readPropertyList("<plist>", nullptr).has_value());
    EXPECT_TRUE(readPropertyList("<plist><true/></plist>", nullptr).has_value());
}

} // namespace
} // namespace engine
