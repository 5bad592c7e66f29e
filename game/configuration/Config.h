#pragma once
// The tuning values of the treatment game: one data asset, the built-in resource "Config", loaded once before
// the first scene by Init (registered as a start-up hook) and published as Instance(). Nothing changes it at
// run time.
//
// JSON form ("Resources/Config.json"; every member optional, absent ones keep the defaults below):
//   { "pullTime": 1.5, "fillTime": 2, ..., "targetAreaMaterial": "Materials/TargetArea",
//     "inputConfig": { "cameraAngleLimits": { "x": -30, "y": 30 }, ...,
//                      "toolsLimits": [ { "type": 2, "toolAngleLimits": { "x": -40, "y": 40 },
//                                         "toolVerticalLimits": { "x": 0, "y": 1 } } ] } }
//
// A start without a readable "Config" does not go on: Init logs what is wrong (which file, and why) and
// throws, which stops the program before any scene runs. Reading Instance() without a loaded configuration
// throws InvalidOperationException rather than handing out nothing.
//
// The two materials are named in the JSON by their material resource names and resolved through Resources
// when the configuration loads, so those materials must be registered (or be loadable) before Init runs; a
// name that finds no material makes the configuration malformed. "" or null is no material.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/resources/ScriptableObject.h"
#include "game/configuration/InputConfig.h"

namespace Molaris::Configuration {

class Config : public engine::ScriptableObject {
public:
    // The name of the built-in resource.
    static constexpr std::string_view ResourceName = "Config";

    float pullTime = 0.0f;
    float insertTime = 0.0f;
    float fillTime = 0.0f;
    float targetPartRemoveTime = 0.0f;
    float invalidPartRemoveTime = 0.0f;
    float cleanRadius = 0.0f;
    float cutRadius = 0.0f;
    float cutPercentAutocomplete = 0.95f;
    float cleanPercentAutocomplete = 0.95f;
    float currentTaskScale = 0.0f;
    std::shared_ptr<engine::Material> targetAreaMaterial;
    std::shared_ptr<engine::Material> changedToothMaterial;
    InputConfig inputConfig;

    float PullTime() const { return pullTime; }
    float InsertTime() const { return insertTime; }
    float FillTime() const { return fillTime; }
    float TargetPartRemoveTime() const { return targetPartRemoveTime; }
    float InvalidPartRemoveTime() const { return invalidPartRemoveTime; }
    float CleanRadius() const { return cleanRadius; }
    float CutRadius() const { return cutRadius; }
    float CutPercentAutocomplete() const { return cutPercentAutocomplete; }
    float CleanPercentAutocomplete() const { return cleanPercentAutocomplete; }
    float CurrentTaskScale() const { return currentTaskScale; }
    const std::shared_ptr<engine::Material>& TargetAreaMaterial() const { return targetAreaMaterial; }
    const std::shared_ptr<engine::Material>& ChangedToothMaterial() const { return changedToothMaterial; }
    const InputConfig& Input() const { return inputConfig; }

    // The loaded configuration. Throws InvalidOperationException when none is loaded.
    static const Config& Instance();
    static bool HasInstance();

    // Loads the built-in resource "Config" into Instance(). When it is missing or malformed, logs an error
    // that names the file and the reason, and throws (FileNotFoundException or FormatException) with that
    // message; Instance() then stays as it was.
    static void Init();
    // Runs Init once before the first scene of every run of the engine (a start-up hook). Called once by the
    // program's entry point.
    static void RegisterStartupHook();

    // For tests and tools that need a configuration without the resource; none clears it.
    static void SetInstance(std::shared_ptr<const Config> config);

    template <class V>
    void VisitFields(V& v) {
        v("pullTime", pullTime);
        v("insertTime", insertTime);
        v("fillTime", fillTime);
        v("targetPartRemoveTime", targetPartRemoveTime);
        v("invalidPartRemoveTime", invalidPartRemoveTime);
        v("cleanRadius", cleanRadius);
        v("cutRadius", cutRadius);
        v("cutPercentAutocomplete", cutPercentAutocomplete);
        v("cleanPercentAutocomplete", cleanPercentAutocomplete);
        v("currentTaskScale", currentTaskScale);
        v("targetAreaMaterial", targetAreaMaterial);
        v("changedToothMaterial", changedToothMaterial);
        v("inputConfig", inputConfig);
    }
};

}  // namespace Molaris::Configuration
