#include "common/number_reading.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/text.h"

namespace quorvel {

std::optional<int16_t> ReadSettingNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Whole part, saturated well beyond the 16-bit range so long digit runs cannot overflow.
  constexpr int32_t kBeyondRange = 1 << 20;
  int32_t whole = 0;
  std::size_t digits = 0;
  std::size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    if (whole < kBeyondRange) whole = whole * 10 + (text[i] - '0');
  }
  bool fractionNonZero = false;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
      if (text[i] != '0') fractionNonZero = true;
    }
  }
  if (digits == 0 || i != text.size()) return std::nullopt;

  // Rounding towards minus infinity: -0.5 becomes -1, 1.9 becomes 1.
  int32_t value = negative ? -whole : whole;
  if (negative && fractionNonZero) value -= 1;
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

double ReadLeadingNumber(std::string_view text) {
  // Collects the readable number with its blanks removed, then lets strtod read it.
  std::string number;
  bool seenDigit = false, seenPoint = false, seenExponent = false;
  for (char c : text) {
    if (IsBlank(c) || c == '\n' || c == '\r') continue;
    const bool signAllowed = number.empty() || (seenExponent && (number.back() == 'e'));
    if ((c == '+' || c == '-') && signAllowed) {
      number += c;
    } else if (IsDigit(c)) {
      number += c;
      seenDigit = true;
    } else if (c == '.' && !seenPoint && !seenExponent) {
      number += c;
      seenPoint = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !seenExponent) {
      number += 'e';
      seenExponent = true;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0.0;
  // An exponent marker without digits after it is not part of the number.
  while (!number.empty() && !IsDigit(number.back()) && number.back() != '.') number.pop_back();
  return std::strtod(number.c_str(), nullptr);
}

std::optional<long long> ReadWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    if (value < 1000000000LL) value = value * 10 + (c - '0');  // saturates, never overflows
  }
  return negative ? -value : value;
}

std::optional<double> ReadTypedNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponentStart = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j == exponentStart) return std::nullopt;
    i = j;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::string NumberWithSignPlace(int32_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string NumberHashFormat(int32_t value) { return value == 0 ? std::string() : std::to_string(value); }

std::optional<int32_t> RoundToInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::nearbyint(value);  // the default mode rounds a half to even
  if (whole < static_cast<double>(INT32_MIN) || whole > static_cast<double>(INT32_MAX)) return std::nullopt;
  return static_cast<int32_t>(whole);
}

}  // namespace quorvel
