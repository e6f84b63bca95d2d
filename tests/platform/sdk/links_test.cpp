// Web links: which addresses reach the browser, and what a refusal leaves
// in the log. Every test records addresses instead of opening a browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/sdk/links.h"

using platform::sdk::Links;

namespace {

// Puts a recorder in the browser's place: each address that gets past the checks lands in opened,
// and the recorder answers with backendResult, so a test sees both what was let through and how
// OpenURL passes on the handler's answer. The handler belongs to Links as a whole and not to one
// test, so SetUp keeps the one it replaces and TearDown puts it back. The log capture lives as
// long as the fixture, which lets tests count the warnings of a refusal.
struct LinksTest : ::testing::Test {
  void SetUp() override {
    previous = Links::SetBackend([this](const std::string& url) {
      opened.push_back(url);
      return backendResult;
    });
  }
  // The recorder holds a pointer to this fixture, so it has to be out of Links before the fixture
  // is destroyed.
  void TearDown() override { Links::SetBackend(std::move(previous)); }

  Links::Backend previous;
  std::vector<std::string> opened;
  bool backendResult = true;
  platform::LogCapture log;
};

TEST_F(LinksTest, WebAddressesArePassedOnAsWritten) {
  const char* accepted[] = {
      "https://kestrelstudio.example/privacy",
      "HTTP://Example.COM",
      "https://user@host.example:8080/path?q=1#part",
      "http://[::1]:80/",
      "https://host.example?x=1",
      "https://host.example#top",
      "https://host.example:/",
  };
  for (const char* url : accepted) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Links::CheckWebAddress(url), "");
    EXPECT_TRUE(Links::OpenURL(url));
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), url);
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(LinksTest, EverythingElseIsRefusedWithOneWarning) {
  // Held as std::string because one entry contains a zero byte, where a plain C string would end;
  // its length of 22 covers 21 characters and that zero.
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "steam://run/10",
      "ftp://host.example/",
      "host.example/privacy",
      ":https://host.example",
      "-https://host.example",
      "https:/host.example",
      "https:host.example",
      "https://",
      "https:///path",
      "https://user@/path",
      "https://:443/",
      "https://host.example:44a/",
      "https://[::1/",
      "https://[::1]x/",
      "https://host.example/a b",
      "https://host.example/\n--flag",
      std::string("https://host.example/\0x", 22),
      "https://host.example/\x7f",
      "https://h\xC3\xA9llo.example/",
      "https://host.example\t",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    // Without this the warnings of earlier addresses would add up and the count of 1 would fail
    // from the second one on.
    log.Clear();
    EXPECT_NE(Links::CheckWebAddress(url), "");
    EXPECT_FALSE(Links::OpenURL(url));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    for (const platform::LogEntry& e : log.Entries()) EXPECT_EQ(e.text.find_first_of("\n\t\x7f"), std::string::npos);
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(LinksTest, HandlerFailureIsReportedAsFailure) {
  // The address itself is valid, so it does reach the handler, once; the false comes from the
  // handler's answer.
  backendResult = false;
  EXPECT_FALSE(Links::OpenURL("https://host.example/"));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
