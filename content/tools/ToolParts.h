#pragma once
// Small helpers for building tool models out of procedural meshes: a coloured, lit part under a parent.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Molaris::Content {

// Adds a child drawn with `mesh` and `material` at a local position and rotation (Euler degrees). In a
// prefab when `prefab` is given, else in the active scene.
engine::GameObject* AddPart(engine::Prefab* prefab, engine::GameObject* parent, const std::string& name,
                            std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                            engine::Vector3 localPosition,
                            engine::Vector3 localEuler = engine::Vector3::Zero());

// An empty child (a pivot or a marker point) at a local position and rotation.
engine::GameObject* AddPoint(engine::Prefab* prefab, engine::GameObject* parent, const std::string& name,
                             engine::Vector3 localPosition,
                             engine::Vector3 localEuler = engine::Vector3::Zero());

}  // namespace Molaris::Content
