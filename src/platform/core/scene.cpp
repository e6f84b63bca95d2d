#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  destroying_ = true;
  // Roots are destroyed in reverse so that each DestroyNow can pop cheaply.
  while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
  GameObject& object = *objects_.back();
  Transform& t = object.transform();
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
  } else {
    roots_.push_back(&t);
  }
  if (live_ && object.activeInHierarchy()) Activate(object);
  return object;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (Transform* root : roots_) {
    if (root->gameObject().name() != rootName) continue;
    if (slash == std::string_view::npos) return &root->gameObject();
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::WakeUp() {
  if (live_) return;
  live_ = true;
  // Copy: Awake may create further roots, which wake themselves.
  std::vector<Ref<GameObject>> roots;
  for (Transform* r : roots_) roots.emplace_back(&r->gameObject());
  for (auto& r : roots)
    if (GameObject* go = r.Get(); go && go->activeInHierarchy()) Activate(*go);
}

void Scene::Activate(GameObject& object) {
  Ref<GameObject> self(&object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      InvokeGuarded("Awake", *b, [&] { b->Awake(); });
      if (!self || !object.activeInHierarchy()) return;
    }
    if (b->enabled_ && !b->enableCalled_) {
      b->enableCalled_ = true;
      InvokeGuarded("OnEnable", *b, [&] { b->OnEnable(); });
      if (!b->started_) engine_->QueueStart(*b);
      if (!self || !object.activeInHierarchy()) return;
    }
  }
  for (size_t i = 0; i < object.transform().children_.size(); ++i) {
    GameObject& child = object.transform().children_[i]->gameObject();
    if (child.activeSelf_ && !child.destroyPending_) Activate(child);
    if (!self || !object.activeInHierarchy()) return;
  }
}

void Scene::Deactivate(GameObject& object) {
  for (auto& c : object.components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    engine_->StopRoutinesOf(*b);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      InvokeGuarded("OnDisable", *b, [&] { b->OnDisable(); });
    }
  }
  for (Transform* child : object.transform().children_)
    if (child->gameObject().activeSelf_) Deactivate(child->gameObject());
}

void Scene::Register(Behaviour& behaviour) { behaviours_.push_back(&behaviour); }

namespace {

// Removes `item` found from the back: objects are torn down in the reverse of
// the order they were made, so each removal is then found at once and a
// whole scene is destroyed in linear time.
template <class List, class Match>
bool EraseLast(List& list, Match match) {
  auto it = std::find_if(list.rbegin(), list.rend(), match);
  if (it == list.rend()) return false;
  list.erase(std::next(it).base());
  return true;
}

}  // namespace

void Scene::RemoveRoot(Transform& t) {
  EraseLast(roots_, [&](Transform* r) { return r == &t; });
}

void Scene::DestroyNow(GameObject& object) {
  if (live_ && object.activeInHierarchy()) Deactivate(object);
  // Children first, each removing itself from this object's list.
  while (!object.transform().children_.empty()) {
    Transform* child = object.transform().children_.back();
    DestroyNow(child->gameObject());
  }
  for (auto& c : object.components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    engine_->StopRoutinesOf(*b);
    if (b->awoken_) InvokeGuarded("OnDestroy", *b, [&] { b->OnDestroy(); });
    if (auto at = std::find(behaviours_.rbegin(), behaviours_.rend(), b); at != behaviours_.rend()) *at = nullptr;
    needsCompact_ = true;
  }
  // While the whole scene goes, nothing walks the list by index, and the
  // trimmed tail keeps each search above short.
  if (destroying_)
    while (!behaviours_.empty() && !behaviours_.back()) behaviours_.pop_back();
  Transform& t = object.transform();
  if (t.parent_) EraseLast(t.parent_->children_, [&](Transform* c) { return c == &t; });
  else RemoveRoot(t);
  auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& p) { return p.get() == &object; });
  if (it != objects_.rend()) {
    std::unique_ptr<GameObject> doomed = std::move(*it);
    objects_.erase(std::next(it).base());
  }
}

void Scene::DestroyNow(Component& component) {
  GameObject& object = component.gameObject();
  if (&component == &object.transform()) return;  // a transform goes only with its object
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    engine_->StopRoutinesOf(*b);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      InvokeGuarded("OnDisable", *b, [&] { b->OnDisable(); });
    }
    if (b->awoken_) InvokeGuarded("OnDestroy", *b, [&] { b->OnDestroy(); });
    std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    needsCompact_ = true;
  }
  auto& list = object.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

void Scene::Compact() {
  if (!needsCompact_) return;
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  needsCompact_ = false;
}

}  // namespace platform
