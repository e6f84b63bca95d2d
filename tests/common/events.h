// What the outside SDKs were sent: the lines of a data folder's events.jsonl.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

/// Every event of `dataDir`'s events.jsonl, in order; none when it is missing.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& dataDir);

/// The progression events as "status level" ("Complete 0002"), in order.
std::vector<std::string> ProgressionReports(const std::filesystem::path& dataDir);

}  // namespace testing_support
