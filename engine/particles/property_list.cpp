/*
 * Parses the XML form of a property list into a tree of values, or reports the first error with
 * its line and column. readPropertyList hands the text to a Reader, whose document method deals
 * with the prolog and the optional plist wrapper and then calls element on the root value. element
 * picks a reader by tag name; dictionary and array come back to it through children, one level
 * deeper. All of them share one cursor, p_, and each leaves it just past what it has read, so the
 * order of calls is the grammar. A failure anywhere unwinds the whole descent, and no partial tree
 * is returned.
 */
#include "engine/particles/property_list.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdint>

namespace engine {

namespace {

// A decimal real number that fills the whole text, as std::from_chars reads one (not every
// standard library has its floating-point form). strtod reads '.' as the decimal point: the
// engine never changes the C locale. Hexadecimal forms are not numbers in a property list.
bool parseReal(std::string_view text, double& out)
{
    // strtod itself would skip leading white space and accept a plus sign or hexadecimal, so these
    // are turned away first. Words such as inf and nan do pass.
    if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\r\n") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(copy.c_str(), &end);
    // "1.5px" stops at 'p' and fails the first test; "1e999" overflows and fails the second.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = d;
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII names only, and no special rule for the first character. A name with other characters ends
// early and is then reported as malformed by tag.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

// Returns a view into the same storage, so the caller's text must outlive the result.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Expects a code point that entity has already checked: at most 0x10FFFF and no surrogate. For
// example 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A start or end tag as read: `<name ...>`, `<name .../>` or `</name>`.
struct Tag {
    // A view into the input, not a copy; it stays valid while the input does.
    std::string_view name;
    // Offset of the tag's '<', kept so that errors found later can point back to it.
    size_t at = 0;
    bool end = false;
    bool selfClosing = false;
};

// Recursive descent over the text. Every reading function returns false once an error has been
// recorded; the first error wins and nothing is returned.
class Reader {
public:
    // The text is not copied and must outlive the Reader. The cursor is never rewound, so one
    // Reader serves one read.
    explicit Reader(std::string_view s) : s_(s) {}

    std::optional<PropertyListValue> read(PropertyListError* error)
    {
        std::optional<PropertyListValue> root = document();
        if (root) return root;
        if (error) {
            error->line = 1;
            error->column = 1;
            for (size_t i = 0; i < failAt_ && i < s_.size(); ++i) {
                if (s_[i] == '\n') {
                    ++error->line;
                    error->column = 1;
                } else {
                    ++error->column;
                }
            }
            error->message = failure_;
        }
        return std::nullopt;
    }

private:
    // Returns false so that callers can write return fail(...). An empty failure_ means no error
    // so far, so a message must never be empty. Keeping the first one preserves the innermost
    // cause while outer calls unwind.
    bool fail(size_t at, std::string message)
    {
        if (failure_.empty()) {
            failAt_ = at;
            failure_ = std::move(message);
        }
        return false;
    }

    bool atEnd() const { return p_ >= s_.size(); }
    // p_ may equal the input's size but must not pass it, because substr throws beyond the end.
    bool startsWith(std::string_view t) const { return s_.substr(p_).starts_with(t); }

    // Skips past `terminator`, which must follow before the end of input.
    bool skipPast(std::string_view terminator, const char* what)
    {
        // An unterminated construct is reported where it begins, which is more use than the end of
        // the input.
        size_t start = p_;
        size_t found = s_.find(terminator, p_);
        if (found == std::string_view::npos) return fail(start, std::string("unterminated ") + what);
        p_ = found + terminator.size();
        return true;
    }

    // Whitespace, comments and processing instructions.
    bool skipMisc()
    {
        // Loops because white space, comments and instructions may follow one another in any
        // order.
        for (;;) {
            while (!atEnd() && isSpace(s_[p_])) ++p_;
            if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else {
                return true;
            }
        }
    }

    // <!DOCTYPE ...>, with an internal subset in brackets and quoted literals.
    bool skipDoctype()
    {
        size_t start = p_;
        int brackets = 0;
        // Starts after the nine characters of "<!DOCTYPE", which the caller has matched.
        for (p_ += 9; !atEnd(); ++p_) {
            char c = s_[p_];
            if (c == '"' || c == '\'') {
                // Quoted literals are jumped over whole, so a '>' or bracket inside one does not
                // end the declaration or upset the count.
                size_t close = s_.find(c, p_ + 1);
                if (close == std::string_view::npos) break;
                p_ = close;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                // A '>' closes the declaration only outside the brackets; those inside end the
                // subset's own declarations. Nothing declared there is kept, so entity knows just
                // the five built-in names.
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++p_;
                return true;
            }
        }
        return fail(start, "unterminated DOCTYPE");
    }

    std::optional<PropertyListValue> document()
    {
        // The size is tested before any scanning, so oversized input costs no parsing.
        if (s_.size() > kMaxPropertyListBytes) {
            fail(0, "input of " + std::to_string(s_.size()) + " bytes is larger than " +
                        std::to_string(kMaxPropertyListBytes));
            return std::nullopt;
        }
        // Steps over a UTF-8 byte order mark, which would otherwise count as text before the first
        // tag.
        if (startsWith("\xEF\xBB\xBF")) p_ = 3;
        if (!skipMisc()) return std::nullopt;
        if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype() || !skipMisc()) return std::nullopt;
        }
        if (atEnd()) {
            fail(p_, "no property list in the input");
            return std::nullopt;
        }
        Tag root;
        if (!startTag(root, "the input")) return std::nullopt;
        std::optional<PropertyListValue> value;
        if (root.name == "plist") {
            if (root.selfClosing) {
                fail(root.at, "<plist> holds no value");
                return std::nullopt;
            }
            if (!skipMisc()) return std::nullopt;
            Tag inner;
            // Tested ahead of startTag, which would report an empty <plist></plist> as an
            // unexpected end tag instead.
            if (startsWith("</")) {
                fail(p_, "<plist> holds no value");
                return std::nullopt;
            }
            if (!startTag(inner, "<plist>")) return std::nullopt;
            value = element(inner, 1);
            if (!value || !skipMisc()) return std::nullopt;
            // Catches a second value for a clearer message; stray text is left for endTag to
            // report.
            if (!atEnd() && s_[p_] == '<' && !startsWith("</")) {
                fail(p_, "<plist> holds more than one value");
                return std::nullopt;
            }
            if (!endTag("plist")) return std::nullopt;
        } else {
            // A bare value as the root, as some tools write it.
            value = element(root, 1);
            if (!value) return std::nullopt;
        }
        if (!skipMisc()) return std::nullopt;
        // Space, comments and instructions may trail the root, but nothing else may.
        if (!atEnd()) {
            fail(p_, "content after the end of the property list");
            return std::nullopt;
        }
        return value;
    }

