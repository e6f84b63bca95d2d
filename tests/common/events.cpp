/*
 * Parses a data folder's event log into JSON values and picks the progression reports out of them.
 */
#include "common/events.h"

#include <fstream>

namespace testing_support {

std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& dataDir) {
  std::vector<nlohmann::json> events;
  std::ifstream in(dataDir / "events.jsonl");
  // A missing file leaves the stream failed, so the loop does not run; a blank line would make
  // parse throw.
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

std::vector<std::string> ProgressionReports(const std::filesystem::path& dataDir) {
  std::vector<std::string> out;
  for (const nlohmann::json& e : ReadEvents(dataDir))
    if (e["event"] == "progression")
      out.push_back(e["status"].get<std::string>() + " " + e["level"].get<std::string>());
  return out;
}

}  // namespace testing_support
