// A level file as the editor reads and writes it: the JSON document with its
// key order kept (nlohmann::ordered_json), changed in place, laid out as the
// level files are written by hand, and replaced atomically.
//
// Objects are named by their scene path ("Character/Handles/Hand_L/Zone"):
// the first name is a root entry of "objects" (a plain object's "name", or a
// prefab instance's "name" or else its prefab's root name); below a plain
// object the path goes through "children", below a prefab instance it is
// the key of an entry in the instance's "overrides".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace editor {

using Json = nlohmann::ordered_json;

/// Two-space indents; an array of plain values on one line when it fits in
/// 100 columns; an object with one plain value on one line; everything else
/// one member per line. The layout of the shipped level files.
std::string FormatJson(const Json& value);

/// Replaces `file` by `text` atomically (platform::WriteFileAtomically).
/// Empty on success; otherwise one line naming the file and the cause, and
/// the old file is left as it was.
std::string SaveFile(const std::filesystem::path& file, const std::string& text);

/// Reads a JSON file, keeping key order; nullopt with `error` set to one
/// line naming the file on failure.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

class LevelFile {
 public:
  /// Reads the level; nullopt with `error` set on failure.
  static std::optional<LevelFile> Load(const std::filesystem::path& file, std::string& error);

  const std::filesystem::path& path() const { return path_; }
  const Json& json() const { return doc_; }
  /// The file's text as it would be written.
  std::string Text() const { return FormatJson(doc_); }
  /// Writes the document over the file, atomically; empty or the error line.
  std::string Save() const { return SaveFile(path_, Text()); }
  /// The document as the same file under another name in the same folder
  /// (a working copy that the scene loader can read).
  std::string SaveAs(const std::filesystem::path& file) const { return SaveFile(file, Text()); }

  /// Sets `key` ("position", "active", ...) of the object at `path`; false
  /// when the file has no such object.
  bool SetObjectValue(const std::string& path, const std::string& key, Json value);
  /// Sets a field of a component of the object at `path` (the first
  /// component of that type of a plain object, or an override of the
  /// instance's component of that type).
  bool SetComponentValue(const std::string& path, const std::string& type, const std::string& field, Json value);

 private:
  struct Place {
    Json* object = nullptr;         // a plain object
    Json* overrideEntry = nullptr;  // or the override entry of an instance's object
  };
  std::optional<Place> Find(const std::string& path);
  std::string RootName(const Json& entry) const;

  std::filesystem::path path_;
  Json doc_;
};

}  // namespace editor