    // Reads a tag at p_, which must be '<'.
    bool tag(Tag& t, const char* context)
    {
        t = {};
        t.at = p_;
        if (atEnd()) return fail(p_, std::string("unexpected end of input in ") + context);
        if (s_[p_] != '<') return fail(p_, std::string("unexpected text in ") + context);
        ++p_;
        if (!atEnd() && s_[p_] == '/') {
            t.end = true;
            ++p_;
        }
        size_t nameStart = p_;
        while (!atEnd() && isNameChar(s_[p_])) ++p_;
        // Also the result for "<!" or "< name", since neither '!' nor a space can start a name.
        if (p_ == nameStart) return fail(t.at, "malformed tag");
        t.name = s_.substr(nameStart, p_ - nameStart);
        // Each round either ends the tag or consumes one attribute, so attributes are checked for
        // form and then dropped.
        for (;;) {
            while (!atEnd() && isSpace(s_[p_])) ++p_;
            if (atEnd()) return fail(t.at, "unterminated tag <" + std::string(t.name) + ">");
            char c = s_[p_];
            if (c == '>') {
                ++p_;
                return true;
            }
            // An end tag cannot close itself: for "</a/>" this test fails and the next one reports
            // a malformed tag.
            if (c == '/' && !t.end && p_ + 1 < s_.size() && s_[p_ + 1] == '>') {
                t.selfClosing = true;
                p_ += 2;
                return true;
            }
            if (t.end || !isNameChar(c)) return fail(p_, "malformed tag <" + std::string(t.name) + ">");
            // An attribute: name = "value" or 'value'; its value is not used.
            while (!atEnd() && isNameChar(s_[p_])) ++p_;
            while (!atEnd() && isSpace(s_[p_])) ++p_;
            if (atEnd() || s_[p_] != '=') return fail(p_, "malformed attribute in <" + std::string(t.name) + ">");
            ++p_;
            while (!atEnd() && isSpace(s_[p_])) ++p_;
            if (atEnd() || (s_[p_] != '"' && s_[p_] != '\''))
                return fail(p_, "malformed attribute in <" + std::string(t.name) + ">");
            char quote = s_[p_];
            size_t close = s_.find(quote, p_ + 1);
            // A '<' is not allowed inside a value. This also catches a missing quote when the
            // search has run on into later tags and found a quote there.
            if (close == std::string_view::npos || s_.substr(p_, close - p_).find('<') != std::string_view::npos)
                return fail(p_, "unterminated attribute value in <" + std::string(t.name) + ">");
            p_ = close + 1;
        }
    }

