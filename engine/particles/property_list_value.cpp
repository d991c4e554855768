/*
 * Builds and reads property list values: each factory sets the type tag and the one field that
 * belongs to it, and the readers go by that tag or by whether a container pointer is set.
 * Containers are moved into constant shared storage, so copies of a value share them and none can
 * alter them.
 */
#include "engine/particles/property_list_value.h"

namespace engine {

PropertyListValue PropertyListValue::real(double v) { return holding(Type::Real, &PropertyListValue::real_, v); }

PropertyListValue PropertyListValue::integer(int64_t v)
{
    return holding(Type::Integer, &PropertyListValue::integer_, v);
}

PropertyListValue PropertyListValue::boolean(bool v) { return holding(Type::Boolean, &PropertyListValue::boolean_, v); }

PropertyListValue PropertyListValue::array(PropertyListArray items)
{
    return holding(Type::Array, &PropertyListValue::array_,
                   std::make_shared<const PropertyListArray>(std::move(items)));
}

PropertyListValue PropertyListValue::dictionary(PropertyListDictionary entries)
{
    return holding(Type::Dictionary, &PropertyListValue::dictionary_,
                   std::make_shared<const PropertyListDictionary>(std::move(entries)));
}

std::optional<double> PropertyListValue::number() const
{
    if (type_ == Type::Real) return real_;
    // Integers beyond 2^53 in magnitude may round here; integerValue() keeps them exact.
    if (type_ == Type::Integer) return double(integer_);
    return std::nullopt;
}

const PropertyListArray& PropertyListValue::items() const
{
    // Handed out by reference, so it has to outlive the call.
    static const PropertyListArray none;
    return array_ ? *array_ : none;
}

const PropertyListDictionary& PropertyListValue::entries() const
{
    static const PropertyListDictionary none;
    return dictionary_ ? *dictionary_ : none;
}

const PropertyListValue* PropertyListValue::find(std::string_view key) const
{
    if (!dictionary_) return nullptr;
    // The map's std::less<> compares a string_view directly, so no temporary string is built.
    auto it = dictionary_->find(key);
    return it == dictionary_->end() ? nullptr : &it->second;
}

bool PropertyListValue::operator==(const PropertyListValue& o) const
{
    // Integer 1 and real 1.0 differ here, though number() gives 1.0 for both.
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::String:
    case Type::Date:
    case Type::Data: return text_ == o.text_;
    case Type::Real: return real_ == o.real_;
    case Type::Integer: return integer_ == o.integer_;
    case Type::Boolean: return boolean_ == o.boolean_;
    case Type::Array: return items() == o.items();
    case Type::Dictionary: return entries() == o.entries();
    }
    return false;
}

} // namespace engine
