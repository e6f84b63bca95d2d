#include "editor/level_file.h"

#include <fstream>
#include <sstream>

#include "platform/base/atomic_file.h"

namespace editor {
namespace {

constexpr size_t kLineWidth = 100;

bool Plain(const Json& v) { return !v.is_object() && !v.is_array(); }

void Format(const Json& v, int indent, std::string& out) {
  const std::string inner(size_t(indent + 1) * 2, ' ');
  if (Plain(v)) {
    out += v.dump();
    return;
  }
  if (v.is_array()) {
    bool plain = true;
    for (const Json& x : v) plain &= Plain(x);
    if (plain) {
      std::string line = "[";
      for (size_t i = 0; i < v.size(); ++i) line += (i ? ", " : "") + v[i].dump();
      line += "]";
      if (line.size() + size_t(indent) * 2 <= kLineWidth) {
        out += line;
        return;
      }
    }
    if (v.empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out += inner;
      Format(v[i], indent + 1, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent) * 2, ' ') + "]";
    return;
  }
  if (v.empty()) {
    out += "{}";
    return;
  }
  if (v.size() == 1 && Plain(v.begin().value())) {
    out += "{ " + Json(v.begin().key()).dump() + ": " + v.begin().value().dump() + " }";
    return;
  }
  out += "{\n";
  size_t i = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out += inner + Json(it.key()).dump() + ": ";
    Format(it.value(), indent + 1, out);
    out += i + 1 < v.size() ? ",\n" : "\n";
  }
  out += std::string(size_t(indent) * 2, ' ') + "}";
}

}  // namespace

std::string FormatJson(const Json& value) {
  std::string out;
  Format(value, 0, out);
  return out + "\n";
}

std::string SaveFile(const std::filesystem::path& file, const std::string& text) {
  const std::string error = platform::WriteFileAtomically(file, text);
  if (error.empty()) return {};
  return "cannot save " + file.string() + ": " + error + " (the old file is unchanged)";
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the file";
    return std::nullopt;
  }
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<Json> doc = ReadJsonFile(file, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object() || !(*doc)["objects"].is_array()) {
    error = file.string() + ": /objects: expected an array of objects";
    return std::nullopt;
  }
  LevelFile level;
  level.path_ = file;
  level.doc_ = std::move(*doc);
  return level;
}

std::string LevelFile::RootName(const Json& entry) const {
  if (entry.contains("name") && entry["name"].is_string()) return entry["name"];
  if (!entry.contains("prefab") || !entry["prefab"].is_string()) return {};
  std::string ignored;
  std::optional<Json> prefab = ReadJsonFile(path_.parent_path() / entry["prefab"].get<std::string>(), ignored);
  if (!prefab || !prefab->contains("root") || !(*prefab)["root"].contains("name")) return {};
  return (*prefab)["root"]["name"];
}

std::optional<LevelFile::Place> LevelFile::Find(const std::string& path) {
  std::string root = path.substr(0, path.find('/'));
  std::string rest = root.size() < path.size() ? path.substr(root.size() + 1) : "";
  for (Json& entry : doc_["objects"]) {
    if (!entry.is_object() || RootName(entry) != root) continue;
    if (entry.contains("prefab")) return Place{nullptr, &entry["overrides"][rest]};
    Json* object = &entry;
    std::istringstream names(rest);
    for (std::string name; !rest.empty() && std::getline(names, name, '/');) {
      Json* next = nullptr;
      if (object->contains("children"))
        for (Json& child : (*object)["children"])
          if (child.is_object() && child.value("name", "") == name) next = &child;
      if (!next) return std::nullopt;
      object = next;
    }
    return Place{object, nullptr};
  }
  return std::nullopt;
}

bool LevelFile::SetObjectValue(const std::string& path, const std::string& key, Json value) {
  std::optional<Place> place = Find(path);
  if (!place) return false;
  (*(place->object ? place->object : place->overrideEntry))[key] = std::move(value);
  return true;
}

bool LevelFile::SetComponentValue(const std::string& path, const std::string& type, const std::string& field,
                                  Json value) {
  std::optional<Place> place = Find(path);
  if (!place) return false;
  if (place->overrideEntry) {
    (*place->overrideEntry)["components"][type][field] = std::move(value);
    return true;
  }
  if (place->object->contains("components"))
    for (Json& component : (*place->object)["components"])
      if (component.is_object() && component.value("type", "") == type) {
        component[field] = std::move(value);
        return true;
      }
  return false;
}

}  // namespace editor
