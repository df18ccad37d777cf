// HTML escaping, marked-up display templates and base64.
#include "help/html.h"

#include <cstdint>

namespace morvex::help {

// Every character is escaped on its own, so text that is already escaped is escaped again. For
// example, "&amp;" becomes "&amp;amp;".
std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// A marker is "%" followed by "o" or a digit. Text between markers is escaped, and ++i skips the
// marker's letter, so "%0%1" gives two <var> elements. A "%" with anything else after it, or at
// the end, stays literal. For example, "%o: On Function %0" becomes "<var>%o</var>: On Function
// <var>%0</var>".
std::string templateHtml(std::string_view display) {
  std::string out;
  std::size_t plain = 0;
  for (std::size_t i = 0; i + 1 < display.size(); ++i) {
    const char next = display[i + 1];
    if (display[i] == '%' && (next == 'o' || (next >= '0' && next <= '9'))) {
      out += escape(display.substr(plain, i - plain));
      out += "<var>%";
      out += next;
      out += "</var>";
      plain = i + 2;
      ++i;
    }
  }
  out += escape(display.substr(plain));
  return out;
}

// Each group of three bytes becomes a 24-bit number written as four 6-bit digits. A short last
// group is padded with "=". For example, "Ma" gives 0x4D6100, whose digits 19, 22 and 4 are "TWE",
// followed by "=".
std::string base64(std::string_view data) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t left = data.size() - i;
    // The cast to std::uint8_t keeps bytes of 0x80 and above from being sign-extended into the
    // higher bits.
    std::uint32_t group = static_cast<std::uint8_t>(data[i]) << 16;
    if (left > 1) {
      group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[i + 1])) << 8;
    }
    if (left > 2) {
      group |= static_cast<std::uint8_t>(data[i + 2]);
    }
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

} // namespace morvex::help
