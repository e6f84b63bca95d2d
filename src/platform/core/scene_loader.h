// Builds a scene from a JSON scene file.
//
//   { "objects": [ OBJECT, ... ] }
//
// OBJECT is either a plain object
//   { "name": "Hand", "active": true, "position": [x, y, z],
//     "rotation": [x, y, z] (Euler degrees), "scale": s or [x, y, z],
//     "components": [ { "type": "ObjectDragger", "enabled": true, "_fixed": false, ... } ],
//     "children": [ OBJECT, ... ] }
// or an instance of a prefab file ({ "root": OBJECT }, path relative to the
// file that names it), with optional placement and per-path overrides:
//   { "prefab": "../prefabs/character.json", "name": "Character", "position": [...],
//     "overrides": { "Arm_L/Handle": { "position": [...], "active": false,
//                                      "components": { "ObjectDragger": { "_fixed": true } },
//                                      "add_components": [ ... ], "add_children": [ ... ] } } }
//
// A prefab file is decoded once per process while its text stays the same:
// the scene list's check and every load of a scene share the decoded prefab.
//
// Component fields are set by name with the field's JSON form (see
// field_codec.h). A reference is the path of an object: inside a prefab file
// relative to the prefab's root ("" is the root itself), in a scene file from
// the scene's roots; a leading "/" always starts at the scene's roots.
//
// Any problem (syntax, unknown type or field, wrong value type, dangling
// reference, prefab cycle, a limit below) stops the load with one line naming
// the file, the place inside it and the problem; the scene is then left
// unused:
//   level1.json:12:7: syntax error while parsing object - ...
//   level1.json: /objects/3/components/0/burstCount: 2147483647 is outside the allowed range 0 to 10000
//
// Limits, far above what a level needs and low enough that no file can make
// a load run out of memory or time (loading is linear in the objects built):
//   - a scene or prefab file holds at most 16 MB (kMaxFileBytes);
//   - arrays and objects nest at most 256 deep inside one file (kMaxJsonDepth);
//   - objects nest at most 100 deep in the built scene, counted through prefab
//     instances (kMaxObjectDepth); the loader recurses along this nesting
//     only, so the limit also bounds its stack;
//   - prefab instances nest at most 16 deep (kMaxPrefabDepth);
//   - a scene builds at most 100,000 objects and 400,000 components once
//     every prefab is expanded (kMaxObjects, kMaxComponents);
//   - numbers must fit their field (a float field refuses 1e39, an int field
//     2147483648); fields that drive loops or pools declare their range in
//     their component's Reflect and are refused outside it, for instance
//     ParticleSystem burstCount 0 to 10,000, burstInterval 0 (one burst) or
//     0.01 to 3,600 s, rate 0 to 100,000 per second, startDelay and lifetime
//     0 to 3,600 s; Animator duration 0 to 3,600 s;
//   - the scene file and every prefab must lie inside the content folders
//     the loader is given (symbolic links resolved), by default the scene's
//     own folder and the shipped assets folder, so "../../etc/passwd" or
//     "/dev/zero" is refused before it is opened.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Scene;

/// The folders that scene, prefab and scene-list paths must resolve into.
class ContentRoots {
 public:
  ContentRoots() = default;
  explicit ContentRoots(std::vector<std::filesystem::path> folders);

  /// The folder of `file` and the game's assets folder (asset_root.h): what
  /// a loader or a scene list given no folders admits.
  static ContentRoots ForFile(const std::filesystem::path& file);

  bool empty() const { return folders_.empty(); }
  const std::vector<std::filesystem::path>& folders() const { return folders_; }
  /// Whether `file`, with its links and ".." resolved, lies in one of the folders.
  bool Contain(const std::filesystem::path& file) const;
  /// Contain for a path whose links and ".." are already resolved.
  bool ContainResolved(const std::filesystem::path& canonical) const;
  /// The folders for a message: "'A', 'B'".
  std::string Describe() const;

 private:
  std::vector<std::filesystem::path> folders_;  // canonical
};

class SceneLoader {
 public:
  static constexpr size_t kMaxFileBytes = size_t(16) << 20;
  static constexpr size_t kMaxJsonDepth = 256;
  static constexpr size_t kMaxObjectDepth = 100;
  static constexpr size_t kMaxPrefabDepth = 16;
  static constexpr size_t kMaxObjects = 100000;
  static constexpr size_t kMaxComponents = 400000;

  /// Prefab paths as named, with their links and ".." resolved and whether
  /// they lie inside the content folders, kept across the loads that share
  /// it (with the same roots), so that one check of a whole scene list
  /// resolves each prefab once.
  using ResolvedPaths = std::map<std::filesystem::path, std::pair<std::filesystem::path, bool>>;

  /// With no roots, ContentRoots::ForFile of the scene file loaded.
  explicit SceneLoader(Scene& into, ContentRoots roots = {}, ResolvedPaths* shared = nullptr)
      : scene_(into), roots_(std::move(roots)), shared_(shared) {}
  /// Empty on success, otherwise the error line.
  std::string LoadFile(const std::filesystem::path& file);

 private:
  Scene& scene_;
  ContentRoots roots_;
  ResolvedPaths* shared_;
};

}  // namespace platform
