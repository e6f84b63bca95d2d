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
#include "platform/base/atomic_file.h"
#include "platform/base/number_chars.h"

namespace framework::save {
namespace {

// Prints a save file as JSON, or sets or deletes one entry through a SavableAPI opened on it. The
// arguments become a SaveToolCommand, which RunSaveToolCommand hands to Dump or Change. Change
// finds the parser and the deleter of a kind in the Kinds table, which also supplies the names
// that KIND accepts. The store writes from its own worker, so Change learns the result only after
// Dispose, from the error that RecordingFile kept.
constexpr const char* kProgram = "posegame-save";

using Json = nlohmann::ordered_json;

// JSON has no NaN or infinity and the library would print null for them, so they become strings
// and stay distinguishable.
Json Number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return v;
}

template <class T, class Show>
Json Entries(const std::vector<uint16_t>& ids, const std::vector<T>& values, Show show) {
  Json list = Json::array();
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
    // A list of pairs that each begin with a string becomes a JSON object, such as {"id": 7,
    // "value": 5}.
    list.push_back({{"id", ids[i]}, {"value", show(values[i])}});
  }
  return list;
}

template <class T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = platform::FromChars(text.data(), end, value);
  // The whole text must be used up: "12x" is refused as an int because its end is not reached.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

/// Keeps the outcome of the last write, which the store itself only logs.
class RecordingFile final : public IFileInterface {
 public:
  void WriteBytes(const std::string& path, std::span<const std::byte> bytes) override {
    try {
      _disk.WriteBytes(path, bytes);
      // A retry that succeeds wipes out the error of an earlier failed try, so only the last write
      // decides the exit status.
      lastError.clear();
    } catch (const std::exception& e) {
      lastError = e.what();
      // Passed on so that the store's worker also sees the failure and tries again on its next
      // pass.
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

// T sets the range the text is parsed in and must be the parameter type of Save. Text that does
// not parse returns false before the store is touched; a full kind returns true with stored false.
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

// Built on the first call and shared afterwards. A new kind needs a row here, and also its name in
// the help texts, which are spelled out by hand.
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
          // Any text is a valid string, the empty one included, so this setter has no parse step
          // and can fail only through stored.
          stored = s.SaveString(id, text);
          return true;
        },
        &SavableAPI::DeleteString}},
  };
  return kinds;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // ReadBytes returns no bytes for a missing file, which would print as an empty record. A path
  // whose status cannot be read also ends here, since this overload reports errors through ec
  // instead of throwing.
  if (!std::filesystem::exists(path, ec)) {
    err << "posegame-save: no file '" << path << "'\n";
    return 1;
  }
  // Read without a lock: writers replace the file by renaming, so this sees one complete version.
  out << DumpJson(DecodeSaveFile(DiskReadFileInterface().ReadBytes(path))) << "\n";
  return 0;
}

