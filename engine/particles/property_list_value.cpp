#include "engine/particles/property_list_value.h"

namespace engine {

PropertyListValue PropertyListValue::real(double v)
{
    PropertyListValue out(Type::Real, {});
    out.real_ = v;
    return out;
}

PropertyListValue PropertyListValue::integer(int64_t v)
{
    PropertyListValue out(Type::Integer, {});
    out.integer_ = v;
    return out;
}

PropertyListValue PropertyListValue::boolean(bool v)
{
    PropertyListValue out(Type::Boolean, {});
    out.boolean_ = v;
    return out;
}

PropertyListValue PropertyListValue::array(PropertyListArray items)
{
    PropertyListValue out(Type::Array, {});
    out.array_ = std::make_shared<const PropertyListArray>(std::move(items));
    return out;
}

PropertyListValue PropertyListValue::dictionary(PropertyListDictionary entries)
{
    PropertyListValue out(Type::Dictionary, {});
    out.dictionary_ = std::make_shared<const PropertyListDictionary>(std::move(entries));
    return out;
}

std::optional<double> PropertyListValue::number() const
{
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Integer) return double(integer_);
    return std::nullopt;
}

const PropertyListArray& PropertyListValue::items() const
{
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
    auto it = dictionary_->find(key);
    return it == dictionary_->end() ? nullptr : &it->second;
}

bool PropertyListValue::operator==(const PropertyListValue& o) const
{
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
