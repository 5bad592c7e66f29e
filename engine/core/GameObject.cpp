/*
 * Builds and maintains the tree of scene objects. Each object owns its components and children,
 * while a root is owned by a scene or a prefab. Create and Instantiate first make a loose object,
 * then pass its ownership to AttachTo, which links it and sets the scene or prefab for the whole
 * subtree; Detach takes that ownership back out for a move. SetActive, Attach and AttachTo bump
 * StructureVersion, so the change is recorded before any refresh that follows. Refreshes walk
 * snapshots of handles, because a component's Refresh may itself change the tree.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StructureVersion.h"

namespace engine {

namespace {
// Lists parents before their children, as handles, so an object that dies during the later walk
// reads as null instead of dangling.
void CollectTree(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&object);
    for (const auto& child : object.Children()) CollectTree(*child, out);
}
}  // namespace

GameObject::GameObject(Key, std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    // The transform does not come in through Attach, so its owner, class and cloner are filled in
    // by hand. Without a cloner, copying any object would throw.
    t->cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<Transform>(static_cast<const Transform&>(c));
    };
    t->gameObject = this;
    t->componentClass = &ComponentClass::Of<Transform>();
    transform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it hangs on.
    children.clear();
    components.clear();
}

namespace {

// A parent whose destruction has begun takes no new children (they would go down with it unannounced); the
// new object is placed at the scene's root instead, and the refusal is logged.
GameObject* LiveParent(Transform* parent, const std::string& childName) {
    // A null parent simply means a root and is not logged; only a dying parent is.
    GameObject* p = parent ? parent->GetGameObject() : nullptr;
    if (p && p->IsBeingDestroyed()) {
        Log::Error("Cannot add '" + childName + "' under '" + p->Name() +
                   "', which is being destroyed; it was placed at the scene's root instead");
        return nullptr;
    }
    return p;
}

}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(Key{}, std::move(name));
    // The raw pointer is taken before the move, since AttachTo is called on the object whose
    // ownership it receives.
    GameObject* raw = object.get();
    if (GameObject* p = LiveParent(parent, raw->Name())) {
        raw->AttachTo(std::move(object), p, p->scene, p->prefab);
    } else {
        raw->AttachTo(std::move(object), nullptr, &SceneManager::GetActiveScene(), nullptr);
    }
    return raw;
}

void GameObject::SetLayer(int value) {
    // -1 and 32 both throw, and the old layer stays.
    if (value < 0 || value >= 32)
        throw ArgumentOutOfRangeException("layer", "A layer must be in the range 0 to 31");
    layer = value;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) return false;
    }
    return true;
}

const GameObject* GameObject::FirstActiveInChain() const {
    const GameObject* first = this;
    // The walk goes on to the root, so the highest inactive object decides. With root (active) > A
    // (inactive) > B > C, asking C yields root; if root is inactive too, the result is null. An
    // object active in the hierarchy yields itself.
    for (const GameObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) first = o->parent;
    }
    return first;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    StructureVersion::Bump();
    // The flag is already stored here, so components refresh against the new state. The whole
    // subtree is walked because ActiveInHierarchy of each descendant depends on this flag.
    RefreshTree();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    components.push_back(std::move(component));
    StructureVersion::Bump();
    auto* runtime = Runtime::CurrentOrNull();
    // Outside a scene, or while the runtime is building, the component is only stored and no
    // refresh happens here.
    if (InScene() && runtime && !runtime->Building()) raw->Refresh();
    return raw;
}

namespace {
// Snapshot lists reused between refreshes, one per nesting level (an Awake may activate other objects), so
// switching objects on and off allocates nothing once the lists have grown.
template <class T>
class SnapshotPool {
public:
    // Holds one list for one refresh. Leases must end in reverse order of their start, which
    // scoped locals guarantee: the outer refresh holds list 0, a nested one list 1, and depth
    // falls back from 2 to 1 to 0. A copied lease would lower depth twice.
    class Lease {
    public:
        explicit Lease(SnapshotPool& pool) : pool(pool), list(pool.Take()) {}
        ~Lease() {
            list.clear();  // let go of the handles now; the capacity stays
            --pool.depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<Ref<T>>& List() { return list; }

    private:
        SnapshotPool& pool;
        std::vector<Ref<T>>& list;
    };

private:
    std::vector<Ref<T>>& Take() {
        if (depth == lists.size()) lists.push_back(std::make_unique<std::vector<Ref<T>>>());
        return *lists[depth++];
    }

    // The lists sit behind pointers so that a nested refresh can grow the outer vector without
    // moving the list an outer lease still refers to.
    std::vector<std::unique_ptr<std::vector<Ref<T>>>> lists;
    std::size_t depth = 0;
};

SnapshotPool<GameObject>& TreeSnapshots() {
    static SnapshotPool<GameObject> pool;
    return pool;
}

SnapshotPool<Component>& ComponentSnapshots() {
    static SnapshotPool<Component> pool;
    return pool;
}
}  // namespace

void GameObject::RefreshComponents() {
    SnapshotPool<Component>::Lease lease(ComponentSnapshots());
    auto& snapshot = lease.List();
    // Refresh may add or remove components, which would invalidate an iterator over the live
    // vector. Components added meanwhile are not visited by this loop.
    for (const auto& c : components) snapshot.emplace_back(c.get());
    for (const auto& ref : snapshot) {
        if (Component* c = ref.Get()) c->Refresh();
    }
}

void GameObject::RefreshTree() {
    auto* runtime = Runtime::CurrentOrNull();
    if (!runtime || runtime->Building() || destroyed) return;
    SnapshotPool<GameObject>::Lease lease(TreeSnapshots());
    auto& tree = lease.List();
    CollectTree(*this, tree);
    for (const auto& ref : tree) {
        if (GameObject* o = ref.Get()) o->RefreshComponents();
    }
}

std::unique_ptr<GameObject> GameObject::Detach() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    // The parent is tested first because a child also carries its scene or prefab, yet only its
    // parent's list owns it.
    if (parent) {
        list = &parent->children;
    } else if (scene) {
        list = &scene->roots;
    } else if (prefab && prefab->root.get() == this) {
        auto owned = std::move(prefab->root);
        prefab = nullptr;
        return owned;
    }
    if (!list) throw InvalidOperationException("Scene object '" + Name() + "' has no owner");
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    auto owned = std::move(*it);
    list->erase(it);
    parent = nullptr;
    StructureVersion::Bump();
    return owned;
}

void GameObject::AttachTo(std::unique_ptr<GameObject> self, GameObject* newParent, Scene* newScene,
                          Prefab* newPrefab, int index) {
    auto insert = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        const auto size = static_cast<int>(list.size());
        // With 3 entries, index 1 inserts before the second one, while -1 or 5 appends at the end.
        const int at = index < 0 || index > size ? size : index;
        list.insert(list.begin() + at, std::move(self));
    };
    // A parent takes precedence, and its own scene and prefab override the arguments. A prefab is
    // used only while it has no root; otherwise the object becomes a scene root.
    if (newParent) {
        parent = newParent;
        insert(newParent->children);
        SetOwnerRecursive(newParent->scene, newParent->prefab);
    } else if (newPrefab && !newPrefab->root) {
        parent = nullptr;
        newPrefab->root = std::move(self);
        SetOwnerRecursive(nullptr, newPrefab);
    } else {
        // A root: of the given scene, or of the active one when leaving a prefab.
        Scene* target = newScene ? newScene : &SceneManager::GetActiveScene();
        parent = nullptr;
        insert(target->roots);
        SetOwnerRecursive(target, nullptr);
    }
    StructureVersion::Bump();
    transform->MarkDirty();
}

void GameObject::SetOwnerRecursive(Scene* newScene, Prefab* newPrefab) {
    scene = newScene;
    prefab = newPrefab;
    for (const auto& child : children) child->SetOwnerRecursive(newScene, newPrefab);
}

// The copy has no place in a scene or prefab yet and nothing in it is refreshed; the caller must
// attach it.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(CloneKey{}, *this));
    return copy;
}

GameObject::GameObject(CloneKey, const GameObject& original)
    : Object(original), tag(original.tag), layer(original.layer), activeSelf(original.activeSelf) {
    for (const auto& c : original.components) {
        // Components and children already marked destroyed are left out, so the copy can be
        // smaller than the original.
        if (c->destroyed) continue;
        if (!c->cloner) {
            throw NotSupportedException("A component of '" + original.Name() + "' cannot be copied");
        }
        auto copy = c->cloner(*c);
        copy->gameObject = this;
        // The copy must point at its own transform, not at the original's.
        if (auto* t = ComponentCast<Transform>(copy.get())) transform = t;
        components.push_back(std::move(copy));
    }
    for (const auto& child : original.children) {
        if (child->destroyed) continue;
        auto copy = child->CloneTree();
        copy->parent = this;
        children.push_back(std::move(copy));
    }
}

GameObject* GameObject::Find(std::string_view name) {
    auto* runtime = Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    struct Search {
        static GameObject* In(GameObject& o, std::string_view name) {
            // An inactive object hides its whole subtree, even children whose own flag is on. The
            // name is compared whole, so "A/B" is not treated as a path.
            if (!o.activeSelf || o.destroyed) return nullptr;
            if (o.Name() == name) return &o;
            for (const auto& child : o.children) {
                if (auto* found = In(*child, name)) return found;
            }
            return nullptr;
        }
    };
    for (Scene* scene : runtime->LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (auto* found = Search::In(*root, name)) return found;
        }
    }
    return nullptr;
}

namespace {
void Reserve(CloneContext& context, const GameObject& object) {
    context.Reserve(object);
    for (const auto& c : object.Components()) context.Reserve(*c);
    for (const auto& child : object.Children()) Reserve(context, *child);
}
}  // namespace

std::unique_ptr<GameObject> CloneWithContext(const GameObject& original) {
    CloneContext context;
    // The whole tree is reserved before the first copy is made. Unlike the cloning, this walk does
    // not skip destroyed entries.
    Reserve(context, original);
    return original.CloneTree();
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
    const Transform& source = *original.GetTransform();
    const Vector3 position = source.Position();
    const Quaternion rotation = source.Rotation();
    const Vector3 scale = source.LossyScale();

    GameObject* copy = Instantiate(original, position, rotation, parent);
    if (parent && !instantiateInWorldSpace) {
        // Under a parent the copy keeps the original's local values.
        copy->GetTransform()->SetLocalPositionAndRotation(source.LocalPosition(), source.LocalRotation());
        copy->GetTransform()->SetLocalScale(source.LocalScale());
    } else if (!parent) {
        // The cloned local scale was relative to the original's parent. A local scale of 2 under a
        // parent scaled by 3 must become 6 for a root to keep its size.
        copy->GetTransform()->SetLocalScale(scale);
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    Runtime& runtime = Runtime::Current();
    std::unique_ptr<GameObject> copy = CloneWithContext(original);
    GameObject* raw = copy.get();
    raw->SetName(original.Name() + "(Clone)");
    if (GameObject* p = LiveParent(parent, raw->Name())) {
        raw->AttachTo(std::move(copy), p, p->GetScene(), p->OwnerPrefab());
    } else {
        raw->AttachTo(std::move(copy), nullptr, &runtime.ActiveScene(), nullptr);
    }
    // Placement and pose come before the refresh, so components are first refreshed with the
    // object where it belongs.
    raw->GetTransform()->SetPositionAndRotation(position, rotation);
    raw->RefreshTree();
    return raw;
}

void Destroy(Object* object, float delaySeconds) {
    // Null and already destroyed objects are ignored before the runtime is asked for, so such
    // calls need no running engine.
    if (!object || !object->IsAlive()) return;
    Runtime::Current().QueueDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    Runtime::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    // Objects outside a scene, such as prefab contents, are ignored, whereas a child in a scene
    // throws below.
    if (!object || !object->IsAlive() || !object->InScene()) return;
    Runtime& runtime = Runtime::Current();
    if (object->ParentObject()) {
        throw InvalidOperationException("DontDestroyOnLoad only works for root scene objects");
    }
    if (object->GetScene() == &runtime.PersistentScene()) return;
    // Detach returns the only owner; letting it go before AttachTo would delete the object.
    auto owned = object->Detach();
    object->AttachTo(std::move(owned), nullptr, &runtime.PersistentScene(), nullptr);
}

}  // namespace engine
