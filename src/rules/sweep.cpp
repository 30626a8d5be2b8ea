/*
 * Clones a sweep template, moves the clone along one axis onto the cleared line, tints it by
 * sprite name and schedules its removal.
 */
#include "rules/sweep.h"

#include <string>

#include "engine/engine.h"

namespace zellory {

namespace {

// A sweep only plays once; its clone leaves the scene after its animation.
constexpr float kEffectLifetime = 1.5f;

// Sweep tints by colour sprite name, on the renderer's 0..1 scale; the values above 1 stand.
bool SweepTint(const zel::SpriteRef& shown, zel::Color* out) {
  // On false, out is left unwritten, so callers must test the result before using the colour.
  if (!shown) return false;
  const std::string& n = shown->name;
  if (n == "Pink") *out = {255, 0, 64, 1};
  else if (n == "Yellow") *out = {1, 0.92156863f, 0.015686275f, 1};
  else if (n == "Blue") *out = {0, 0, 1, 1};
  else if (n == "Green") *out = {0, 1, 0, 1};
  else if (n == "Sky") *out = {0, 149, 255, 1};
  else return false;
  return true;
}

// Colours the first child and that child's own first child, nothing else. For an unlisted sprite
// such as "Grey" the template's colours stay.
void TintSweep(zel::GameObject* sweep, const zel::SpriteRef& shown) {
  zel::Color tint;
  if (!SweepTint(shown, &tint) || sweep->transform().childCount() == 0) return;
  zel::GameObject* first = sweep->transform().GetChild(0)->gameObject();
  if (auto* sr = first->GetComponent<zel::SpriteRenderer>()) sr->color = tint;
  if (first->transform().childCount() > 0)
    if (auto* sr = first->transform().GetChild(0)->gameObject()->GetComponent<zel::SpriteRenderer>()) sr->color = tint;
}

}  // namespace

zel::GameObject* PlaySweep(zel::GameObject* tmpl, bool row, zel::Vec3 at, const zel::SpriteRef& shown) {
  if (!tmpl) return nullptr;
  const zel::Vec3 own = tmpl->transform().position();
  zel::GameObject* sweep = zel::Instantiate(tmpl, own);
  if (!row) sweep->transform().SetRotation(tmpl->transform().rotation());
  // With the template at (4, 0, 1) and at = (2, -3, 0), a row sweep lands at (4, -3, 1) and a
  // column sweep at (2, 0, 1).
  sweep->transform().SetPosition(row ? zel::Vec3{own.x, at.y, own.z} : zel::Vec3{at.x, own.y, own.z});
  sweep->SetActive(true);
  TintSweep(sweep, shown);
  // The removal is timed, so the returned pointer must not be kept beyond kEffectLifetime.
  zel::Destroy(sweep, kEffectLifetime);
  return sweep;
}

}  // namespace zellory
