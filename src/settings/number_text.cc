#include "settings/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plotsift::settings {

namespace {

// Enough decimals for the exact value of any double of magnitude 1e-308 or more.
constexpr int k_exact_decimals = 1100;
// From here on, and below the small limit, the shortest text takes an exponent.
constexpr int k_fixed_digits_high = 21;
constexpr int k_fixed_digits_low = -6;

// The digits of |value| exactly, and how many of them stand before the point.
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal exact_decimal(double magnitude) {
  std::vector<char> text(k_exact_decimals + 400);
  std::snprintf(text.data(), text.size(), "%.*f", k_exact_decimals, magnitude);
  Decimal out;
  for (const char* c = text.data(); *c != '\0'; ++c) {
    if (*c == '.') {
      out.point = static_cast<int>(out.digits.size());
    } else {
      out.digits.push_back(*c);
    }
  }
  return out;
}

// The first `keep` digits, a half or more of the next rounding up; the point moves when
// the carry runs past the first digit.
Decimal rounded(Decimal decimal, std::size_t keep) {
  const bool up = keep < decimal.digits.size() && decimal.digits[keep] >= '5';
  decimal.digits.resize(keep, '0');
  for (std::size_t i = keep; up;) {
    if (i == 0) {
      decimal.digits.insert(decimal.digits.begin(), '1');
      ++decimal.point;
      break;
    }
    --i;
    if (decimal.digits[i] == '9') {
      decimal.digits[i] = '0';
    } else {
      ++decimal.digits[i];
      break;
    }
  }
  return decimal;
}

std::string sign_of(double value) { return value < 0 ? "-" : ""; }

std::string exponent_text(int exponent) {
  return std::string("e") + (exponent >= 0 ? "+" : "-") + std::to_string(std::abs(exponent));
}

}  // namespace

double round_half_up(double value) {
  const double below = std::floor(value);
  return value - below >= 0.5 ? below + 1 : below;
}

std::string number_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific);
  const std::string scientific(buffer, written.ptr);
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, 1);
  if (e > 1) digits += scientific.substr(2, e - 2);
  const int point = std::atoi(scientific.c_str() + e + 1) + 1;
  const int count = static_cast<int>(digits.size());
  std::string out = sign_of(value);
  if (point >= count && point <= k_fixed_digits_high)
    return out + digits + std::string(point - count, '0');
  if (point > 0 && point <= k_fixed_digits_high) {
    return out + digits.substr(0, point) + "." + digits.substr(point);
  }
  if (point > k_fixed_digits_low && point <= 0)
    return out + "0." + std::string(-point, '0') + digits;
  const std::string rest = count > 1 ? "." + digits.substr(1) : "";
  return out + digits.substr(0, 1) + rest + exponent_text(point - 1);
}

std::string fixed_text(double value, int decimals) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e21) return number_text(value);
  const Decimal exact = exact_decimal(std::fabs(value));
  const Decimal kept =
      rounded(exact, static_cast<std::size_t>(exact.point) + static_cast<std::size_t>(decimals));
  const std::string whole = kept.digits.substr(0, kept.point);
  const std::string part = decimals > 0 ? "." + kept.digits.substr(kept.point) : "";
  return sign_of(value) + whole + part;
}

std::string precision_text(double value, int digits) {
  if (!std::isfinite(value)) return number_text(value);
  if (value == 0) return digits > 1 ? "0." + std::string(digits - 1, '0') : "0";
  const Decimal exact = exact_decimal(std::fabs(value));
  const std::size_t first = exact.digits.find_first_not_of('0');
  Decimal significant{exact.digits.substr(first), exact.point - static_cast<int>(first)};
  significant = rounded(significant, static_cast<std::size_t>(digits));
  // A carry past the first digit leaves one digit too many, all zeros from the second.
  significant.digits.resize(static_cast<std::size_t>(digits));
  const int exponent = significant.point - 1;
  const std::string& d = significant.digits;
  std::string out = sign_of(value);
  if (exponent < k_fixed_digits_low || exponent >= digits) {
    const std::string rest = digits > 1 ? "." + d.substr(1) : "";
    return out + d.substr(0, 1) + rest + exponent_text(exponent);
  }
  if (exponent == digits - 1) return out + d;
  if (exponent >= 0) return out + d.substr(0, exponent + 1) + "." + d.substr(exponent + 1);
  return out + "0." + std::string(-exponent - 1, '0') + d;
}

}  // namespace plotsift::settings
