// Tokens of sheet expressions: numbers, texts, names and operators.
#include "emulator/lexer.h"

#include "emulator/letter_case.h"

#include <charconv>
#include <system_error>

namespace morvex::emulator {

namespace {

// Pairs a one-character token with its kind; scanSymbol searches it.
struct Symbol {
  char character;
  Token::Kind kind;
};

constexpr Symbol kSymbols[] = {
    {'(', Token::Kind::LeftParen}, {')', Token::Kind::RightParen}, {',', Token::Kind::Comma},
    {'+', Token::Kind::Plus},      {'-', Token::Kind::Minus},      {'*', Token::Kind::Star},
    {'/', Token::Kind::Slash},
};

} // namespace

// The first token is scanned at once, so peek() is valid straight after construction. consumedTo
// starts at `begin`, so an expression that takes no token ends where it began.
Lexer::Lexer(std::string_view line, int lineNumber, std::size_t begin, std::size_t end)
    : line_(line), lineNumber_(lineNumber), position_(begin), end_(end), consumedTo_(begin) {
  current_ = scan();
}

Location Lexer::locationOf(std::size_t offset) const {
  // Columns are 1-based offsets in the whole line, not counted from `begin`.
  return {lineNumber_, static_cast<int>(offset) + 1};
}

Token Lexer::take() {
  Token taken = current_;
  // Taking End leaves consumedTo where the last real token ended, so trailing blanks are not
  // counted as consumed.
  if (taken.kind != Token::Kind::End) {
    consumedTo_ = taken.end;
  }
  current_ = scan();
  return taken;
}

Token Lexer::invalid(Token &token, std::size_t end, const char *why) {
  token.kind = Token::Kind::Invalid;
  token.text = why;
  return finish(token, end);
}

Token Lexer::finish(Token &token, std::size_t end) {
  token.end = end;
  position_ = end;
  return token;
}

Token Lexer::scan() {
  // Only spaces and tabs separate tokens.
  while (position_ < end_ && (line_[position_] == ' ' || line_[position_] == '\t')) {
    ++position_;
  }
  Token token;
  token.begin = position_;
  // At the end, the End token begins and ends at the end position.
  if (position_ >= end_) {
    return finish(token, position_);
  }
  const char c = line_[position_];
  if (isDigit(c)) {
    return scanNumber(token);
  }
  if (c == '"') {
    return scanText(token);
  }
  if (isNameStart(c)) {
    return scanName(token);
  }
  return scanSymbol(token);
}

// Digits are an integer; digits, a point, digits and an exponent (which counts only with a
// digit after its sign) are a float.
Token Lexer::scanNumber(Token &token) {
  std::size_t i = position_;
  std::int64_t value = 0;
  for (; i < end_ && isDigit(line_[i]); ++i) {
    // Accumulation stops once the value passes 2^31, so no run of digits can overflow, while every
    // digit is still consumed. For example, "99999999999" reaches 9999999999 after ten digits,
    // keeps that value and becomes one Invalid token covering all eleven digits.
    if (value <= kLargestIntegerLiteral) {
      value = value * 10 + (line_[i] - '0');
    }
  }
  // Without a point right after the digits the token is an integer. With one, it is a float even
  // when no digits follow the point.
  if (i >= end_ || line_[i] != '.') {
    token.kind = Token::Kind::Integer;
    if (value > kLargestIntegerLiteral) {
      return invalid(token, i, "integer literal out of the 32-bit range");
    }
    token.integer = value;
    return finish(token, i);
  }
  for (++i; i < end_ && isDigit(line_[i]); ++i) {
  }
  // The exponent counts only when a digit follows the optional sign. In "1.5e+" the token stops
  // before the "e", which is then scanned as a name.
  if (i < end_ && (line_[i] == 'e' || line_[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < end_ && (line_[j] == '+' || line_[j] == '-')) {
      ++j;
    }
    if (j < end_ && isDigit(line_[j])) {
      for (i = j; i < end_ && isDigit(line_[i]); ++i) {
      }
    }
  }
  token.kind = Token::Kind::Float;
  // from_chars must succeed and also consume the whole span up to i; a value out of float range or
  // any unparsed tail makes the token Invalid.
  const auto result = std::from_chars(line_.data() + position_, line_.data() + i, token.real);
  if (result.ec != std::errc() || result.ptr != line_.data() + i) {
    return invalid(token, i, "float literal out of the 32-bit float range");
  }
  return finish(token, i);
}

// A quoted text in which "" stands for one ".
Token Lexer::scanText(Token &token) {
  // Scanning starts after the opening quote, and `text` collects the unquoted characters.
  std::size_t i = position_ + 1;
  for (;;) {
    if (i >= end_) {
      return invalid(token, i, "unterminated string literal");
    }
    if (line_[i] == '"') {
      // A quote not followed by another ends the literal. For a doubled quote, the first is
      // skipped and the second appended, so "a""b" yields a"b.
      if (i + 1 >= end_ || line_[i + 1] != '"') {
        break;
      }
      ++i;
    }
    token.text += line_[i++];
  }
  token.kind = Token::Kind::Text;
  // The token ends just past the closing quote.
  return finish(token, i + 1);
}

// Letters, digits and "_", not starting with a digit, with an optional "$" at the end.
Token Lexer::scanName(Token &token) {
  std::size_t i = position_;
  while (i < end_ && isNamePart(line_[i])) {
    ++i;
  }
  // A "$" is taken only right after the name, so "a$b" reads as the name "a$" followed by the name
  // "b".
  if (i < end_ && line_[i] == '$') {
    ++i;
  }
  token.kind = Token::Kind::Name;
  token.text = std::string(line_.substr(position_, i - position_));
  return finish(token, i);
}

// One character: an operator, a parenthesis or a comma, else Other.
Token Lexer::scanSymbol(Token &token) {
  const char c = line_[position_];
  token.kind = Token::Kind::Other;
  // The search has no break, but the characters are distinct, so at most one entry matches.
  for (const auto &[symbol, kind] : kSymbols) {
    if (symbol == c) {
      token.kind = kind;
    }
  }
  token.text = std::string(1, c);
  return finish(token, position_ + 1);
}

} // namespace morvex::emulator
