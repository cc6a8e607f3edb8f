#include "common/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

namespace quorvel {
namespace {

struct SettingCase {
  const char* text;
  std::optional<int16_t> expected;
};

TEST(ReadSettingNumber, ReadsWholeTextRoundedTowardsMinusInfinityWithin16Bits) {
  const SettingCase cases[] = {
      {"2", 2},
      {" 2", 2},
      {"2 ", 2},
      {"\t-3\t", -3},
      {"+7", 7},
      {"1.9", 1},
      {"-0.5", -1},
      {"-1.0", -1},
      {"-2.000", -2},
      {"0.0001", 0},
      {".5", 0},
      {"5.", 5},
      {"32767", 32767},
      {"32767.9", 32767},
      {"-32768", -32768},
      {"-32767.5", -32768},
      {"-32768.1", {}},
      {"32768", {}},
      {"40000", {}},
      {"0099", 99},
      {"99999999999999999999", {}},
      {"abc", {}},
      {"2x", {}},
      {"", {}},
      {" ", {}},
      {"-", {}},
      {".", {}},
      {"1 2", {}},
      {"--1", {}},
      {"1..2", {}},
      {"1e2", {}},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ReadSettingNumber(c.text), c.expected);
  }
}

struct LeadingCase {
  const char* text;
  double expected;
};

TEST(ReadLeadingNumber, SkipsBlanksAndStopsAtTheFirstCharacterThatCannotContinue) {
  const LeadingCase cases[] = {
      {"1234", 1234}, {"  1234", 1234}, {"12 34", 1234}, {"1234abc", 1234}, {"-56", -56},
      {"+56", 56},    {"1.5", 1.5},     {"1.5.7", 1.5},  {"2e3", 2000},     {"2D3", 2000},
      {"2e", 2},      {"2e+", 2},       {"12-3", 12},    {"", 0},           {"abc", 0},
      {"-", 0},       {".", 0},         {"\t\r\n7", 7},  {"x12", 0},        {"- 5", -5},
  };
  for (const LeadingCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.expected);
  }
}

TEST(RoundToInt32, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const struct {
    double value;
    std::optional<int32_t> expected;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-2.5, -2},
      {2147483647.0, 2147483647},
      {2147483647.4, 2147483647},
      {2147483647.5, {}},
      {-2147483648.0, INT32_MIN},
      {-2147483648.6, {}},
      {1e300, {}},
      {HUGE_VAL, {}},
      {-HUGE_VAL, {}},
      {std::nan(""), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt32(c.value), c.expected);
  }
}

TEST(ReadWholeNumber, TakesDigitsWithASignAndBlanksAroundNothingElse) {
  const struct {
    const char* text;
    std::optional<long long> expected;
  } cases[] = {
      {"3", 3},  {" 03 ", 3}, {"-2", -2},  {"+4", 4},   {"", {}},
      {" ", {}}, {"-", {}},   {"3.0", {}}, {"1 2", {}}, {"x1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ReadWholeNumber(c.text), c.expected);
  }
  EXPECT_GE(ReadWholeNumber("12345678901234567890").value_or(0), 1000000000)
      << "a huge reply stays huge, never wraps to a small track number";
}

TEST(ReadTypedNumber, TakesWhatAPersonTypesAsANumberAndNothingElse) {
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"12", 12},   {" 12 ", 12},  {"2.5", 2.5}, {"-3", -3}, {"+4", 4},   {".5", 0.5}, {"5.", 5},
      {"1e2", 100}, {"1E-1", 0.1}, {"", {}},     {" ", {}},  {"abc", {}}, {"12a", {}}, {"1 2", {}},
      {"-", {}},    {".", {}},     {"1e", {}},   {"e5", {}}, {"1e+", {}}, {"--1", {}}, {"1.2.3", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ReadTypedNumber(c.text), c.expected);
  }
}

TEST(NumberTexts, SignPlaceAndHashFormat) {
  EXPECT_EQ(NumberWithSignPlace(2), " 2");
  EXPECT_EQ(NumberWithSignPlace(0), " 0");
  EXPECT_EQ(NumberWithSignPlace(-3), "-3");
  EXPECT_EQ(NumberWithSignPlace(-32768), "-32768");
  EXPECT_EQ(NumberHashFormat(0), "");
  EXPECT_EQ(NumberHashFormat(7), "7");
  EXPECT_EQ(NumberHashFormat(30), "30");
  EXPECT_EQ(NumberHashFormat(-4), "-4");
}

// Thousands of generated texts from the characters that matter to the readers: no crash
// and no undefined behaviour (the sanitizer build runs this), and the settings reading
// never yields a value outside what a plain reading of the text allows.
TEST(NumberReadingFuzz, GeneratedTextsReadSafely) {
  const std::string alphabet = "0123456789 +-.eEdDx\t\n\r\x81\x95\\9";
  std::mt19937 random(20261211);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    if (round % 97 == 0) text.assign(1000 + random() % 1000, '9');
    SCOPED_TRACE("text \"" + text + "\"");
    if (const auto setting = ReadSettingNumber(text)) {
      const double plain = std::strtod(text.c_str(), nullptr);
      EXPECT_EQ(*setting, static_cast<int16_t>(std::floor(plain)));
    }
    const auto rounded = RoundToInt32(ReadLeadingNumber(text));
    if (rounded) {
      EXPECT_LE(std::abs(static_cast<double>(*rounded)), 2147483648.0);
    }
  }
}

}  // namespace
}  // namespace quorvel
