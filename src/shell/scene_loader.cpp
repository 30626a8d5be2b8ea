#include "shell/scene_loader.h"

#include "engine/app_services.h"
#include "engine/engine.h"

namespace zellory {

void SceneLoader::LoadGamePlay() { zel::SceneManager::LoadScene(kGameScene); }

void SceneLoader::LoadMenu() { zel::SceneManager::LoadScene(kGameScene); }

void SceneLoader::GoBack() {
  if (zel::FindObject(kMainMenuName))
    zel::Application::Quit();
  else
    zel::SceneManager::LoadScene(kGameScene);
}

}  // namespace zellory
