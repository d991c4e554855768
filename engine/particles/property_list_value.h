#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PropertyListValue;
using PropertyListArray = std::vector<PropertyListValue>;
using PropertyListDictionary = std::map<std::string, PropertyListValue, std::less<>>;

// One value of a property list: a string, number, boolean, date or data (both kept as their
// text), an array or a dictionary.
class PropertyListValue {
public:
    enum class Type { String, Real, Integer, Boolean, Date, Data, Array, Dictionary };

    // An empty string; the factories below make a value of each type.
    PropertyListValue() = default;
    static PropertyListValue string(std::string s) { return {Type::String, std::move(s)}; }
    static PropertyListValue date(std::string s) { return {Type::Date, std::move(s)}; }
    static PropertyListValue data(std::string s) { return {Type::Data, std::move(s)}; }
    static PropertyListValue real(double v);
    static PropertyListValue integer(int64_t v);
    static PropertyListValue boolean(bool v);
    static PropertyListValue array(PropertyListArray items);
    static PropertyListValue dictionary(PropertyListDictionary entries);

    Type type() const { return type_; }
    bool isNumber() const { return type_ == Type::Real || type_ == Type::Integer; }

    // The text of a string, date or data value; empty for other types.
    const std::string& text() const { return text_; }
    // A real or integer as a double; nothing for other types.
    std::optional<double> number() const;
    int64_t integerValue() const { return integer_; }
    bool booleanValue() const { return boolean_; }
    // The items of an array, or an empty list for other types.
    const PropertyListArray& items() const;
    // The entries of a dictionary, or an empty dictionary for other types.
    const PropertyListDictionary& entries() const;
    // The value under key in a dictionary, or null when absent or not a dictionary.
    const PropertyListValue* find(std::string_view key) const;

    bool operator==(const PropertyListValue& o) const;

private:
    PropertyListValue(Type t, std::string s) : type_(t), text_(std::move(s)) {}
    // A value of type t whose `member` holds v.
    template <class Member, class V>
    static PropertyListValue holding(Type t, Member PropertyListValue::*member, V&& v)
    {
        PropertyListValue out(t, {});
        out.*member = std::forward<V>(v);
        return out;
    }

    Type type_ = Type::String;
    std::string text_;
    double real_ = 0;
    int64_t integer_ = 0;
    bool boolean_ = false;
    // Containers live behind shared pointers so that a value stays cheap to copy and move.
    std::shared_ptr<const PropertyListArray> array_;
    std::shared_ptr<const PropertyListDictionary> dictionary_;
};

} // namespace engine
