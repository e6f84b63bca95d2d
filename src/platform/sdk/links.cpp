/*
 * Checks a web address and hands it to the replacement backend or the system browser. OpenURL runs
 * CheckWebAddress first, so neither receives an address that failed, and a refusal is logged with
 * its reason. The backend is a function-local static shared by OpenURL and SetBackend; while it is
 * empty, addresses go to the system.
 */
#include "platform/sdk/links.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/sdk/links_system.h"

namespace platform::sdk {
namespace {

Links::Backend& Replacement() {
  static Links::Backend backend;
  return backend;
}

bool Printable(unsigned char c) { return c > 0x20 && c < 0x7f; }

// The address as it may appear in a log line: one line, nothing unprintable.
std::string ForLog(std::string_view url) {
  // Cuts the address to 200 bytes, so a huge one cannot flood the log.
  std::string text(url.substr(0, 200));
  std::replace_if(
      text.begin(), text.end(), [](unsigned char c) { return !Printable(c); }, '?');
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string Links::CheckWebAddress(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (!std::all_of(url.begin(), url.end(), [](char c) { return Printable(static_cast<unsigned char>(c)); }))
    return "the address holds a space, a control character or a byte outside printable ASCII";
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the address has no scheme";
  const std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return "the address has no '//' and host after its scheme";
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority, port;
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return "the address has an unclosed [ host";
    port = host.substr(close + 1);
    // A bracketed host may contain colons, so the port is sought only after the ']'. In both
    // branches port keeps its leading ':', which lets the check below refuse "[::1]x".
    host = host.substr(1, close - 1);
  } else if (size_t p = host.find(':'); p != std::string_view::npos) {
    port = host.substr(p);
    host = host.substr(0, p);
  }
  if (host.empty()) return "the address has no host";
  if (!port.empty()) {
    if (port.front() != ':') return "the address has text between its host and its path";
    // A bare ':' with no digits passes, because all_of is true for an empty range.
    if (!std::all_of(port.begin() + 1, port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return "the address has a port that is not a number";
  }
  return {};
}

bool Links::OpenURL(std::string_view url) {
  if (std::string why = CheckWebAddress(url); !why.empty()) {
    Log::Warning("links: refused to open '" + ForLog(url) + "': " + why);
    return false;
  }
  const std::string address(url);
  if (const Backend& backend = Replacement()) return backend(address);
  return detail::OpenInSystemBrowser(address);
}

Links::Backend Links::SetBackend(Backend backend) {
  Backend previous = std::move(Replacement());
  Replacement() = std::move(backend);
  return previous;
}

}  // namespace platform::sdk
