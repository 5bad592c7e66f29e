// molaris-tool: the headless tool. For now it runs a short demonstration of the engine's frame loop with no
// window: a scene is built, behaviours update, a routine waits in game time, objects are copied and destroyed.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

// Turns its object and, every half second of game time, copies a marker that destroys itself later.
class Spinner : public Behaviour {
public:
    Ref<GameObject> marker;
    int copies = 0;

    void Start() override { StartRoutine(Spawn()); }
    void Update() override { GetTransform()->Rotate(Vector3(0, 90.0f * Time::DeltaTime(), 0)); }

    Routine Spawn() {
        while (true) {
            co_await WaitForSeconds(0.5f);
            if (!marker) continue;
            GameObject* copy = Instantiate(*marker, GetTransform());
            Destroy(copy, 0.75f);
            ++copies;
            std::printf("  t=%5.2fs  frame %3lld  yaw %6.1f  copies made %d, alive %d\n", Time::GetTime(),
                        static_cast<long long>(Time::FrameCount()), GetTransform()->EulerAngles().y, copies,
                        GetTransform()->ChildCount() - 1);
        }
    }
};

int Demo() {
    HeadlessRunner runner;
    SceneManager::RegisterScene("DemoScene", [](Scene&) {
        GameObject* root = GameObject::Create("Rig");
        GameObject* marker = GameObject::Create("Marker", root->GetTransform());
        marker->SetActive(false);
        root->AddComponent<Spinner>()->marker = marker;
    });
    runner.Start("DemoScene");
    std::printf("molaris-tool demo: headless frame loop, 180 frames at 60 fps\n");
    runner.RunFrames(180);
    auto* spinner = GameObject::Find("Rig")->GetComponent<Spinner>();
    std::printf("done: %lld frames, %.2f s of game time, %d copies made\n",
                static_cast<long long>(Time::FrameCount()), Time::GetTime(), spinner->copies);
    return spinner->copies > 0 ? 0 : 1;
}

void Usage() {
    std::puts("usage: molaris-tool <command>\n"
              "  demo    run the headless demonstration of the frame loop\n"
              "  help    show this text");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "demo";
    if (command == "demo") return Demo();
    if (command == "help" || command == "--help" || command == "-h") {
        Usage();
        return 0;
    }
    std::fprintf(stderr, "molaris-tool: unknown command '%s'\n", command.c_str());
    Usage();
    return 2;
}
