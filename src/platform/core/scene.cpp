/*
 * Owns a scene's objects, runs their creation and removal callbacks, and keeps indexes of roots,
 * behaviours and components by query. Objects and behaviours remember their slot in the scene's
 * vectors, so removal blanks the slot at once and Compact later closes the gaps and renumbers.
 * Component lists hold ids instead of pointers, and a stale id is recognised because it no longer
 * resolves or its component belongs to another scene. Callbacks can change the hierarchy while it
 * is being walked, so activation checks the object again after each one.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// The loop ends because Remove takes the object off roots_ through RemoveRoot.
Scene::~Scene() {
  // Roots are removed from the back so that each removal finds its root at once.
  while (!roots_.empty()) Remove(roots_.back()->gameObject());
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  TakeObject(std::make_unique<GameObject>(std::move(name), *this));
  GameObject& object = *objects_.back();
  Transform& t = object.transform();
  if (parent) {
    t.LinkToParent(*parent);
  } else {
    AddRoot(t);
  }
  // Activation comes after linking, so the active state takes the parent into account and Awake
  // already sees the object in its place. Before WakeUp nothing runs here.
  if (live_ && object.activeInHierarchy()) Activate(object);
  return object;
}

GameObject* Scene::Find(std::string_view path) const {
  // For "A/B/C" the root name is "A" and "B/C" is searched below it. Without a slash, substr(0,
  // npos) is the whole path.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (Transform* root : roots_) {
    if (root->gameObject().name() != rootName) continue;
    if (slash == std::string_view::npos) return &root->gameObject();
    // Root names may repeat, so a root without the wanted child does not end the search; the next
    // one of that name is tried.
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::WakeUp() {
  if (live_) return;
  // Set before any callback, so that objects created inside an Awake are activated by
  // CreateObject.
  live_ = true;
  // Copy: Awake may create further roots, which wake themselves.
  std::vector<Ref<GameObject>> roots;
  // References rather than pointers, since one root's Awake may destroy another root still waiting
  // in this list.
  for (Transform* r : roots_) roots.emplace_back(&r->gameObject());
  for (auto& r : roots)
    if (GameObject* go = r.Get(); go && go->activeInHierarchy()) Activate(*go);
}

// ------------------------------------------------------------ activation

void Scene::Activate(GameObject& object) {
  // A callback may destroy this object. The reference then tests false, and it is checked before
  // `object` is touched again.
  Ref<GameObject> self(&object);
  // Walked by index with the size read each time, because Awake may add components and reallocate
  // the vector; added ones are reached by this same loop.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Behaviour* b = object.components_[i]->AsBehaviour();
    if (!b) continue;
    if (!b->awoken()) {
      b->RunAwake();
      if (!self || !object.activeInHierarchy()) return;
    }
    // Read after Awake, so a behaviour that disables itself there gets no OnEnable. The two flags
    // let a later activation skip what has already run.
    if (b->enabled() && !b->enableCalled()) {
      b->RunEnable();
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
    Behaviour* b = c->AsBehaviour();
    if (!b) continue;
    // Routines stop before OnDisable runs.
    engine_->StopRoutinesOf(*b);
    b->RunDisable();
  }
  for (Transform* child : object.transform().children_)
    if (child->gameObject().activeSelf_) Deactivate(child->gameObject());
}

// --------------------------------------------------------------- indexes

namespace {

// Removes `item` found from the back: objects are torn down in the reverse of
// the order they were made, so each removal is then found at once and a
// whole scene is destroyed in linear time.
template <class List, class Match>
bool EraseLast(List& list, Match match) {
  auto it = std::find_if(list.rbegin(), list.rend(), match);
  if (it == list.rend()) return false;
  // A reverse iterator's base() is one element further on, hence the std::next: in [a, b, c] with
  // b matched, it.base() points at c and std::next(it).base() at b.
  list.erase(std::next(it).base());
  return true;
}

}  // namespace

const Scene::TypeList& Scene::ListOf(const TypeQuery& query) const {
  // A slot may exist without a list: if id 7 is asked first, slots 0 to 6 are created empty.
  if (query.id < byQuery_.size() && byQuery_[query.id]) return *byQuery_[query.id];
  if (query.id >= byQuery_.size()) byQuery_.resize(query.id + 1);
  auto list = std::make_unique<TypeList>();
  for (ObjectId id : all_.ids) {
    Object* object = Object::Resolve(id);
    if (!object) continue;
    const auto& component = *static_cast<const Component*>(object);
    // all_ can still hold ids of components adopted by another scene. They resolve, so the scene
    // must be compared as well.
    if (&component.gameObject().scene() == this && component.Type().Is(component, query)) list->ids.push_back(id);
  }
  queries_.push_back(&query);
  byQuery_[query.id] = std::move(list);
  return *byQuery_[query.id];
}

void Scene::Register(Component& component) {
  all_.ids.push_back(component.Id());
  // Only lists already made need the new id; a list made later picks it up from all_.
  for (const TypeQuery* query : queries_)
    if (component.Type().Is(component, *query)) byQuery_[query->id]->ids.push_back(component.Id());
  if (Behaviour* b = component.AsBehaviour()) {
    GameObject::SceneSlot(*b) = static_cast<std::uint32_t>(behaviours_.size());
    behaviours_.push_back(b);
  }
}

void Scene::Unregister(Component& component) {
  // The lists keep the entry, which no longer resolves to a component of
  // this scene, until Compact.
  ++all_.holes;
  for (const TypeQuery* query : queries_)
    if (component.Type().Is(component, *query)) ++byQuery_[query->id]->holes;
  if (Behaviour* b = component.AsBehaviour()) {
    // Blanking instead of erasing keeps the slots of all other behaviours valid.
    behaviours_[GameObject::SceneSlot(*b)] = nullptr;
    ++behaviourHoles_;
  }
}

void Scene::TakeObject(std::unique_ptr<GameObject> object) {
  object->sceneSlot_ = static_cast<std::uint32_t>(objects_.size());
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

// Leaves a null at the object's slot. The slot must still be the one this scene assigned, so
// release comes before TakeObject overwrites it.
std::unique_ptr<GameObject> Scene::ReleaseObject(GameObject& object) {
  ++objectHoles_;
  return std::move(objects_[object.sceneSlot_]);
}

void Scene::AddRoot(Transform& t) { roots_.push_back(&t); }

void Scene::RemoveRoot(Transform& t) {
  EraseLast(roots_, [&](Transform* r) { return r == &t; });
}

void Scene::Compact() {
  if (behaviourHoles_ > 0 && behaviourHoles_ * 2 >= behaviours_.size()) {
    // Erasing shifts the survivors, so their slots are rewritten, or Unregister would blank the
    // wrong entry. With [null, null, c], 2 * 2 >= 3 holds, the list becomes [c] and c's slot goes
    // from 2 to 0.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
      GameObject::SceneSlot(*behaviours_[i]) = static_cast<std::uint32_t>(i);
    behaviourHoles_ = 0;
  }
  if (objectHoles_ > 0 && objectHoles_ * 2 >= objects_.size()) {
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = static_cast<std::uint32_t>(i);
    objectHoles_ = 0;
  }
  DropHoles(all_, this);
  for (const TypeQuery* query : queries_) DropHoles(*byQuery_[query->id], this);
}

void Scene::DropHoles(TypeList& list, const Scene* scene) {
  // With 10 ids, 4 holes are left alone (8 < 10) and 5 trigger the sweep, so its cost is spread
  // over many removals.
  if (list.holes == 0 || list.holes * 2 < list.ids.size()) return;
  std::erase_if(list.ids, [scene](ObjectId id) {
    const Object* object = Object::Resolve(id);
    return !object || &static_cast<const Component*>(object)->gameObject().scene() != scene;
  });
  list.holes = 0;
}

// ------------------------------------------------------- moving and removing

void Scene::Adopt(GameObject& root) {
  Scene& from = root.scene();
  // Does nothing for an object already here or one that has a parent.
  if (&from == this || root.transform().parent()) return;
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  // The subtree is gathered before anything moves, with an explicit stack instead of recursion; a
  // parent precedes its children in the result.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  from.RemoveRoot(root.transform());
  AddRoot(root.transform());
  for (GameObject* go : subtree) {
    TakeObject(from.ReleaseObject(*go));
    for (auto& c : go->components()) {
      // Must precede Register, which overwrites the behaviour slot that the old scene needs to
      // blank its entry.
      from.Unregister(*c);
      Register(*c);
    }
  }
}

void Scene::AddInstantiated(Scene& staging, GameObject& root, Transform* parent) {
  for (auto& object : staging.objects_) {
    if (!object) continue;
    GameObject& go = *object;
    TakeObject(std::move(object));
    for (auto& c : go.components()) Register(*c);
  }
  staging.objects_.clear();
  // These pointers now refer to objects owned here. Left in place, they would make the staging
  // scene's destructor remove them.
  staging.roots_.clear();
  staging.behaviours_.clear();
  staging.all_ = {};
  Transform& t = root.transform();
  if (parent) {
    t.LinkToParent(*parent);
  } else {
    AddRoot(t);
  }
}

void Scene::Remove(GameObject& object) {
  if (live_ && object.activeInHierarchy()) Deactivate(object);
  // Children first, each removing itself from this object's list.
  while (!object.transform().children_.empty()) {
    Transform* child = object.transform().children_.back();
    Remove(child->gameObject());
  }
  for (auto& c : object.components_) {
    if (Behaviour* b = c->AsBehaviour()) {
      // Needed here too, since Deactivate is skipped for an inactive object or a scene that is not
      // live.
      engine_->StopRoutinesOf(*b);
      b->RunDestroy();
    }
    Unregister(*c);
  }
  Transform& t = object.transform();
  // Unlinking from the parent is what lets the parent's own child loop above come to an end.
  if (t.parent_)
    EraseLast(t.parent_->children_, [&](Transform* c) { return c == &t; });
  else
    RemoveRoot(t);
  // Held in a local so that the slot is already empty when the object is destroyed on return.
  std::unique_ptr<GameObject> doomed = ReleaseObject(object);
}

void Scene::Remove(Component& component) {
  GameObject& object = component.gameObject();
  if (&component == &object.transform()) return;  // a transform goes only with its object
  if (Behaviour* b = component.AsBehaviour()) {
    engine_->StopRoutinesOf(*b);
    // No Deactivate precedes this path, so OnDisable is run here, before OnDestroy.
    b->RunDisable();
    b->RunDestroy();
  }
  // Comes before the component is detached and destroyed, because Unregister still asks it for its
  // type.
  Unregister(component);
  std::unique_ptr<Component> doomed = object.DetachComponent(component);
}

}  // namespace platform
