/*
 * Finds resources by name and keeps what it found. LoadObject, which the Load templates and
 * ResourceRequest::Execute both reach, looks in the cache, then in the registrations, then for
 * JSON, image and text files under the root, and caches the first object that the caller's accepts
 * function takes. The cache, registrations, decoders and root live in one state object without a
 * lock, so calls must stay on one thread. Malformed files throw; absent ones give null.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ResourceName.h"
#include "engine/resources/TextAsset.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Holds either an asset or a factory: each register function leaves the other member null, and
// LoadObject tests the asset first.
struct Registration {
    std::shared_ptr<Object> asset;
    Resources::Factory factory;
};

// An empty root stands for the default folder. Entries in `loaded` are owning references, which is
// what UnloadUnusedAssets counts on.
struct State {
    std::string root;
    std::unordered_map<std::string, Registration> registered;
    std::unordered_map<TypeId, Resources::Decoder> decoders;
    // Loaded objects by name; a name may hold several kinds (a texture and a data asset).
    std::unordered_map<std::string, std::vector<std::shared_ptr<Object>>> loaded;
};

State& S() {
    static State state;
    return state;
}

// The order is the priority: with both "Config.txt" and "Config.json" present, a text load takes
// the .txt file.
constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".csv", ".xml", ".bytes"};
constexpr std::string_view kImageExtensions[] = {".png", ".jpg", ".jpeg"};

// Gives nullopt for a missing file, a directory or a file that cannot be opened. An empty file is
// still found and gives an empty string.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

// "Levels/Level01" gives "Level01"; a name without a slash comes back whole.
std::string LastSegment(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Decodes a JSON data asset; none when the file holds no type that is acceptable.
std::shared_ptr<Object> DecodeDataAsset(const std::string& text, const std::string& file, TypeId wanted,
                                        Resources::Accepts accepts) {
    const Json json = ParseJsonText(text, file);
    const Resources::Decoder* decoder = nullptr;
    if (json.is_object()) {
        const auto typeMember = json.find("$type");
        if (typeMember != json.end()) {
            if (!typeMember->is_string()) throw FormatException(file + ": '$type' must be a type name");
            const std::string& typeName = typeMember->get_ref<const std::string&>();
            const TypeInfo* info = TypeRegistry::Find(typeName);
            // An unknown type name and a known type without a decoder both end up at end(), so
            // they share the error below.
            const auto it = info ? S().decoders.find(info->id) : S().decoders.end();
            if (it == S().decoders.end()) {
                throw FormatException(file + ": '$type' names '" + typeName +
                                      "', which is not a data asset type");
            }
            decoder = &it->second;
        }
    }
    // Without a "$type" the wanted type chooses the decoder. If it has none, null lets LoadObject
    // go on to the other kinds of file.
    if (!decoder) {
        const auto it = S().decoders.find(wanted);
        if (it == S().decoders.end()) return nullptr;
        decoder = &it->second;
    }
    // `decoder` points into the unordered_map, whose elements stay in place on a rehash, so
    // decoders added during this call do not invalidate it.
    std::shared_ptr<Object> object = (*decoder)(json, file);
    if (!object || !accepts(*object)) return nullptr;
    return object;
}

}  // namespace

namespace json_detail {

std::shared_ptr<Object> LoadReferencedResource(std::string_view name) {
    return Resources::Load(name);
}

std::string ReferencedResourceName(const Object* object) {
    return Resources::NameOf(object);
}

}  // namespace json_detail

Json ParseJsonText(std::string_view text, const std::string& file) {
    try {
        // The arguments after the range are: no callback, throw on errors, and accept comments in
        // the JSON.
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string what = e.what();
        const std::size_t at = what.find("line ");
        if (at != std::string::npos) what = what.substr(at);
        throw FormatException(file + ": " + what);
    } catch (const Json::exception& e) {
        // Numbers beyond a double ("1e400") fail while parsing too, as out_of_range.406.
        std::string what = e.what();
        // These messages carry no position, so only the bracketed id is cut; the 2 skips "] ".
        const std::size_t at = what.find("] ");
        if (at != std::string::npos) what = what.substr(at + 2);
        throw FormatException(file + ": " + what);
    }
}

std::string Resources::Root() {
    return S().root.empty() ? Application::DataPath() + "/Resources" : S().root;
}

// Cached objects stay: a name loaded from the earlier folder keeps giving that object until it is
// unloaded.
void Resources::SetRoot(std::string path) {
    S().root = std::move(path);
}

// The first decoder for a type wins. Load<T> registers its data type on each call, so repeats must
// change nothing.
void Resources::AddDecoder(TypeId type, Decoder decoder) {
    S().decoders.try_emplace(type, std::move(decoder));
}

// Replaces an earlier asset or factory of that name but leaves the cache alone, so an acceptable
// object already loaded under the name is still returned first.
void Resources::Register(std::string name, std::shared_ptr<Object> asset) {
    S().registered.insert_or_assign(std::move(name), Registration{std::move(asset), nullptr});
}

void Resources::RegisterFactory(std::string name, Factory factory) {
    S().registered.insert_or_assign(std::move(name), Registration{nullptr, std::move(factory)});
}

// Drops the cached objects too, or Load would keep returning them. The result tells only whether a
// registration existed.
bool Resources::Unregister(std::string_view name) {
    const std::string key(name);
    S().loaded.erase(key);
    return S().registered.erase(key) > 0;
}

void Resources::ClearCache() {
    S().loaded.clear();
}

void Resources::ClearRegistrations() {
    S().registered.clear();
    S().loaded.clear();
}

// `wanted` picks which kinds of file are tried and which decoder is the default; `accepts` has the
// last word on registered, cached and decoded objects. A null result is not cached, so an absent
// name is searched for again on each call.
std::shared_ptr<Object> Resources::LoadObject(std::string_view name, TypeId wanted, Accepts accepts) {
    if (!ResourceName::IsValid(name)) {
        Log::Error("Resources: refused the resource name '" + std::string(name) +
                   "' (it would leave the resources folder)");
        return nullptr;
    }
    const std::string key(name);
    // When no cached object is acceptable, the search goes on and may add a second kind under the
    // name. Load<Object> accepts whatever was cached first.
    if (const auto it = S().loaded.find(key); it != S().loaded.end()) {
        for (const auto& object : it->second) {
            if (accepts(*object)) return object;
        }
    }

    std::shared_ptr<Object> found;
    // 1. registered by content code
    if (const auto it = S().registered.find(key); it != S().registered.end()) {
        std::shared_ptr<Object> object = it->second.asset     ? it->second.asset
                                         : it->second.factory ? it->second.factory()
                                                              : nullptr;
        // An object of another type is passed over and the files are tried. A factory's refused
        // result is not kept, so the factory runs again on the next such load.
        if (object && accepts(*object)) found = std::move(object);
    }
    const fs::path root = Root();
    // 2. a JSON data asset
    if (!found && wanted != TypeIdOf<TextAsset>()) {
        // Reached for textures and plain objects as well, so a malformed .json throws before an
        // image of the same name is tried.
        if (const auto file = ResourceName::Resolve(root, name, ".json")) {
            if (const auto text = ReadFile(*file))
                found = DecodeDataAsset(*text, file->string(), wanted, accepts);
        }
    }
    // 3. a texture
    if (!found && (wanted == TypeIdOf<Texture2D>() || wanted == TypeIdOf<Object>())) {
        for (const std::string_view extension : kImageExtensions) {
            const auto file = ResourceName::Resolve(root, name, extension);
            const auto bytes = file ? ReadFile(*file) : std::nullopt;
            if (!bytes) continue;
            auto texture = std::make_shared<Texture2D>(2, 2);
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
            // A broken image ends the load instead of falling back: a bad "hero.png" throws even
            // when "hero.jpg" exists.
            if (!texture->LoadImage(std::span<const std::uint8_t>(data, bytes->size()))) {
                throw FormatException(file->string() + ": not an image that can be decoded");
            }
            found = std::move(texture);
            break;
        }
    }
    // 4. a text asset
    if (!found && (wanted == TypeIdOf<TextAsset>() || wanted == TypeIdOf<Object>())) {
        {
            // For a plain Object load, this is where a .json file without a "$type" normally ends
            // up, as text.
            for (const std::string_view extension : kTextExtensions) {
                const auto file = ResourceName::Resolve(root, name, extension);
                const auto text = file ? ReadFile(*file) : std::nullopt;
                if (!text) continue;
                found = std::make_shared<TextAsset>(*text);
                break;
            }
        }
    }
    if (!found) return nullptr;
    // Only nameless objects are named; a registered asset keeps a name of its own.
    if (found->Name().empty()) found->SetName(LastSegment(name));
    // The entry is looked up afresh because a factory or decoder may have loaded other resources
    // and changed the map meanwhile.
    S().loaded[key].push_back(found);
    return found;
}

// Removes the object under every name that holds it, comparing addresses only, and drops names
// left without objects.
void Resources::UnloadAsset(const Object* asset) {
    if (!asset) return;
    for (auto it = S().loaded.begin(); it != S().loaded.end();) {
        std::erase_if(it->second, [asset](const auto& object) { return object.get() == asset; });
        it = it->second.empty() ? S().loaded.erase(it) : std::next(it);
    }
}

std::size_t Resources::UnloadUnusedAssets() {
    std::size_t count = 0;
    for (auto it = S().loaded.begin(); it != S().loaded.end();) {
        const auto reg = S().registered.find(it->first);
        const Object* registeredAsset = reg != S().registered.end() ? reg->second.asset.get() : nullptr;
        // A use count of 1 means the cache is the sole owner. The map is walked once, so an asset
        // held by another cached asset may survive if it is visited before its holder goes; a
        // further call then removes it.
        count += std::erase_if(it->second, [&](const auto& object) {
            return object.get() != registeredAsset && object.use_count() == 1;
        });
        it = it->second.empty() ? S().loaded.erase(it) : std::next(it);
    }
    return count;
}

std::string Resources::NameOf(const Object* asset) {
    // Needed beyond the obvious: factory registrations hold a null asset, so a null argument would
    // match one of them below.
    if (!asset) return {};
    for (const auto& [name, objects] : S().loaded) {
        for (const auto& object : objects) {
            if (object.get() == asset) return name;
        }
    }
    // Covers assets registered but not loaded yet. Objects made by a factory are known only
    // through the cache.
    for (const auto& [name, registration] : S().registered) {
        if (registration.asset.get() == asset) return name;
    }
    return {};
}

// ---- ResourceRequest ----

ResourceRequest::ResourceRequest(std::string name, TypeId wanted, Accepts accepts)
    : name(std::move(name)), wanted(wanted), accepts(accepts) {}

// Scheduling needs a shared_ptr to the request, so it happens here and not in the constructor.
std::shared_ptr<ResourceRequest> ResourceRequest::Start(std::string name, TypeId wanted, Accepts accepts) {
    auto request = std::make_shared<ResourceRequest>(std::move(name), wanted, accepts);
    Schedule(request);
    return request;
}

// Exceptions stop here and become the error text. A refused or absent name throws nothing, so it
// leaves both asset and error empty.
void ResourceRequest::Execute() {
    try {
        asset = Resources::LoadObject(name, wanted, accepts);
    } catch (const std::exception& e) {
        error = e.what();
        Log::Error(error);
    }
}

}  // namespace engine

namespace engine {

// The parentheses in the message hold the found object's own name, which can differ from the
// resource name.
void Resources::ThrowInvalidCast(std::string_view name, const Object& found, std::string_view wanted) {
    throw InvalidCastException("The resource '" + std::string(name) + "' (" + found.Name() + ") is not a " +
                               std::string(wanted));
}

}  // namespace engine
