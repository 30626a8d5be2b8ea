/*
 * Switches between two object lists, the menu and the game view, and hands the other button
 * presses on to the functions that serve them. Start always sets up the game view first and
 * reverses it only when SceneLoader hands over a menu request.
 */
#include "shell/ui_manager.h"

#include "engine/app_services.h"
#include "engine/input.h"
#include "engine/object.h"
#include "rules/closing_step.h"
#include "shell/scene_loader.h"
#include "shared/links.h"

namespace zellory {

zel::Handle<UIManager> UIManager::Instance;

void UIManager::Awake() { Instance = this; }

void UIManager::Start() {
  OnCLickMode();
  // Coming back from the falling mode opens on the menu instead.
  if (!SceneLoader::TakeMenuRequest()) return;
  for (const zel::ObjRef& o : GamePlay)
    if (o) o->SetActive(false);
  for (const zel::ObjRef& o : Menu)
    if (o) o->SetActive(true);
}

void UIManager::Update() {
  if (zel::Input::GetKeyDown(zel::Key::Back)) ToggleBackPanel();
}

void UIManager::ToggleBackPanel() {
  if (zel::GameObject* p = Panel.get()) p->SetActive(!p->activeSelf());
}

void UIManager::OnCLickMode() {
  // Hiding comes before showing, so an object in both lists ends up active.
  for (const zel::ObjRef& o : Menu)
    if (o) o->SetActive(false);
  for (const zel::ObjRef& o : GamePlay)
    if (o) o->SetActive(true);
}

void UIManager::OnCLickExit() { zel::Application::Quit(); }

void UIManager::OnclickNotUse() { RunClosingStep(); }

void UIManager::OnLike() { links::Open(links::kStorePage); }

}  // namespace zellory
