#include "app/autoplay/AutoplayScenes.h"

#include "content/game/GameScene.h"
#include "game/configuration/Config.h"

namespace Molaris::Autoplay {

void RegisterShippedScenes() {
    Content::RegisterGameScene();
    Configuration::Config::RegisterStartupHook();
}

}  // namespace Molaris::Autoplay
