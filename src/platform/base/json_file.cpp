#include "platform/base/json_file.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The library's DOM builder, with its errors kept instead of thrown: the
// parser hands every error (syntax, numbers that overflow a double) to the
// handler together with its byte position, which the thrown exceptions of
// the plain parse do not all carry.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit PlacedDomParser(Json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& e) {
    failed = true;
    this->position = position;
    message = e.what();
    return false;
  }

  bool failed = false;
  size_t position = 0;
  std::string message;
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax
// error ..." -> "syntax error ..."; the place is given separately.
std::string Plain(std::string message) {
  if (auto p = message.find("] "); p != std::string::npos && message.rfind("[json.exception.", 0) == 0)
    message.erase(0, p + 2);
  if (auto p = message.find(": syntax error"); p != std::string::npos) message.erase(0, p + 2);
  if (message.rfind("parse error: ", 0) == 0) message.erase(0, 13);
  return message;
}

// Offset of the first bracket that opens deeper than `maxDepth`, or npos.
size_t TooDeepAt(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c >= 0x20 && c != 0x7f)
      out += char(c);
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string TextPlace(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

JsonRead ParseJson(std::string_view text, const std::filesystem::path& file, const JsonLimits& limits) {
  JsonRead r;
  if (size_t at = TooDeepAt(text, limits.maxDepth); at != std::string_view::npos) {
    r.error = file.string() + ":" + TextPlace(text, at) + ": nested deeper than the limit of " +
              std::to_string(limits.maxDepth) + " arrays and objects";
    return r;
  }
  try {
    PlacedDomParser sax(r.value);
    Json::sax_parse(text.begin(), text.end(), &sax);
    if (sax.failed) {
      // The parser reports the position just past the byte that failed.
      r.error =
          file.string() + ":" + TextPlace(text, sax.position > 0 ? sax.position - 1 : 0) + ": " + Plain(sax.message);
      r.value = nullptr;
      return r;
    }
  } catch (const std::exception& e) {
    // What the builder itself may still throw (an object too large for memory).
    r.error = file.string() + ": " + Plain(e.what());
    r.value = nullptr;
    return r;
  }
  r.outcome = JsonRead::Outcome::Parsed;
  return r;
}

JsonRead ReadJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
  FileRead bytes = ReadFile(file, limits.maxBytes);
  if (!bytes.ok()) {
    JsonRead r;
    r.outcome = bytes.missing() ? JsonRead::Outcome::Missing : JsonRead::Outcome::Unreadable;
    r.error = bytes.error;
    return r;
  }
  return ParseJson(bytes.bytes, file, limits);
}

}  // namespace platform