int Change(const SaveToolCommand& command, std::ostream& err) {
  const Kind& kind = Kinds().at(command.kind);
  // Held from the read to the write, so that tools changing one file at the
  // same time take turns and none writes over another's entry.
  platform::FileLock lock(command.file);
  if (!lock.error().empty()) {
    err << kProgram << ": " << lock.error() << "\n";
    return 1;
  }
  auto file = std::make_shared<RecordingFile>();
  // Loads the file and starts the worker; a missing file gives an empty store. Declared after the
  // lock, so on every return the store ends its worker before the lock is released.
  SavableAPI store({command.file}, file);
  if (command.name == "set") {
    bool stored = false;
    // On a value that does not parse, nothing was counted as a change, so the store ends without
    // writing the file.
    if (!kind.set(store, command.id, command.value, stored)) {
      err << platform::cli::ErrorText(kProgram,
                                      "VALUE: '" + command.value + "' is not a value of kind " + command.kind);
      return 2;
    }
    if (!stored) {
      err << kProgram << ": the " << command.kind << " entries are full; id " << command.id << " not added\n";
      return 1;
    }
  } else {
    // Gives no result, so deleting an absent id is no error: it counts as a change, the same
    // entries are written again and the status is 0.
    kind.remove(store, command.id);
  }
  // Makes the last write and waits for the worker to end. Before that, lastError could still
  // change on the other thread, or the write might not have happened yet.
  store.Dispose();
  if (!file->lastError.empty()) {
    err << kProgram << ": " << file->lastError << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

std::string DumpJson(const DataSource& d) {
  auto same = [](auto v) { return v; };
  Json root;
  // The ordered JSON type keeps keys as inserted, so these lines fix the order of the output.
  root["int"] = Entries(d.IntIds, d.Ints, same);
  root["uint"] = Entries(d.UIntIds, d.UInts, same);
  root["long"] = Entries(d.LongIds, d.Longs, same);
  root["ulong"] = Entries(d.ULongIds, d.ULongs, same);
  // Widened to double first, so a stored 0.1f prints as 0.10000000149011612.
  root["float"] = Entries(d.FloatIds, d.Floats, [](float v) { return Number(double(v)); });
  root["double"] = Entries(d.DoubleIds, d.Doubles, [](double v) { return Number(v); });
  root["string"] = Entries(d.StringIds, d.Strings, same);
  // Stored strings may hold bytes that are not valid UTF-8. The replace handler prints a
  // substitute character for those, where the default would throw and lose the whole dump.
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

SaveToolCommandLine ParseSaveToolCommandLine(const std::vector<std::string>& args) {
  SaveToolCommandLine line;
  // The options below write through this reference into line, so line must exist as long as the
  // parser does; both are local here.
  SaveToolCommand& c = line.command;
  auto app = platform::cli::NewApp(kProgram,
                                   "Prints a save file of posegame as JSON, or changes one entry of it through\n"
                                   "the store the game saves with:\n"
                                   "  posegame-save dump FILE\n"
                                   "  posegame-save set FILE KIND ID VALUE\n"
                                   "  posegame-save delete FILE KIND ID\n"
                                   "KIND is int, uint, long, ulong, float, double or string; ID is 0 to 65535.\n");
  CLI::App& cli = *app;
  platform::cli::AddStandardOptions(cli, c.logLevel);  // first, so that each command has --help too
  cli.require_subcommand(1, 1);
  cli.fallthrough();  // the options above may follow the command
  cli.footer(
      "Exit status: 0 done, 1 the file could not be read or written (or the kind is full),\n"
      "2 bad arguments. A VALUE that starts with '-' follows '--'.");
  // Taken from the table, so a KIND that passes the check is always found by Change.
  std::vector<std::string> kindNames;
  for (const auto& [name, kind] : Kinds()) kindNames.push_back(name);

  auto file = [&](CLI::App* command) { command->add_option("FILE", c.file, "the save file")->required(); };
  auto kindAndId = [&](CLI::App* command) {
    command->add_option("KIND", c.kind, "int, uint, long, ulong, float, double or string")
        ->required()
        ->check(platform::cli::OneOf(kindNames));
    command->add_option("ID", c.id, "the entry's id, 0 to 65535")
        ->required()
        ->check(platform::cli::Number<uint16_t>("a whole number from 0 to 65535"));
  };
  CLI::App* dump = cli.add_subcommand("dump", "print the record as JSON, kinds in file order");
  file(dump);
  CLI::App* set = cli.add_subcommand("set", "store VALUE under ID among the KIND entries");
  file(set);
  kindAndId(set);
  set->add_option("VALUE", c.value, "the value, in the kind's text form")->required();
  CLI::App* remove = cli.add_subcommand("delete", "remove the entry ID of the KIND entries");
  file(remove);
  kindAndId(remove);
  // The pointer is captured by value because the loop variable is gone when the callback runs,
  // during the parse.
  for (CLI::App* command : {dump, set, remove}) command->callback([&c, command] { c.name = command->get_name(); });

  line.outcome = platform::cli::Parse(cli, args);
  // For a mistyped command such as "dmp FILE" the message names the word "dmp". With no arguments
  // nothing remains, and the parser's own message is kept.
  if (line.outcome.exitCode == 2 && cli.get_subcommands().empty() && !cli.remaining().empty()) {
    line.outcome.err = platform::cli::ErrorText(
        kProgram, "unknown command '" + cli.remaining().front() + "' (there are dump, set and delete)");
  }
  return line;
}

int RunSaveToolCommand(const SaveToolCommand& command, std::ostream& out, std::ostream& err) {
  try {
    if (command.name == "dump") return Dump(command.file, out, err);
    return Change(command, err);
  } catch (const std::exception& e) {
    err << kProgram << ": " << e.what() << "\n";
    return 1;
  }
}

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SaveToolCommandLine line = ParseSaveToolCommandLine(args);
  // Parsing has already settled the result, so its texts and exit status are passed on and no file
  // is touched.
  if (!line.outcome.run) {
    out << line.outcome.out;
    err << line.outcome.err;
    return line.outcome.exitCode;
  }
  return RunSaveToolCommand(line.command, out, err);
}

}  // namespace framework::save
