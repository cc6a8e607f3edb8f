#include "controls/property_bag.h"

#include "common/number_reading.h"
#include "common/shift_jis.h"
#include "common/text.h"

namespace quorvel::controls {

PropertyValue ReadProperty(PropertyBag& bag, const std::string& key, const PropertyValue& defaultValue) {
  return bag.Read(key).value_or(defaultValue);
}

void WriteProperty(PropertyBag& bag, const std::string& key, const PropertyValue& value,
                   const PropertyValue& defaultValue) {
  if (!SameValue(value, defaultValue)) bag.Write(key, value);
}

std::optional<int64_t> AsWholeNumber(const PropertyValue& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;  // True is -1
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const auto number = ReadWholeNumber(*text)) return *number;
  }
  return std::nullopt;
}

std::optional<bool> AsBoolean(const PropertyValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* text = std::get_if<std::string>(&value)) {
    const std::string word = ShiftJisUpper(TrimBlanks(*text));
    if (word == "TRUE") return true;
    if (word == "FALSE") return false;
  }
  if (const auto number = AsWholeNumber(value)) return *number != 0;
  return std::nullopt;
}

std::optional<std::string> AsText(const PropertyValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return std::string(*flag ? "True" : "False");
  return std::nullopt;
}

std::optional<forms::FontDescription> AsFont(const PropertyValue& value) {
  if (const auto* font = std::get_if<forms::FontDescription>(&value)) return *font;
  return std::nullopt;
}

bool SameValue(const PropertyValue& a, const PropertyValue& b) {
  if (a.index() == b.index()) return a == b;
  // A number and a numeric text: compared by value ("1" equals 1). A font is no number.
  const auto x = AsWholeNumber(a), y = AsWholeNumber(b);
  return x && y && *x == *y;
}

std::optional<PropertyValue> MemoryPropertyBag::Read(const std::string& key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void MemoryPropertyBag::Write(const std::string& key, const PropertyValue& value) {
  values_[key] = value;
  written_.push_back(key);
}

}  // namespace quorvel::controls
