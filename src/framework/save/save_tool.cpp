// Commands of the save file tool.
#include "framework/save/save_tool.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "framework/save/file_interface.h"
#include "framework/save/savable_api.h"
#include "framework/save/save_file_format.h"
#include "platform/base/number_chars.h"

namespace framework::save {
namespace {

constexpr const char* kUsage =
    "usage: posegame-save dump FILE | set FILE KIND ID VALUE | delete FILE KIND ID\n"
    "       KIND: int uint long ulong float double string\n";

using Json = nlohmann::ordered_json;

Json Number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return v;
}

template <class T, class Show>
Json Entries(const std::vector<uint16_t>& ids, const std::vector<T>& values, Show show) {
  Json list = Json::array();
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
    list.push_back({{"id", ids[i]}, {"value", show(values[i])}});
  }
  return list;
}

template <class T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = platform::FromChars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

/// Keeps the outcome of the last write, which the store itself only logs.
class RecordingFile final : public IFileInterface {
 public:
  void WriteBytes(const std::string& path, std::span<const std::byte> bytes) override {
    try {
      _disk.WriteBytes(path, bytes);
      lastError.clear();
    } catch (const std::exception& e) {
      lastError = e.what();
      throw;
    }
  }
  std::vector<std::byte> ReadBytes(const std::string& path) override { return _disk.ReadBytes(path); }
  std::string lastError;  // read only once the store's worker has ended

 private:
  DiskReadFileInterface _disk;
};

/// One kind's change through the store; false when the value does not parse.
using Setter = std::function<bool(SavableAPI&, uint16_t, const std::string&, bool& stored)>;
using Deleter = std::function<void(SavableAPI&, uint16_t)>;

template <class T, bool (SavableAPI::*Save)(uint16_t, T)>
Setter NumberSetter() {
  return [](SavableAPI& s, uint16_t id, const std::string& text, bool& stored) {
    auto v = Parse<T>(text);
    if (!v) return false;
    stored = (s.*Save)(id, *v);
    return true;
  };
}

struct Kind {
  Setter set;
  Deleter remove;
};

const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds = {
      {"int", {NumberSetter<int32_t, &SavableAPI::SaveInt>(), &SavableAPI::DeleteInt}},
      {"uint", {NumberSetter<uint32_t, &SavableAPI::SaveUInt>(), &SavableAPI::DeleteUInt}},
      {"long", {NumberSetter<int64_t, &SavableAPI::SaveLong>(), &SavableAPI::DeleteLong}},
      {"ulong", {NumberSetter<uint64_t, &SavableAPI::SaveULong>(), &SavableAPI::DeleteULong}},
      {"float", {NumberSetter<float, &SavableAPI::SaveFloat>(), &SavableAPI::DeleteFloat}},
      {"double", {NumberSetter<double, &SavableAPI::SaveDouble>(), &SavableAPI::DeleteDouble}},
      {"string",
       {[](SavableAPI& s, uint16_t id, const std::string& text, bool& stored) {
          stored = s.SaveString(id, text);
          return true;
        },
        &SavableAPI::DeleteString}},
  };
  return kinds;
}

int Usage(std::ostream& err, const std::string& problem = {}) {
  if (!problem.empty()) err << "posegame-save: " << problem << "\n";
  err << kUsage;
  return 2;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    err << "posegame-save: no file '" << path << "'\n";
    return 1;
  }
  out << DumpJson(DecodeSaveFile(DiskReadFileInterface().ReadBytes(path))) << "\n";
  return 0;
}

int Change(std::span<const std::string> args, std::ostream& err) {
  const std::string& command = args[0];
  const std::string& path = args[1];
  auto kind = Kinds().find(args[2]);
  if (kind == Kinds().end()) return Usage(err, "unknown kind '" + args[2] + "'");
  auto id = Parse<uint16_t>(args[3]);
  if (!id) return Usage(err, "the id must be a number from 0 to 65535, not '" + args[3] + "'");

  auto file = std::make_shared<RecordingFile>();
  SavableAPI store({path}, file);
  if (command == "set") {
    bool stored = false;
    if (!kind->second.set(store, *id, args[4], stored)) {
      return Usage(err, "'" + args[4] + "' is not a " + args[2] + " value");
    }
    if (!stored) {
      err << "posegame-save: the " << args[2] << " entries are full; id " << *id << " not added\n";
      return 1;
    }
  } else {
    kind->second.remove(store, *id);
  }
  store.Dispose();
  if (!file->lastError.empty()) {
    err << "posegame-save: " << file->lastError << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

std::string DumpJson(const DataSource& d) {
  auto same = [](auto v) { return v; };
  Json root;
  root["int"] = Entries(d.IntIds, d.Ints, same);
  root["uint"] = Entries(d.UIntIds, d.UInts, same);
  root["long"] = Entries(d.LongIds, d.Longs, same);
  root["ulong"] = Entries(d.ULongIds, d.ULongs, same);
  root["float"] = Entries(d.FloatIds, d.Floats, [](float v) { return Number(double(v)); });
  root["double"] = Entries(d.DoubleIds, d.Doubles, [](double v) { return Number(v); });
  root["string"] = Entries(d.StringIds, d.Strings, same);
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

int RunSaveTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  try {
    if (command == "dump" && args.size() == 2) return Dump(args[1], out, err);
    if (command == "set" && args.size() == 5) return Change(args, err);
    if (command == "delete" && args.size() == 4) return Change(args, err);
  } catch (const std::exception& e) {
    err << "posegame-save: " << e.what() << "\n";
    return 1;
  }
  return Usage(err);
}

}  // namespace framework::save