    bool startTag(Tag& t, const char* context)
    {
        if (!tag(t, context)) return false;
        if (t.end) return fail(t.at, "unexpected </" + std::string(t.name) + "> in " + context);
        return true;
    }

    // Names must match, so <dict> closed by </array> is an error. The context string is a local
    // that lives as long as the call to tag needs it.
    bool endTag(std::string_view name)
    {
        std::string context = "<" + std::string(name) + ">";
        Tag t;
        if (!tag(t, context.c_str())) return false;
        if (!t.end || t.name != name)
            return fail(t.at, "expected </" + std::string(name) + ">, found <" + (t.end ? "/" : "") +
                                  std::string(t.name) + ">");
        return true;
    }

    // The text content of an element up to its end tag, with entities decoded.
    bool text(const Tag& open, std::string& out)
    {
        out.clear();
        // <string/> reads as empty text, and there is no end tag to look for.
        if (open.selfClosing) return true;
        std::string context = "<" + std::string(open.name) + ">";
        for (;;) {
            if (atEnd()) return fail(p_, "unexpected end of input in " + context);
            char c = s_[p_];
            if (c == '&') {
                if (!entity(out)) return false;
            } else if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    // CDATA is copied as it stands, with neither entities decoded nor line breaks
                    // changed. For "<![CDATA[ab]]>" at offset 0, start is 9 and skipPast leaves p_
                    // at 14, so 14 − 3 − 9 = 2 characters are taken.
                    size_t start = p_ + 9;
                    if (!skipPast("]]>", "CDATA section")) return false;
                    out.append(s_.substr(start, p_ - 3 - start));
                } else if (startsWith("<!--")) {
                    // A comment vanishes and the text on both sides joins: "a<!--x-->b" reads as
                    // "ab".
                    if (!skipPast("-->", "comment")) return false;
                } else if (startsWith("</")) {
                    // The end tag is consumed here, so callers must not look for it again.
                    return endTag(open.name);
                } else {
                    return fail(p_, "element inside " + context);
                }
            } else {
                // XML reads a line break written as CR LF or CR as one LF.
                if (c == '\r') {
                    out += '\n';
                    // Steps over the LF of a pair here, and the increment below then completes the
                    // move past both characters.
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == '\n') ++p_;
                } else {
                    out += c;
                }
                ++p_;
            }
        }
    }

    bool entity(std::string& out)
    {
        size_t start = p_;
        size_t semi = s_.find(';', p_);
        // The limit keeps a stray '&' from pairing with a semicolon far off in the text. It leaves
        // room for the longest plain form, "&#x10FFFF;", whose semicolon is 9 characters on.
        if (semi == std::string_view::npos || semi - p_ > 12) return fail(start, "unterminated character reference");
        std::string_view ref = s_.substr(p_ + 1, semi - p_ - 1);
        // Moved on before decoding, which is why the errors below report start rather than p_.
        p_ = semi + 1;
        if (ref == "amp") out += '&';
        else if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            // Only a lower-case x marks hexadecimal, as in XML; "&#X41;" is read as decimal and
            // fails. "&#x41;" gives 65, the letter A.
            bool hex = ref[1] == 'x';
            std::string_view digits = ref.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // Rejects an empty or partly read number, one too large for cp, zero, surrogates and
            // values above 0x10FFFF, so appendUtf8 receives only what it can encode.
            bool valid = !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && cp != 0 &&
                         cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
            if (!valid) return fail(start, "bad character reference '&" + std::string(ref) + ";'");
            appendUtf8(out, cp);
        } else {
            return fail(start, "unknown character reference '&" + std::string(ref) + ";'");
        }
        return true;
    }

    // The value of the element whose start tag has just been read.
    std::optional<PropertyListValue> element(const Tag& open, int depth)
    {
        // On entry p_ is just past the start tag; on success it is past the element's end. The
        // depth matters to containers alone, since the other kinds do not nest.
        std::string_view n = open.name;
        if (n == "dict") return dictionary(open, depth);
        if (n == "array") return array(open, depth);
        if (n == "string" || n == "date" || n == "data") {
            std::string t;
            if (!text(open, t)) return std::nullopt;
            // A string keeps its surrounding white space, while dates and data are trimmed. Data
            // is stored as the text in the file, not decoded to bytes.
            if (n == "string") return PropertyListValue::string(std::move(t));
            if (n == "date") return PropertyListValue::date(std::string(trim(t)));
            return PropertyListValue::data(std::string(trim(t)));
        }
        if (n == "real" || n == "integer") return number(open);
        if (n == "true" || n == "false") {
            // Accepts <true></true> as well as <true/>, with nothing but white space between the
            // tags.
            if (!open.selfClosing) {
                while (!atEnd() && isSpace(s_[p_])) ++p_;
                if (!endTag(n)) return std::nullopt;
            }
            return PropertyListValue::boolean(n == "true");
        }
        if (n == "key") {
            fail(open.at, "<key> outside a <dict>");
            return std::nullopt;
        }
        fail(open.at, "unknown element <" + std::string(n) + ">");
        return std::nullopt;
    }

    std::optional<PropertyListValue> number(const Tag& open)
    {
        std::string t;
        // Taken before text moves the cursor, so an error points at the number itself, or at the
        // tag when there is no content.
        size_t at = open.selfClosing ? open.at : p_;
        if (!text(open, t)) return std::nullopt;
        std::string_view v = trim(t);
        // std::from_chars and parseReal both refuse a leading plus, so one is removed here; "+5"
        // reads as 5.
        if (!v.empty() && v.front() == '+') v.remove_prefix(1);
        const char* first = v.data();
        const char* last = v.data() + v.size();
        if (open.name == "integer") {
            int64_t i = 0;
            auto [end, ec] = std::from_chars(first, last, i);
            // The whole text must be used: "12.0" stops at the point and is refused. A number
            // outside 64 bits comes back as an error in ec.
            if (v.empty() || ec != std::errc() || end != last) {
                fail(at, "'" + std::string(trim(t)) + "' is not an integer");
                return std::nullopt;
            }
            return PropertyListValue::integer(i);
        }
        double d = 0;
        if (v.empty() || !parseReal(v, d)) {
            fail(at, "'" + std::string(trim(t)) + "' is not a real number");
            return std::nullopt;
        }
        return PropertyListValue::real(d);
    }

    // Reads the children of a container up to its end tag, handing each start tag to `child`.
    template <typename Child>
    bool children(const Tag& open, int depth, const char* context, Child child)
    {
        // Bounds the recursion, and so the stack that hostile or broken nesting could use. The
        // root has depth 1, so exactly kMaxPropertyListDepth nested containers are allowed. The
        // test precedes the self-closing case, so an empty container too deep is refused as well.
        if (depth > kMaxPropertyListDepth)
            return fail(open.at, "nesting deeper than " + std::to_string(kMaxPropertyListDepth) + " levels");
        if (open.selfClosing) return true;
        for (;;) {
            if (!skipMisc()) return false;
            if (startsWith("</")) return endTag(open.name);
            Tag t;
            // The child must read its element through to the end, because the loop expects p_ to
            // stand between elements.
            if (!startTag(t, context) || !child(t)) return false;
        }
    }

    std::optional<PropertyListValue> dictionary(const Tag& open, int depth)
    {
        PropertyListDictionary entries;
        // children hands over the key's tag, and the lambda reads both the key and the value after
        // it, so one round consumes a whole pair.
        bool read = children(open, depth, "<dict>", [&](const Tag& keyTag) {
            if (keyTag.name != "key")
                return fail(keyTag.at, "expected <key> in <dict>, found <" + std::string(keyTag.name) + ">");
            std::string key;
            if (!text(keyTag, key) || !skipMisc()) return false;
            if (atEnd() || startsWith("</")) return fail(p_, "key '" + key + "' has no value");
            Tag valueTag;
            if (!startTag(valueTag, "<dict>")) return false;
            // Two keys in a row mean the first lacks a value; saying so names the key, where
            // element would only report a misplaced <key>.
            if (valueTag.name == "key") return fail(valueTag.at, "key '" + key + "' has no value");
            std::optional<PropertyListValue> value = element(valueTag, depth + 1);
            // A repeated key keeps its last value.
            if (value) entries.insert_or_assign(std::move(key), std::move(*value));
            // Moving from *value leaves the optional engaged, so this still tells whether the read
            // succeeded.
            return value.has_value();
        });
        if (!read) return std::nullopt;
        return PropertyListValue::dictionary(std::move(entries));
    }

    std::optional<PropertyListValue> array(const Tag& open, int depth)
    {
        PropertyListArray items;
        bool read = children(open, depth, "<array>", [&](const Tag& t) {
            // An item is read one level deeper than its array; file order is kept.
            std::optional<PropertyListValue> value = element(t, depth + 1);
            if (value) items.push_back(std::move(*value));
            return value.has_value();
        });
        if (!read) return std::nullopt;
        return PropertyListValue::array(std::move(items));
    }

    std::string_view s_;
    // Cursor: the offset of the next unread byte, shared by all the reading functions.
    size_t p_ = 0;
    size_t failAt_ = 0;
    std::string failure_;
};

} // namespace

std::string PropertyListError::describe() const
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::optional<PropertyListValue> readPropertyList(std::string_view text, PropertyListError* error)
{
    // The tree holds its own strings, so text may go once this returns. error may be null and is
    // written only on failure.
    return Reader(text).read(error);
}

} // namespace engine
