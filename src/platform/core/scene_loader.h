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
// Component fields are set by name with the field's JSON form (see
// field_codec.h). A reference is the path of an object: inside a prefab file
// relative to the prefab's root ("" is the root itself), in a scene file from
// the scene's roots; a leading "/" always starts at the scene's roots.
//
// Any problem (syntax, unknown type or field, wrong value type, dangling
// reference, prefab cycle) stops the load with one line naming the file, the
// place inside it and the problem; the scene is then left unused.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class Scene;

class SceneLoader {
 public:
  explicit SceneLoader(Scene& into) : scene_(into) {}
  /// Empty on success, otherwise the error line.
  std::string LoadFile(const std::filesystem::path& file);

 private:
  Scene& scene_;
};

}  // namespace platform
