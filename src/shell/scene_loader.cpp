/*
 * Loads scenes by index and carries a menu request across the load in a static flag.
 */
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

namespace zellory {

bool SceneLoader::menuRequested_ = false;

void SceneLoader::LoadFalling() { zel::SceneManager::LoadScene(kFallingScene); }

void SceneLoader::OpenMenu() {
  // Set before the load is asked for, so the new scene finds it.
  menuRequested_ = true;
  zel::SceneManager::LoadScene(kGameScene);
}

// Reads and clears together, so one request is answered once: a second call returns false.
bool SceneLoader::TakeMenuRequest() {
  const bool asked = menuRequested_;
  menuRequested_ = false;
  return asked;
}

}  // namespace zellory
