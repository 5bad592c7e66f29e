#include "app/autoplay/AutoplayScenes.h"

#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "game/configuration/Config.h"

namespace Molaris::Autoplay {

void RegisterShippedScenes() {
    Content::RegisterGameScene();  // also the materials the configuration names
    Content::RegisterMenuScene();
    Configuration::Config::RegisterStartupHook();
}

}  // namespace Molaris::Autoplay
